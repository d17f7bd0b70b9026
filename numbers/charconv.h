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

#include "numbers/dbl.h"
#include "numbers/fix.h"
#include "numbers/quad.h"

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

// Writes value into [first, last) in the form of ToChars: a '-' for a negative value, the
// integer digits, and a '.' and the fraction digits, rounded half up in the last of kFracDigits
// places, when the fraction is not zero after rounding; trailing zeros are left out. When the
// characters do not fit the result is {last, errc::value_too_large}. A range of kTextLen bytes
// or more is written in place, as ToChars writes, so the bytes from ptr up to first + kTextLen
// may change too (rounding and the NUL work there); a shorter one goes through a copy.
template <SignedInt S>
constexpr std::to_chars_result to_chars(char* first, char* last, const fix<S>& value) {
  if (last - first >= fix<S>::kTextLen) return {first + ToChars(first, value), std::errc{}};
  char buf[fix<S>::kTextLen];
  const int n = ToChars(buf, value);
  if (last - first < n) return {last, std::errc::value_too_large};
  return {std::copy_n(buf, n, first), std::errc{}};
}

// Reads a decimal fixed-point number from [first, last) in the manner of std::from_chars with
// chars_format::fixed: an optional '-', digits with at most one '.' among them (at least one
// digit, before or after the point), no exponent, no blanks, no '+'. The value is the number
// truncated toward zero to F fraction bits, as FromText makes it. Without a digit the result
// is {first, errc::invalid_argument}; a number whose truncation lies outside the range (from
// -2^(I-1) to 2^(I-1) - 2^-F) gives errc::result_out_of_range with ptr after the number. On
// either error value is left unchanged.
template <SignedInt S>
constexpr std::from_chars_result from_chars(const char* first, const char* last, fix<S>& value) {
  using X = fix<S>;
  using U = typename S::unsigned_type;
  using B = typename S::BASE;
  constexpr std::size_t N = X::kWords;
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  detail::Words<B, N> whole{};
  bool over = false;
  const char* const int_end = detail::ReadDigits(p, last, 10, whole, over);
  const char* frac_begin = int_end;
  const char* end = int_end;
  if (int_end != last && *int_end == '.') {
    frac_begin = int_end + 1;
    end = frac_begin;
    while (end != last && *end >= '0' && *end <= '9') ++end;
    if (int_end == p && end == frac_begin) return {first, std::errc::invalid_argument};
  } else if (int_end == p) {
    return {first, std::errc::invalid_argument};
  }
  // The integer part must leave the F fraction bits free.
  over = over || !detail::IsZero(detail::ShiftRight(whole, X::I, B{0}));
  if (over) return {end, std::errc::result_out_of_range};
  // Only the first F fraction digits can change the truncation to F bits: every multiple of
  // 2^-F is a multiple of 10^-F. From the last of them to the first, each chunk of digits goes
  // before the point and the whole divides by its power of ten, which truncates exactly.
  const char* frac_end = end - frac_begin > static_cast<std::ptrdiff_t>(X::F)
                             ? frac_begin + X::F
                             : end;
  constexpr detail::DigitChunk<B> chunk = detail::kChunk<B, 10>;
  U fraction;
  while (frac_end != frac_begin) {
    const int k = frac_end - frac_begin < chunk.digits ? static_cast<int>(frac_end - frac_begin)
                                                       : chunk.digits;
    B digits = 0, power = 1;
    for (const char* d = frac_end - k; d != frac_end; ++d) {
      digits = static_cast<B>(digits * 10 + static_cast<B>(*d - '0'));
      power = static_cast<B>(power * 10);
    }
    fraction |= U(digits) << static_cast<int>(X::F);
    DivModHalf(fraction, static_cast<typename U::HBASE>(power), fraction);
    frac_end -= k;
  }
  const U raw = (detail::FromWords<U>(whole) << static_cast<int>(X::F)) | fraction;
  // A magnitude of 2^(BITS-1) is the most negative value; anything above it is out of range.
  const U top = U(B{1}) << static_cast<int>(X::BITS - 1);
  if (negative ? raw > top : raw >= top) return {end, std::errc::result_out_of_range};
  value = X::FromRaw(S(negative ? -raw : raw));
  return {end, std::errc{}};
}

}  // namespace numbers
