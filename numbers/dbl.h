// Two-word integers: dbluint<W>, an unsigned integer of two W-bit words, and dblsint<W>, the
// same two words read in two's complement. Arithmetic wraps modulo 2^(2W), division by zero
// gives fixed results, and every product and quotient is built from half-word pieces so that
// no machine operation wider than the word is needed.
#pragma once

#include <concepts>
#include <type_traits>

#include "numbers/bits.h"

namespace numbers {

template <unsigned Width, class B = word_t<Width>>
struct dbluint;
template <unsigned Width, class B = word_t<Width>>
struct dblsint;

// The operators that every integer type derives from its own in the same way: the compound
// assignments, the postfix increment and decrement, the mirrored forms with a word on the left, and
// division and remainder as operators over the type's DivMod, DivModWord and DivModHalf. D is the
// integer type, Word its word operand and Half its half-word divisor; D derives from this (an empty
// base, so D stays exactly its words).
namespace detail {

template <class D, class Word, class Half>
struct DerivedOperators {
  constexpr D& operator+=(const D& y) { return Self() = Self() + y; }
  constexpr D& operator+=(Word w) { return Self() = Self() + w; }
  constexpr D& operator-=(const D& y) { return Self() = Self() - y; }
  constexpr D& operator-=(Word w) { return Self() = Self() - w; }
  constexpr D& operator*=(const D& y) { return Self() = Self() * y; }
  constexpr D& operator*=(Word w) { return Self() = Self() * w; }
  constexpr D& operator&=(const D& y) { return Self() = Self() & y; }
  constexpr D& operator&=(Word w) { return Self() = Self() & w; }
  constexpr D& operator|=(const D& y) { return Self() = Self() | y; }
  constexpr D& operator|=(Word w) { return Self() = Self() | w; }
  constexpr D& operator^=(const D& y) { return Self() = Self() ^ y; }
  constexpr D& operator^=(Word w) { return Self() = Self() ^ w; }
  constexpr D& operator<<=(int n) { return Self() = Self() << n; }
  constexpr D& operator>>=(int n) { return Self() = Self() >> n; }
  constexpr D& operator/=(const D& d) { return Self() = Self() / d; }
  constexpr D& operator/=(Word w) { return Self() = Self() / w; }
  constexpr D& operator%=(const D& d) { return Self() = Self() % d; }
  constexpr D& operator%=(Word w) { return Self() = Self() % w; }
  // The half-word forms are templates so that an int literal still picks the word divisor
  // instead of being ambiguous between the two.
  template <std::same_as<Half> T>
  constexpr D& operator/=(T h) {
    return Self() = Self() / h;
  }
  template <std::same_as<Half> T>
  constexpr D& operator%=(T h) {
    return Self() = Self() % h;
  }

  // The postfix forms from the type's prefix ones; the previous value is the result.
  friend constexpr D operator++(D& x, int) {
    const D old = x;
    ++x;
    return old;
  }
  friend constexpr D operator--(D& x, int) {
    const D old = x;
    --x;
    return old;
  }

  friend constexpr D operator+(Word w, const D& x) { return x + w; }
  friend constexpr D operator*(Word w, const D& x) { return x * w; }
  friend constexpr D operator&(Word w, const D& x) { return x & w; }
  friend constexpr D operator|(Word w, const D& x) { return x | w; }
  friend constexpr D operator^(Word w, const D& x) { return x ^ w; }
  friend constexpr bool operator<(Word w, const D& x) { return x > w; }
  friend constexpr bool operator<=(Word w, const D& x) { return x >= w; }
  friend constexpr bool operator>(Word w, const D& x) { return x < w; }
  friend constexpr bool operator>=(Word w, const D& x) { return x <= w; }

  // Quotients by the routines; the remainder of a word or half-word divisor is the one the
  // routine returns, widened as a word operand is.
  friend constexpr D operator/(const D& n, const D& d) {
    D q;
    DivMod(n, d, q);
    return q;
  }
  friend constexpr D operator%(const D& n, const D& d) {
    D q, r;
    DivMod(n, d, q, &r);
    return r;
  }
  friend constexpr D operator/(const D& n, Word w) {
    D q;
    DivModWord(n, w, q);
    return q;
  }
  friend constexpr D operator%(const D& n, Word w) {
    D q;
    return D(DivModWord(n, w, q));
  }
  friend constexpr D operator/(Word w, const D& d) { return D(w) / d; }
  friend constexpr D operator%(Word w, const D& d) { return D(w) % d; }
  template <std::same_as<Half> T>
  friend constexpr D operator/(const D& n, T h) {
    D q;
    DivModHalf(n, h, q);
    return q;
  }
  template <std::same_as<Half> T>
  friend constexpr D operator%(const D& n, T h) {
    D q;
    return D(static_cast<Word>(DivModHalf(n, h, q)));
  }

 private:
  constexpr D& Self() { return static_cast<D&>(*this); }
};

}  // namespace detail

template <unsigned Width, class B>
struct dbluint : detail::DerivedOperators<dbluint<Width, B>, B, typename word_traits<B>::HBASE> {
  using BASE = B;
  using SBASE = typename word_traits<B>::SBASE;
  using HBASE = typename word_traits<B>::HBASE;
  using SHBASE = typename word_traits<B>::SHBASE;
  static constexpr unsigned W = Width;
  static constexpr unsigned H = W / 2;
  static constexpr unsigned BITS = 2 * W;
  using unsigned_type = dbluint;
  using signed_type = dblsint<Width, B>;
  static_assert(word_traits<B>::W == W, "the word type must have the stated width");

  BASE N0 = 0;  // less significant word
  BASE N1 = 0;

  static constexpr BASE kOnes = static_cast<BASE>(~BASE{0});
  static constexpr BASE kTop = static_cast<BASE>(BASE{1} << (W - 1));

  constexpr dbluint() = default;
  constexpr dbluint(BASE w) : N0(w) {}  // NOLINT: a word converts implicitly, zero-extended
  constexpr dbluint(BASE n0, BASE n1) : N0(n0), N1(n1) {}
  explicit constexpr dbluint(const signed_type& s) : N0(s.N0), N1(s.N1) {}

  // --- Tests and single bits --------------------------------------------------------------

  constexpr bool IsZero() const { return (N0 | N1) == 0; }
  constexpr bool IsOne() const { return N0 == 1 && N1 == 0; }
  constexpr bool operator!() const { return IsZero(); }

  // Bit numbers are compared unsigned, so negative ones are out of range like 2W and above.
  constexpr void SetBit(int n) {
    if (static_cast<unsigned>(n) < BITS) WordOf(n) = static_cast<BASE>(WordOf(n) | BitOf(n));
  }
  constexpr void ClrBit(int n) {
    if (static_cast<unsigned>(n) < BITS) WordOf(n) = static_cast<BASE>(WordOf(n) & ~BitOf(n));
  }
  constexpr void FlipBit(int n) {
    if (static_cast<unsigned>(n) < BITS) WordOf(n) = static_cast<BASE>(WordOf(n) ^ BitOf(n));
  }
  constexpr int TestBit(int n) const {
    if (static_cast<unsigned>(n) >= BITS) return 0;
    const BASE w = static_cast<unsigned>(n) < W ? N0 : N1;
    return static_cast<int>(WordShr(w, static_cast<unsigned>(n) % W) & 1u);
  }

  constexpr int BitLength() const {
    return N1 != 0 ? BitLen64(N1) + static_cast<int>(W) : BitLen64(N0);
  }
  // x & (x - 1) == 0, word by word: the high word's decrement is the borrow out of N0 - 1.
  constexpr bool IsPow2() const {
    if (IsZero()) return false;
    const BASE borrow = N0 == 0;
    return (N0 & WordSub(N0, BASE{1})) == 0 && (N1 & WordSub(N1, borrow)) == 0;
  }

  // --- Shifts -----------------------------------------------------------------------------

  constexpr dbluint& Shl1() {
    N1 = static_cast<BASE>(WordShl(N1, 1) | TopBit(N0));
    N0 = WordShl(N0, 1);
    return *this;
  }

  // A word shifted into two words: D(w) << n and D(w) >> n.
  static constexpr dbluint ShlWord(BASE w, int n) { return dbluint(w) << n; }
  static constexpr dbluint ShrWord(BASE w, int n) { return ShiftRight(dbluint(w), n, 0); }

  // The count is taken modulo 2W from its two's-complement bits: -1 shifts by 2W - 1.
  static constexpr unsigned ShiftCount(int n) { return static_cast<unsigned>(n) & (BITS - 1); }

  friend constexpr dbluint operator<<(const dbluint& x, int n) {
    const unsigned c = ShiftCount(n);
    if (c == 0) return x;
    if (c < W) return {WordShl(x.N0, c), FunnelShl(x.N1, x.N0, c)};
    return {0, WordShl(x.N0, c - W)};
  }
  friend constexpr dbluint operator>>(const dbluint& x, int n) { return ShiftRight(x, n, 0); }

  // Right shift with `fill` (0 or all ones) entering from the top: logical for the unsigned
  // type, arithmetic for the signed one.
  static constexpr dbluint ShiftRight(const dbluint& x, int n, BASE fill) {
    const unsigned c = ShiftCount(n);
    if (c == 0) return x;
    if (c < W) return {FunnelShr(x.N1, x.N0, c), FunnelShr(fill, x.N1, c)};
    if (c == W) return {x.N1, fill};
    return {FunnelShr(fill, x.N1, c - W), fill};
  }
  static constexpr dbluint ShiftRight1(const dbluint& x, BASE fill) {
    return {FunnelShr(x.N1, x.N0, 1), FunnelShr(fill, x.N1, 1)};
  }

  // --- Order ------------------------------------------------------------------------------

  friend constexpr bool operator==(const dbluint& x, const dbluint& y) {
    return x.N0 == y.N0 && x.N1 == y.N1;
  }
  friend constexpr bool operator==(const dbluint& x, BASE w) { return x.N0 == w && x.N1 == 0; }

  friend constexpr bool operator<(const dbluint& x, const dbluint& y) {
    return x.N1 != y.N1 ? x.N1 < y.N1 : x.N0 < y.N0;
  }
  friend constexpr bool operator<=(const dbluint& x, const dbluint& y) {
    return x.N1 != y.N1 ? x.N1 < y.N1 : x.N0 <= y.N0;
  }
  friend constexpr bool operator>(const dbluint& x, const dbluint& y) { return y < x; }
  friend constexpr bool operator>=(const dbluint& x, const dbluint& y) { return y <= x; }
  friend constexpr bool operator<(const dbluint& x, BASE w) { return x.N1 == 0 && x.N0 < w; }
  friend constexpr bool operator<=(const dbluint& x, BASE w) { return x.N1 == 0 && x.N0 <= w; }
  friend constexpr bool operator>(const dbluint& x, BASE w) { return x.N1 != 0 || x.N0 > w; }
  friend constexpr bool operator>=(const dbluint& x, BASE w) { return x.N1 != 0 || x.N0 >= w; }

  // --- Addition and subtraction -----------------------------------------------------------

  friend constexpr dbluint operator+(const dbluint& x, const dbluint& y) {
    const BASE n0 = WordAdd(x.N0, y.N0);
    return {n0, WordAdd(WordAdd(x.N1, y.N1), static_cast<BASE>(n0 < x.N0))};
  }
  friend constexpr dbluint operator+(const dbluint& x, BASE w) {
    const BASE n0 = WordAdd(x.N0, w);
    return {n0, WordAdd(x.N1, static_cast<BASE>(n0 < w))};
  }

  friend constexpr dbluint operator-(const dbluint& x, const dbluint& y) {
    const BASE borrow = x.N0 < y.N0;
    return {WordSub(x.N0, y.N0), WordSub(WordSub(x.N1, y.N1), borrow)};
  }
  friend constexpr dbluint operator-(const dbluint& x, BASE w) {
    return {WordSub(x.N0, w), WordSub(x.N1, static_cast<BASE>(x.N0 < w))};
  }
  friend constexpr dbluint operator-(BASE w, const dbluint& x) {
    return {WordSub(w, x.N0), WordSub(WordNeg(x.N1), static_cast<BASE>(w < x.N0))};
  }

  constexpr dbluint& operator++() {
    N0 = WordAdd(N0, BASE{1});
    if (N0 == 0) N1 = WordAdd(N1, BASE{1});
    return *this;
  }
  constexpr dbluint& operator--() {
    if (N0 == 0) N1 = WordSub(N1, BASE{1});
    N0 = WordSub(N0, BASE{1});
    return *this;
  }

  friend constexpr dbluint operator-(const dbluint& x) {
    return {WordNeg(x.N0), WordNeg(WordAdd(x.N1, static_cast<BASE>(x.N0 != 0)))};
  }
  friend constexpr dbluint operator~(const dbluint& x) { return {WordNot(x.N0), WordNot(x.N1)}; }

  // --- Bitwise ----------------------------------------------------------------------------

  friend constexpr dbluint operator&(const dbluint& x, const dbluint& y) {
    return {static_cast<BASE>(x.N0 & y.N0), static_cast<BASE>(x.N1 & y.N1)};
  }
  friend constexpr dbluint operator|(const dbluint& x, const dbluint& y) {
    return {static_cast<BASE>(x.N0 | y.N0), static_cast<BASE>(x.N1 | y.N1)};
  }
  friend constexpr dbluint operator^(const dbluint& x, const dbluint& y) {
    return {static_cast<BASE>(x.N0 ^ y.N0), static_cast<BASE>(x.N1 ^ y.N1)};
  }
  friend constexpr dbluint operator&(const dbluint& x, BASE w) {
    return {static_cast<BASE>(x.N0 & w), 0};
  }
  friend constexpr dbluint operator|(const dbluint& x, BASE w) {
    return {static_cast<BASE>(x.N0 | w), x.N1};
  }
  friend constexpr dbluint operator^(const dbluint& x, BASE w) {
    return {static_cast<BASE>(x.N0 ^ w), x.N1};
  }

  // --- Multiplication ---------------------------------------------------------------------
  // Every product is assembled from half-word products (x0 .. x3 are the half words of x from
  // the bottom); products that only reach bits above 2W are never formed.

  static constexpr dbluint MulWord(BASE a, BASE b) {
    const WordPair<BASE> p = WordProduct(a, b);
    return {p.lo, p.hi};
  }
  static constexpr dbluint Square(BASE w) {
    const WordPair<BASE> p = WordSquare(w);
    return {p.lo, p.hi};
  }

  friend constexpr dbluint operator*(const dbluint& x, const dbluint& y) { return Mul(x, y); }
  friend constexpr dbluint operator*(const dbluint& x, BASE w) { return MulByWord(x, w); }

  // Division and remainder are the operators of DerivedOperators over the free functions
  // below; so are the compound assignments and the forms with a word on the left.

 private:
  // x × w modulo 2^(2W): the exact product of the low words, plus the low halves of the cross
  // products x2·w0, x3·w0 and x2·w1 in the high word.
  static constexpr dbluint MulByWord(const dbluint& x, BASE w) {
    dbluint p = MulWord(w, x.N0);
    if (x.N1 == 0) return p;
    const BASE x2 = LoHalf(x.N1), x3 = HiHalf(x.N1), w0 = LoHalf(w), w1 = HiHalf(w);
    const BASE mid = WordAdd(WordMul(x3, w0), WordMul(x2, w1));
    p.N1 = WordAdd(p.N1, WordAdd(WordMul(x2, w0), WordShl(mid, H)));
    return p;
  }

  // x × y modulo 2^(2W).
  static constexpr dbluint Mul(const dbluint& x, const dbluint& y) {
    if (x.N1 == 0) return MulByWord(y, x.N0);
    const BASE x0 = LoHalf(x.N0), x1 = HiHalf(x.N0), x2 = LoHalf(x.N1), x3 = HiHalf(x.N1);
    const BASE y0 = LoHalf(y.N0), y1 = HiHalf(y.N0), y2 = LoHalf(y.N1), y3 = HiHalf(y.N1);
    dbluint p = MulWord(x.N0, y.N0);
    const BASE mid = WordAdd(WordAdd(WordMul(x0, y3), WordMul(x1, y2)),
                             WordAdd(WordMul(x2, y1), WordMul(x3, y0)));
    p.N1 = WordAdd(p.N1, WordAdd(WordAdd(WordMul(x0, y2), WordMul(x2, y0)), WordShl(mid, H)));
    return p;
  }

  constexpr BASE& WordOf(int n) { return static_cast<unsigned>(n) < W ? N0 : N1; }
  static constexpr BASE BitOf(int n) { return WordShl(BASE{1}, static_cast<unsigned>(n) % W); }
};

// --- Free functions of the unsigned type ---------------------------------------------------

template <unsigned W, class B>
constexpr void Swap(dbluint<W, B>& x, dbluint<W, B>& y) {
  const dbluint<W, B> t = x;
  x = y;
  y = t;
}

template <unsigned W, class B>
constexpr dbluint<W, B> Shl1(const dbluint<W, B>& x) {
  dbluint<W, B> r = x;
  return r.Shl1();
}
template <unsigned W, class B>
constexpr dbluint<W, B> Shr1(const dbluint<W, B>& x) {
  return dbluint<W, B>::ShiftRight1(x, 0);
}

template <unsigned W, class B>
constexpr dbluint<W, B> Square(const dbluint<W, B>& x) {
  using D = dbluint<W, B>;
  D p = D::Square(x.N0);
  if (x.N1 == 0) return p;
  // The cross terms reaching the high word: 2·x1·x2 at bit W + H and 2·x0·N1 at bit W.
  const B x0 = LoHalf(x.N0), x1 = HiHalf(x.N0), x2 = LoHalf(x.N1);
  p.N1 = WordAdd(p.N1, WordAdd(WordShl(WordMul(x1, x2), D::H + 1), WordShl(WordMul(x0, x.N1), 1)));
  return p;
}

// dst = src × 10 modulo 2^(2W), half word by half word; returns the digit carried out (0..9).
template <unsigned W, class B>
constexpr int Mul10(const dbluint<W, B>& src, dbluint<W, B>& dst) {
  constexpr unsigned H = W / 2;
  B c = 0;
  const auto times10 = [&c](B h) {
    const B v = WordAdd(WordMul(h, B{10}), c);
    c = HiHalf(v);
    return LoHalf(v);
  };
  const B l0 = times10(LoHalf(src.N0)), h0 = times10(HiHalf(src.N0));
  const B l1 = times10(LoHalf(src.N1)), h1 = times10(HiHalf(src.N1));
  dst = {static_cast<B>(WordShl(h0, H) | l0), static_cast<B>(WordShl(h1, H) | l1)};
  return static_cast<int>(c);
}
template <unsigned W, class B>
constexpr int Mul10(dbluint<W, B>& x) {
  return Mul10(x, x);
}

// The exact 4W-bit product u × v: low gets words 0 and 1, high words 2 and 3. One row per
// word m of v, each the three words of u × m added in at the word offset of m.
template <unsigned W, class B>
constexpr void MulFull(const dbluint<W, B>& u, const dbluint<W, B>& v, dbluint<W, B>& low,
                       dbluint<W, B>& high) {
  constexpr unsigned H = W / 2;
  // A word times m; a multiplier below 2^H needs only two half-word products, which cannot
  // overflow: h1·m + (h0·m >> H) < 2^W.
  const auto times = [](B h, B m) -> WordPair<B> {
    if (HiHalf(m) != 0) return WordProduct(h, m);
    const B s = WordMul(LoHalf(h), m);
    const B t = WordAdd(WordMul(HiHalf(h), m), HiHalf(s));
    return {static_cast<B>(WordShl(t, H) | LoHalf(s)), HiHalf(t)};
  };
  const auto row = [&](B m, B& r0, B& r1, B& r2) {
    const WordPair<B> p0 = times(u.N0, m), p1 = times(u.N1, m);
    bool carry = false;
    r0 = p0.lo;
    r1 = AddCarry(p0.hi, p1.lo, carry);
    r2 = WordAdd(p1.hi, static_cast<B>(carry));
  };
  B w0, w1, w2, r0, r1, r2;
  row(v.N0, w0, w1, w2);
  row(v.N1, r0, r1, r2);
  bool carry = false;
  w1 = AddCarry(w1, r0, carry);
  w2 = AddCarry(w2, r1, carry);
  const B w3 = WordAdd(r2, static_cast<B>(carry));
  low = {w0, w1};
  high = {w2, w3};
}

// --- Division ------------------------------------------------------------------------------
// Every quotient is assembled in locals and stored last, so it may be written over an operand.
// A zero divisor gives the quotient all ones and the remainder 0.

// By a half word: short division on the four half-word digits, each step a native W-bit
// division of (r·2^H + digit) < 2^W.
template <unsigned W, class B>
constexpr typename dbluint<W, B>::HBASE DivModHalf(const dbluint<W, B>& n,
                                                   typename dbluint<W, B>::HBASE h,
                                                   dbluint<W, B>& q) {
  using D = dbluint<W, B>;
  using HB = typename D::HBASE;
  constexpr unsigned H = W / 2;
  if (h == 0) {
    q = {D::kOnes, D::kOnes};
    return 0;
  }
  const B d = h;
  B r = 0;
  const auto digit = [&](B t) {
    const B c = static_cast<B>(WordShl(r, H) | t);
    r = static_cast<B>(c % d);
    return static_cast<B>(c / d);
  };
  const B q3 = digit(HiHalf(n.N1)), q2 = digit(LoHalf(n.N1));
  const B q1 = digit(HiHalf(n.N0)), q0 = digit(LoHalf(n.N0));
  q = {static_cast<B>(WordShl(q1, H) | q0), static_cast<B>(WordShl(q3, H) | q2)};
  return static_cast<HB>(r);
}

template <unsigned W, class B>
constexpr int Div10(const dbluint<W, B>& src, dbluint<W, B>& dst) {
  return static_cast<int>(DivModHalf(src, typename dbluint<W, B>::HBASE{10}, dst));
}

namespace detail {

// W restoring division steps, the bits of x entering the remainder r from below, highest
// first; returns the W quotient bits. kBitOut: the divisor may have its top bit set, so that
// the shifted remainder needs one bit more than a word, and a bit shifted out forces the
// subtraction (the difference modulo 2^W is then the true remainder). The subtraction is
// masked rather than branched on: quotient bits are as good as random.
template <bool kBitOut, class B>
constexpr B RestoringSteps(B& r, B w, B x) {
  B q = 0;
  for (B mask = dbluint<sizeof(B) * 8, B>::kTop; mask != 0; mask = WordShr(mask, 1)) {
    const bool out = kBitOut && TopBit(r) != 0;
    r = static_cast<B>(WordShl(r, 1) | TopBit(x));
    x = WordShl(x, 1);
    const B take = WordNeg(static_cast<B>(out || r >= w));  // all ones or zero
    r = WordSub(r, static_cast<B>(w & take));
    q = static_cast<B>(q | (mask & take));
  }
  return q;
}

// The same with a two-word remainder and divisor, W steps for one quotient word.
template <bool kBitOut, unsigned W, class B>
constexpr B RestoringSteps(dbluint<W, B>& r, const dbluint<W, B>& d, B x) {
  B q = 0;
  for (B mask = dbluint<W, B>::kTop; mask != 0; mask = WordShr(mask, 1)) {
    const bool out = kBitOut && TopBit(r.N1) != 0;
    r.Shl1();
    r.N0 = static_cast<B>(r.N0 | TopBit(x));
    x = WordShl(x, 1);
    const dbluint<W, B> less = r - d;
    if (out || r >= d) {
      r = less;
      q = static_cast<B>(q | mask);
    }
  }
  return q;
}

}  // namespace detail

// By a word of at least 2^H: restoring division, one quotient bit per step, skipping a word
// whose quotient is known to be zero.
template <unsigned W, class B>
constexpr B DivModWord(const dbluint<W, B>& n, B w, dbluint<W, B>& q) {
  if (HiHalf(w) == 0) return DivModHalf(n, static_cast<typename dbluint<W, B>::HBASE>(w), q);
  B r = 0, q1 = 0, q0 = 0;
  // r holds at most the bits of N1 taken so far, so it is below 2^(W-1) before each shift.
  if (n.N1 < w) {
    r = n.N1;
  } else {
    q1 = detail::RestoringSteps<false>(r, w, n.N1);
  }
  // From here on r can be anything below w, and w may have its top bit set.
  if (r == 0 && n.N0 < w) {
    r = n.N0;
  } else {
    q0 = detail::RestoringSteps<true>(r, w, n.N0);
  }
  q = {q0, q1};
  return r;
}

// By two words: a divisor with a zero high word is a word divisor; otherwise 2W restoring
// steps. The partial remainder stays below 2^(2W-1) before each shift (the divisor is at
// least 2^W and the remainder below it), so no bit can leave it.
template <unsigned W, class B>
constexpr void DivMod(const dbluint<W, B>& n, const dbluint<W, B>& d, dbluint<W, B>& q,
                      dbluint<W, B>* r = nullptr) {
  using D = dbluint<W, B>;
  if (d.N1 == 0) {
    const B rem = DivModWord(n, d.N0, q);
    if (r != nullptr) *r = D(rem);
    return;
  }
  D rem;
  const B q1 = detail::RestoringSteps<false>(rem, d, n.N1);
  const B q0 = detail::RestoringSteps<false>(rem, d, n.N0);
  q = {q0, q1};
  if (r != nullptr) *r = rem;
}

// (high·2^(2W) + low) / d for high < d; otherwise the quotient is all ones and the remainder 0.
// The remainder starts as high, which may reach up to 2^(2W) - 2: a bit shifted out of it
// forces the subtraction.
template <unsigned W, class B>
constexpr void DivWide(const dbluint<W, B>& high, const dbluint<W, B>& d, const dbluint<W, B>& low,
                       dbluint<W, B>& q, dbluint<W, B>* r = nullptr) {
  using D = dbluint<W, B>;
  if (high >= d) {
    q = {D::kOnes, D::kOnes};
    if (r != nullptr) *r = D();
    return;
  }
  D rem = high;
  const B q1 = detail::RestoringSteps<true>(rem, d, low.N1);
  const B q0 = detail::RestoringSteps<true>(rem, d, low.N0);
  q = {q0, q1};
  if (r != nullptr) *r = rem;
}

// --- Division by a prepared reciprocal -----------------------------------------------------
// The method code: bits 0..2 the kind, bit 3 left to the signed wrapper (a negative divisor),
// bits 4 and up the shift.
//   0: d = 0, quotient all ones          4: d >= 2^(2W-1), quotient n >= d (m = d)
//   1: d = 1, quotient n                 5: (n × m) >> 2W >> shift
//   2: d = 2, quotient n >> 1            6: ((n × m) >> 2W + n) >> shift, 2W + 1 bits wide
//   3: d = 2^shift, quotient n >> shift
// The multiplier is written only for kinds 4 to 6.

template <unsigned W, class B>
constexpr int RecipPrepare(const dbluint<W, B>& d, dbluint<W, B>& m) {
  using D = dbluint<W, B>;
  if (d.IsZero()) return 0;
  if (d.IsOne()) return 1;
  if (d == B{2}) return 2;
  if (d.IsPow2()) return 3 | ((d.BitLength() - 1) << 4);
  if (TopBit(d.N1) != 0) {
    m = d;
    return 4;
  }
  // 2^(L-1) < d <= 2^L. m0 = floor(2^(2W+L-1) / d) has its top bit set; one more quotient bit
  // and rounding up give ceil(2^(2W+L) / d), whose bit 2W the kind-6 addition of n supplies.
  const int L = (d - B{1}).BitLength();
  D m0, r;
  D high;
  high.SetBit(L - 1);
  DivWide(high, d, D(), m0, &r);
  const bool out = TopBit(r.N1) != 0;
  m0.Shl1();
  r.Shl1();
  if (out || r >= d) {
    r -= d;
    m0.N0 = static_cast<B>(m0.N0 | 1u);
  }
  if (!r.IsZero()) ++m0;
  int kind = 6, shift = L;
  // An even multiplier halves together with 2^(2W): the addition is no longer needed.
  if (L > 0 && (m0.N0 & 1u) == 0) {
    kind = 5;
    shift = L - 1;
    m0 = Shr1(m0);
    m0.N1 = static_cast<B>(m0.N1 | D::kTop);
    while (shift > 0 && (m0.N0 & 1u) == 0) {
      --shift;
      m0 = Shr1(m0);
    }
  }
  m = m0;
  return kind | (shift << 4);
}

// q may be the multiplier object: m is read in full before q is written.
template <unsigned W, class B>
constexpr void RecipDivide(dbluint<W, B>& q, const dbluint<W, B>& n, const dbluint<W, B>& m,
                           int code) {
  using D = dbluint<W, B>;
  const int kind = code & 7;
  const int shift = code >> 4;
  switch (kind) {
    case 0:
      q = {D::kOnes, D::kOnes};
      return;
    case 1:
      q = n;
      return;
    case 2:
      q = Shr1(n);
      return;
    case 3:
      q = n >> shift;
      return;
    case 4:
      q = D(static_cast<B>(n >= m));
      return;
    default:
      break;
  }
  D low, t;
  MulFull(n, m, low, t);
  if (kind == 5) {
    q = t >> shift;
    return;
  }
  const D u = t + n;
  const bool carry = u < n;
  D quo = u >> shift;
  if (carry && shift >= 1) quo.SetBit(static_cast<int>(D::BITS) - shift);
  q = quo;
}

template <unsigned W, class B>
constexpr dbluint<W, B> RecipDiv(const dbluint<W, B>& n, const dbluint<W, B>& d) {
  dbluint<W, B> m;
  const int code = RecipPrepare(d, m);
  RecipDivide(m, n, m, code);
  return m;
}
template <unsigned W, class B>
constexpr dbluint<W, B> RecipMod(const dbluint<W, B>& n, const dbluint<W, B>& d) {
  return n - RecipDiv(n, d) * d;
}

// --- The signed type -----------------------------------------------------------------------
// The same two words read in two's complement. Whatever does not depend on the sign is the
// unsigned routine on the same bits; a signed word operand stands for its sign extension
// (w, all ones when w < 0, else 0). Products and quotients work on magnitudes and restore the
// sign; the most negative value is its own magnitude, 2^(2W-1).

template <unsigned Width, class B>
struct dblsint : detail::DerivedOperators<dblsint<Width, B>, typename word_traits<B>::SBASE,
                                          typename word_traits<B>::SHBASE> {
  using BASE = B;
  using SBASE = typename word_traits<B>::SBASE;
  using HBASE = typename word_traits<B>::HBASE;
  using SHBASE = typename word_traits<B>::SHBASE;
  static constexpr unsigned W = Width;
  static constexpr unsigned H = W / 2;
  static constexpr unsigned BITS = 2 * W;
  using unsigned_type = dbluint<Width, B>;
  using signed_type = dblsint;

  BASE N0 = 0;  // less significant word
  BASE N1 = 0;

 private:
  using U = unsigned_type;

 public:
  constexpr dblsint() = default;
  constexpr dblsint(SBASE w) : N0(static_cast<BASE>(w)), N1(Fill(w)) {}  // NOLINT: sign-extends
  constexpr dblsint(BASE n0, BASE n1) : N0(n0), N1(n1) {}
  explicit constexpr dblsint(const unsigned_type& u) : N0(u.N0), N1(u.N1) {}

  static constexpr BASE Fill(SBASE w) { return w < 0 ? U::kOnes : BASE{0}; }
  static constexpr U Extend(SBASE w) { return {static_cast<BASE>(w), Fill(w)}; }
  static constexpr BASE Magnitude(SBASE w) {
    return w < 0 ? WordNeg(static_cast<BASE>(w)) : static_cast<BASE>(w);
  }
  static constexpr HBASE Magnitude(SHBASE h) {
    return h < 0 ? WordNeg(static_cast<HBASE>(h)) : static_cast<HBASE>(h);
  }
  // The value with the sign applied: the negation of m when negative is set.
  static constexpr dblsint WithSign(const U& m, bool negative) {
    return dblsint(negative ? -m : m);
  }

  constexpr bool IsNegative() const { return TopBit(N1) != 0; }
  constexpr U Magnitude() const { return IsNegative() ? -U(*this) : U(*this); }

  // --- Tests and single bits (on the bit pattern; length and powers of two on |x|) ---------

  constexpr bool IsZero() const { return U(*this).IsZero(); }
  constexpr bool IsOne() const { return U(*this).IsOne(); }
  constexpr bool operator!() const { return IsZero(); }
  constexpr void SetBit(int n) {
    Modify([n](U& u) { u.SetBit(n); });
  }
  constexpr void ClrBit(int n) {
    Modify([n](U& u) { u.ClrBit(n); });
  }
  constexpr void FlipBit(int n) {
    Modify([n](U& u) { u.FlipBit(n); });
  }
  constexpr int TestBit(int n) const { return U(*this).TestBit(n); }
  constexpr int BitLength() const { return Magnitude().BitLength(); }
  constexpr bool IsPow2() const { return Magnitude().IsPow2(); }

  // --- Shifts: left as unsigned, right arithmetic -----------------------------------------

  constexpr dblsint& Shl1() {
    Modify([](U& u) { u.Shl1(); });
    return *this;
  }
  static constexpr dblsint ShlWord(SBASE w, int n) { return dblsint(Extend(w) << n); }
  static constexpr dblsint ShrWord(SBASE w, int n) {
    return dblsint(U::ShiftRight(Extend(w), n, Fill(w)));
  }
  friend constexpr dblsint operator<<(const dblsint& x, int n) { return dblsint(U(x) << n); }
  friend constexpr dblsint operator>>(const dblsint& x, int n) {
    return dblsint(U::ShiftRight(U(x), n, SignFill(x.N1)));
  }

  // --- Order: the high words compare signed, the low words unsigned -----------------------

  friend constexpr bool operator==(const dblsint& x, const dblsint& y) {
    return x.N0 == y.N0 && x.N1 == y.N1;
  }
  friend constexpr bool operator==(const dblsint& x, SBASE w) {
    return x.N0 == static_cast<BASE>(w) && x.N1 == Fill(w);
  }
  friend constexpr bool operator<(const dblsint& x, const dblsint& y) { return Less(x, y); }
  friend constexpr bool operator<=(const dblsint& x, const dblsint& y) { return !Less(y, x); }
  friend constexpr bool operator>(const dblsint& x, const dblsint& y) { return Less(y, x); }
  friend constexpr bool operator>=(const dblsint& x, const dblsint& y) { return !Less(x, y); }
  // Against a word: its sign fill stands in for the high word.
  friend constexpr bool operator<(const dblsint& x, SBASE w) { return Less(x, dblsint(w)); }
  friend constexpr bool operator<=(const dblsint& x, SBASE w) { return !Less(dblsint(w), x); }
  friend constexpr bool operator>(const dblsint& x, SBASE w) { return Less(dblsint(w), x); }
  friend constexpr bool operator>=(const dblsint& x, SBASE w) { return !Less(x, dblsint(w)); }

  // --- Addition, subtraction, negation, complement, bitwise: the unsigned routines ---------

  friend constexpr dblsint operator+(const dblsint& x, const dblsint& y) {
    return dblsint(U(x) + U(y));
  }
  friend constexpr dblsint operator+(const dblsint& x, SBASE w) {
    return dblsint(U(x) + Extend(w));
  }
  friend constexpr dblsint operator-(const dblsint& x, const dblsint& y) {
    return dblsint(U(x) - U(y));
  }
  friend constexpr dblsint operator-(const dblsint& x, SBASE w) {
    return dblsint(U(x) - Extend(w));
  }
  friend constexpr dblsint operator-(SBASE w, const dblsint& x) {
    return dblsint(Extend(w) - U(x));
  }

  constexpr dblsint& operator++() {
    Modify([](U& u) { ++u; });
    return *this;
  }
  constexpr dblsint& operator--() {
    Modify([](U& u) { --u; });
    return *this;
  }
  friend constexpr dblsint operator-(const dblsint& x) { return dblsint(-U(x)); }
  friend constexpr dblsint operator~(const dblsint& x) { return dblsint(~U(x)); }

  friend constexpr dblsint operator&(const dblsint& x, const dblsint& y) {
    return dblsint(U(x) & U(y));
  }
  friend constexpr dblsint operator|(const dblsint& x, const dblsint& y) {
    return dblsint(U(x) | U(y));
  }
  friend constexpr dblsint operator^(const dblsint& x, const dblsint& y) {
    return dblsint(U(x) ^ U(y));
  }
  friend constexpr dblsint operator&(const dblsint& x, SBASE w) {
    return dblsint(U(x) & Extend(w));
  }
  friend constexpr dblsint operator|(const dblsint& x, SBASE w) {
    return dblsint(U(x) | Extend(w));
  }
  friend constexpr dblsint operator^(const dblsint& x, SBASE w) {
    return dblsint(U(x) ^ Extend(w));
  }

  // --- Multiplication: the product of the magnitudes, negated when the signs differ -------

  static constexpr dblsint MulWord(SBASE a, SBASE b) {
    return WithSign(U::MulWord(Magnitude(a), Magnitude(b)), (a < 0) != (b < 0));
  }
  static constexpr dblsint Square(SBASE w) { return dblsint(U::Square(Magnitude(w))); }

  friend constexpr dblsint operator*(const dblsint& x, const dblsint& y) {
    return WithSign(x.Magnitude() * y.Magnitude(), x.IsNegative() != y.IsNegative());
  }
  friend constexpr dblsint operator*(const dblsint& x, SBASE w) {
    return WithSign(x.Magnitude() * Magnitude(w), x.IsNegative() != (w < 0));
  }

  // Division truncates, the remainder taking the dividend's sign: the operators of
  // DerivedOperators over the signed DivMod, DivModWord and DivModHalf below.

 private:
  static constexpr bool Less(const dblsint& x, const dblsint& y) {
    return x.N1 != y.N1 ? static_cast<SBASE>(x.N1) < static_cast<SBASE>(y.N1) : x.N0 < y.N0;
  }
  template <class F>
  constexpr void Modify(F f) {
    U u(*this);
    f(u);
    *this = dblsint(u);
  }
};

// --- Free functions of the signed type -----------------------------------------------------

template <unsigned W, class B>
constexpr void Swap(dblsint<W, B>& x, dblsint<W, B>& y) {
  const dblsint<W, B> t = x;
  x = y;
  y = t;
}

template <unsigned W, class B>
constexpr dblsint<W, B> Shl1(const dblsint<W, B>& x) {
  return dblsint<W, B>(Shl1(dbluint<W, B>(x)));
}
template <unsigned W, class B>
constexpr dblsint<W, B> Shr1(const dblsint<W, B>& x) {
  return dblsint<W, B>(dbluint<W, B>::ShiftRight1(dbluint<W, B>(x), SignFill(x.N1)));
}

template <unsigned W, class B>
constexpr dblsint<W, B> Square(const dblsint<W, B>& x) {
  return dblsint<W, B>(Square(x.Magnitude()));
}

// dst = src × 10 modulo 2^(2W); returns floor(src × 10 / 2^(2W)), -5..4. For a negative src the
// product of the magnitude is negated, which borrows one from the overflow digit unless the
// low part is zero.
template <unsigned W, class B>
constexpr int Mul10(const dblsint<W, B>& src, dblsint<W, B>& dst) {
  using U = dbluint<W, B>;
  U p;
  if (!src.IsNegative()) {
    const int v = Mul10(U(src), p);
    dst = dblsint<W, B>(p);
    return v;
  }
  const int v = Mul10(src.Magnitude(), p);
  dst = dblsint<W, B>(-p);
  return p.IsZero() ? -v : -v - 1;
}
template <unsigned W, class B>
constexpr int Mul10(dblsint<W, B>& x) {
  return Mul10(x, x);
}

// The exact signed 4W-bit product; the negation of a 4W-bit magnitude complements its high
// half unless the low half is zero.
template <unsigned W, class B>
constexpr void MulFull(const dblsint<W, B>& u, const dblsint<W, B>& v, dblsint<W, B>& low,
                       dblsint<W, B>& high) {
  using U = dbluint<W, B>;
  const bool negative = u.IsNegative() != v.IsNegative();
  U lo, hi;
  MulFull(u.Magnitude(), v.Magnitude(), lo, hi);
  if (negative) {
    lo = -lo;
    hi = lo.IsZero() ? -hi : ~hi;
  }
  low = dblsint<W, B>(lo);
  high = dblsint<W, B>(hi);
}

// Signed division on magnitudes. `divide`(|n|, q) stores the magnitude quotient and returns
// the magnitude remainder; the quotient is negated when exactly one operand is negative, the
// remainder (returned as its unsigned pattern) when the dividend is. A zero divisor counts as
// non-negative.
template <unsigned W, class B, class F>
constexpr auto DivideSigned(const dblsint<W, B>& n, bool divisor_negative, dblsint<W, B>& q,
                            F divide) {
  const bool negative = n.IsNegative();
  dbluint<W, B> uq;
  const auto r = divide(n.Magnitude(), uq);
  q = dblsint<W, B>::WithSign(uq, negative != divisor_negative);
  return negative ? WordNeg(r) : r;
}

template <unsigned W, class B>
constexpr typename dblsint<W, B>::SHBASE DivModHalf(const dblsint<W, B>& n,
                                                    typename dblsint<W, B>::SHBASE h,
                                                    dblsint<W, B>& q) {
  const auto m = dblsint<W, B>::Magnitude(h);
  const auto r = DivideSigned(
      n, h < 0, q, [m](const dbluint<W, B>& a, dbluint<W, B>& uq) { return DivModHalf(a, m, uq); });
  return static_cast<typename dblsint<W, B>::SHBASE>(r);
}

template <unsigned W, class B>
constexpr typename dblsint<W, B>::SBASE DivModWord(const dblsint<W, B>& n,
                                                   typename dblsint<W, B>::SBASE w,
                                                   dblsint<W, B>& q) {
  const B m = dblsint<W, B>::Magnitude(w);
  const B r = DivideSigned(
      n, w < 0, q, [m](const dbluint<W, B>& a, dbluint<W, B>& uq) { return DivModWord(a, m, uq); });
  return static_cast<typename dblsint<W, B>::SBASE>(r);
}

template <unsigned W, class B>
constexpr int Div10(const dblsint<W, B>& src, dblsint<W, B>& dst) {
  const auto r = DivideSigned(src, false, dst, [](const dbluint<W, B>& a, dbluint<W, B>& uq) {
    return static_cast<B>(Div10(a, uq));
  });
  return static_cast<int>(static_cast<typename dblsint<W, B>::SBASE>(r));
}

template <unsigned W, class B>
constexpr void DivMod(const dblsint<W, B>& n, const dblsint<W, B>& d, dblsint<W, B>& q,
                      dblsint<W, B>* r = nullptr) {
  using U = dbluint<W, B>;
  const U m = d.Magnitude();
  const bool negative = n.IsNegative();
  U ur;
  DivideSigned(n, d.IsNegative(), q, [&](const U& a, U& uq) {
    DivMod(a, m, uq, r != nullptr ? &ur : nullptr);
    return B{0};
  });
  if (r != nullptr) *r = dblsint<W, B>::WithSign(ur, negative);
}

// The signed 4W-bit dividend high·2^(2W) + low (low unsigned) over d, saturated when the
// magnitude quotient needs more than 2W bits: to the largest value when dividend and divisor
// have the same sign, else to the most negative. A magnitude quotient that fits in 2W unsigned
// bits is not saturated, even when its top bit is set; the sign rule then wraps it.
template <unsigned W, class B>
constexpr void DivWideSat(const dblsint<W, B>& high, const dblsint<W, B>& d,
                          const dbluint<W, B>& low, dblsint<W, B>& q) {
  using U = dbluint<W, B>;
  using S = dblsint<W, B>;
  const bool negative = high.IsNegative(), divisor_negative = d.IsNegative();
  U hi(high), lo = low;
  if (negative) {
    lo = -low;
    hi = -hi;
    if (!low.IsZero()) --hi;
  }
  const U m = d.Magnitude();
  if (hi >= m) {
    q = negative == divisor_negative ? S(U::kOnes, WordShr(U::kOnes, 1)) : S(0, U::kTop);
    return;
  }
  U uq;
  DivWide(hi, m, lo, uq);
  q = S::WithSign(uq, negative != divisor_negative);
}

// The reciprocal of |d|, with bit 3 of the code set when d is negative.
template <unsigned W, class B>
constexpr int RecipPrepare(const dblsint<W, B>& d, dblsint<W, B>& m) {
  dbluint<W, B> um(m);
  const int code = RecipPrepare(d.Magnitude(), um);
  m = dblsint<W, B>(um);
  return d.IsNegative() ? code | 8 : code;
}
template <unsigned W, class B>
constexpr void RecipDivide(dblsint<W, B>& q, const dblsint<W, B>& n, const dblsint<W, B>& m,
                           int code) {
  const bool negative = n.IsNegative() != ((code & 8) != 0);
  dbluint<W, B> uq;
  RecipDivide(uq, n.Magnitude(), dbluint<W, B>(m), code);
  q = dblsint<W, B>::WithSign(uq, negative);
}
template <unsigned W, class B>
constexpr dblsint<W, B> RecipDiv(const dblsint<W, B>& n, const dblsint<W, B>& d) {
  dblsint<W, B> m;
  const int code = RecipPrepare(d, m);
  RecipDivide(m, n, m, code);
  return m;
}
template <unsigned W, class B>
constexpr dblsint<W, B> RecipMod(const dblsint<W, B>& n, const dblsint<W, B>& d) {
  return n - RecipDiv(n, d) * d;
}

// A number is exactly its two words, so that its bytes are the little-endian image of its
// value and it can be copied as raw memory.
template <class T>
inline constexpr bool kPlainWords = sizeof(T) == 2 * sizeof(typename T::BASE) &&
                                    std::is_trivially_copyable_v<T>&& std::is_standard_layout_v<T>;
static_assert(kPlainWords<dbluint<16>> && kPlainWords<dbluint<32>> && kPlainWords<dbluint<64>> &&
              kPlainWords<dbluint<64, unsigned long long>>);
static_assert(kPlainWords<dblsint<16>> && kPlainWords<dblsint<32>> && kPlainWords<dblsint<64>> &&
              kPlainWords<dblsint<64, unsigned long long>>);

}  // namespace numbers
