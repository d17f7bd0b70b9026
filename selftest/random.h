// The self-test's one random source: a 64-bit linear congruential generator with a fixed
// seed, so that every run draws the same cases.
#pragma once

#include <cstdint>

namespace selftest {

// Generator state; only RandMax and RandFill read or write it.
extern std::uint64_t RandSeed;

// A uniform value in [0, n], by rejection of the top BitLen64(n) bits of each new state.
std::uint64_t RandMax(std::uint64_t n);

// Fills bits / 8 bytes at buf (a little-endian number) with an edge-seeking pattern: a zero
// or all-ones background with a random number of random low bits, or now and then a single
// inverted bit. Returns the drawn count, 0..bits.
std::int32_t RandFill(void* buf, int bits);

}  // namespace selftest
