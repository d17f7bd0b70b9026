// dbluint against GMP and native integers: the shared suite over the four unsigned families,
// then what only the unsigned type has (double-length division, the reciprocal's method codes)
// and the exhaustive checks of the 16-bit family.
#include "int_common_tests.h"

namespace numbers::inttest {
namespace {

using UnsignedTypes =
    ::testing::Types<dbluint<16>, dbluint<32>, dbluint<64>, dbluint<64, unsigned long long>>;
INSTANTIATE_TYPED_TEST_SUITE_P(Unsigned, DblCommon, UnsignedTypes, TypeNames);

static_assert(std::is_same_v<dbluint<64>::BASE, std::uint64_t>);
static_assert(!std::is_same_v<dbluint<64>, dbluint<64, unsigned long long>>);
static_assert(std::is_same_v<dbluint<32>::HBASE, std::uint16_t> &&
              std::is_same_v<dbluint<16>::HBASE, std::uint8_t>);

template <class D>
class DblUint : public ::testing::Test {};
TYPED_TEST_SUITE(DblUint, UnsignedTypes, TypeNames);

TYPED_TEST(DblUint, WideDivisionMatchesReferenceBelowItsOverflow) {
  using D = TypeParam;
  ForPairs<D>([](const D& d, const D& low) {
    const mpz_class dv = UValue(d);
    // High parts below the divisor: zero, the largest, and one of random size.
    std::vector<D> highs;
    if (!d.IsZero())
      highs = {D(), d - typename D::BASE{1}, FromMpz<D>(UValue(RandomValue<D>()) % dv)};
    for (const D& high : highs) {
      const mpz_class n = (UValue(high) << D::BITS) + UValue(low);
      D q, r;
      DivWide(high, d, low, q, &r);
      EXPECT_TRUE(Same(q, n / dv) && Same(r, n % dv))
          << Show(high) << ":" << Show(low) << " / " << Show(d);
      D qq = low;
      DivWide(high, d, qq, qq);  // no remainder, the quotient over an operand
      EXPECT_TRUE(Same(qq, n / dv)) << Show(high) << ":" << Show(low) << " / " << Show(d);
    }
    // A high part at or above the divisor, zero divisors included: all ones, remainder 0.
    for (const D& high : {d, ~D(), d + low}) {
      if (high < d) continue;
      D q, r(1, 1);
      DivWide(high, d, low, q, &r);
      EXPECT_TRUE(Same(q, -1) && r.IsZero()) << Show(high) << ":" << Show(low) << " / " << Show(d);
    }
  });
}

TYPED_TEST(DblUint, ReciprocalKindsOfSpecialDivisors) {
  using D = TypeParam;
  using B = typename D::BASE;
  const int bits = static_cast<int>(D::BITS);
  const D top = D(1) << (bits - 1);
  struct Case {
    D d;
    int code;
  };
  const Case cases[] = {{D(), 0},
                        {D(1), 1},
                        {D(2), 2},
                        {D(4), 3 | 2 << 4},
                        {D(0, 1), 3 | static_cast<int>(D::W) << 4},
                        {top, 3 | (bits - 1) << 4},
                        {top + B{1}, 4},
                        {~D(), 4}};
  for (const Case& c : cases) {
    const D sentinel(0x5A, 0xA5);
    D m = sentinel;
    EXPECT_EQ(RecipPrepare(c.d, m), c.code) << Show(c.d);
    // Kinds 0 to 3 leave the multiplier alone; kind 4 keeps the divisor in it.
    EXPECT_EQ(m, c.code == 4 ? c.d : sentinel) << Show(c.d);
  }
  // Kind 4: the quotient is 1 exactly when n >= d.
  for (const D& n : {top, top + B{1}, top + B{2}, ~D() - B{1}, ~D()}) {
    EXPECT_EQ(RecipDiv(n, top + B{1}), D(n >= top + B{1} ? 1 : 0)) << Show(n);
    EXPECT_EQ(RecipDiv(n, ~D()), D(n == ~D() ? 1 : 0)) << Show(n);
  }
}

// The method codes and multipliers of the general divisors for 64-bit numbers of 32-bit words.
TEST(DblUint32, ReciprocalCodesAndMultipliers) {
  using D = dbluint<32>;
  struct Case {
    std::uint64_t d;
    int code;
    std::uint64_t m;
  };
  const Case cases[] = {{3, 0x15, 0xAAAAAAAAAAAAAAABull},
                        {7, 0x36, 0x2492492492492493ull},
                        {10, 0x35, 0xCCCCCCCCCCCCCCCDull},
                        {100, 0x76, 0x47AE147AE147AE15ull},
                        {(1ull << 63) - 1, 0x3F6, 3}};
  for (const Case& c : cases) {
    const D d(static_cast<std::uint32_t>(c.d), static_cast<std::uint32_t>(c.d >> 32));
    D m;
    EXPECT_EQ(RecipPrepare(d, m), c.code) << c.d;
    EXPECT_EQ(m, D(static_cast<std::uint32_t>(c.m), static_cast<std::uint32_t>(c.m >> 32))) << c.d;
  }
  // All ones over 7 needs the carry that kind 6 keeps.
  EXPECT_EQ(RecipDiv(~D(), D(7)), ~D() / 7u);
}

// --- The 16-bit family exhaustively ------------------------------------------------------------

using D16 = dbluint<16>;
std::uint32_t Native(const D16& x) { return std::uint32_t{x.N1} << 16 | x.N0; }

// Edge values and random ones of every length, as many as asked for.
std::vector<std::uint32_t> Dividends(std::size_t count) {
  std::vector<std::uint32_t> v;
  for (const D16& x : EdgeValues<D16>()) v.push_back(Native(x));
  std::mt19937 rng(7);
  while (v.size() < count) {
    const auto length = rng() % 33;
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
    for (std::uint32_t b = 0; b < (1u << 16); ++b) {
      const std::uint32_t got = Native(D16::MulWord(a, static_cast<std::uint16_t>(b)));
      if (got != a * b) return Mismatch("MulWord", a, b, got, a * b);
    }
    const std::uint32_t sq = Native(D16::Square(a));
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
      const std::uint32_t wq = w == 0 ? ~0u : n / w, wr = w == 0 ? 0 : n % w;
      if (Native(q) != wq || r != wr) return Mismatch("DivModWord", n, w, Native(q), wq);
    }
    return {};
  });
}

}  // namespace
}  // namespace numbers::inttest
