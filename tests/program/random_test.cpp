#include "random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "reference_random.h"

namespace selftest {
namespace {

constexpr std::uint64_t kMul = 214013, kAdd = 2531011;
constexpr std::uint64_t Step(std::uint64_t s) { return s * kMul + kAdd; }

// The state whose next step is t: the multiplier is odd, so the step is invertible mod 2^64.
std::uint64_t Before(std::uint64_t t) {
  std::uint64_t inv = 1;  // Newton's iteration for the inverse of an odd number mod 2^64
  for (int i = 0; i < 6; ++i) inv *= 2 - kMul * inv;
  return (t - kAdd) * inv;
}

// Restores the generator after each test so that tests do not depend on their order.
class Random : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = RandSeed; }
  void TearDown() override { RandSeed = saved_; }
  std::uint64_t saved_ = 0;
};

TEST_F(Random, FirstDrawsOfTheProgram) {
  RandSeed = 12345678;
  EXPECT_EQ(RandMax(26), 0u);
  EXPECT_EQ(RandSeed, 2642138116825u);
  RandMax(26);  // 565451904798599736 >> 59 = 0 as well: no rejection
  EXPECT_EQ(RandSeed, 565451904798599736u);
}

TEST_F(Random, RandMaxTakesTheTopBitsAndRejectsValuesAboveTheBound) {
  RandSeed = 99;
  EXPECT_EQ(RandMax(0), 0u);
  EXPECT_EQ(RandSeed, 99u) << "RandMax(0) must not step";

  EXPECT_EQ(RandMax(~std::uint64_t{0}), Step(99)) << "the whole state for the full range";

  RandSeed = Before(std::uint64_t{1} << 63);
  EXPECT_EQ(RandMax(1), 1u);

  // RandMax(2) looks at the top two bits; 3 is rejected and the next state is taken.
  std::uint64_t rejected = std::uint64_t{3} << 62;
  for (std::uint64_t k = 1; Step(rejected) >> 62 == 3; ++k)
    rejected = std::uint64_t{3} << 62 | (k * 0x9E3779B97F4A7C15u) >> 2;
  RandSeed = Before(rejected);
  EXPECT_EQ(RandMax(2), Step(rejected) >> 62);
  EXPECT_EQ(RandSeed, Step(rejected));
}

TEST_F(Random, RandMaxIsUniformOverASmallRange) {
  RandSeed = 12345678;
  int seen[27] = {};
  for (int i = 0; i < 270000; ++i) {
    const std::uint64_t r = RandMax(26);
    ASSERT_LE(r, 26u);
    ++seen[r];
  }
  for (int v : seen) EXPECT_NEAR(v, 10000, 500);
}

// The state from which the first draw of a fill of bits gives count, fill and sel; the bits
// of the next state below the drawn ones are those of noise.
std::uint64_t FillState(int bits, std::uint32_t count, bool fill, std::uint32_t sel,
                        std::uint64_t noise = 0) {
  const std::uint64_t r = count << 9 | (fill ? 256u : 0u) | sel;
  const auto len = static_cast<int>(std::bit_width(static_cast<unsigned>(bits * 512 + 511)));
  return Before(r << (64 - len) | noise >> len);
}

// Sets the generator so that the first draw of RandFill(buf, bits) gives count, fill and sel.
void ArrangeFill(int bits, std::uint32_t count, bool fill, std::uint32_t sel) {
  RandSeed = FillState(bits, count, fill, sel);
}

std::uint64_t Fill64(int bits, std::uint32_t count, bool fill, std::uint32_t sel, int* ret) {
  ArrangeFill(bits, count, fill, sel);
  unsigned char buf[16];
  std::memset(buf, 0x5A, sizeof buf);
  *ret = RandFill(buf, bits);
  for (int i = bits / 8; i < 16; ++i) EXPECT_EQ(buf[i], 0x5A) << "wrote past bits / 8 bytes";
  std::uint64_t v = 0;
  std::memcpy(&v, buf, 8);
  return bits >= 64 ? v : v & ((std::uint64_t{1} << bits) - 1);
}

TEST_F(Random, SingleBitStepInvertsBitCountModFourOfTheCountedByte) {
  struct Case {
    int bits;
    std::uint32_t count;
    bool fill;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {64, 64, false, 0},                       // count = bits: background only
      {64, 64, true, ~std::uint64_t{0}},        //
      {64, 63, false, std::uint64_t{1} << 59},  // bit 3 of byte 7, never bit 63
      {64, 5, false, 2},                        // bit 1 of byte 0
      {64, 7, true, ~std::uint64_t{8}},         // bit 3 of byte 0 cleared
      {64, 36, false, std::uint64_t{1} << 32},  // bit 0 of byte 4
      {16, 15, false, std::uint64_t{1} << 11},  //
      {8, 3, false, 8},                         //
  };
  for (const Case& c : cases) {
    int ret = -1;
    const std::uint64_t v = Fill64(c.bits, c.count, c.fill, 0, &ret);
    const std::uint64_t mask = c.bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << c.bits) - 1;
    EXPECT_EQ(v, c.expected & mask) << c.bits << " bits, count " << c.count;
    EXPECT_EQ(ret, static_cast<int>(c.count));
  }
  // No generator step after the draw.
  ArrangeFill(64, 10, false, 0);
  const std::uint64_t first = Step(RandSeed);
  unsigned char buf[8];
  RandFill(buf, 64);
  EXPECT_EQ(RandSeed, first);
}

TEST_F(Random, RandomLowBitsComeStraightFromTheGeneratorSteps) {
  // count 37 over ones: one step for the 32-bit word, one for the five low bits of byte 4,
  // which are stored complemented under three one bits; bytes 5 to 7 keep the background.
  ArrangeFill(64, 37, true, 7);
  const std::uint64_t s1 = Step(RandSeed), s2 = Step(s1), s3 = Step(s2);
  unsigned char buf[8];
  EXPECT_EQ(RandFill(buf, 64), 37);
  EXPECT_EQ(RandSeed, s3);
  std::uint32_t word;
  std::memcpy(&word, buf, 4);
  EXPECT_EQ(word, static_cast<std::uint32_t>(s2 >> 32));
  EXPECT_EQ(buf[4], static_cast<unsigned char>(~((s3 >> 32) & 0x1F)));
  EXPECT_EQ(buf[5] & buf[6] & buf[7], 0xFF);

  // count 45 over zeros: a word, a whole byte, then five masked bits; byte 6 and 7 stay 0.
  ArrangeFill(64, 45, false, 1);
  const std::uint64_t t1 = Step(RandSeed), t2 = Step(t1), t3 = Step(t2), t4 = Step(t3);
  EXPECT_EQ(RandFill(buf, 64), 45);
  EXPECT_EQ(RandSeed, t4);
  std::memcpy(&word, buf, 4);
  EXPECT_EQ(word, static_cast<std::uint32_t>(t2 >> 32));
  EXPECT_EQ(buf[4], static_cast<unsigned char>(t3 >> 32));
  EXPECT_EQ(buf[5], (t4 >> 32) & 0x1F);
  EXPECT_EQ(buf[6] | buf[7], 0);

  // count 0 with sel != 0: the plain background and no step after the draw.
  ArrangeFill(64, 0, true, 200);
  const std::uint64_t u1 = Step(RandSeed);
  EXPECT_EQ(RandFill(buf, 64), 0);
  EXPECT_EQ(RandSeed, u1);
  for (unsigned char c : buf) EXPECT_EQ(c, 0xFF);

  // 16 and 8 bits never take the word path: two bytes from two steps.
  ArrangeFill(16, 16, false, 9);
  const std::uint64_t v1 = Step(RandSeed), v2 = Step(v1), v3 = Step(v2);
  EXPECT_EQ(RandFill(buf, 16), 16);
  EXPECT_EQ(RandSeed, v3);
  EXPECT_EQ(buf[0], static_cast<unsigned char>(v2 >> 32));
  EXPECT_EQ(buf[1], static_cast<unsigned char>(v3 >> 32));

  // 128 bits: four words, lowest first.
  ArrangeFill(128, 128, false, 9);
  std::uint64_t s = Step(RandSeed);
  unsigned char wide[16];
  EXPECT_EQ(RandFill(wide, 128), 128);
  for (int k = 0; k < 4; ++k) {
    s = Step(s);
    std::memcpy(&word, wide + 4 * k, 4);
    EXPECT_EQ(word, static_cast<std::uint32_t>(s >> 32)) << k;
  }
}

// The inline draws against the plain reference, one step at a time: the same values, bytes and
// states after every draw.
using testing_support::ReferenceRandom;

// n as the suites pass it, known at compile time, and as a bound that is not (MaxOfAny, and
// Max of a bound computed at run time).
template <std::uint64_t n>
void ExpectMaxMatchesReference(std::uint64_t seed) {
  volatile std::uint64_t opaque = n;
  const Bound runtime(opaque);
  Generator folded(seed), any(seed), plain(seed);
  ReferenceRandom ref{seed};
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t expected = ref.RandMax(n);
    ASSERT_EQ(folded.Max(n), expected) << n << " draw " << i;
    ASSERT_EQ(any.MaxOfAny(runtime), expected) << n << " draw " << i;
    ASSERT_EQ(plain.Max(runtime), expected) << n << " draw " << i;
    ASSERT_EQ(folded.State(), ref.seed) << n << " draw " << i;
    ASSERT_EQ(any.State(), ref.seed) << n << " draw " << i;
    ASSERT_EQ(plain.State(), ref.seed) << n << " draw " << i;
  }
}

TEST(Generator, MaxMatchesTheReferenceAtEveryBoundClass) {
  for (const std::uint64_t seed : {std::uint64_t{12345678}, 0x9E3779B97F4A7C15u}) {
    // 0: no step.
    ExpectMaxMatchesReference<0>(seed);
    // All ones in their bit length: never rejected.
    ExpectMaxMatchesReference<1>(seed);
    ExpectMaxMatchesReference<63>(seed);
    ExpectMaxMatchesReference<(std::uint64_t{1} << 33) - 1>(seed);
    ExpectMaxMatchesReference<~std::uint64_t{0}>(seed);
    // At most a third rejected: the category bounds, the shift counts, the top of the range.
    ExpectMaxMatchesReference<26>(seed);
    ExpectMaxMatchesReference<47>(seed);
    ExpectMaxMatchesReference<0xC000000000000000u>(seed);
    ExpectMaxMatchesReference<~std::uint64_t{1}>(seed);
    // More than a third rejected, up to almost a half: the fill draws and powers of two.
    ExpectMaxMatchesReference<2>(seed);
    ExpectMaxMatchesReference<32>(seed);
    ExpectMaxMatchesReference<64 * 512 + 511>(seed);
    ExpectMaxMatchesReference<std::uint64_t{1} << 33>(seed);
    ExpectMaxMatchesReference<std::uint64_t{1} << 63>(seed);
  }
}

// Compares one fill from the same state: count, bytes (none written past bits / 8) and the
// state after.
template <int bits>
void ExpectFillMatchesReference(std::uint64_t seed, const char* what) {
  unsigned char got[24], expected[24];
  std::memset(got, 0x5A, sizeof got);
  std::memset(expected, 0x5A, sizeof expected);
  Generator g(seed);
  ReferenceRandom ref{seed};
  const std::int32_t count = ref.RandFill(expected, bits);
  ASSERT_EQ(g.Fill(got, bits), count) << bits << " bits " << what;
  ASSERT_EQ(std::memcmp(got, expected, sizeof got), 0)
      << bits << " bits " << what << " count " << count;
  ASSERT_EQ(g.State(), ref.seed) << bits << " bits " << what << " count " << count;
}

template <int bits>
void ExpectFillsMatchReference() {
  // Every count over either background, as the lone inverted bit (sel 0) and as random low
  // bits, with the following states' bits varied.
  std::uint64_t noise = 0x0123456789ABCDEFu;
  for (std::uint32_t count = 0; count <= bits; ++count) {
    for (const bool fill : {false, true}) {
      for (const std::uint32_t sel : {0u, 1u, 0x80u, 0xFFu}) {
        noise = noise * 0x9E3779B97F4A7C15u + 1;
        ExpectFillMatchesReference<bits>(FillState(bits, count, fill, sel, noise), "arranged");
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
  // A run of fills from the program's seed, with the rejected draws that it meets.
  ReferenceRandom ref;
  for (int i = 0; i < 20000; ++i) {
    ExpectFillMatchesReference<bits>(ref.seed, "in sequence");
    if (::testing::Test::HasFatalFailure()) return;
    unsigned char skip[16];
    ref.RandFill(skip, bits);
  }
}

TEST(Generator, FillMatchesTheReferenceAtEveryWidthCountAndBackground) {
  ExpectFillsMatchReference<8>();
  ExpectFillsMatchReference<16>();
  ExpectFillsMatchReference<32>();
  ExpectFillsMatchReference<64>();
  ExpectFillsMatchReference<128>();
}

}  // namespace
}  // namespace selftest
