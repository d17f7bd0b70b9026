// wideuint and widesint of eight 16-bit words against GMP: the shared suites, the long
// division with divisors of every length, and the conversions between every shape of 16-bit
// words.
#include "wide_tests.h"

namespace numbers::inttest {
namespace {

using Types = ::testing::Types<wideuint<8, 16>, widesint<8, 16>>;
using Unsigned = ::testing::Types<wideuint<8, 16>>;
using Signed = ::testing::Types<widesint<8, 16>>;
INSTANTIATE_TYPED_TEST_SUITE_P(Wide, IntCommon, Types, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Wide, WideOps, Types, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, UnsignedOps, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, SignedOps, Signed, TypeNames);

TEST(Wide16, ConversionsBetweenWidths) { CheckConversionsBetween(static_cast<IntegersOfAWord<16>*>(nullptr)); }

}  // namespace
}  // namespace numbers::inttest
