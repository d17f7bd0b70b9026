// The signed integers' operations by name, once for every signed type: each works on the
// magnitudes with the unsigned routine of the same name and restores the sign. Division
// truncates toward zero and the remainder takes the dividend's sign; the most negative value
// is its own magnitude, so that it divides and multiplies like any other.
#pragma once

#include "numbers/operators.h"

namespace numbers {

namespace detail {

// |x| as the unsigned twin, and the signed value of magnitude m with the sign applied.
template <SignedInt T>
NUMBERS_INLINE constexpr typename T::unsigned_type Magnitude(const T& x) {
  return FromWords<typename T::unsigned_type>(NegateIf(WordsOf(x), IsNegative(x)));
}
template <SignedInt T>
NUMBERS_INLINE constexpr T WithSign(const typename T::unsigned_type& m, bool negative) {
  return FromWords<T>(NegateIf(WordsOf(m), negative));
}

}  // namespace detail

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

// n / w into q; returns the remainder, which has the dividend's sign and fits the word.
template <SignedInt T>
NUMBERS_INLINE constexpr typename T::SBASE DivModWord(const T& n, typename T::SBASE w, T& q) {
  T r;
  DivMod(n, T(w), q, &r);
  return static_cast<typename T::SBASE>(detail::Word<0>(r));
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
