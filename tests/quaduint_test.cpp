// quaduint against GMP: the shared suites over the four unsigned families, the exact products of
// the narrower operands, the reciprocal's method codes at 64 bits, and the long division with
// divisors of every length.
#include "unsigned_tests.h"

namespace numbers::inttest {
namespace {

using Types =
    ::testing::Types<NUMBERS_TEST_FAMILIES(quaduint)>;
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, IntCommon, Types, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, UnsignedOps, Types, TypeNames);

static_assert(std::is_same_v<quaduint<32>::narrow_type, dbluint<32>>);
static_assert(quaduint<16>::BITS == 64 && quaduint<64>::BITS == 256);

template <class Q>
class QuadUint : public ::testing::Test {};
TYPED_TEST_SUITE(QuadUint, Types, TypeNames);

// Two-word values and words multiply exactly into four words.
TYPED_TEST(QuadUint, ExactProductsOfNarrowerOperands) {
  using Q = TypeParam;
  using D = typename Q::narrow_type;
  ForPairs<D>([](const D& a, const D& b) {
    const mpz_class x = UValue(a), y = UValue(b);
    const typename Q::BASE w = b.N0;
    EXPECT_TRUE(Same(Q::Mul(a, b), x * y)) << Show(a) << " * " << Show(b);
    EXPECT_TRUE(Same(Q::Mul(a, w), x * Mpz(w)) && Same(Q::Mul(w, a), x * Mpz(w))) << Show(a);
    EXPECT_TRUE(Same(Q::Square(a), x * x)) << Show(a);
    EXPECT_TRUE(Same(Q::MulWord(a.N0, w), Mpz(a.N0) * Mpz(w)) &&
                Same(Q::Square(w), Mpz(w) * Mpz(w)))
        << Show(a);
  });
  // Both all ones fill every word exactly: 2^(4W) - 2^(2W+1) + 1.
  EXPECT_TRUE(Same(Q::Mul(~D(), ~D()), Pow2(4 * Q::W) - Pow2(2 * Q::W + 1) + 1));
}

TEST(QuadUint16, ReciprocalCodesAndMultipliers) { CheckReciprocalsOf64BitNumbers<quaduint<16>>(); }

// Divisors of one to four words against the restoring division, over operands whose lengths
// cover every dispatch of the division.
TYPED_TEST(QuadUint, DivisionByEveryDivisorLength) {
  using Q = TypeParam;
  for (int i = 0; i < 3000; ++i) {
    const Q n = RandomValue<Q>();
    Q d = RandomValue<Q>() >> static_cast<int>(Rng()() % Q::BITS);
    if (d.IsZero()) d = Q(1);
    const mpz_class x = UValue(n), y = UValue(d);
    Q q, r;
    DivMod(n, d, q, &r);
    EXPECT_TRUE(Same(q, x / y) && Same(r, x % y)) << Show(n) << " / " << Show(d);
    DivWide(r, d, n, q, &r);  // r < d
    EXPECT_TRUE(Same(q, ((x % y) * Pow2(Q::BITS) + x) / y)) << Show(n) << " / " << Show(d);
  }
}

}  // namespace
}  // namespace numbers::inttest
