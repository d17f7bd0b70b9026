// The program's two bit tables beside the library's BitLenTable: each byte with its bits
// reversed, and the bit length of the reversed byte. The program checks all three at its start.
#pragma once

#include <cstdint>

namespace selftest {

// The tables are written as the patterns that generate them; clang-format would put one
// entry on each line.
// clang-format off

// Byte i with its bits in reverse order.
inline constexpr std::uint8_t BitRevTable[256] = {
#define NUMBERS_R2(n) n, n + 128, n + 64, n + 192
#define NUMBERS_R4(n) NUMBERS_R2(n), NUMBERS_R2(n + 32), NUMBERS_R2(n + 16), NUMBERS_R2(n + 48)
#define NUMBERS_R6(n) NUMBERS_R4(n), NUMBERS_R4(n + 8), NUMBERS_R4(n + 4), NUMBERS_R4(n + 12)
    NUMBERS_R6(0), NUMBERS_R6(2), NUMBERS_R6(1), NUMBERS_R6(3)
#undef NUMBERS_R6
#undef NUMBERS_R4
#undef NUMBERS_R2
};

// Bit length of the reversed byte i: 0 for 0, else 8 minus the trailing zero bits of i.
// A block of 2^k entries starting at a multiple of 2^k is its first entry followed by the
// entries of the smaller blocks, whose first entries have k - 1, k - 2, ... trailing zeros.
inline constexpr std::uint8_t RevBitLenTable[256] = {
#define NUMBERS_B1(x) x, 8
#define NUMBERS_B2(x) NUMBERS_B1(x), NUMBERS_B1(7)
#define NUMBERS_B3(x) NUMBERS_B2(x), NUMBERS_B2(6)
#define NUMBERS_B4(x) NUMBERS_B3(x), NUMBERS_B3(5)
#define NUMBERS_B5(x) NUMBERS_B4(x), NUMBERS_B4(4)
#define NUMBERS_B6(x) NUMBERS_B5(x), NUMBERS_B5(3)
#define NUMBERS_B7(x) NUMBERS_B6(x), NUMBERS_B6(2)
    NUMBERS_B7(0), NUMBERS_B7(1)
#undef NUMBERS_B7
#undef NUMBERS_B6
#undef NUMBERS_B5
#undef NUMBERS_B4
#undef NUMBERS_B3
#undef NUMBERS_B2
#undef NUMBERS_B1
};

// clang-format on

}  // namespace selftest
