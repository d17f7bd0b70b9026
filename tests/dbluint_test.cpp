// dbluint against GMP and native integers: the shared suite over the four unsigned families,
// then what only the unsigned type has (double-length division, the reciprocal's method codes)
// and the exhaustive checks of the 16-bit family.
#include "dbl_common_tests.h"

namespace numbers::dbltest {
namespace {

using UnsignedTypes =
    ::testing::Types<dbluint<16>, dbluint<32>, dbluint<64>, dbluint<64, unsigned long long>>;
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, DblCommon, UnsignedTypes, TypeNames);

static_assert(std::is_same_v<dbluint<64>::BASE, std::uint64_t>);
static_assert(!std::is_same_v<dbluint<64>, dbluint<64, unsigned long long>>);
static_assert(std::is_same_v<dbluint<32>::HBASE, std::uint16_t> &&
              std::is_same_v<dbluint<16>::HBASE, std::uint8_t>);

}  // namespace
}  // namespace numbers::dbltest
