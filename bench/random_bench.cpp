// The self-test's random source: RandMax at bounds of one step and of frequent rejection,
// RandFill at each width the suites draw. Every case starts from the program's seed.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "random.h"

namespace {

constexpr std::uint64_t kSeed = 12345678;

// A bound just above a power of two rejects almost half of the draws (2^33: 34 bits drawn,
// values above 2^33 thrown back); 2^64 - 1 and 63 never reject, 26 rejects 5 of 32.
void BM_RandMax(benchmark::State& state, std::uint64_t n) {
  selftest::RandSeed = kSeed;
  for (auto _ : state) {
    benchmark::DoNotOptimize(selftest::RandMax(n));
  }
}
BENCHMARK_CAPTURE(BM_RandMax, 26, std::uint64_t{26});
BENCHMARK_CAPTURE(BM_RandMax, 63, std::uint64_t{63});
BENCHMARK_CAPTURE(BM_RandMax, 2pow33, std::uint64_t{1} << 33);
BENCHMARK_CAPTURE(BM_RandMax, 2pow64m1, ~std::uint64_t{0});

void BM_RandFill(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0));
  alignas(16) unsigned char buf[16] = {};
  selftest::RandSeed = kSeed;
  for (auto _ : state) {
    benchmark::DoNotOptimize(selftest::RandFill(buf, bits));
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_RandFill)->Arg(16)->Arg(32)->Arg(64)->Arg(128);

}  // namespace
