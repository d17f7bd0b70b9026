// Decimal text of the fixed-point types, both ways: ToChars, ToText and FromText, which never
// fail, and to_chars and from_chars, which report errors as the standard functions do. The
// integer digits come from the one digit engine of digits.h, and the fraction digits are
// written and read there too (WriteFraction, ReadFraction), the same for every way in and out.
//
// fix.h includes this header after the type, so that the fixed-point type comes with its text
// as it always has; the templates here need only the type's declaration.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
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
  std::memcpy(buf, end - c, static_cast<std::size_t>(c));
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
  if (detail::TopBit(f[X::kWords / 2 - 1]) != 0) {
    int k = n - 1;
    for (; k >= 0; --k) {
      if (buf[k] == '.') continue;
      if (buf[k] != '9') {
        ++buf[k];
        break;
      }
      buf[k] = '0';
    }
    if (k < 0) {
      // Every digit was a nine: a new leading 1, and the last character goes if it no longer
      // fits.
      for (int j = n; j > 0; --j) buf[j] = buf[j - 1];
      buf[0] = '1';
      ++c;
      ++n;
      if (n > room) --n;
    }
  }
  while (n > c && buf[n - 1] == '0') --n;
  if (n > c && buf[n - 1] == '.') --n;
  buf[n] = '\0';
  return n + sign;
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
// digits (wrapping modulo 2^I), and after a '.' or ',' fraction digits, any number of them,
// converted exactly: the value is the parsed number truncated toward zero to F fraction bits.
// The value is always written; the result is the number of characters consumed.
template <SignedInt S>
constexpr int FromText(fix<S>& value, const char* p, int len) {
  using X = fix<S>;
  using U = typename S::unsigned_type;
  using B = typename S::BASE;
  const auto is_digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  U ipart, fraction;
  bool negative = false;
  int n = len;
  for (; n > 0 && (*p == ' ' || *p == '\t' || *p == '+' || *p == '-'); ++p, --n) {
    if (*p == '-') negative = !negative;
  }
  for (; n > 0 && is_digit(*p); ++p, --n) {
    Mul10(ipart);
    ipart += static_cast<B>(*p - '0');
  }
  if (n > 0 && (*p == '.' || *p == ',')) {
    ++p;
    --n;
    const char* first = p;
    for (; n > 0 && is_digit(*p); ++p, --n) {
    }
    fraction = detail::FromWords<U>(
        detail::Resize<X::kWords>(detail::ReadFraction<B, X::kWords / 2>(first, p)));
  }
  U raw = (ipart << static_cast<int>(X::F)) | fraction;
  if (negative) raw = -raw;
  value = X::FromRaw(S(raw));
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
  const U fraction = detail::FromWords<U>(
      detail::Resize<N>(detail::ReadFraction<B, N / 2>(frac_begin, end)));
  const U raw = (detail::FromWords<U>(whole) << static_cast<int>(X::F)) | fraction;
  // A magnitude of 2^(BITS-1) is the most negative value; anything above it is out of range.
  const U top = U(B{1}) << static_cast<int>(X::BITS - 1);
  if (negative ? raw > top : raw >= top) return {end, std::errc::result_out_of_range};
  value = X::FromRaw(S(negative ? -raw : raw));
  return {end, std::errc{}};
}

}  // namespace numbers
