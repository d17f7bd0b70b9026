// What the benchmarks share: the random source of their operand tables, values of several
// 64-bit limbs, the tables and the timed loop, the digest of a benchmark's results that it
// shows as its label, and the peers' forms of what their syntax writes differently (the full
// product, GMP's mpn layer as a number, the decimal text of Boost and of mpn).
//
// A benchmark's label is the digest of its results over the cases of its table, computed
// before timing: the magnitudes of the results, 64 bits at a time from the bottom, and the
// digits of a text, so that the library and a peer that computed the same show the same
// digest (bench/compare.py marks a ratio between two that differ).
#pragma once

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "numbers/named.h"

namespace bench {

__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;
using u64 = std::uint64_t;
using i64 = std::int64_t;

static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == 8, "a limb must be 64 bits");

// --- Values of L limbs ------------------------------------------------------------------

// A value of up to 64·L bits, least significant limb first.
template <std::size_t L>
using Bits = std::array<u64, L>;

// v cut to its low `bits`.
template <std::size_t L>
Bits<L> Cut(Bits<L> v, unsigned bits) {
  for (unsigned i = 0; i < L; ++i) {
    if (64 * i >= bits) {
      v[i] = 0;
    } else if (64 * (i + 1) > bits) {
      v[i] &= (u64{1} << (bits - 64 * i)) - 1;
    }
  }
  return v;
}
// -v in two's complement of `bits`.
template <std::size_t L>
Bits<L> Negate(const Bits<L>& v, unsigned bits) {
  Bits<L> r{};
  bool borrow = false;
  for (unsigned i = 0; i < L; ++i) {
    r[i] = 0 - v[i] - (borrow ? 1 : 0);
    borrow = v[i] != 0 || borrow;
  }
  return Cut(r, bits);
}
// The native value keeps all 128 bits, whose cut to a narrower width is the same negation.
inline u128 Negate(u128 v, unsigned) { return -v; }
template <std::size_t L>
bool TopBit(const Bits<L>& v, unsigned bits) {
  return ((v[(bits - 1) / 64] >> ((bits - 1) % 64)) & 1) != 0;
}
// The magnitude of v read as signed in `bits`.
template <std::size_t L>
Bits<L> Magnitude(const Bits<L>& v, unsigned bits) {
  return TopBit(v, bits) ? Negate(v, bits) : v;
}

// --- The random source ------------------------------------------------------------------

// SplitMix64: every table's source, seeded per table.
struct SplitMix64 {
  explicit SplitMix64(u64 seed) : state(seed) {}
  u64 Next() {
    u64 z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  unsigned Between(unsigned lo, unsigned hi) {
    return lo + static_cast<unsigned>(Next() % (hi - lo + 1));
  }
  u64 state;
};

// Random values of type V: u128 (two draws, the high word first) or Bits<L> (a draw for each
// of the L limbs, the lowest first, whatever the width asked for).
template <class V>
struct Rng : SplitMix64 {
  using SplitMix64::SplitMix64;
  // Uniform below 2^bits.
  V Random(unsigned bits) {
    if constexpr (std::is_same_v<V, u128>) {
      const u64 high = Next();
      const u128 v = (static_cast<u128>(high) << 64) | Next();
      return bits >= 128 ? v : v & ((u128{1} << bits) - 1);
    } else {
      V v;
      for (auto& w : v) w = Next();
      return Cut(v, bits);
    }
  }
  // A value of exactly `len` bits (len >= 1).
  V OfLength(unsigned len) {
    V v = Random(len);
    if constexpr (std::is_same_v<V, u128>) {
      v |= u128{1} << (len - 1);
    } else {
      v[(len - 1) / 64] |= u64{1} << ((len - 1) % 64);
    }
    return v;
  }
  // m or -m with equal chance, in two's complement of `bits`.
  V Signed(const V& m, unsigned bits) { return (Next() & 1) != 0 ? Negate(m, bits) : m; }
};

// --- Tables and the timed loop ----------------------------------------------------------

// Written after a lambda's parameters (or before a function): it is inlined wherever it is
// called, whatever its size. The digest pass makes it the second caller of a row's operation,
// and GCC does not inline a large function that has two callers; the two-word and fixed-point
// rows mark their operations and helpers, so that the timed loop runs them inline (as it did
// before those rows had digests), while the four-word and wide rows leave it to GCC, as they
// always have. The steps of Run and RunRecip below are marked for all.
#define BENCH_INLINE __attribute__((always_inline))

// One case as raw values: a and b, and c where an operation needs a third value.
template <class V>
struct Raw {
  V a, b, c;
};

template <class A, class B, class C>
struct Table {
  std::vector<A> a;
  std::vector<B> b;
  std::vector<C> c;
};

template <class T>
struct Wide {
  T lo, hi;
};
// Decimal characters, as a conversion to text writes them.
template <std::size_t N>
struct Digits {
  char s[N];
  int n;
};

// A number of Boost.Multiprecision (whose header the benchmarks that use it include).
template <class T>
concept BoostNumber = requires { typename T::backend_type; };

// FNV-1a over 64-bit pieces.
struct Digest {
  u64 h = 0xCBF29CE484222325u;
  void Add(u64 v) { h = (h ^ v) * 0x100000001B3u; }
};

// Adds the magnitude of a result, 64 bits at a time from the bottom; a text adds its digits
// (not its sign), a fixed-point number its raw value, a pair its low part first.
template <class T>
void Feed(Digest& g, const T& x) {
  if constexpr (numbers::SignedInt<T>) {
    using U = typename T::unsigned_type;
    Feed(g, x < T() ? -U(x) : U(x));
  } else if constexpr (numbers::Integer<T>) {
    u64 piece = 0;
    unsigned at = 0;
    for (auto w : numbers::detail::WordsOf(x)) {
      piece |= static_cast<u64>(w) << at;
      at += T::BITS / T::kWords;
      if (at == 64) {
        g.Add(piece);
        piece = 0;
        at = 0;
      }
    }
    if (at != 0) g.Add(piece);
  } else if constexpr (requires { x.Raw(); }) {
    Feed(g, x.Raw());
  } else if constexpr (BoostNumber<T>) {
    T m = x;
    if constexpr (std::numeric_limits<T>::is_signed) m = abs(x);
    for (int i = 0; i < std::numeric_limits<T>::digits / 64; ++i) {
      g.Add(static_cast<u64>((m >> (64 * i)) & ~u64{0}));
    }
  } else if constexpr (std::is_same_v<T, u128> || std::is_same_v<T, i128>) {
    const u128 m = x < 0 ? -static_cast<u128>(x) : static_cast<u128>(x);
    g.Add(static_cast<u64>(m));
    g.Add(static_cast<u64>(m >> 64));
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      g.Add(x < 0 ? 0 - static_cast<u64>(x) : static_cast<u64>(x));
    } else {
      g.Add(static_cast<u64>(x));
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    g.Add(std::bit_cast<u64>(static_cast<double>(x)));
  } else if constexpr (requires { x.d; }) {  // a number of the mpn layer
    for (mp_limb_t w : x.d) g.Add(w);
  } else if constexpr (requires { x.s; x.n; }) {  // Digits
    for (int k = 0; k < x.n; ++k) {
      if (x.s[k] != '-') g.Add(static_cast<unsigned char>(x.s[k]));
    }
  } else if constexpr (requires { x.Chars(); }) {  // the library's text
    for (const char* p = x.Chars(); *p != '\0'; ++p) {
      if (*p != '-') g.Add(static_cast<unsigned char>(*p));
    }
  } else {
    Feed(g, x.lo);
    Feed(g, x.hi);
  }
}

// Sets the label: the digest of op(k) for k < cases.
template <class Op>
void LabelDigest(benchmark::State& state, std::size_t cases, Op& op) {
  Digest g;
  for (std::size_t k = 0; k < cases; ++k) Feed(g, op(k));
  char label[32];
  std::snprintf(label, sizeof label, "digest %08x", static_cast<unsigned>(g.h ^ (g.h >> 32)));
  state.SetLabel(label);
}

// The timed loops, in two shapes, each family keeping the one it has always been measured
// with (the same operation can take a cycle more or less in the other, a tenth of a short
// row): RunCases, of the four-word and wide rows, counts k up and lets op pick its case from
// k; RunRound, of the two-word and fixed-point rows, steps the case index i round the cases
// (a power of two) itself. Both keep every result and label the row with the digest of the
// results of all cases.
template <class Op>
void RunCases(benchmark::State& state, std::size_t cases, Op op) {
  LabelDigest(state, cases, op);
  std::size_t k = 0;
  for (auto _ : state) {
    auto r = op(k);
    benchmark::DoNotOptimize(r);
    ++k;
  }
}
template <class Op>
void RunRound(benchmark::State& state, std::size_t cases, Op op) {
  LabelDigest(state, cases, op);
  const std::size_t mask = cases - 1;
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = op(i);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & mask;
  }
}
// op on case i, i + 1, ... of the table, whose size is a power of two.
template <class A, class B, class C, class Op>
void RunRound(benchmark::State& state, const Table<A, B, C>& t, Op op) {
  RunRound(state, t.a.size(),
           [&](std::size_t i) BENCH_INLINE { return op(t.a[i], t.b[i], t.c[i]); });
}
template <class A, class B, class C, class Op>
void Run(benchmark::State& state, const Table<A, B, C>& t, Op op) {
  const std::size_t mask = t.a.size() - 1;
  RunCases(state, t.a.size(), [&](std::size_t k) BENCH_INLINE {
    const std::size_t i = k & mask;
    return op(t.a[i], t.b[i], t.c[i]);
  });
}

// Division by a prepared reciprocal against plain division by the same divisor: the
// dividends a and the divisors b of a table. Each divisor is prepared once, before timing,
// and serves 64 dividends in a row, as a prepared divisor is meant to.
template <class T, class C>
void RunRecip(benchmark::State& state, const Table<T, T, C>& t) {
  const std::size_t mask = t.a.size() - 1;
  std::vector<T> m(t.a.size());
  std::vector<int> code(t.a.size());
  if constexpr (numbers::Integer<T>) {
    for (std::size_t j = 0; j < t.a.size(); ++j) code[j] = RecipPrepare(t.b[j], m[j]);
  }
  RunCases(state, t.a.size(), [&](std::size_t k) BENCH_INLINE {
    const std::size_t i = k & mask, j = (k >> 6) & mask;
    T q;
    if constexpr (numbers::Integer<T>) {
      RecipDivide(q, t.a[i], m[j], code[j]);
    } else {
      q = t.a[i] / t.b[j];
    }
    return q;
  });
}

// --- GMP's mpn functions as a number of L limbs -----------------------------------------
// The mpn layer works on limb arrays of a stated length; these wrappers give it the operators
// the benchmark bodies use. A dividend is passed as all its limbs (high zero limbs are
// allowed there), a divisor as its significant limbs, which a caller of mpn_tdiv_qr has to
// find: the divisor's top limb must be nonzero.

template <std::size_t L>
struct mpn {
  mp_limb_t d[L];
};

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
// The quotient and remainder of n over a divisor of at least one limb.
template <std::size_t L>
void DivRem(const mpn<L>& n, const mpn<L>& d, mpn<L>& q, mpn<L>& r) {
  const mp_size_t dn = Limbs(d);
  q = mpn<L>{};
  r = mpn<L>{};
  mpn_tdiv_qr(q.d, r.d, 0, n.d, L, d.d, dn);
}
template <std::size_t L>
mpn<L> operator/(const mpn<L>& n, const mpn<L>& d) {
  mpn<L> q, r;
  DivRem(n, d, q, r);
  return q;
}
template <std::size_t L>
mpn<L> operator%(const mpn<L>& n, const mpn<L>& d) {
  mpn<L> q, r;
  DivRem(n, d, q, r);
  return r;
}

// --- The full product -------------------------------------------------------------------

template <numbers::Integer T>
Wide<T> FullProduct(const T& x, const T& y) {
  Wide<T> p;
  MulFull(x, y, p.lo, p.hi);
  return p;
}
// Boost multiplies into the type of twice the width, which its factors are stored in, so
// that the timed code converts nothing.
template <BoostNumber T>
T FullProduct(const T& x, const T& y) {
  return x * y;
}
template <std::size_t L>
mpn<2 * L> FullProduct(const mpn<L>& x, const mpn<L>& y) {
  mpn<2 * L> p;
  mpn_mul_n(p.d, x.d, y.d, L);
  return p;
}
inline Wide<u64> FullProduct(u64 x, u64 y) {
  const u128 p = static_cast<u128>(x) * y;
  return {static_cast<u64>(p), static_cast<u64>(p >> 64)};
}
// 128 × 128 -> 256 from the four 64 × 64 -> 128 products of the halves.
inline Wide<u128> FullProduct(u128 x, u128 y) {
  const u128 m = ~u128{0} >> 64;
  const u128 x0 = x & m, x1 = x >> 64, y0 = y & m, y1 = y >> 64;
  const u128 p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
  const u128 mid = (p00 >> 64) + (p01 & m) + (p10 & m);  // < 3·2^64, no overflow
  return {(mid << 64) | (p00 & m), p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64)};
}

// A quotient of 128 bits as the library's saturating quotients give it in 64: the bound of
// its sign when its magnitude needs more than 64 bits, else its low 64 bits (which wrap a
// magnitude of 2^63 or more, as the library's sign rule does).
inline i64 SaturatedQuotient(i128 q) {
  const u128 m = q < 0 ? -static_cast<u128>(q) : static_cast<u128>(q);
  using limits = std::numeric_limits<i64>;
  if (m >> 64 != 0) return q < 0 ? limits::min() : limits::max();
  return static_cast<i64>(static_cast<u64>(q));
}

// --- The peers' decimal text ------------------------------------------------------------

// Decimal text of an unsigned Boost number: cut into 19-digit pieces by divide_qr over 10^19,
// which Boost runs as a division by one limb, each piece written by a 64-bit loop. Of the ways
// Boost offers this is the fastest: about 1.7 times as fast as str(), which builds a
// std::string, and faster than a quotient and a product per piece.
template <BoostNumber T, std::size_t N>
void BoostDigits(T x, Digits<N>& out) {
  constexpr u64 kPiece = 10000000000000000000u;  // 10^19
  static const T piece = kPiece;
  char tmp[N];
  char* p = tmp + N;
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
  out.n = static_cast<int>(tmp + N - p);
  std::memcpy(out.s, p, static_cast<std::size_t>(out.n));
}

// Decimal text by mpn_get_str, which writes digit values (not characters) and overwrites its
// input; a zero has no significant limb and is written here.
template <std::size_t L, std::size_t N>
void MpnDigits(mpn<L> x, Digits<N>& out) {
  const mp_size_t n = Limbs(x);
  if (n == 0) {
    out.s[0] = '0';
    out.n = 1;
    return;
  }
  unsigned char d[N];
  const std::size_t len = mpn_get_str(d, 10, x.d, n);
  std::size_t first = 0;  // the digits may start with zeros
  while (first + 1 < len && d[first] == 0) ++first;
  for (std::size_t k = first; k < len; ++k) out.s[k - first] = static_cast<char>('0' + d[k]);
  out.n = static_cast<int>(len - first);
}

}  // namespace bench
