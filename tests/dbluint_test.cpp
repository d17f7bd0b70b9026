// dbluint against GMP and native integers: the shared suites over the four unsigned families,
// the reciprocal's method codes at 64 bits, and the exhaustive checks of the 16-bit family.
#include "unsigned_tests.h"

namespace numbers::inttest {
namespace {

using UnsignedTypes =
    ::testing::Types<NUMBERS_TEST_FAMILIES(dbluint)>;
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, IntCommon, UnsignedTypes, TypeNames);

static_assert(std::is_same_v<dbluint<64>::BASE, std::uint64_t>);
// Spelling out unsigned long long must give a type of its own, or the second 64-bit family would
// only repeat the first.
static_assert(!std::is_same_v<dbluint<64>, dbluint<64, unsigned long long>>);
static_assert(std::is_same_v<dbluint<32>::HBASE, std::uint16_t> &&
              std::is_same_v<dbluint<16>::HBASE, std::uint8_t>);

INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, UnsignedOps, UnsignedTypes, TypeNames);

// The 64 bits are those of the whole number, two words of 32 bits.
TEST(DblUint32, ReciprocalCodesAndMultipliers) { CheckReciprocalsOf64BitNumbers<dbluint<32>>(); }

// --- The 16-bit family exhaustively ------------------------------------------------------------

using D16 = dbluint<16>;
// N1 is widened before the shift: as a promoted int, a word of 0x8000 or more would be shifted
// into the sign bit.
std::uint32_t Native(const D16& x) { return std::uint32_t{x.N1} << 16 | x.N0; }

// Edge values and random ones of every length, as many as asked for.
std::vector<std::uint32_t> Dividends(std::size_t count) {
  std::vector<std::uint32_t> v;
  for (const D16& x : EdgeValues<D16>()) v.push_back(Native(x));
  std::mt19937 rng(7);
  while (v.size() < count) {
    const auto length = rng() % 33;
    // The lengths from 0 to 32 are about equally likely, so small dividends are common; plain
    // 32-bit draws would fall below 2^16 about once in 65536.
    v.push_back(length == 0 ? 0 : static_cast<std::uint32_t>(rng() >> (32 - length)));
  }
  return v;
}

std::string Mismatch(const char* what, std::uint64_t a, std::uint64_t b, std::uint64_t got,
                     std::uint64_t want) {
  std::ostringstream os;
  os << std::hex << what << "(" << a << ", " << b << ") = " << got << ", want " << want;
  return os.str();
}

TEST(DblUint16Exhaustive, ProductOfEveryPairOfWordsAndSquareOfEveryWord) {
  ParallelFor(1u << 16, [](std::uint64_t i) -> std::string {
    const auto a = static_cast<std::uint16_t>(i);
    // The 32-bit counter can reach 2^16, where a 16-bit one would wrap to 0 and loop forever. It
    // also makes a * b unsigned: 65535 * 65535 = 4294836225 fits in 32 bits but not in an int.
    for (std::uint32_t b = 0; b < (1u << 16); ++b) {
      const std::uint32_t got = Native(D16::MulWord(a, static_cast<std::uint16_t>(b)));
      if (got != a * b) return Mismatch("MulWord", a, b, got, a * b);
    }
    const std::uint32_t sq = Native(D16::Square(a));
    // Both factors are words here and would promote to int, so one is widened first: from a =
    // 46341 on, the square exceeds an int.
    if (sq != std::uint32_t{a} * a) return Mismatch("Square", a, a, sq, std::uint32_t{a} * a);
    return {};
  });
}

TEST(DblUint16Exhaustive, HalfWordDivisionByEveryDivisor) {
  const std::vector<std::uint32_t> dividends = Dividends(1u << 18);
  ParallelFor(dividends.size(), [&](std::uint64_t i) -> std::string {
    const std::uint32_t n = dividends[i];
    const D16 x(static_cast<std::uint16_t>(n), static_cast<std::uint16_t>(n >> 16));
    for (unsigned h = 0; h < 256; ++h) {
      D16 q;
      const unsigned r = DivModHalf(x, static_cast<std::uint8_t>(h), q);
      // A zero divisor has fixed results, a quotient of all ones and a remainder of 0. Testing h
      // first keeps the reference itself from dividing by zero.
      const std::uint32_t wq = h == 0 ? ~0u : n / h, wr = h == 0 ? 0 : n % h;
      if (Native(q) != wq || r != wr) return Mismatch("DivModHalf", n, h, Native(q), wq);
    }
    return {};
  });
}

TEST(DblUint16Exhaustive, WordDivisionByEveryDivisor) {
  const std::vector<std::uint32_t> dividends = Dividends(1u << 12);
  ParallelFor(dividends.size(), [&](std::uint64_t i) -> std::string {
    const std::uint32_t n = dividends[i];
    const D16 x(static_cast<std::uint16_t>(n), static_cast<std::uint16_t>(n >> 16));
    for (std::uint32_t w = 0; w < (1u << 16); ++w) {
      D16 q;
      const std::uint32_t r = DivModWord(x, static_cast<std::uint16_t>(w), q);
      // The same results for a zero word; otherwise the native ones, as 100000 over 7 gives 14285
      // and 5.
      const std::uint32_t wq = w == 0 ? ~0u : n / w, wr = w == 0 ? 0 : n % w;
      if (Native(q) != wq || r != wr) return Mismatch("DivModWord", n, w, Native(q), wq);
    }
    return {};
  });
}

}  // namespace
}  // namespace numbers::inttest
