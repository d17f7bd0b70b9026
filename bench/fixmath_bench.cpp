// The elementary functions of fixmath.h beside their peers, in one binary: exp, log, sin and atan
// of quadfix<64> (Q128.128) against MPFR at 256 bits, of dblfix<64> (Q64.64) against MPFR at
// 128 bits, and of dblfix<32> (Q32.32) against libm's double functions. Each row runs over the
// same 1024 arguments for a type and its peer:
//   exp: uniform in (-(F-1) ln 2, (F-1) ln 2), where the results are in range;
//   log: positive, of every magnitude (a random bit length of the raw value);
//   sin: uniform in (-4 pi, 4 pi);
//   atan: of every magnitude and sign.
// The label of a row is a digest of its results rounded to F/2 fraction bits (to 12 beside
// libm, whose doubles hold fewer bits than Q32.32), well above the last bits where a fixed
// result and MPFR's rounding to its precision may differ, so that compare.py marks a pair whose
// results differ. compare.py pairs BM_X<quad64> with BM_X<mpfr256>, BM_X<dbl64> with
// BM_X<mpfr128> and BM_X<dbl32> with BM_X<libm> given
//   --peer quad64=mpfr256 --peer dbl64=mpfr128 --peer dbl32=libm
#include <benchmark/benchmark.h>
#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "numbers/fixmath.h"

namespace {

constexpr std::size_t kCases = 1024;

enum class Fn { kExp, kLog, kSin, kAtan };

// The library's rows and their peers.
struct dbl32 {
  using X = numbers::dblfix<32>;
};
struct dbl64 {
  using X = numbers::dblfix<64>;
};
struct quad64 {
  using X = numbers::quadfix<64>;
};
struct libm {
  using X = numbers::dblfix<32>;
};
struct mpfr128 {
  using X = numbers::dblfix<64>;
  static constexpr mpfr_prec_t kPrec = 128;
};
struct mpfr256 {
  using X = numbers::quadfix<64>;
  static constexpr mpfr_prec_t kPrec = 256;
};

// The raw value of x as a GMP integer.
template <class X>
void RawToMpz(mpz_t z, const X& x) {
  const auto w = numbers::detail::WordsOf(x.Raw());
  mpz_import(z, w.size(), -1, sizeof(w[0]), 0, 0, w.data());
  if (x < X()) {
    mpz_t top;
    mpz_init(top);
    mpz_ui_pow_ui(top, 2, X::BITS);
    mpz_sub(z, z, top);
    mpz_clear(top);
  }
}

// The arguments of a function, the same for a type and its peer.
template <class X>
std::vector<X> Arguments(Fn fn) {
  std::mt19937_64 rng(20240611);
  const auto uniform = [&](double limit) {  // in (-limit, limit)
    const double u = static_cast<double>(rng() >> 11) / 9007199254740992.0;
    return X::FromDouble((2 * u - 1) * limit);
  };
  std::vector<X> v;
  for (std::size_t i = 0; i < kCases; ++i) {
    if (fn == Fn::kExp) {
      v.push_back(uniform((X::F - 1) * 0.6931471805599453));
    } else if (fn == Fn::kSin) {
      v.push_back(uniform(4 * 3.141592653589793));
    } else {
      // A random raw value of random bit length, positive for log.
      const auto length = 1 + static_cast<int>(rng() % (X::BITS - 1));
      typename X::raw_type r;
      for (int b = 0; b < length - 1; ++b) {
        if ((rng() & 1) != 0) r.SetBit(b);
      }
      r.SetBit(length - 1);
      X x = X::FromRaw(r);
      if (fn == Fn::kAtan && (rng() & 1) != 0) x = -x;
      v.push_back(x);
    }
  }
  return v;
}

// FNV-1a of the results' integers round(y · 2^bits), in hex.
struct Digest {
  std::uint64_t h = 1469598103934665603u;
  void Add(const mpz_t z) {
    char* s = mpz_get_str(nullptr, 16, z);
    for (const char* p = s; *p != '\0'; ++p) {
      h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211u;
    }
    h = (h ^ ',') * 1099511628211u;
    void (*release)(void*, std::size_t);
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(s, std::strlen(s) + 1);
  }
  std::string Hex() const {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
  }
};

template <class X>
X Apply(Fn fn, const X& x) {
  switch (fn) {
    case Fn::kExp: return exp(x);
    case Fn::kLog: return log(x);
    case Fn::kSin: return sin(x);
    case Fn::kAtan: return atan(x);
  }
  return x;
}
double ApplyDouble(Fn fn, double x) {
  switch (fn) {
    case Fn::kExp: return std::exp(x);
    case Fn::kLog: return std::log(x);
    case Fn::kSin: return std::sin(x);
    case Fn::kAtan: return std::atan(x);
  }
  return x;
}
int ApplyMpfr(Fn fn, mpfr_ptr y, mpfr_srcptr x) {
  switch (fn) {
    case Fn::kExp: return mpfr_exp(y, x, MPFR_RNDN);
    case Fn::kLog: return mpfr_log(y, x, MPFR_RNDN);
    case Fn::kSin: return mpfr_sin(y, x, MPFR_RNDN);
    case Fn::kAtan: return mpfr_atan(y, x, MPFR_RNDN);
  }
  return 0;
}

template <class Tag>
void Run(benchmark::State& state, Fn fn) {
  using X = typename Tag::X;
  const std::vector<X> args = Arguments<X>(fn);
  const unsigned bits = std::is_same_v<X, numbers::dblfix<32>> ? 12 : X::F / 2;
  Digest digest;
  mpz_t z;
  mpz_init(z);
  if constexpr (std::is_same_v<Tag, libm>) {
    std::vector<double> a;
    for (const X& x : args) a.push_back(static_cast<double>(x));
    std::size_t i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(ApplyDouble(fn, a[i]));
      i = (i + 1) & (kCases - 1);
    }
    for (const double x : a) {
      mpz_set_d(z, std::nearbyint(std::ldexp(ApplyDouble(fn, x), static_cast<int>(bits))));
      digest.Add(z);
    }
  } else if constexpr (requires { Tag::kPrec; }) {
    std::vector<__mpfr_struct> a(kCases);
    mpfr_t y;
    mpfr_init2(y, Tag::kPrec);
    for (std::size_t k = 0; k < kCases; ++k) {
      mpfr_init2(&a[k], Tag::kPrec);
      RawToMpz(z, args[k]);
      mpfr_set_z_2exp(&a[k], z, -static_cast<mpfr_exp_t>(X::F), MPFR_RNDN);
    }
    std::size_t i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(ApplyMpfr(fn, y, &a[i]));
      i = (i + 1) & (kCases - 1);
    }
    for (std::size_t k = 0; k < kCases; ++k) {
      ApplyMpfr(fn, y, &a[k]);
      mpfr_mul_2ui(y, y, bits, MPFR_RNDN);
      mpfr_get_z(z, y, MPFR_RNDN);
      digest.Add(z);
      mpfr_clear(&a[k]);
    }
    mpfr_clear(y);
  } else {
    std::size_t i = 0;
    for (auto _ : state) {
      X r = Apply(fn, args[i]);
      benchmark::DoNotOptimize(r);
      i = (i + 1) & (kCases - 1);
    }
    for (const X& x : args) {
      RawToMpz(z, Apply(fn, x));
      // round(raw / 2^(F - bits)): floor of raw + half of the dropped unit.
      if (bits < X::F) {
        mpz_t half;
        mpz_init(half);
        mpz_ui_pow_ui(half, 2, X::F - bits - 1);
        mpz_add(z, z, half);
        mpz_fdiv_q_2exp(z, z, X::F - bits);
        mpz_clear(half);
      }
      digest.Add(z);
    }
  }
  mpz_clear(z);
  state.SetLabel(digest.Hex());
}

template <class Tag>
void BM_Exp(benchmark::State& state) {
  Run<Tag>(state, Fn::kExp);
}
template <class Tag>
void BM_Log(benchmark::State& state) {
  Run<Tag>(state, Fn::kLog);
}
template <class Tag>
void BM_Sin(benchmark::State& state) {
  Run<Tag>(state, Fn::kSin);
}
template <class Tag>
void BM_Atan(benchmark::State& state) {
  Run<Tag>(state, Fn::kAtan);
}

#define NUMBERS_FIXMATH_ROWS(fn)                                                          \
  BENCHMARK_TEMPLATE(fn, quad64);                                                         \
  BENCHMARK_TEMPLATE(fn, mpfr256);                                                        \
  BENCHMARK_TEMPLATE(fn, dbl64);                                                          \
  BENCHMARK_TEMPLATE(fn, mpfr128);                                                        \
  BENCHMARK_TEMPLATE(fn, dbl32);                                                          \
  BENCHMARK_TEMPLATE(fn, libm)

NUMBERS_FIXMATH_ROWS(BM_Exp);
NUMBERS_FIXMATH_ROWS(BM_Log);
NUMBERS_FIXMATH_ROWS(BM_Sin);
NUMBERS_FIXMATH_ROWS(BM_Atan);

}  // namespace
