// wideuint and widesint of 32-bit words against GMP: the shared suites at 3, 5, 8 and 16
// words, the long division with divisors of every length, and the conversions between every
// shape of 32-bit words.
#include "wide_tests.h"

namespace numbers::inttest {
namespace {

using Unsigned = ::testing::Types<wideuint<3, 32>, wideuint<5, 32>, wideuint<8, 32>, wideuint<16, 32>>;
using Signed = ::testing::Types<widesint<3, 32>, widesint<5, 32>, widesint<8, 32>, widesint<16, 32>>;
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, IntCommon, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, UnsignedOps, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, WideOps, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, IntCommon, Signed, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, SignedOps, Signed, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, WideOps, Signed, TypeNames);

TEST(Wide32, ConversionsBetweenWidths) { CheckConversionsBetween(static_cast<IntegersOfAWord<32>*>(nullptr)); }

}  // namespace
}  // namespace numbers::inttest
