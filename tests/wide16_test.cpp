// wideuint and widesint of 16-bit words against GMP: the shared suites at eight words (whose
// products and divisions run in pairs of words, four 32-bit ones), or five under the sanitizers,
// the long division with divisors of every length, and the conversions between every shape of
// 16-bit words. Both readings build into this one executable: they are the cheapest.
#include "wide_tests.h"

namespace numbers::inttest {
namespace {

#if NUMBERS_TEST_FEW_WIDE_COUNTS
constexpr unsigned kWords = 5;
#else
constexpr unsigned kWords = 8;
#endif
using Unsigned = ::testing::Types<wideuint<kWords, 16>>;
using Signed = ::testing::Types<widesint<kWords, 16>>;
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, IntCommon, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, UnsignedOps, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, WideOps, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, IntCommon, Signed, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, SignedOps, Signed, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, WideOps, Signed, TypeNames);

TEST(Wide16, ConversionsBetweenWidths) {
  CheckConversionsBetween(static_cast<IntegersOfAWord<16>*>(nullptr));
}

}  // namespace
}  // namespace numbers::inttest
