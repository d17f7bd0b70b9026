// Restoring division, one quotient bit per step: the straightforward method that defines the
// quotients and remainders of the library's divisions, kept here as the oracle of the long
// division. It uses only the library's shifts, comparisons and subtraction.
#pragma once

#include "numbers/operators.h"

namespace numbers::inttest {

// (high·2^BITS + low) / d and its remainder for high < d; otherwise all ones and 0.
template <UnsignedInt T>
void RestoringDivWide(const T& high, const T& d, const T& low, T& q, T& r) {
  constexpr int kBits = static_cast<int>(T::BITS);
  if (high >= d) {
    q = ~T();
    r = T();
    return;
  }
  T rem = high, quo;
  for (int i = kBits - 1; i >= 0; --i) {
    // A divisor with its top bit set lets the shifted remainder need one bit more than the
    // number has; the bit shifted out forces the subtraction.
    const bool out = rem.TestBit(kBits - 1) != 0;
    rem = Shl1(rem);
    if (low.TestBit(i) != 0) rem.SetBit(0);
    if (out || rem >= d) {
      rem -= d;
      quo.SetBit(i);
    }
  }
  q = quo;
  r = rem;
}

// n / d and n % d: the wide division with a high part of zero, which also gives the results of
// a zero divisor.
template <UnsignedInt T>
void RestoringDivMod(const T& n, const T& d, T& q, T& r) {
  RestoringDivWide(T(), d, n, q, r);
}

}  // namespace numbers::inttest
