/*
 * Checks three byte-indexed tables against a plain bit loop, and BitLen64 against listed lengths
 * and shifted patterns.
 */
#include "numbers/bits.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace numbers {
namespace {

// The tables against their definitions, computed here bit by bit.
TEST(BitTables, EveryEntryMatchesItsDefinition) {
  for (unsigned i = 0; i < 256; ++i) {
    unsigned rev = 0, len = 0, trailing = 0;
    for (unsigned k = 0; k < 8; ++k) {
      if ((i >> k) & 1) {
        rev |= 1u << (7 - k);
        // k rises, so the highest set bit is the last to write len.
        len = k + 1;
      }
    }
    while (i != 0 && ((i >> trailing) & 1) == 0) ++trailing;
    EXPECT_EQ(BitRevTable[i], rev) << i;
    EXPECT_EQ(BitLenTable[i], len) << i;
    // Reversal turns the lowest set bit into the highest, so 0x18 with 3 trailing zeros gives 8 -
    // 3 = 5. Zero needs its own case: trailing stays 0 there and would give 8.
    EXPECT_EQ(RevBitLenTable[i], i == 0 ? 0 : 8 - trailing) << i;
  }
  EXPECT_EQ(BitRevTable[0x0F], 0xF0);
  EXPECT_EQ(RevBitLenTable[0x80], 1);
  EXPECT_EQ(RevBitLenTable[0x18], 5);
}

TEST(BitLen64, MatchesTheHighestSetBit) {
  struct Case {
    std::uint64_t v;
    int len;
  };
  const Case cases[] = {{0, 0},
                        {1, 1},
                        {0xFF, 8},
                        {0x100, 9},
                        {0xFFFF, 16},
                        {0x10000, 17},
                        {0xFFFFFFFF, 32},
                        {1ull << 32, 33},
                        {~0ull, 64},
                        {1ull << 63, 64},
                        {0x00FF00000000ull, 40}};
  for (const Case& c : cases) EXPECT_EQ(BitLen64(c.v), c.len) << std::hex << c.v;
  // Every single bit and every run of ones from bit 0.
  for (int k = 0; k < 64; ++k) {
    EXPECT_EQ(BitLen64(std::uint64_t{1} << k), k + 1);
    // The shift runs from 63 down to 0, never reaching 64, which would be undefined.
    EXPECT_EQ(BitLen64(~std::uint64_t{0} >> (63 - k)), k + 1);
  }
  // Eight hex digits below a leading 1 make 32 + 1 bits, computed here at compile time.
  static_assert(BitLen64(0x123456789ull) == 33);
}

}  // namespace
}  // namespace numbers
