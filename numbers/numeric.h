// Number theory and overflow-aware arithmetic for every integer type: gcd and lcm as std::gcd
// and std::lcm define them, abs, the integer square root isqrt, the wrapping power pow, the
// modular operations addmod, submod, mulmod and powmod of the unsigned types, the checked
// AddOverflow, SubOverflow and MulOverflow in the manner of __builtin_add_overflow, and the
// saturating add_sat, sub_sat and mul_sat of C++26's <numeric>.
//
// As in bit.h, every template is constrained on the library's concepts and found by
// argument-dependent lookup: `using std::gcd; gcd(a, b)` serves native and library integers
// alike. For two numbers of the same type these are also preferred to std::gcd and std::lcm
// when both are visible, being the more specialised templates, and std::abs and std::pow
// accept no class type, so `using namespace std;` makes no call ambiguous.
//
// Where the standard leaves a result undefined because it does not fit (gcd and lcm of the most
// negative value, abs of it, lcm beyond the range), the result here wraps modulo 2^BITS as the
// arithmetic does. A zero modulus gives 0, the remainder of a division by zero.
#pragma once

#include <bit>
#include <concepts>
#include <limits>

#include "numbers/bit.h"
#include "numbers/operators.h"
#include "numbers/named.h"
#include "numbers/traits.h"

namespace numbers {

// --- Checked arithmetic ----------------------------------------------------------------------
// Each stores the result modulo 2^BITS and returns whether the exact result lies outside the
// type's range; the result may be one of the operands.

template <Integer T>
constexpr bool AddOverflow(const T& a, const T& b, T& result) {
  const T s = a + b;
  // A signed sum overflows when both operands have the sign that the sum lacks.
  const bool over = T::is_signed ? detail::IsNegative((a ^ s) & (b ^ s)) : s < a;
  result = s;
  return over;
}
template <Integer T>
constexpr bool SubOverflow(const T& a, const T& b, T& result) {
  const T d = a - b;
  // A signed difference overflows when the operands' signs differ and a's is not the result's.
  const bool over = T::is_signed ? detail::IsNegative((a ^ b) & (a ^ d)) : a < b;
  result = d;
  return over;
}
template <Integer T>
constexpr bool MulOverflow(const T& a, const T& b, T& result) {
  T low, high;
  MulFull(a, b, low, high);
  // The exact product fits when its high half is the sign fill of its low half.
  const bool over = T::is_signed ? high != (low >> static_cast<int>(T::BITS - 1)) : !high.IsZero();
  result = low;
  return over;
}

// --- Saturating arithmetic -------------------------------------------------------------------
// The exact result when it fits, else the bound of the type on its side.

namespace detail {

template <Integer T>
constexpr T Bound(bool lower) {
  return lower ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace detail

template <Integer T>
constexpr T add_sat(const T& a, const T& b) {
  T s;
  return AddOverflow(a, b, s) ? detail::Bound<T>(detail::IsNegative(a)) : s;
}
template <Integer T>
constexpr T sub_sat(const T& a, const T& b) {
  T d;
  return SubOverflow(a, b, d) ? detail::Bound<T>(!T::is_signed || detail::IsNegative(a)) : d;
}
template <Integer T>
constexpr T mul_sat(const T& a, const T& b) {
  T p;
  return MulOverflow(a, b, p) ? detail::Bound<T>(detail::IsNegative(a) != detail::IsNegative(b))
                              : p;
}

// --- gcd, lcm, abs ---------------------------------------------------------------------------

namespace detail {

// Stein's binary GCD: the common power of two apart, each step takes the odd difference of
// the two odd values, which keeps their GCD and loses at least one bit.
template <UnsignedInt U>
constexpr U BinaryGcd(U a, U b) {
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  const int shift = countr_zero(a | b);
  a >>= countr_zero(a);
  do {
    b >>= countr_zero(b);
    if (a > b) Swap(a, b);
    b -= a;
  } while (!b.IsZero());
  return a << shift;
}

}  // namespace detail

// The greatest common divisor of |a| and |b|; gcd(0, 0) is 0. The most negative value's
// magnitude 2^(BITS-1) is a divisor only of itself and zero: gcd of it with itself or with
// zero wraps to the most negative value.
template <Integer T>
constexpr T gcd(const T& a, const T& b) {
  return T(detail::BinaryGcd(detail::Magnitude(a), detail::Magnitude(b)));
}

// The least common multiple of |a| and |b|, modulo 2^BITS; 0 when either is zero.
template <Integer T>
constexpr T lcm(const T& a, const T& b) {
  if (a.IsZero() || b.IsZero()) return T();
  const auto m = detail::Magnitude(a), n = detail::Magnitude(b);
  return T(m / detail::BinaryGcd(m, n) * n);
}

// |x|; the most negative value is its own absolute value, as in native two's complement.
template <SignedInt T>
constexpr T abs(const T& x) {
  return detail::IsNegative(x) ? -x : x;
}

// --- Roots and powers ------------------------------------------------------------------------

// floor(sqrt(n)). Newton's steps x' = (x + n / x) / 2 from a start at or above the root stay
// at or above its floor, and decrease until they reach it: the first step that does not
// decrease stops at the floor. 2^ceil(L/2) for n of bit length L is above the root, and
// x + n / x then fits the width.
template <UnsignedInt T>
constexpr T isqrt(const T& n) {
  if (n.IsZero()) return n;
  T x = detail::PowerOfTwo<T>((n.BitLength() + 1) / 2);
  for (;;) {
    const T y = (x + n / x) >> 1;
    if (!(y < x)) return x;
    x = y;
  }
}

namespace detail {

// The bits of an exponent: a native unsigned integer or an unsigned number.
template <class E>
constexpr int ExponentLength(const E& e) {
  if constexpr (Integer<E>) {
    return e.BitLength();
  } else {
    return static_cast<int>(std::bit_width(e));
  }
}
template <class E>
constexpr bool ExponentBit(const E& e, int i) {
  if constexpr (Integer<E>) {
    return e.TestBit(i) != 0;
  } else {
    return ((e >> i) & 1u) != 0;
  }
}

// x^e by squaring from the top bit of the exponent down, starting from one and multiplying
// with mul; e = 0 gives one.
template <class T, class E, class Mul>
constexpr T PowBySquaring(const T& x, const E& e, T one, Mul mul) {
  T result = one;
  for (int i = ExponentLength(e) - 1; i >= 0; --i) {
    result = mul(result, result);
    if (ExponentBit(e, i)) result = mul(result, x);
  }
  return result;
}

}  // namespace detail

// x^n modulo 2^BITS (the same bits in both readings); x^0 is 1, 0^0 among them.
template <Integer T>
constexpr T pow(const T& x, unsigned long long n) {
  return detail::PowBySquaring(x, n, detail::FromLowWord<T>(1),
                               [](const T& a, const T& b) { return a * b; });
}

// --- Modular arithmetic of the unsigned types ------------------------------------------------
// Each takes any operands, reduced or not, and gives the exact result modulo m, in [0, m).

namespace detail {

template <UnsignedInt T>
constexpr T Reduce(const T& a, const T& m) {
  return a < m ? a : a % m;
}

}  // namespace detail

// (a + b) mod m: the sum of the reduced operands, which may carry out of the width, less m
// when it reaches m.
template <UnsignedInt T>
constexpr T addmod(const T& a, const T& b, const T& m) {
  const T x = detail::Reduce(a, m), y = detail::Reduce(b, m);
  T s;
  const bool carry = AddOverflow(x, y, s);
  return carry || s >= m ? s - m : s;
}

// (a - b) mod m, never negative: the difference of the reduced operands, plus m when it
// borrows.
template <UnsignedInt T>
constexpr T submod(const T& a, const T& b, const T& m) {
  const T x = detail::Reduce(a, m), y = detail::Reduce(b, m);
  return x < y ? x - y + m : x - y;
}

// (a · b) mod m: the exact double-length product divided by m. Its high half is reduced first
// when it is not below m (it is below m whenever both operands are), so that the quotient of
// the double-length division fits.
template <UnsignedInt T>
constexpr T mulmod(const T& a, const T& b, const T& m) {
  T low, high, q, r;
  MulFull(a, b, low, high);
  DivWide(detail::Reduce(high, m), m, low, q, &r);
  return r;
}

// b^e mod m, by squaring with mulmod; b^0 is 1 mod m.
template <UnsignedInt T>
constexpr T powmod(const T& b, const T& e, const T& m) {
  return detail::PowBySquaring(b, e, detail::Reduce(detail::FromLowWord<T>(1), m),
                               [&m](const T& x, const T& y) { return mulmod(x, y, m); });
}

}  // namespace numbers
