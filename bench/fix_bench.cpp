// The fixed-point types against the plain computations they stand for, in one binary:
// dblfix<32> (32.32) against the same raw value in int64_t with an __int128 intermediate and
// against double, and quadfix<32> (64.64) against an __int128 raw value where a native form
// exists; the two decimal texts of dblfix<64> (64.64 in 64-bit words) side by side. Operands
// come from 1024-entry tables of random values of random length and sign, the same numbers
// for every type in a row. Every benchmark's label is a digest of its
// results (bench/common.h): the raw values, or the digits of a text, so that the library and
// the integer forms show the same digest where they agree; double rounds otherwise, and its
// digest differs.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common.h"
#include "numbers/fix.h"

namespace {

using bench::i128;
using bench::u128;

using Fix32 = numbers::dblfix<32>;
using Fix64 = numbers::quadfix<32>;
using Fix128 = numbers::dblfix<64>;  // 64.64 in two 64-bit words

constexpr std::size_t kCases = 1024;

// Q32.32 in an int64_t: the product and quotient through a 128-bit intermediate, as a
// hand-written fixed-point program would do them, with the library's rounding: the product
// rounds toward minus infinity and wraps, the quotient truncates toward zero and saturates.
struct Q32 {
  std::int64_t raw;
  std::int64_t Raw() const { return raw; }
};
BENCH_INLINE inline Q32 Mul(Q32 x, Q32 y) {
  return {static_cast<std::int64_t>((static_cast<i128>(x.raw) * y.raw) >> 32)};
}
BENCH_INLINE inline Q32 Div(Q32 x, Q32 y) {
  if (y.raw == 0) return {x.raw < 0 ? INT64_MIN : INT64_MAX};
  return {bench::SaturatedQuotient((static_cast<i128>(x.raw) << 32) / y.raw)};
}
// Q64.64 in an __int128: the product needs 256 bits, which __int128 has not, so only the
// quotient by an integer and the additive operations have a native form.
struct Q64 {
  i128 raw;
  i128 Raw() const { return raw; }
};

// The same raw values for every type of a row: of random length 1..bits - 1 and random sign.
struct Raws {
  std::vector<i128> a, b;
};
Raws MakeRaws(unsigned bits) {
  bench::Rng<u128> r(0x243F6A8885A308D3u);
  const auto signed_value = [&] {
    return static_cast<i128>(r.Signed(r.OfLength(r.Between(1, bits - 1)), bits));
  };
  Raws t;
  for (std::size_t i = 0; i < kCases; ++i) {
    t.a.push_back(signed_value());
    t.b.push_back(signed_value());
  }
  return t;
}

template <class T>
T From(i128 raw);
template <>
Fix32 From<Fix32>(i128 raw) {
  return Fix32::FromRaw(
      numbers::dblsint<32>(static_cast<std::uint32_t>(raw), static_cast<std::uint32_t>(raw >> 32)));
}
template <>
Q32 From<Q32>(i128 raw) {
  return {static_cast<std::int64_t>(raw)};
}
template <>
double From<double>(i128 raw) {
  return std::ldexp(static_cast<double>(raw), -32);
}
template <>
Fix64 From<Fix64>(i128 raw) {
  const auto u = static_cast<u128>(raw);
  return Fix64::FromRaw(numbers::quadsint<32>(
      static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(u >> 32),
      static_cast<std::uint32_t>(u >> 64), static_cast<std::uint32_t>(u >> 96)));
}
template <>
Q64 From<Q64>(i128 raw) {
  return {raw};
}
template <>
Fix128 From<Fix128>(i128 raw) {
  const auto u = static_cast<u128>(raw);
  return Fix128::FromRaw(
      numbers::dblsint<64>(static_cast<std::uint64_t>(u), static_cast<std::uint64_t>(u >> 64)));
}

template <class T, class Op>
void Run(benchmark::State& state, unsigned bits, Op op) {
  const Raws raws = MakeRaws(bits);
  std::vector<T> a, b;
  for (std::size_t i = 0; i < kCases; ++i) {
    a.push_back(From<T>(raws.a[i]));
    b.push_back(From<T>(raws.b[i]));
  }
  bench::RunRound(state, kCases, [&](std::size_t i) BENCH_INLINE { return op(a[i], b[i]); });
}

// --- 32.32 -------------------------------------------------------------------------------------

template <class T>
void BM_Mul(benchmark::State& state) {
  if constexpr (std::is_same_v<T, Q32>) {
    Run<T>(state, 64, [](Q32 x, Q32 y) BENCH_INLINE { return Mul(x, y); });
  } else {
    Run<T>(state, 64, [](const T& x, const T& y) BENCH_INLINE { return x * y; });
  }
}
template <class T>
void BM_Div(benchmark::State& state) {
  if constexpr (std::is_same_v<T, Q32>) {
    Run<T>(state, 64, [](Q32 x, Q32 y) BENCH_INLINE { return Div(x, y); });
  } else {
    Run<T>(state, 64, [](const T& x, const T& y) BENCH_INLINE { return x / y; });
  }
}
// Decimal text with the nine fraction digits of 32.32: the library's ToChars against
// std::to_chars of the double with the same number of digits.
template <class T>
void BM_ToChars(benchmark::State& state) {
  Run<T>(state, 64, [](const T& x, const T&) BENCH_INLINE {
    bench::Digits<48> d;
    if constexpr (std::is_same_v<T, double>) {
      d.n = static_cast<int>(
          std::to_chars(d.s, d.s + sizeof d.s, x, std::chars_format::fixed, 9).ptr - d.s);
    } else {
      d.n = numbers::ToChars(d.s, x);
    }
    return d;
  });
}

BENCHMARK_TEMPLATE(BM_Mul, Fix32);
BENCHMARK_TEMPLATE(BM_Mul, Q32);
BENCHMARK_TEMPLATE(BM_Mul, double);
BENCHMARK_TEMPLATE(BM_Div, Fix32);
BENCHMARK_TEMPLATE(BM_Div, Q32);
BENCHMARK_TEMPLATE(BM_Div, double);
BENCHMARK_TEMPLATE(BM_ToChars, Fix32);
BENCHMARK_TEMPLATE(BM_ToChars, double);

// --- 64.64 -------------------------------------------------------------------------------------

template <class T>
void BM_Add64(benchmark::State& state) {
  if constexpr (std::is_same_v<T, Q64>) {
    Run<T>(state, 128, [](Q64 x, Q64 y) BENCH_INLINE {
      return Q64{static_cast<i128>(static_cast<u128>(x.raw) + static_cast<u128>(y.raw))};
    });
  } else {
    Run<T>(state, 128, [](const T& x, const T& y) BENCH_INLINE { return x + y; });
  }
}
template <class T>
void BM_DivInt64(benchmark::State& state) {
  // By an integer: the raw value over a word, which __int128 does natively.
  if constexpr (std::is_same_v<T, Q64>) {
    Run<T>(state, 128, [](Q64 x, Q64 y) BENCH_INLINE {
      return Q64{x.raw / (static_cast<std::int32_t>(y.raw) | 1)};
    });
  } else {
    Run<T>(state, 128, [](const T& x, const T& y) BENCH_INLINE {
      return x / static_cast<std::int32_t>(static_cast<std::int32_t>(y.N0) | 1);
    });
  }
}
void BM_Mul64(benchmark::State& state) {
  Run<Fix64>(state, 128, [](const Fix64& x, const Fix64& y) BENCH_INLINE { return x * y; });
}
void BM_Div64(benchmark::State& state) {
  Run<Fix64>(state, 128, [](const Fix64& x, const Fix64& y) BENCH_INLINE { return x / y; });
}

BENCHMARK_TEMPLATE(BM_Add64, Fix64);
BENCHMARK_TEMPLATE(BM_Add64, Q64);
BENCHMARK_TEMPLATE(BM_DivInt64, Fix64);
BENCHMARK_TEMPLATE(BM_DivInt64, Q64);
BENCHMARK(BM_Mul64);
BENCHMARK(BM_Div64);

// Decimal text of 64.64 in dblfix<64>: ToChars (19 fraction digits, rounded half up) beside
// to_chars, the shortest text that reads back (up to 20 fraction digits), over the same values.
struct ToChars {};
struct Shortest {};
template <class Form>
void BM_Text64(benchmark::State& state) {
  Run<Fix128>(state, 128, [](const Fix128& x, const Fix128&) BENCH_INLINE {
    bench::Digits<48> d;
    if constexpr (std::is_same_v<Form, Shortest>) {
      d.n = static_cast<int>(numbers::to_chars(d.s, d.s + sizeof d.s, x).ptr - d.s);
    } else {
      d.n = numbers::ToChars(d.s, x);
    }
    return d;
  });
}
BENCHMARK_TEMPLATE(BM_Text64, ToChars);
BENCHMARK_TEMPLATE(BM_Text64, Shortest);

}  // namespace
