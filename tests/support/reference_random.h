// The random source in its plain form, one generator step at a time, as the tests' model of
// what the program's draws must give: a rejection loop for RandMax, and for RandFill a
// background set byte by byte, then each random word or byte stored from its own step.
#pragma once

#include <cstdint>
#include <cstring>

namespace testing_support {

struct ReferenceRandom {
  std::uint64_t seed = 12345678;

  static constexpr std::uint64_t Step(std::uint64_t s) { return s * 214013 + 2531011; }

  static int BitLength(std::uint64_t n) {
    int l = 0;
    for (; n != 0; n >>= 1) ++l;
    return l;
  }

  std::uint64_t RandMax(std::uint64_t n) {
    if (n == 0) return 0;
    const int drop = 64 - BitLength(n);
    std::uint64_t r;
    do {
      seed = Step(seed);
      r = seed >> drop;
    } while (r > n);
    return r;
  }

  std::int32_t RandFill(void* buf, int bits) {
    const std::uint64_t r =
        RandMax(static_cast<std::uint64_t>(static_cast<std::int64_t>(bits * 512 + 511)));
    const auto count = static_cast<std::int32_t>(r >> 9);
    const bool fill = (r >> 8) & 1;
    const unsigned sel = r & 0xFF;
    auto* p = static_cast<unsigned char*>(buf);
    std::memset(p, fill ? 0xFF : 0x00, static_cast<std::size_t>(bits / 8));
    if (sel == 0) {
      if (count < bits) p[count / 8] ^= static_cast<unsigned char>(1u << (count % 4));
      return count;
    }
    for (int k = 0; k < count / 32; ++k) {
      seed = Step(seed);
      const auto word = static_cast<std::uint32_t>(seed >> 32);
      for (int j = 0; j < 4; ++j) *p++ = static_cast<unsigned char>(word >> (8 * j));
    }
    for (int k = 0; k < (count % 32) / 8; ++k) {
      seed = Step(seed);
      *p++ = static_cast<unsigned char>(seed >> 32);
    }
    if (const int m = count % 8; m > 0) {
      seed = Step(seed);
      const auto low = static_cast<unsigned char>((seed >> 32) & ((1u << m) - 1));
      *p = fill ? static_cast<unsigned char>(~low) : low;
    }
    return count;
  }
};

}  // namespace testing_support
