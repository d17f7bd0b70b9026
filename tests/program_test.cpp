// Runs the built program and its test builds, and compares what they write with what the
// output rules give.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>

#include "capture.h"

namespace {

using testing_support::RunProgram;

const char* const kSuites[] = {"Check_dbluint",  "Check_dblsint",  "Check_dblfix",
                               "Check_quaduint", "Check_quadsint", "Check_quadfix",
                               "Check_quadudbl", "Check_quadsdbl"};

// The progress lines of a suite for passes 0 .. upto-1 (every 2^20th pass).
std::string Progress(const char* name, std::int64_t upto) {
  std::string s;
  char line[64];
  for (std::int64_t i = 0; i < upto; i += 1 << 20) {
    std::snprintf(
        line, sizeof line, "\r%s: %02u%% ", name,
        static_cast<unsigned>(static_cast<std::uint64_t>(i) * 100 / NUMBERS_SELFTEST_PASSES));
    s += line;
  }
  return s;
}

std::string CompleteSuite(const char* name) {
  return Progress(name, NUMBERS_SELFTEST_PASSES) + "\r" + name + " ... OK                  \r\n";
}

TEST(Program, RunsEverySuiteToItsOkLineAndExitsWithZero) {
  std::string expected;
  for (const char* name : kSuites) expected += CompleteSuite(name);
  const auto o = RunProgram(NUMBERS_SELFTEST_EXE);
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, expected);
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
  const std::string g = "([0-9A-F]{4}:[0-9A-F]{4}:[0-9A-F]{4}:[0-9A-F]{4})";
  const std::regex shape(
      "\rCheck_dblsint ERROR cat=([0-9]+) op=(-1|[0-9]+)\n"
      "   a=" +
      g + "\n   b=" + g +
      "\n"
      "\n new:\n   x1=" +
      g + "\n   x2=" + g +
      "\n"
      "\n old:\n   x1=" +
      g + "\n   x2=" + g + "\n\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(report, m, shape)) << report;
  EXPECT_LE(std::stoi(m[1]), 26);
  // The new pair differs in bit 0 only; the old pair, before the spoiled pass, agreed.
  const std::string x1 = m[5], x2 = m[6];
  EXPECT_EQ(x1.substr(0, 18), x2.substr(0, 18));
  EXPECT_EQ(std::stoul(x1.substr(15), nullptr, 16) ^ std::stoul(x2.substr(15), nullptr, 16), 1u);
  EXPECT_EQ(m[7], m[8]);
}

TEST(Program, WrongBitTableStopsBeforeAnySuite) {
  // The test build changes entry 0x18 of the third table.
  const auto o = RunProgram(NUMBERS_SELFTEST_BAD_TABLE_EXE);
  EXPECT_EQ(o.exit_code, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "Invalid bit tables!\n");
}

TEST(Program, FailedStartUpAllocationEndsWithTwoHundred) {
  // The test build fails the 600th scratch allocation, in the array of 1,000.
  const auto o = RunProgram(NUMBERS_SELFTEST_NO_MEMORY_EXE);
  EXPECT_EQ(o.exit_code, 200);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "\rMEMORY ERROR!\n");
}

}  // namespace
