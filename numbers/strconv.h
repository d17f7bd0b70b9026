// The std::string face of the text that reports errors: to_string(x), the decimal text of any
// number as a std::string, and from_string<T>(s), which reads a whole std::string_view by the
// rules of from_chars and says what went wrong. Both are to_chars and from_chars of
// charconv.h and fix_text.h underneath, so that they follow those rules wherever they go, and
// neither brings in the stream library.
//
// to_string has the standard function's name, and is found by argument-dependent lookup:
// `using std::to_string; to_string(x)` takes std::to_string for a native integer and this one
// for a number. from_string names its type explicitly, so it is called qualified:
// numbers::from_string<numbers::quaduint<64>>("12345").
#pragma once

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "numbers/charconv.h"
#include "numbers/concepts.h"
#include "numbers/digits.h"
#include "numbers/fix.h"

namespace numbers {

// What from_string gives: the value read and errc{} when the whole text is a number of the
// type; else a value-initialised T (zero) and the error. True exactly on success, so that
// `if (auto r = numbers::from_string<T>(s)) use(r.value);` reads it, and
// `auto [value, ec] = ...` takes it apart.
template <class T>
struct from_string_result {
  T value{};
  std::errc ec{};

  explicit constexpr operator bool() const { return ec == std::errc{}; }
  friend constexpr bool operator==(const from_string_result&, const from_string_result&) = default;
};

namespace detail {

template <class X>
inline constexpr bool kFixedPoint = false;
template <SignedInt S>
inline constexpr bool kFixedPoint<fix<S>> = true;

// The result of from_chars over the whole of s, which read `value`: a number that ends before
// the text does is no number of the text, whatever from_chars said of its digits.
template <class T>
constexpr from_string_result<T> WholeText(std::string_view s, std::from_chars_result r,
                                          const T& value) {
  if (r.ptr != s.data() + s.size()) return {T{}, std::errc::invalid_argument};
  if (r.ec != std::errc{}) return {T{}, r.ec};
  return {value, std::errc{}};
}

}  // namespace detail

// The decimal text of x: the characters that operator<< writes with a stream's default flags,
// which are those of to_chars in base 10 ('-' and the digits of the magnitude for a negative
// value, no leading zeros).
template <Integer T>
constexpr std::string to_string(const T& x) {
  // The digits of 2^BITS - 1 and a '-'.
  char buf[detail::DecimalDigits(T::BITS) + 2];
  return std::string(buf, to_chars(buf, buf + sizeof buf, x).ptr);
}
// The text of to_chars of a fixed-point value, whatever form that takes: the buffer holds the
// longest decimal text of such a value, its exact expansion (a '-', the integer digits with
// one to spare for a carry, the point and F fraction digits), and to_chars's own kTextLen.
template <SignedInt S>
constexpr std::string to_string(const fix<S>& x) {
  using X = fix<S>;
  constexpr int kExact = 1 + detail::DecimalDigits(X::I) + 2 + 1 + static_cast<int>(X::F);
  char buf[std::max(kExact, X::kTextLen)];
  return std::string(buf, to_chars(buf, buf + sizeof buf, x).ptr);
}

// Reads the whole of s as a number of type T by the rules of from_chars: for an integer, an
// optional '-' (signed types only) and digits of the base (2 to 36, letters of either case),
// nothing else; for a fixed-point value, decimal digits with at most one '.' among them. The
// error is errc::invalid_argument when s is not such a number from its first character to its
// last (empty, blanks, a '+', a prefix, anything after the digits, a base outside 2..36), and
// errc::result_out_of_range for a number beyond the type's range. Nothing allocates.
template <Integer T>
constexpr from_string_result<T> from_string(std::string_view s, int base = 10) {
  T value{};
  const auto r = from_chars(s.data(), s.data() + s.size(), value, base);
  return detail::WholeText(s, r, value);
}
template <class X>
  requires detail::kFixedPoint<X>
constexpr from_string_result<X> from_string(std::string_view s) {
  X value{};
  const auto r = from_chars(s.data(), s.data() + s.size(), value);
  return detail::WholeText(s, r, value);
}

}  // namespace numbers
