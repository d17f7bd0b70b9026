// Text conversion that reports its errors, in the manner of std::to_chars and std::from_chars:
// a character range in, the end of what was written or read out, and a std::errc that says
// what went wrong. Beside them, ToChars, ToText and FromText keep their forms, which never
// fail: this is the pair for input that may be bad and buffers that may be short.
//
// The names are those of the standard functions, so that generic code written as
// `using std::to_chars; to_chars(first, last, x);` finds these for the library's numbers.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "numbers/concepts.h"
#include "numbers/digits.h"
#include "numbers/wide.h"

namespace numbers {

namespace detail {

// The digits of the magnitude m, with a '-' when negative, into [first, last).
template <class B, std::size_t N>
constexpr std::to_chars_result PutMagnitude(char* first, char* last, const Words<B, N>& m,
                                            bool negative, unsigned base) {
  char digits[N * WordBits<B>];
  char* const end = digits + N * WordBits<B>;
  const char* start = WriteDigits(m, base, false, end);
  const std::ptrdiff_t length = (end - start) + (negative ? 1 : 0);
  if (last - first < length) return {last, std::errc::value_too_large};
  if (negative) *first++ = '-';
  return {std::copy(start, static_cast<const char*>(end), first), std::errc{}};
}

}  // namespace detail

// Writes value into [first, last) in the base (2 to 36, lower-case letters above 9), as
// std::to_chars writes a native integer: a '-' and the magnitude for a negative signed value,
// no base prefix, no leading zeros. Returns the end of the characters; when they do not fit,
// {last, errc::value_too_large} and the range's contents are unspecified. A base outside 2..36
// gives {first, errc::invalid_argument}. Nothing allocates, and no NUL is written.
template <Integer T>
constexpr std::to_chars_result to_chars(char* first, char* last, const T& value, int base = 10) {
  if (base < 2 || base > 36) return {first, std::errc::invalid_argument};
  const bool negative = detail::IsNegative(value);
  const auto words = detail::WordsOf(value);
  return detail::PutMagnitude(first, last, negative ? detail::Negate(words) : words, negative,
                              static_cast<unsigned>(base));
}

// Reads an integer in the base (2 to 36, letters of either case) from [first, last), as
// std::from_chars reads a native one: an optional '-' for the signed types, then at least one
// digit; no blanks, no '+', no base prefix. On success the value is stored and ptr is the end of
// the digits. Without a digit the result is {first, errc::invalid_argument}; a number beyond
// the type's range gives errc::result_out_of_range with ptr after all its digits. On either
// error value is left unchanged. A base outside 2..36 is invalid_argument.
template <Integer T>
constexpr std::from_chars_result from_chars(const char* first, const char* last, T& value,
                                            int base = 10) {
  using B = typename T::BASE;
  constexpr std::size_t N = T::kWords;
  if (base < 2 || base > 36) return {first, std::errc::invalid_argument};
  const char* p = first;
  bool negative = false;
  if constexpr (T::is_signed) {
    if (p != last && *p == '-') {
      negative = true;
      ++p;
    }
  }
  detail::Words<B, N> m{};
  bool over = false;
  const char* end = detail::ReadDigits(p, last, static_cast<unsigned>(base), m, over);
  if (end == p) return {first, std::errc::invalid_argument};
  if constexpr (T::is_signed) {
    // The magnitude reaches 2^(BITS-1) only for the most negative value.
    constexpr auto top = detail::ShiftLeft(detail::Resize<N>(detail::Words<B, 1>{1}), T::BITS - 1);
    if (detail::TopBit(m[N - 1]) != 0) over = over || !negative || m != top;
  }
  if (over) return {end, std::errc::result_out_of_range};
  value = detail::FromWords<T>(negative ? detail::Negate(m) : m);
  return {end, std::errc{}};
}

}  // namespace numbers
