// The operations of the integers by name beside the divisions (which division.h has, below the
// operators that call them): Swap, Shl1, Shr1, Square, Mul10 and MulFull. First the unsigned
// forms, written once over the words, then the signed ones, each of which works on the
// magnitudes with the unsigned routine of the same name and restores the sign; the most
// negative value is its own magnitude, so that it multiplies like any other.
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

// --- Signed --------------------------------------------------------------------------------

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

}  // namespace numbers
