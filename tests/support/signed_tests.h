// What the signed types share beyond the common suite: conversions, the sign rules of every
// divisor form, the extremes of the products, the saturating double-length division and the
// signed reciprocal, against GMP.
#pragma once

#include "int_common_tests.h"

namespace numbers::inttest {

template <class S>
class SignedOps : public ::testing::Test {};
TYPED_TEST_SUITE_P(SignedOps);


template <class S>
S MostNegative() {
  return S(1) << static_cast<int>(S::BITS - 1);
}

TYPED_TEST_P(SignedOps, WordsSignExtendAndConversionsCopyTheBits) {
  using S = TypeParam;
  using U = typename S::unsigned_type;
  using B = typename S::BASE;
  const B max = static_cast<B>(~B{0});
  EXPECT_TRUE(UValue(S(-1)) == Pow2(S::BITS) - 1);
  EXPECT_TRUE(S(-1) == -1);
  EXPECT_FALSE(Of<S>(max) == -1);  // the low word alone is not -1
  EXPECT_TRUE(Of<S>(max) > -1);
  for (const S& x : EdgeValues<S>()) {
    const U u(x);
    EXPECT_TRUE(detail::WordsOf(u) == detail::WordsOf(x)) << Show(x);
    const S back(u);
    EXPECT_TRUE(back == x) << Show(x);
  }
}

// Truncation toward zero, the remainder with the dividend's sign, in every divisor form.
TYPED_TEST_P(SignedOps, DivisionSignRulesInEveryDivisorForm) {
  using S = TypeParam;
  using SB = typename S::SBASE;
  using SH = typename S::SHBASE;
  struct Case {
    int n, d, q, r;
  };
  const Case cases[] = {{-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {7, 2, 3, 1},
                        {5, 0, -1, 0},   {-5, 0, 1, 0},  {0, -3, 0, 0}};
  for (const Case& c : cases) {
    const S n(static_cast<SB>(c.n)), d(static_cast<SB>(c.d));
    const auto w = static_cast<SB>(c.d);
    const auto h = static_cast<SH>(c.d);
    const auto cq = static_cast<SB>(c.q), cr = static_cast<SB>(c.r);
    S q, r;
    DivMod(n, d, q, &r);
    EXPECT_TRUE(q == cq && r == cr) << c.n << " / " << c.d;
    EXPECT_TRUE(n / d == cq && n % d == cr) << c.n << " / " << c.d;
    EXPECT_TRUE(DivModWord(n, w, q) == c.r && q == cq) << c.n << " / " << c.d;
    EXPECT_TRUE(n / w == cq && n % w == cr) << c.n << " / " << c.d;
    EXPECT_TRUE(DivModHalf(n, h, q) == c.r && q == cq) << c.n << " / " << c.d;
    EXPECT_TRUE(n / h == cq && n % h == cr) << c.n << " / " << c.d;
    EXPECT_TRUE(RecipDiv(n, d) == cq) << c.n << " / " << c.d;
    EXPECT_TRUE(RecipMod(n, d) == (c.d == 0 ? n : S(cr))) << c.n << " % " << c.d;
    if constexpr (HasNarrow<S>) {
      const narrow_of<S> e(w);
      EXPECT_TRUE(n / e == cq && n % e == cr) << c.n << " / " << c.d;
    }
  }
  // The most negative value over -1 is itself, with remainder 0.
  const S min = MostNegative<S>();
  S q, r;
  DivMod(min, S(-1), q, &r);
  EXPECT_TRUE(q == min && r.IsZero());
  EXPECT_TRUE(DivModWord(min, SB{-1}, q) == 0 && q == min);
  EXPECT_TRUE(DivModHalf(min, SH{-1}, q) == 0 && q == min);
  EXPECT_TRUE(RecipDiv(min, S(-1)) == min && RecipMod(min, S(-1)).IsZero());
}

// The multiplier object may be the divisor: the sign and the magnitude are read first.
TYPED_TEST_P(SignedOps, ReciprocalPreparedOverItsOwnDivisor) {
  using S = TypeParam;
  for (const S& d : EdgeValues<S>()) {
    S m0;
    const int code = RecipPrepare(d, m0);
    S m = d;
    EXPECT_EQ(RecipPrepare(m, m), code) << Show(d);
    if ((code & 7) >= 4) {
      EXPECT_EQ(m, m0) << Show(d);
    }
    for (const S& n : EdgeValues<S>(4)) {
      S q;
      RecipDivide(q, n, m, code);
      EXPECT_EQ(q, RecipDiv(n, d)) << Show(n) << " / " << Show(d);
    }
  }
  S three(3);
  EXPECT_EQ(RecipPrepare(three, three), 0x15);
}

TYPED_TEST_P(SignedOps, Mul10AndFullProductOfTheExtremes) {
  using S = TypeParam;
  const S min = MostNegative<S>();
  S p;
  EXPECT_EQ(Mul10(S(-1), p), -1);
  EXPECT_TRUE(p == -10);
  EXPECT_EQ(Mul10(min, p), -5);
  EXPECT_TRUE(p.IsZero());
  S lo, hi;
  MulFull(S(-1), S(1), lo, hi);
  EXPECT_TRUE(lo == -1 && hi == -1);
  MulFull(min, min, lo, hi);
  EXPECT_TRUE(lo.IsZero() && hi == S(1) << static_cast<int>(S::BITS - 2));
}

// The 4W-bit dividend high·2^(2W) + low (low unsigned) over d: saturated exactly when the
// magnitude quotient does not fit in 2W bits or d is 0, else the magnitude quotient with the
// sign rule applied, modulo 2^(2W).
template <class S>
mpz_class SaturatingQuotient(const S& high, const S& d, const typename S::unsigned_type& low) {
  const mpz_class n = (SValue(high) << S::BITS) + UValue(low), dv = SValue(d);
  const mpz_class max = Pow2(S::BITS - 1) - 1, min = -Pow2(S::BITS - 1);
  const mpz_class q = dv == 0 ? Pow2(S::BITS) : mpz_class(abs(n) / abs(dv));
  if (q >= Pow2(S::BITS)) return (n < 0) == (dv < 0) ? max : min;
  return (n < 0) != (dv < 0) ? mpz_class(-q) : q;
}

TYPED_TEST_P(SignedOps, WideDivisionSaturatesOnlyWhenTheMagnitudeQuotientOverflows) {
  using S = TypeParam;
  using U = typename S::unsigned_type;
  ForPairs<S>([](const S& d, const S& b) {
    const U low(b);
    const mpz_class m = abs(SValue(d));
    // High parts on both sides of the divisor's magnitude and of zero.
    std::vector<S> highs = {S(), S(-1), d, -d, S(1), S(-2)};
    if (m > 1) {
      const S below = FromMpz<S>(UValue(RandomValue<U>()) % m);
      highs.insert(highs.end(), {below, -below, FromMpz<S>(m - 1), FromMpz<S>(1 - m)});
    }
    for (const S& high : highs) {
      S q = Of<S>(5, 5);
      DivWideSat(high, d, low, q);
      EXPECT_TRUE(Same(q, SaturatingQuotient(high, d, low)))
          << Show(high) << ":" << Show(low) << " / " << Show(d);
    }
  });
  const S min = MostNegative<S>(), max = ~min;
  S q;
  DivWideSat(S(), S(1), U(min), q);  // 2^(2W-1) fits 2W unsigned bits: not saturated, wraps
  EXPECT_TRUE(q == min);
  DivWideSat(S(1), S(1), U(), q);
  EXPECT_TRUE(q == max);
  DivWideSat(S(3), S(), U(), q);
  EXPECT_TRUE(q == max);
  DivWideSat(S(-3), S(), U(), q);
  EXPECT_TRUE(q == min);
}

// A negative divisor is prepared as its magnitude, with bit 3 of the code set.
TYPED_TEST_P(SignedOps, ReciprocalOfANegativeDivisorMarksItsCode) {
  using S = TypeParam;
  for (const S& d : EdgeValues<S>()) {
    if (d < 1) continue;
    S m, mn;
    const int code = RecipPrepare(d, m);
    EXPECT_EQ(RecipPrepare(-d, mn), code | 8) << Show(d);
    EXPECT_TRUE(m == mn) << Show(d);
  }
}

REGISTER_TYPED_TEST_SUITE_P(SignedOps, WordsSignExtendAndConversionsCopyTheBits,
                            DivisionSignRulesInEveryDivisorForm,
                            ReciprocalPreparedOverItsOwnDivisor, Mul10AndFullProductOfTheExtremes,
                            WideDivisionSaturatesOnlyWhenTheMagnitudeQuotientOverflows,
                            ReciprocalOfANegativeDivisorMarksItsCode);

}  // namespace numbers::inttest
