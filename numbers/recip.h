// Division by a prepared reciprocal, for divisors that serve many dividends: RecipPrepare turns
// the divisor into a multiplier and a method code once, RecipDivide then divides with one
// double-length product, an addition and a shift. One set of templates serves every integer
// type; the signed forms prepare the magnitude and keep the divisor's sign in the code.
//
// The method code: bits 0..2 the kind, bit 3 a negative divisor (signed types only), bits 4 and
// up the shift.
//   0: d = 0, quotient all ones          4: d >= 2^(BITS-1), quotient n >= d (m = d)
//   1: d = 1, quotient n                 5: (n × m) >> BITS >> shift
//   2: d = 2, quotient n >> 1            6: ((n × m) >> BITS + n) >> shift, BITS + 1 bits wide
//   3: d = 2^shift, quotient n >> shift
// The multiplier is written only for kinds 4 to 6.
#pragma once

#include "numbers/named.h"

namespace numbers {

// Prepares the divisor d: returns its method code and, for the kinds that need one, writes the
// multiplier into m. A zero divisor is code 0, whose quotients are all ones.
template <UnsignedInt T>
constexpr int RecipPrepare(const T& d, T& m) {
  using B = typename T::BASE;
  constexpr int kTopBit = static_cast<int>(T::BITS) - 1;
  if (d.IsZero()) return 0;
  if (d.IsOne()) return 1;
  if (d == B{2}) return 2;
  if (d.IsPow2()) return 3 | ((d.BitLength() - 1) << 4);
  if (d.TestBit(kTopBit) != 0) {
    m = d;
    return 4;
  }
  // 2^(L-1) < d <= 2^L. m0 = floor(2^(BITS+L-1) / d) has its top bit set; one more quotient
  // bit and rounding up give ceil(2^(BITS+L) / d), whose bit BITS the kind-6 addition of n
  // supplies.
  const int L = (d - B{1}).BitLength();
  T m0, r, high;
  high.SetBit(L - 1);
  DivWide(high, d, T(), m0, &r);
  const bool out = r.TestBit(kTopBit) != 0;
  m0.Shl1();
  r.Shl1();
  if (out || r >= d) {
    r -= d;
    m0.SetBit(0);
  }
  if (!r.IsZero()) ++m0;
  int kind = 6, shift = L;
  // An even multiplier halves together with 2^BITS: the addition is no longer needed.
  if (L > 0 && m0.TestBit(0) == 0) {
    kind = 5;
    shift = L - 1;
    m0 = Shr1(m0);
    m0.SetBit(kTopBit);
    while (shift > 0 && m0.TestBit(0) == 0) {
      --shift;
      m0 = Shr1(m0);
    }
  }
  m = m0;
  return kind | (shift << 4);
}

// q = n / d for the divisor that RecipPrepare turned into m and code, the same quotient as
// DivMod's. q may be the multiplier object: m is read in full before q is written.
template <UnsignedInt T>
constexpr void RecipDivide(T& q, const T& n, const T& m, int code) {
  const int kind = code & 7;
  const int shift = code >> 4;
  switch (kind) {
    case 0:
      q = ~T();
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
      q = T(typename T::BASE{n >= m});
      return;
    default:
      break;
  }
  T low, t;
  MulFull(n, m, low, t);
  if (kind == 5) {
    q = t >> shift;
    return;
  }
  const T u = t + n;
  const bool carry = u < n;
  T quo = u >> shift;
  if (carry && shift >= 1) quo.SetBit(static_cast<int>(T::BITS) - shift);
  q = quo;
}

// The reciprocal of |d|, with bit 3 of the code set when d is negative. The sign and the
// magnitude are read before m is written, so m may be the divisor object.
template <SignedInt T>
constexpr int RecipPrepare(const T& d, T& m) {
  const bool negative = detail::IsNegative(d);
  const typename T::unsigned_type magnitude = detail::Magnitude(d);
  typename T::unsigned_type um(m);
  const int code = RecipPrepare(magnitude, um);
  m = T(um);
  return negative ? code | 8 : code;
}
template <SignedInt T>
constexpr void RecipDivide(T& q, const T& n, const T& m, int code) {
  const bool negative = detail::IsNegative(n) != ((code & 8) != 0);
  typename T::unsigned_type uq;
  RecipDivide(uq, detail::Magnitude(n), typename T::unsigned_type(m), code);
  q = detail::WithSign<T>(uq, negative);
}

// The one-shot quotient, and the remainder n - q × d (n itself for a zero divisor).
template <Integer T>
constexpr T RecipDiv(const T& n, const T& d) {
  T m;
  const int code = RecipPrepare(d, m);
  RecipDivide(m, n, m, code);
  return m;
}
template <Integer T>
constexpr T RecipMod(const T& n, const T& d) {
  return n - RecipDiv(n, d) * d;
}

}  // namespace numbers
