/*
 * Pins the exact text of the dump and the mismatch report by running each in a child process and
 * comparing its captured error output. The bit tables are then recomputed entry by entry, and
 * their checker is given copies with one damaged entry.
 */
#include "frame.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "bit_check.h"
#include "capture.h"

namespace selftest {
namespace {

using testing_support::RunInChild;

TEST(DumpHex, WritesSixteenBitGroupsMostSignificantFirst) {
  const std::uint64_t v = 0x0123456789ABCDEFu;
  const std::uint64_t zero = 0;
  // The word at index 1 is the more significant half, so its groups are expected first.
  const std::uint64_t wide[2] = {0xFEDCBA9876543210u, 0x000F00E000D000C0u};
  const auto o = RunInChild([&] {
    DumpHex("x1", &v, 64);
    DumpHex("a", &zero, 64);
    DumpHex("b", wide, 128);
  });
  EXPECT_EQ(o.err,
            "   x1=0123:4567:89AB:CDEF\n"
            "   a=0000:0000:0000:0000\n"
            "   b=000F:00E0:00D0:00C0:FEDC:BA98:7654:3210\n");
}

TEST(CheckReport, WritesTheCaseBothPairsAndExitsWithTwo) {
  Frame<std::uint64_t, std::uint64_t> f;
  // The six operand values all differ, so a swapped field would change the expected text.
  f.a = 0x8000000000000001u;
  f.b = 7;
  f.x1 = 0xFFFF;
  f.x2 = 0xFFFE;
  f.old1 = 1;
  f.old2 = 2;
  f.cat = 6;
  f.op = 4;
  // The report ends its process with code 2, which would stop the test runner if called directly.
  const auto o = RunInChild([&] { CheckReport("Check_x", f); });
  EXPECT_EQ(o.exit_code, 2);
  EXPECT_EQ(o.err,
            "\rCheck_x ERROR cat=6 op=4\n"
            "   a=8000:0000:0000:0001\n"
            "   b=0000:0000:0000:0007\n"
            "\n new:\n"
            "   x1=0000:0000:0000:FFFF\n"
            "   x2=0000:0000:0000:FFFE\n"
            "\n old:\n"
            "   x1=0000:0000:0000:0001\n"
            "   x2=0000:0000:0000:0002\n"
            "\n");
}

// The program's tables against their definitions, computed here bit by bit.
TEST(BitTables, EveryEntryMatchesItsDefinition) {
  for (unsigned i = 0; i < 256; ++i) {
    unsigned rev = 0, trailing = 0;
    for (unsigned k = 0; k < 8; ++k) {
      if ((i >> k) & 1) rev |= 1u << (7 - k);
    }
    while (i != 0 && ((i >> trailing) & 1) == 0) ++trailing;
    EXPECT_EQ(BitRevTable[i], rev) << i;
    // Trailing zeros become leading zeros once the byte is reversed: 0x18 has three, giving length
    // 5. Zero has no set bit and needs its own case.
    EXPECT_EQ(RevBitLenTable[i], i == 0 ? 0 : 8 - trailing) << i;
  }
  EXPECT_EQ(BitRevTable[0x0F], 0xF0);
  EXPECT_EQ(RevBitLenTable[0x80], 1);
  EXPECT_EQ(RevBitLenTable[0x18], 5);
}

TEST(CheckBitTables, AcceptsTheTablesAndRejectsAnyWrongEntry) {
  EXPECT_TRUE(CheckBitTables());
  const std::uint8_t* tables[3] = {BitRevTable, numbers::BitLenTable, RevBitLenTable};
  for (int t = 0; t < 3; ++t) {
    for (int entry : {0, 1, 0x18, 0x80, 255}) {
      std::uint8_t copy[256];
      for (int i = 0; i < 256; ++i) copy[i] = tables[t][i];
      // Flipping a bit makes the entry wrong whatever its value.
      copy[entry] ^= 4;
      // The other two tables stay intact, so a rejection comes from the damaged copy alone.
      const std::uint8_t* check[3] = {tables[0], tables[1], tables[2]};
      check[t] = copy;
      EXPECT_FALSE(CheckBitTables(check[0], check[1], check[2])) << t << " " << entry;
    }
  }
}

}  // namespace
}  // namespace selftest
