// The program's draws over a shortened run of all eight suites, in order, each one replayed on
// the plain reference generator: the value of every bounded draw, the bytes and count of every
// fill, and the generator state after each of them must agree. The suites are built with their
// draws reported to the hooks below.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "numbers/startup.h"
#include "random.h"
#include "reference_random.h"
#include "suites.h"

namespace {

struct Replay {
  testing_support::ReferenceRandom ref;
  std::uint64_t draws = 0;
  std::string mismatch;                // the first disagreement, empty while there is none
  std::map<int, std::uint64_t> fills;  // fills by width
  int most_steps = 0;                  // the most generator steps one bounded draw took

  void Expect(bool same, const std::string& what) {
    if (!same && mismatch.empty()) mismatch = "draw " + std::to_string(draws) + ": " + what;
  }
  void ExpectState(std::uint64_t state) {
    Expect(state == ref.seed,
           "state " + std::to_string(state) + ", reference " + std::to_string(ref.seed));
  }
};

Replay replay;

// The number of steps from one state to another, up to a limit.
int StepsBetween(std::uint64_t from, std::uint64_t to) {
  int k = 0;
  for (; from != to && k < 64; ++k) from = testing_support::ReferenceRandom::Step(from);
  return k;
}

}  // namespace

namespace selftest {

void TraceMax(std::uint64_t n, std::uint64_t value, std::uint64_t state) {
  const std::uint64_t before = replay.ref.seed;
  const std::uint64_t expected = replay.ref.RandMax(n);
  replay.Expect(value == expected, "max " + std::to_string(n) + " gave " + std::to_string(value) +
                                       ", reference " + std::to_string(expected));
  replay.ExpectState(state);
  const int steps = StepsBetween(before, replay.ref.seed);
  if (steps > replay.most_steps) replay.most_steps = steps;
  ++replay.draws;
}

void TraceFill(const void* buf, int bits, std::int32_t count, std::uint64_t state) {
  unsigned char expected[16];
  ASSERT_LE(bits, 128);
  const std::int32_t expected_count = replay.ref.RandFill(expected, bits);
  replay.Expect(count == expected_count, "fill of " + std::to_string(bits) + " bits counted " +
                                             std::to_string(count) + ", reference " +
                                             std::to_string(expected_count));
  replay.Expect(std::memcmp(buf, expected, static_cast<std::size_t>(bits / 8)) == 0,
                "fill of " + std::to_string(bits) + " bits, count " + std::to_string(count) +
                    ": other bytes than the reference's");
  replay.ExpectState(state);
  ++replay.fills[bits];
  ++replay.draws;
}

}  // namespace selftest

namespace {

TEST(DrawSequence, EveryDrawOfAShortenedRunMatchesTheReferenceGenerator) {
  ASSERT_TRUE(numbers::RunStartup());
  ASSERT_EQ(selftest::RandSeed, replay.ref.seed) << "the program's seed";
  const struct {
    const char* name;
    void (*run)();
  } suites[] = {{"Check_dbluint", Check_dbluint},   {"Check_dblsint", Check_dblsint},
                {"Check_dblfix", Check_dblfix},     {"Check_quaduint", Check_quaduint},
                {"Check_quadsint", Check_quadsint}, {"Check_quadfix", Check_quadfix},
                {"Check_quadudbl", Check_quadudbl}, {"Check_quadsdbl", Check_quadsdbl}};
  for (const auto& suite : suites) {
    const std::uint64_t draws = replay.draws;
    suite.run();
    ASSERT_EQ(replay.mismatch, "") << suite.name;
    // Every pass draws its category at least; the suite hands its generator on.
    EXPECT_GE(replay.draws - draws, std::uint64_t{NUMBERS_SELFTEST_PASSES}) << suite.name;
    EXPECT_EQ(selftest::RandSeed, replay.ref.seed) << suite.name;
  }
  // The run reached the rounds in which every candidate was rejected, and fills of each width.
  EXPECT_GT(replay.most_steps, 3);
  for (const int bits : {8, 16, 32, 64, 128}) EXPECT_GT(replay.fills[bits], 1000u) << bits;
}

}  // namespace
