// The costs of text that its reference counts carry: a conversion (which starts from the shared
// empty text and builds a private block), a copy and its release, and MakeUnique of a shared
// block. The counts change atomically; comparing a build of this file against one with plain
// counts shows what that costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "numbers/dbl.h"
#include "numbers/decimal.h"
#include "numbers/quad.h"
#include "numbers/text.h"

namespace {

// 1024 operands from a fixed seed, so that successive conversions are independent.
template <class T>
std::vector<T> Operands() {
  std::vector<T> v;
  std::uint64_t s = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 1024; ++i) {
    s = s * 6364136223846793005u + 1442695040888963407u;
    v.push_back(T(static_cast<typename T::BASE>(s >> 16)) << static_cast<int>((s >> 8) % T::BITS));
  }
  return v;
}

template <class T>
void BM_ToText(benchmark::State& state) {
  const std::vector<T> v = Operands<T>();
  std::size_t i = 0;
  for (auto _ : state) {
    numbers::text t = ToText(v[i++ & 1023], false);
    benchmark::DoNotOptimize(t.Chars());
  }
}
BENCHMARK(BM_ToText<numbers::dbluint<32>>);
BENCHMARK(BM_ToText<numbers::quaduint<64>>);

// A copy of a heap block and its release: one increment and one decrement.
void BM_TextCopy(benchmark::State& state) {
  const numbers::text t = ToText(numbers::dbluint<32>(123456789u), false);
  for (auto _ : state) {
    numbers::text u = t;
    benchmark::DoNotOptimize(u.Chars());
  }
}
BENCHMARK(BM_TextCopy);

// Copies kept: each assignment takes a reference to the text and gives up the one its slot
// held, counts that the compiler cannot pair up and remove.
void BM_TextAssign(benchmark::State& state) {
  const numbers::text t = ToText(numbers::dbluint<32>(123456789u), false);
  std::vector<numbers::text> slots(64);
  std::size_t i = 0;
  for (auto _ : state) {
    slots[i++ & 63] = t;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextAssign);

// The empty text and its copies: the shared EmptyText's count up and down.
void BM_EmptyText(benchmark::State& state) {
  for (auto _ : state) {
    numbers::text t;
    numbers::text u = t;
    benchmark::DoNotOptimize(u.Chars());
  }
}
BENCHMARK(BM_EmptyText);

// MakeUnique of a copy: the count read, a private block allocated, the shared one released.
void BM_MakeUnique(benchmark::State& state) {
  const numbers::text t = ToText(numbers::dbluint<32>(123456789u), false);
  for (auto _ : state) {
    numbers::text u = t;
    benchmark::DoNotOptimize(MakeUnique(u));
  }
}
BENCHMARK(BM_MakeUnique);

}  // namespace
