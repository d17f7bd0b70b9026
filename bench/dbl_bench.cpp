// The two-word integers against the machine's integers of the same width, in one binary:
// dbluint<32> / uint64_t, dbluint<64> / unsigned __int128, and their signed twins. Each
// benchmark body is a template over the type, so BM_Op<dbluint32> and BM_Op<u64> run the same
// code on the same operands.
//
// Operands come from 1024-entry tables filled from a fixed seed before timing starts; the
// library type and its native peer get the same values (the same bits, cut to the width).
// Each table entry is one case, so successive iterations are independent (throughput).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "numbers/dbl.h"
#include "numbers/decimal.h"

namespace {

__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;

using u64 = std::uint64_t;
using i64 = std::int64_t;
using dbluint32 = numbers::dbluint<32>;
using dbluint64 = numbers::dbluint<64>;
using dblsint32 = numbers::dblsint<32>;
using dblsint64 = numbers::dblsint<64>;

// --- What a benchmark needs to know of a type ---------------------------------------------

// W: the word width (the type has 2W bits); Word and Half: the operand types of division by a
// word and by a half word; Unsigned: the twin that carries the low half of a wide dividend.
// The library's word operands are its word types, so that the word routines run; a native
// type divides by itself, whatever the size of the value.
template <class T>
struct Shape {
  static constexpr bool kLibrary = true;
  static constexpr unsigned W = T::W;
  static constexpr bool kSigned = T::is_signed;
  using Word = typename T::word_type;
  using Half = typename T::half_type;
  using Unsigned = typename T::unsigned_type;
};
template <class T, unsigned Width, bool S, class U>
struct NativeShape {
  static constexpr bool kLibrary = false;
  static constexpr unsigned W = Width;
  static constexpr bool kSigned = S;
  using Word = T;
  using Half = T;
  using Unsigned = U;
};
template <>
struct Shape<u64> : NativeShape<u64, 32, false, u64> {};
template <>
struct Shape<i64> : NativeShape<i64, 32, true, u64> {};
template <>
struct Shape<u128> : NativeShape<u128, 64, false, u128> {};
template <>
struct Shape<i128> : NativeShape<i128, 64, true, u128> {};

// --- Operand tables ---------------------------------------------------------------------

constexpr std::size_t kCases = 1024;
constexpr std::size_t kMask = kCases - 1;

// SplitMix64: the tables' source, seeded per table.
struct Rng {
  u64 state;
  u64 Next() {
    u64 z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  unsigned Between(unsigned lo, unsigned hi) {
    return lo + static_cast<unsigned>(Next() % (hi - lo + 1));
  }
  // Uniform below 2^bits (bits <= 128).
  u128 Random(unsigned bits) {
    const u128 v = (static_cast<u128>(Next()) << 64) | Next();
    return bits >= 128 ? v : v & ((u128{1} << bits) - 1);
  }
  // A value of exactly `len` bits (len >= 1).
  u128 OfLength(unsigned len) { return Random(len) | (u128{1} << (len - 1)); }
  // m or -m with equal chance, as the two's complement bits of 128; a cut to fewer bits
  // keeps the value.
  u128 Signed(u128 m) { return (Next() & 1) != 0 ? -m : m; }
};

// One case as raw bits: a and b, and c for the low half of a wide dividend.
struct Raw {
  u128 a, b, c;
};
using Maker = Raw (*)(Rng&, unsigned w);

// Both operands uniform over all 2W bits.
Raw FullPair(Rng& r, unsigned w) { return {r.Random(2 * w), r.Random(2 * w), 0}; }
// Unsigned operands for division: a uniform dividend, a divisor of a random bit length in the
// range of a half word (1..W/2), a word above that (W/2+1..W) or two words (W+1..2W).
Raw HalfDivisor(Rng& r, unsigned w) {
  return {r.Random(2 * w), r.OfLength(r.Between(1, w / 2)), 0};
}
Raw WordDivisor(Rng& r, unsigned w) {
  return {r.Random(2 * w), r.OfLength(r.Between(w / 2 + 1, w)), 0};
}
Raw TwoWordDivisor(Rng& r, unsigned w) {
  return {r.Random(2 * w), r.OfLength(r.Between(w + 1, 2 * w)), 0};
}
// Signed operands: a uniform dividend and a divisor of either sign whose magnitude has a
// random length in the word (W/2+1..W-1) or two-word (W+1..2W-1) range of the signed type.
Raw SignedWordDivisor(Rng& r, unsigned w) {
  return {r.Random(2 * w), r.Signed(r.OfLength(r.Between(w / 2 + 1, w - 1))), 0};
}
Raw SignedTwoWordDivisor(Rng& r, unsigned w) {
  return {r.Random(2 * w), r.Signed(r.OfLength(r.Between(w + 1, 2 * w - 1))), 0};
}
// Signed factors whose product fits (so the native product is defined): the lengths of the
// magnitudes add up to at most 2W - 1; a factor fits in one word about half of the time.
Raw SignedProductFits(Rng& r, unsigned w) {
  const unsigned la = r.Between(1, 2 * w - 2);
  const unsigned lb = r.Between(1, 2 * w - 1 - la);
  return {r.Signed(r.OfLength(la)), r.Signed(r.OfLength(lb)), 0};
}
// The wide dividend of a fixed-point quotient with the radix point between the words:
// x·2^W over d, both signed of random length 1..2W-1. Most quotients fit; one whose x is
// W or more bits longer than d saturates.
Raw FixedPointQuotient(Rng& r, unsigned w) {
  const auto x = static_cast<i128>(r.Signed(r.OfLength(r.Between(1, 2 * w - 1))));
  const u128 d = r.Signed(r.OfLength(r.Between(1, 2 * w - 1)));
  return {static_cast<u128>(x >> w), d, static_cast<u128>(x) << w};
}
// Values of random length 1..2W, for decimal text of every size.
Raw AnyLength(Rng& r, unsigned w) { return {r.OfLength(r.Between(1, 2 * w)), 0, 0}; }

// The low bits of v as V: the words of a library type, the value of a native one.
template <class V>
V Cast(u128 v) {
  if constexpr (requires { V::W; }) {
    using B = typename V::BASE;
    return V(static_cast<B>(v), static_cast<B>(v >> V::W));
  } else {
    return static_cast<V>(v);
  }
}

template <class A, class B, class C>
struct Table {
  std::vector<A> a;
  std::vector<B> b;
  std::vector<C> c;
};

// Every table starts from the same seed, so a type and its peer get the same cases.
template <class A, class B = A, class C = A>
Table<A, B, C> MakeTable(Maker make) {
  Rng rng{0x243F6A8885A308D3u};
  Table<A, B, C> t;
  for (std::size_t i = 0; i < kCases; ++i) {
    const Raw raw = make(rng, Shape<A>::W);
    t.a.push_back(Cast<A>(raw.a));
    t.b.push_back(Cast<B>(raw.b));
    t.c.push_back(Cast<C>(raw.c));
  }
  return t;
}

// The timed loop: op on case i, i + 1, ... of the table, the result kept.
template <class A, class B, class C, class Op>
void Run(benchmark::State& state, const Table<A, B, C>& t, Op op) {
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = op(t.a[i], t.b[i], t.c[i]);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & kMask;
  }
}

// --- Operations whose syntax differs between the library and the machine -----------------

template <class T>
struct Wide {
  T lo, hi;
};

template <unsigned W, class B>
Wide<numbers::dbluint<W, B>> FullProduct(const numbers::dbluint<W, B>& x,
                                         const numbers::dbluint<W, B>& y) {
  Wide<numbers::dbluint<W, B>> p;
  MulFull(x, y, p.lo, p.hi);
  return p;
}
Wide<u64> FullProduct(u64 x, u64 y) {
  const u128 p = static_cast<u128>(x) * y;
  return {static_cast<u64>(p), static_cast<u64>(p >> 64)};
}
// 128 × 128 -> 256 from the four 64 × 64 -> 128 products of the halves.
Wide<u128> FullProduct(u128 x, u128 y) {
  const u128 m = ~u128{0} >> 64;
  const u128 x0 = x & m, x1 = x >> 64, y0 = y & m, y1 = y >> 64;
  const u128 p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
  const u128 mid = (p00 >> 64) + (p01 & m) + (p10 & m);  // < 3·2^64, no overflow
  return {(mid << 64) | (p00 & m), p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64)};
}

// Decimal digits into buf (room for 48 characters), returning their number.
template <class T>
int ToDecimal(char* buf, const T& v) {
  if constexpr (Shape<T>::kLibrary) {
    return numbers::ToChars(buf, v, false);
  } else if constexpr (std::is_same_v<T, u64>) {
    return static_cast<int>(std::to_chars(buf, buf + 48, v).ptr - buf);
  } else {
    char digits[48];
    char* p = digits + 48;
    T x = v;
    do {
      *--p = static_cast<char>('0' + static_cast<int>(x % 10));
      x /= 10;
    } while (x != 0);
    const auto n = digits + 48 - p;
    for (std::ptrdiff_t k = 0; k < n; ++k) buf[k] = p[k];
    return static_cast<int>(n);
  }
}

template <class T>
T FromDecimal(const char* p, int n) {
  T v{};
  if constexpr (Shape<T>::kLibrary) {
    numbers::FromText(v, p, n);
  } else if constexpr (std::is_same_v<T, u64>) {
    std::from_chars(p, p + n, v);
  } else {
    for (int k = 0; k < n && p[k] >= '0' && p[k] <= '9'; ++k) {
      v = v * 10 + static_cast<T>(p[k] - '0');
    }
  }
  return v;
}

// The quotient of high·2^(2W) + low over d, clamped to the type's range. The clamp of the
// native peer is the plain one; the library saturates only when the magnitude quotient needs
// more than 2W bits and wraps it otherwise, which gives the same work per case.
template <unsigned W, class B>
numbers::dblsint<W, B> WideQuotient(const numbers::dblsint<W, B>& high,
                                    const numbers::dblsint<W, B>& d,
                                    const numbers::dbluint<W, B>& low) {
  numbers::dblsint<W, B> q;
  DivWideSat(high, d, low, q);
  return q;
}
i64 WideQuotient(i64 high, i64 d, u64 low) {
  const i128 n = static_cast<i128>(static_cast<u128>(high) << 64 | low);
  const i128 q = n / d;
  constexpr i128 kMax = INT64_MAX, kMin = INT64_MIN;
  return static_cast<i64>(q > kMax ? kMax : q < kMin ? kMin : q);
}

// --- Benchmarks -------------------------------------------------------------------------

template <class T>
void BM_Add(benchmark::State& state) {
  Run(state, MakeTable<T>(FullPair), [](const T& x, const T& y, const T&) { return x + y; });
}

template <class T>
void BM_Less(benchmark::State& state) {
  Run(state, MakeTable<T>(FullPair), [](const T& x, const T& y, const T&) { return x < y; });
}

// Unsigned factors are uniform over all bits (the product wraps); signed ones have a product
// that fits, which the native signed product requires.
template <class T>
void BM_Mul(benchmark::State& state) {
  const auto t = MakeTable<T>(Shape<T>::kSigned ? SignedProductFits : FullPair);
  Run(state, t, [](const T& x, const T& y, const T&) { return x * y; });
}

template <class T>
void BM_MulFull(benchmark::State& state) {
  Run(state, MakeTable<T>(FullPair),
      [](const T& x, const T& y, const T&) { return FullProduct(x, y); });
}

template <class T, class D>
void Divide(benchmark::State& state, Maker make) {
  Run(state, MakeTable<T, D>(make), [](const T& n, const D& d, const T&) { return n / d; });
}
template <class T>
void BM_DivHalf(benchmark::State& state) {
  Divide<T, typename Shape<T>::Half>(state, HalfDivisor);
}
template <class T>
void BM_DivWord(benchmark::State& state) {
  Divide<T, typename Shape<T>::Word>(state, Shape<T>::kSigned ? SignedWordDivisor : WordDivisor);
}
template <class T>
void BM_DivTwoWord(benchmark::State& state) {
  Divide<T, T>(state, Shape<T>::kSigned ? SignedTwoWordDivisor : TwoWordDivisor);
}

template <class T, class D>
void Modulo(benchmark::State& state, Maker make) {
  Run(state, MakeTable<T, D>(make), [](const T& n, const D& d, const T&) { return n % d; });
}
template <class T>
void BM_ModWord(benchmark::State& state) {
  Modulo<T, typename Shape<T>::Word>(state, Shape<T>::kSigned ? SignedWordDivisor : WordDivisor);
}
template <class T>
void BM_ModTwoWord(benchmark::State& state) {
  Modulo<T, T>(state, Shape<T>::kSigned ? SignedTwoWordDivisor : TwoWordDivisor);
}

// The double-length quotient (high·2^(2W) + low) / d with high below d, as the reciprocals and
// the fixed-point quotients use it.
Raw WideBelowDivisor(Rng& r, unsigned w) {
  const u128 d = r.OfLength(r.Between(w + 1, 2 * w));
  return {r.Random(2 * w) % d, d, r.Random(2 * w)};
}
template <class T>
T WideQuotientBelow(const T& high, const T& d, const T& low) {
  if constexpr (Shape<T>::kLibrary) {
    T q;
    DivWide(high, d, low, q);
    return q;
  } else {
    // A 128-bit dividend over a 64-bit divisor; the 256-bit form has no native peer.
    const u128 n = static_cast<u128>(high) << 64 | low;
    return static_cast<T>(n / d);
  }
}
template <class T>
void BM_DivWide(benchmark::State& state) {
  Run(state, MakeTable<T>(WideBelowDivisor), [](const T& high, const T& d, const T& low) {
    return WideQuotientBelow(high, d, low);
  });
}

template <class T>
void BM_RecipPrepare(benchmark::State& state) {
  Run(state, MakeTable<T>(TwoWordDivisor), [](const T&, const T& d, const T&) {
    T m;
    const int code = RecipPrepare(d, m);
    return m.N0 + static_cast<typename T::BASE>(code);
  });
}

// Division by a prepared reciprocal against plain division by the same divisor. Each divisor
// is prepared once, before timing, and serves 64 dividends in a row, as a prepared divisor
// is meant to.
template <class T>
void RecipBench(benchmark::State& state, Maker make) {
  const auto t = MakeTable<T>(make);
  std::vector<T> m(kCases);
  std::vector<int> code(kCases);
  if constexpr (Shape<T>::kLibrary) {
    for (std::size_t j = 0; j < kCases; ++j) code[j] = RecipPrepare(t.b[j], m[j]);
  }
  std::size_t k = 0;
  for (auto _ : state) {
    const std::size_t i = k & kMask, j = (k >> 6) & kMask;
    T q;
    if constexpr (Shape<T>::kLibrary) {
      RecipDivide(q, t.a[i], m[j], code[j]);
    } else {
      q = t.a[i] / t.b[j];
    }
    benchmark::DoNotOptimize(q);
    ++k;
  }
}
template <class T>
void BM_RecipDivideWord(benchmark::State& state) {
  RecipBench<T>(state, WordDivisor);
}
template <class T>
void BM_RecipDivideTwoWord(benchmark::State& state) {
  RecipBench<T>(state, TwoWordDivisor);
}

// Decimal output without allocation: the library's ToChars against std::to_chars (64 bits)
// or a loop dividing by 10 (128 bits).
template <class T>
void BM_ToChars(benchmark::State& state) {
  Run(state, MakeTable<T>(AnyLength), [](const T& v, const T&, const T&) {
    char buf[48];
    const int n = ToDecimal(buf, v);
    benchmark::DoNotOptimize(buf);
    return n;
  });
}
// The library's ToText: ToChars into a new reference-counted text (one heap block each).
template <class T>
void BM_ToText(benchmark::State& state) {
  Run(state, MakeTable<T>(AnyLength),
      [](const T& v, const T&, const T&) { return numbers::ToText(v, false); });
}

template <class T>
void BM_FromText(benchmark::State& state) {
  const auto t = MakeTable<T>(AnyLength);
  std::vector<char> chars(kCases * 48);
  std::vector<int> len(kCases);
  for (std::size_t i = 0; i < kCases; ++i) len[i] = ToDecimal(&chars[i * 48], t.a[i]);
  std::size_t i = 0;
  for (auto _ : state) {
    T v = FromDecimal<T>(&chars[i * 48], len[i]);
    benchmark::DoNotOptimize(v);
    i = (i + 1) & kMask;
  }
}

template <class T>
void BM_DivWideSat(benchmark::State& state) {
  using U = typename Shape<T>::Unsigned;
  Run(state, MakeTable<T, T, U>(FixedPointQuotient),
      [](const T& high, const T& d, const U& low) { return WideQuotient(high, d, low); });
}

// Unsigned, 64 bits.
BENCHMARK_TEMPLATE(BM_Add, dbluint32);
BENCHMARK_TEMPLATE(BM_Add, u64);
BENCHMARK_TEMPLATE(BM_Less, dbluint32);
BENCHMARK_TEMPLATE(BM_Less, u64);
BENCHMARK_TEMPLATE(BM_Mul, dbluint32);
BENCHMARK_TEMPLATE(BM_Mul, u64);
BENCHMARK_TEMPLATE(BM_MulFull, dbluint32);
BENCHMARK_TEMPLATE(BM_MulFull, u64);
BENCHMARK_TEMPLATE(BM_DivHalf, dbluint32);
BENCHMARK_TEMPLATE(BM_DivHalf, u64);
BENCHMARK_TEMPLATE(BM_DivWord, dbluint32);
BENCHMARK_TEMPLATE(BM_DivWord, u64);
BENCHMARK_TEMPLATE(BM_DivTwoWord, dbluint32);
BENCHMARK_TEMPLATE(BM_DivTwoWord, u64);
BENCHMARK_TEMPLATE(BM_ModWord, dbluint32);
BENCHMARK_TEMPLATE(BM_ModWord, u64);
BENCHMARK_TEMPLATE(BM_ModTwoWord, dbluint32);
BENCHMARK_TEMPLATE(BM_ModTwoWord, u64);
BENCHMARK_TEMPLATE(BM_DivWide, dbluint32);
BENCHMARK_TEMPLATE(BM_DivWide, u64);
BENCHMARK_TEMPLATE(BM_RecipPrepare, dbluint32);
BENCHMARK_TEMPLATE(BM_RecipDivideWord, dbluint32);
BENCHMARK_TEMPLATE(BM_RecipDivideWord, u64);
BENCHMARK_TEMPLATE(BM_RecipDivideTwoWord, dbluint32);
BENCHMARK_TEMPLATE(BM_RecipDivideTwoWord, u64);
BENCHMARK_TEMPLATE(BM_ToChars, dbluint32);
BENCHMARK_TEMPLATE(BM_ToChars, u64);
BENCHMARK_TEMPLATE(BM_ToText, dbluint32);
BENCHMARK_TEMPLATE(BM_FromText, dbluint32);
BENCHMARK_TEMPLATE(BM_FromText, u64);

// Unsigned, 128 bits.
BENCHMARK_TEMPLATE(BM_Add, dbluint64);
BENCHMARK_TEMPLATE(BM_Add, u128);
BENCHMARK_TEMPLATE(BM_Less, dbluint64);
BENCHMARK_TEMPLATE(BM_Less, u128);
BENCHMARK_TEMPLATE(BM_Mul, dbluint64);
BENCHMARK_TEMPLATE(BM_Mul, u128);
BENCHMARK_TEMPLATE(BM_MulFull, dbluint64);
BENCHMARK_TEMPLATE(BM_MulFull, u128);
BENCHMARK_TEMPLATE(BM_DivHalf, dbluint64);
BENCHMARK_TEMPLATE(BM_DivHalf, u128);
BENCHMARK_TEMPLATE(BM_DivWord, dbluint64);
BENCHMARK_TEMPLATE(BM_DivWord, u128);
BENCHMARK_TEMPLATE(BM_DivTwoWord, dbluint64);
BENCHMARK_TEMPLATE(BM_DivTwoWord, u128);
BENCHMARK_TEMPLATE(BM_ModWord, dbluint64);
BENCHMARK_TEMPLATE(BM_ModWord, u128);
BENCHMARK_TEMPLATE(BM_ModTwoWord, dbluint64);
BENCHMARK_TEMPLATE(BM_ModTwoWord, u128);
BENCHMARK_TEMPLATE(BM_DivWide, dbluint64);
BENCHMARK_TEMPLATE(BM_RecipPrepare, dbluint64);
BENCHMARK_TEMPLATE(BM_RecipDivideWord, dbluint64);
BENCHMARK_TEMPLATE(BM_RecipDivideWord, u128);
BENCHMARK_TEMPLATE(BM_RecipDivideTwoWord, dbluint64);
BENCHMARK_TEMPLATE(BM_RecipDivideTwoWord, u128);
BENCHMARK_TEMPLATE(BM_ToChars, dbluint64);
BENCHMARK_TEMPLATE(BM_ToChars, u128);
BENCHMARK_TEMPLATE(BM_ToText, dbluint64);
BENCHMARK_TEMPLATE(BM_FromText, dbluint64);
BENCHMARK_TEMPLATE(BM_FromText, u128);

// Signed, 64 bits.
BENCHMARK_TEMPLATE(BM_Mul, dblsint32);
BENCHMARK_TEMPLATE(BM_Mul, i64);
BENCHMARK_TEMPLATE(BM_DivWord, dblsint32);
BENCHMARK_TEMPLATE(BM_DivWord, i64);
BENCHMARK_TEMPLATE(BM_DivTwoWord, dblsint32);
BENCHMARK_TEMPLATE(BM_DivTwoWord, i64);
BENCHMARK_TEMPLATE(BM_ModTwoWord, dblsint32);
BENCHMARK_TEMPLATE(BM_ModTwoWord, i64);
BENCHMARK_TEMPLATE(BM_DivWideSat, dblsint32);
BENCHMARK_TEMPLATE(BM_DivWideSat, i64);

// Signed, 128 bits. DivWideSat has no native peer here: there is no 256-bit dividend.
BENCHMARK_TEMPLATE(BM_Mul, dblsint64);
BENCHMARK_TEMPLATE(BM_Mul, i128);
BENCHMARK_TEMPLATE(BM_DivWord, dblsint64);
BENCHMARK_TEMPLATE(BM_DivWord, i128);
BENCHMARK_TEMPLATE(BM_DivTwoWord, dblsint64);
BENCHMARK_TEMPLATE(BM_DivTwoWord, i128);
BENCHMARK_TEMPLATE(BM_ModTwoWord, dblsint64);
BENCHMARK_TEMPLATE(BM_ModTwoWord, i128);
BENCHMARK_TEMPLATE(BM_DivWideSat, dblsint64);

}  // namespace
