// Decimal text of the library's integers, both ways. One set of templates serves every width
// and both readings: a number is converted through its unsigned twin, and a flag says whether
// its top bit is a sign.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>

#include "numbers/digits.h"
#include "numbers/text.h"

namespace numbers {

// What the conversions need of an integer type: its width, and an unsigned twin of the same
// shape (reached by explicit conversion both ways), whose words hold the digits.
template <class N>
concept DecimalInteger = requires(const N& v, typename N::unsigned_type& u) {
  { N::BITS } -> std::convertible_to<unsigned>;
  static_cast<typename N::unsigned_type>(v);
  static_cast<N>(u);
  { u.IsZero() } -> std::convertible_to<bool>;
  { u.TestBit(0) } -> std::convertible_to<bool>;
  u = -u;
  u += typename N::unsigned_type::BASE{};
};

// Characters a conversion may need: five digits per 16 bits, a sign and room to spare.
// ToChars writes at most this many bytes, its NUL included: the digits stop one short of it.
template <DecimalInteger N>
inline constexpr int TextCapacity = 5 * static_cast<int>(N::BITS) / 16 + 3;

// Writes v in decimal, with a '-' first when is_signed is set and the top bit is, and a NUL
// after; returns the characters written without the NUL. A null buf writes nothing.
template <DecimalInteger N>
constexpr int ToChars(char* buf, const N& v, bool is_signed) {
  if (buf == nullptr) return 0;
  auto x = static_cast<typename N::unsigned_type>(v);
  if (x.IsZero()) {
    buf[0] = '0';
    buf[1] = '\0';
    return 1;
  }
  int sign = 0;
  if (is_signed && x.TestBit(static_cast<int>(N::BITS) - 1)) {
    x = -x;
    *buf++ = '-';
    sign = 1;
  }
  // The digits come lowest first, so they are written backwards into a scratch buffer; the
  // capacity always leaves room for them.
  char digits[TextCapacity<N>];
  char* const end = digits + TextCapacity<N>;
  const char* first = detail::WriteDigits(detail::WordsOf(x), 10, false, end);
  const auto k = static_cast<int>(end - first);
  std::copy_n(first, k, buf);
  buf[k] = '\0';
  return k + sign;
}

// The characters of ToChars as a text; a failed allocation gives the empty text (or, when
// only the final shrink fails, the larger block holding the right characters).
template <DecimalInteger N>
text ToText(const N& v, bool is_signed) {
  return BuildText(TextCapacity<N>, [&](char* buf) { return ToChars(buf, v, is_signed); });
}

// ToChars and ToText with the reading of the type: signed for the signed integers (widesint,
// and so dblsint and quadsint), so that a negative value always prints with its '-', unsigned
// for the unsigned ones.
template <DecimalInteger N>
  requires requires { N::is_signed; }
constexpr int ToChars(char* buf, const N& v) {
  return ToChars(buf, v, N::is_signed);
}
template <DecimalInteger N>
  requires requires { N::is_signed; }
text ToText(const N& v) {
  return ToText(v, N::is_signed);
}

// Parses at most n characters at p: blanks, tabs and signs (each '-' flips the sign), then
// decimal digits. The value wraps modulo the width and is always written (0 when no digit is
// read); the result is the number of characters consumed. A NUL ends the parse like any other
// character outside the grammar.
template <DecimalInteger N>
constexpr int FromText(N& v, const char* p, int n) {
  using U = typename N::unsigned_type;
  using BASE = typename U::BASE;
  U x(BASE{0});
  bool negative = false;
  int left = n;
  for (; left > 0; ++p, --left) {
    if (*p == '-') {
      negative = !negative;
    } else if (*p != ' ' && *p != '\t' && *p != '+') {
      break;
    }
  }
  // x · 10 + digit for each digit modulo 2^BITS, a half word's worth of digits per step.
  auto m = detail::WordsOf(x);
  bool over = false;
  if (left > 0) left -= static_cast<int>(detail::ReadDigits(p, p + left, 10, m, over) - p);
  x = detail::FromWords<U>(m);
  if (negative) x = -x;
  v = static_cast<N>(x);
  return n - left;
}

}  // namespace numbers
