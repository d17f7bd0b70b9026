// Runs the built program and its test builds, and compares what they write with what the
// output rules give.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "capture.h"

namespace {

using testing_support::RunProgram;

const char* const kSuites[] = {"Check_dbluint",  "Check_dblsint",  "Check_dblfix",
                               "Check_quaduint", "Check_quadsint", "Check_quadfix",
                               "Check_quadudbl", "Check_quadsdbl"};

// The progress lines of a suite of `passes` passes for passes 0 .. upto-1 (every 2^20th pass).
std::string Progress(const char* name, std::int64_t upto,
                     std::int64_t passes = NUMBERS_SELFTEST_PASSES) {
  std::string s;
  char line[64];
  for (std::int64_t i = 0; i < upto; i += 1 << 20) {
    std::snprintf(line, sizeof line, "\r%s: %02u%% ", name,
                  static_cast<unsigned>(static_cast<std::uint64_t>(i) * 100 /
                                        static_cast<std::uint64_t>(passes)));
    s += line;
  }
  return s;
}

std::string CompleteSuite(const char* name, std::int64_t passes = NUMBERS_SELFTEST_PASSES) {
  return Progress(name, passes, passes) + "\r" + name + " ... OK                  \r\n";
}

// Every suite's progress lines and OK line on stderr, nothing on stdout, exit code 0.
void ExpectCompleteRun(const char* exe) {
  std::string expected;
  for (const char* name : kSuites) expected += CompleteSuite(name);
  const auto o = RunProgram(exe);
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, expected);
}

TEST(Program, RunsEverySuiteToItsOkLineAndExitsWithZero) { ExpectCompleteRun(NUMBERS_SELFTEST_EXE); }

// The build with no machine arithmetic wider than a word writes the same bytes.
TEST(Program, HalfWordBuildWritesTheSameOutput) {
#ifdef NUMBERS_SELFTEST_HALF_WORD_EXE
  ExpectCompleteRun(NUMBERS_SELFTEST_HALF_WORD_EXE);
#else
  GTEST_SKIP() << "no half-word build here";
#endif
}

TEST(Program, ShipsOneHundredMillionPassesPerSuite) {
  // The program's own count: 96 progress lines per suite, the last one at 99 %.
  if (NUMBERS_SELFTEST_PASSES != 100000000) GTEST_SKIP() << "shortened test build";
  const std::string p = Progress("S", NUMBERS_SELFTEST_PASSES);
  EXPECT_EQ(p.size(), 96 * std::string("\rS: 00% ").size());
  EXPECT_EQ(p.substr(p.size() - 8), "\rS: 99% ");
}

TEST(Program, MismatchIsReportedAndEndsTheRun) {
  // The test build spoils bit 0 of x1 after pass 777777 of Check_dblsint.
  const auto o = RunProgram(NUMBERS_SELFTEST_MISMATCH_EXE);
  EXPECT_EQ(o.exit_code, 2);
  EXPECT_EQ(o.out, "");
  const std::string before = CompleteSuite("Check_dbluint") + Progress("Check_dblsint", 777778);
  ASSERT_EQ(o.err.substr(0, before.size()), before);
  const std::string report = o.err.substr(before.size());
  // Read the fields, then rebuild the report from them in the exact format.
  int cat = -2, op = -2;
  char dump[6][20] = {};
  const int fields = std::sscanf(
      report.c_str(),
      "\rCheck_dblsint ERROR cat=%d op=%d a=%19s b=%19s new: x1=%19s x2=%19s old: x1=%19s x2=%19s",
      &cat, &op, dump[0], dump[1], dump[2], dump[3], dump[4], dump[5]);
  ASSERT_EQ(fields, 8) << report;
  std::string rebuilt =
      "\rCheck_dblsint ERROR cat=" + std::to_string(cat) + " op=" + std::to_string(op) + "\n";
  const char* labels[6] = {"a", "b", "x1", "x2", "x1", "x2"};
  for (int k = 0; k < 6; ++k) {
    if (k == 2) rebuilt += "\n new:\n";
    if (k == 4) rebuilt += "\n old:\n";
    rebuilt += std::string("   ") + labels[k] + "=" + dump[k] + "\n";
  }
  EXPECT_EQ(report, rebuilt + "\n");
  EXPECT_GE(cat, 0);
  EXPECT_LE(cat, 26);
  EXPECT_GE(op, -1);
  // The new pair differs in bit 0 only; the old pair, from before the spoiled pass, agreed.
  const std::string x1 = dump[2], x2 = dump[3];
  ASSERT_EQ(x1.size(), 19u);
  EXPECT_EQ(x1.substr(0, 15), x2.substr(0, 15));
  EXPECT_EQ(std::stoul(x1.substr(15), nullptr, 16) ^ std::stoul(x2.substr(15), nullptr, 16), 1u);
  EXPECT_STREQ(dump[4], dump[5]);
}

TEST(Program, WrongBitTableStopsBeforeAnySuite) {
  // The test build changes entry 0x18 of the third table.
  const auto o = RunProgram(NUMBERS_SELFTEST_BAD_TABLE_EXE);
  EXPECT_EQ(o.exit_code, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "Invalid bit tables!\n");
}

TEST(Program, WrongStartUpConstantIsReportedByTheFixedPointSuite) {
  // The test build raises e of dblfix<32> by 7 units after the start-up: beyond what the
  // check of the constants accepts, so the first pass that draws it (category 26, op 0) fails.
  const auto o = RunProgram(NUMBERS_SELFTEST_BAD_E_EXE);
  EXPECT_EQ(o.exit_code, 2);
  EXPECT_EQ(o.out, "");
  const std::string before = CompleteSuite("Check_dbluint") + CompleteSuite("Check_dblsint");
  ASSERT_EQ(o.err.substr(0, before.size()), before);
  const std::string report = "\rCheck_dblfix ERROR cat=26 op=0\n";
  const auto at = o.err.find(report, before.size());
  ASSERT_NE(at, std::string::npos) << o.err.substr(before.size(), 400);
  // Only the suite's progress lines come between.
  const std::string between = o.err.substr(before.size(), at - before.size());
  EXPECT_EQ(between.rfind("\rCheck_dblfix: 00% ", 0), 0u) << between.substr(0, 100);
}

TEST(Program, FailedStartUpAllocationEndsWithTwoHundred) {
  // The test build fails the 600th scratch allocation, in the array of 1,000.
  const auto o = RunProgram(NUMBERS_SELFTEST_NO_MEMORY_EXE);
  EXPECT_EQ(o.exit_code, 200);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "\rMEMORY ERROR!\n");
}

// A text allocation that fails inside a suite ends the run as a failed start-up allocation
// does, without a mismatch report: the library computed nothing wrong.
TEST(Program, FailedTextAllocationInASuiteEndsWithTwoHundred) {
  constexpr std::int64_t kPasses = NUMBERS_SELFTEST_NO_TEXT_MEMORY_PASSES;
  // The test build's suites run kPasses passes; without arguments its text heap never fails.
  std::string complete;
  for (const char* name : kSuites) complete += CompleteSuite(name, kPasses);
  const auto whole = RunProgram(NUMBERS_SELFTEST_NO_TEXT_MEMORY_EXE);
  EXPECT_EQ(whole.exit_code, 0);
  EXPECT_EQ(whole.err, complete);
  // "SUITE N": the N-th text allocation after the start of that suite fails, and every one
  // after it. A round trip through the text allocates three times: the block, its growth to
  // the capacity and its shrink to the digits. Failing the first gives the empty text, the
  // second an empty block, the third leaves the right digits in the larger block and the next
  // case's allocation fails; in the fixed-point suites the check of the start-up constants
  // allocates a copy of its literal among them.
  for (int suite = 1; suite <= 8; ++suite) {
    std::string before;
    for (int k = 0; k < suite - 1; ++k) before += CompleteSuite(kSuites[k], kPasses);
    const std::string want = before + Progress(kSuites[suite - 1], 1, kPasses) + "\rMEMORY ERROR!\n";
    for (int n = 1; n <= 8; ++n) {
      const auto o = RunProgram(NUMBERS_SELFTEST_NO_TEXT_MEMORY_EXE,
                                std::to_string(suite) + " " + std::to_string(n));
      EXPECT_EQ(o.exit_code, 200) << "suite " << suite << ", allocation " << n;
      EXPECT_EQ(o.out, "");
      EXPECT_EQ(o.err, want) << "suite " << suite << ", allocation " << n;
    }
  }
}

}  // namespace
