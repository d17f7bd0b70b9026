// dblsint against GMP and native integers: the shared suites over the four signed families and
// the exhaustive checks of the 16-bit family.
#include "signed_tests.h"

namespace numbers::inttest {
namespace {

using SignedTypes =
    ::testing::Types<NUMBERS_TEST_FAMILIES(dblsint)>;
INSTANTIATE_TYPED_TEST_SUITE_P(Signed, IntCommon, SignedTypes, TypeNames);

INSTANTIATE_TYPED_TEST_SUITE_P(Signed, SignedOps, SignedTypes, TypeNames);

// --- The 16-bit family exhaustively ------------------------------------------------------------

using S16 = dblsint<16>;
// Joins the words as unsigned bits, then reads them as two's complement: N1 = 0xFFFF and N0 =
// 0xFFFE give -2.
std::int64_t Native(const S16& x) {
  return static_cast<std::int32_t>(std::uint32_t{x.N1} << 16 | x.N0);
}

// Truncating quotient and remainder with the fixed results of a zero divisor, wrapped to 32
// bits (the most negative value over -1 wraps to itself).
std::int64_t Wrap(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}
// The division runs in 64 bits, where -2^31 / -1 is defined and gives 2^31; Wrap then brings it
// back to -2^31. Over zero, a negative n gives 1 and any other n, 0 included, gives -1.
std::int64_t NativeQuotient(std::int64_t n, std::int64_t d) {
  return d == 0 ? (n < 0 ? 1 : -1) : Wrap(n / d);
}
// Needs no Wrap: the remainder is smaller in magnitude than d and takes the sign of n, so -7 % 2
// is -1.
std::int64_t NativeRemainder(std::int64_t n, std::int64_t d) { return d == 0 ? 0 : n % d; }

std::vector<std::int64_t> Dividends(std::size_t count) {
  std::vector<std::int64_t> v;
  for (const S16& x : EdgeValues<S16>()) v.push_back(Native(x));
  std::mt19937 rng(11);
  while (v.size() < count) {
    const auto length = rng() % 33;
    // Keeps the top bits of the draw, so length 5 gives 0 to 31. Length 0 is apart because a shift
    // by 32 is undefined if the generator's result type has 32 bits.
    const std::uint32_t bits = length == 0 ? 0 : static_cast<std::uint32_t>(rng() >> (32 - length));
    // The complement adds negative numbers of small magnitude: 5 becomes -6.
    v.push_back(static_cast<std::int32_t>(rng() & 1 ? ~bits : bits));
  }
  return v;
}

std::string Mismatch(const char* what, std::int64_t a, std::int64_t b, std::int64_t got,
                     std::int64_t want) {
  std::ostringstream os;
  os << what << "(" << a << ", " << b << ") = " << got << ", want " << want;
  return os.str();
}

TEST(DblSint16Exhaustive, ProductOfEveryPairOfWordsAndSquareOfEveryWord) {
  ParallelFor(1u << 16, [](std::uint64_t i) -> std::string {
    const auto a = static_cast<std::int16_t>(i);
    // b is an int so that the loop can end: a std::int16_t never exceeds INT16_MAX. The products
    // fit in an int too, the largest being (-32768)^2 = 2^30.
    for (int b = INT16_MIN; b <= INT16_MAX; ++b) {
      const std::int64_t got = Native(S16::MulWord(a, static_cast<std::int16_t>(b)));
      if (got != a * b) return Mismatch("MulWord", a, b, got, a * b);
    }
    const std::int64_t sq = Native(S16::Square(a));
    if (sq != a * a) return Mismatch("Square", a, a, sq, a * a);
    return {};
  });
}

TEST(DblSint16Exhaustive, HalfWordDivisionByEveryDivisor) {
  const std::vector<std::int64_t> dividends = Dividends(1u << 18);
  ParallelFor(dividends.size(), [&](std::uint64_t i) -> std::string {
    const std::int64_t n = dividends[i];
    const auto bits = static_cast<std::uint32_t>(n);
    // The constructor takes the low word first: n = -2 has the bits 0xFFFFFFFE and becomes 0xFFFE
    // and 0xFFFF.
    const S16 x(static_cast<std::uint16_t>(bits), static_cast<std::uint16_t>(bits >> 16));
    for (int h = INT8_MIN; h <= INT8_MAX; ++h) {
      S16 q;
      const int r = DivModHalf(x, static_cast<std::int8_t>(h), q);
      if (Native(q) != NativeQuotient(n, h) || r != NativeRemainder(n, h))
        return Mismatch("DivModHalf", n, h, Native(q), NativeQuotient(n, h));
    }
    return {};
  });
}

TEST(DblSint16Exhaustive, WordDivisionByEveryDivisor) {
  // Fewer dividends than for the half words, since each meets 65536 divisors and not 256: 2^12 of
  // them already make 2^28 divisions.
  const std::vector<std::int64_t> dividends = Dividends(1u << 12);
  ParallelFor(dividends.size(), [&](std::uint64_t i) -> std::string {
    const std::int64_t n = dividends[i];
    const auto bits = static_cast<std::uint32_t>(n);
    const S16 x(static_cast<std::uint16_t>(bits), static_cast<std::uint16_t>(bits >> 16));
    for (int w = INT16_MIN; w <= INT16_MAX; ++w) {
      S16 q;
      const int r = DivModWord(x, static_cast<std::int16_t>(w), q);
      if (Native(q) != NativeQuotient(n, w) || r != NativeRemainder(n, w))
        return Mismatch("DivModWord", n, w, Native(q), NativeQuotient(n, w));
    }
    return {};
  });
}

}  // namespace
}  // namespace numbers::inttest
