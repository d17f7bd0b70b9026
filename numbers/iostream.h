// operator<< and operator>> of every number type, and operator<< of text, for the standard
// streams, in a header of its own so that the other headers stay free of the stream library.
//
// Output honours the stream's width, fill and adjustment (left, right, internal) and, for the
// integers, its base (dec, hex, oct) with showbase, uppercase and showpos. As for the native
// integers, hex and oct show the bit pattern, so a negative signed value prints in two's
// complement there; dec prints the signed value with its '-'. Fixed-point values print in
// decimal whatever the base, always in positional notation: under std::fixed with exactly
// precision() fraction digits of the exact value rounded half to even (6 for a negative
// precision; the digits beyond the F-th are zeros), and otherwise (no floatfield,
// std::scientific, hexfloat) as to_chars writes them, the shortest decimal that reads back to
// the same value, whatever the precision; showpoint and uppercase do not apply.
//
// Input skips leading blanks (unless noskipws), then reads an optional sign and the digits of
// the stream's base: dec, hex (with an optional 0x or 0X before the digits), oct, or, with no
// base set, the base that the prefix says (0x hexadecimal, 0 octal, else decimal). Fixed-point
// values read in decimal: digits with at most one '.' among them. As the stream reads native
// numbers, a failed read sets failbit: without a digit the value becomes 0, and beyond the
// range (or with a '-' before an unsigned value) the nearest bound (0 for that '-'); with
// nothing to read (the input ends before any character of a number) the value is left
// unchanged. Reaching the end of the input sets eofbit.
#pragma once

#include <cstddef>
#include <ios>
#include <istream>
#include <ostream>
#include <string_view>

#include "numbers/charconv.h"
#include "numbers/fix.h"
#include "numbers/field.h"

namespace numbers {

namespace detail {

// Writes head and digits (and `zeros` more zero digits) padded to the stream's width as its
// adjustment says (internal pads between them), then resets the width, as the stream's own
// numeric output does.
template <class C, class Tr>
void PutPadded(std::basic_ostream<C, Tr>& os, std::string_view head, std::string_view digits,
               std::size_t zeros = 0) {
  const std::streamsize width = os.width();
  os.width(0);
  const std::ios_base::fmtflags adjust = os.flags() & std::ios_base::adjustfield;
  const FieldAlign align = adjust == std::ios_base::left       ? FieldAlign::kLeft
                           : adjust == std::ios_base::internal ? FieldAlign::kInternal
                                                               : FieldAlign::kRight;
  std::basic_streambuf<C, Tr>* buf = os.rdbuf();
  bool ok = true;
  const auto put = [&](C c) { ok = !Tr::eq_int_type(buf->sputc(c), Tr::eof()); };
  PutField(
      head, digits, width > 0 ? static_cast<std::size_t>(width) : 0, align,
      [&](std::string_view s) {
        for (std::size_t i = 0; i < s.size() && ok; ++i) put(os.widen(s[i]));
      },
      [&](std::size_t n) {
        const C f = os.fill();
        for (std::size_t i = 0; i < n && ok; ++i) put(f);
      },
      zeros);
  if (!ok) os.setstate(std::ios_base::badbit);
}

// The reading side: the current character of the stream as a char ('\0' at the end or for a
// character outside the narrow set), and the step to the next one.
template <class C, class Tr>
struct StreamReader {
  std::basic_istream<C, Tr>& is;
  std::basic_streambuf<C, Tr>* buf = is.rdbuf();
  typename Tr::int_type current = buf->sgetc();

  bool AtEnd() const { return Tr::eq_int_type(current, Tr::eof()); }
  char Peek() const { return AtEnd() ? '\0' : is.narrow(Tr::to_char_type(current), '\0'); }
  void Next() { current = buf->snextc(); }
  // Takes the current character when it is c.
  bool Take(char c) {
    if (AtEnd() || Peek() != c) return false;
    Next();
    return true;
  }
};

// Reads the digits that `is_digit` accepts into digits[0 .. capacity), leading zeros left out
// (a lone zero kept); returns their count, or capacity + 1 when more significant digits came
// than fit. `any` is set when a digit, a leading zero among them, was read.
template <class Reader, class IsDigit>
std::size_t ReadDigitRun(Reader& in, IsDigit is_digit, char* digits, std::size_t capacity,
                         bool& any) {
  std::size_t n = 0;
  bool zero = false;
  for (; !in.AtEnd() && is_digit(in.Peek()); in.Next()) {
    const char c = in.Peek();
    any = true;
    if (n == 0 && c == '0') {
      zero = true;
      continue;
    }
    if (n < capacity) digits[n] = c;
    if (n <= capacity) ++n;
  }
  if (n == 0 && zero && capacity > 0) digits[n++] = '0';
  return n;
}

}  // namespace detail

// Writes x in the stream's base and format; see the top of this header.
template <class C, class Tr, Integer T>
std::basic_ostream<C, Tr>& operator<<(std::basic_ostream<C, Tr>& os, const T& x) {
  const typename std::basic_ostream<C, Tr>::sentry sentry(os);
  if (!sentry) return os;
  const std::ios_base::fmtflags flags = os.flags();
  const std::ios_base::fmtflags basefield = flags & std::ios_base::basefield;
  const unsigned base = basefield == std::ios_base::hex ? 16 : basefield == std::ios_base::oct ? 8 : 10;
  const bool upper = (flags & std::ios_base::uppercase) != 0;
  auto m = detail::WordsOf(x);
  detail::FieldHead head;
  if (base == 10) {
    const bool negative = detail::IsNegative(x);
    if (negative) m = detail::Negate(m);
    head.Sign(negative, T::is_signed && (flags & std::ios_base::showpos) != 0 ? '+' : 0);
  } else if (base == 16 && (flags & std::ios_base::showbase) != 0 && !detail::IsZero(m)) {
    head.Add('0');
    head.Add(upper ? 'X' : 'x');
  }
  char digits[T::BITS];
  char* const end = digits + T::BITS;
  char* start = detail::WriteDigits(m, base, upper, end);
  // The octal base is a leading zero, part of the digits: internal padding goes before it.
  if (base == 8 && (flags & std::ios_base::showbase) != 0 && !detail::IsZero(m)) *--start = '0';
  detail::PutPadded(os, head.View(), {start, static_cast<std::size_t>(end - start)});
  return os;
}

// Writes x in decimal as the top of this header says, with a '+' before a non-negative value
// under showpos, padded to the stream's width.
template <class C, class Tr, SignedInt S>
std::basic_ostream<C, Tr>& operator<<(std::basic_ostream<C, Tr>& os, const fix<S>& x) {
  const typename std::basic_ostream<C, Tr>::sentry sentry(os);
  if (!sentry) return os;
  constexpr auto kLen = static_cast<std::size_t>(
      fix<S>::kTextLen > detail::kFixedChars<S> ? fix<S>::kTextLen : detail::kFixedChars<S>);
  char buf[kLen];
  std::ptrdiff_t zeros = 0;
  const auto n = static_cast<std::size_t>(
      (os.flags() & std::ios_base::floatfield) == std::ios_base::fixed
          ? detail::PrecisionChars(buf, x, static_cast<std::ptrdiff_t>(os.precision()), zeros)
          : detail::ShortestChars(buf, x));
  const bool negative = buf[0] == '-';
  detail::FieldHead head;
  head.Sign(negative, (os.flags() & std::ios_base::showpos) != 0 ? '+' : 0);
  const std::size_t skip = negative ? 1 : 0;
  detail::PutPadded(os, head.View(), {buf + skip, n - skip}, static_cast<std::size_t>(zeros));
  return os;
}

// Writes the characters of t, padded to the stream's width as a string is.
template <class C, class Tr>
std::basic_ostream<C, Tr>& operator<<(std::basic_ostream<C, Tr>& os, const text& t) {
  const typename std::basic_ostream<C, Tr>::sentry sentry(os);
  if (!sentry) return os;
  detail::PutPadded(os, {}, {t.Chars(), static_cast<std::size_t>(t.Length())});
  return os;
}

// Reads x in the stream's base; see the top of this header.
template <class C, class Tr, Integer T>
std::basic_istream<C, Tr>& operator>>(std::basic_istream<C, Tr>& is, T& x) {
  const typename std::basic_istream<C, Tr>::sentry sentry(is);
  if (!sentry) return is;
  detail::StreamReader<C, Tr> in{is};
  const bool negative = in.Take('-');
  if (!negative) in.Take('+');
  const std::ios_base::fmtflags basefield = is.flags() & std::ios_base::basefield;
  int base = basefield == std::ios_base::hex ? 16 : basefield == std::ios_base::oct ? 8 : 10;
  bool any = false;
  // A base prefix: 0x before hexadecimal digits, and with no base set 0 before octal ones.
  // The zero counts as a digit until an x follows it.
  if ((basefield == std::ios_base::hex || basefield == std::ios_base::fmtflags{}) && in.Take('0')) {
    any = true;
    if (in.Take('x') || in.Take('X')) {
      any = false;
      base = 16;
    } else if (basefield != std::ios_base::hex) {
      base = 8;
    }
  }
  // The sign, then the significant digits; more of them than a binary number of BITS bits has
  // is out of range whatever they are.
  char chars[T::BITS + 2];
  std::size_t n = 0;
  if (negative) chars[n++] = '-';
  const auto is_digit = [base](char c) { return detail::DigitValue(c) < static_cast<unsigned>(base); };
  std::size_t count = detail::ReadDigitRun(in, is_digit, chars + n, T::BITS, any);
  std::ios_base::iostate state = in.AtEnd() ? std::ios_base::eofbit : std::ios_base::goodbit;
  if (any && count == 0) chars[n + count++] = '0';  // the zero of a prefix
  T value;
  const auto r = count > T::BITS ? std::from_chars_result{chars, std::errc::result_out_of_range}
                                 : from_chars(chars, chars + n + count, value, base);
  if (!any || r.ec == std::errc::invalid_argument) {
    // No digit, or a '-' before an unsigned value.
    x = T();
    state |= std::ios_base::failbit;
  } else if (r.ec == std::errc::result_out_of_range) {
    x = negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    state |= std::ios_base::failbit;
  } else {
    x = value;
  }
  is.setstate(state);
  return is;
}

// Reads x in decimal; see the top of this header.
template <class C, class Tr, SignedInt S>
std::basic_istream<C, Tr>& operator>>(std::basic_istream<C, Tr>& is, fix<S>& x) {
  using X = fix<S>;
  const typename std::basic_istream<C, Tr>::sentry sentry(is);
  if (!sentry) return is;
  detail::StreamReader<C, Tr> in{is};
  // The sign, the significant integer digits (more than the integer bits can hold are out of
  // range), the point and the fraction digits, of which only the first F can matter.
  constexpr auto kWhole = static_cast<std::size_t>(detail::DecimalDigits(X::I) + 2);
  char chars[1 + kWhole + 1 + X::F];
  std::size_t n = 0;
  const bool negative = in.Take('-');
  if (negative) {
    chars[n++] = '-';
  } else {
    in.Take('+');
  }
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  bool any = false;
  const std::size_t whole = detail::ReadDigitRun(in, is_digit, chars + n, kWhole, any);
  bool too_long = whole > kWhole;
  n += too_long ? kWhole : whole;
  if (in.Take('.')) {
    chars[n++] = '.';
    std::size_t kept = 0;
    for (; !in.AtEnd() && is_digit(in.Peek()); in.Next()) {
      any = true;
      if (kept < X::F) chars[n + kept++] = in.Peek();
    }
    n += kept;
  }
  std::ios_base::iostate state = in.AtEnd() ? std::ios_base::eofbit : std::ios_base::goodbit;
  X value;
  const auto r = too_long ? std::from_chars_result{chars, std::errc::result_out_of_range}
                          : from_chars(chars, chars + n, value);
  if (!any || r.ec == std::errc::invalid_argument) {
    x = X();
    state |= std::ios_base::failbit;
  } else if (r.ec == std::errc::result_out_of_range) {
    x = negative ? X::MostNegative() : X::Largest();
    state |= std::ios_base::failbit;
  } else {
    x = value;
  }
  is.setstate(state);
  return is;
}

}  // namespace numbers
