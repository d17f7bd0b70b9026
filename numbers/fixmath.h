// The elementary functions of the fixed-point types: exp, exp2, log, log2, log10, pow, sin,
// cos, tan, asin, acos, atan, atan2, cbrt and sqrt, free functions found by argument-dependent
// lookup for every dblfix and quadfix.
//
// Accuracy. Every result is one of the two fixed values next to the exact one (the exact one
// itself when it is representable), or the end of the range on its side when the exact value
// lies beyond it. Each function computes an approximation y' of the exact y with |y' - y| below
// half a unit of the last place (2^-F), and rounds y' to the nearest fixed value: the result
// then lies within one unit of y, which leaves only y's two neighbours, and a value beyond the
// range rounds to beyond it and is saturated. sqrt is the floor of the exact root (Sqrt).
//
// Domain. Every function is total:
//   log, log2, log10 of x <= 0: MostNegative() (the limit at 0, -infinity, saturated);
//   exp, exp2, pow beyond the range: Largest() (MostNegative() for a negative pow), and 0 where
//     the exact value is below half a unit;
//   pow(x, 0) = 1 for every x, 0^y = 0 for y > 0 and Largest() for y < 0; a negative base
//     takes an integer exponent only (the sign of the result by its parity) and gives 0 for any
//     other, which has no real power;
//   asin and acos take their argument clamped to [-1, 1];
//   atan2(0, 0) = 0, atan2(0, x < 0) = pi; sqrt of x < 0 is 0 (Sqrt); cbrt is odd.
//
// How. Everything is computed on unsigned 64-bit words (detail::elementary::Work<N>: a native
// word for N = 1, wideuint<N, 64> above), whatever the type's own word, in a working fixed
// point "Q1": one integer bit and P = 64N - 1 fraction bits, values in [0, 2), each product
// truncated (an error below one unit of P, written eps). The word primitives give the same bits
// natively and from half words, and nothing in the result path is floating point, so the
// half-word build and constant evaluation give the same results as the default build. The
// working precision is chosen per type: N = F/64 + 1 words where the result needs F bits after
// the point (every error budget below is then at least 2^31 eps), more where the result is
// large (exp, pow, tan near its poles). Each function is argument reduction (exact, or with a
// stated error), a table, a truncated series whose first omitted term is bounded (TermCount),
// and one rounding. The bounds on the roundoff are counted in eps, generously; the series are
// cut so that what they leave out stays below 2^-(F+4) in the result.
//
//   exp2(t) = 2^k · 2^f with 0 <= f < 1: 2^f = 2^(j/64) · 2^(i/4096) · 2^r, r < 2^-12, from two
//     tables and the series of e^(r ln 2). The result 2^(k+1) · M with M within 6 eps of 2^f / 2
//     has a relative error of 6 eps, under 0.2 units while k <= 64N - F - 7: N grows with k, so
//     exp takes the fewest words and terms that its result needs (Pow2), and every exponent t
//     must come within 2^-(2F+3). exp(x) = exp2(x log2 e); pow(x, y) = exp2(y log2 x) and
//     cbrt(x) = exp2(log2 |x| / 3) at the largest N (see pow).
//   log(x) = k ln 2 + ln m for x = 2^k m, 1 <= m < 2: ln m = -ln c_j - ln d_i + ln(1 + e),
//     e = m c_j d_i - 1 in [0, 2^-10.9), c_j and d_i short factors from the top bits of m and of
//     m c_j (kLogTable, kLogFineTable). The error is below |k| eps + 16 eps.
//   sin, cos, tan: |x| = (n + phi) pi/2 with the bits of 2/pi (kTwoOverPi) that the argument
//     needs (Payne and Hanek: the product with the raw value keeps every bit of phi); then
//     r = g pi/2 <= pi/4 (g the distance of n + phi to the nearest integer) and the series of
//     sin r / r and cos r. tan is their quotient; near a pole (g < 2^-8 in an odd quadrant) the
//     reduction keeps 3F + 16 bits, and cot r = cos r / (r · sin r / r) is formed with the
//     relative precision 2^-(2F+7) that a result up to 2^(F-1) needs.
//   atan: t in [0, 1], c = j/64 nearest to t, atan t = atan c + atan s with
//     s = (t - c) / (1 + t c), |s| <= 2^-7; atan2 and atan(x > 1) by the octants; asin(x) and
//     acos(x) are atan2 of x and sqrt((1 - x)(1 + x)), the latter from the exact product, to
//     the relative precision of the working words.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "numbers/bits.h"
#include "numbers/concepts.h"
#include "numbers/division.h"
#include "numbers/fix.h"
#include "numbers/fixmath_tables.h"
#include "numbers/named.h"
#include "numbers/wide.h"
#include "numbers/words.h"

namespace numbers {

namespace detail::elementary {

using u64 = std::uint64_t;

// --- Working numbers -----------------------------------------------------------------------------

// N 64-bit words: a native word for N = 1, the wide integer above.
template <std::size_t N>
using Work = std::conditional_t<N == 1, u64, wideuint<static_cast<unsigned>(N), 64>>;
template <std::size_t K>
using Wide = wideuint<static_cast<unsigned>(K), 64>;
template <std::size_t K>
using Words64 = std::array<u64, K>;

template <class T>
consteval std::size_t WordCount() {
  if constexpr (std::is_same_v<T, u64>) {
    return 1;
  } else {
    return T::kWords;
  }
}
template <class T>
inline constexpr std::size_t kN = WordCount<T>();
// The fraction bits of the working fixed point Q1 in T.
template <class T>
inline constexpr int kP = 64 * static_cast<int>(kN<T>) - 1;

template <class T>
constexpr Words64<kN<T>> ToWords(const T& v) {
  if constexpr (kN<T> == 1) {
    return {v};
  } else {
    return WordsOf(v);
  }
}
template <class T>
constexpr T FromWords64(const Words64<kN<T>>& w) {
  if constexpr (kN<T> == 1) {
    return w[0];
  } else {
    return FromWords<T>(w);
  }
}
// Words first .. first + K - 1 of w, zero beyond it.
template <std::size_t K, std::size_t M>
constexpr Words64<K> Slice64(const Words64<M>& w, std::size_t first = 0) {
  Words64<K> s{};
  for (std::size_t i = 0; i < K && first + i < M; ++i) s[i] = w[first + i];
  return s;
}
template <std::size_t K, std::size_t M>
constexpr Wide<K> Widen(const Words64<M>& w) {
  return FromWords<Wide<K>>(Slice64<K>(w));
}
// The bit length, by the processor's count of leading zeros (std::bit_width) rather than the
// byte table's chain of branches, which arguments of random size mispredict.
template <std::size_t M>
constexpr int Length(const Words64<M>& w) {
  for (std::size_t i = M; i-- > 0;) {
    if (w[i] != 0) return static_cast<int>(64 * i + static_cast<std::size_t>(std::bit_width(w[i])));
  }
  return 0;
}
template <class T>
constexpr int Length(const T& v) {
  return Length(ToWords(v));
}

// 1 in Q1.
template <class T>
constexpr T One() {
  return T(1) << kP<T>;
}
// The first K words of a constant, least significant first; as Q1 in T.
template <std::size_t K, std::size_t L>
constexpr Words64<K> LoadWords(const u64 (&row)[L]) {
  static_assert(K <= L, "the table holds fewer words");
  Words64<K> w{};
  for (std::size_t i = 0; i < K; ++i) w[i] = row[K - 1 - i];
  return w;
}
template <class T, std::size_t L>
constexpr T Load(const u64 (&row)[L]) {
  return FromWords64<T>(LoadWords<kN<T>>(row));
}
// The top words of v (Q1 in more words) as Q1 in T: v truncated.
template <class T, class V>
constexpr T Narrow(const V& v) {
  return FromWords64<T>(Slice64<kN<T>>(ToWords(v), kN<V> - kN<T>));
}
// floor(v · 2^shift) (floor(v / 2^-shift) for a negative shift) in T, for a result that fits.
template <class T, std::size_t K>
constexpr T Shifted(const Words64<K>& v, int shift) {
  constexpr std::size_t L = (K > kN<T> ? K : kN<T>) + 1;
  Wide<L> w = Widen<L>(v);
  w = shift >= 0 ? w << shift : w >> -shift;
  return FromWords64<T>(Slice64<kN<T>>(ToWords(w)));
}

// The exact product of two numbers of words, in Ka + Kb words: of equal lengths the library's
// (MulFull); of unequal ones (a constant times an argument, mostly) a row of word products per
// word of b, in loops, so that the code does not grow with the product of the lengths.
template <std::size_t Ka, std::size_t Kb>
constexpr Words64<Ka + Kb> FullProduct(const Words64<Ka>& a, const Words64<Kb>& b) {
  Words64<Ka + Kb> p{};
  if constexpr (Ka == Kb && Ka > 1) {
    Wide<Ka> lo, hi;
    MulFull(FromWords<Wide<Ka>>(a), FromWords<Wide<Ka>>(b), lo, hi);
    const auto l = ToWords(lo), h = ToWords(hi);
    for (std::size_t i = 0; i < Ka; ++i) {
      p[i] = l[i];
      p[Ka + i] = h[i];
    }
  } else {
    for (std::size_t j = 0; j < Kb; ++j) {
      u64 carry = 0;
      for (std::size_t i = 0; i < Ka; ++i) {
        const WordPair<u64> q = WordMulAdd(a[i], b[j], p[i + j], carry);
        p[i + j] = q.lo;
        carry = q.hi;
      }
      p[Ka + j] = carry;
    }
  }
  return p;
}
// The exact product a · b, as its low and high half.
template <class T>
NUMBERS_INLINE constexpr void Product(const T& a, const T& b, T& lo, T& hi) {
  if constexpr (kN<T> == 1) {
    const WordPair<u64> p = WordProduct(a, b);
    lo = p.lo;
    hi = p.hi;
  } else {
    MulFull(a, b, lo, hi);
  }
}
// a · b in Q1, truncated, for a product below 2.
template <class T>
NUMBERS_INLINE constexpr T MulInline(const T& a, const T& b) {
  T lo, hi;
  Product(a, b, lo, hi);
  return (hi << 1) | (lo >> kP<T>);
}
// Inlined where it is a few instructions (one and two words), a call above, where the product
// outweighs the call and inlining it into every series would only multiply the code.
template <class T>
constexpr T Mul(const T& a, const T& b) {
  return MulInline(a, b);
}
NUMBERS_INLINE constexpr u64 Mul(u64 a, u64 b) { return MulInline(a, b); }
NUMBERS_INLINE constexpr Wide<2> Mul(const Wide<2>& a, const Wide<2>& b) { return MulInline(a, b); }
// floor((hi · 2^(64N) + lo) / d) for hi < d.
template <class T>
constexpr T Quotient(const T& hi, const T& lo, const T& d) {
  if constexpr (kN<T> == 1) {
    const auto s = static_cast<unsigned>(64 - static_cast<int>(std::bit_width(d)));
    u64 r = FunnelShl(hi, lo, s);
    return WordDivide(r, WordShl(lo, s), WordShl(d, s));
  } else {
    T q;
    DivWide(hi, d, lo, q);
    return q;
  }
}
// floor(v · c / 2^b) for a small factor c, when it fits: the bits of v below 2^b multiply
// apart, so that no product needs more words than v.
template <class T>
constexpr T MulSmall(const T& v, unsigned c, int b) {
  const T low = v & ((T(1) << b) - T(1));
  return (v >> b) * T(c) + ((low * T(c)) >> b);
}
// Q1 a / b for 0 <= a <= b (b > 0), within 3 eps: the quotient in T's words, both operands cut
// at b's top to as many words when b needs more (b then keeps at least 64N - 1 bits, and the
// cut puts at most 2 eps into the ratio).
template <class T, std::size_t K>
constexpr T Ratio(const Words64<K>& a, const Words64<K>& b) {
  const int cut = Length(b) - 64 * static_cast<int>(kN<T>);
  const T u = Shifted<T>(a, cut > 0 ? -cut : 0), v = Shifted<T>(b, cut > 0 ? -cut : 0);
  return Quotient(u >> 1, u << kP<T>, v);
}

// --- Series --------------------------------------------------------------------------------------

// floor(4 log2 k), for 1 <= k < 2^16: the bounds below count in quarters of a bit.
constexpr int QuarterLog2(int k) {
  const auto u = static_cast<std::uint64_t>(k);
  return BitLen64(u * u * u * u) - 1;
}
// Quarters of a bit of log2(k!), a lower bound.
constexpr int QuarterLog2Factorial(int k) {
  int q = 0;
  for (int i = 2; i <= k; ++i) q += QuarterLog2(i);
  return q;
}
// The least number n of leading terms of a series after which the first term left out, at most
// 2^(-quarters(n) / 4), is at most 2^-q.
template <class Quarters>
consteval std::size_t TermCount(int q, Quarters quarters) {
  int n = 1;
  while (quarters(n) < 4 * q) ++n;
  return static_cast<std::size_t>(n);
}

// c[0] ± c[1] x + c[2] x^2 ± c[3] x^3 + ... (the odd terms subtracted when kAlternate), in
// pairs: g_i = c[2i] ± c[2i+1] x, summed by Horner's rule in x^2, g_0 + x^2 (g_1 + x^2 (...)).
// The pairs are independent products, so the chain of dependent products is half as long as
// Horner's in x, for one product more (x^2). Every pair and partial sum is non-negative: the
// series below have decreasing terms. Each pair is within 3 eps of its value (its product's
// truncation and the coefficients' 2 eps), each step of the sum adds one eps, the error of x^2
// times the inner sum and the pair's, and multiplies the error before it by x^2: for
// x^2 <= 0.4 the sum is within 10 eps of the polynomial, within 2.3 eps for x < 2^-6.
template <bool kAlternate, class T, std::size_t K>
constexpr T Polynomial(const T& x, const std::array<T, K>& c) {
  const auto pair = [&](std::size_t i) {
    if (2 * i + 1 == K) return c[2 * i];
    const T p = Mul(x, c[2 * i + 1]);
    return kAlternate ? c[2 * i] - p : c[2 * i] + p;
  };
  constexpr std::size_t kPairs = (K + 1) / 2;
  if constexpr (kPairs == 1) {
    return pair(0);
  } else {
    const T x2 = Mul(x, x);
    T h = pair(kPairs - 1);
    for (std::size_t i = kPairs - 1; i-- > 0;) h = pair(i) + Mul(x2, h);
    return h;
  }
}

// The coefficients, computed once per working type and count: ln2^i / i!, 1 / (i+1),
// 1 / (2i+1)!, 1 / (2i)! and 1 / (2i+1), each within 2 eps (a truncated product or quotient
// per step, the earlier error divided again).
enum class Series { kExp2, kLog1p, kSin, kCos, kAtan };
template <class T, Series kind, std::size_t kTerms>
constexpr std::array<T, kTerms> Coefficients() {
  std::array<T, kTerms> c{};
  c[0] = One<T>();
  for (std::size_t i = 1; i < c.size(); ++i) {
    const auto k = static_cast<u64>(i);
    switch (kind) {
      case Series::kExp2: c[i] = Mul(c[i - 1], Load<T>(kLn2)) / T(k); break;
      case Series::kLog1p: c[i] = One<T>() / T(k + 1); break;
      case Series::kSin: c[i] = c[i - 1] / T(2 * k * (2 * k + 1)); break;
      case Series::kCos: c[i] = c[i - 1] / T((2 * k - 1) * 2 * k); break;
      case Series::kAtan: c[i] = One<T>() / T(2 * k + 1); break;
    }
  }
  return c;
}
template <class T, Series kind, std::size_t kTerms>
inline constexpr std::array<T, kTerms> kCoefficients = Coefficients<T, kind, kTerms>();

// 2^f / 2 in Q1 for 0 <= f < 1, within 6 eps and 2^-kQ: j and i the next six bits of f each, r
// the rest, 2^f = 2^(j/64) · 2^(i/4096) · e^(r ln 2) with r ln 2 < 2^-12.5, the series cut
// where its first omitted term is below 2^-(kQ+1) (kQ at most 64N, where that is eps / 2). The
// series is within 2.3 eps of its sum (its constant term exact), times 2^(i/4096) (a table
// entry within eps) within 4.4 eps, times 2^(j/64) and halved within 5.9 eps. f = 0 gives
// exactly 1/2.
template <class T, int kQ>
constexpr T Exp2Half(const T& f) {
  constexpr int P = kP<T>;
  static_assert(kQ <= P + 1);
  constexpr std::size_t kTerms =
      TermCount(kQ + 1, [](int n) { return 50 * n + QuarterLog2Factorial(n); });
  const auto j = static_cast<unsigned>(f >> (P - 6));
  const auto i = static_cast<unsigned>(f >> (P - 12)) & 63u;
  const T r = f & ((T(1) << (P - 12)) - T(1));
  const T p = Mul(Load<T>(kExp2FineTable[i]),
                  Polynomial<false>(r, kCoefficients<T, Series::kExp2, kTerms>));
  T lo, hi;
  Product(Load<T>(kExp2Table[j]), p, lo, hi);
  return hi;
}

// ln(1 + d) / d = 1 - d/2 + d^2/3 - ... for 0 <= d < 2^(-kA4/4), or for -d when negative (every
// term then positive), within 3 eps of its sum, cut where the first omitted term times
// d^kTimes (the ratio itself, or ln(1 + d)) is below 2^-kQ.
template <class T, int kQ, int kA4, int kTimes>
constexpr T Log1pRatio(const T& d, bool negative) {
  constexpr std::size_t kTerms =
      TermCount(kQ, [](int n) { return kA4 * (n + kTimes) + QuarterLog2(n + 1); });
  constexpr auto& c = kCoefficients<T, Series::kLog1p, kTerms>;
  return negative ? Polynomial<false>(d, c) : Polynomial<true>(d, c);
}

// The factors of the logarithm's reduction in two steps: c_j = ceil(2^16 / (128 + j)) / 2^9,
// the smallest of 9 bits with c_j · (1 + j/128) >= 1, takes m in [1 + j/128, 1 + (j+1)/128) to
// m c_j in [1, 1 + 2^-6.4); d_i = ceil(2^24 / (4096 + i)) / 2^12 takes 1 + e in
// [1 + i/4096, 1 + (i+1)/4096) to [1, 1 + 2^-10.9) (i <= 48).
inline constexpr auto kLogScale = [] {
  std::array<unsigned, 128> c{};
  for (unsigned j = 0; j < 128; ++j) c[j] = (65536 + 128 + j - 1) / (128 + j);
  return c;
}();
inline constexpr auto kLogFineScale = [] {
  std::array<unsigned, 49> d{};
  for (unsigned i = 0; i < 49; ++i) d[i] = (16777216 + 4096 + i - 1) / (4096 + i);
  return d;
}();

// ln m for 1 <= m < 2 in Q1, within 8 eps and 2^-kQ: e = m c_j d_i - 1, each product truncated
// (within 3 eps of the exact m c_j d_i - 1 whatever m's own truncation), ln(1 + e) =
// e · Log1pRatio(e), and the tables' -ln c_j and -ln d_i (within eps each). m = 1 gives
// exactly 0.
template <class T, int kQ>
constexpr T LnMantissa(const T& m) {
  constexpr int P = kP<T>;
  const auto j = static_cast<unsigned>(m >> (P - 7)) & 127u;
  const T mc = MulSmall(m, kLogScale[j], 9);
  const auto i = static_cast<unsigned>(mc >> (P - 12)) & 63u;
  const T e = MulSmall(mc, kLogFineScale[i], 12) - One<T>();
  return Load<T>(kLogTable[j]) + Load<T>(kLogFineTable[i]) +
         Mul(e, Log1pRatio<T, kQ, 43, 1>(e, false));
}

// sin r / r and cos r from z = r^2, for r < 2^(-kA4/4) (kA4 = 1: r <= pi/4), each cut where
// the first omitted term is below 2^-kQ; within 8 eps of their sums (z <= 0.62).
template <class T, int kQ, int kA4>
constexpr T SinRatio(const T& z) {
  constexpr std::size_t kTerms = TermCount(
      kQ, [](int n) { return kA4 * 2 * n + QuarterLog2Factorial(2 * n + 1); });
  return Polynomial<true>(z, kCoefficients<T, Series::kSin, kTerms>);
}
template <class T, int kQ, int kA4>
constexpr T Cosine(const T& z) {
  constexpr std::size_t kTerms =
      TermCount(kQ, [](int n) { return kA4 * 2 * n + QuarterLog2Factorial(2 * n); });
  return Polynomial<true>(z, kCoefficients<T, Series::kCos, kTerms>);
}

// atan t for 0 <= t <= 1 in Q1, in [0, pi/4], within 2 dt + 6 eps and 2^-kQ for an input
// within dt of t: c = j/64 nearest to t, s = (t - c) / (1 + t c) with |s| <= 2^-7 (whose error
// is at most twice t's and 2 eps), atan t = atan c ± atan |s|.
template <class T, int kQ>
constexpr T AtanUnit(const T& t) {
  constexpr int P = kP<T>;
  constexpr std::size_t kTerms =
      TermCount(kQ, [](int n) { return 28 * 2 * n + QuarterLog2(2 * n + 1); });
  const auto j = static_cast<unsigned>((t + (T(1) << (P - 7))) >> (P - 6));
  const T c = T(j) << (P - 6);
  const bool below = t < c;
  const T num = below ? c - t : t - c;
  // (1 + t c) / 2 in [1/2, 1], and s = num / (1 + t c) = num · 2^(P-1) / that.
  const T den = (One<T>() >> 1) + (MulSmall(t, j, 6) >> 1);
  const T s = Quotient(num >> 2, num << (P - 1), den);
  const T a = Mul(s, Polynomial<true>(Mul(s, s), kCoefficients<T, Series::kAtan, kTerms>));
  const T base = Load<T>(kAtanTable[j]);
  return below ? base - a : base + a;
}

// --- The fixed-point side ------------------------------------------------------------------------

// The working words of a fixed type X (F fraction bits): kAbs where the result needs F bits
// after the point, kTop for exp2's largest results and pow, kTan for tan near its poles, and
// kTurns the words of the reduced argument there (3F + 16 bits). kMag words hold a raw value.
template <class X>
struct Plan {
  static constexpr int F = static_cast<int>(X::F);
  static constexpr std::size_t kMag = (X::BITS + 63) / 64;
  static constexpr std::size_t kAbs = X::F / 64 + 1;
  static constexpr std::size_t kTop = (2 * X::F + 5 + 63) / 64;
  static constexpr std::size_t kTan = (2 * X::F + 12 + 63) / 64;
  static constexpr std::size_t kTurns = (3 * X::F + 16 + 63) / 64;
  using Abs = Work<kAbs>;
  using Top = Work<kTop>;
};

// |raw x| in 64-bit words, and its sign.
template <SignedInt S>
constexpr Words64<(S::BITS + 63) / 64> Magnitude64(const fix<S>& x, bool& negative) {
  using U = typename S::unsigned_type;
  const S r = x.Raw();
  negative = r < S();
  U m(r);
  if (negative) m = -m;  // the most negative value is its own magnitude, read unsigned
  const auto w = WordsOf(m);
  Words64<(S::BITS + 63) / 64> out{};
  for (std::size_t i = 0; i < w.size(); ++i) {
    out[i * S::W / 64] |= static_cast<u64>(w[i]) << (i * S::W % 64);
  }
  return out;
}
// The fixed value of magnitude m (raw, in 64-bit words) and the given sign.
template <class X, std::size_t K>
constexpr X FromMagnitude(const Words64<K>& m, bool negative) {
  using S = typename X::raw_type;
  using U = typename S::unsigned_type;
  using B = typename S::BASE;
  WordsOfType<U> w{};
  for (std::size_t i = 0; i < w.size(); ++i) {
    w[i] = static_cast<B>(m[i * X::W / 64] >> (i * X::W % 64));
  }
  U u = FromWords<U>(w);
  if (negative) u = -u;
  return X::FromRaw(S(u));
}
// The fixed value nearest to ±v · 2^-s (F fraction bits of it; s >= 1), saturated.
// The shift stops one bit short, and that bit rounds: no sum can carry out of the words.
template <class X, std::size_t K>
NUMBERS_INLINE constexpr X Round(const Words64<K>& v, int s, bool negative) {
  constexpr std::size_t kMag = Plan<X>::kMag;
  constexpr std::size_t L = K > kMag ? K : kMag;
  using V = Work<L>;
  V m = V();
  if (s - 1 < 64 * static_cast<int>(L)) {
    m = FromWords64<V>(Slice64<L>(v)) >> (s - 1);
    m = (m >> 1) + (m & V(1));
  }
  const V limit = (V(1) << (static_cast<int>(X::BITS) - 1)) - V(negative ? 0 : 1);
  if (m > limit) return negative ? X::MostNegative() : X::Largest();
  return FromMagnitude<X>(Slice64<kMag>(ToWords(m)), negative);
}

// --- Powers of two -------------------------------------------------------------------------------

// ±2^(k + f) for 0 <= f < 1 given in Q1 of T (within 2^-(2F+3)), for k <= kMax, in N words:
// 2^(k+1) times Exp2Half's value, whose error 2^(k+1) (5.9 eps + 2^-kQ) + 2^k · 1.4 · 2^-(2F+3)
// stays below 0.3 units (of 2^-F) for kQ = F + kMax + 5 and k <= 64N - F - 7 (the round shift
// is then at least 5).
template <class X, std::size_t N, int kMax, class T>
constexpr X Pow2At(int k, const T& f, bool negative) {
  constexpr int F = Plan<X>::F, kQ = F + (kMax > 0 ? kMax : 0) + 5;
  static_assert(kMax <= 64 * static_cast<int>(N) - F - 7);
  constexpr int kBits = kQ < 64 * static_cast<int>(N) ? kQ : 64 * static_cast<int>(N);
  const Work<N> m = Exp2Half<Work<N>, kBits>(Narrow<Work<N>>(f));
  return Round<X>(ToWords(m), 64 * static_cast<int>(N) - 2 - k - F, negative);
}
// The first of N words, N + 1, ... whose eps allows k, with the series to the precision that the
// largest k of its count needs.
template <class X, std::size_t N, class T>
constexpr X Pow2Fewest(int k, const T& f, bool negative) {
  constexpr int F = Plan<X>::F, kMax = 64 * static_cast<int>(N) - F - 7;
  if constexpr (kMax >= F - 2) {
    return Pow2At<X, N, F - 2>(k, f, negative);
  } else {
    if (k <= kMax) return Pow2At<X, N, kMax>(k, f, negative);
    return Pow2Fewest<X, N + 1>(k, f, negative);
  }
}
// ±2^(k + f): beyond the range from k >= F - 1 on, below half a unit (and so 0) for k < -F - 1.
// fewest takes the fewest words and terms that the result allows (a result below 1 the fewest
// of all), else T's own words and every term (for pow, whose exponent's error needs them).
template <class X, class T>
constexpr X Pow2(int k, const T& f, bool negative, bool fewest) {
  constexpr int F = Plan<X>::F;
  if (k >= F - 1) return negative ? X::MostNegative() : X::Largest();
  if (k < -F - 1) return X();
  if (!fewest) return Pow2At<X, kN<T>, F - 2>(k, f, negative);
  if (k <= 0) return Pow2At<X, Plan<X>::kAbs, 0>(k, f, negative);
  return Pow2Fewest<X, Plan<X>::kAbs>(k, f, negative);
}
// The exponent ±p / 2^(kShift + P) (P the fraction bits of T) as k + f with 0 <= f < 1, for
// |t| < 2^9.
template <int kShift, class T, std::size_t K>
constexpr void SplitExponent(const Words64<K>& p, bool negative, int& k, T& f) {
  const Wide<K + 1> t = Widen<K + 1>(p) >> kShift;
  const auto whole = static_cast<int>(static_cast<unsigned>(t >> kP<T>));
  f = FromWords64<T>(Slice64<kN<T>>(ToWords(t))) & (One<T>() - T(1));
  if (!negative) {
    k = whole;
  } else if (f == T()) {
    k = -whole;
  } else {
    k = -whole - 1;
    f = One<T>() - f;
  }
}

// --- Logarithms ----------------------------------------------------------------------------------

enum class LogBase { kE, k2, k10 };

// log x = k A + ln m · B for x = 2^k m, 1 <= m < 2: (A, B) = (ln 2, 1), (1, log2 e) or
// (log10 2, log10 e). The error is below (|k| + 16) eps, under 2^-(F+20), beside the series'
// 2^-(F+5) · B; log2 of a power of two is exact.
template <LogBase kBase, SignedInt S>
constexpr fix<S> Logarithm(const fix<S>& x) {
  using X = fix<S>;
  using T = typename Plan<X>::Abs;
  constexpr int F = Plan<X>::F, P = kP<T>;
  if (x <= X()) return X::MostNegative();
  bool negative;
  const auto mag = Magnitude64(x, negative);
  const int length = Length(mag);
  const int k = length - 1 - F;
  const T ln_m = LnMantissa<T, F + 5>(Shifted<T>(mag, P - (length - 1)));
  T a = Load<T>(kLn2), b = ln_m;
  if (kBase == LogBase::k2) {
    a = One<T>();
    b = Mul(ln_m, Load<T>(kLog2E));
  } else if (kBase == LogBase::k10) {
    a = Load<T>(kLog10Of2);
    b = Mul(ln_m, Load<T>(kLog10OfE));
  }
  using V = Wide<kN<T> + 1>;
  const V ka =
      Widen<kN<T> + 1>(FullProduct(ToWords(a), Words64<1>{static_cast<u64>(k < 0 ? -k : k)}));
  const V bv = Widen<kN<T> + 1>(ToWords(b));
  const bool below = k < 0 && bv < ka;
  const V sum = k >= 0 ? ka + bv : below ? ka - bv : bv - ka;
  return Round<X>(ToWords(sum), P - F, below);
}

// --- Angles --------------------------------------------------------------------------------------

// |x| = (quadrant + g) pi/2 or (quadrant - g) pi/2 (negative) modulo 2 pi, 0 <= g <= 1/2 in K
// words of fraction.
template <std::size_t K>
struct QuarterTurns {
  unsigned quadrant;
  bool negative;
  Words64<K> g;
};
// |x| · 2/pi for the raw magnitude mag (F fraction bits), with 2/pi to 64(K + ceil((F+6)/64))
// fraction bits: the product is exact, so g is the true one truncated, with at most
// |x| · 2^-(64K + F + 6) from the constant's truncation, below 1.01 · 2^-64K in all.
template <std::size_t K, int F, std::size_t M>
constexpr QuarterTurns<K> ReduceQuarterTurns(const Words64<M>& mag) {
  constexpr std::size_t kC = K + (F + 6 + 63) / 64;
  const auto p = FullProduct(LoadWords<kC>(kTwoOverPi), mag);
  constexpr std::size_t L = p.size() + 1;
  const auto w = ToWords(Widen<L>(p) >> (F + 64 * static_cast<int>(kC - K)));
  QuarterTurns<K> q{static_cast<unsigned>(w[K]) & 3u, false, Slice64<K>(w)};
  if (q.g[K - 1] >> 63 != 0) {  // phi >= 1/2: the next quadrant, from below
    q.quadrant = (q.quadrant + 1) & 3u;
    q.negative = true;
    q.g = ToWords(Work<K>() - FromWords64<Work<K>>(q.g));
  }
  return q;
}

// The reduced angle r of |x| in T (0 <= r <= pi/4), with its quadrant and sign: r = |x| itself
// below pi/4, else g pi/2, within 4 eps.
template <class T, std::size_t K, int F, std::size_t M>
constexpr T ReducedAngle(const Words64<M>& mag, QuarterTurns<K>& turns) {
  constexpr int P = kP<T>;
  const T quarter_pi = Load<T>(kHalfPi) >> 1;
  turns = {0, false, {}};
  if (Length(mag) <= F) {
    const T r = Shifted<T>(mag, P - F);
    if (r < quarter_pi) return r;
  }
  turns = ReduceQuarterTurns<K, F>(mag);
  return Mul(Shifted<T>(turns.g, P - 64 * static_cast<int>(K)), Load<T>(kHalfPi));
}

// sin x or cos x: the quadrant picks sin r or cos r and the sign. Within 16 eps and 2^-(F+5).
template <class X>
constexpr X SinOrCos(const X& x, bool cosine) {
  using T = typename Plan<X>::Abs;
  constexpr int F = Plan<X>::F, P = kP<T>;
  bool x_negative;
  const auto mag = Magnitude64(x, x_negative);
  QuarterTurns<Plan<X>::kAbs> turns;
  const T r = ReducedAngle<T, Plan<X>::kAbs, F>(mag, turns);
  const unsigned q = turns.quadrant;
  const bool odd = (q & 1) != 0;
  const T z = Mul(r, r);
  const T v = odd == cosine ? Mul(r, SinRatio<T, F + 5, 1>(z)) : Cosine<T, F + 5, 1>(z);
  // sin of the angle: ±sin r, cos r, ∓sin r, -cos r by quadrant; cos: cos r, ∓sin r, -cos r,
  // ±sin r, the upper signs for r above the quadrant's start.
  const bool negative = cosine ? (odd ? (q == 1) != turns.negative : q == 2)
                               : (odd ? q == 3 : turns.negative != (q == 2)) != x_negative;
  return Round<X>(ToWords(v), P - F, negative);
}

// ±num / den · 2^scale for 0 <= num <= 1 and den > 0 in Q1, rounded: den normalised to [1, 2),
// so that the quotient is Q1 again.
template <class X, class T>
constexpr X RoundRatio(const T& num, const T& den, int scale, bool negative) {
  const int shift = kP<T> + 1 - Length(den);
  const T q = Quotient(num >> 1, num << kP<T>, den << shift);
  return Round<X>(ToWords(q), kP<T> - shift - scale - Plan<X>::F, negative);
}

// The angle of the point (x, y) for two magnitudes at one scale, from the octant's atan of
// t = min / max (theta), given whether |y| > |x| (steep) and the signs.
template <class X, class T>
constexpr X OctantAngle(const T& theta, bool steep, bool x_negative, bool y_negative) {
  using V = Wide<kN<T> + 1>;
  V a = Widen<kN<T> + 1>(ToWords(steep ? Load<T>(kHalfPi) - theta : theta));
  if (x_negative) a = (Widen<kN<T> + 1>(LoadWords<kN<T>>(kHalfPi)) << 1) - a;
  return Round<X>(ToWords(a), kP<T> - Plan<X>::F, y_negative);
}
template <class X, std::size_t K>
constexpr X Angle(const Words64<K>& ay, bool y_negative, const Words64<K>& ax, bool x_negative) {
  using T = typename Plan<X>::Abs;
  const Wide<K + 1> vy = Widen<K + 1>(ay), vx = Widen<K + 1>(ax);
  if (vy.IsZero() && vx.IsZero()) return X();
  const bool steep = vx < vy;
  const T theta = AtanUnit<T, Plan<X>::F + 5>(Ratio<T>(steep ? ax : ay, steep ? ay : ax));
  return OctantAngle<X>(theta, steep, x_negative, y_negative);
}

// 1 / sqrt(v) for 1/2 <= v < 2 in Q1 (a value in (0.7, 1.5)), within 4 eps: Newton's step
// y <- y (3 - v y^2) / 2 from y = 1. With e = y sqrt(v), e' = e (3 - e^2) / 2, and
// 1 - e' = (1 - e)^2 (2 + e) / 2: one step brings e from (0.7, 1.42) to within 0.3 below 1, each
// further one squares the distance (times at most 1.5), so that 3 + log2(P) steps leave only
// the truncations, which every step mends in turn.
template <class T>
constexpr T InverseSqrt(const T& v) {
  constexpr int kSteps = static_cast<int>(std::bit_width(static_cast<unsigned>(kP<T>))) + 3;
  T y = One<T>();
  for (int n = 0; n < kSteps; ++n) {
    // (3 - v y^2) / 2 lies in (1/2, 3/2]: Q1 again, and so is y times it.
    const T h = (One<T>() + (One<T>() >> 1)) - (Mul(v, Mul(y, y)) >> 1);
    y = Mul(y, h);
  }
  return y;
}

// asin (acos) of x: the angle of (sqrt(1 - x^2), x) (of (x, sqrt(1 - x^2))) for |x| < 1. The
// product u = 1 - x^2 = (2^F - |raw|)(2^F + |raw|) / 2^(2F) is exact; u = v 4^-s with
// 1/2 <= v < 2 exactly in Q1, so sqrt(u) = v / sqrt(v) · 2^-s within 6 eps relative, against
// |x| · 2^s, exact. The ratio is within 8 eps.
template <class X>
constexpr X Arcsine(const X& x, bool cosine) {
  using T = typename Plan<X>::Abs;
  constexpr int F = Plan<X>::F, P = kP<T>;
  constexpr std::size_t kMag = Plan<X>::kMag;
  constexpr std::size_t K = (P + F / 2 + 3 + 63) / 64;
  bool negative;
  const auto mag = Magnitude64(x, negative);
  const Wide<kMag + 1> m = Widen<kMag + 1>(mag), one = Wide<kMag + 1>(1) << F;
  if (!(m < one)) {  // |x| >= 1: the ends, asin ±pi/2, acos 0 or pi
    return cosine ? OctantAngle<X>(T(), false, negative, false)
                  : OctantAngle<X>(T(), true, false, negative);
  }
  const auto u = FullProduct(ToWords(one - m), ToWords(one + m));  // u · 2^(2F)
  const int s = (2 * F - Length(u) + 1) / 2;  // 4^s u in [1/2, 2)
  const T v = Shifted<T>(u, 2 * s - 2 * F + P);
  const auto root = Slice64<K>(ToWords(Mul(v, InverseSqrt(v))));  // sqrt(u) · 2^s, Q1
  const auto scaled = ToWords(Widen<K>(mag) << (s + P - F));       // |x| · 2^s, Q1
  return cosine ? Angle<X>(root, false, scaled, negative) : Angle<X>(scaled, negative, root, false);
}

// |log2 x| · 2^P in T's words and one above them, and whether log2 x < 0, for x > 0 given by
// its raw magnitude: k + log2 m for x = 2^k m, 1 <= m < 2, within 9 eps and 2^-(kQ-1).
template <class T, int F, int kQ, std::size_t M>
constexpr Wide<kN<T> + 1> Log2Magnitude(const Words64<M>& mag, bool& negative) {
  const int length = Length(mag);
  const int k = length - 1 - F;
  const T lambda =
      Mul(LnMantissa<T, kQ>(Shifted<T>(mag, kP<T> - (length - 1))), Load<T>(kLog2E));
  using L = Wide<kN<T> + 1>;
  const L kk = L(static_cast<unsigned>(k < 0 ? -k : k)) << kP<T>;
  const L lam = Widen<kN<T> + 1>(ToWords(lambda));
  negative = k < 0;
  return negative ? kk - lam : kk + lam;
}

}  // namespace detail::elementary

// --- The functions -------------------------------------------------------------------------------

// e^x, 2^x: 0 where the result is below half a unit, Largest() beyond the range.
template <SignedInt S>
constexpr fix<S> exp(const fix<S>& x) {
  namespace E = detail::elementary;
  using X = fix<S>;
  using T = typename E::Plan<X>::Top;
  constexpr int F = E::Plan<X>::F;
  bool negative;
  const auto mag = E::Magnitude64(x, negative);
  // |x| >= 2^8 puts e^x beyond every range.
  if (E::Length(mag) > F + 8) return negative ? X() : X::Largest();
  // t = |x| log2 e, with log2 e to 2F + 12 bits or more (kC words): as |x| < 2^8, within
  // 2^-(2F+4), and as much again from f's truncation to 64 kTop - 1 >= 2F + 4 bits.
  constexpr std::size_t kC = (2 * X::F + 13 + 63) / 64;
  const auto p = E::FullProduct(E::LoadWords<kC>(E::kLog2E), mag);
  int k;
  T f;
  E::SplitExponent<F + 64 * static_cast<int>(kC - E::kN<T>)>(p, negative, k, f);
  return E::Pow2<X>(k, f, false, true);
}
template <SignedInt S>
constexpr fix<S> exp2(const fix<S>& x) {
  namespace E = detail::elementary;
  using X = fix<S>;
  using T = typename E::Plan<X>::Top;
  constexpr int F = E::Plan<X>::F;
  if (x >= X(F - 1)) return X::Largest();
  if (x < X(-F - 2)) return X();
  // x = k + f exactly: k = floor(x), f the fraction bits of the raw value.
  const S r = x.Raw();
  const auto k = static_cast<int>(r >> F);
  bool negative;
  const auto frac = E::Magnitude64(X::FromRaw(r & ((S(1) << F) - S(1))), negative);
  return E::Pow2<X>(k, E::Shifted<T>(frac, E::kP<T> - F), false, true);
}

// The natural, binary and decimal logarithms; MostNegative() for x <= 0.
template <SignedInt S>
constexpr fix<S> log(const fix<S>& x) {
  return detail::elementary::Logarithm<detail::elementary::LogBase::kE>(x);
}
template <SignedInt S>
constexpr fix<S> log2(const fix<S>& x) {
  return detail::elementary::Logarithm<detail::elementary::LogBase::k2>(x);
}
template <SignedInt S>
constexpr fix<S> log10(const fix<S>& x) {
  return detail::elementary::Logarithm<detail::elementary::LogBase::k10>(x);
}

// x^y = 2^(y log2 |x|), carried at the largest working count (kTop words, whose eps is at most
// 2^-(2F+31)):
//   near 1 (|x - 1| < 2^-7), log2 x = d · q(d) with d = x - 1 exact and q = log2(1 + d) / d
//     relative to eps, so that t = (y d) · q, y d exact, is within 2^9 eps however large y is;
//   elsewhere |log2 x| >= 2^-6.5, so a t in range has |y| < 2^14, and log2 x = k + log2 m within
//     9 eps and 2^-(2F+19) makes t within 2^17 eps and 2^-(2F+5);
// either way t is within 2^-(2F+4), inside the 2^-(2F+3) that Pow2 takes.
// Rules: x^0 = 1; 0^y is 0 for y > 0 and Largest() for y < 0; a negative x takes an integer y
// (negative result for an odd one) and gives 0 for any other y.
template <SignedInt S>
constexpr fix<S> pow(const fix<S>& x, const std::type_identity_t<fix<S>>& y) {
  namespace E = detail::elementary;
  using X = fix<S>;
  using T = typename E::Plan<X>::Top;
  constexpr int F = E::Plan<X>::F, P = E::kP<T>;
  constexpr std::size_t kMag = E::Plan<X>::kMag;
  if (y.IsZero()) return X(1);
  if (x.IsZero()) return y < X() ? X::Largest() : X();
  bool x_negative, y_negative;
  const auto mag = E::Magnitude64(x, x_negative);
  const auto y_mag = E::Magnitude64(y, y_negative);
  bool negative = false;
  if (x_negative) {
    if (!(y.Raw() & ((S(1) << F) - S(1))).IsZero()) return X();
    negative = y.TestBit(F) != 0;
  }
  using V = E::Wide<kMag + 1>;
  const V m = E::Widen<kMag + 1>(mag), one = V(1) << F;
  // |t| < 2^20 is split into k + f; a larger one is beyond every range.
  const auto split = [](const auto& product, auto shift, bool t_negative, int& k, T& f) {
    if (E::Length(product) > shift + P + 20) return false;
    E::SplitExponent<decltype(shift)::value>(product, t_negative, k, f);
    return true;
  };
  int k;
  T f;
  bool t_negative, in_range;
  if (m > one - (one >> 7) && m < one + (one >> 7)) {
    const bool d_negative = m < one;
    const auto d = E::ToWords(d_negative ? one - m : m - one);
    const T q = E::Mul(E::Log1pRatio<T, 2 * F + 20, 28, 0>(E::Shifted<T>(d, P - F), d_negative),
                       E::Load<T>(E::kLog2E));
    const auto yd = E::FullProduct(y_mag, E::Slice64<kMag>(d));  // |y d| · 2^(2F)
    t_negative = y_negative != d_negative;
    in_range = split(E::FullProduct(yd, E::ToWords(q)), std::integral_constant<int, 2 * F>(),
                     t_negative, k, f);
  } else {
    bool l_negative;
    const auto l = E::Log2Magnitude<T, F, 2 * F + 20>(mag, l_negative);
    t_negative = y_negative != l_negative;
    in_range = split(E::FullProduct(E::ToWords(l), y_mag), std::integral_constant<int, F>(),
                     t_negative, k, f);
  }
  if (!in_range) return t_negative ? X() : negative ? X::MostNegative() : X::Largest();
  return E::Pow2<X>(k, f, negative, false);
}

// The sine, cosine and tangent, for every argument.
template <SignedInt S>
constexpr fix<S> sin(const fix<S>& x) {
  return detail::elementary::SinOrCos(x, false);
}
template <SignedInt S>
constexpr fix<S> cos(const fix<S>& x) {
  return detail::elementary::SinOrCos(x, true);
}
// tan = ±sin r / cos r in an even quadrant, ±cos r / sin r in an odd one; the quotient's
// amplification of the errors is at most 163^2 while g >= 2^-8 (series to 2^-(F+20)). Closer to
// a pole, in kTan words: g = gm · 2^-z with gm in [1/2, 1) relative to 2^-(2F+13) (the
// reduction's 3F + 16 bits), cot r = cos r / (gm pi/2 · sin r / r) · 2^z, relative to
// 2^-(2F+7); g below 2^-(F+2) puts the result beyond the range.
template <SignedInt S>
constexpr fix<S> tan(const fix<S>& x) {
  namespace E = detail::elementary;
  using X = fix<S>;
  using T = typename E::Plan<X>::Abs;
  constexpr int F = E::Plan<X>::F;
  constexpr std::size_t K = E::Plan<X>::kTurns;
  bool x_negative;
  const auto mag = E::Magnitude64(x, x_negative);
  E::QuarterTurns<K> turns;
  const T r = E::ReducedAngle<T, K, F>(mag, turns);
  const bool odd = (turns.quadrant & 1) != 0;
  const bool negative = (turns.negative != odd) != x_negative;
  const int z = 64 * static_cast<int>(K) - E::Length(turns.g);
  if (odd && z >= 8) {
    if (z > F + 2) return negative ? X::MostNegative() : X::Largest();
    using Tt = typename E::Work<E::Plan<X>::kTan>;
    const Tt gm = E::Shifted<Tt>(turns.g, z + E::kP<Tt> - 64 * static_cast<int>(K));
    const Tt rm = E::Mul(gm, E::Load<Tt>(E::kHalfPi));  // r · 2^z
    const Tt zz = E::Mul(rm >> z, rm >> z);
    return E::RoundRatio<X>(E::Cosine<Tt, 2 * F + 14, 29>(zz),
                            E::Mul(rm, E::SinRatio<Tt, 2 * F + 14, 29>(zz)), z, negative);
  }
  const T zr = E::Mul(r, r);
  const T s = E::Mul(r, E::SinRatio<T, F + 20, 1>(zr)), c = E::Cosine<T, F + 20, 1>(zr);
  return odd ? E::RoundRatio<X>(c, s, 0, negative) : E::RoundRatio<X>(s, c, 0, negative);
}

// The inverse functions: asin and acos of the argument clamped to [-1, 1]; atan; atan2(y, x)
// the angle of the point (x, y) in [-pi, pi], atan2(0, 0) = 0 and atan2(0, x < 0) = pi.
template <SignedInt S>
constexpr fix<S> asin(const fix<S>& x) {
  return detail::elementary::Arcsine(x, false);
}
template <SignedInt S>
constexpr fix<S> acos(const fix<S>& x) {
  return detail::elementary::Arcsine(x, true);
}
template <SignedInt S>
constexpr fix<S> atan(const fix<S>& x) {
  namespace E = detail::elementary;
  using X = fix<S>;
  using T = typename E::Plan<X>::Abs;
  constexpr int F = E::Plan<X>::F;
  using V = E::Wide<E::Plan<X>::kMag + 1>;
  bool negative;
  const auto mag = E::Magnitude64(x, negative);
  const V m = E::Widen<E::Plan<X>::kMag + 1>(mag), one = V(1) << F;
  // |x| <= 1 is exact as t; above, t = 1 / |x| is a quotient.
  const bool steep = one < m;
  const T t =
      steep ? E::Ratio<T>(E::ToWords(one), E::ToWords(m)) : E::Shifted<T>(mag, E::kP<T> - F);
  return E::OctantAngle<X>(E::AtanUnit<T, F + 5>(t), steep, false, negative);
}
template <SignedInt S>
constexpr fix<S> atan2(const fix<S>& y, const std::type_identity_t<fix<S>>& x) {
  namespace E = detail::elementary;
  bool y_negative, x_negative;
  const auto ay = E::Magnitude64(y, y_negative);
  const auto ax = E::Magnitude64(x, x_negative);
  return E::Angle<fix<S>>(ay, y_negative, ax, x_negative);
}

// The cube root, odd: 2^(log2 |x| / 3) with pow's logarithm, a third of whose error stays within
// the 2^-(2F+3) that Pow2 takes.
template <SignedInt S>
constexpr fix<S> cbrt(const fix<S>& x) {
  namespace E = detail::elementary;
  using X = fix<S>;
  using T = typename E::Plan<X>::Top;
  constexpr int F = E::Plan<X>::F;
  if (x.IsZero()) return X();
  bool negative, l_negative;
  const auto mag = E::Magnitude64(x, negative);
  const auto third = E::Log2Magnitude<T, F, 2 * F + 20>(mag, l_negative) / E::u64{3};
  int k;
  T f;
  E::SplitExponent<0>(E::ToWords(third), l_negative, k, f);
  return E::Pow2<X>(k, f, negative, false);
}

// The square root: Sqrt, the floor of the exact root; 0 for x <= 0.
template <SignedInt S>
constexpr fix<S> sqrt(const fix<S>& x) {
  return Sqrt(x);
}

}  // namespace numbers
