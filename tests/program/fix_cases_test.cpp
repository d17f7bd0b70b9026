// The reference side of the fixed-point case table: the products, quotients and remainders of
// raw 32.32 values against GMP, and the contributions of the integer and dblfix<16> operands.
#include "fix_cases.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "numbers/fix.h"

namespace selftest {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kOne = std::int64_t{1} << 32;  // 1.0
constexpr std::int64_t kHalf = std::int64_t{1} << 31;

mpz_class Z(std::int64_t v) { return mpz_class(static_cast<long>(v)); }

// z modulo 2^64, read as a signed 64-bit value.
std::int64_t Wrap64(const mpz_class& z) {
  mpz_class r;
  mpz_fdiv_r_2exp(r.get_mpz_t(), z.get_mpz_t(), 64);
  if (r >= mpz_class(1) << 63) r -= mpz_class(1) << 64;
  return static_cast<std::int64_t>(r.get_si());
}

std::int64_t GmpFixMul(std::int64_t p, std::int64_t q) {
  mpz_class product = Z(p) * Z(q);
  mpz_fdiv_q_2exp(product.get_mpz_t(), product.get_mpz_t(), 32);
  return Wrap64(product);
}

// The truncated quotient saturates when its magnitude reaches 2^64; below that it wraps.
std::int64_t GmpFixDiv(std::int64_t p, std::int64_t q) {
  if (q == 0) return p < 0 ? kMin : kMax;
  mpz_class quotient;
  const mpz_class dividend = Z(p) << 32;
  mpz_tdiv_q(quotient.get_mpz_t(), dividend.get_mpz_t(), Z(q).get_mpz_t());
  if (abs(quotient) >= mpz_class(1) << 64) return quotient < 0 ? kMin : kMax;
  return Wrap64(quotient);
}

std::int64_t GmpFixMod(std::int64_t p, std::int64_t q) {
  mpz_class r;
  mpz_tdiv_r(r.get_mpz_t(), Z(p).get_mpz_t(), Z(q).get_mpz_t());
  return static_cast<std::int64_t>(r.get_si());
}

// Raw values at the edges: 0, one unit, one half, 1.0 and their neighbours, the powers of two
// where the quotient starts to saturate or wrap, and the extremes, with both signs.
std::vector<std::int64_t> EdgeOperands() {
  std::vector<std::int64_t> v = {0, kMin, kMax, kMin + 1};
  for (const std::int64_t p :
       {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, kHalf - 1, kHalf, kHalf + 1, kOne - 1,
        kOne, kOne + 1, 3 * kOne, kOne << 16, (kOne << 16) + 1, std::int64_t{1} << 62,
        (std::int64_t{1} << 62) + 7, 0x0123456789ABCDEF}) {
    v.push_back(p);
    v.push_back(-p);
  }
  return v;
}

// Operands of every bit length, both signs.
std::vector<std::int64_t> RandomOperands(std::size_t count) {
  std::mt19937_64 rng(20240601);
  std::vector<std::int64_t> v;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t u = rng() >> (rng() % 64);
    v.push_back(static_cast<std::int64_t>(rng() % 2 == 0 ? u : 0 - u));
  }
  return v;
}

struct Case {
  std::int64_t p, q, expected;
};

TEST(FixCasesReference, ProductsRoundTowardMinusInfinityAndWrap) {
  const Case cases[] = {
      {-1, kHalf, -1},              // -0.5 units floors to -1
      {1, kHalf, 0},                // +0.5 units floors to 0
      {-kOne, -kOne, kOne},         // -1.0 · -1.0
      {kOne << 16, kOne << 16, 0},  // 65536² needs 33 integer bits
      {kMin, kMin, 0},              // 2^126 / 2^32 keeps only zero low bits
      {3 * kOne, -kHalf, -(3 * kHalf)},
  };
  for (const Case& c : cases) EXPECT_EQ(RefFixMul(c.p, c.q), c.expected) << c.p << " * " << c.q;
}

TEST(FixCasesReference, QuotientsSaturateFrom2To64UnitsAndWrapBelow) {
  const Case cases[] = {
      {5 * kOne, 0, kMax},
      {-5 * kOne, 0, kMin},
      {0, 0, kMax},
      {kMax, 1, kMax},   // 2^31 - 2^-32 over one unit
      {kMin, -1, kMax},  // the signs agree
      {kMin, 1, kMin},
      {kOne, 3 * kOne, 0x55555555},
      {-kOne, 3 * kOne, -0x55555555},             // toward zero
      {std::int64_t{1} << 62, kHalf, kMin},       // 2^30 / 0.5 = 2^63 units wraps
      {(kHalf - 1) * kOne, kHalf, -(kOne << 1)},  // 2^64 - 2^33 units wraps to -2.0
      {-(kHalf - 1) * kOne, kHalf, kOne << 1},
      {kMax, kHalf, -2},  // 2^64 - 2 units
  };
  for (const Case& c : cases) EXPECT_EQ(RefFixDiv(c.p, c.q), c.expected) << c.p << " / " << c.q;
}

TEST(FixCasesReference, RemaindersTakeTheDividendsSign) {
  const Case cases[] = {
      {29 * (kOne / 4), 3 * kOne, 5 * (kOne / 4)},    // 7.25 % 3 = 1.25
      {-29 * (kOne / 4), 3 * kOne, -5 * (kOne / 4)},  // -7.25 % 3 = -1.25
      {kMin, -1, 0},
      {kMin, kMin, 0},
      {kMax, kMin, kMax},
  };
  for (const Case& c : cases) EXPECT_EQ(RefFixMod(c.p, c.q), c.expected) << c.p << " % " << c.q;
}

void ExpectAgreesWithGmp(std::int64_t p, std::int64_t q) {
  ASSERT_EQ(RefFixMul(p, q), GmpFixMul(p, q)) << p << " * " << q;
  ASSERT_EQ(RefFixDiv(p, q), GmpFixDiv(p, q)) << p << " / " << q;
  if (q != 0) {
    ASSERT_EQ(RefFixMod(p, q), GmpFixMod(p, q)) << p << " % " << q;
  }
}

TEST(FixCasesReference, AgreesWithGmpOnEdgeOperands) {
  const std::vector<std::int64_t> edges = EdgeOperands();
  for (const std::int64_t p : edges) {
    for (const std::int64_t q : edges) ExpectAgreesWithGmp(p, q);
  }
}

TEST(FixCasesReference, AgreesWithGmpOnRandomOperands) {
  const std::vector<std::int64_t> v = RandomOperands(400000);
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) ExpectAgreesWithGmp(v[i], v[i + 1]);
}

using DblCases = FixCases<numbers::dblfix<32>>;
using QuadCases = FixCases<numbers::quadfix<16>>;
using Narrow = numbers::dblfix<16>;

TEST(FixCasesReference, NarrowOperandContributesItsRawValueTimes2To16) {
  const struct {
    std::int32_t raw;
    std::int64_t contribution;
  } cases[] = {
      {-1, -(std::int64_t{1} << 16)},
      {1 << 16, kOne},  // 1.0
      {std::numeric_limits<std::int32_t>::max(), std::int64_t{0x7FFFFFFF} << 16},
      {std::numeric_limits<std::int32_t>::min(), -(std::int64_t{1} << 47)},
  };
  for (const auto& c : cases) {
    const auto u = static_cast<std::uint32_t>(c.raw);
    const Narrow d = Narrow::FromRaw(
        numbers::dblsint<16>(static_cast<std::uint16_t>(u), static_cast<std::uint16_t>(u >> 16)));
    EXPECT_EQ(QuadCases::R(d).raw.v, c.contribution) << c.raw;
  }
}

TEST(FixCasesReference, WordsContributeTheirValueTimes2To32) {
  EXPECT_EQ(DblCases::R(std::int32_t{-1}).raw.v, -kOne);
  EXPECT_EQ(DblCases::R(std::numeric_limits<std::int32_t>::min()).raw.v, kMin);
  EXPECT_EQ(QuadCases::R(std::numeric_limits<std::int16_t>::min()).raw.v, -(std::int64_t{1} << 47));
}

// The constants may lie 6 units either way of the parsed literal; a difference of 2^63, which
// negates to itself, is as far as two values can be.
TEST(FixCasesReference, NearFixAcceptsSixUnitsEitherWay) {
  using X = numbers::dblfix<32>;
  const X pi = X::FromRaw(numbers::dblsint<32>(0x243F6A88u, 3u));
  const auto shifted = [&](std::int64_t units) {
    return std::bit_cast<X>(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(pi) +
                                                      static_cast<std::uint64_t>(units)));
  };
  const std::int64_t near[] = {0, 6, -6}, far[] = {7, -7, kMin};
  for (const std::int64_t units : near) EXPECT_TRUE(DblCases::NearFix(shifted(units), pi)) << units;
  for (const std::int64_t units : far) EXPECT_FALSE(DblCases::NearFix(shifted(units), pi)) << units;
}

}  // namespace
}  // namespace selftest
