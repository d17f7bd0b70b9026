// Decimal text of the fixed-point types, both ways. Two faces write it:
// - ToChars and ToText, which never fail, write the value rounded half up at kFracDigits
//   fraction digits (the form the constants' texts and the self-test program are built on);
//   FromText reads any decimal, saturating beyond the range.
// - to_chars, the streams and the formatters (iostream.h, format.h) write, unless a precision
//   is asked for, the shortest decimal that from_chars reads back to the same value; with
//   chars_format::fixed and a precision, exactly that many fraction digits of the exact value,
//   rounded half to even. from_chars reports errors as the standard function does.
// The integer digits come from the one digit engine of digits.h, and the fraction digits are
// written and read there too (WriteFraction, ReadFraction), the same for every way in and out.
// Everything here but ToText, which allocates, is constexpr.
//
// fix.h includes this header after the type, so that the fixed-point type comes with its text
// as it always has; the templates here need only the type's declaration.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>

#include "numbers/concepts.h"
#include "numbers/digits.h"
#include "numbers/named.h"
#include "numbers/text.h"

namespace numbers {

template <SignedInt S>
struct fix;

// --- Decimal text ---------------------------------------------------------------------------

namespace detail {

// The words of |x| (the most negative value's magnitude, 2^(BITS-1), read unsigned), and
// whether x is negative.
template <SignedInt S>
constexpr WordsOfType<S> FixMagnitude(const fix<S>& x, bool& negative) {
  negative = IsNegative(x.Raw());
  const auto words = WordsOf(x.Raw());
  return negative ? Negate(words) : words;
}

// The integer digits of a magnitude, the number in its upper half, written at out without
// leading zeros ("0" for none); returns their count.
template <class B, std::size_t N>
constexpr int PutWholeDigits(const Words<B, N>& m, char* out) {
  constexpr unsigned kHalf = N * WordBits<B> / 2;
  char digits[kHalf];  // a digit per bit is room to spare
  char* const end = digits + kHalf;
  const char* first = WriteDigits(ShiftRight(m, kHalf, B{0}), 10, false, end);
  std::copy(first, static_cast<const char*>(end), out);
  return static_cast<int>(end - first);
}

// Adds one unit of the last digit to the n characters at s, digits and at most one '.', the
// carry running left over the nines; false when every digit was a nine (all are zeros now), for
// the caller to put a 1 before them.
constexpr bool IncrementDigits(char* s, int n) {
  for (int k = n - 1; k >= 0; --k) {
    if (s[k] == '.') continue;
    if (s[k] != '9') {
      ++s[k];
      return true;
    }
    s[k] = '0';
  }
  return false;
}

// 10^k - 1 in N words.
template <class B, std::size_t N>
constexpr Words<B, N> TenPowerLessOne(int k) {
  Words<B, N> p{};
  p[0] = 1;
  for (int i = 0; i < k; ++i) MultiplyByHalfWord(p, B{10});
  return Decrement(p);
}

// The shortest decimal fraction in [f, f + 1) / 2^(W·K), the smallest of them where several
// have that length, written at out without trailing zeros; returns its digits (0 for f = 0).
// kDigits is the first count of digits that always has one, the least d with 10^-d < 2^-(W·K).
//
// With P = f·10^d = D·2^(W·K) + e (D the first d digits of the fraction, e what they leave),
// the d-digit decimals in the interval are D + s for every integer s with e <= s·2^(W·K) <
// e + 10^d: s from s_min = (e != 0) to s_max = floor((e + 10^d - 1) / 2^(W·K)). Since
// 10^(d-1) < 2^(W·K) < 10^d, s_max is at most 10 and the candidates are at most ten consecutive
// integers, so at most one of them ends in a zero: that one, when it is there, is the one with
// the most trailing zeros, which go, and else every candidate has d digits and D + s_min is
// the smallest. Neither carries beyond the d digits, since D + s < 10^d.
template <class B, std::size_t K>
constexpr int WriteShortestFraction(Words<B, K> f, char* out) {
  constexpr int kDigits = DecimalDigits(K * WordBits<B>) + 1;
  constexpr Words<B, K + 1> kTenLessOne = TenPowerLessOne<B, K + 1>(kDigits);
  WriteFraction(f, kDigits, out);
  const B s_min = IsZero(f) ? 0 : 1;
  const B s_max = Add(Resize<K + 1>(f), kTenLessOne)[K];
  B s = static_cast<B>((10 - (out[kDigits - 1] - '0')) % 10);
  if (s < s_min) s = static_cast<B>(s + 10);
  if (s > s_max) s = s_min;
  const int last = out[kDigits - 1] - '0' + static_cast<int>(s);
  out[kDigits - 1] = static_cast<char>('0' + last % 10);
  if (last >= 10) IncrementDigits(out, kDigits - 1);
  int n = kDigits;
  while (n > 0 && out[n - 1] == '0') --n;
  return n;
}

// The characters of the shortest decimal that from_chars reads back to x: a '-' for a negative
// x, the integer digits, and a '.' and the digits of WriteShortestFraction when there are any.
// No NUL; buf holds kTextLen bytes (the fraction's digits are worked out in place, and may
// change bytes beyond the result). Returns the characters written.
template <SignedInt S>
constexpr int ShortestChars(char* buf, const fix<S>& x) {
  // A sign, the integer digits of 2^(I-1), a point, and one digit more than ToChars writes.
  static_assert(DecimalDigits(fix<S>::I) + DecimalDigits(fix<S>::F) + 4 <= fix<S>::kTextLen);
  bool negative = false;
  const auto m = FixMagnitude(x, negative);
  int n = 0;
  if (negative) buf[n++] = '-';
  n += PutWholeDigits(m, buf + n);
  buf[n] = '.';
  const int k = WriteShortestFraction(Resize<S::kWords / 2>(m), buf + n + 1);
  return k > 0 ? n + 1 + k : n;
}

// The buffer of FixedChars: a sign, the integer digits of 2^(I-1) and one more for a carry,
// a point and F digits.
template <SignedInt S>
inline constexpr int kFixedChars = DecimalDigits(fix<S>::I) + static_cast<int>(fix<S>::F) + 4;

// The characters of x rounded half to even to `digits` fraction digits, 0 to F (F digits are
// exact): a '-' for a negative x unless the rounded value is 0, the integer digits (one more
// where the rounding carries into a new one), and a '.' and the digits unless there are none.
// No NUL; buf holds kFixedChars<S> bytes. Returns the characters written.
template <SignedInt S>
constexpr int FixedChars(char* buf, const fix<S>& x, int digits) {
  using B = typename S::BASE;
  constexpr std::size_t K = S::kWords / 2;
  bool negative = false;
  const auto m = FixMagnitude(x, negative);
  // The digits go after a place for the sign, and are moved up to it if no sign is needed.
  char* const d = buf + 1;
  int n = PutWholeDigits(m, d);
  auto f = Resize<K>(m);
  if (digits > 0) {
    d[n] = '.';
    WriteFraction(f, digits, d + n + 1);
    n += digits + 1;
  }
  // What the digits leave, against half a unit of the last: above rounds up, a tie to even.
  Words<B, K> half{};
  half[K - 1] = WordShl(B{1}, WordBits<B> - 1);
  const bool up = Below(half, f) || (Equal(half, f) && (d[n - 1] - '0') % 2 == 1);
  if (up && !IncrementDigits(d, n)) {
    for (int j = n; j > 0; --j) d[j] = d[j - 1];
    d[0] = '1';
    ++n;
  }
  bool zero = true;
  for (int k = 0; k < n; ++k) zero = zero && (d[k] == '0' || d[k] == '.');
  if (negative && !zero) {
    buf[0] = '-';
    return n + 1;
  }
  for (int k = 0; k < n; ++k) buf[k] = d[k];
  return n;
}

// FixedChars for any precision, as the standard face takes it: a negative precision is 6, as
// printf takes it, and the digits beyond the F-th, all zeros, are left to the caller, who is
// told their count.
template <SignedInt S>
constexpr int PrecisionChars(char* buf, const fix<S>& x, std::ptrdiff_t precision,
                             std::ptrdiff_t& zeros) {
  constexpr auto F = static_cast<std::ptrdiff_t>(fix<S>::F);
  if (precision < 0) precision = 6;
  const std::ptrdiff_t exact = precision < F ? precision : F;
  zeros = precision - exact;
  return FixedChars(buf, x, static_cast<int>(exact));
}

// ToChars into a buffer of `capacity` bytes, the NUL included: the fraction digits that do not
// fit are not written, and nothing is ever written beyond the buffer.
template <SignedInt S>
constexpr int FixChars(char* buf, const fix<S>& x, int capacity) {
  using X = fix<S>;
  using U = typename S::unsigned_type;
  if (buf == nullptr) return 0;
  if (x.IsZero()) {
    buf[0] = '0';
    buf[1] = '\0';
    return 1;
  }
  int room = capacity - 1;  // characters before the NUL
  int sign = 0;
  U m(x.Raw());
  if (detail::IsNegative(x.Raw())) {
    m = -m;  // the most negative value is its own magnitude, read unsigned
    *buf++ = '-';
    --room;
    sign = 1;
  }
  // The integer digits, of the upper words, come lowest first into a scratch buffer; the lowest
  // of them are kept when they do not fit (the room is at least 1).
  const auto words = detail::WordsOf(m);
  char digits[X::I];
  char* const end = digits + X::I;
  const char* const first =
      detail::WriteDigits(detail::ShiftRight(words, X::F, typename S::BASE{0}), 10, false, end);
  int c = end - first < room ? static_cast<int>(end - first) : room;
  std::copy(end - c, end, buf);
  // The fraction digits, of the lower words, and what they leave for the rounding.
  auto f = detail::Resize<X::kWords / 2>(words);
  const int after = room - c < X::kFracDigits + 1 ? room - c : X::kFracDigits + 1;
  int n = c;
  if (after > 0) {
    buf[n++] = '.';
    detail::WriteFraction(f, after - 1, buf + n);
    n += after - 1;
  }
  // Half a unit of the last digit or more rounds it up, the carry running left over the nines.
  if (detail::TopBit(f[X::kWords / 2 - 1]) != 0 && !IncrementDigits(buf, n)) {
    // Every digit was a nine: a new leading 1, and the last character goes if it no longer
    // fits.
    for (int j = n; j > 0; --j) buf[j] = buf[j - 1];
    buf[0] = '1';
    ++c;
    ++n;
    if (n > room) --n;
  }
  while (n > c && buf[n - 1] == '0') --n;
  if (n > c && buf[n - 1] == '.') --n;
  buf[n] = '\0';
  return n + sign;
}

// The fixed value of a decimal magnitude with a sign: the integer part `whole` (`over` set when
// its digits did not fit the words) and the fraction digits [frac, frac_end), the magnitude
// truncated toward zero to F fraction bits. False, and value unchanged, when the signed result
// lies beyond the range, from -2^(I-1) to 2^(I-1) - 2^-F.
template <SignedInt S>
constexpr bool FixFromDecimal(const WordsOfType<S>& whole, bool over, const char* frac,
                              const char* frac_end, bool negative, fix<S>& value) {
  using X = fix<S>;
  using U = typename S::unsigned_type;
  using B = typename S::BASE;
  constexpr std::size_t N = X::kWords;
  // The integer part must leave the F fraction bits free.
  if (over || !IsZero(ShiftRight(whole, X::I, B{0}))) return false;
  const U fraction = FromWords<U>(Resize<N>(ReadFraction<B, N / 2>(frac, frac_end)));
  const U raw = (FromWords<U>(whole) << static_cast<int>(X::F)) | fraction;
  // A magnitude of 2^(BITS-1) is the most negative value; anything above it is out of range.
  const U top = U(B{1}) << static_cast<int>(X::BITS - 1);
  if (negative ? raw > top : raw >= top) return false;
  value = X::FromRaw(S(negative ? -raw : raw));
  return true;
}

}  // namespace detail

// Writes x in decimal and a NUL into buf, which holds kTextLen bytes: a '-' for a negative x,
// the integer digits, and, when the fraction rounded half up at the last of kFracDigits digits
// is not zero, a '.' and its digits without trailing zeros. Returns the characters written
// before the NUL; a null buf writes nothing.
template <SignedInt S>
constexpr int ToChars(char* buf, const fix<S>& x) {
  return detail::FixChars(buf, x, fix<S>::kTextLen);
}

// The characters of ToChars as a text; a failed allocation gives the text reached so far.
template <SignedInt S>
text ToText(const fix<S>& x) {
  return BuildText(fix<S>::kTextLen, [&](char* buf) { return ToChars(buf, x); });
}

// Parses at most len characters at p: blanks, tabs and signs (each '-' flips the sign), integer
// digits, and after a '.' or ',' fraction digits, any number of them, converted exactly: the
// value is the parsed number truncated toward zero to F fraction bits, or, where that lies
// beyond the range, the end of the range on its side (Largest() or MostNegative()). The value
// is always written; the result is the number of characters consumed.
template <SignedInt S>
constexpr int FromText(fix<S>& value, const char* p, int len) {
  using X = fix<S>;
  using B = typename S::BASE;
  const auto is_digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  bool negative = false;
  int n = len;
  for (; n > 0 && (*p == ' ' || *p == '\t' || *p == '+' || *p == '-'); ++p, --n) {
    if (*p == '-') negative = !negative;
  }
  detail::Words<B, X::kWords> whole{};
  bool over = false;
  if (n > 0) {
    const char* const end = detail::ReadDigits(p, p + n, 10, whole, over);
    n -= static_cast<int>(end - p);
    p = end;
  }
  const char* frac = p;
  if (n > 0 && (*p == '.' || *p == ',')) {
    frac = ++p;
    --n;
    for (; n > 0 && is_digit(*p); ++p, --n) {
    }
  }
  if (!detail::FixFromDecimal(whole, over, frac, p, negative, value)) {
    value = negative ? X::MostNegative() : X::Largest();
  }
  return len - n;
}
// The characters of a text; a text of length 0 gives 0.
template <SignedInt S>
int FromText(fix<S>& value, const text& t) {
  if (t.Length() <= 0) {
    value = fix<S>();
    return 0;
  }
  return FromText(value, t.Chars(), t.Length());
}

// Writes into [first, last) the shortest decimal that from_chars reads back to value: a '-'
// for a negative value, the integer digits, and a '.' and fraction digits unless none are
// needed. from_chars truncates toward zero, so for value >= 0 that is the shortest decimal in
// [value, value + 2^-F) (for a negative value the same of its magnitude), the smallest of
// them where several have that length; it has at most one fraction digit more than ToChars
// writes. When the characters do not fit the result is {last, errc::value_too_large}. A range
// of kTextLen bytes or more is worked in in place, so bytes from ptr up to first + kTextLen
// may change too; a shorter one goes through a copy. No NUL is written.
template <SignedInt S>
constexpr std::to_chars_result to_chars(char* first, char* last, const fix<S>& value) {
  if (last - first >= fix<S>::kTextLen) {
    return {first + detail::ShortestChars(first, value), std::errc{}};
  }
  char buf[fix<S>::kTextLen];
  const int n = detail::ShortestChars(buf, value);
  if (last - first < n) return {last, std::errc::value_too_large};
  return {std::copy_n(buf, n, first), std::errc{}};
}

// Writes value into [first, last) with exactly `precision` fraction digits (6 for a negative
// precision, as printf takes it), the exact value rounded half to even: a '-' for a negative
// value unless it rounds to 0, the integer digits, and a '.' and the digits unless precision is
// 0. Every digit beyond the F-th is a zero, since 2^-F has F decimal places. The format must be
// chars_format::fixed (a fixed-point number has no exponent form): any other gives
// {first, errc::invalid_argument}. When the characters do not fit the result is
// {last, errc::value_too_large}. No NUL is written.
template <SignedInt S>
constexpr std::to_chars_result to_chars(char* first, char* last, const fix<S>& value,
                                        std::chars_format fmt, int precision) {
  if (fmt != std::chars_format::fixed) return {first, std::errc::invalid_argument};
  char buf[detail::kFixedChars<S>];
  std::ptrdiff_t zeros = 0;
  const int n = detail::PrecisionChars(buf, value, precision, zeros);
  if (last - first - zeros < n) return {last, std::errc::value_too_large};
  return {std::fill_n(std::copy_n(buf, n, first), zeros, '0'), std::errc{}};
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
  using B = typename S::BASE;
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  detail::Words<B, S::kWords> whole{};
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
  if (!detail::FixFromDecimal(whole, over, frac_begin, end, negative, value)) {
    return {end, std::errc::result_out_of_range};
  }
  return {end, std::errc{}};
}

}  // namespace numbers
