// Decimal text of the library's integers, both ways. One set of templates serves every width
// and both readings: a number is converted through its unsigned twin, and a flag says whether
// its top bit is a sign.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstring>

#include "numbers/text.h"
#include "numbers/words.h"

namespace numbers {

namespace detail {

// The largest power of a base below 2^H, and the number of digits it holds: a chunk of that
// many digits is one step of a half-word multiplication or short division.
template <class B>
struct DigitChunk {
  B power;
  int digits;
};
template <class B>
constexpr DigitChunk<B> ChunkOf(unsigned base) {
  DigitChunk<B> c{1, 0};
  if (base < 2) return c;
  const auto limit = static_cast<B>((word_calc_t<B>{1} << HalfBits<B>) / base);
  while (c.power < limit) {
    c.power = static_cast<B>(c.power * base);
    ++c.digits;
  }
  return c;
}
template <class B, unsigned kBase>
inline constexpr DigitChunk<B> kChunk = ChunkOf<B>(kBase);

// The value of a digit character in the bases up to 36, either case; 36 or more for any other
// character.
constexpr unsigned DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a') + 10;
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A') + 10;
  return 36;
}

// The digits of m in the base (kBase, or base when kBase is 0) written backwards before end,
// the highest first and no leading zeros ("0" for zero); returns where they start. Whole
// chunks of digits are divided off while m has more than one word, then the last word is
// divided natively; a constant base makes every division a multiplication.
template <unsigned kBase, class B, std::size_t N>
constexpr char* WriteDigits(Words<B, N> m, unsigned base, bool upper, char* end) {
  const char* const symbols =
      upper ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "0123456789abcdefghijklmnopqrstuvwxyz";
  if constexpr (kBase != 0) base = kBase;
  const DigitChunk<B> chunk = kBase != 0 ? kChunk<B, kBase> : ChunkOf<B>(base);
  while (Significant(m) > 1) {
    B r = ShortDivide(m, chunk.power);
    for (int i = 0; i < chunk.digits; ++i) {
      *--end = symbols[r % base];
      r = static_cast<B>(r / base);
    }
  }
  B w = m[0];
  do {
    *--end = symbols[w % base];
    w = static_cast<B>(w / base);
  } while (w != 0);
  return end;
}

// m = m · mul + add for mul below 2^H; true when the result does not fit the words.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr bool MulAdd(Words<B, N>& m, B mul, B add) {
  const B over = MulSmall(m, mul);
  bool carry = false;
  Unroll<N>([&](auto i) {
    if constexpr (i == 0) {
      m[i] = AddCarry(m[i], add, carry);
    } else {
      m[i] = AddCarry(m[i], B{0}, carry);
    }
  });
  return over != 0 || carry;
}

// Reads the digits of the base (kBase, or base when kBase is 0) at p into m, which is
// multiplied up chunk by chunk; `over` is set when the value does not fit the words, the
// digits being read all the same. Returns the end of the digits.
template <unsigned kBase, class B, std::size_t N>
constexpr const char* ReadDigits(const char* p, const char* last, unsigned base, Words<B, N>& m,
                                 bool& over) {
  if constexpr (kBase != 0) base = kBase;
  const DigitChunk<B> chunk = kBase != 0 ? kChunk<B, kBase> : ChunkOf<B>(base);
  B acc = 0, scale = 1;
  int k = 0;
  for (; p != last; ++p) {
    const unsigned d = DigitValue(*p);
    if (d >= base) break;
    acc = static_cast<B>(acc * base + d);
    scale = static_cast<B>(scale * base);
    if (++k == chunk.digits) {
      over = MulAdd(m, scale, acc) || over;
      acc = 0;
      scale = 1;
      k = 0;
    }
  }
  if (k > 0) over = MulAdd(m, scale, acc) || over;
  return p;
}

}  // namespace detail

// What the conversions need of an integer type: its width, and an unsigned twin of the same
// shape (reached by explicit conversion both ways) with the division and multiplication by ten.
template <class N>
concept DecimalInteger = requires(const N& v, typename N::unsigned_type& u) {
  { N::BITS } -> std::convertible_to<unsigned>;
  static_cast<typename N::unsigned_type>(v);
  static_cast<N>(u);
  { u.IsZero() } -> std::convertible_to<bool>;
  { u.TestBit(0) } -> std::convertible_to<bool>;
  { Div10(u, u) } -> std::convertible_to<int>;
  { Mul10(u) } -> std::convertible_to<int>;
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
int ToChars(char* buf, const N& v, bool is_signed) {
  if (buf == nullptr) return 0;
  auto x = static_cast<typename N::unsigned_type>(v);
  if (x.IsZero()) {
    buf[0] = '0';
    buf[1] = '\0';
    return 1;
  }
  int c = TextCapacity<N>;
  int sign = 0;
  if (is_signed && x.TestBit(static_cast<int>(N::BITS) - 1)) {
    x = -x;
    *buf++ = '-';
    c -= 1;
    sign = 1;
  }
  // The digits come lowest first, a half word's worth of them per division, so they are
  // written backwards into a scratch buffer; at most c - 1 of them (the lowest) are kept, which
  // the capacity always leaves room for.
  char digits[TextCapacity<N>];
  char* const end = digits + TextCapacity<N>;
  const char* first = detail::WriteDigits<10>(detail::WordsOf(x), 10, false, end);
  const auto k = static_cast<int>(std::min<std::ptrdiff_t>(end - first, c - 1));
  std::memcpy(buf, end - k, static_cast<std::size_t>(k));
  buf[k] = '\0';
  return k + sign;
}

// The characters of ToChars as a text; a failed allocation gives the empty text (or, when
// only the final shrink fails, the larger block holding the right characters).
template <DecimalInteger N>
text ToText(const N& v, bool is_signed) {
  return BuildText(TextCapacity<N>, [&](char* buf) { return ToChars(buf, v, is_signed); });
}

// ToChars and ToText with the reading of the type: signed for dblsint and quadsint, so that a
// negative value always prints with its '-', unsigned for dbluint and quaduint.
template <DecimalInteger N>
  requires requires { N::is_signed; }
int ToChars(char* buf, const N& v) {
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
int FromText(N& v, const char* p, int n) {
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
  if (left > 0) left -= static_cast<int>(detail::ReadDigits<10>(p, p + left, 10, m, over) - p);
  x = detail::FromWords<U>(m);
  if (negative) x = -x;
  v = static_cast<N>(x);
  return n - left;
}

}  // namespace numbers
