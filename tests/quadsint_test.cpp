// quadsint against GMP: the shared suites over the four signed families and the exact signed
// products of the narrower operands.
#include "signed_tests.h"

namespace numbers::inttest {
namespace {

using Types =
    ::testing::Types<NUMBERS_TEST_FAMILIES(quadsint)>;
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, IntCommon, Types, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, SignedOps, Types, TypeNames);

template <class S>
class QuadSint : public ::testing::Test {};
TYPED_TEST_SUITE(QuadSint, Types, TypeNames);

// Signed two-word values and words multiply exactly into four words, and a two-word value
// converts sign-extended.
TYPED_TEST(QuadSint, ExactProductsOfNarrowerOperands) {
  using S = TypeParam;
  using E = typename S::narrow_type;
  ForPairs<E>([](const E& a, const E& b) {
    const mpz_class x = SValue(a), y = SValue(b);
    const auto w = static_cast<typename S::SBASE>(b.N0);
    EXPECT_TRUE(Same(S(a), x)) << Show(a);
    EXPECT_TRUE(Same(S::Mul(a, b), x * y)) << Show(a) << " * " << Show(b);
    EXPECT_TRUE(Same(S::Mul(a, w), x * Mpz(w)) && Same(S::Mul(w, a), x * Mpz(w))) << Show(a);
    EXPECT_TRUE(Same(S::Square(a), x * x)) << Show(a);
    EXPECT_TRUE(Same(S::MulWord(w, w), Mpz(w) * Mpz(w)) && Same(S::Square(w), Mpz(w) * Mpz(w)))
        << Show(a);
  });
  // The most negative two-word value squared is exact: 2^(4W-2).
  const E min = E(1) << static_cast<int>(E::BITS - 1);
  EXPECT_TRUE(Same(S::Square(min), Pow2(4 * S::W - 2)));
}

}  // namespace
}  // namespace numbers::inttest
