/*
 * Recomputes the bit length of every byte value to check the table, then tries BitLen64 at chosen
 * edges and every bit position.
 */
#include "numbers/bits.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace numbers {
namespace {

// The table against its definition, computed here bit by bit.
TEST(BitLenTable, EveryEntryMatchesItsDefinition) {
  for (unsigned i = 0; i < 256; ++i) {
    unsigned len = 0;
    for (unsigned k = 0; k < 8; ++k) {
      // Higher bits overwrite lower ones: 5 sets 1, then 3, while 0 keeps 0.
      if ((i >> k) & 1) len = k + 1;
    }
    EXPECT_EQ(BitLenTable[i], len) << i;
  }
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
    // The shift runs from 63 down to 0, never the undefined 64; k = 2 leaves 7, length 3.
    EXPECT_EQ(BitLen64(~std::uint64_t{0} >> (63 - k)), k + 1);
  }
  // Needs BitLen64 usable at compile time; eight hex digits below a leading 1 give 32 + 1.
  static_assert(BitLen64(0x123456789ull) == 33);
}

}  // namespace
}  // namespace numbers
