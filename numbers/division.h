// Division, of words and of numbers. First the algorithms over a compile-time number of words:
// the short division by a half word, the division by a word, and the long division by several
// words (Knuth's algorithm D, a native double-by-single division per quotient word where the
// machine has one). Then the divisions of the integer types by name, unsigned and signed: DivMod
// (which the operators / and % call), DivModWord, DivModHalf, Div10, DivWide and DivWideSat.
// Division truncates toward zero and the remainder takes the dividend's sign; a zero divisor
// gives fixed results; the most negative value is its own magnitude.
#pragma once

#include <cstddef>
#include <type_traits>

#include "numbers/bits.h"
#include "numbers/concepts.h"
#include "numbers/words.h"

// A test build may define this to count the correction steps of the long division; it is
// called with a detail::DivisionStep outside constant evaluation.
#ifndef NUMBERS_LONG_DIVISION_TRACE
#define NUMBERS_LONG_DIVISION_TRACE(step)
#endif

namespace numbers {

namespace detail {

// --- Division ----------------------------------------------------------------------------------
// The short division by a half word works on half-word digits, so that every step is one
// native W-bit division of a two-digit number by a one-digit divisor, which the compiler turns
// into multiplications for a constant divisor. The division by a word and the long division
// take each quotient word from WordDivide.

// x / h in place for 0 < h < 2^H, digit by digit from the top; returns the remainder.
// r·2^H + digit < 2^W because r < h.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr B DivideByHalfWord(Words<B, N>& x, B h) {
  constexpr unsigned H = HalfBits<B>;
  B r = 0;
  const auto digit = [&](B d) NUMBERS_LAMBDA_INLINE {
    const B c = static_cast<B>(WordShl(r, H) | d);
    r = static_cast<B>(c % h);
    return static_cast<B>(c / h);
  };
  StepDown<N>([&](auto i) NUMBERS_LAMBDA_INLINE {
    const B q1 = digit(HiHalf(x[i]));
    const B q0 = digit(LoHalf(x[i]));
    x[i] = static_cast<B>(WordShl(q1, H) | q0);
  });
  return r;
}

// A divisor of the division by a word: v, shifted left by s so that its top bit is set, and,
// for a divisor known ahead (a constant), the reciprocal of the shifted word, by which each
// quotient word costs two multiplies instead of a division.
template <class B>
struct WordDivisor {
  B v, vn, inv;
  unsigned s;
  bool by_reciprocal;
};
template <class B>
constexpr WordDivisor<B> PrepareWordDivisor(B v, bool by_reciprocal = false) {
  const unsigned s = WordBits<B> - static_cast<unsigned>(BitLen64(v));
  const B vn = WordShl(v, s);
  return {v, vn, by_reciprocal ? WordReciprocal(vn) : B{0}, s, by_reciprocal};
}

// x / d in place for a word divisor v >= 2^H (or any nonzero one), where only the words of x
// below n can be nonzero; returns the remainder. The top word is the first remainder when it
// is below v (kTopBelow says the caller knows it is), else a plain native division; then the
// remainder and the words below are shifted so that v has its top bit set, and each word takes
// one WordDivide.
template <bool kTopBelow = false, class B, std::size_t N>
NUMBERS_INLINE constexpr B DivideByWord(Words<B, N>& x, const WordDivisor<B>& d,
                                        std::size_t n = N) {
  const B top = x[n - 1];
  const bool below = kTopBelow || top < d.v;
  B r = below ? top : static_cast<B>(top % d.v);
  x[n - 1] = below ? B{0} : static_cast<B>(top / d.v);
  if constexpr (N > 1) {
    if (n > 1) r = FunnelShl(r, x[n - 2], d.s);
    StepDown<N - 1>([&](auto j) NUMBERS_LAMBDA_INLINE {
      const std::size_t i = j;
      if (i + 1 >= n) return;
      const B y = FunnelShl(x[i], i > 0 ? x[i - 1] : B{0}, d.s);
      x[i] = d.by_reciprocal ? WordDivideByReciprocal(r, y, d.vn, d.inv) : WordDivide(r, y, d.vn);
    });
    r = WordShr(r, d.s);
  }
  return r;
}
template <bool kTopBelow = false, class B, std::size_t N>
NUMBERS_INLINE constexpr B DivideByWord(Words<B, N>& x, B v) {
  return DivideByWord<kTopBelow>(x, PrepareWordDivisor(v));
}

// The correction steps of the long division, for a test build to count.
enum class DivisionStep { kEstimateTooLarge, kAddBack };
constexpr void TraceDivision([[maybe_unused]] DivisionStep step) {
  if (!std::is_constant_evaluated()) {
    NUMBERS_LONG_DIVISION_TRACE(step);
  }
}

// u / v and u % v for a divisor of k >= 2 significant words, by Knuth's algorithm D with words
// as digits. Both are shifted so that v's top word has its top bit set; each quotient word is
// then estimated from the top two words of the remainder over v's top word (a WordDivide),
// corrected at most twice against v's second word, and, once in a blue moon when the lower
// words of v make it one too large still, corrected by adding v back.
//
// k is a compile-time Index<K> for the divisors of up to four words, whose every loop is then
// unrolled, and a run-time count above, where the same steps loop over the words. With
// kFitsHalf the caller knows that the quotient fits the low half of u's words (the
// double-length division, whose high half is below v): the steps of the words above, which
// would only find zeros, are skipped.
template <bool kFitsHalf, class L, class B, std::size_t NU, std::size_t NV>
NUMBERS_FLATTEN constexpr void DivideByWords(const Words<B, NU>& u, const Words<B, NV>& v, L k, Words<B, NU>& q,
                             Words<B, NV>& r) {
  static_assert(NV <= NU);
  // The quotient words that can be nonzero, a compile-time count where both it and k are small.
  const auto nq = [&] {
    constexpr std::size_t kHalf = NU / 2;
    if constexpr (kConstantLength<L>) {
      constexpr std::size_t kCount = kFitsHalf ? kHalf : NU - L::value + 1;
      if constexpr (kCount <= kUnrolledSteps) {
        return Index<kCount>{};
      } else {
        return kCount;
      }
    } else {
      return kFitsHalf ? kHalf : NU - k + 1;
    }
  }();
  // The divisor's words that can be nonzero: k of them where k is a constant.
  constexpr std::size_t kVn = [] {
    if constexpr (kConstantLength<L>) {
      return L::value;
    } else {
      return NV;
    }
  }();
  const unsigned s = WordBits<B> - static_cast<unsigned>(BitLen64(v[k - 1]));
  const Words<B, kVn> vn = ShiftLeftBits(Resize<kVn>(v), s);
  Words<B, NU + 1> un = ShiftLeftBits(Resize<NU + 1>(u), s);
  const B top = vn[k - 1], next = vn[k - 2];
  // Where several quotient words follow, each estimate takes the reciprocal of the top word,
  // two multiplies, in place of a division: the one division of the reciprocal pays for itself
  // from the second word on.
  const bool by_reciprocal = nq > 1;
  const B inv = by_reciprocal ? WordReciprocal(top) : B{0};
  q = Words<B, NU>{};
  ForEachDown(nq, [&](auto j) NUMBERS_LAMBDA_INLINE {
    // The estimate qhat of (un[j+k]·2^W + un[j+k-1]) / top and its remainder rhat, which may
    // reach 2^W (rhat_over) when un[j+k] = top; un[j+k] is never above top.
    B qhat, rhat;
    bool rhat_over = false;
    if (un[j + k] == top) {
      qhat = WordNot(B{0});
      rhat = AddCarry(un[j + k - 1], top, rhat_over);
    } else {
      rhat = un[j + k];
      qhat = by_reciprocal ? WordDivideByReciprocal(rhat, un[j + k - 1], top, inv)
                           : WordDivide(rhat, un[j + k - 1], top);
    }
    // Too large while qhat × next exceeds the two words rhat:un[j+k-2].
    while (!rhat_over) {
      const WordPair<B> p = WordProduct(qhat, next);
      if (!Below(Words<B, 2>{un[j + k - 2], rhat}, Words<B, 2>{p.lo, p.hi})) break;
      TraceDivision(DivisionStep::kEstimateTooLarge);
      --qhat;
      rhat = AddCarry(rhat, top, rhat_over);
    }
    // The remainder's words j .. j + k less qhat × vn.
    B carry = 0;
    bool borrow = false;
    ForEach(k, [&](auto i) NUMBERS_LAMBDA_INLINE {
      const WordPair<B> p = WordMulAdd(qhat, vn[i], carry, B{0});
      carry = p.hi;
      un[j + i] = SubBorrow(un[j + i], p.lo, borrow);
    });
    un[j + k] = SubBorrow(un[j + k], carry, borrow);
    if (borrow) {
      TraceDivision(DivisionStep::kAddBack);
      --qhat;
      bool c = false;
      ForEach(k, [&](auto i) NUMBERS_LAMBDA_INLINE { un[j + i] = AddCarry(un[j + i], vn[i], c); });
      un[j + k] = WordAdd(un[j + k], static_cast<B>(c));
    }
    q[j] = qhat;
  });
  // What is left of the remainder is in its low k words; the steps have cleared those above.
  r = Resize<NV>(ShiftRightBits(Slice<0, kVn>(un), s));
}

// u / v and u % v for two words by a divisor of two (v[1] != 0), whose quotient fits a word:
// 0 or 1 where a comparison says so, else from one WordDivide of the top words after Hacker's
// Delight (Warren, 2nd ed., 9-5): with v shifted left by s so that its top word v1 has its top
// bit set, the quotient q1 of u / 2 by v1 gives floor(u / v) within one after scaling back,
// q0 = q1 / 2^(W-1-s), one below it at the most after the decrement, which one comparison
// of the remainder mends.
template <class B>
NUMBERS_INLINE constexpr void DivideTwoByTwoWords(const Words<B, 2>& u, const Words<B, 2>& v,
                                                  Words<B, 2>& q, Words<B, 2>& r) {
  if (Below(u, v)) {
    q = {};
    r = u;
    return;
  }
  const Words<B, 2> half = ShiftRightBits(u, 1);
  if (Below(half, v)) {  // v <= u < 2v
    q = {B{1}, B{0}};
    r = Sub(u, v);
    return;
  }
  // u >= 2v, so v < 2^(2W-1) and 1 <= s <= W - 1.
  const unsigned s = WordBits<B> - static_cast<unsigned>(BitLen64(v[1]));
  const B v1 = FunnelShl(v[1], v[0], s);
  B rem = half[1];
  B q0 = WordShr(WordDivide(rem, half[0], v1), WordBits<B> - 1 - s);
  if (q0 != 0) q0 = WordSub(q0, B{1});
  Words<B, 2> rest = Sub(u, Multiply<2>(Words<B, 1>{q0}, v));
  if (!Below(rest, v)) {
    q0 = WordAdd(q0, B{1});
    rest = Sub(rest, v);
  }
  q = {q0, B{0}};
  r = rest;
}

// u / v and u % v for any divisor of at least one word's worth (v >= 2^H): the word division
// for a divisor of one word, the long division above for longer ones. With kFitsHalf the
// caller knows the quotient fits the low half of u's words. Where pairs of words are native
// (see PairUp), an even count of words is divided as half as many double words.
template <bool kFitsHalf = false, class B, std::size_t NU, std::size_t NV>
NUMBERS_INLINE constexpr void Divide(const Words<B, NU>& u, const Words<B, NV>& v,
                                      Words<B, NU>& q, Words<B, NV>& r) {
  if constexpr (kPairDivide<B> && NU % 2 == 0 && NV % 2 == 0) {
    Words<double_word_t<B>, NU / 2> pq{};
    Words<double_word_t<B>, NV / 2> pr{};
    Divide<kFitsHalf>(PairUp(u), PairUp(v), pq, pr);
    q = Unpair<B>(pq);
    r = Unpair<B>(pr);
  } else {
    const std::size_t k = Significant(v);
    if (k == 1) {
      if constexpr (kFitsHalf) {
        // The words above the low half are zero but the first, which is below v.
        Words<B, NU / 2 + 1> x = Resize<NU / 2 + 1>(u);
        r = Resize<NV>(Words<B, 1>{DivideByWord<true>(x, v[0])});
        q = Resize<NU>(x);
      } else {
        q = u;
        r = Resize<NV>(Words<B, 1>{DivideByWord(q, v[0])});
      }
    } else if constexpr (NU == 2 && NV == 2) {
      DivideTwoByTwoWords(u, v, q, r);
    } else if constexpr (NV <= kUnrolledSteps) {
      WithIndex<NV + 1>(k, [&](auto kk) NUMBERS_LAMBDA_INLINE {
        if constexpr (kk >= 2) DivideByWords<kFitsHalf>(u, v, kk, q, r);
      });
    } else {
      DivideByWords<kFitsHalf>(u, v, k, q, r);
    }
  }
}

}  // namespace detail

// --- Division of the unsigned integers ------------------------------------------------------
// Every quotient and remainder is computed in locals and stored last, so either may be written
// over an operand. A zero divisor gives the quotient all ones and the remainder 0.

// n / h into q for a half-word divisor; returns n % h.
template <UnsignedInt T>
NUMBERS_INLINE constexpr typename T::HBASE DivModHalf(const T& n, typename T::HBASE h, T& q) {
  if (h == 0) {
    q = detail::AllOnes<T>();
    return 0;
  }
  auto w = detail::WordsOf(n);
  const auto r = static_cast<typename T::HBASE>(detail::DivideByHalfWord(w, typename T::BASE{h}));
  q = detail::FromWords<T>(w);
  return r;
}
// dst = src / 10; returns src % 10. The divisor is a constant of the short division, which the
// compiler turns into multiplications.
template <UnsignedInt T>
NUMBERS_INLINE constexpr int Div10(const T& src, T& dst) {
  return static_cast<int>(DivModHalf(src, typename T::HBASE{10}, dst));
}

// n / w into q; returns n % w. A divisor below 2^H is a half-word divisor, unless the machine
// divides two words by one in one instruction, one division per word where the half words take
// two.
template <UnsignedInt T>
NUMBERS_INLINE constexpr typename T::BASE DivModWord(const T& n, typename T::BASE w, T& q) {
  using B = typename T::BASE;
  if (w == 0 || (!detail::kNativeDivide<B> && detail::HiHalf(w) == 0)) {
    return DivModHalf(n, static_cast<typename T::HBASE>(w), q);
  }
  auto x = detail::WordsOf(n);
  const B r = detail::DivideByWord(x, w);
  q = detail::FromWords<T>(x);
  return r;
}

namespace detail {

// n / d and its remainder for a divisor of two words or more, and the same out of line for the
// numbers of more than four words, whose long division is long: one copy per type, not one
// per call.
template <UnsignedInt T>
NUMBERS_INLINE constexpr void DivideLong(const T& n, const WordsOfType<T>& d, T& q, T* r) {
  WordsOfType<T> qw{}, rw{};
  Divide(WordsOf(n), d, qw, rw);
  q = FromWords<T>(qw);
  if (r != nullptr) *r = FromWords<T>(rw);
}
template <UnsignedInt T>
NUMBERS_OUT_OF_LINE NUMBERS_FLATTEN constexpr void DivideLongOutOfLine(const T& n,
                                                                      const WordsOfType<T>& d,
                                                                      T& q, T* r) {
  DivideLong(n, d, q, r);
}

// DivMod of both readings, below: a divisor of one word is a word divisor, which stays inline,
// so that the division by a word operand folds its zero words away.
template <UnsignedInt T>
NUMBERS_INLINE constexpr void DivideNumbers(const T& n, const T& d, T& q, T* r) {
  const auto dw = WordsOf(d);
  if (Significant(dw) <= 1) {
    const typename T::BASE rem = DivModWord(n, dw[0], q);
    if (r != nullptr) *r = FromLowWord<T>(rem);
  } else if constexpr (T::kWords <= kUnrolledSteps) {
    DivideLong(n, dw, q, r);
  } else {
    DivideLongOutOfLine(n, dw, q, r);
  }
}
// The signed quotient truncates toward zero and the remainder takes the dividend's sign: those
// of the magnitudes with the signs applied. A zero divisor counts as non-negative: x / 0 is -1
// for x >= 0 and 1 for x < 0, and x % 0 is 0.
// Above four words the whole signed division is one copy per type.
template <SignedInt T>
NUMBERS_INLINE constexpr void DivideSigned(const T& n, const T& d, T& q, T* r) {
  typename T::unsigned_type uq, ur;
  const bool negative = IsNegative(n), divisor_negative = IsNegative(d);
  DivideNumbers(Magnitude(n), Magnitude(d), uq, &ur);
  q = WithSign<T>(uq, negative != divisor_negative);
  if (r != nullptr) *r = WithSign<T>(ur, negative);
}
template <SignedInt T>
NUMBERS_OUT_OF_LINE NUMBERS_FLATTEN constexpr void DivideSignedOutOfLine(const T& n, const T& d,
                                                                        T& q, T* r) {
  DivideSigned(n, d, q, r);
}
template <SignedInt T>
NUMBERS_INLINE constexpr void DivideNumbers(const T& n, const T& d, T& q, T* r) {
  if constexpr (T::kWords <= kUnrolledSteps) {
    DivideSigned(n, d, q, r);
  } else {
    DivideSignedOutOfLine(n, d, q, r);
  }
}

}  // namespace detail

// n / d, and n % d when r is given; the quotient truncates toward zero and the remainder takes
// the dividend's sign (see DivideNumbers).
template <Integer T>
NUMBERS_INLINE constexpr void DivMod(const T& n, const T& d, T& q, T* r = nullptr) {
  detail::DivideNumbers(n, d, q, r);
}

// (high·2^BITS + low) / d for high < d, and the remainder when r is given; when high >= d
// (a zero divisor among them) the quotient does not fit, and is all ones with the remainder 0.
template <UnsignedInt T>
NUMBERS_INLINE constexpr void DivWide(const T& high, const T& d, const T& low, T& q,
                                      T* r = nullptr) {
  using B = typename T::BASE;
  constexpr std::size_t N = T::kWords;
  const auto dw = detail::WordsOf(d);
  if (!detail::Below(detail::WordsOf(high), dw)) {
    q = detail::AllOnes<T>();
    if (r != nullptr) *r = T();
    return;
  }
  if constexpr (detail::kNativeTwoWords<B, N>) {
    // Two words of 32 bits or less are a machine word, and the machine divides two of those by
    // one in one instruction when the quotient fits, as it does here (high < d). (Constant
    // evaluation, where the instruction cannot run, takes the words' division below.)
    if constexpr (detail::kNativeDivide<detail::double_word_t<B>>) {
      if (!std::is_constant_evaluated()) {
        auto rem = detail::AsDoubleWord(detail::WordsOf(high));
        const auto quo = detail::WordDivide(rem, detail::AsDoubleWord(detail::WordsOf(low)),
                                            detail::AsDoubleWord(dw));
        q = detail::FromWords<T>(detail::FromDoubleWord<B>(quo));
        if (r != nullptr) *r = detail::FromWords<T>(detail::FromDoubleWord<B>(rem));
        return;
      }
    }
  }
  auto nw = detail::Join(detail::WordsOf(low), detail::WordsOf(high));
  T quotient, remainder;
  if (detail::Significant(dw) <= 1 && detail::HiHalf(dw[0]) == 0) {
    remainder = detail::FromLowWord<T>(detail::DivideByHalfWord(nw, dw[0]));
    quotient = detail::FromWords<T>(detail::Slice<0, N>(nw));
  } else {
    detail::Words<B, 2 * N> qw{};
    detail::Words<B, N> rw{};
    detail::Divide<true>(nw, dw, qw, rw);
    quotient = detail::FromWords<T>(detail::Slice<0, N>(qw));
    remainder = detail::FromWords<T>(rw);
  }
  q = quotient;
  if (r != nullptr) *r = remainder;
}

// --- Signed ---------------------------------------------------------------------------------

// n / w into q; returns the remainder, which has the dividend's sign and fits the word. The
// magnitudes divide as unsigned numbers by a word (the most negative word is its own
// magnitude); a zero divisor gives the unsigned quotient all ones, whose signed reading is
// the -1 of a non-negative dividend and the +1 of a negative one.
template <SignedInt T>
NUMBERS_INLINE constexpr typename T::SBASE DivModWord(const T& n, typename T::SBASE w, T& q) {
  using B = typename T::BASE;
  const bool negative = detail::IsNegative(n), divisor_negative = w < 0;
  const B magnitude = divisor_negative ? detail::WordNeg(static_cast<B>(w)) : static_cast<B>(w);
  typename T::unsigned_type uq;
  const B r = DivModWord(detail::Magnitude(n), magnitude, uq);
  q = detail::WithSign<T>(uq, negative != divisor_negative);
  return static_cast<typename T::SBASE>(negative ? detail::WordNeg(r) : r);
}
template <SignedInt T>
NUMBERS_INLINE constexpr typename T::SHBASE DivModHalf(const T& n, typename T::SHBASE h, T& q) {
  return static_cast<typename T::SHBASE>(DivModWord(n, h, q));
}
// dst = src / 10; returns the remainder, -9 to 9.
template <SignedInt T>
NUMBERS_INLINE constexpr int Div10(const T& src, T& dst) {
  return static_cast<int>(DivModWord(src, typename T::SBASE{10}, dst));
}

// The signed dividend high·2^BITS + low (low read unsigned) over d, saturated when the
// magnitude quotient needs more than BITS bits: to the largest value when dividend and divisor
// have the same sign (a zero divisor counting as non-negative), else to the most negative. A
// magnitude quotient that fits BITS unsigned bits is not saturated, even with its top bit set;
// the sign rule then wraps it.
template <SignedInt T>
NUMBERS_INLINE constexpr void DivWideSat(const T& high, const T& d,
                                         const typename T::unsigned_type& low, T& q) {
  using U = typename T::unsigned_type;
  constexpr std::size_t N = T::kWords;
  const bool negative = detail::IsNegative(high), divisor_negative = detail::IsNegative(d);
  // The dividend's magnitude, of twice the words.
  const auto n = detail::NegateIf(detail::Join(detail::WordsOf(low), detail::WordsOf(high)), negative);
  const auto hi = detail::Slice<N, N>(n);
  const U m = detail::Magnitude(d);
  if (!detail::Below(hi, detail::WordsOf(m))) {
    const auto largest = detail::ShiftRightBits(detail::WordsOf(detail::AllOnes<U>()), 1);
    q = detail::FromWords<T>(negative == divisor_negative ? largest : detail::Complement(largest));
    return;
  }
  U uq;
  DivWide(detail::FromWords<U>(hi), m, detail::FromWords<U>(detail::Slice<0, N>(n)), uq);
  q = detail::WithSign<T>(uq, negative != divisor_negative);
}

}  // namespace numbers
