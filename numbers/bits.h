// Word types, their traits, and the byte tables behind every bit-length computation.
#pragma once

#include <cstdint>
#include <type_traits>

namespace numbers {

// The unsigned integer of each width; the base words are those of 16, 32 and 64 bits, the
// 8-bit one serves as the half word of 16-bit words.
template <unsigned W> struct uint_for;
template <> struct uint_for<8> { using type = std::uint8_t; };
template <> struct uint_for<16> { using type = std::uint16_t; };
template <> struct uint_for<32> { using type = std::uint32_t; };
template <> struct uint_for<64> { using type = std::uint64_t; };
template <unsigned W> using word_t = typename uint_for<W>::type;

// The companions of a base word: its signed twin and the unsigned and signed half word.
// BASE may be any unsigned integer type of 16, 32 or 64 bits, so that two distinct 64-bit
// types (unsigned long and unsigned long long) each give a family of their own.
template <class B> struct word_traits {
  static_assert(std::is_unsigned_v<B> && (sizeof(B) == 2 || sizeof(B) == 4 || sizeof(B) == 8),
                "a base word is an unsigned integer of 16, 32 or 64 bits");
  static constexpr unsigned W = sizeof(B) * 8;
  static constexpr unsigned H = W / 2;
  using BASE = B;
  using SBASE = std::make_signed_t<B>;
  using HBASE = word_t<H>;
  using SHBASE = std::make_signed_t<HBASE>;
};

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

// Bit length of byte i: 0 for 0, else 1 + the index of its highest set bit.
inline constexpr std::uint8_t BitLenTable[256] = {
#define NUMBERS_L16(n) n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n
    0, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4,  //
    NUMBERS_L16(5), NUMBERS_L16(6), NUMBERS_L16(6),  //
    NUMBERS_L16(7), NUMBERS_L16(7), NUMBERS_L16(7), NUMBERS_L16(7),
    NUMBERS_L16(8), NUMBERS_L16(8), NUMBERS_L16(8), NUMBERS_L16(8),
    NUMBERS_L16(8), NUMBERS_L16(8), NUMBERS_L16(8), NUMBERS_L16(8)
#undef NUMBERS_L16
};

// Bit length of the reversed byte i: 0 for 0, else 8 minus the trailing zero bits of i.
inline constexpr std::uint8_t RevBitLenTable[256] = {
// A block of 2^k entries starting at a multiple of 2^k is its first entry followed by the
// entries of the smaller blocks, whose first entries have k - 1, k - 2, ... trailing zeros.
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

// Bit length (0..64) of a 64-bit value, by narrowing it to one byte and looking that up.
constexpr int BitLen64(std::uint64_t v) {
  auto hi = static_cast<std::uint32_t>(v >> 32);
  std::uint32_t x = hi != 0 ? hi : static_cast<std::uint32_t>(v);
  int base = hi != 0 ? 32 : 0;
  if (x >= 0x10000) {
    x >>= 16;
    base += 16;
  }
  if (x >= 0x100) {
    x >>= 8;
    base += 8;
  }
  return BitLenTable[x] + base;
}

}  // namespace numbers
