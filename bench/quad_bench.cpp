// The four-word integers against their peers, in one binary:
//   quaduint<64> (256 bits) / Boost uint256_t / GMP's mpn layer on four limbs,
//   quaduint<32> (128 bits) / unsigned __int128,
//   quadsint<32> / __int128 and quadsint<64> / Boost int256_t, each signed row also run by the
//   unsigned twin on the magnitudes of the same operands, so that the cost of the sign shows
//   as a ratio measured in the same run.
// Each benchmark body is a template over the type, so BM_Op<quaduint64> and BM_Op<uint256> run
// the same code on the same operands.
//
// Operands come from 1024-entry tables filled from a fixed seed before timing starts; every
// type of a row gets the same values (the same bits, cut to the width). Each table entry is one
// case, so successive iterations are independent (throughput).
//
// Every benchmark's label is a digest of its results over the 1024 cases (bench/common.h):
// the magnitudes of the results (and the digits of a text), so that the library, its peers
// and the unsigned twin of a signed row show the same digest when they agree.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "common.h"
#include "numbers/decimal.h"
#include "numbers/quad.h"
#include "numbers/startup.h"

namespace {

using bench::FullProduct;
using bench::i128;
using bench::i64;
using bench::Magnitude;
using bench::Run;
using bench::RunCases;
using bench::TopBit;
using bench::u128;
using bench::u64;
using bench::Wide;
using quaduint32 = numbers::quaduint<32>;
using quaduint64 = numbers::quaduint<64>;
using quadsint32 = numbers::quadsint<32>;
using quadsint64 = numbers::quadsint<64>;
using uint256 = boost::multiprecision::uint256_t;
using int256 = boost::multiprecision::int256_t;
using uint512 = boost::multiprecision::uint512_t;

// The fixed-width Boost types evaluate every operator at once (no expression templates), so a
// result held in `auto` is a number.
static_assert(std::is_same_v<decltype(uint256() * uint256()), uint256> &&
              std::is_same_v<decltype(int256() / int256()), int256>);

using mpn4 = bench::mpn<4>;
using mpn8 = bench::mpn<8>;

// --- What a benchmark needs to know of a type ---------------------------------------------

// kBits: the width; Word and Narrow: the operand types of division by a word and by a two-word
// value; Factor: the operand type of the full product. The library's word and two-word
// operands are its word and narrow types, so that their routines run; Boost divides by a limb
// through its own limb overload, the mpn layer by mpn_divrem_1, and a native type divides by
// itself, whatever the size of the value.
template <class T>
struct Shape {
  static constexpr bool kLibrary = true;
  static constexpr unsigned kBits = T::BITS;
  static constexpr bool kSigned = T::is_signed;
  using Word = typename T::word_type;
  using Narrow = typename T::narrow_type;
  using Factor = T;
};
template <unsigned Bits, bool S, class Wd, class N, class F>
struct PeerShape {
  static constexpr bool kLibrary = false;
  static constexpr unsigned kBits = Bits;
  static constexpr bool kSigned = S;
  using Word = Wd;
  using Narrow = N;
  using Factor = F;
};
// Boost multiplies 256 by 256 bits into 512 in its 512-bit type; the operands of that product
// are stored in it, so that the timed code converts nothing.
template <>
struct Shape<uint256> : PeerShape<256, false, u64, uint256, uint512> {};
template <>
struct Shape<int256> : PeerShape<256, true, i64, int256, int256> {};
template <>
struct Shape<mpn4> : PeerShape<256, false, mp_limb_t, mpn4, mpn4> {};
template <>
struct Shape<u128> : PeerShape<128, false, u128, u128, u128> {};
template <>
struct Shape<i128> : PeerShape<128, true, i128, i128, i128> {};

// --- Operand tables ---------------------------------------------------------------------

constexpr std::size_t kCases = 1024;
constexpr std::size_t kMask = kCases - 1;

// A value of up to 256 bits, least significant word first; a table's values are cut to the
// width of its type, the signed ones in two's complement of that width.
using Bits = bench::Bits<4>;
using Rng = bench::Rng<Bits>;
using Raw = bench::Raw<Bits>;
using Maker = Raw (*)(Rng&, unsigned bits);

// Both operands uniform over all bits.
Raw FullPair(Rng& r, unsigned bits) { return {r.Random(bits), r.Random(bits), {}}; }
// A uniform dividend and a divisor of a random bit length in the range of one word (above a
// half word: BITS/8+1 .. BITS/4), of two words (BITS/4+1 .. BITS/2) or of four
// (3·BITS/4+1 .. BITS).
Raw WordDivisor(Rng& r, unsigned bits) {
  return {r.Random(bits), r.OfLength(r.Between(bits / 8 + 1, bits / 4)), {}};
}
Raw TwoWordDivisor(Rng& r, unsigned bits) {
  return {r.Random(bits), r.OfLength(r.Between(bits / 4 + 1, bits / 2)), {}};
}
Raw FourWordDivisor(Rng& r, unsigned bits) {
  return {r.Random(bits), r.OfLength(r.Between(3 * bits / 4 + 1, bits)), {}};
}
// The signed forms: a uniform dividend (of either sign) and a divisor of either sign whose
// magnitude has a random length in the same ranges, less the top bit of each, so that it
// fits the signed operand. A divisor magnitude of 2 or more keeps the native quotient defined.
Raw SignedWordDivisor(Rng& r, unsigned bits) {
  return {r.Random(bits), r.Signed(r.OfLength(r.Between(bits / 8 + 1, bits / 4 - 1)), bits), {}};
}
Raw SignedTwoWordDivisor(Rng& r, unsigned bits) {
  return {r.Random(bits), r.Signed(r.OfLength(r.Between(bits / 4 + 1, bits / 2 - 1)), bits), {}};
}
Raw SignedFourWordDivisor(Rng& r, unsigned bits) {
  return {r.Random(bits), r.Signed(r.OfLength(r.Between(3 * bits / 4 + 1, bits - 1)), bits), {}};
}
// Signed factors whose product fits (so the native signed product is defined, and Boost's
// sign-magnitude product agrees with two's complement): the lengths of the magnitudes add up
// to at most BITS - 1.
Raw SignedProductFits(Rng& r, unsigned bits) {
  const unsigned la = r.Between(1, bits - 2);
  const unsigned lb = r.Between(1, bits - 1 - la);
  return {r.Signed(r.OfLength(la), bits), r.Signed(r.OfLength(lb), bits), {}};
}
// Values of random length 1..BITS, for decimal text of every size; the signed ones of
// magnitude length 1..BITS-1 and either sign.
Raw AnyLength(Rng& r, unsigned bits) { return {r.OfLength(r.Between(1, bits)), {}, {}}; }
Raw SignedAnyLength(Rng& r, unsigned bits) {
  return {r.Signed(r.OfLength(r.Between(1, bits - 1)), bits), {}, {}};
}

// The value of v (cut to V's width, read in V's signedness) as a V.
template <class V>
V Cast(const Bits& v, unsigned bits) {
  if constexpr (numbers::Integer<V>) {
    using B = typename V::BASE;
    if constexpr (V::W == 64) {
      if constexpr (V::kWords == 4) {
        return V(v[0], v[1], v[2], v[3]);
      } else {
        return V(v[0], v[1]);
      }
    } else {
      static_assert(V::W == 32);
      const auto lo = [&](unsigned i) { return static_cast<B>(v[i]); };
      const auto hi = [&](unsigned i) { return static_cast<B>(v[i] >> 32); };
      if constexpr (V::kWords == 4) {
        return V(lo(0), hi(0), lo(1), hi(1));
      } else {
        return V(lo(0), hi(0));
      }
    }
  } else if constexpr (std::is_same_v<V, mpn4>) {
    return mpn4{{v[0], v[1], v[2], v[3]}};
  } else if constexpr (std::is_same_v<V, uint256> || std::is_same_v<V, uint512>) {
    V x = 0;
    for (unsigned i = 4; i-- > 0;) x = (x << 64) | V(v[i]);
    return x;
  } else if constexpr (std::is_same_v<V, int256>) {
    const auto m = static_cast<int256>(Cast<uint256>(Magnitude(v, bits), bits));
    return TopBit(v, bits) ? int256(-m) : m;
  } else {
    // A native integer, or a word: the low bits, which keep the value of a signed one.
    return static_cast<V>((static_cast<u128>(v[1]) << 64) | v[0]);
  }
}

// Every table starts from the same seed, so a type and its peers get the same cases. The
// unsigned twin of a signed row takes the magnitudes of the signed operands.
template <class T, class A = T, class B = A, class C = A>
bench::Table<A, B, C> MakeTable(Maker make, bool magnitudes = false) {
  constexpr unsigned bits = Shape<T>::kBits;
  Rng rng(0x243F6A8885A308D3u);
  bench::Table<A, B, C> t;
  for (std::size_t i = 0; i < kCases; ++i) {
    Raw raw = make(rng, bits);
    if (magnitudes) {
      raw = {Magnitude(raw.a, bits), Magnitude(raw.b, bits), Magnitude(raw.c, bits)};
    }
    t.a.push_back(Cast<A>(raw.a, bits));
    t.b.push_back(Cast<B>(raw.b, bits));
    t.c.push_back(Cast<C>(raw.c, bits));
  }
  return t;
}

// --- Decimal text -----------------------------------------------------------------------

using Digits = bench::Digits<96>;

template <class T>
Digits ToDecimal(const T& v) {
  Digits out;
  if constexpr (Shape<T>::kLibrary) {
    out.n = numbers::ToChars(out.s, v, Shape<T>::kSigned);
  } else if constexpr (std::is_same_v<T, uint256>) {
    bench::BoostDigits(v, out);
  } else if constexpr (std::is_same_v<T, int256>) {
    // The sign, then the digits of the magnitude.
    const bool negative = v < 0;
    out.s[0] = '-';
    Digits m;
    bench::BoostDigits(static_cast<uint256>(negative ? int256(-v) : v), m);
    std::memcpy(out.s + negative, m.s, static_cast<std::size_t>(m.n));
    out.n = m.n + negative;
  } else {
    static_assert(std::is_same_v<T, mpn4>);
    bench::MpnDigits(v, out);
  }
  return out;
}

template <class T>
T FromDecimal(const char* p, int n) {
  if constexpr (Shape<T>::kLibrary) {
    T v;
    numbers::FromText(v, p, n);
    return v;
  } else if constexpr (std::is_same_v<T, uint256>) {
    return T(p);  // p ends in a NUL
  } else {
    static_assert(std::is_same_v<T, mpn4>);
    // mpn_set_str reads digit values; it writes the significant limbs only.
    unsigned char d[96];
    for (int k = 0; k < n; ++k) d[k] = static_cast<unsigned char>(p[k] - '0');
    mp_limb_t w[6] = {};
    mpn_set_str(w, d, static_cast<std::size_t>(n), 10);
    mpn4 v;
    std::memcpy(v.d, w, sizeof v.d);
    return v;
  }
}

// Decimal text of a table value, for the parsing benchmarks; outside timing.
std::string Decimal(Bits v, unsigned bits) {
  std::string s;
  v = bench::Cut(v, bits);
  do {
    u64 r = 0;
    for (unsigned i = 4; i-- > 0;) {
      const u128 c = (static_cast<u128>(r) << 64) | v[i];
      v[i] = static_cast<u64>(c / 10);
      r = static_cast<u64>(c % 10);
    }
    s.insert(s.begin(), static_cast<char>('0' + r));
  } while (v != Bits{});
  return s;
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

template <class T, class D>
void Divide(benchmark::State& state, Maker make) {
  Run(state, MakeTable<T, T, D>(make), [](const T& n, const D& d, const T&) { return n / d; });
}
template <class T>
void BM_DivWord(benchmark::State& state) {
  Divide<T, typename Shape<T>::Word>(state, WordDivisor);
}
template <class T>
void BM_DivTwoWord(benchmark::State& state) {
  Divide<T, typename Shape<T>::Narrow>(state, TwoWordDivisor);
}
template <class T>
void BM_DivFourWord(benchmark::State& state) {
  Divide<T, T>(state, FourWordDivisor);
}
template <class T>
void BM_ModFourWord(benchmark::State& state) {
  Run(state, MakeTable<T>(FourWordDivisor), [](const T& n, const T& d, const T&) { return n % d; });
}

// The signed rows, run by a signed type and its native peer on the signed operands, and by
// the unsigned twin on their magnitudes.
template <class T>
void BM_MulSigned(benchmark::State& state) {
  Run(state, MakeTable<T>(SignedProductFits, !Shape<T>::kSigned),
      [](const T& x, const T& y, const T&) { return x * y; });
}
template <class T, class D>
void DivideSigned(benchmark::State& state, Maker make) {
  Run(state, MakeTable<T, T, D>(make, !Shape<T>::kSigned),
      [](const T& n, const D& d, const T&) { return n / d; });
}
template <class T>
void BM_DivWordSigned(benchmark::State& state) {
  DivideSigned<T, typename Shape<T>::Word>(state, SignedWordDivisor);
}
template <class T>
void BM_DivTwoWordSigned(benchmark::State& state) {
  DivideSigned<T, typename Shape<T>::Narrow>(state, SignedTwoWordDivisor);
}
template <class T>
void BM_DivFourWordSigned(benchmark::State& state) {
  DivideSigned<T, T>(state, SignedFourWordDivisor);
}
template <class T>
void BM_ModFourWordSigned(benchmark::State& state) {
  Run(state, MakeTable<T>(SignedFourWordDivisor, !Shape<T>::kSigned),
      [](const T& n, const T& d, const T&) { return n % d; });
}

template <class T>
void BM_RecipPrepare(benchmark::State& state) {
  Run(state, MakeTable<T>(FourWordDivisor), [](const T&, const T& d, const T&) {
    T m;
    const int code = RecipPrepare(d, m);
    return m + static_cast<typename T::BASE>(code);
  });
}

template <class T>
void BM_RecipDivideWord(benchmark::State& state) {
  bench::RunRecip(state, MakeTable<T>(WordDivisor));
}
template <class T>
void BM_RecipDivideFourWord(benchmark::State& state) {
  bench::RunRecip(state, MakeTable<T>(FourWordDivisor));
}

// Decimal output without allocation into a caller's buffer.
template <class T>
void BM_ToChars(benchmark::State& state) {
  Run(state, MakeTable<T>(AnyLength), [](const T& v, const T&, const T&) { return ToDecimal(v); });
}
template <class T>
void BM_ToCharsSigned(benchmark::State& state) {
  Run(state, MakeTable<T>(SignedAnyLength, !Shape<T>::kSigned),
      [](const T& v, const T&, const T&) { return ToDecimal(v); });
}

// Parsing the digits of values of every length, each text ended by a NUL.
template <class T>
void BM_FromText(benchmark::State& state) {
  constexpr unsigned bits = Shape<T>::kBits;
  std::vector<char> chars(kCases * 96);
  std::vector<int> len(kCases);
  Rng rng(0x243F6A8885A308D3u);
  for (std::size_t i = 0; i < kCases; ++i) {
    const std::string s = Decimal(AnyLength(rng, bits).a, bits);
    std::memcpy(&chars[i * 96], s.c_str(), s.size() + 1);
    len[i] = static_cast<int>(s.size());
  }
  RunCases(state, kCases, [&](std::size_t k) {
    const std::size_t i = k & kMask;
    return FromDecimal<T>(&chars[i * 96], len[i]);
  });
}

// Unsigned, 256 bits.
BENCHMARK_TEMPLATE(BM_Add, quaduint64);
BENCHMARK_TEMPLATE(BM_Add, uint256);
BENCHMARK_TEMPLATE(BM_Add, mpn4);
BENCHMARK_TEMPLATE(BM_Mul, quaduint64);
BENCHMARK_TEMPLATE(BM_Mul, uint256);
BENCHMARK_TEMPLATE(BM_Mul, mpn4);
BENCHMARK_TEMPLATE(BM_MulFull, quaduint64);
BENCHMARK_TEMPLATE(BM_MulFull, uint256);
BENCHMARK_TEMPLATE(BM_MulFull, mpn4);
BENCHMARK_TEMPLATE(BM_DivWord, quaduint64);
BENCHMARK_TEMPLATE(BM_DivWord, uint256);
BENCHMARK_TEMPLATE(BM_DivWord, mpn4);
BENCHMARK_TEMPLATE(BM_DivTwoWord, quaduint64);
BENCHMARK_TEMPLATE(BM_DivTwoWord, uint256);
BENCHMARK_TEMPLATE(BM_DivTwoWord, mpn4);
BENCHMARK_TEMPLATE(BM_DivFourWord, quaduint64);
BENCHMARK_TEMPLATE(BM_DivFourWord, uint256);
BENCHMARK_TEMPLATE(BM_DivFourWord, mpn4);
BENCHMARK_TEMPLATE(BM_ModFourWord, quaduint64);
BENCHMARK_TEMPLATE(BM_ModFourWord, uint256);
BENCHMARK_TEMPLATE(BM_ModFourWord, mpn4);
BENCHMARK_TEMPLATE(BM_RecipPrepare, quaduint64);
BENCHMARK_TEMPLATE(BM_RecipDivideWord, quaduint64);
BENCHMARK_TEMPLATE(BM_RecipDivideWord, uint256);
BENCHMARK_TEMPLATE(BM_RecipDivideWord, mpn4);
BENCHMARK_TEMPLATE(BM_RecipDivideFourWord, quaduint64);
BENCHMARK_TEMPLATE(BM_RecipDivideFourWord, uint256);
BENCHMARK_TEMPLATE(BM_RecipDivideFourWord, mpn4);
BENCHMARK_TEMPLATE(BM_ToChars, quaduint64);
BENCHMARK_TEMPLATE(BM_ToChars, uint256);
BENCHMARK_TEMPLATE(BM_ToChars, mpn4);
BENCHMARK_TEMPLATE(BM_FromText, quaduint64);
BENCHMARK_TEMPLATE(BM_FromText, uint256);
BENCHMARK_TEMPLATE(BM_FromText, mpn4);

// The square root of Q128.128: Sqrt(quadfix<64>) against mpn_sqrtrem of the scaled value (the
// raw value shifted left by 128 bits, six limbs), whose root is the same, on the same positive
// raw values of random length.
using quadfix64 = numbers::quadfix<64>;
std::vector<Bits> SqrtOperands() {
  std::vector<Bits> v(kCases);
  Rng rng(0x452821E638D01377u);
  for (Bits& x : v) x = rng.OfLength(rng.Between(1, 255));
  return v;
}
void BM_SqrtQ128(benchmark::State& state) {
  std::vector<quadfix64> x;
  for (const Bits& b : SqrtOperands()) {
    x.push_back(quadfix64::FromRaw(numbers::quadsint<64>(b[0], b[1], b[2], b[3])));
  }
  RunCases(state, kCases, [&](std::size_t k) { return quaduint64(Sqrt(x[k & kMask]).Raw()); });
}
void BM_SqrtMpn(benchmark::State& state) {
  std::vector<std::array<mp_limb_t, 6>> x;
  for (const Bits& b : SqrtOperands()) x.push_back({0, 0, b[0], b[1], b[2], b[3]});
  RunCases(state, kCases, [&](std::size_t k) {
    const auto& n = x[k & kMask];
    mp_size_t limbs = 6;
    while (n[static_cast<std::size_t>(limbs - 1)] == 0) --limbs;
    mpn4 root{};
    mpn_sqrtrem(root.d, nullptr, n.data(), limbs);
    return root;
  });
}
BENCHMARK(BM_SqrtQ128);
BENCHMARK(BM_SqrtMpn);

// Unsigned, 128 bits. The word divisor of quaduint<32> is 32 bits; a divisor of 33 to 64 bits
// is its two-word operand.
BENCHMARK_TEMPLATE(BM_Add, quaduint32);
BENCHMARK_TEMPLATE(BM_Add, u128);
BENCHMARK_TEMPLATE(BM_Mul, quaduint32);
BENCHMARK_TEMPLATE(BM_Mul, u128);
BENCHMARK_TEMPLATE(BM_MulFull, quaduint32);
BENCHMARK_TEMPLATE(BM_MulFull, u128);
BENCHMARK_TEMPLATE(BM_DivWord, quaduint32);
BENCHMARK_TEMPLATE(BM_DivWord, u128);
BENCHMARK_TEMPLATE(BM_DivTwoWord, quaduint32);
BENCHMARK_TEMPLATE(BM_DivTwoWord, u128);
BENCHMARK_TEMPLATE(BM_DivFourWord, quaduint32);
BENCHMARK_TEMPLATE(BM_DivFourWord, u128);
BENCHMARK_TEMPLATE(BM_ModFourWord, quaduint32);
BENCHMARK_TEMPLATE(BM_ModFourWord, u128);

// Signed, 128 bits, with the unsigned twin on the magnitudes.
BENCHMARK_TEMPLATE(BM_MulSigned, quadsint32);
BENCHMARK_TEMPLATE(BM_MulSigned, i128);
BENCHMARK_TEMPLATE(BM_MulSigned, quaduint32);
BENCHMARK_TEMPLATE(BM_DivWordSigned, quadsint32);
BENCHMARK_TEMPLATE(BM_DivWordSigned, i128);
BENCHMARK_TEMPLATE(BM_DivWordSigned, quaduint32);
BENCHMARK_TEMPLATE(BM_DivTwoWordSigned, quadsint32);
BENCHMARK_TEMPLATE(BM_DivTwoWordSigned, i128);
BENCHMARK_TEMPLATE(BM_DivTwoWordSigned, quaduint32);
BENCHMARK_TEMPLATE(BM_DivFourWordSigned, quadsint32);
BENCHMARK_TEMPLATE(BM_DivFourWordSigned, i128);
BENCHMARK_TEMPLATE(BM_DivFourWordSigned, quaduint32);
BENCHMARK_TEMPLATE(BM_ModFourWordSigned, quadsint32);
BENCHMARK_TEMPLATE(BM_ModFourWordSigned, i128);
BENCHMARK_TEMPLATE(BM_ModFourWordSigned, quaduint32);

// Signed, 256 bits, with the unsigned twin on the magnitudes.
BENCHMARK_TEMPLATE(BM_MulSigned, quadsint64);
BENCHMARK_TEMPLATE(BM_MulSigned, int256);
BENCHMARK_TEMPLATE(BM_MulSigned, quaduint64);
BENCHMARK_TEMPLATE(BM_DivWordSigned, quadsint64);
BENCHMARK_TEMPLATE(BM_DivWordSigned, int256);
BENCHMARK_TEMPLATE(BM_DivWordSigned, quaduint64);
BENCHMARK_TEMPLATE(BM_DivTwoWordSigned, quadsint64);
BENCHMARK_TEMPLATE(BM_DivTwoWordSigned, int256);
BENCHMARK_TEMPLATE(BM_DivTwoWordSigned, quaduint64);
BENCHMARK_TEMPLATE(BM_DivFourWordSigned, quadsint64);
BENCHMARK_TEMPLATE(BM_DivFourWordSigned, int256);
BENCHMARK_TEMPLATE(BM_DivFourWordSigned, quaduint64);
BENCHMARK_TEMPLATE(BM_ModFourWordSigned, quadsint64);
BENCHMARK_TEMPLATE(BM_ModFourWordSigned, int256);
BENCHMARK_TEMPLATE(BM_ModFourWordSigned, quaduint64);
BENCHMARK_TEMPLATE(BM_ToCharsSigned, quadsint64);
BENCHMARK_TEMPLATE(BM_ToCharsSigned, int256);
BENCHMARK_TEMPLATE(BM_ToCharsSigned, quaduint64);

}  // namespace
