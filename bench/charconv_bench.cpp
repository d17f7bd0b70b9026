// The text pair that reports errors (numbers::from_chars, numbers::to_chars) against the forms
// that never fail (FromText, ToChars) and, at 64 bits, against std::from_chars and
// std::to_chars of uint64_t: decimal text of 1024 random values of random length, the same
// values for every form of a width. Each benchmark's label is a digest of its results, so that
// compare.py marks a ratio between forms that computed different things.
//
//   bench/compare.py --peer charconv64=parts64,std64 --peer charconv128=parts128
//     --peer charconv256=parts256 --peer charconvfix=partsfix build/release/bench/charconv_bench
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "common.h"
#include "numbers/charconv.h"
#include "numbers/decimal.h"
#include "numbers/fix.h"

namespace {

constexpr std::size_t kCases = 1024;

enum class Form { kCharConv, kParts, kStd };

// The forms under their names in the benchmark's output: the type, and which of the three
// conversions.
template <class T, Form F>
struct Case {
  using type = T;
  static constexpr Form form = F;
};
using charconv64 = Case<numbers::dbluint<32>, Form::kCharConv>;
using parts64 = Case<numbers::dbluint<32>, Form::kParts>;
using std64 = Case<std::uint64_t, Form::kStd>;
using charconv128 = Case<numbers::dblsint<64>, Form::kCharConv>;
using parts128 = Case<numbers::dblsint<64>, Form::kParts>;
using charconv256 = Case<numbers::quaduint<64>, Form::kCharConv>;
using parts256 = Case<numbers::quaduint<64>, Form::kParts>;
using charconvfix = Case<numbers::dblfix<32>, Form::kCharConv>;
using partsfix = Case<numbers::dblfix<32>, Form::kParts>;

// The number type that carries a case's values: the native type's is the two-word integer of
// the same 64 bits.
template <class C>
using Carrier = std::conditional_t<C::form == Form::kStd, numbers::dbluint<32>, typename C::type>;

// 1024 values of random length and, for the signed types, sign, the same for every form of a
// type's width.
template <class N>
std::vector<N> Values() {
  using B = typename N::BASE;
  bench::SplitMix64 rng(0x243F6A8885A308D3u);
  std::vector<N> v;
  for (std::size_t i = 0; i < kCases; ++i) {
    auto words = numbers::detail::WordsOf(N());
    for (auto& w : words) w = static_cast<B>(rng.Next());
    N x = numbers::detail::FromWords<N>(words);
    if constexpr (numbers::Integer<N>) {
      x >>= static_cast<int>(rng.Next() % N::BITS);
    } else {
      x = N::FromRaw(x.Raw() >> static_cast<int>(rng.Next() % N::BITS));
    }
    v.push_back(x);
  }
  return v;
}

template <class C>
std::vector<typename C::type> Numbers() {
  std::vector<typename C::type> v;
  for (const auto& x : Values<Carrier<C>>()) {
    if constexpr (C::form == Form::kStd) {
      v.push_back(static_cast<std::uint64_t>(x));
    } else {
      v.push_back(x);
    }
  }
  return v;
}

template <class C>
std::vector<std::string> Texts() {
  std::vector<std::string> v;
  for (const auto& x : Values<Carrier<C>>()) {
    char buf[100];
    v.emplace_back(buf, numbers::to_chars(buf, buf + sizeof buf, x).ptr);
  }
  return v;
}

// The words of a result folded together; a native result as the words of the carrier.
template <class T>
std::uint64_t Digest(const T& x) {
  if constexpr (std::is_same_v<T, std::uint64_t>) {
    return Digest(numbers::dbluint<32>(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(x >> 32)));
  } else {
    std::uint64_t h = 0;
    for (auto w : numbers::detail::WordsOf(x)) h = h * 0x100000001B3u ^ static_cast<std::uint64_t>(w);
    return h;
  }
}

template <class C>
typename C::type Parse(const std::string& s) {
  typename C::type x{};
  const char* const p = s.data();
  if constexpr (C::form == Form::kStd) {
    std::from_chars(p, p + s.size(), x);
  } else if constexpr (C::form == Form::kCharConv) {
    numbers::from_chars(p, p + s.size(), x);
  } else {
    numbers::FromText(x, p, static_cast<int>(s.size()));
  }
  return x;
}

template <class C>
int Print(char* buf, const typename C::type& x) {
  if constexpr (C::form == Form::kStd) {
    return static_cast<int>(std::to_chars(buf, buf + 100, x).ptr - buf);
  } else if constexpr (C::form == Form::kCharConv) {
    return static_cast<int>(numbers::to_chars(buf, buf + 100, x).ptr - buf);
  } else {
    return numbers::ToChars(buf, x);
  }
}

template <class C>
void BM_Parse(benchmark::State& state) {
  const std::vector<std::string> texts = Texts<C>();
  std::uint64_t digest = 0;
  for (const std::string& s : texts) digest = digest * 31 + Digest(Parse<C>(s));
  std::size_t i = 0;
  for (auto _ : state) {
    auto x = Parse<C>(texts[i]);
    benchmark::DoNotOptimize(x);
    i = (i + 1) & (kCases - 1);
  }
  state.SetLabel(std::to_string(digest));
}

template <class C>
void BM_Print(benchmark::State& state) {
  const std::vector<typename C::type> values = Numbers<C>();
  std::uint64_t digest = 0;
  for (const auto& x : values) {
    char buf[100];
    const int n = Print<C>(buf, x);
    for (int k = 0; k < n; ++k) digest = digest * 31 + static_cast<unsigned char>(buf[k]);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    char buf[100];
    int n = Print<C>(buf, values[i]);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buf);
    i = (i + 1) & (kCases - 1);
  }
  state.SetLabel(std::to_string(digest));
}

BENCHMARK_TEMPLATE(BM_Parse, charconv64);
BENCHMARK_TEMPLATE(BM_Parse, parts64);
BENCHMARK_TEMPLATE(BM_Parse, std64);
BENCHMARK_TEMPLATE(BM_Parse, charconv128);
BENCHMARK_TEMPLATE(BM_Parse, parts128);
BENCHMARK_TEMPLATE(BM_Parse, charconv256);
BENCHMARK_TEMPLATE(BM_Parse, parts256);
BENCHMARK_TEMPLATE(BM_Parse, charconvfix);
BENCHMARK_TEMPLATE(BM_Parse, partsfix);
BENCHMARK_TEMPLATE(BM_Print, charconv64);
BENCHMARK_TEMPLATE(BM_Print, parts64);
BENCHMARK_TEMPLATE(BM_Print, std64);
BENCHMARK_TEMPLATE(BM_Print, charconv128);
BENCHMARK_TEMPLATE(BM_Print, parts128);
BENCHMARK_TEMPLATE(BM_Print, charconv256);
BENCHMARK_TEMPLATE(BM_Print, parts256);
BENCHMARK_TEMPLATE(BM_Print, charconvfix);
BENCHMARK_TEMPLATE(BM_Print, partsfix);

}  // namespace
