// wideuint and widesint of one word width (NUMBERS_TEST_WORD_BITS: 16, 32 or 64) in one
// reading (NUMBERS_TEST_SIGNED) against GMP: the shared suites over several counts of words,
// the long division with divisors of every length, and, in the unsigned executable, the
// conversions between every shape of the word. The source builds as one executable per width
// and reading, so that no translation unit carries every width.
#if NUMBERS_TEST_SIGNED
#include "signed_tests.h"
#define NUMBERS_WIDE widesint
#define NUMBERS_READING_OPS SignedOps
#define NUMBERS_COUNTS NUMBERS_WIDE_SIGNED_COUNTS
#else
#include "unsigned_tests.h"
#define NUMBERS_WIDE wideuint
#define NUMBERS_READING_OPS UnsignedOps
#define NUMBERS_COUNTS NUMBERS_WIDE_COUNTS
#endif
#include "wide_tests.h"

#define NUMBERS_PASTE_(a, b) a##b
#define NUMBERS_PASTE(a, b) NUMBERS_PASTE_(a, b)

namespace numbers::inttest {
namespace {

// Sixteen-bit words at eight (whose products and divisions run in pairs of words, four 32-bit
// ones; five under the sanitizers), the others at the counts of wide_tests.h, and the second
// 64-bit family at three.
#if NUMBERS_TEST_WORD_BITS == 16
using Types = ::testing::Types<NUMBERS_WIDE<NUMBERS_TEST_FEW_WIDE_COUNTS ? 5 : 8, 16>>;
#elif NUMBERS_TEST_WORD_BITS == 32
using Types = ::testing::Types<NUMBERS_COUNTS(NUMBERS_WIDE, 32)>;
#elif NUMBERS_TEST_WORD_BITS == 64
using Types = ::testing::Types<NUMBERS_COUNTS(NUMBERS_WIDE, 64), NUMBERS_WIDE<3, 64, unsigned long long>>;
#else
#error "NUMBERS_TEST_WORD_BITS is 16, 32 or 64"
#endif
INSTANTIATE_TYPED_TEST_SUITE_P(Wide, IntCommon, Types, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Wide, NUMBERS_READING_OPS, Types, TypeNames);
INSTANTIATE_TYPED_TEST_SUITE_P(Wide, WideOps, Types, TypeNames);

#if !NUMBERS_TEST_SIGNED
TEST(NUMBERS_PASTE(Wide, NUMBERS_TEST_WORD_BITS), ConversionsBetweenWidths) {
  CheckConversionsBetween(static_cast<IntegersOfAWord<NUMBERS_TEST_WORD_BITS>*>(nullptr));
}
#endif

}  // namespace
}  // namespace numbers::inttest
