// fmt::formatter for every number type, for users of the {fmt} library: the format options of
// numbers/format.h ("{:>12}", "{:#x}", "{:+}" and so on), the same for std::format. This
// header needs {fmt}; the other headers do not.
#pragma once

#include <fmt/format.h>

#include "numbers/format.h"

template <class T>
  requires ::numbers::Integer<T> || ::numbers::detail::kIsFix<T>
struct fmt::formatter<T, char> : ::numbers::detail::NumberFormatter<T, fmt::format_error> {};
