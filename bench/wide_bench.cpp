// The wide integers against their peers, in one binary:
//   wideuint<8, 64> (512 bits) / Boost uint512_t / GMP's mpn layer on eight limbs,
//   wideuint<16, 64> (1024 bits) / Boost uint1024_t / mpn on sixteen limbs,
//   wideuint<32, 64> (2048 bits) / mpn on 32 limbs, in the rows that GMP is the reference of
//   (the full product, the division of twice the divisor's length, decimal text).
// Each benchmark body is a template over the type, so BM_Op<wide512>, BM_Op<uint512> and
// BM_Op<mpn8> run the same code on the same operands. (intx, the usual peer of the 512-bit
// division, is not installed here; mpn_tdiv_qr and Boost stand beside that row.)
//
// Operands come from 1024-entry tables filled from a fixed seed before timing starts; every
// type of a width gets the same values. Each table entry is one case, so successive iterations
// are independent (throughput). Every benchmark's label is a digest of its results over the
// 1024 cases (bench/common.h), so that the library and its peers show the same digest when
// they agree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "common.h"
#include "numbers/decimal.h"
#include "numbers/wide.h"

namespace {

using bench::FullProduct;
using bench::Run;
using bench::u64;
using bench::Wide;
namespace mp = boost::multiprecision;
template <unsigned Bits>
using BoostUint =
    mp::number<mp::cpp_int_backend<Bits, Bits, mp::unsigned_magnitude, mp::unchecked, void>>;

using wide512 = numbers::wideuint<8, 64>;
using wide1024 = numbers::wideuint<16, 64>;
using wide2048 = numbers::wideuint<32, 64>;
using uint512 = mp::uint512_t;
using uint1024 = mp::uint1024_t;
using uint2048 = BoostUint<2048>;
using mpn8 = bench::mpn<8>;
using mpn16 = bench::mpn<16>;
using mpn32 = bench::mpn<32>;

static_assert(std::is_same_v<uint512, BoostUint<512>> && std::is_same_v<uint1024, BoostUint<1024>>);

// --- What a benchmark needs to know of a type ---------------------------------------------

// kLimbs: the width in 64-bit limbs; Factor: the operand type of the full product, Full its
// result. Boost multiplies into the type of twice the width, whose operands are stored in it,
// so that the timed code converts nothing.
template <std::size_t L, class F, class P>
struct PeerShape {
  static constexpr std::size_t kLimbs = L;
  static constexpr bool kLibrary = false;
  using Factor = F;
  using Full = P;
};
template <class T>
struct Shape : PeerShape<T::kWords, T, Wide<T>> {
  static constexpr bool kLibrary = true;
};
template <>
struct Shape<uint512> : PeerShape<8, uint1024, uint1024> {};
template <>
struct Shape<uint1024> : PeerShape<16, uint2048, uint2048> {};
template <std::size_t L>
struct Shape<bench::mpn<L>> : PeerShape<L, bench::mpn<L>, bench::mpn<2 * L>> {};

// --- Operand tables ---------------------------------------------------------------------

constexpr std::size_t kCases = 1024;

// The raw values of a table of L-limb numbers, least significant limb first: at least 16
// limbs, each drawn (as these tables have always drawn them) whatever the width.
template <std::size_t L>
using Value = bench::Bits<std::max<std::size_t>(L, 16)>;
template <class V>
using Maker = bench::Raw<V> (*)(bench::Rng<V>&, unsigned bits);

// Both operands uniform over all bits.
template <class V>
bench::Raw<V> FullPair(bench::Rng<V>& r, unsigned bits) {
  return {r.Random(bits), r.Random(bits), {}};
}
// A uniform dividend and a divisor of one word above a half word (33 to 64 bits), or of
// exactly half the width's words (3·BITS/8+1 .. BITS/2 bits).
template <class V>
bench::Raw<V> WordDivisor(bench::Rng<V>& r, unsigned bits) {
  return {r.Random(bits), r.OfLength(r.Between(33, 64)), {}};
}
template <class V>
bench::Raw<V> HalfDivisor(bench::Rng<V>& r, unsigned bits) {
  return {r.Random(bits), r.OfLength(r.Between(3 * bits / 8 + 1, bits / 2)), {}};
}
// Values of random length 1..BITS, for decimal text of every size.
template <class V>
bench::Raw<V> AnyLength(bench::Rng<V>& r, unsigned bits) {
  return {r.OfLength(r.Between(1, bits)), {}, {}};
}

// The value of v as a V of L limbs (a word takes the low limb).
template <class V, std::size_t L, class Bits>
V Cast(const Bits& v) {
  if constexpr (numbers::Integer<V>) {
    std::array<typename V::BASE, V::kWords> w{};
    for (std::size_t i = 0; i < V::kWords; ++i) w[i] = v[i];
    return V(w);
  } else if constexpr (bench::BoostNumber<V>) {
    V x = 0;
    for (std::size_t i = L; i-- > 0;) x = (x << 64) | V(v[i]);
    return x;
  } else if constexpr (std::is_same_v<V, u64>) {
    return v[0];
  } else {
    V x;
    for (std::size_t i = 0; i < L; ++i) x.d[i] = v[i];
    return x;
  }
}

// Every table starts from the same seed, so a type and its peers get the same cases.
template <class T, class A = T, class B = A>
bench::Table<A, B, A> MakeTable(Maker<Value<Shape<T>::kLimbs>> make) {
  constexpr std::size_t L = Shape<T>::kLimbs;
  bench::Rng<Value<L>> rng(0x243F6A8885A308D3u);
  bench::Table<A, B, A> t;
  for (std::size_t i = 0; i < kCases; ++i) {
    const auto raw = make(rng, 64 * L);
    t.a.push_back(Cast<A, L>(raw.a));
    t.b.push_back(Cast<B, L>(raw.b));
    t.c.push_back(Cast<A, L>(raw.c));
  }
  return t;
}

// --- Decimal text -----------------------------------------------------------------------

using Digits = bench::Digits<numbers::TextCapacity<wide2048>>;

template <class T>
Digits ToDecimal(const T& v) {
  Digits out;
  if constexpr (Shape<T>::kLibrary) {
    out.n = numbers::ToChars(out.s, v, false);
  } else if constexpr (bench::BoostNumber<T>) {
    bench::BoostDigits(v, out);
  } else {
    bench::MpnDigits(v, out);
  }
  return out;
}

// --- Benchmarks -------------------------------------------------------------------------

template <class T>
void BM_Add(benchmark::State& state) {
  Run(state, MakeTable<T>(FullPair), [](const T& x, const T& y, const T&) { return x + y; });
}

// The product modulo 2^BITS of uniform factors.
template <class T>
void BM_Mul(benchmark::State& state) {
  Run(state, MakeTable<T>(FullPair), [](const T& x, const T& y, const T&) { return x * y; });
}

template <class T>
void BM_MulFull(benchmark::State& state) {
  using F = typename Shape<T>::Factor;
  Run(state, MakeTable<T, F>(FullPair),
      [](const F& x, const F& y, const F&) { return FullProduct(x, y); });
}

// Division by a 64-bit word: the library's word operand, Boost's limb overload, mpn_divrem_1.
template <class T>
void BM_DivWord(benchmark::State& state) {
  Run(state, MakeTable<T, T, u64>(WordDivisor), [](const T& n, u64 d, const T&) { return n / d; });
}
template <class T>
void BM_DivHalf(benchmark::State& state) {
  Run(state, MakeTable<T>(HalfDivisor), [](const T& n, const T& d, const T&) { return n / d; });
}

template <class T>
void BM_ToChars(benchmark::State& state) {
  Run(state, MakeTable<T>(AnyLength), [](const T& v, const T&, const T&) { return ToDecimal(v); });
}

#define NUMBERS_WIDE_ROWS(BM)       \
  BENCHMARK_TEMPLATE(BM, wide512);  \
  BENCHMARK_TEMPLATE(BM, uint512);  \
  BENCHMARK_TEMPLATE(BM, mpn8);     \
  BENCHMARK_TEMPLATE(BM, wide1024); \
  BENCHMARK_TEMPLATE(BM, uint1024); \
  BENCHMARK_TEMPLATE(BM, mpn16)

// 2048 bits, beside GMP only.
#define NUMBERS_2048_ROWS(BM)       \
  BENCHMARK_TEMPLATE(BM, wide2048); \
  BENCHMARK_TEMPLATE(BM, mpn32)

NUMBERS_WIDE_ROWS(BM_Add);
NUMBERS_WIDE_ROWS(BM_Mul);
NUMBERS_WIDE_ROWS(BM_MulFull);
NUMBERS_2048_ROWS(BM_MulFull);
NUMBERS_WIDE_ROWS(BM_DivWord);
NUMBERS_WIDE_ROWS(BM_DivHalf);
NUMBERS_2048_ROWS(BM_DivHalf);
NUMBERS_WIDE_ROWS(BM_ToChars);
NUMBERS_2048_ROWS(BM_ToChars);

}  // namespace
