// The operations of the integers by name (Swap, MulFull, DivMod, DivWide, Mul10, ...): first
// the unsigned forms, written once over the words, then the signed ones, each of which works on
// the magnitudes with the unsigned routine of the same name and restores the sign. Division
// truncates toward zero and the remainder takes the dividend's sign; the most negative value
// is its own magnitude, so that it divides and multiplies like any other.
#pragma once

#include "numbers/operators.h"

namespace numbers {

// --- Unsigned, and what both readings share -----------------------------------------------

// Exchanges the values of x and y: two integers, or two fixed-point values.
template <class T>
  requires Integer<T> || requires { typename T::raw_type; }
constexpr void Swap(T& x, T& y) {
  const T t = x;
  x = y;
  y = t;
}

// Shifts by one bit.
template <Integer T>
constexpr T Shl1(const T& x) {
  return x << 1;
}
template <Integer T>
constexpr T Shr1(const T& x) {
  return x >> 1;
}

// x × x modulo 2^BITS; the same pattern in both readings.
template <Integer T>
constexpr T Square(const T& x) {
  return x * x;
}

// dst = src × 10 modulo 2^BITS; returns the digit carried out, floor(src × 10 / 2^BITS).
template <UnsignedInt T>
constexpr int Mul10(const T& src, T& dst) {
  auto w = detail::WordsOf(src);
  const int over = static_cast<int>(detail::MultiplyByHalfWord(w, typename T::BASE{10}));
  dst = detail::FromWords<T>(w);
  return over;
}
template <Integer T>
constexpr int Mul10(T& x) {
  return Mul10(x, x);
}

// The exact product of 2·BITS bits: its low half into low, its high half into high.
template <UnsignedInt T>
NUMBERS_INLINE constexpr void MulFull(const T& u, const T& v, T& low, T& high) {
  constexpr std::size_t N = T::kWords;
  const auto p = detail::MultiplySignificant<2 * N>(detail::WordsOf(u), detail::WordsOf(v));
  low = detail::FromWords<T>(detail::Slice<0, N>(p));
  high = detail::FromWords<T>(detail::Slice<N, N>(p));
}

// --- Division of the unsigned integers ------------------------------------------------------
// Every quotient and remainder is computed in locals and stored last, so either may be written
// over an operand. A zero divisor gives the quotient all ones and the remainder 0.

// n / h into q for a half-word divisor; returns n % h.
template <UnsignedInt T>
NUMBERS_INLINE constexpr typename T::HBASE DivModHalf(const T& n, typename T::HBASE h, T& q) {
  if (h == 0) {
    q = ~T();
    return 0;
  }
  auto w = detail::WordsOf(n);
  const auto r = static_cast<typename T::HBASE>(detail::DivideByHalfWord(w, typename T::BASE{h}));
  q = detail::FromWords<T>(w);
  return r;
}
// dst = src / 10; returns src % 10. The divisor is a constant of the short division, which the
// compiler turns into multiplications.
template <UnsignedInt T>
NUMBERS_INLINE constexpr int Div10(const T& src, T& dst) {
  return static_cast<int>(DivModHalf(src, typename T::HBASE{10}, dst));
}

// n / w into q; returns n % w. A divisor below 2^H is a half-word divisor.
template <UnsignedInt T>
NUMBERS_INLINE constexpr typename T::BASE DivModWord(const T& n, typename T::BASE w, T& q) {
  using B = typename T::BASE;
  if (detail::HiHalf(w) == 0) return DivModHalf(n, static_cast<typename T::HBASE>(w), q);
  auto x = detail::WordsOf(n);
  const B r = detail::DivideByWord(x, w);
  q = detail::FromWords<T>(x);
  return r;
}

// n / d, and n % d when r is given. A divisor of one word is a word divisor.
template <UnsignedInt T>
NUMBERS_INLINE constexpr void DivMod(const T& n, const T& d, T& q, T* r = nullptr) {
  using B = typename T::BASE;
  const auto dw = detail::WordsOf(d);
  if (detail::Significant(dw) <= 1) {
    const B rem = DivModWord(n, dw[0], q);
    if (r != nullptr) *r = T(rem);
    return;
  }
  detail::Words<B, T::kWords> qw{}, rw{};
  detail::Divide(detail::WordsOf(n), dw, qw, rw);
  q = detail::FromWords<T>(qw);
  if (r != nullptr) *r = detail::FromWords<T>(rw);
}

// (high·2^BITS + low) / d for high < d, and the remainder when r is given; when high >= d
// (a zero divisor among them) the quotient does not fit, and is all ones with the remainder 0.
template <UnsignedInt T>
NUMBERS_INLINE constexpr void DivWide(const T& high, const T& d, const T& low, T& q,
                                      T* r = nullptr) {
  using B = typename T::BASE;
  constexpr std::size_t N = T::kWords;
  if (high >= d) {
    q = ~T();
    if (r != nullptr) *r = T();
    return;
  }
  auto nw = detail::Join(detail::WordsOf(low), detail::WordsOf(high));
  const auto dw = detail::WordsOf(d);
  T quotient, remainder;
  if (detail::Significant(dw) <= 1 && detail::HiHalf(dw[0]) == 0) {
    remainder = T(static_cast<B>(detail::DivideByHalfWord(nw, dw[0])));
    quotient = detail::FromWords<T>(detail::Slice<0, N>(nw));
  } else {
    detail::Words<B, 2 * N> qw{};
    detail::Words<B, N> rw{};
    detail::Divide<true>(nw, dw, qw, rw);
    quotient = detail::FromWords<T>(detail::Slice<0, N>(qw));
    remainder = detail::FromWords<T>(rw);
  }
  q = quotient;
  if (r != nullptr) *r = remainder;
}

// --- Signed --------------------------------------------------------------------------------

// The truncating quotient and the remainder with the dividend's sign. A zero divisor counts as
// non-negative: x / 0 is -1 for x >= 0 and 1 for x < 0, and x % 0 is 0.
template <SignedInt T>
NUMBERS_INLINE constexpr void DivMod(const T& n, const T& d, T& q, T* r = nullptr) {
  typename T::unsigned_type uq, ur;
  const bool negative = detail::IsNegative(n), divisor_negative = detail::IsNegative(d);
  DivMod(detail::Magnitude(n), detail::Magnitude(d), uq, &ur);
  q = detail::WithSign<T>(uq, negative != divisor_negative);
  if (r != nullptr) *r = detail::WithSign<T>(ur, negative);
}

// n / w into q; returns the remainder, which has the dividend's sign and fits the word. The
// magnitudes divide as unsigned numbers by a word (the most negative word is its own
// magnitude); a zero divisor gives the unsigned quotient all ones, whose signed reading is
// the -1 of a non-negative dividend and the +1 of a negative one.
template <SignedInt T>
NUMBERS_INLINE constexpr typename T::SBASE DivModWord(const T& n, typename T::SBASE w, T& q) {
  using B = typename T::BASE;
  const bool negative = detail::IsNegative(n), divisor_negative = w < 0;
  const B magnitude = divisor_negative ? detail::WordNeg(static_cast<B>(w)) : static_cast<B>(w);
  typename T::unsigned_type uq;
  const B r = DivModWord(detail::Magnitude(n), magnitude, uq);
  q = detail::WithSign<T>(uq, negative != divisor_negative);
  return static_cast<typename T::SBASE>(negative ? detail::WordNeg(r) : r);
}
template <SignedInt T>
NUMBERS_INLINE constexpr typename T::SHBASE DivModHalf(const T& n, typename T::SHBASE h, T& q) {
  return static_cast<typename T::SHBASE>(DivModWord(n, h, q));
}
// dst = src / 10; returns the remainder, -9 to 9.
template <SignedInt T>
NUMBERS_INLINE constexpr int Div10(const T& src, T& dst) {
  return static_cast<int>(DivModWord(src, typename T::SBASE{10}, dst));
}

// dst = src × 10 modulo 2^BITS; returns floor(src × 10 / 2^BITS), -5 to 4. For a negative src
// the product of the magnitude is negated, which borrows one from the digit carried out unless
// the product's low part is zero.
template <SignedInt T>
constexpr int Mul10(const T& src, T& dst) {
  typename T::unsigned_type p;
  const int over = Mul10(detail::Magnitude(src), p);
  const bool negative = detail::IsNegative(src);
  dst = detail::WithSign<T>(p, negative);
  return !negative ? over : p.IsZero() ? -over : -over - 1;
}

// The exact signed product of 2·BITS bits: the unsigned product of the same bits, whose high
// half the two's-complement reading lowers by the other operand for each negative one (a
// negative x stands for x + 2^BITS read unsigned).
template <SignedInt T>
NUMBERS_INLINE constexpr void MulFull(const T& u, const T& v, T& low, T& high) {
  using U = typename T::unsigned_type;
  const U uu(u), vu(v);
  U lo, hi;
  MulFull(uu, vu, lo, hi);
  hi = hi - (detail::IsNegative(u) ? vu : U()) - (detail::IsNegative(v) ? uu : U());
  low = T(lo);
  high = T(hi);
}

// The signed dividend high·2^BITS + low (low read unsigned) over d, saturated when the
// magnitude quotient needs more than BITS bits: to the largest value when dividend and divisor
// have the same sign (a zero divisor counting as non-negative), else to the most negative. A
// magnitude quotient that fits BITS unsigned bits is not saturated, even with its top bit set;
// the sign rule then wraps it.
template <SignedInt T>
NUMBERS_INLINE constexpr void DivWideSat(const T& high, const T& d,
                                         const typename T::unsigned_type& low, T& q) {
  using U = typename T::unsigned_type;
  const bool negative = detail::IsNegative(high), divisor_negative = detail::IsNegative(d);
  U hi(high), lo = low;
  if (negative) {
    lo = -low;
    hi = -hi;
    if (!low.IsZero()) --hi;
  }
  const U m = detail::Magnitude(d);
  if (hi >= m) {
    const U largest = Shr1(~U());
    q = T(negative == divisor_negative ? largest : ~largest);
    return;
  }
  U uq;
  DivWide(hi, m, lo, uq);
  q = detail::WithSign<T>(uq, negative != divisor_negative);
}

}  // namespace numbers
