// What the unsigned types share beyond the common suite, checked against GMP: the double-length
// division below its overflow and the reciprocal's method codes and multipliers.
#pragma once

#include "int_common_tests.h"

namespace numbers::inttest {

template <class D>
class UnsignedOps : public ::testing::Test {};
TYPED_TEST_SUITE_P(UnsignedOps);

TYPED_TEST_P(UnsignedOps, WideDivisionMatchesReferenceBelowItsOverflow) {
  using D = TypeParam;
  ForPairs<D>([](const D& d, const D& low) {
    const mpz_class dv = UValue(d);
    // High parts below the divisor: zero, the largest, and one of random size.
    std::vector<D> highs;
    if (!d.IsZero())
      highs = {D(), d - typename D::BASE{1}, FromMpz<D>(UValue(RandomValue<D>()) % dv)};
    for (const D& high : highs) {
      const mpz_class n = (UValue(high) << D::BITS) + UValue(low);
      D q, r;
      DivWide(high, d, low, q, &r);
      EXPECT_TRUE(Same(q, n / dv) && Same(r, n % dv))
          << Show(high) << ":" << Show(low) << " / " << Show(d);
      D qq = low;
      DivWide(high, d, qq, qq);  // no remainder, the quotient over an operand
      EXPECT_TRUE(Same(qq, n / dv)) << Show(high) << ":" << Show(low) << " / " << Show(d);
    }
    // A high part at or above the divisor, zero divisors included: all ones, remainder 0.
    for (const D& high : {d, ~D(), d + low}) {
      if (high < d) continue;
      D q, r = Of<D>(1, 1);
      DivWide(high, d, low, q, &r);
      EXPECT_TRUE(Same(q, -1) && r.IsZero()) << Show(high) << ":" << Show(low) << " / " << Show(d);
    }
  });
}

TYPED_TEST_P(UnsignedOps, ReciprocalKindsOfSpecialDivisors) {
  using D = TypeParam;
  using B = typename D::BASE;
  const int bits = static_cast<int>(D::BITS);
  const D top = D(1) << (bits - 1);
  struct Case {
    D d;
    int code;
  };
  const Case cases[] = {{D(), 0},
                        {D(1), 1},
                        {D(2), 2},
                        {D(4), 3 | 2 << 4},
                        {D(1) << static_cast<int>(D::W), 3 | static_cast<int>(D::W) << 4},
                        {top, 3 | (bits - 1) << 4},
                        {top + B{1}, 4},
                        {~D(), 4}};
  for (const Case& c : cases) {
    const D sentinel = Of<D>(0x5A, 0xA5);
    D m = sentinel;
    EXPECT_EQ(RecipPrepare(c.d, m), c.code) << Show(c.d);
    // Kinds 0 to 3 leave the multiplier alone; kind 4 keeps the divisor in it.
    EXPECT_EQ(m, c.code == 4 ? c.d : sentinel) << Show(c.d);
  }
  // Kind 4: the quotient is 1 exactly when n >= d.
  for (const D& n : {top, top + B{1}, top + B{2}, ~D() - B{1}, ~D()}) {
    EXPECT_EQ(RecipDiv(n, top + B{1}), D(n >= top + B{1} ? 1 : 0)) << Show(n);
    EXPECT_EQ(RecipDiv(n, ~D()), D(n == ~D() ? 1 : 0)) << Show(n);
  }
}

// Every prepared divisor against the definition of its code: with L the bit length of d - 1 and
// M = ceil(2^(BITS+L) / d), an odd M gives kind 6 with the multiplier M - 2^BITS and the shift L;
// an even M gives kind 5 with M halved while it stays even and the shift stays positive.
TYPED_TEST_P(UnsignedOps, ReciprocalCodesFollowTheirDefinition) {
  using D = TypeParam;
  for (const D& d : EdgeValues<D>(400)) {
    const mpz_class v = UValue(d);
    if (v < 3 || mpz_popcount(v.get_mpz_t()) == 1 || v >= Pow2(D::BITS - 1)) continue;
    const unsigned L = static_cast<unsigned>(mpz_sizeinbase(mpz_class(v - 1).get_mpz_t(), 2));
    mpz_class M = (Pow2(D::BITS + L) + v - 1) / v;
    int kind = 6, shift = static_cast<int>(L);
    if (M % 2 == 0) {
      kind = 5;
      do {
        M /= 2;
        --shift;
      } while (shift > 0 && M % 2 == 0);
    }
    D m;
    EXPECT_EQ(RecipPrepare(d, m), kind | shift << 4) << Show(d);
    EXPECT_TRUE(Same(m, M)) << Show(d);
  }
}

// The method codes and multipliers of the general divisors for the 64-bit numbers: two words of
// 32 bits and four of 16 give the same.
template <class D>
void CheckReciprocalsOf64BitNumbers() {
  struct Case {
    std::uint64_t d;
    int code;
    std::uint64_t m;
  };
  const Case cases[] = {{3, 0x15, 0xAAAAAAAAAAAAAAABull},
                        {7, 0x36, 0x2492492492492493ull},
                        {10, 0x35, 0xCCCCCCCCCCCCCCCDull},
                        {100, 0x76, 0x47AE147AE147AE15ull},
                        {(1ull << 63) - 1, 0x3F6, 3}};
  for (const Case& c : cases) {
    D m;
    EXPECT_EQ(RecipPrepare(FromMpz<D>(Mpz(c.d)), m), c.code) << c.d;
    EXPECT_TRUE(Same(m, Mpz(c.m))) << c.d;
  }
  // All ones over 7 needs the carry that kind 6 keeps.
  EXPECT_EQ(RecipDiv(~D(), D(7)), ~D() / 7u);
}

REGISTER_TYPED_TEST_SUITE_P(UnsignedOps, WideDivisionMatchesReferenceBelowItsOverflow,
                            ReciprocalKindsOfSpecialDivisors, ReciprocalCodesFollowTheirDefinition);

}  // namespace numbers::inttest
