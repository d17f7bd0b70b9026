// The wide integers against their peers, in one binary:
//   wideuint<8, 64> (512 bits) / Boost uint512_t / GMP's mpn layer on eight limbs,
//   wideuint<16, 64> (1024 bits) / Boost uint1024_t / mpn on sixteen limbs.
// Each benchmark body is a template over the type, so BM_Op<wide512>, BM_Op<uint512> and
// BM_Op<mpn8> run the same code on the same operands.
//
// Operands come from 1024-entry tables filled from a fixed seed before timing starts; every
// type of a width gets the same values. Each table entry is one case, so successive iterations
// are independent (throughput). Every benchmark's label is a digest of its results over the
// 1024 cases, computed before timing, so that the library and its peers show the same digest
// when they agree.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include "numbers/decimal.h"
#include "numbers/wide.h"

namespace {

using u64 = std::uint64_t;
namespace mp = boost::multiprecision;
template <unsigned Bits>
using BoostUint =
    mp::number<mp::cpp_int_backend<Bits, Bits, mp::unsigned_magnitude, mp::unchecked, void>>;

using wide512 = numbers::wideuint<8, 64>;
using wide1024 = numbers::wideuint<16, 64>;
using uint512 = mp::uint512_t;
using uint1024 = mp::uint1024_t;
using uint2048 = BoostUint<2048>;

static_assert(std::is_same_v<uint512, BoostUint<512>> && std::is_same_v<uint1024, BoostUint<1024>>);
static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == 8, "a limb must be 64 bits");

// --- GMP's mpn functions as a number of L limbs --------------------------------------------
// A dividend is passed as all its limbs (high zero limbs are allowed there), a divisor as its
// significant limbs, as mpn_tdiv_qr requires.

template <std::size_t L>
struct mpn {
  mp_limb_t d[L];
};
using mpn8 = mpn<8>;
using mpn16 = mpn<16>;

template <std::size_t L>
mp_size_t Limbs(const mpn<L>& x) {
  auto n = static_cast<mp_size_t>(L);
  while (n > 0 && x.d[n - 1] == 0) --n;
  return n;
}

template <std::size_t L>
mpn<L> operator+(const mpn<L>& x, const mpn<L>& y) {
  mpn<L> z;
  mpn_add_n(z.d, x.d, y.d, L);
  return z;
}
// The mpn layer has no public truncated product: mpn_mul_n forms all 2L limbs, and the low L
// are the product modulo 2^(64·L).
template <std::size_t L>
mpn<L> operator*(const mpn<L>& x, const mpn<L>& y) {
  mp_limb_t p[2 * L];
  mpn_mul_n(p, x.d, y.d, L);
  mpn<L> z;
  std::memcpy(z.d, p, sizeof z.d);
  return z;
}
template <std::size_t L>
mpn<L> operator/(const mpn<L>& n, mp_limb_t w) {
  mpn<L> q;
  mpn_divrem_1(q.d, 0, n.d, L, w);
  return q;
}
template <std::size_t L>
mpn<L> operator/(const mpn<L>& n, const mpn<L>& d) {
  const mp_size_t dn = Limbs(d);
  mpn<L> q{}, r{};
  mpn_tdiv_qr(q.d, r.d, 0, n.d, L, d.d, dn);
  return q;
}

// --- What a benchmark needs to know of a type ---------------------------------------------

// kLimbs: the width in 64-bit limbs; Factor: the operand type of the full product, Full its
// result. Boost multiplies into the type of twice the width, whose operands are stored in it,
// so that the timed code converts nothing.
template <class T>
struct Wide {
  T lo, hi;
};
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
struct Shape<mpn<L>> : PeerShape<L, mpn<L>, mpn<2 * L>> {};

template <class T>
inline constexpr bool kBoost = std::is_same_v<T, uint512> || std::is_same_v<T, uint1024> ||
                               std::is_same_v<T, uint2048>;

// --- Operand tables ---------------------------------------------------------------------

constexpr std::size_t kCases = 1024;
constexpr std::size_t kMask = kCases - 1;
constexpr std::size_t kMaxLimbs = 16;

// A value of up to 1024 bits, least significant limb first.
using Bits = std::array<u64, kMaxLimbs>;

Bits Cut(Bits v, unsigned bits) {
  for (unsigned i = 0; i < kMaxLimbs; ++i) {
    if (64 * i >= bits) {
      v[i] = 0;
    } else if (64 * (i + 1) > bits) {
      v[i] &= (u64{1} << (bits - 64 * i)) - 1;
    }
  }
  return v;
}

// SplitMix64: the tables' source.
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
  Bits Random(unsigned bits) {
    Bits v;
    for (auto& w : v) w = Next();
    return Cut(v, bits);
  }
  // A value of exactly `len` bits (len >= 1).
  Bits OfLength(unsigned len) {
    Bits v = Random(len);
    v[(len - 1) / 64] |= u64{1} << ((len - 1) % 64);
    return v;
  }
};

struct Raw {
  Bits a, b;
};
using Maker = Raw (*)(Rng&, unsigned bits);

// Both operands uniform over all bits.
Raw FullPair(Rng& r, unsigned bits) { return {r.Random(bits), r.Random(bits)}; }
// A uniform dividend and a divisor of one word above a half word (33 to 64 bits), or of
// exactly half the width's words (3·BITS/8+1 .. BITS/2 bits).
Raw WordDivisor(Rng& r, unsigned bits) { return {r.Random(bits), r.OfLength(r.Between(33, 64))}; }
Raw HalfDivisor(Rng& r, unsigned bits) {
  return {r.Random(bits), r.OfLength(r.Between(3 * bits / 8 + 1, bits / 2))};
}
// Values of random length 1..BITS, for decimal text of every size.
Raw AnyLength(Rng& r, unsigned bits) { return {r.OfLength(r.Between(1, bits)), {}}; }

// The value of v as a V of L limbs (a word takes the low limb).
template <class V, std::size_t L>
V Cast(const Bits& v) {
  if constexpr (numbers::Integer<V>) {
    std::array<typename V::BASE, V::kWords> w{};
    for (std::size_t i = 0; i < V::kWords; ++i) w[i] = v[i];
    return V(w);
  } else if constexpr (kBoost<V>) {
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

template <class A, class B>
struct Table {
  std::vector<A> a;
  std::vector<B> b;
};

// Every table starts from the same seed, so a type and its peers get the same cases.
template <class T, class A = T, class B = A>
Table<A, B> MakeTable(Maker make) {
  constexpr std::size_t L = Shape<T>::kLimbs;
  Rng rng{0x243F6A8885A308D3u};
  Table<A, B> t;
  for (std::size_t i = 0; i < kCases; ++i) {
    const Raw raw = make(rng, 64 * L);
    t.a.push_back(Cast<A, L>(raw.a));
    t.b.push_back(Cast<B, L>(raw.b));
  }
  return t;
}

// --- Results: their digest, shown as the label ----------------------------------------------

// Decimal characters, as a conversion to text writes them.
struct Digits {
  char s[numbers::TextCapacity<wide1024>];
  int n;
};

// FNV-1a over 64-bit pieces.
struct Digest {
  u64 h = 0xCBF29CE484222325u;
  void Add(u64 v) { h = (h ^ v) * 0x100000001B3u; }
};

// Adds a result, 64 bits at a time from the bottom.
template <class T>
void Feed(Digest& g, const T& x) {
  if constexpr (numbers::Integer<T>) {
    for (u64 w : x.words) g.Add(w);
  } else if constexpr (kBoost<T>) {
    for (unsigned i = 0; i < std::numeric_limits<T>::digits / 64; ++i) {
      g.Add(static_cast<u64>((x >> (64 * i)) & ~u64{0}));
    }
  } else if constexpr (std::is_same_v<T, Digits>) {
    for (int k = 0; k < x.n; ++k) g.Add(static_cast<unsigned char>(x.s[k]));
  } else if constexpr (requires { x.d; }) {
    for (mp_limb_t w : x.d) g.Add(w);
  } else {
    Feed(g, x.lo);
    Feed(g, x.hi);
  }
}

// The timed loop: op(k) for k = 0, 1, ..., the result kept; op picks its case from k. The
// label is the digest of the results for k < kCases.
template <class Op>
void RunCases(benchmark::State& state, Op op) {
  Digest g;
  for (std::size_t k = 0; k < kCases; ++k) Feed(g, op(k));
  char label[32];
  std::snprintf(label, sizeof label, "digest %08x", static_cast<unsigned>(g.h ^ (g.h >> 32)));
  state.SetLabel(label);
  std::size_t k = 0;
  for (auto _ : state) {
    auto r = op(k);
    benchmark::DoNotOptimize(r);
    ++k;
  }
}
// op on case i, i + 1, ... of the table.
template <class A, class B, class Op>
void Run(benchmark::State& state, const Table<A, B>& t, Op op) {
  RunCases(state, [&](std::size_t k) {
    const std::size_t i = k & kMask;
    return op(t.a[i], t.b[i]);
  });
}

// --- Operations whose syntax differs between the types ------------------------------------

template <class T>
Wide<T> FullProduct(const T& x, const T& y) {
  Wide<T> p;
  MulFull(x, y, p.lo, p.hi);
  return p;
}
template <class T>
  requires kBoost<T>
T FullProduct(const T& x, const T& y) {
  return x * y;
}
template <std::size_t L>
mpn<2 * L> FullProduct(const mpn<L>& x, const mpn<L>& y) {
  mpn<2 * L> p;
  mpn_mul_n(p.d, x.d, y.d, L);
  return p;
}

// Decimal text of a Boost number: cut into 19-digit pieces by divide_qr over 10^19, which
// Boost runs as a division by one limb, each piece written by a 64-bit loop (the fastest of
// Boost's ways, as in the four-word benchmark).
template <class T>
void BoostDigits(T x, Digits& out) {
  constexpr u64 kPiece = 10000000000000000000u;  // 10^19
  static const T piece = kPiece;
  char tmp[sizeof out.s];
  char* p = tmp + sizeof tmp;
  const auto put = [&](u64 v, int at_least) {
    for (int k = 0; v != 0 || k < at_least; ++k) {
      *--p = static_cast<char>('0' + v % 10);
      v /= 10;
    }
  };
  T q, r;
  while (x >= kPiece) {
    divide_qr(x, piece, q, r);
    put(static_cast<u64>(r), 19);
    x = q;
  }
  put(static_cast<u64>(x), 1);
  out.n = static_cast<int>(tmp + sizeof tmp - p);
  std::memcpy(out.s, p, static_cast<std::size_t>(out.n));
}

template <class T>
Digits ToDecimal(const T& v) {
  Digits out;
  if constexpr (Shape<T>::kLibrary) {
    out.n = numbers::ToChars(out.s, v, false);
  } else if constexpr (kBoost<T>) {
    BoostDigits(v, out);
  } else {
    // mpn_get_str writes digit values (not characters) and overwrites its input; a zero has
    // no significant limb and is written here.
    T x = v;
    const mp_size_t n = Limbs(x);
    if (n == 0) {
      out.s[0] = '0';
      out.n = 1;
      return out;
    }
    unsigned char d[sizeof out.s];
    const std::size_t len = mpn_get_str(d, 10, x.d, n);
    std::size_t first = 0;  // the digits may start with zeros
    while (first + 1 < len && d[first] == 0) ++first;
    for (std::size_t k = first; k < len; ++k) out.s[k - first] = static_cast<char>('0' + d[k]);
    out.n = static_cast<int>(len - first);
  }
  return out;
}

// --- Benchmarks -------------------------------------------------------------------------

template <class T>
void BM_Add(benchmark::State& state) {
  Run(state, MakeTable<T>(FullPair), [](const T& x, const T& y) { return x + y; });
}

// The product modulo 2^BITS of uniform factors.
template <class T>
void BM_Mul(benchmark::State& state) {
  Run(state, MakeTable<T>(FullPair), [](const T& x, const T& y) { return x * y; });
}

template <class T>
void BM_MulFull(benchmark::State& state) {
  using F = typename Shape<T>::Factor;
  Run(state, MakeTable<T, F>(FullPair), [](const F& x, const F& y) { return FullProduct(x, y); });
}

// Division by a 64-bit word: the library's word operand, Boost's limb overload, mpn_divrem_1.
template <class T>
void BM_DivWord(benchmark::State& state) {
  Run(state, MakeTable<T, T, u64>(WordDivisor), [](const T& n, u64 d) { return n / d; });
}
template <class T>
void BM_DivHalf(benchmark::State& state) {
  Run(state, MakeTable<T>(HalfDivisor), [](const T& n, const T& d) { return n / d; });
}

template <class T>
void BM_ToChars(benchmark::State& state) {
  Run(state, MakeTable<T>(AnyLength), [](const T& v, const T&) { return ToDecimal(v); });
}

#define NUMBERS_WIDE_ROWS(BM)             \
  BENCHMARK_TEMPLATE(BM, wide512);        \
  BENCHMARK_TEMPLATE(BM, uint512);        \
  BENCHMARK_TEMPLATE(BM, mpn8);           \
  BENCHMARK_TEMPLATE(BM, wide1024);       \
  BENCHMARK_TEMPLATE(BM, uint1024);       \
  BENCHMARK_TEMPLATE(BM, mpn16)

NUMBERS_WIDE_ROWS(BM_Add);
NUMBERS_WIDE_ROWS(BM_Mul);
NUMBERS_WIDE_ROWS(BM_MulFull);
NUMBERS_WIDE_ROWS(BM_DivWord);
NUMBERS_WIDE_ROWS(BM_DivHalf);
NUMBERS_WIDE_ROWS(BM_ToChars);

}  // namespace
