// std::format support for every number type, where the standard library has a usable <format>
// (NUMBERS_HAS_STD_FORMAT below; g++ 12's library has none, and then this header gives only
// the format core that numbers/fmt.h shares).
//
// The format options (what follows the ':' in a replacement field) are those of the native
// numbers, without the nested {} width and precision:
//   [[fill]align][sign][#][0][width][.precision][type]
// align is <, ^ or > (numbers align right by default); sign is + (a '+' before non-negative
// values), - (the default) or a space; # shows the base prefix (0x, 0X, 0b, 0B, or 0 for octal);
// 0 pads with zeros between the sign or prefix and the digits when no align is given.
//
// The integers take the types d (the default), x, X, o, b and B, and neither a precision nor
// the types of floating point; as std::format prints a native integer, a negative value
// prints as '-' and the magnitude in every base (the streams show the bit pattern in hex
// instead).
//
// Fixed-point values print in decimal, always in positional notation. With no precision and no
// type they print as to_chars writes them: the shortest decimal that reads back to the same
// value. A precision gives exactly that many fraction digits of the exact value rounded half
// to even (digits beyond the F-th are zeros), with the type f or F or none (a fixed-point
// number has no exponent, so a precision alone counts fraction digits, not significant ones);
// f or F without a precision gives 6, as for a double. They take no '#' and no other type.
//
// Bad options are a format_error (at compile time where the format string is a constant).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <version>

#include "numbers/charconv.h"
#include "numbers/fix.h"
#include "numbers/field.h"

// libstdc++ announces <format> with __cpp_lib_format. libc++ 16 has a working <format> but
// does not announce it (parts of it are missing), and enables it only with
// -fexperimental-library; without that flag the header is empty.
#if defined(__cpp_lib_format) ||                                                 \
    (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 160000 &&                   \
     !defined(_LIBCPP_HAS_NO_INCOMPLETE_FORMAT) && __has_include(<format>))
#define NUMBERS_HAS_STD_FORMAT 1
#include <format>
#else
#define NUMBERS_HAS_STD_FORMAT 0
#endif

namespace numbers::detail {

template <class T>
inline constexpr bool kIsFix = false;
template <SignedInt S>
inline constexpr bool kIsFix<fix<S>> = true;

// Parsed format options; see the top of this header.
struct FormatOptions {
  char fill = ' ';
  char align = 0;  // '<', '^', '>' or 0 for the default
  char sign = '-';
  bool alternate = false;
  bool zero = false;
  std::size_t width = 0;
  int precision = -1;  // -1 when none is given
  char type = 0;       // 0 when none is given

  // Parses the options in [first, end) up to their '}' and returns the length before
  // that; -1 when the options are bad. `integer` allows the base types and '#', and otherwise
  // (fixed point) a precision and the types f and F.
  constexpr std::ptrdiff_t Parse(const char* const first, const char* end, bool integer) {
    const char* it = first;
    const auto is_align = [](char c) { return c == '<' || c == '^' || c == '>'; };
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    if (end - it >= 2 && is_align(it[1]) && it[0] != '{' && it[0] != '}') {
      fill = it[0];
      align = it[1];
      it += 2;
    } else if (it != end && is_align(*it)) {
      align = *it++;
    }
    if (it != end && (*it == '+' || *it == '-' || *it == ' ')) sign = *it++;
    if (it != end && *it == '#') {
      if (!integer) return -1;
      alternate = true;
      ++it;
    }
    if (it != end && *it == '0') {
      zero = true;
      ++it;
    }
    for (; it != end && is_digit(*it); ++it) {
      width = width * 10 + static_cast<std::size_t>(*it - '0');
      if (width > 100000) return -1;
    }
    if (it != end && *it == '.') {
      if (integer || ++it == end || !is_digit(*it)) return -1;
      for (precision = 0; it != end && is_digit(*it); ++it) {
        precision = precision * 10 + (*it - '0');
        if (precision > 100000) return -1;
      }
    }
    if (it != end && *it != '}') {
      const char t = *it++;
      const bool base_type = t == 'd' || t == 'x' || t == 'X' || t == 'o' || t == 'b' || t == 'B';
      if (integer ? !base_type : t != 'f' && t != 'F') return -1;
      type = t;
    }
    if (it != end && *it != '}') return -1;
    return it - first;
  }
};

// The characters of a fixed value under options (see the top of this header) into buf, which
// holds kFixedChars<S> bytes, and their count; `zeros` takes the digits beyond the F-th.
template <SignedInt S>
constexpr int FixFormatChars(char* buf, const fix<S>& x, const FormatOptions& options,
                             std::size_t& zeros) {
  zeros = 0;
  if (options.precision < 0 && options.type == 0) return ShortestChars(buf, x);
  std::ptrdiff_t beyond = 0;  // f alone is a precision of 6, as a negative one is
  const int n = PrecisionChars(buf, x, options.precision, beyond);
  zeros = static_cast<std::size_t>(beyond);
  return n;
}

// Writes the characters of x under options to out, and returns the end of them.
template <class T, class Out>
constexpr Out FormatNumber(const T& x, const FormatOptions& options, Out out) {
  bool negative = false;
  FieldHead head;
  char prefix = 0;  // the letter of a 0x, 0X, 0b or 0B prefix
  std::size_t zeros = 0;
  std::string_view digits;
  // BITS binary digits and the octal zero, or the fixed-point text (ShortestChars needs
  // kTextLen bytes, FixedChars kFixedChars).
  char body[T::BITS + 8];
  if constexpr (kIsFix<T>) {
    static_assert(T::kTextLen <= sizeof body && kFixedChars<typename T::raw_type> <= sizeof body);
    const int n = FixFormatChars(body, x, options, zeros);
    negative = body[0] == '-';
    digits = {body + (negative ? 1 : 0), static_cast<std::size_t>(n - (negative ? 1 : 0))};
  } else {
    char* const end = body + sizeof body;
    negative = IsNegative(x);
    const auto words = WordsOf(x);
    const auto magnitude = negative ? Negate(words) : words;
    const unsigned base = options.type == 'x' || options.type == 'X'   ? 16
                          : options.type == 'o'                        ? 8
                          : options.type == 'b' || options.type == 'B' ? 2
                                                                       : 10;
    char* start = WriteDigits(magnitude, base, options.type == 'X', end);
    if (options.alternate && base == 8) {
      if (!IsZero(words)) *--start = '0';  // the octal prefix is a leading zero; "0" stays "0"
    } else if (options.alternate && base != 10) {
      prefix = options.type;
    }
    digits = {start, static_cast<std::size_t>(end - start)};
  }
  head.Sign(negative, options.sign != '-' ? options.sign : 0);
  if (prefix != 0) {
    head.Add('0');
    head.Add(prefix);
  }
  // Zeros pad between the head and the digits when no alignment is given.
  const bool zeros_pad = options.align == 0 && options.zero;
  const FieldAlign align = zeros_pad              ? FieldAlign::kInternal
                           : options.align == '<' ? FieldAlign::kLeft
                           : options.align == '^' ? FieldAlign::kCenter
                                                  : FieldAlign::kRight;
  const char fill = zeros_pad ? '0' : options.fill;
  PutField(
      head.View(), digits, options.width, align,
      [&](std::string_view s) {
        for (const char c : s) *out++ = c;
      },
      [&](std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) *out++ = fill;
      },
      zeros);
  return out;
}

// The formatter of both libraries, Error being the exception for bad options: parse
// and format as std::formatter and fmt::formatter declare them.
template <class T, class Error>
struct NumberFormatter {
  FormatOptions options;

  template <class ParseContext>
  constexpr auto parse(ParseContext& ctx) -> decltype(ctx.begin()) {
    const char* const begin = std::to_address(ctx.begin());
    const char* const end = begin + (ctx.end() - ctx.begin());
    const std::ptrdiff_t length = options.Parse(begin, end, !kIsFix<T>);
    if (length < 0) throw Error("invalid format options for a number");
    return ctx.begin() + length;
  }

  template <class FormatContext>
  auto format(const T& x, FormatContext& ctx) const -> decltype(ctx.out()) {
    return FormatNumber(x, options, ctx.out());
  }
};

}  // namespace numbers::detail

#if NUMBERS_HAS_STD_FORMAT
// std::format("{:#x}", quaduint<64>(255)) gives "0xff".
template <class T>
  requires ::numbers::Integer<T> || ::numbers::detail::kIsFix<T>
struct std::formatter<T, char> : ::numbers::detail::NumberFormatter<T, std::format_error> {};
#endif
