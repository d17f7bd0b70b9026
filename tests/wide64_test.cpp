// wideuint and widesint of 64-bit words against GMP: the shared suites at several counts of
// words (the second 64-bit family at three), the long division with divisors of every length,
// and the conversions between every shape of 64-bit words.
#include "wide_tests.h"

namespace numbers::inttest {
namespace {

#if NUMBERS_TEST_SIGNED
using Signed = ::testing::Types<NUMBERS_WIDE_COUNTS(widesint, 64), widesint<3, 64, unsigned long long>>;
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, IntCommon, Signed, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, SignedOps, Signed, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, WideOps, Signed, TypeNames);
#else
using Unsigned = ::testing::Types<NUMBERS_WIDE_COUNTS(wideuint, 64), wideuint<3, 64, unsigned long long>>;
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, IntCommon, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, UnsignedOps, Unsigned, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, WideOps, Unsigned, TypeNames);

static_assert(sizeof(wideuint<16, 64>) == 128 && wideuint<8, 64>::BITS == 512);

TEST(Wide64, ConversionsBetweenWidths) {
  CheckConversionsBetween(static_cast<IntegersOfAWord<64>*>(nullptr));
}
#endif

}  // namespace
}  // namespace numbers::inttest
