// The self-test's random source: bounded draws at bounds of one step and of frequent
// rejection, fills at each width the suites draw. Every case starts from the program's seed.
//
// BM_RandMax and BM_RandFill measure the draws as the suites make them, on a generator of
// their own with the bound or the width known at compile time; BM_RandSeedMax and
// BM_RandSeedFill call RandMax and RandFill on RandSeed with the bound or width only known at
// run time.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "random.h"

namespace {

constexpr std::uint64_t kSeed = 12345678;

// A bound just above a power of two rejects almost half of the draws (2^33: 34 bits drawn,
// values above 2^33 thrown back); 2^64 - 1 and 63 never reject, 26 rejects 5 of 32.
template <std::uint64_t n>
void MaxLoop(benchmark::State& state) {
  selftest::Generator g(kSeed);
  for (auto _ : state) benchmark::DoNotOptimize(g.Max(n));
}

template <int bits>
void FillLoop(benchmark::State& state) {
  alignas(16) unsigned char buf[16] = {};
  selftest::Generator g(kSeed);
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.Fill(buf, bits));
    benchmark::DoNotOptimize(buf);
  }
}

void BM_RandMax(benchmark::State& state, void (*loop)(benchmark::State&)) { loop(state); }
BENCHMARK_CAPTURE(BM_RandMax, 26, MaxLoop<26>);
BENCHMARK_CAPTURE(BM_RandMax, 63, MaxLoop<63>);
BENCHMARK_CAPTURE(BM_RandMax, 2pow33, MaxLoop<std::uint64_t{1} << 33>);
BENCHMARK_CAPTURE(BM_RandMax, 2pow64m1, MaxLoop<~std::uint64_t{0}>);

void BM_RandFill(benchmark::State& state, void (*loop)(benchmark::State&)) { loop(state); }
BENCHMARK_CAPTURE(BM_RandFill, 16, FillLoop<16>);
BENCHMARK_CAPTURE(BM_RandFill, 32, FillLoop<32>);
BENCHMARK_CAPTURE(BM_RandFill, 64, FillLoop<64>);
BENCHMARK_CAPTURE(BM_RandFill, 128, FillLoop<128>);

void BM_RandSeedMax(benchmark::State& state, std::uint64_t n) {
  selftest::RandSeed = kSeed;
  for (auto _ : state) benchmark::DoNotOptimize(selftest::RandMax(n));
}
BENCHMARK_CAPTURE(BM_RandSeedMax, 26, std::uint64_t{26});
BENCHMARK_CAPTURE(BM_RandSeedMax, 2pow33, std::uint64_t{1} << 33);

void BM_RandSeedFill(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0));
  alignas(16) unsigned char buf[16] = {};
  selftest::RandSeed = kSeed;
  for (auto _ : state) {
    benchmark::DoNotOptimize(selftest::RandFill(buf, bits));
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_RandSeedFill)->Arg(64)->Arg(128);

}  // namespace
