// Number theory and overflow-aware arithmetic for every integer type: gcd and lcm as std::gcd
// and std::lcm define them, abs, the integer square root isqrt, the wrapping power pow, the
// modular operations addmod, submod, mulmod, powmod and invmod of the unsigned types, the
// checked AddOverflow, SubOverflow and MulOverflow in the manner of __builtin_add_overflow, and
// the saturating add_sat, sub_sat and mul_sat of C++26's <numeric>. The Montgomery form and the
// constant-time power are in montgomery.h.
//
// As in bit.h, every template is constrained on the library's concepts and found by
// argument-dependent lookup: `using std::gcd; gcd(a, b)` serves native and library integers
// alike. For two numbers of the same type these are also preferred to std::gcd and std::lcm
// when both are visible, being the more specialised templates, and std::abs and std::pow
// accept no class type, so `using namespace std;` makes no call ambiguous.
//
// Where the standard leaves a result undefined because it does not fit (gcd and lcm of the most
// negative value, abs of it, lcm beyond the range), the result here wraps modulo 2^BITS as the
// arithmetic does. A zero modulus gives 0, the remainder of a division by zero; invmod has no
// inverse to give for a modulus below 2 and says so.
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include "numbers/bit.h"
#include "numbers/bits.h"
#include "numbers/montgomery.h"
#include "numbers/named.h"
#include "numbers/operators.h"
#include "numbers/traits.h"

namespace numbers {

// --- Checked arithmetic ----------------------------------------------------------------------
// Each stores the result modulo 2^BITS and returns whether the exact result lies outside the
// type's range; the result may be one of the operands.

template <Integer T>
constexpr bool AddOverflow(const T& a, const T& b, T& result) {
  const T s = a + b;
  // A signed sum overflows when both operands have the sign that the sum lacks.
  const bool over = T::is_signed ? detail::IsNegative((a ^ s) & (b ^ s)) : s < a;
  result = s;
  return over;
}
template <Integer T>
constexpr bool SubOverflow(const T& a, const T& b, T& result) {
  const T d = a - b;
  // A signed difference overflows when the operands' signs differ and a's is not the result's.
  const bool over = T::is_signed ? detail::IsNegative((a ^ b) & (a ^ d)) : a < b;
  result = d;
  return over;
}
template <Integer T>
constexpr bool MulOverflow(const T& a, const T& b, T& result) {
  T low, high;
  MulFull(a, b, low, high);
  // The exact product fits when its high half is the sign fill of its low half.
  const bool over = T::is_signed ? high != (low >> static_cast<int>(T::BITS - 1)) : !high.IsZero();
  result = low;
  return over;
}

// --- Saturating arithmetic -------------------------------------------------------------------
// The exact result when it fits, else the bound of the type on its side.

namespace detail {

template <Integer T>
constexpr T Bound(bool lower) {
  return lower ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace detail

template <Integer T>
constexpr T add_sat(const T& a, const T& b) {
  T s;
  return AddOverflow(a, b, s) ? detail::Bound<T>(detail::IsNegative(a)) : s;
}
template <Integer T>
constexpr T sub_sat(const T& a, const T& b) {
  T d;
  return SubOverflow(a, b, d) ? detail::Bound<T>(!T::is_signed || detail::IsNegative(a)) : d;
}
template <Integer T>
constexpr T mul_sat(const T& a, const T& b) {
  T p;
  return MulOverflow(a, b, p) ? detail::Bound<T>(detail::IsNegative(a) != detail::IsNegative(b))
                              : p;
}

// --- gcd, lcm, abs ---------------------------------------------------------------------------

namespace detail {

// --- The binary GCD in word-sized steps ------------------------------------------------------
// Stein's binary GCD keeps an odd b and takes from a its factors of two and, when a is odd, the
// odd difference with b; every step halves a. Most of its steps need only the low bits and the
// top bits of the two values: the steps run in rounds of k - 1 = W/2 - 1 on words that hold
// each value's top k + 1 and low k - 1 bits, tracking what they do as factors of at most 2^(k-1)
// (a' = f0·a + g0·b, b' = f1·a + g1·b, over 2^(k-1)), which are then applied to the whole
// numbers once per round (Pornin, "Optimized Binary GCD for Modular Inversion", 2020). The
// approximations can take a wrong turn, which the factors carry over exactly; every round
// still shortens the two values by k - 1 bits together, so that 2·BITS/(k - 1) rounds reach
// a = 0 and the GCD in b.

// The factors of a round, words read in two's complement.
template <class B>
struct GcdFactors {
  B f0, g0, f1, g1;
};

// x's word of a round over n >= W bits: its bits n - k - 1 .. n - 1 above its low k - 1 bits.
template <class B, std::size_t N>
constexpr B GcdApproximation(const Words<B, N>& x, int n) {
  constexpr int k = static_cast<int>(WordBits<B> / 2);
  const B low = static_cast<B>(x[0] & WordSub(WordShl(B{1}, k - 1), B{1}));
  return static_cast<B>(low | WordShl(BitsOf(x, n - k - 1, k + 1), k - 1));
}

// The k - 1 steps of a round on the words a and b (b odd), each halving a: its factors of two
// several at a time, and for an odd a the difference a - b, after an exchange when a < b.
// The exchange is made by masks: it goes either way at random, which a branch would guess
// wrong every other time.
template <class B>
constexpr GcdFactors<B> GcdRound(B a, B b) {
  constexpr int kSteps = static_cast<int>(WordBits<B> / 2) - 1;
  GcdFactors<B> r{1, 0, 0, 1};
  int left = kSteps;
  for (;;) {
    const int zeros = a == 0 ? left : std::countr_zero(a);
    const auto shift = static_cast<unsigned>(zeros < left ? zeros : left);
    a = WordShr(a, shift);
    r.f1 = WordShl(r.f1, shift);
    r.g1 = WordShl(r.g1, shift);
    left -= static_cast<int>(shift);
    if (left == 0) return r;
    const B swap = WordNeg(static_cast<B>(a < b));
    const B t = static_cast<B>((a ^ b) & swap), tf = static_cast<B>((r.f0 ^ r.f1) & swap),
            tg = static_cast<B>((r.g0 ^ r.g1) & swap);
    a = static_cast<B>(a ^ t);
    b = static_cast<B>(b ^ t);
    r.f0 = static_cast<B>(r.f0 ^ tf);
    r.f1 = static_cast<B>(r.f1 ^ tf);
    r.g0 = static_cast<B>(r.g0 ^ tg);
    r.g1 = static_cast<B>(r.g1 ^ tg);
    a = WordSub(a, b);
    r.f0 = WordSub(r.f0, r.f1);
    r.g0 = WordSub(r.g0, r.g1);
  }
}

// (x·f + y·g + z·h) / 2^s in N + 1 words of two's complement, for f and g read as signed words,
// a word h >= 0 (with kThird), magnitudes below 2^(W/2), and a sum that is a multiple of 2^s
// whose quotient fits N words and a sign. The negated products are their complements plus one,
// the ones added as the first carries.
template <bool kThird, class B, std::size_t N>
constexpr Words<B, N + 1> ShiftedSum(const Words<B, N>& x, B f, const Words<B, N>& y, B g,
                                     const Words<B, N>& z, B h, unsigned s) {
  const B mf = WordNeg(TopBit(f)), mg = WordNeg(TopBit(g));
  const B af = WordSub(static_cast<B>(f ^ mf), mf), ag = WordSub(static_cast<B>(g ^ mg), mg);
  Words<B, N + 1> r{};
  B cx = 0, cy = 0, cz = 0;
  bool c1 = mf != 0, c2 = mg != 0, c3 = false;
  OverWords<N>(0, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
    const WordPair<B> px = WordMulAdd(x[j], af, cx, B{0}), py = WordMulAdd(y[j], ag, cy, B{0});
    cx = px.hi;
    cy = py.hi;
    B w = AddCarry(static_cast<B>(px.lo ^ mf), static_cast<B>(py.lo ^ mg), c1);
    w = AddCarry(w, B{0}, c2);
    if constexpr (kThird) {
      const WordPair<B> pz = WordMulAdd(z[j], h, cz, B{0});
      cz = pz.hi;
      w = AddCarry(w, pz.lo, c3);
    }
    r[j] = w;
  });
  B top = AddCarry(static_cast<B>(cx ^ mf), static_cast<B>(cy ^ mg), c1);
  top = AddCarry(top, B{0}, c2);
  if constexpr (kThird) top = AddCarry(top, cz, c3);
  r[N] = top;
  // The arithmetic shift, the top word filled with the sign.
  Words<B, N + 1> q{};
  OverWords<N, N + 1>(0, N + 1, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
    const B above = j < N ? r[(j + 1) % (N + 1)] : WordNeg(TopBit(r[N]));
    q[j] = FunnelShr(above, r[j], s);
  });
  return q;
}

// |v| in N words for v of N + 1 words in two's complement whose magnitude fits N, and its sign.
template <class B, std::size_t N>
constexpr Words<B, N> MagnitudeOf(const Words<B, N + 1>& v, bool& negative) {
  const B fill = WordNeg(TopBit(v[N]));
  negative = fill != 0;
  Words<B, N> r{};
  bool carry = negative;
  OverWords<N>(0, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
    r[j] = AddCarry(static_cast<B>(v[j] ^ fill), B{0}, carry);
  });
  return r;
}

// One round on a and b: the factors from their approximations, applied to the whole numbers.
// The factors come back as applied, negated where a result was.
template <class B, std::size_t N>
constexpr GcdFactors<B> GcdStep(Words<B, N>& a, Words<B, N>& b, int n) {
  constexpr unsigned kShift = WordBits<B> / 2 - 1;
  GcdFactors<B> r = GcdRound(GcdApproximation(a, n), GcdApproximation(b, n));
  bool negative_a = false, negative_b = false;
  const Words<B, N> a2 = MagnitudeOf<B, N>(ShiftedSum<false>(a, r.f0, b, r.g0, a, B{0}, kShift), negative_a);
  b = MagnitudeOf<B, N>(ShiftedSum<false>(a, r.f1, b, r.g1, a, B{0}, kShift), negative_b);
  a = a2;
  if (negative_a) {
    r.f0 = WordNeg(r.f0);
    r.g0 = WordNeg(r.g0);
  }
  if (negative_b) {
    r.f1 = WordNeg(r.f1);
    r.g1 = WordNeg(r.g1);
  }
  return r;
}

// The rounds that reach a = 0 from two values below 2^BITS, the length of a round's values.
template <class B, std::size_t N>
inline constexpr int kGcdRounds = static_cast<int>((2 * N * WordBits<B>) / (WordBits<B> / 2 - 1) + 2);
template <class B, std::size_t N>
constexpr int RoundLength(const Words<B, N>& a, const Words<B, N>& b) {
  const int la = LengthOf(a), lb = LengthOf(b), w = static_cast<int>(WordBits<B>);
  return la > lb ? (la > w ? la : w) : (lb > w ? lb : w);
}

// The binary GCD of two words, b odd.
template <class B>
constexpr B WordGcd(B a, B b) {
  while (a != 0) {
    a = WordShr(a, static_cast<unsigned>(std::countr_zero(a)));
    if (a < b) {
      const B t = a;
      a = b;
      b = t;
    }
    a = WordSub(a, b);
  }
  return b;
}

// gcd(a, b) for an odd b: rounds while the values need more than a word, then the word GCD.
template <UnsignedInt U>
constexpr U OddGcd(const U& x, const U& y) {
  auto a = WordsOf(x), b = WordsOf(y);
  for (int round = 0; round < kGcdRounds<typename U::BASE, U::kWords>; ++round) {
    const int n = RoundLength(a, b);
    if (n <= static_cast<int>(WordBits<typename U::BASE>)) {
      return U(WordGcd(a[0], b[0]));
    }
    GcdStep(a, b, n);
  }
  return FromWords<U>(b);
}

// Stein's reduction of gcd(a, b) to an odd b: the common power of two apart, and the odd
// value of the two in b.
template <UnsignedInt U>
constexpr U BinaryGcd(const U& a, const U& b) {
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  const int shift = countr_zero(a | b);
  const U x = FromWords<U>(ShiftDown(WordsOf(a), shift)), y = FromWords<U>(ShiftDown(WordsOf(b), shift));
  return FromWords<U>(ShiftUp(WordsOf(y.TestBit(0) != 0 ? OddGcd(x, y) : OddGcd(y, x)), shift));
}

}  // namespace detail

// The greatest common divisor of |a| and |b|; gcd(0, 0) is 0. The most negative value's
// magnitude 2^(BITS-1) is a divisor only of itself and zero: gcd of it with itself or with
// zero wraps to the most negative value.
template <Integer T>
constexpr T gcd(const T& a, const T& b) {
  return T(detail::BinaryGcd(detail::Magnitude(a), detail::Magnitude(b)));
}

// The least common multiple of |a| and |b|, modulo 2^BITS; 0 when either is zero.
template <Integer T>
constexpr T lcm(const T& a, const T& b) {
  if (a.IsZero() || b.IsZero()) return T();
  const auto m = detail::Magnitude(a), n = detail::Magnitude(b);
  return T(m / detail::BinaryGcd(m, n) * n);
}

// |x|; the most negative value is its own absolute value, as in native two's complement.
template <SignedInt T>
constexpr T abs(const T& x) {
  return detail::IsNegative(x) ? -x : x;
}

// --- Roots and powers ------------------------------------------------------------------------

namespace detail {

// floor(sqrt(v)) of 64 bits. At run time from the double square root, which is within one of it,
// corrected by the integer comparisons (r^2 > v on the way down, (r + 1)^2 <= v on the way up;
// the roots stay below 2^32, whose squares fit). In constant evaluation, where there is no
// floating point, digit by digit: each bit of the root from the top, kept when the square of
// the root so far stays within v.
constexpr std::uint64_t Sqrt64(std::uint64_t v) {
  if (std::is_constant_evaluated()) {
    std::uint64_t r = 0, bit = std::uint64_t{1} << 62;
    while (bit > v) bit >>= 2;
    for (; bit != 0; bit >>= 2) {
      if (v >= r + bit) {
        v -= r + bit;
        r = (r >> 1) + bit;
      } else {
        r >>= 1;
      }
    }
    return r;
  }
  auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
  if (r > 0xFFFFFFFFu) r = 0xFFFFFFFFu;
  while (r * r > v) --r;
  while (r < 0xFFFFFFFFu && (r + 1) * (r + 1) <= v) ++r;
  return r;
}

}  // namespace detail

// floor(sqrt(n)). A root of a top part of n starts it: at run time the double square root of
// n's top 64 bits, whose 52 bits are within 2 of the root of n's top 104 bits; in constant
// evaluation, where there is no floating point, the exact 32-bit root of the top 64. Each step
// then about doubles the bits of the root of a longer top part of n, by one Newton step from the
// shorter root moved up and one correction, until the top part is n itself. For s within c of
// the root of floor(n / 4^(d+h)), x = s·2^h is within (c + 1)·2^h of the root of
// t = floor(n / 4^d), and for (c + 1)^2·2^h <= 2s the Newton step (x + t / x) / 2 lands on the
// floor of that root or one above it: it is never below, and its excess is below
// ((c + 1)·2^h)^2 / (2x) <= 1. Its quotient t / x is floor(t / 2^h) / s, a division by the
// shorter root. The steps are planned from the end, each root of half the bits of the next: for a
// 256-bit n, roots of 64 and 128 bits by two divisions by one word, where Newton's steps from a
// power of two take six to eight divisions of the whole width.
template <UnsignedInt T>
constexpr T isqrt(const T& n) {
  using B = typename T::BASE;
  using W = detail::WordsOfType<T>;
  constexpr int kHalf = static_cast<int>(T::BITS / 2);
  const W nw = detail::WordsOf(n), one = detail::WordsOfValue<B, T::kWords>(1);
  const int length = detail::LengthOf(nw);
  if (length <= 64) return T(detail::Sqrt64(static_cast<std::uint64_t>(n)));
  // Whether y is above the root of t: y^2 > t, the square taken only for y below 2^(BITS/2).
  const auto above = [&](const W& y, const W& t) {
    return detail::LengthOf(y) > kHalf || detail::FromWords<T>(t) < detail::FromWords<T>(detail::LowProduct(y, y));
  };
  // s, within c of the root of floor(n / 4^d).
  const int e = (length - 63) / 2 * 2;  // n >> e has 63 or 64 bits
  const auto top = static_cast<std::uint64_t>(detail::FromWords<T>(detail::ShiftDown(nw, e)));
  int d = e / 2, c = 0;
  W s{};
  if (std::is_constant_evaluated()) {
    s = detail::WordsOf(T(detail::Sqrt64(top)));
  } else {
    const int g = d < 20 ? d : 20;
    s = detail::WordsOf(T(static_cast<std::uint64_t>(std::sqrt(static_cast<double>(top)) * static_cast<double>(1u << g))));
    d -= g;
    c = 2;
  }
  // The plan, from n itself back: the root of floor(n / 4^at) has root - at bits, and each step
  // starts from the one of half as many bits, down to 64 bits; the steps from below d are taken.
  const int root = (length + 1) / 2;
  int plan[std::numeric_limits<int>::digits] = {};
  int steps = 0;
  for (int at = 0; at < d; at += (root - at) / 2) {
    plan[steps++] = at;
    if (root - at <= 64) break;
  }
  // The first step takes a start within 2 when 9·2^h <= 2s; else, or without a step, the start
  // is corrected by comparing squares first.
  if (c > 0 && (steps == 0 || d - plan[steps - 1] > detail::LengthOf(s) - 4)) {
    const W t = detail::ShiftDown(nw, 2 * d);
    for (; c > 0; --c) {
      if (above(s, t)) {
        s = detail::SubWords(s, one);
      } else if (!above(detail::AddWords(s, one), t)) {
        s = detail::AddWords(s, one);
      }
    }
  }
  while (steps > 0) {
    const int next = plan[--steps], h = d - next;
    d = next;
    const W t = detail::ShiftDown(nw, 2 * d);
    const W th = detail::ShiftDown(t, h);
    T q, r;
    if (detail::LengthOf(s) <= static_cast<int>(WordBits<B>)) {
      q = detail::FromWords<T>(detail::DivideByWordValue(th, s[0]));
    } else {
      q = detail::QuotientAndRemainder(detail::FromWords<T>(th), detail::FromWords<T>(s), r);
    }
    const W y = detail::ShiftDown(detail::WordsOf(T(detail::FromWords<T>(detail::ShiftUp(s, h)) + q)), 1);
    s = above(y, t) ? detail::SubWords(y, one) : y;
  }
  return detail::FromWords<T>(s);
}

namespace detail {

// The bits of an exponent: a native unsigned integer or an unsigned number.
template <class E>
constexpr int ExponentLength(const E& e) {
  if constexpr (Integer<E>) {
    return e.BitLength();
  } else {
    return static_cast<int>(std::bit_width(e));
  }
}
template <class E>
constexpr bool ExponentBit(const E& e, int i) {
  if constexpr (Integer<E>) {
    return e.TestBit(i) != 0;
  } else {
    return ((e >> i) & 1u) != 0;
  }
}

// x^e by squaring from the top bit of the exponent down, starting from one and multiplying
// with mul; e = 0 gives one.
template <class T, class E, class Mul>
constexpr T PowBySquaring(const T& x, const E& e, T one, Mul mul) {
  T result = one;
  for (int i = ExponentLength(e) - 1; i >= 0; --i) {
    result = mul(result, result);
    if (ExponentBit(e, i)) result = mul(result, x);
  }
  return result;
}

}  // namespace detail

// x^n modulo 2^BITS (the same bits in both readings); x^0 is 1, 0^0 among them.
template <Integer T>
constexpr T pow(const T& x, unsigned long long n) {
  return detail::PowBySquaring(x, n, detail::FromLowWord<T>(1),
                               [](const T& a, const T& b) { return a * b; });
}

// --- Modular arithmetic of the unsigned types ------------------------------------------------
// Each takes any operands, reduced or not, and gives the exact result modulo m, in [0, m).

// (a + b) mod m: the sum of the reduced operands, which may carry out of the width, less m
// when it reaches m.
template <UnsignedInt T>
constexpr T addmod(const T& a, const T& b, const T& m) {
  const T x = detail::Reduce(a, m), y = detail::Reduce(b, m);
  T s;
  const bool carry = AddOverflow(x, y, s);
  return carry || s >= m ? s - m : s;
}

// (a - b) mod m, never negative: the difference of the reduced operands, plus m when it
// borrows.
template <UnsignedInt T>
constexpr T submod(const T& a, const T& b, const T& m) {
  const T x = detail::Reduce(a, m), y = detail::Reduce(b, m);
  return x < y ? x - y + m : x - y;
}

// (a · b) mod m: the exact double-length product divided by m.
template <UnsignedInt T>
constexpr T mulmod(const T& a, const T& b, const T& m) {
  return detail::ModularProduct(a, b, m);
}

// b^e mod m; b^0 is 1 mod m. An odd modulus works in its Montgomery form (montgomery.h) with a
// sliding window sized by the exponent's length; an even one is split into its power of two and
// its odd part, whose results are recombined.
template <UnsignedInt T>
constexpr T powmod(const T& b, const T& e, const T& m) {
  return detail::PowMod(b, e, m);
}

namespace detail {

// 1/y mod m for an odd m >= 3 and y < m, by the rounds of the binary GCD of y and m: with
// a = y·u and b = y·v modulo m, each round applies its factors to u and v too and divides them
// by 2^(k-1) modulo m, by adding the multiple q·m that clears their low k - 1 bits (as a
// Montgomery reduction does with a word). When a reaches 0, b is the GCD; when that is 1,
// y·v = 1.
template <UnsignedInt T>
constexpr std::optional<T> OddInverse(const T& y, const T& modulus) {
  using B = typename T::BASE;
  constexpr std::size_t N = T::kWords;
  constexpr unsigned kShift = WordBits<B> / 2 - 1;
  const auto m = WordsOf(modulus);
  const B inv = NegativeInverse(m[0]), low = WordSub(WordShl(B{1}, kShift), B{1});
  auto a = WordsOf(y), b = m;
  Words<B, N> u{}, v{};
  u[0] = 1;
  // (x·f + z·g)/2^(k-1) mod m for x, z < m: the sum with q·m, q = -(its low word)/m mod 2^(k-1),
  // is a multiple of 2^(k-1) whose quotient lies in (-m, 2m); m is added to a negative one, and
  // one subtraction leaves it below m.
  const auto combine = [&](const Words<B, N>& x, B f, const Words<B, N>& z, B g) {
    const B q = static_cast<B>(WordMul(WordAdd(WordMul(x[0], f), WordMul(z[0], g)), inv) & low);
    Words<B, N + 1> r = ShiftedSum<true>(x, f, z, g, m, q, kShift);
    const B fill = WordNeg(TopBit(r[N]));
    bool carry = false;
    OverWords<N, N + 1>(0, N + 1, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
      r[j] = AddCarry(r[j], static_cast<B>((j < N ? m[j % N] : B{0}) & fill), carry);
    });
    Words<B, N> t{};
    OverWords<N>(0, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE { t[j] = r[j]; });
    return ReduceOnce(t, r[N], m);
  };
  for (int round = 0; round < kGcdRounds<B, N> && LengthOf(a) != 0; ++round) {
    const GcdFactors<B> f = GcdStep(a, b, RoundLength(a, b));
    const Words<B, N> u2 = combine(u, f.f0, v, f.g0);
    v = combine(u, f.f1, v, f.g1);
    u = u2;
  }
  if (LengthOf(b) != 1) return std::nullopt;
  return FromWords<T>(v);
}

}  // namespace detail

// The inverse of a modulo m: the x in [0, m) with a·x = 1 (mod m), when gcd(a, m) = 1 and
// m > 1; std::nullopt otherwise (m = 0 and m = 1 among them), for a of any size. An odd modulus
// takes the rounds of the binary GCD. An even one needs an odd a, and takes the inverse y of -m
// modulo a, from which x = (m·y + 1) / a: a·x = m·y + 1 = 1 (mod m), and x < m for y < a.
template <UnsignedInt T>
constexpr std::optional<T> invmod(const T& a, const T& m) {
  const T one = T(1u);
  if (m <= one) return std::nullopt;
  const T x = detail::Reduce(a, m);
  if (m.TestBit(0) != 0) return detail::OddInverse(x, m);
  if (x.TestBit(0) == 0) return std::nullopt;
  if (x == one) return one;
  const T minus_m = x - detail::Reduce(m, x);  // -m mod x, which m mod x = 0 leaves at x
  const std::optional<T> y = detail::OddInverse(minus_m == x ? T() : minus_m, x);
  if (!y) return std::nullopt;
  T low, high, r;
  MulFull(m, *y, low, high);
  ++low;
  if (low.IsZero()) ++high;
  return detail::DivideDoubleLength(high, low, x, r);
}

}  // namespace numbers
