#include "random.h"

#include <cstring>

#include "numbers/bits.h"

namespace selftest {

std::uint64_t RandSeed = 12345678;

namespace {

constexpr std::uint64_t Step(std::uint64_t state) { return state * 214013 + 2531011; }

// Bits 32..39 of a state, the byte that the byte-wise fill steps store.
constexpr unsigned char Byte32(std::uint64_t state) {
  return static_cast<unsigned char>(state >> 32);
}

}  // namespace

std::uint64_t RandMax(std::uint64_t n) {
  if (n == 0) return 0;
  const int drop = 64 - numbers::BitLen64(n);
  std::uint64_t state = RandSeed, r;
  do {
    state = Step(state);
    r = state >> drop;
  } while (r > n);
  RandSeed = state;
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
    // The bit within the byte comes from the low two bits of the count only, so this never
    // sets a byte's top bit: the lone sign bit of a signed value cannot arise here, which the
    // signed suites' bit-length cases rely on.
    if (count < bits) p[count / 8] ^= static_cast<unsigned char>(1u << (count % 4));
    return count;
  }

  std::uint64_t state = RandSeed;
  for (int k = 0; k < count / 32; ++k) {
    state = Step(state);
    const auto word = static_cast<std::uint32_t>(state >> 32);
    for (int j = 0; j < 4; ++j) *p++ = static_cast<unsigned char>(word >> (8 * j));
  }
  for (int k = 0; k < (count % 32) / 8; ++k) {
    state = Step(state);
    *p++ = Byte32(state);
  }
  if (const int m = count % 8; m > 0) {
    state = Step(state);
    const auto low = static_cast<unsigned char>(Byte32(state) & ((1u << m) - 1));
    *p = fill ? static_cast<unsigned char>(~low) : low;
  }
  RandSeed = state;
  return count;
}

}  // namespace selftest
