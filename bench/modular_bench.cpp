// Modular arithmetic and number theory against GMP, in one binary:
//   BM_PowMod<modB> powmod / <gmpB> mpz_powm, at B = 256, 512, 1024 and 2048 bits;
//   BM_PowModSecret<modB> powmod_secret / <gmpB> mpn_sec_powm, at 256 and 2048 bits;
//   BM_InvMod, BM_Gcd, BM_Isqrt<mod256> invmod, gcd, isqrt / <gmp256> mpz_invert, mpz_gcd,
//   mpn_sqrtrem;
//   BM_ModMul<mod256> montgomery<quaduint<64>>::mul / <mulmod256> mulmod.
// The library's types are quaduint<64> and wideuint<N, 64>; GMP works on the same values as
// mpz_t or limb arrays. The moduli are random and odd with the top bit set, the exponents of
// full length with the top bit set, the bases and other operands uniform below the modulus (the
// gcd's and the square root's over the whole width).
//
// Operands come from tables filled from a fixed seed before timing starts, the same values for
// both sides of a row; each table entry is one case, so successive iterations are independent
// (throughput). Every benchmark's label is a digest of its results over the table, computed
// before timing, so that the library and GMP show the same digest when they agree (bench/
// compare.py marks a ratio with ! where they differ).
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <array>
#include <cstddef>
#include <type_traits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "numbers/montgomery.h"
#include "numbers/numeric.h"
#include "numbers/quad.h"
#include "numbers/wide.h"

namespace {

using u64 = std::uint64_t;
static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == 8, "a limb must be 64 bits");

// The library's type of B bits and the names of the rows.
template <unsigned Bits>
struct Lib {
  using type = numbers::wideuint<Bits / 64, 64>;
};
template <>
struct Lib<256> {
  using type = numbers::quaduint<64>;
};
template <unsigned Bits>
struct Side {
  static constexpr unsigned kBits = Bits;
  static constexpr std::size_t kLimbs = Bits / 64;
};
template <unsigned Bits>
struct mod : Side<Bits> {
  using T = typename Lib<Bits>::type;
};
template <unsigned Bits>
struct gmp : Side<Bits> {};
template <unsigned Bits>
struct mulmod : Side<Bits> {
  using T = typename Lib<Bits>::type;
};
using mod256 = mod<256>;
using mod512 = mod<512>;
using mod1024 = mod<1024>;
using mod2048 = mod<2048>;
using gmp256 = gmp<256>;
using gmp512 = gmp<512>;
using gmp1024 = gmp<1024>;
using gmp2048 = gmp<2048>;
using mulmod256 = mulmod<256>;

template <class S>
inline constexpr bool kGmp = std::is_same_v<S, gmp<S::kBits>>;

// --- Operands ------------------------------------------------------------------------------

// SplitMix64: the tables' source.
struct Rng {
  u64 state = 0x243F6A8885A308D3u;
  u64 Next() {
    u64 z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
};

using Limbs = std::vector<mp_limb_t>;

// A uniform value of n limbs; of exactly n·64 bits; odd with the top bit set; below m.
Limbs Uniform(Rng& r, std::size_t n) {
  Limbs v(n);
  for (auto& w : v) w = r.Next();
  return v;
}
Limbs Full(Rng& r, std::size_t n) {
  Limbs v = Uniform(r, n);
  v[n - 1] |= u64{1} << 63;
  return v;
}
Limbs OddFull(Rng& r, std::size_t n) {
  Limbs v = Full(r, n);
  v[0] |= 1;
  return v;
}
Limbs Below(Rng& r, const Limbs& m) {
  const auto n = static_cast<mp_size_t>(m.size());
  Limbs v = Uniform(r, m.size()), q(m.size()), rem(m.size());
  mpn_tdiv_qr(q.data(), rem.data(), 0, v.data(), n, m.data(), n);
  return rem;
}

// One case: up to three operands, the last the modulus where there is one.
struct Case {
  Limbs x, y, m;
};
using Maker = Case (*)(Rng&, std::size_t limbs);

Case PowCase(Rng& r, std::size_t n) {
  Case c;
  c.m = OddFull(r, n);
  c.x = Below(r, c.m);
  c.y = Full(r, n);
  return c;
}
Case BelowPair(Rng& r, std::size_t n) {
  Case c;
  c.m = OddFull(r, n);
  c.x = Below(r, c.m);
  c.y = Below(r, c.m);
  return c;
}
Case UniformPair(Rng& r, std::size_t n) { return {Uniform(r, n), Uniform(r, n), {}}; }
Case FullValue(Rng& r, std::size_t n) { return {Full(r, n), {}, {}}; }

template <class T>
T ToLib(const Limbs& v) {
  numbers::detail::WordsOfType<T> w{};
  for (std::size_t i = 0; i < v.size(); ++i) w[i] = v[i];
  return numbers::detail::FromWords<T>(w);
}
struct Mpz {
  mpz_t v;
  explicit Mpz(const Limbs& limbs = {}) {
    mpz_init(v);
    if (!limbs.empty()) mpz_import(v, limbs.size(), -1, sizeof(mp_limb_t), 0, 0, limbs.data());
  }
  Mpz(const Mpz& o) {
    mpz_init_set(v, o.v);
  }
  Mpz& operator=(const Mpz&) = delete;
  ~Mpz() { mpz_clear(v); }
};

// A few cases where one costs milliseconds, many where it costs less than a microsecond.
template <class S>
std::vector<Case> Cases(Maker make, std::size_t count) {
  Rng rng;
  std::vector<Case> cases;
  for (std::size_t i = 0; i < count; ++i) cases.push_back(make(rng, S::kLimbs));
  return cases;
}

// --- Results: their digest, shown as the label --------------------------------------------

// FNV-1a over 64-bit pieces.
struct Digest {
  u64 h = 0xCBF29CE484222325u;
  void Add(u64 v) { h = (h ^ v) * 0x100000001B3u; }
  void Add(const mpz_t x, std::size_t limbs) {
    for (std::size_t i = 0; i < limbs; ++i) Add(mpz_getlimbn(x, static_cast<mp_size_t>(i)));
  }
  template <numbers::Integer T>
  void Add(const T& x) {
    for (u64 w : numbers::detail::WordsOf(x)) Add(w);
  }
  void Add(const Limbs& x) {
    for (u64 w : x) Add(w);
  }
};

// The timed loop: op(i) for the cases i = 0, 1, ... in turn, and before it the digest of the
// results of every case, from feed(digest, i) after op(i).
template <class Op, class Feed>
void RunCases(benchmark::State& state, std::size_t count, Op op, Feed feed) {
  Digest g;
  for (std::size_t i = 0; i < count; ++i) {
    op(i);
    feed(g, i);
  }
  char label[32];
  std::snprintf(label, sizeof label, "digest %08x", static_cast<unsigned>(g.h ^ (g.h >> 32)));
  state.SetLabel(label);
  std::size_t i = 0;
  for (auto _ : state) {
    op(i);
    if (++i == count) i = 0;
  }
}

// The library's rows keep each result in `out`; GMP's write theirs in place.
template <class T, class F>
void RunLib(benchmark::State& state, const std::vector<Case>& cases, F f) {
  std::vector<T> out(cases.size());
  struct Args {
    T x, y, m;
  };
  std::vector<Args> args;
  for (const Case& c : cases) {
    args.push_back({c.x.empty() ? T() : ToLib<T>(c.x), c.y.empty() ? T() : ToLib<T>(c.y),
                    c.m.empty() ? T() : ToLib<T>(c.m)});
  }
  RunCases(
      state, cases.size(),
      [&](std::size_t i) {
        out[i] = f(args[i].x, args[i].y, args[i].m);
        benchmark::DoNotOptimize(out[i]);
      },
      [&](Digest& g, std::size_t i) { g.Add(out[i]); });
}

// --- Benchmarks ---------------------------------------------------------------------------

constexpr std::size_t kPowCases = 32, kCases = 1024;

template <class S>
void BM_PowMod(benchmark::State& state) {
  const auto cases = Cases<S>(PowCase, kPowCases);
  if constexpr (kGmp<S>) {
    std::vector<Mpz> b, e, m, r(cases.size());
    for (const Case& c : cases) {
      b.emplace_back(c.x);
      e.emplace_back(c.y);
      m.emplace_back(c.m);
    }
    RunCases(
        state, cases.size(), [&](std::size_t i) { mpz_powm(r[i].v, b[i].v, e[i].v, m[i].v); },
        [&](Digest& g, std::size_t i) { g.Add(r[i].v, S::kLimbs); });
  } else {
    using T = typename S::T;
    RunLib<T>(state, cases, [](const T& b, const T& e, const T& m) { return numbers::powmod(b, e, m); });
  }
}

template <class S>
void BM_PowModSecret(benchmark::State& state) {
  const auto cases = Cases<S>(PowCase, kPowCases);
  if constexpr (kGmp<S>) {
    const auto n = static_cast<mp_size_t>(S::kLimbs);
    std::vector<Limbs> r(cases.size(), Limbs(S::kLimbs));
    Limbs scratch(static_cast<std::size_t>(mpn_sec_powm_itch(n, S::kBits, n)));
    RunCases(
        state, cases.size(),
        [&](std::size_t i) {
          mpn_sec_powm(r[i].data(), cases[i].x.data(), n, cases[i].y.data(), S::kBits,
                       cases[i].m.data(), n, scratch.data());
        },
        [&](Digest& g, std::size_t i) { g.Add(r[i]); });
  } else {
    using T = typename S::T;
    RunLib<T>(state, cases,
              [](const T& b, const T& e, const T& m) { return numbers::powmod_secret(b, e, m); });
  }
}

// An operand without an inverse gives 0 on both sides.
template <class S>
void BM_InvMod(benchmark::State& state) {
  const auto cases = Cases<S>(BelowPair, kCases);
  if constexpr (kGmp<S>) {
    std::vector<Mpz> a, m, r(cases.size());
    for (const Case& c : cases) {
      a.emplace_back(c.x);
      m.emplace_back(c.m);
    }
    RunCases(
        state, cases.size(),
        [&](std::size_t i) {
          if (mpz_invert(r[i].v, a[i].v, m[i].v) == 0) mpz_set_ui(r[i].v, 0);
        },
        [&](Digest& g, std::size_t i) { g.Add(r[i].v, S::kLimbs); });
  } else {
    using T = typename S::T;
    RunLib<T>(state, cases,
              [](const T& a, const T&, const T& m) { return numbers::invmod(a, m).value_or(T()); });
  }
}

template <class S>
void BM_Gcd(benchmark::State& state) {
  const auto cases = Cases<S>(UniformPair, kCases);
  if constexpr (kGmp<S>) {
    std::vector<Mpz> a, b, r(cases.size());
    for (const Case& c : cases) {
      a.emplace_back(c.x);
      b.emplace_back(c.y);
    }
    RunCases(
        state, cases.size(), [&](std::size_t i) { mpz_gcd(r[i].v, a[i].v, b[i].v); },
        [&](Digest& g, std::size_t i) { g.Add(r[i].v, S::kLimbs); });
  } else {
    using T = typename S::T;
    RunLib<T>(state, cases, [](const T& a, const T& b, const T&) { return gcd(a, b); });
  }
}

// mpn_sqrtrem without the remainder.
template <class S>
void BM_Isqrt(benchmark::State& state) {
  const auto cases = Cases<S>(FullValue, kCases);
  if constexpr (kGmp<S>) {
    std::vector<Limbs> r(cases.size(), Limbs(S::kLimbs));
    RunCases(
        state, cases.size(),
        [&](std::size_t i) {
          mpn_sqrtrem(r[i].data(), nullptr, cases[i].x.data(), static_cast<mp_size_t>(S::kLimbs));
        },
        [&](Digest& g, std::size_t i) { g.Add(r[i]); });
  } else {
    using T = typename S::T;
    RunLib<T>(state, cases, [](const T& x, const T&, const T&) { return isqrt(x); });
  }
}

// One product modulo m of two residues: in the Montgomery form (operands prepared by to(),
// the digest of from() of the result), and by mulmod.
template <class S>
void BM_ModMul(benchmark::State& state) {
  using T = typename S::T;
  const auto cases = Cases<S>(BelowPair, kCases);
  const T m = ToLib<T>(cases[0].m);
  std::vector<T> a, b, out(cases.size());
  if constexpr (std::is_same_v<S, mulmod<S::kBits>>) {
    for (const Case& c : cases) {
      a.push_back(ToLib<T>(c.x));
      b.push_back(ToLib<T>(c.y));
    }
    RunCases(
        state, cases.size(),
        [&](std::size_t i) {
          out[i] = numbers::mulmod(a[i], b[i], m);
          benchmark::DoNotOptimize(out[i]);
        },
        [&](Digest& g, std::size_t i) { g.Add(out[i]); });
  } else {
    const numbers::montgomery<T> form(m);
    for (const Case& c : cases) {
      a.push_back(form.to(ToLib<T>(c.x)));
      b.push_back(form.to(ToLib<T>(c.y)));
    }
    RunCases(
        state, cases.size(),
        [&](std::size_t i) {
          out[i] = form.mul(a[i], b[i]);
          benchmark::DoNotOptimize(out[i]);
        },
        [&](Digest& g, std::size_t i) { g.Add(form.from(out[i])); });
  }
}

BENCHMARK_TEMPLATE(BM_PowMod, mod256);
BENCHMARK_TEMPLATE(BM_PowMod, gmp256);
BENCHMARK_TEMPLATE(BM_PowMod, mod512);
BENCHMARK_TEMPLATE(BM_PowMod, gmp512);
BENCHMARK_TEMPLATE(BM_PowMod, mod1024);
BENCHMARK_TEMPLATE(BM_PowMod, gmp1024);
BENCHMARK_TEMPLATE(BM_PowMod, mod2048);
BENCHMARK_TEMPLATE(BM_PowMod, gmp2048);
BENCHMARK_TEMPLATE(BM_PowModSecret, mod256);
BENCHMARK_TEMPLATE(BM_PowModSecret, gmp256);
BENCHMARK_TEMPLATE(BM_PowModSecret, mod2048);
BENCHMARK_TEMPLATE(BM_PowModSecret, gmp2048);
BENCHMARK_TEMPLATE(BM_InvMod, mod256);
BENCHMARK_TEMPLATE(BM_InvMod, gmp256);
BENCHMARK_TEMPLATE(BM_Gcd, mod256);
BENCHMARK_TEMPLATE(BM_Gcd, gmp256);
BENCHMARK_TEMPLATE(BM_Isqrt, mod256);
BENCHMARK_TEMPLATE(BM_Isqrt, gmp256);
BENCHMARK_TEMPLATE(BM_ModMul, mod256);
BENCHMARK_TEMPLATE(BM_ModMul, mulmod256);

}  // namespace
