// The two-word integers against the machine's integers of the same width, in one binary:
// dbluint<32> / uint64_t, dbluint<64> / unsigned __int128, and their signed twins. Each
// benchmark body is a template over the type, so BM_Op<dbluint32> and BM_Op<u64> run the same
// code on the same operands.
//
// Operands come from 1024-entry tables filled from a fixed seed before timing starts; the
// library type and its native peer get the same values (the same bits, cut to the width).
// Each table entry is one case, so successive iterations are independent (throughput). The
// division rows of every divisor length at 128 bits run on 4,096 cases and on 65,536, more
// than the branch predictor learns. Every benchmark's label is a digest of its results
// (bench/common.h), so that the library and its peer show the same digest when they agree.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "common.h"
#include "numbers/dbl.h"
#include "numbers/decimal.h"

namespace {

using bench::FullProduct;
using bench::i128;
using bench::i64;
using bench::RunRound;
using bench::Table;
using bench::u128;
using bench::u64;
using bench::Wide;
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

// One case as raw bits: a and b, and c for the low half of a wide dividend. The signed
// values are the two's complement bits of 128; a cut to fewer bits keeps the value.
using Rng = bench::Rng<u128>;
using Raw = bench::Raw<u128>;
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
  return {r.Random(2 * w), r.Signed(r.OfLength(r.Between(w / 2 + 1, w - 1)), 2 * w), 0};
}
Raw SignedTwoWordDivisor(Rng& r, unsigned w) {
  return {r.Random(2 * w), r.Signed(r.OfLength(r.Between(w + 1, 2 * w - 1)), 2 * w), 0};
}
// Signed factors whose product fits (so the native product is defined): the lengths of the
// magnitudes add up to at most 2W - 1; a factor fits in one word about half of the time.
Raw SignedProductFits(Rng& r, unsigned w) {
  const unsigned la = r.Between(1, 2 * w - 2);
  const unsigned lb = r.Between(1, 2 * w - 1 - la);
  return {r.Signed(r.OfLength(la), 2 * w), r.Signed(r.OfLength(lb), 2 * w), 0};
}
// The wide dividend of a fixed-point quotient with the radix point between the words:
// x·2^W over d, both signed of random length 1..2W-1. Most quotients fit; one whose x is
// W or more bits longer than d saturates.
Raw FixedPointQuotient(Rng& r, unsigned w) {
  const auto x = static_cast<i128>(r.Signed(r.OfLength(r.Between(1, 2 * w - 1)), 2 * w));
  const u128 d = r.Signed(r.OfLength(r.Between(1, 2 * w - 1)), 2 * w);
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

// Every table starts from the same seed, so a type and its peer get the same cases; `cases`
// is a power of two.
template <class A, class B = A, class C = A>
Table<A, B, C> MakeTable(Maker make, std::size_t cases = kCases) {
  Rng rng(0x243F6A8885A308D3u);
  Table<A, B, C> t;
  for (std::size_t i = 0; i < cases; ++i) {
    const Raw raw = make(rng, Shape<A>::W);
    t.a.push_back(Cast<A>(raw.a));
    t.b.push_back(Cast<B>(raw.b));
    t.c.push_back(Cast<C>(raw.c));
  }
  return t;
}

// --- Operations whose syntax differs between the library and the machine -----------------

// unsigned __int128 written as a program would write it for speed: 19-digit pieces split off
// by divisions by 10^19 (calls of __udivti3), each piece written two digits at a time from a
// table of "00" to "99". A peer of the library's decimal text only.
struct u128pieces {
  explicit u128pieces(u128 x) : v(x) {}
  u128 v;
};
template <>
struct Shape<u128pieces> : NativeShape<u128pieces, 64, false, u128> {};

constexpr std::array<char, 200> kPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();
// The two digits of v < 100, written before p.
char* PutPair(char* p, u64 v) {
  p -= 2;
  std::memcpy(p, &kPairs[2 * v], 2);
  return p;
}
// The 19 digits of a piece v < 10^19, leading zeros included, written before p.
char* PutPiece(char* p, u64 v) {
  for (int k = 0; k < 9; ++k) {
    p = PutPair(p, v % 100);
    v /= 100;
  }
  *--p = static_cast<char>('0' + v);
  return p;
}
// The digits of v without leading zeros, written before p.
char* PutTop(char* p, u64 v) {
  for (; v >= 100; v /= 100) p = PutPair(p, v % 100);
  if (v >= 10) return PutPair(p, v);
  *--p = static_cast<char>('0' + v);
  return p;
}

using Digits = bench::Digits<48>;

// Decimal digits: the library's ToChars, std::to_chars at 64 bits, a loop dividing by 10 at
// 128 bits, and the pieces of u128pieces.
template <class T>
BENCH_INLINE inline Digits ToDecimal(const T& v) {
  Digits out;
  if constexpr (Shape<T>::kLibrary) {
    out.n = numbers::ToChars(out.s, v, false);
  } else if constexpr (std::is_same_v<T, u64>) {
    out.n = static_cast<int>(std::to_chars(out.s, out.s + sizeof out.s, v).ptr - out.s);
  } else if constexpr (std::is_same_v<T, u128pieces>) {
    constexpr u64 kPiece = 10000000000000000000u;  // 10^19
    char digits[48];
    char* p = digits + 48;
    u128 x = v.v;
    while (x >> 64 != 0) {
      const u128 q = x / kPiece;
      p = PutPiece(p, static_cast<u64>(x - q * kPiece));
      x = q;
    }
    p = PutTop(p, static_cast<u64>(x));
    out.n = static_cast<int>(digits + 48 - p);
    std::memcpy(out.s, p, static_cast<std::size_t>(out.n));
  } else {
    char digits[48];
    char* p = digits + 48;
    T x = v;
    do {
      *--p = static_cast<char>('0' + static_cast<int>(x % 10));
      x /= 10;
    } while (x != 0);
    const auto n = digits + 48 - p;
    for (std::ptrdiff_t k = 0; k < n; ++k) out.s[k] = p[k];
    out.n = static_cast<int>(n);
  }
  return out;
}

template <class T>
BENCH_INLINE inline T FromDecimal(const char* p, int n) {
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

// The quotient of high·2^(2W) + low over d, saturated when its magnitude needs more than 2W
// bits (and wrapped otherwise, as the library's is).
template <unsigned W, class B>
BENCH_INLINE inline numbers::dblsint<W, B> WideQuotient(const numbers::dblsint<W, B>& high,
                                                        const numbers::dblsint<W, B>& d,
                                                        const numbers::dbluint<W, B>& low) {
  numbers::dblsint<W, B> q;
  DivWideSat(high, d, low, q);
  return q;
}
BENCH_INLINE inline i64 WideQuotient(i64 high, i64 d, u64 low) {
  const i128 n = static_cast<i128>(static_cast<u128>(high) << 64 | low);
  return bench::SaturatedQuotient(n / d);
}

// --- Benchmarks -------------------------------------------------------------------------

template <class T>
void BM_Add(benchmark::State& state) {
  RunRound(state, MakeTable<T>(FullPair),
           [](const T& x, const T& y, const T&) BENCH_INLINE { return x + y; });
}

template <class T>
void BM_Sub(benchmark::State& state) {
  RunRound(state, MakeTable<T>(FullPair),
           [](const T& x, const T& y, const T&) BENCH_INLINE { return x - y; });
}

template <class T>
void BM_Less(benchmark::State& state) {
  RunRound(state, MakeTable<T>(FullPair),
           [](const T& x, const T& y, const T&) BENCH_INLINE { return x < y; });
}

// Unsigned factors are uniform over all bits (the product wraps); signed ones have a product
// that fits, which the native signed product requires.
template <class T>
void BM_Mul(benchmark::State& state) {
  const auto t = MakeTable<T>(Shape<T>::kSigned ? SignedProductFits : FullPair);
  RunRound(state, t, [](const T& x, const T& y, const T&) BENCH_INLINE { return x * y; });
}

template <class T>
void BM_MulFull(benchmark::State& state) {
  RunRound(state, MakeTable<T>(FullPair),
           [](const T& x, const T& y, const T&) BENCH_INLINE { return FullProduct(x, y); });
}

template <class T, class D>
void Divide(benchmark::State& state, Maker make, std::size_t cases = kCases) {
  RunRound(state, MakeTable<T, D>(make, cases),
           [](const T& n, const D& d, const T&) BENCH_INLINE { return n / d; });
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
  RunRound(state, MakeTable<T, D>(make),
           [](const T& n, const D& d, const T&) BENCH_INLINE { return n % d; });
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
BENCH_INLINE inline T WideQuotientBelow(const T& high, const T& d, const T& low) {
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
  RunRound(state, MakeTable<T>(WideBelowDivisor),
           [](const T& high, const T& d, const T& low)
               BENCH_INLINE { return WideQuotientBelow(high, d, low); });
}

template <class T>
void BM_RecipPrepare(benchmark::State& state) {
  RunRound(state, MakeTable<T>(TwoWordDivisor), [](const T&, const T& d, const T&) BENCH_INLINE {
    T m;
    const int code = RecipPrepare(d, m);
    return m.N0 + static_cast<typename T::BASE>(code);
  });
}

template <class T>
void BM_RecipDivideWord(benchmark::State& state) {
  bench::RunRecip(state, MakeTable<T>(WordDivisor));
}
template <class T>
void BM_RecipDivideTwoWord(benchmark::State& state) {
  bench::RunRecip(state, MakeTable<T>(TwoWordDivisor));
}

// Decimal output without allocation: the library's ToChars against std::to_chars (64 bits),
// a loop dividing by 10 (128 bits) and the pieces of u128pieces.
template <class T>
void BM_ToChars(benchmark::State& state) {
  RunRound(state, MakeTable<T>(AnyLength),
           [](const T& v, const T&, const T&) BENCH_INLINE { return ToDecimal(v); });
}
// The library's ToText: ToChars into a new reference-counted text (one heap block each).
template <class T>
void BM_ToText(benchmark::State& state) {
  RunRound(state, MakeTable<T>(AnyLength),
           [](const T& v, const T&, const T&) BENCH_INLINE { return numbers::ToText(v, false); });
}

template <class T>
void BM_FromText(benchmark::State& state) {
  const auto t = MakeTable<T>(AnyLength);
  std::vector<char> chars(kCases * 48);
  std::vector<int> len(kCases);
  for (std::size_t i = 0; i < kCases; ++i) {
    const Digits d = ToDecimal(t.a[i]);
    std::memcpy(&chars[i * 48], d.s, static_cast<std::size_t>(d.n));
    len[i] = d.n;
  }
  RunRound(state, kCases,
           [&](std::size_t i) BENCH_INLINE { return FromDecimal<T>(&chars[i * 48], len[i]); });
}

// Unsigned division at 128 bits by divisors of every length, against __udivti3: exactly one
// word, 1..W bits (as a two-word divisor and as the word type), exactly two words, W+1..2W
// bits and 1..2W bits; the dividends uniform. The argument is the number of cases: __udivti3
// and the library take quick paths on the operands (a quotient that a compare decides, a
// divisor within a word), whose branches the predictor learns of 4,096 cases repeated but not
// of 65,536.
Raw ExactWordDivisor(Rng& r, unsigned w) { return {r.Random(2 * w), r.OfLength(w), 0}; }
Raw UpToWordDivisor(Rng& r, unsigned w) {
  return {r.Random(2 * w), r.OfLength(r.Between(1, w)), 0};
}
Raw ExactTwoWordDivisor(Rng& r, unsigned w) { return {r.Random(2 * w), r.OfLength(2 * w), 0}; }
Raw AnyDivisor(Rng& r, unsigned w) { return {r.Random(2 * w), r.OfLength(r.Between(1, 2 * w)), 0}; }
std::size_t Cases(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}
template <class T>
void BM_DivExact64(benchmark::State& state) {
  Divide<T, T>(state, ExactWordDivisor, Cases(state));
}
template <class T>
void BM_Div1To64(benchmark::State& state) {
  Divide<T, T>(state, UpToWordDivisor, Cases(state));
}
template <class T>
void BM_DivU64(benchmark::State& state) {
  Divide<T, u64>(state, UpToWordDivisor, Cases(state));
}
template <class T>
void BM_DivExact128(benchmark::State& state) {
  Divide<T, T>(state, ExactTwoWordDivisor, Cases(state));
}
template <class T>
void BM_Div65To128(benchmark::State& state) {
  Divide<T, T>(state, TwoWordDivisor, Cases(state));
}
template <class T>
void BM_Div1To128(benchmark::State& state) {
  Divide<T, T>(state, AnyDivisor, Cases(state));
}

template <class T>
void BM_DivWideSat(benchmark::State& state) {
  using U = typename Shape<T>::Unsigned;
  RunRound(state, MakeTable<T, T, U>(FixedPointQuotient),
           [](const T& high, const T& d, const U& low)
               BENCH_INLINE { return WideQuotient(high, d, low); });
}

// Unsigned, 64 bits.
BENCHMARK_TEMPLATE(BM_Add, dbluint32);
BENCHMARK_TEMPLATE(BM_Add, u64);
BENCHMARK_TEMPLATE(BM_Sub, dbluint32);
BENCHMARK_TEMPLATE(BM_Sub, u64);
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
BENCHMARK_TEMPLATE(BM_Sub, dbluint64);
BENCHMARK_TEMPLATE(BM_Sub, u128);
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
BENCHMARK_TEMPLATE(BM_ToChars, u128pieces);
BENCHMARK_TEMPLATE(BM_ToText, dbluint64);
BENCHMARK_TEMPLATE(BM_FromText, dbluint64);
BENCHMARK_TEMPLATE(BM_FromText, u128);
#define NUMBERS_DIV128_ROWS(BM)                             \
  BENCHMARK_TEMPLATE(BM, dbluint64)->Arg(4096)->Arg(65536); \
  BENCHMARK_TEMPLATE(BM, u128)->Arg(4096)->Arg(65536)
NUMBERS_DIV128_ROWS(BM_DivExact64);
NUMBERS_DIV128_ROWS(BM_Div1To64);
NUMBERS_DIV128_ROWS(BM_DivU64);
NUMBERS_DIV128_ROWS(BM_DivExact128);
NUMBERS_DIV128_ROWS(BM_Div65To128);
NUMBERS_DIV128_ROWS(BM_Div1To128);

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
