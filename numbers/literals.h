// Literals of the 128- and 256-bit integers of 64-bit words:
//
//   using namespace numbers::literals;
//   auto p = 0xFFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFE'FFFF'FC2F_u256;
//   auto m = 170141183460469231731687303715884105727_i128;  // 2^127 - 1
//
// _u128 and _i128 make a dbluint<64> and a dblsint<64>, _u256 and _i256 a quaduint<64> and a
// quadsint<64>. The digits are those of an integer literal of the language: decimal, 0x or 0X
// hexadecimal, 0b or 0B binary, octal after a leading 0, with ' between digits at will. The
// value is computed at compile time, and one beyond the type's range is a compile-time error
// (for the signed types that is above 2^(BITS-1) - 1: like a native literal, the most negative
// value is written as an expression, the maximum negated less one, or numeric_limits' min()).
//
// The literals live in the inline namespace numbers::literals, so that `using namespace
// numbers::literals;` brings in just them, and `using namespace numbers;` them too.
#pragma once

#include <cstddef>
#include <system_error>

#include "numbers/charconv.h"
#include "numbers/dbl.h"
#include "numbers/quad.h"

namespace numbers {

namespace detail {

// The value of an integer literal's characters in T, read as from_chars reads its digits once
// the base prefix and the digit separators are taken off. `integer` is false for characters that
// are no integer literal (those of a floating literal reach a literal operator too).
template <Integer T>
struct LiteralValue {
  T value;
  bool integer;
  bool in_range;
};

template <Integer T, char... C>
consteval LiteralValue<T> ReadLiteral() {
  constexpr char chars[] = {C...};
  constexpr std::size_t kLength = sizeof...(C);
  int base = 10;
  std::size_t i = 0;
  if (kLength > 1 && chars[0] == '0') {
    if (chars[1] == 'x' || chars[1] == 'X') {
      base = 16;
      i = 2;
    } else if (chars[1] == 'b' || chars[1] == 'B') {
      base = 2;
      i = 2;
    } else {
      base = 8;  // the leading zero is a digit of its own
    }
  }
  char digits[kLength] = {};
  std::size_t n = 0;
  for (; i < kLength; ++i) {
    if (chars[i] != '\'') digits[n++] = chars[i];
  }
  T value;
  const std::from_chars_result r = from_chars(digits, digits + n, value, base);
  const bool integer = r.ec != std::errc::invalid_argument && r.ptr == digits + n;
  return {value, integer, r.ec != std::errc::result_out_of_range};
}

template <Integer T, char... C>
consteval T Literal() {
  constexpr LiteralValue<T> v = ReadLiteral<T, C...>();
  static_assert(v.integer, "a literal of the library's integers has the digits of an integer");
  static_assert(v.in_range, "the literal's value is beyond the range of its type");
  return v.value;
}

}  // namespace detail

inline namespace literals {

// Each operator computes its value in a constant (the static_asserts of Literal fire at compile
// time) and returns that. It is constexpr rather than consteval: clang 14 to 16 crash in their
// optimiser on a consteval call whose result, a class with its data in a base, is bound to a
// reference, as a literal passed to a function taking const T& is.
template <char... C>
constexpr dbluint<64> operator""_u128() {
  constexpr dbluint<64> kValue = detail::Literal<dbluint<64>, C...>();
  return kValue;
}
template <char... C>
constexpr dblsint<64> operator""_i128() {
  constexpr dblsint<64> kValue = detail::Literal<dblsint<64>, C...>();
  return kValue;
}
template <char... C>
constexpr quaduint<64> operator""_u256() {
  constexpr quaduint<64> kValue = detail::Literal<quaduint<64>, C...>();
  return kValue;
}
template <char... C>
constexpr quadsint<64> operator""_i256() {
  constexpr quadsint<64> kValue = detail::Literal<quadsint<64>, C...>();
  return kValue;
}

}  // namespace literals

}  // namespace numbers
