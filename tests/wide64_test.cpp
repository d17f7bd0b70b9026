// wideuint and widesint of 64-bit words against GMP: the shared suites at 3, 5, 8 and 16
// words (the second 64-bit family at five), the long division with divisors of every length,
// and the conversions between every shape of 64-bit words.
#include "wide_tests.h"

namespace numbers::inttest {
namespace {

using Unsigned = ::testing::Types<wideuint<3, 64>, wideuint<5, 64>, wideuint<8, 64>, wideuint<16, 64>,
                                  wideuint<5, 64, unsigned long long>>;
using Signed = ::testing::Types<widesint<3, 64>, widesint<5, 64>, widesint<8, 64>, widesint<16, 64>,
                                widesint<5, 64, unsigned long long>>;
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, IntCommon, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, UnsignedOps, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, WideOps, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, IntCommon, Signed, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, SignedOps, Signed, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, WideOps, Signed, TypeNames);

static_assert(sizeof(wideuint<16, 64>) == 128 && wideuint<8, 64>::BITS == 512);

TEST(Wide64, ConversionsBetweenWidths) { CheckConversionsBetween(static_cast<IntegersOfAWord<64>*>(nullptr)); }

}  // namespace
}  // namespace numbers::inttest
