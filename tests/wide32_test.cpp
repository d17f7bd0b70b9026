// wideuint and widesint of 32-bit words against GMP: the shared suites at several counts of
// words, the long division with divisors of every length, and the conversions between every
// shape of 32-bit words.
#include "wide_tests.h"

namespace numbers::inttest {
namespace {

#if NUMBERS_TEST_SIGNED
using Signed = ::testing::Types<NUMBERS_WIDE_COUNTS(widesint, 32)>;
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, IntCommon, Signed, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, SignedOps, Signed, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, WideOps, Signed, TypeNames);
#else
using Unsigned = ::testing::Types<NUMBERS_WIDE_COUNTS(wideuint, 32)>;
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, IntCommon, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, UnsignedOps, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, WideOps, Unsigned, TypeNames);

TEST(Wide32, ConversionsBetweenWidths) {
  CheckConversionsBetween(static_cast<IntegersOfAWord<32>*>(nullptr));
}
#endif

}  // namespace
}  // namespace numbers::inttest
