// The algorithms of the multiword integers, written once over a compile-time number of words:
// the storage of a number's words, carry chains, order, bitwise operations, shifts, bit
// length and products (the divisions are in division.h, the conversions with floating point in
// floating.h).
//
// A number's words are handled as a std::array, least significant word first. A single pass
// over the words is unrolled with compile-time indices (Unroll): after inlining, each word is
// a named value that the compiler keeps in a register, and a chain of additions becomes one
// add-with-carry instruction per word; such code grows with the words. What would nest one
// pass in another (a product, a shift by a run-time word distance, and in division.h the
// quotient steps) is unrolled up to four words and loops at run time above, so that no
// operation's code grows with the square of the words.
//
// The names say what a routine computes and what its operand is. The word primitives of
// bits.h are Word... (WordProduct, WordMulAdd, WordDivide: two words by one) and their
// half-word forms HalfWord...; the routines here and in division.h are Multiply... and
// Divide..., by the kind of the second operand where it is narrower than the number:
// MultiplyByHalfWord, DivideByHalfWord, DivideByWord, DivideByWords (k words), and Multiply,
// MultiplySignificant and Divide for any. Every one returns its result or writes it to named
// outputs; those that change an operand in place say so. The named operations of the types
// (MulFull, DivMod, ...) are in division.h and named.h.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

#include "numbers/bits.h"

namespace numbers::detail {

// --- Compile-time indices --------------------------------------------------------------------

template <std::size_t I>
using Index = std::integral_constant<std::size_t, I>;

// Calls f(Index<I>{}) for I = 0, 1, ..., N - 1, in this order.
template <std::size_t N, class F>
NUMBERS_INLINE constexpr void Unroll(F&& f) {
  [&]<std::size_t... I>(std::index_sequence<I...>) NUMBERS_LAMBDA_INLINE {
    (f(Index<I>{}), ...);
  }(std::make_index_sequence<N>{});
}
// The same from N - 1 down to 0.
template <std::size_t N, class F>
NUMBERS_INLINE constexpr void UnrollDown(F&& f) {
  Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE { f(Index<N - 1 - i>{}); });
}
// Up to this many steps the loops that nest, or whose length varies at run time, are unrolled
// with compile-time indices; above, they run at run time, so that the code of an operation on
// a wide number grows with its words and never with their square. The two- and four-word
// numbers stay within it.
inline constexpr std::size_t kUnrolledSteps = 4;

// The length of a loop: a compile-time Index<N> where it is unrolled, else a run-time count.
template <class L>
inline constexpr bool kConstantLength = requires { L::value; };
template <std::size_t N>
constexpr auto StepLength() {
  if constexpr (N <= kUnrolledSteps) {
    return Index<N>{};
  } else {
    return N;
  }
}

// Calls f(i) for i = 0, 1, ..., n - 1, in this order: with compile-time indices (Index<i>) for
// a compile-time length, with a run-time index else.
template <class L, class F>
NUMBERS_INLINE constexpr void ForEach(L n, F&& f) {
  if constexpr (kConstantLength<L>) {
    Unroll<L::value>(f);
  } else {
    for (std::size_t i = 0; i < n; ++i) f(i);
  }
}
// The same from n - 1 down to 0.
template <class L, class F>
NUMBERS_INLINE constexpr void ForEachDown(L n, F&& f) {
  if constexpr (kConstantLength<L>) {
    UnrollDown<L::value>(f);
  } else {
    for (std::size_t i = n; i-- > 0;) f(i);
  }
}
// Calls f(i) for i = N - 1 down to 0: unrolled up to kUnrolledSteps steps, at run time above.
template <std::size_t N, class F>
NUMBERS_INLINE constexpr void StepDown(F&& f) {
  ForEachDown(StepLength<N>(), f);
}

// Calls f(Index<I>{}) for the one I < N that equals i, so that a run-time word distance or
// word number becomes a constant in each branch.
template <std::size_t N, class F>
NUMBERS_INLINE constexpr void WithIndex(std::size_t i, F&& f) {
  [&]<std::size_t... I>(std::index_sequence<I...>) NUMBERS_LAMBDA_INLINE {
    static_cast<void>(((i == I && (f(Index<I>{}), true)) || ...));
  }(std::make_index_sequence<N>{});
}

// --- Words ---------------------------------------------------------------------------------

template <class B, std::size_t N>
using Words = std::array<B, N>;

// The storage of a number of N words of B, the least significant first: the public words
// N0, N1 of two words and N0 .. N3 of four, which the two- and four-word numbers have always
// been, and the array words[0 .. N-1] of any other count. It is the only part of a number
// with data, so that the number is exactly its words.
template <std::size_t N, class B>
struct WordStorage {
  B words[N] = {};  // words[0] is the least significant

  constexpr WordStorage() = default;
  explicit constexpr WordStorage(const Words<B, N>& w) {
    Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE { words[i] = w[i]; });
  }
};
template <class B>
struct WordStorage<2, B> {
  B N0 = 0;  // less significant word
  B N1 = 0;

  constexpr WordStorage() = default;
  explicit constexpr WordStorage(const Words<B, 2>& w) : N0(w[0]), N1(w[1]) {}
};
template <class B>
struct WordStorage<4, B> {
  B N0 = 0;  // least significant word
  B N1 = 0;
  B N2 = 0;
  B N3 = 0;

  constexpr WordStorage() = default;
  explicit constexpr WordStorage(const Words<B, 4>& w) : N0(w[0]), N1(w[1]), N2(w[2]), N3(w[3]) {}
};

// Word I of a number: N0, or words[0], is the least significant.
template <std::size_t I, class T>
constexpr auto& Word(T& x) {
  if constexpr (requires { x.words; }) {
    static_assert(I < std::remove_cv_t<T>::kWords);
    return x.words[I];
  } else if constexpr (I == 0) {
    return x.N0;
  } else if constexpr (I == 1) {
    return x.N1;
  } else if constexpr (I == 2) {
    return x.N2;
  } else {
    static_assert(I == 3, "the numbers of named words have at most four");
    return x.N3;
  }
}

template <class T>
using WordsOfType = Words<typename T::BASE, T::kWords>;

template <class T>
NUMBERS_INLINE constexpr WordsOfType<T> WordsOf(const T& x) {
  WordsOfType<T> w{};
  Unroll<T::kWords>([&](auto i) NUMBERS_LAMBDA_INLINE { w[i] = Word<i>(x); });
  return w;
}
template <class T>
NUMBERS_INLINE constexpr T FromWords(const WordsOfType<T>& w) {
  T x;
  Unroll<T::kWords>([&](auto i) NUMBERS_LAMBDA_INLINE { Word<i>(x) = w[i]; });
  return x;
}

// The low K words of x, or x widened to K words with `fill` above it.
template <std::size_t K, class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, K> Resize(const Words<B, N>& x, B fill = 0) {
  Words<B, K> y{};
  Unroll<K>([&](auto i) NUMBERS_LAMBDA_INLINE {
    if constexpr (i < N) {
      y[i] = x[i];
    } else {
      y[i] = fill;
    }
  });
  return y;
}
// Words I .. I + K - 1 of x.
template <std::size_t I, std::size_t K, class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, K> Slice(const Words<B, N>& x) {
  static_assert(I + K <= N);
  Words<B, K> y{};
  Unroll<K>([&](auto i) NUMBERS_LAMBDA_INLINE { y[i] = x[I + i]; });
  return y;
}
// x followed by y above it.
template <class B, std::size_t N, std::size_t M>
NUMBERS_INLINE constexpr Words<B, N + M> Join(const Words<B, N>& x, const Words<B, M>& y) {
  Words<B, N + M> z{};
  Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE { z[i] = x[i]; });
  Unroll<M>([&](auto i) NUMBERS_LAMBDA_INLINE { z[N + i] = y[i]; });
  return z;
}

// --- Carry chains, order and bitwise operations ---------------------------------------------
// Two words where the compiler has an integer of twice the word are that integer: its sums and
// comparisons are one add/adc or cmp/sbb pair, stored word by word, where the carry chain of
// AddCarry leaves the compiler a stored carry and a sum put together in vector registers.

template <class B, std::size_t N>
inline constexpr bool kNativeTwoWords = N == 2 && kNativeProduct<B>;

template <class B>
NUMBERS_INLINE constexpr double_word_t<B> AsDoubleWord(const Words<B, 2>& x) {
  using D = double_word_t<B>;
  return static_cast<D>(static_cast<D>(static_cast<D>(x[1]) << WordBits<B>) | x[0]);
}
template <class B, class D>
NUMBERS_INLINE constexpr Words<B, 2> FromDoubleWord(D d) {
  return {static_cast<B>(d), static_cast<B>(d >> WordBits<B>)};
}

template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> Add(const Words<B, N>& x, const Words<B, N>& y) {
  if constexpr (kNativeTwoWords<B, N>) {
    return FromDoubleWord<B>(static_cast<double_word_t<B>>(AsDoubleWord(x) + AsDoubleWord(y)));
  } else {
    Words<B, N> z{};
    bool carry = false;
    Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE { z[i] = AddCarry(x[i], y[i], carry); });
    return z;
  }
}
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> Sub(const Words<B, N>& x, const Words<B, N>& y) {
  if constexpr (kNativeTwoWords<B, N>) {
    return FromDoubleWord<B>(static_cast<double_word_t<B>>(AsDoubleWord(x) - AsDoubleWord(y)));
  } else {
    Words<B, N> z{};
    bool borrow = false;
    Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE { z[i] = SubBorrow(x[i], y[i], borrow); });
    return z;
  }
}
// x + 1 and x - 1.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> Increment(const Words<B, N>& x) {
  return Add(x, Resize<N>(Words<B, 1>{1}));
}
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> Decrement(const Words<B, N>& x) {
  return Sub(x, Resize<N>(Words<B, 1>{1}));
}
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> Negate(const Words<B, N>& x) {
  return Sub(Words<B, N>{}, x);
}
// -x when negative is set, else x, without a branch on the sign: with m all ones or zero in
// every word, (x ^ m) - m.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> NegateIf(const Words<B, N>& x, bool negative) {
  const B m = WordNeg(static_cast<B>(negative));
  const Words<B, N> fill = Resize<N>(Words<B, 1>{m}, m);
  return Sub(Map(x, fill, [](B a, B b) { return a ^ b; }), fill);
}

// x < y read unsigned: the borrow out of x - y.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr bool Below(const Words<B, N>& x, const Words<B, N>& y) {
  if constexpr (kNativeTwoWords<B, N>) {
    return AsDoubleWord(x) < AsDoubleWord(y);
  } else {
    bool borrow = false;
    Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE { SubBorrow(x[i], y[i], borrow); });
    return borrow;
  }
}
// x < y in two's complement: the unsigned order once both sign bits are inverted.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr bool BelowSigned(Words<B, N> x, Words<B, N> y) {
  constexpr B kTop = static_cast<B>(B{1} << (WordBits<B> - 1));
  x[N - 1] = static_cast<B>(x[N - 1] ^ kTop);
  y[N - 1] = static_cast<B>(y[N - 1] ^ kTop);
  return Below(x, y);
}
template <class B, std::size_t N>
NUMBERS_INLINE constexpr bool IsZero(const Words<B, N>& x) {
  B any = 0;
  Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE { any = static_cast<B>(any | x[i]); });
  return any == 0;
}
template <class B, std::size_t N>
NUMBERS_INLINE constexpr bool Equal(const Words<B, N>& x, const Words<B, N>& y) {
  B diff = 0;
  Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE { diff = static_cast<B>(diff | (x[i] ^ y[i])); });
  return diff == 0;
}

// The word-by-word combination op(x[i], y[i]), for the bitwise operators.
template <class B, std::size_t N, class Op>
NUMBERS_INLINE constexpr Words<B, N> Map(const Words<B, N>& x, const Words<B, N>& y, Op op) {
  Words<B, N> z{};
  Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE { z[i] = static_cast<B>(op(x[i], y[i])); });
  return z;
}
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> Complement(const Words<B, N>& x) {
  Words<B, N> z{};
  Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE { z[i] = WordNot(x[i]); });
  return z;
}

// --- Shifts and bits -------------------------------------------------------------------------

// x << c and x >> c for 0 <= c < W: every word takes its bits from itself and its neighbour.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> ShiftLeftBits(const Words<B, N>& x, unsigned c) {
  Words<B, N> y{};
  y[0] = WordShl(x[0], c);
  Unroll<N - 1>([&](auto j) NUMBERS_LAMBDA_INLINE { y[j + 1] = FunnelShl(x[j + 1], x[j], c); });
  return y;
}
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> ShiftRightBits(const Words<B, N>& x, unsigned c) {
  Words<B, N> y{};
  Unroll<N - 1>([&](auto i) NUMBERS_LAMBDA_INLINE { y[i] = FunnelShr(x[i + 1], x[i], c); });
  y[N - 1] = WordShr(x[N - 1], c);
  return y;
}

// x << c for 0 <= c < N·W. Up to four words each word distance c / W has a branch of its own,
// in which every word moves to a constant place; above, one loop moves them. No word is
// shifted by W bits or more.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> ShiftLeft(const Words<B, N>& x, unsigned c) {
  const unsigned r = c % WordBits<B>;
  Words<B, N> y{};
  if constexpr (N <= kUnrolledSteps) {
    WithIndex<N>(c / WordBits<B>, [&](auto q) NUMBERS_LAMBDA_INLINE {
      Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE {
        if constexpr (i == q) {
          y[i] = WordShl(x[0], r);
        } else if constexpr (i > q) {
          y[i] = FunnelShl(x[i - q], x[i - q - 1], r);
        }
      });
    });
  } else {
    const std::size_t q = c / WordBits<B>;
    y[q] = WordShl(x[0], r);
    for (std::size_t i = q + 1; i < N; ++i) y[i] = FunnelShl(x[i - q], x[i - q - 1], r);
  }
  return y;
}
// x >> c for 0 <= c < N·W, the words above x taken to be `fill`: 0 for the logical shift, the
// sign fill for the arithmetic one.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> ShiftRight(const Words<B, N>& x, unsigned c, B fill) {
  const unsigned r = c % WordBits<B>;
  Words<B, N> y{};
  if constexpr (N <= kUnrolledSteps) {
    // Word k of x, or the fill above x, for a compile-time k.
    const auto at = [&](auto k) NUMBERS_LAMBDA_INLINE {
      if constexpr (k < N) {
        return x[k];
      } else {
        return fill;
      }
    };
    WithIndex<N>(c / WordBits<B>, [&](auto q) NUMBERS_LAMBDA_INLINE {
      Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE {
        y[i] = FunnelShr(at(Index<i + q + 1>{}), at(Index<i + q>{}), r);
      });
    });
  } else {
    const auto at = [&](std::size_t k) NUMBERS_LAMBDA_INLINE { return k < N ? x[k] : fill; };
    const std::size_t q = c / WordBits<B>;
    for (std::size_t i = 0; i < N; ++i) y[i] = FunnelShr(at(i + q + 1), at(i + q), r);
  }
  return y;
}

// The number of words up to the highest nonzero one (0 for zero).
template <class B, std::size_t N>
NUMBERS_INLINE constexpr std::size_t Significant(const Words<B, N>& x) {
  std::size_t n = 0;
  UnrollDown<N>([&](auto i) NUMBERS_LAMBDA_INLINE {
    if (n == 0 && x[i] != 0) n = i + 1;
  });
  return n;
}

// 0 for zero, else 1 + the index of the highest set bit.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr int BitLength(const Words<B, N>& x) {
  const std::size_t n = Significant(x);
  return n == 0 ? 0 : BitLen64(x[n - 1]) + static_cast<int>((n - 1) * WordBits<B>);
}
// Exactly one bit set: x & (x - 1) is zero, and x is not.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr bool IsPow2(const Words<B, N>& x) {
  return !IsZero(x) && IsZero(Map(x, Decrement(x), [](B a, B b) { return a & b; }));
}

// Applies f(word, mask) to the word holding bit n (n < N·W) and the mask of the bit in it.
template <class B, std::size_t N, class F>
NUMBERS_INLINE constexpr void AtBit(Words<B, N>& x, unsigned n, F f) {
  const B mask = WordShl(B{1}, n % WordBits<B>);
  if constexpr (N <= kUnrolledSteps) {
    WithIndex<N>(n / WordBits<B>, [&](auto i) NUMBERS_LAMBDA_INLINE { f(x[i], mask); });
  } else {
    f(x[n / WordBits<B>], mask);
  }
}

// --- Native integers ------------------------------------------------------------------------

// The low bits of x as the unsigned integer UT, the words above x taken to be `fill`: the
// value of x modulo 2^(bits of UT), sign-extended by the caller's fill.
template <class UT, class B, std::size_t N>
constexpr UT LowBits(const Words<B, N>& x, B fill) {
  using C = std::common_type_t<UT, unsigned>;
  constexpr std::size_t kBits = std::numeric_limits<UT>::digits;
  constexpr std::size_t kSteps = (kBits + WordBits<B> - 1) / WordBits<B>;
  C v = 0;
  Unroll<kSteps>([&](auto i) NUMBERS_LAMBDA_INLINE {
    B w = fill;
    if constexpr (i < N) w = x[i];
    v = static_cast<C>(v | static_cast<C>(static_cast<C>(static_cast<UT>(w)) << (i * WordBits<B>)));
  });
  return static_cast<UT>(v);
}

// --- Pairs of words --------------------------------------------------------------------------
// Where the double word of B is a word that the machine multiplies (and divides) natively in
// turn, as 64-bit words are beside 32-bit ones, a number of an even count of words is computed
// as half as many double words: a product then takes a quarter of the multiplies, and a
// quotient half of the steps.

template <class B, bool kDivide>
consteval bool Pairs() {
  if constexpr (!kNativeProduct<B>) {
    return false;
  } else if constexpr (kDivide) {
    return kNativeDivide<B> && kNativeDivide<double_word_t<B>>;
  } else {
    return kNativeProduct<double_word_t<B>>;
  }
}
template <class B>
inline constexpr bool kPairProduct = Pairs<B, false>();
template <class B>
inline constexpr bool kPairDivide = Pairs<B, true>();

// Words 2i and 2i + 1 of x as double word i, and back.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<double_word_t<B>, N / 2> PairUp(const Words<B, N>& x) {
  using D = double_word_t<B>;
  Words<D, N / 2> y{};
  Unroll<N / 2>([&](auto i) NUMBERS_LAMBDA_INLINE {
    y[i] = static_cast<D>(static_cast<D>(static_cast<D>(x[2 * i + 1]) << WordBits<B>) | x[2 * i]);
  });
  return y;
}
template <class B, class D, std::size_t M>
NUMBERS_INLINE constexpr Words<B, 2 * M> Unpair(const Words<D, M>& y) {
  Words<B, 2 * M> x{};
  Unroll<M>([&](auto i) NUMBERS_LAMBDA_INLINE {
    x[2 * i] = static_cast<B>(y[i]);
    x[2 * i + 1] = static_cast<B>(y[i] >> WordBits<B>);
  });
  return x;
}

// --- Products --------------------------------------------------------------------------------

// Adds the row x × m into z at word offset K, the rows coming in the order of their offsets:
// the word above the row is still untouched and receives the row's last carry. Words at NZ and
// above are dropped, so the top word needs only the low word of its product.
template <std::size_t K, class B, std::size_t NZ, std::size_t NX>
NUMBERS_INLINE constexpr void MultiplyAddRow(Words<B, NZ>& z, const Words<B, NX>& x, B m) {
  B carry = 0;  // the high word of the last product, with the carries into it
  Unroll<NX>([&](auto j) NUMBERS_LAMBDA_INLINE {
    constexpr std::size_t k = K + j;
    if constexpr (k + 1 < NZ) {
      // z[k] + x[j]·m + carry < 2^(2W), so the new carry fits a word. The half-word method
      // halves the multiplies of a half-word multiplier; a native product needs no such test.
      WordPair<B> p{};
      if (kNativeProduct<B> || HiHalf(m) != 0) {
        p = WordMulAdd(x[j], m, z[k], carry);
      } else {
        const WordPair<B> h = WordProductByHalf(x[j], m);
        bool c1 = false, c2 = false;
        p.lo = AddCarry(AddCarry(h.lo, z[k], c1), carry, c2);
        p.hi = WordAdd(h.hi, static_cast<B>(c1 + c2));
      }
      z[k] = p.lo;
      carry = p.hi;
    } else if constexpr (k + 1 == NZ) {
      z[k] = WordAdd(WordAdd(z[k], WordMul(x[j], m)), carry);
    }
  });
  if constexpr (K + NX < NZ) z[K + NX] = carry;
}

// x × y in NZ words: exact when NZ >= NX + NY, else modulo 2^(NZ·W), for operands of up to
// four words: one row per word of y, so that the row's sums stay in registers.
template <std::size_t NZ, class B, std::size_t NX, std::size_t NY>
NUMBERS_INLINE constexpr Words<B, NZ> Multiply(const Words<B, NX>& x, const Words<B, NY>& y) {
  static_assert(NX <= kUnrolledSteps && NY <= kUnrolledSteps);
  Words<B, NZ> z{};
  Unroll<NY>([&](auto i) NUMBERS_LAMBDA_INLINE {
    if constexpr (i < NZ) MultiplyAddRow<i>(z, x, y[i]);
  });
  return z;
}

// Subtracts y from x from word K up, the borrow running to the top of x (the caller knows the
// result is not negative).
template <std::size_t K, class B, std::size_t NX, std::size_t NY>
NUMBERS_INLINE constexpr void SubtractAt(Words<B, NX>& x, const Words<B, NY>& y) {
  bool borrow = false;
  Unroll<NX - K>([&](auto i) NUMBERS_LAMBDA_INLINE {
    if constexpr (i < NY) {
      x[K + i] = SubBorrow(x[K + i], y[i], borrow);
    } else {
      x[K + i] = SubBorrow(x[K + i], B{0}, borrow);
    }
  });
}

// Adds y into x from word K up, the carry running to the top of x, beyond which it is dropped.
template <std::size_t K, class B, std::size_t NX, std::size_t NY>
NUMBERS_INLINE constexpr void AddAt(Words<B, NX>& x, const Words<B, NY>& y) {
  bool carry = false;
  Unroll<NX - K>([&](auto i) NUMBERS_LAMBDA_INLINE {
    if constexpr (i < NY) {
      x[K + i] = AddCarry(x[K + i], y[i], carry);
    } else {
      x[K + i] = AddCarry(x[K + i], B{0}, carry);
    }
  });
}

template <std::size_t NZ, class B, std::size_t N>
constexpr Words<B, NZ> MultiplyWide(const Words<B, N>& x, const Words<B, N>& y);

// From halves of this many words the exact product takes three products of halves (Karatsuba)
// in place of four: below, the additions that the third product costs outweigh the fourth.
inline constexpr std::size_t kKaratsubaHalf = 8;

// x × y in NZ words with only the words that can be nonzero: y's zero upper words add no
// products. Up to four words the rows are unrolled; above, the product is assembled from those
// of the halves, out of line (MultiplyWide).
template <std::size_t NZ, class B, std::size_t N>
NUMBERS_INLINE NUMBERS_FLATTEN constexpr Words<B, NZ> MultiplySignificant(const Words<B, N>& x,
                                                                          const Words<B, N>& y) {
  if constexpr (kPairProduct<B> && N % 2 == 0 && NZ % 2 == 0) {
    return Unpair<B>(MultiplySignificant<NZ / 2>(PairUp(x), PairUp(y)));
  } else if constexpr (N <= 2) {
    // Two words of y cost less than telling them apart.
    return Multiply<NZ>(x, y);
  } else if constexpr (N <= kUnrolledSteps) {
    Words<B, NZ> z{};
    WithIndex<N + 1>(Significant(y), [&](auto words) NUMBERS_LAMBDA_INLINE {
      if constexpr (words > 0) z = Multiply<NZ>(x, Resize<words>(y));
    });
    return z;
  } else {
    return MultiplyWide<NZ>(x, y);
  }
}

// x × y in NZ words (2N for the exact product, N for the product modulo 2^(N·W)), N > 4, from
// the products of their low halves xl, yl of H = ceil(N/2) words and their high halves xh, yh
// of L = N - H words:
//   x·y = xl·yl + (xl·yh + xh·yl)·2^(H·W) + xh·yh·2^(2H·W),
// the high half padded to H words where L < H. A half that is zero adds no product, so that a
// short operand costs a fraction of the whole; modulo 2^(N·W) the cross products are needed
// modulo 2^(L·W) and xh·yh not at all. The products of halves of up to four words are unrolled
// in place, those of longer halves are calls of this routine: a routine per halving, called
// where the product needs it, so that the code grows with the words, not with their square.
template <std::size_t NZ, class B, std::size_t N>
NUMBERS_OUT_OF_LINE NUMBERS_FLATTEN constexpr Words<B, NZ> MultiplyWide(const Words<B, N>& x,
                                                                        const Words<B, N>& y) {
  constexpr std::size_t H = (N + 1) / 2, L = N - H;
  static_assert(N > kUnrolledSteps && (NZ == N || NZ == 2 * N));
  const auto part = [](const auto& a, const auto& b, auto words) NUMBERS_LAMBDA_INLINE {
    constexpr std::size_t kWords = decltype(words)::value;
    if constexpr (H <= kUnrolledSteps) {
      return Multiply<kWords>(a, b);
    } else {
      return MultiplyWide<kWords>(a, b);
    }
  };
  const auto xl = Slice<0, H>(x), yl = Slice<0, H>(y);
  const auto xh = Resize<H>(Slice<H, L>(x)), yh = Resize<H>(Slice<H, L>(y));
  const bool x_high = !IsZero(xh), y_high = !IsZero(yh);
  constexpr std::size_t kCross = NZ == N ? H : 2 * H;  // the words of a cross product needed
  const auto low = part(xl, yl, Index<2 * H>{});
  if constexpr (NZ == 2 * N && H >= kKaratsubaHalf) {
    if (x_high && y_high) {
      // Karatsuba: the cross products' sum xl·yh + xh·yl is xl·yl + xh·yh - (xl - xh)(yl - yh),
      // one product in place of two, of the differences' magnitudes with the sign applied.
      const auto high = part(xh, yh, Index<2 * H>{});
      const bool x_down = Below(xl, xh), y_down = Below(yl, yh);
      const auto dx = NegateIf(Sub(xl, xh), x_down), dy = NegateIf(Sub(yl, yh), y_down);
      const auto d = part(dx, dy, Index<2 * H>{});
      Words<B, 2 * H + 1> cross = Resize<2 * H + 1>(low);
      AddAt<0>(cross, high);
      if (x_down == y_down) {
        SubtractAt<0>(cross, d);
      } else {
        AddAt<0>(cross, d);
      }
      Words<B, NZ> z = Resize<NZ>(Join(low, high));
      AddAt<H>(z, cross);
      return z;
    }
  }
  Words<B, NZ> z = Resize<NZ>(low);
  if constexpr (NZ == 2 * N) {
    if (x_high && y_high) AddAt<2 * H>(z, part(xh, yh, Index<2 * H>{}));
  }
  if (y_high) AddAt<H>(z, part(xl, yh, Index<kCross>{}));
  if (x_high) AddAt<H>(z, part(xh, yl, Index<kCross>{}));
  return z;
}

// x × m in place, m below 2^H, half word by half word from the bottom; returns the part of the
// product above the words (below m).
template <class B, std::size_t N>
NUMBERS_INLINE constexpr B MultiplyByHalfWord(Words<B, N>& x, B m) {
  constexpr unsigned H = HalfBits<B>;
  B carry = 0;
  Unroll<N>([&](auto i) NUMBERS_LAMBDA_INLINE {
    const B lo = WordAdd(WordMul(LoHalf(x[i]), m), carry);
    const B hi = WordAdd(WordMul(HiHalf(x[i]), m), HiHalf(lo));
    x[i] = static_cast<B>(WordShl(hi, H) | LoHalf(lo));
    carry = HiHalf(hi);
  });
  return carry;
}

}  // namespace numbers::detail
