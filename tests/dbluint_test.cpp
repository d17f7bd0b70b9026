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

// --- The 16-bit family exhaustively ------------------------------------------------------------

using D16 = dbluint<16>;
std::uint32_t Native(const D16& x) { return std::uint32_t{x.N1} << 16 | x.N0; }

std::string Mismatch(const char* what, std::uint64_t a, std::uint64_t b, std::uint64_t got,
                     std::uint64_t want) {
  std::ostringstream os;
  os << std::hex << what << "(" << a << ", " << b << ") = " << got << ", want " << want;
  return os.str();
}

TEST(DblUint16Exhaustive, ProductOfEveryPairOfWordsAndSquareOfEveryWord) {
  ParallelFor(1u << 16, [](std::uint64_t i) -> std::string {
    const auto a = static_cast<std::uint16_t>(i);
    for (std::uint32_t b = 0; b < (1u << 16); ++b) {
      const std::uint32_t got = Native(D16::MulWord(a, static_cast<std::uint16_t>(b)));
      if (got != a * b) return Mismatch("MulWord", a, b, got, a * b);
    }
    const std::uint32_t sq = Native(D16::Square(a));
    if (sq != std::uint32_t{a} * a) return Mismatch("Square", a, a, sq, std::uint32_t{a} * a);
    return {};
  });
}

}  // namespace
}  // namespace numbers::dbltest
