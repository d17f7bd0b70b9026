// The Montgomery form of an odd modulus, and the modular powers built on it.
//
// montgomery<T> serves repeated work modulo one odd number m (Montgomery, "Modular
// multiplication without trial division", 1985): a residue x is held as x·R mod m, R = 2^BITS,
// and the product of two such values is reduced by adding the multiple q·m of the modulus that
// clears the low half of the product, then dropping that half. No step divides: the digits of
// q come from one word product each, by -1/m mod 2^W, which the form prepares once with R mod m
// and R^2 mod m.
//
// The product and the reduction run together, column by column of the double-length sum
// a·b + q·m ("finely integrated product scanning", Koç, Acar and Kaliski, "Analyzing and
// Comparing Montgomery Multiplication Algorithms", 1996): every column is a sum of word products
// kept in three words, so that a product costs one multiply and three additions, and q's word
// of the column is known just before the column needs it. The square adds each cross product
// once, doubled, which saves a quarter of the products. Up to four words every loop is unrolled,
// and the products up to eight; above, the loops run at run time, so that the code grows with
// the words and not with their square.
//
// The powers: powmod (numeric.h) and montgomery<T>::pow take a sliding window over the
// exponent, sized by its length. powmod_secret takes a fixed window over every bit of the type
// and reads its table in full with masks: its branches and memory addresses depend on the
// modulus and the width alone, never on the base or the exponent. An even modulus 2^k·q is
// split into its odd part q, in the Montgomery form, and 2^k, in the arithmetic modulo 2^BITS,
// and the two results are recombined (Chinese remainders); none of this divides either.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "numbers/bits.h"
#include "numbers/named.h"
#include "numbers/operators.h"

namespace numbers {

namespace detail {

// --- Loops over words ---------------------------------------------------------------------

// Up to this many words the loops of the modular routines are unrolled, so that the operands
// and the column sum stay in registers; above, they run at run time. The Montgomery products
// are unrolled further, up to kProductUnrolled words: there the loops' bounds and indices,
// which change from column to column, cost as much as the products themselves (an unrolled
// square of 512 bits takes 0.6 of the time of the loops, in 2.8 KB of code), while above the
// columns are long enough for the loops to pay.
inline constexpr std::size_t kModularUnrolled = 4;
inline constexpr std::size_t kProductUnrolled = 8;

// How the loops over the words run: every step written out, by a pack of steps or by the
// compiler's unrolling, or a loop at run time. The pack gives the best code for a few words
// (isqrt of 256 bits, whose shifts run over its words, takes 1.4 times as long with the
// compiler's unrolling) but compiles slowly when the steps are many: the Montgomery product
// and square, whose columns are nested loops, run as fast by the compiler's unrolling and
// compile in much less time (a user's 256-bit program with a powmod in 0.88 of the time, the
// products of eight words in 1.5 s less).
enum class Unrolling { kPack, kCompiler, kNone };

// f(j) for j = lo .. hi - 1, a range of at most Steps steps (the bounds, constants once the
// routine is inlined, fold in the unrolled forms). The compiler is asked to unroll 16 steps,
// which covers every loop given to it: the products' loops have at most kProductUnrolled.
template <Unrolling kHow, std::size_t Steps, class F>
NUMBERS_INLINE constexpr void OverSteps(std::size_t lo, std::size_t hi, F&& f) {
  static_assert(kHow != Unrolling::kCompiler || Steps <= 16);
  if constexpr (kHow == Unrolling::kPack) {
    [&]<std::size_t... I>(std::index_sequence<I...>) NUMBERS_LAMBDA_INLINE {
      ((lo + I < hi ? f(lo + I) : void()), ...);
    }(std::make_index_sequence<Steps>{});
  } else if constexpr (kHow == Unrolling::kCompiler) {
#pragma GCC unroll 16
    for (std::size_t i = 0; i < Steps; ++i) {
      if (lo + i < hi) f(lo + i);
    }
  } else {
    for (std::size_t j = lo; j < hi; ++j) f(j);
  }
}
// The loops of a routine over N words, and those of a Montgomery product over N words.
template <std::size_t N, std::size_t Steps = N, class F>
NUMBERS_INLINE constexpr void OverWords(std::size_t lo, std::size_t hi, F&& f) {
  OverSteps<N <= kModularUnrolled ? Unrolling::kPack : Unrolling::kNone, Steps>(lo, hi, f);
}
template <std::size_t N, std::size_t Steps = N, class F>
NUMBERS_INLINE constexpr void OverProductWords(std::size_t lo, std::size_t hi, F&& f) {
  constexpr Unrolling kHow = N <= kProductUnrolled ? Unrolling::kCompiler : Unrolling::kNone;
  OverSteps<kHow, Steps>(lo, hi, f);
}

// --- Word steps -----------------------------------------------------------------------------

// sum += a × b, for a sum below 2^(3W). Built from the product and two carry chains alone, with
// no test of an operand, so that its time depends on neither.
template <class B>
NUMBERS_INLINE constexpr void AddProduct(WordTriple<B>& sum, B a, B b) {
  const WordPair<B> p = WordProduct(a, b);
  bool carry = false;
  sum.lo = AddCarry(sum.lo, p.lo, carry);
  sum.mid = AddCarry(sum.mid, p.hi, carry);
  sum.hi = AddCarry(sum.hi, B{0}, carry);
}
// sum += 2·c.
template <class B>
NUMBERS_INLINE constexpr void AddTwice(WordTriple<B>& sum, const WordTriple<B>& c) {
  for (int twice = 0; twice < 2; ++twice) {
    bool carry = false;
    sum.lo = AddCarry(sum.lo, c.lo, carry);
    sum.mid = AddCarry(sum.mid, c.mid, carry);
    sum.hi = AddCarry(sum.hi, c.hi, carry);
  }
}
// The low word of the sum; the sum moves down by one word.
template <class B>
NUMBERS_INLINE constexpr B NextColumn(WordTriple<B>& sum) {
  const B low = sum.lo;
  sum = {sum.mid, sum.hi, B{0}};
  return low;
}

// x, through an empty assembler statement that the compiler must assume changes it: a mask
// passed through it is no longer known to be all ones or zero, so that the selections it makes
// cannot become branches (which an optimiser that sees `(a & mask) | (b & ~mask)` for a mask of
// a comparison may otherwise emit). Constant evaluation has no branches to fear.
template <class B>
NUMBERS_INLINE constexpr B OpaqueWord(B x) {
#if defined(__GNUC__) || defined(__clang__)
  if (!std::is_constant_evaluated()) __asm__("" : "+r"(x));
#endif
  return x;
}

// All ones when x is zero, else zero: the top bit of x | -x is set exactly when x is not
// zero. A mask from arithmetic alone, where a comparison might become a branch.
template <class B>
NUMBERS_INLINE constexpr B ZeroMask(B x) {
  return OpaqueWord(WordSub(TopBit(static_cast<B>(x | WordNeg(x))), B{1}));
}

// t - m when top·2^(N·W) + t is at least m, for top 0 or 1; else t. The choice is made by
// masks, with no branch on the values.
template <class B, std::size_t N>
constexpr Words<B, N> ReduceOnce(const Words<B, N>& t, B top, const Words<B, N>& m) {
  Words<B, N> d{}, r{};
  bool borrow = false;
  OverWords<N>(0, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE { d[j] = SubBorrow(t[j], m[j], borrow); });
  // t stays when the difference borrows and nothing is above the words.
  const B keep = OpaqueWord(static_cast<B>(WordNeg(static_cast<B>(borrow)) & WordSub(top, B{1})));
  OverWords<N>(0, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
    r[j] = static_cast<B>((t[j] & keep) | (d[j] & WordNot(keep)));
  });
  return r;
}

// -1/v mod 2^W for odd v: Newton's steps x' = x·(2 - v·x) double the correct low bits of an
// inverse, from the three that x = v has (v·v = 1 mod 8 for every odd v).
template <class B>
constexpr B NegativeInverse(B v) {
  B x = v;
  for (unsigned bits = 3; bits < WordBits<B>; bits *= 2) x = WordMul(x, WordSub(B{2}, WordMul(v, x)));
  return WordNeg(x);
}

// The number of bits up to the highest set one, 0 for zero.
template <class B, std::size_t N>
constexpr int LengthOf(const Words<B, N>& x) {
  for (std::size_t i = N; i-- > 0;) {
    if (x[i] != 0) return static_cast<int>(i * WordBits<B>) + BitLen64(x[i]);
  }
  return 0;
}
// Bit i of x, and the `count` bits from bit i up (count < W), below the width read as zeros.
template <class B, std::size_t N>
constexpr bool BitOf(const Words<B, N>& x, int i) {
  const auto u = static_cast<unsigned>(i);
  return (WordShr(x[u / WordBits<B>], u % WordBits<B>) & 1u) != 0;
}
template <class B, std::size_t N>
NUMBERS_INLINE constexpr B BitsOf(const Words<B, N>& x, int i, int count) {
  const auto u = static_cast<unsigned>(i), c = static_cast<unsigned>(count);
  const std::size_t w = u / WordBits<B>;
  const unsigned r = u % WordBits<B>;
  B v = WordShr(x[w], r);
  if (r + c > WordBits<B> && w + 1 < N) v = static_cast<B>(v | WordShl(x[w + 1], WordBits<B> - r));
  return static_cast<B>(v & WordSub(WordShl(B{1}, c), B{1}));
}

// x >> c and x << c for 0 <= c < N·W, at run time above kModularUnrolled words.
template <class B, std::size_t N>
constexpr Words<B, N> ShiftDown(const Words<B, N>& x, int c) {
  const auto u = static_cast<unsigned>(c);
  const std::size_t q = u / WordBits<B>;
  const unsigned r = u % WordBits<B>;
  Words<B, N> y{};
  OverWords<N>(0, N - q, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
    y[j] = FunnelShr(j + q + 1 < N ? x[(j + q + 1) % N] : B{0}, x[j + q], r);
  });
  return y;
}
template <class B, std::size_t N>
constexpr Words<B, N> ShiftUp(const Words<B, N>& x, int c) {
  const auto u = static_cast<unsigned>(c);
  const std::size_t q = u / WordBits<B>;
  const unsigned r = u % WordBits<B>;
  Words<B, N> y{};
  OverWords<N>(q, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
    y[j] = FunnelShl(x[j - q], j > q ? x[(j - q - 1) % N] : B{0}, r);
  });
  return y;
}

// x + y and x - y modulo 2^(N·W), the low `bits` bits of x, and the trailing zero bits of a
// nonzero x.
template <class B, std::size_t N>
constexpr Words<B, N> AddWords(const Words<B, N>& x, const Words<B, N>& y) {
  Words<B, N> z{};
  bool carry = false;
  OverWords<N>(0, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE { z[j] = AddCarry(x[j], y[j], carry); });
  return z;
}
template <class B, std::size_t N>
constexpr Words<B, N> SubWords(const Words<B, N>& x, const Words<B, N>& y) {
  Words<B, N> z{};
  bool borrow = false;
  OverWords<N>(0, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE { z[j] = SubBorrow(x[j], y[j], borrow); });
  return z;
}
template <class B, std::size_t N>
constexpr Words<B, N> LowBits(const Words<B, N>& x, int bits) {
  Words<B, N> y{};
  OverWords<N>(0, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
    const int below = bits - static_cast<int>(j * WordBits<B>);
    const B mask = below >= static_cast<int>(WordBits<B>) ? WordNot(B{0})
                   : below <= 0                          ? B{0}
                                                         : WordSub(WordShl(B{1}, static_cast<unsigned>(below)), B{1});
    y[j] = static_cast<B>(x[j] & mask);
  });
  return y;
}
template <class B, std::size_t N>
constexpr int TrailingZeros(const Words<B, N>& x) {
  int zeros = 0;
  for (std::size_t i = 0; x[i] == 0; ++i) zeros += static_cast<int>(WordBits<B>);
  return zeros + std::countr_zero(x[static_cast<std::size_t>(zeros) / WordBits<B>]);
}
// The number of that value, and the value 2^n (n below the width).
template <class B, std::size_t N>
constexpr Words<B, N> WordsOfValue(B w) {
  Words<B, N> x{};
  x[0] = w;
  return x;
}
template <class B, std::size_t N>
constexpr Words<B, N> PowerOfTwoWords(int n) {
  const auto u = static_cast<unsigned>(n);
  Words<B, N> x{};
  x[u / WordBits<B>] = WordShl(B{1}, u % WordBits<B>);
  return x;
}

// --- Products -------------------------------------------------------------------------------

// sum += e.
template <class B>
NUMBERS_INLINE constexpr void AddSum(WordTriple<B>& sum, const WordTriple<B>& e) {
  bool carry = false;
  sum.lo = AddCarry(sum.lo, e.lo, carry);
  sum.mid = AddCarry(sum.mid, e.mid, carry);
  sum.hi = AddCarry(sum.hi, e.hi, carry);
}

// The words j of column k that have a partner k - j among the words: from max(0, k - N + 1) to
// min(k, N - 1); and the end of those that q has early enough, which leaves out the newest,
// q[k - 1], for the columns 1 to N (see MontgomeryColumns).
template <std::size_t N>
NUMBERS_INLINE constexpr std::size_t ColumnStart(std::size_t k) {
  return k < N ? 0 : k - N + 1;
}
template <std::size_t N>
NUMBERS_INLINE constexpr std::size_t ColumnEnd(std::size_t k) {
  return k < N ? k + 1 : N;
}
template <std::size_t N>
NUMBERS_INLINE constexpr std::size_t KnownQuotientEnd(std::size_t k) {
  return k <= N ? (k == 0 ? 0 : k - 1) : N;
}

// The Montgomery reduction of a double-length sum of products, column by column. In each of
// the low N columns the word q[k] is chosen to clear the column, q[k]·m[0] added and the column
// dropped; the high N columns give the result, which is below 2m when the operands' product is
// below m·R, and is brought below m by one masked subtraction.
//
// products(e, k, q, known) adds into e the products of column k of the operands and those of
// q × m for the j from ColumnStart(k) to `known`. With kEarly, e is a fresh sum and `known` is
// KnownQuotientEnd(k): none of those products waits for the column before, so they are summed
// while it finishes, and only the newest word of q, q[k - 1]·m[1], is added after that column's
// sum; the chain from one word of q to the next is then a few products and additions long. That
// is what a short product waits for, and a long square (whose products of q have a loop of their
// own); a long product of two operands runs best with e the column's sum itself, and every known
// word of q in its one loop.
template <bool kEarly, class B, std::size_t N, class Products>
NUMBERS_INLINE constexpr Words<B, N> MontgomeryColumns(const Words<B, N>& m, B inv,
                                                       Products products) {
  Words<B, N> q{}, t{};
  WordTriple<B> s{};
  const auto column = [&](std::size_t k) NUMBERS_LAMBDA_INLINE {
    if constexpr (kEarly) {
      WordTriple<B> e{};
      products(e, k, q, KnownQuotientEnd<N>(k));
      AddSum(s, e);
      if (k >= 1 && k <= N) AddProduct(s, q[k - 1], m[1 % N]);
    } else {
      products(s, k, q, k < N ? k : N);
    }
  };
  OverProductWords<N>(0, N, [&](std::size_t k) NUMBERS_LAMBDA_INLINE {
    column(k);
    q[k] = WordMul(s.lo, inv);
    AddProduct(s, q[k], m[0]);
    NextColumn(s);
  });
  OverProductWords<N>(N, 2 * N, [&](std::size_t k) NUMBERS_LAMBDA_INLINE {
    column(k);
    t[k - N] = NextColumn(s);
  });
  return ReduceOnce(t, s.lo, m);
}

// a·b/R mod m, for a·b < m·R (operands below m, or one of them below m and the other any). The
// products of a word of q share the loop with those of the operands at the same j; the one or
// two of the operands beyond the known words of q follow. (The indices modulo N are those of
// the steps that are not taken, kept within the words.)
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> MontgomeryMul(const Words<B, N>& a, const Words<B, N>& b,
                                                   const Words<B, N>& m, B inv) {
  constexpr bool kEarly = N <= kProductUnrolled;
  const auto products = [&](WordTriple<B>& e, std::size_t k, const Words<B, N>& q,
                            std::size_t known) NUMBERS_LAMBDA_INLINE {
    OverProductWords<N>(ColumnStart<N>(k), known, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
      AddProduct(e, a[j], b[k - j]);
      AddProduct(e, q[j], m[k - j]);
    });
    const std::size_t end = ColumnEnd<N>(k);
    if (known < end) AddProduct(e, a[known % N], b[(k - known) % N]);
    if (known + 1 < end) AddProduct(e, a[(known + 1) % N], b[(k - known - 1) % N]);
  };
  return MontgomeryColumns<kEarly>(m, inv, products);
}

// a·a/R mod m: each cross product a[j]·a[k - j], j < k - j, once into a sum of its own that
// is then added twice, and the square a[k/2]^2 of an even column.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr Words<B, N> MontgomerySquare(const Words<B, N>& a, const Words<B, N>& m,
                                                      B inv) {
  const auto products = [&](WordTriple<B>& e, std::size_t k, const Words<B, N>& q,
                            std::size_t known) NUMBERS_LAMBDA_INLINE {
    const std::size_t start = ColumnStart<N>(k);
    WordTriple<B> cross{};
    OverProductWords<N>(start, (k + 1) / 2, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
      AddProduct(cross, a[j], a[k - j]);
    });
    AddTwice(e, cross);
    if (k % 2 == 0 && k / 2 < N) AddProduct(e, a[k / 2], a[k / 2]);
    OverProductWords<N>(start, known, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
      AddProduct(e, q[j], m[k - j]);
    });
  };
  return MontgomeryColumns<true>(m, inv, products);
}

// The two above, inlined where they are used up to kModularUnrolled words, where the operands
// then stay in registers between the products of a power, and called above, where a product is
// long enough that the call costs nothing.
template <class B, std::size_t N>
constexpr Words<B, N> MontgomeryMulCall(const Words<B, N>& a, const Words<B, N>& b,
                                        const Words<B, N>& m, B inv) {
  return MontgomeryMul(a, b, m, inv);
}
template <class B, std::size_t N>
constexpr Words<B, N> MontgomerySquareCall(const Words<B, N>& a, const Words<B, N>& m, B inv) {
  return MontgomerySquare(a, m, inv);
}

// a·b modulo 2^(N·W), column by column.
template <class B, std::size_t N>
NUMBERS_FLATTEN constexpr Words<B, N> LowProduct(const Words<B, N>& a, const Words<B, N>& b) {
  Words<B, N> t{};
  WordTriple<B> s{};
  OverWords<N>(0, N, [&](std::size_t k) NUMBERS_LAMBDA_INLINE {
    OverWords<N>(0, k + 1, [&](std::size_t j) NUMBERS_LAMBDA_INLINE { AddProduct(s, a[j], b[k - j]); });
    t[k] = NextColumn(s);
  });
  return t;
}

// --- Powers ---------------------------------------------------------------------------------

// The widest window of the powers, and the one of a sliding window over an exponent of `length`
// bits: the k that minimises the table's 2^(k-1) products and the one product per window of
// k + 1 bits on average (the squarings are the same for every k).
inline constexpr int kMaxWindow = 6;
constexpr int SlidingWindowBits(int length) {
  int best = 1;
  long best_cost = 0;
  for (int k = 1; k <= kMaxWindow; ++k) {
    // 420 is divisible by every k + 1.
    const long cost = 420L * (1L << (k - 1)) + 420L * length / (k + 1);
    if (k == 1 || cost < best_cost) {
      best = k;
      best_cost = cost;
    }
  }
  return best;
}

// x^e from the top bit of e down, with a sliding window: the odd powers x, x^3, ..., x^(2^k - 1)
// in a table, then for every window of up to k bits that begins and ends with a one, the
// squarings of the zeros before it and of its bits, and one product. e = 0 gives one.
// step(acc, n, entry) squares acc n times and multiplies it by *entry unless that is null; mul
// and square serve the table.
template <class B, std::size_t N, class Step, class Mul, class Square>
constexpr Words<B, N> SlidingWindowPower(const Words<B, N>& x, const Words<B, N>& e,
                                         const Words<B, N>& one, Step step, Mul mul, Square square) {
  const int length = LengthOf(e);
  if (length == 0) return one;
  const int k = SlidingWindowBits(length);
  std::array<Words<B, N>, std::size_t{1} << (kMaxWindow - 1)> table{};
  table[0] = x;
  if (k > 1) {
    const Words<B, N> x2 = square(x);
    for (std::size_t i = 1; i < (std::size_t{1} << (k - 1)); ++i) table[i] = mul(table[i - 1], x2);
  }
  Words<B, N> acc = one;
  int squarings = 0;
  for (int i = length - 1; i >= 0;) {
    if (!BitOf(e, i)) {
      ++squarings;
      --i;
      continue;
    }
    // The window from bit i down to the lowest set bit j within k bits.
    int j = i - k + 1 < 0 ? 0 : i - k + 1;
    while (!BitOf(e, j)) ++j;
    const Words<B, N>& entry = table[WordShr(BitsOf(e, j, i - j + 1), 1u)];
    if (i == length - 1) {
      acc = entry;  // the top window starts the power
    } else {
      acc = step(acc, squarings + i - j + 1, &entry);
      squarings = 0;
    }
    i = j - 1;
  }
  return step(acc, squarings, static_cast<const Words<B, N>*>(nullptr));
}

// The window of the constant-time power, from the type's width alone.
constexpr int FixedWindowBits(int bits) {
  return bits <= 64 ? 2 : bits <= 192 ? 3 : bits <= 768 ? 4 : 5;
}

// The entry `index` of the table, read by scanning every entry and keeping the wanted one by a
// mask, so that the addresses read do not depend on the index.
template <class B, std::size_t N, std::size_t K>
constexpr Words<B, N> ScanTable(const std::array<Words<B, N>, K>& table, B index) {
  Words<B, N> r{};
  for (std::size_t i = 0; i < K; ++i) {
    const B mask = ZeroMask(static_cast<B>(index ^ static_cast<B>(i)));
    OverWords<N>(0, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
      r[j] = static_cast<B>(r[j] | (table[i][j] & mask));
    });
  }
  return r;
}

// x^e over every bit of the width with a fixed window of k bits: all powers x^0 .. x^(2^k - 1)
// in a table, then for each window from the top k squarings and one product by the entry the
// window's bits name, read by ScanTable (step, mul and square as for SlidingWindowPower). What
// it does depends on the width alone.
template <class B, std::size_t N, class Step, class Mul, class Square>
constexpr Words<B, N> FixedWindowPower(const Words<B, N>& x, const Words<B, N>& e,
                                       const Words<B, N>& one, Step step, Mul mul, Square square) {
  constexpr int kBits = static_cast<int>(N * WordBits<B>);
  constexpr int k = FixedWindowBits(kBits);
  std::array<Words<B, N>, std::size_t{1} << k> table{};
  table[0] = one;
  table[1] = x;
  for (std::size_t i = 2; i < table.size(); ++i) {
    table[i] = i % 2 == 0 ? square(table[i / 2]) : mul(table[i - 1], x);
  }
  // The top window takes the bits that the others leave, and starts the power.
  int pos = kBits - (kBits % k == 0 ? k : kBits % k);
  Words<B, N> acc = ScanTable(table, BitsOf(e, pos, kBits - pos));
  while (pos > 0) {
    pos -= k;
    const Words<B, N> entry = ScanTable(table, BitsOf(e, pos, k));
    acc = step(acc, k, &entry);
  }
  return acc;
}

// --- The form ------------------------------------------------------------------------------

// What the Montgomery form of an odd modulus m keeps: m, -1/m mod 2^W, and R mod m and
// R^2 mod m, the forms of 1 and of R; the operations on the words of the form.
template <UnsignedInt T>
struct MontgomeryCore {
  using B = typename T::BASE;
  static constexpr std::size_t N = T::kWords;
  using W = WordsOfType<T>;

  W m{}, one{}, r2{};
  B inv = 0;

  // For odd m. R mod m comes from 2^(L-1) < m, L the length of m, doubled modulo m up to R,
  // and R^2 mod m from the form of 2^k0 (k0 more doublings) squared s times in the form,
  // which gives 2^(k0·2^s) = R for k0·2^s = BITS: a few squarings instead of BITS doublings.
  explicit constexpr MontgomeryCore(const W& modulus) : m(modulus), inv(NegativeInverse(m[0])) {
    const int length = LengthOf(m);
    if (length <= 1) return;  // m = 1: every residue is 0
    constexpr int kBits = static_cast<int>(N * WordBits<B>);
    int squarings = 0;
    while ((kBits >> (squarings + 1)) >= static_cast<int>(2 * N) && (kBits >> squarings) % 2 == 0) {
      ++squarings;
    }
    W x = PowerOfTwoWords<B, N>(length - 1);
    for (int i = length - 1; i < kBits; ++i) x = Double(x);
    one = x;
    for (int i = 0; i < (kBits >> squarings); ++i) x = Double(x);
    for (int i = 0; i < squarings; ++i) x = Square(x);
    r2 = x;
  }

  NUMBERS_INLINE constexpr W Mul(const W& a, const W& b) const {
    if constexpr (N <= kModularUnrolled) {
      return MontgomeryMul(a, b, m, inv);
    } else {
      return MontgomeryMulCall(a, b, m, inv);
    }
  }
  NUMBERS_INLINE constexpr W Square(const W& a) const {
    if constexpr (N <= kModularUnrolled) {
      return MontgomerySquare(a, m, inv);
    } else {
      return MontgomerySquareCall(a, m, inv);
    }
  }
  // x·R mod m for any x: x·R^2/R, whose product is below m·R because R^2 mod m is below m.
  constexpr W To(const W& x) const { return Mul(x, r2); }
  // y/R mod m for any y below R: the product by 1 is below R < m·R, and the result below m + 1.
  constexpr W From(const W& y) const { return Mul(y, WordsOfValue<B, N>(1)); }
  constexpr W Pow(const W& a, const W& e) const {
    return SlidingWindowPower(a, e, one, Stepper(), Multiplier(), Squarer());
  }
  constexpr W PowFixed(const W& a, const W& e) const {
    return FixedWindowPower(a, e, one, Stepper(), Multiplier(), Squarer());
  }
  // The steps of the powers: n squarings of a and a product by *entry unless it is null. A
  // routine of its own, so that the products inlined into it (up to kModularUnrolled words)
  // have the registers to themselves, and not those of the power's loop too.
  constexpr W Steps(const W& a, int n, const W* entry) const {
    W acc = a;
    for (; n > 0; --n) acc = Square(acc);
    return entry != nullptr ? Mul(acc, *entry) : acc;
  }

 private:
  constexpr auto Stepper() const {
    return [this](const W& a, int n, const W* entry) { return Steps(a, n, entry); };
  }
  constexpr auto Multiplier() const {
    return [this](const W& x, const W& y) { return MontgomeryMulCall(x, y, m, inv); };
  }
  constexpr auto Squarer() const {
    return [this](const W& x) { return MontgomerySquareCall(x, m, inv); };
  }
  // 2x mod m for x < m: the doubled words, with the bit shifted out above them, less m once.
  constexpr W Double(const W& x) const {
    W y{};
    B carry = 0;
    OverWords<N>(0, N, [&](std::size_t j) NUMBERS_LAMBDA_INLINE {
      y[j] = static_cast<B>(WordShl(x[j], 1u) | carry);
      carry = TopBit(x[j]);
    });
    return ReduceOnce(y, carry, m);
  }
};

// 1/q mod 2^(N·W) for odd q, from inv = -1/q mod 2^W: each of Newton's steps x' = x·(2 - q·x)
// doubles the correct low bits.
template <class B, std::size_t N>
constexpr Words<B, N> InverseModuloWidth(const Words<B, N>& q, B inv) {
  Words<B, N> x = WordsOfValue<B, N>(WordNeg(inv));
  for (std::size_t bits = WordBits<B>; bits < N * WordBits<B>; bits *= 2) {
    x = LowProduct(x, SubWords(WordsOfValue<B, N>(2), LowProduct(q, x)));
  }
  return x;
}

// b^e mod m for an even m = 2^k·q, q odd: b^e mod q in q's Montgomery form, b^e mod 2^k from
// the power modulo 2^BITS, and the two combined as x = xq + q·((x2 - xq)/q mod 2^k), which is
// below q + q·(2^k - 1) = m. A zero modulus gives 0.
template <UnsignedInt T>
constexpr T PowModEven(const T& base, const T& exponent, const T& modulus) {
  using B = typename T::BASE;
  constexpr std::size_t N = T::kWords;
  using W = WordsOfType<T>;
  const W m = WordsOf(modulus), b = WordsOf(base), e = WordsOf(exponent);
  if (LengthOf(m) == 0) return T();
  const int k = TrailingZeros(m);
  const W q = ShiftDown(m, k);
  const auto product = [](const W& x, const W& y) { return LowProduct(x, y); };
  const auto square = [](const W& x) { return LowProduct(x, x); };
  const auto steps = [](const W& a, int n, const W* entry) {
    W acc = a;
    for (; n > 0; --n) acc = LowProduct(acc, acc);
    return entry != nullptr ? LowProduct(acc, *entry) : acc;
  };
  const W x2 = LowBits(SlidingWindowPower(b, e, WordsOfValue<B, N>(1), steps, product, square), k);
  if (LengthOf(q) == 1) return FromWords<T>(x2);
  const MontgomeryCore<T> core(q);
  const W xq = core.From(core.Pow(core.To(b), e));
  const W t = LowBits(LowProduct(SubWords(x2, xq), InverseModuloWidth(q, core.inv)), k);
  return FromWords<T>(AddWords(xq, LowProduct(q, t)));
}

// b^e mod m for any operands, through the Montgomery form of an odd m; a zero modulus gives 0.
template <UnsignedInt T>
constexpr T PowMod(const T& b, const T& e, const T& m) {
  const WordsOfType<T> mw = WordsOf(m);
  if (mw[0] % 2 == 0) return PowModEven(b, e, m);
  const MontgomeryCore<T> core(mw);
  return FromWords<T>(core.From(core.Pow(core.To(WordsOf(b)), WordsOf(e))));
}

// n / d, and n % d into r: the one place of the modular routines that divides (the library's
// division is inlined where it is called).
template <UnsignedInt T>
constexpr T QuotientAndRemainder(const T& n, const T& d, T& r) {
  T q;
  DivMod(n, d, q, &r);
  return q;
}

// x / v for a word v > 0, over the words of x up to its highest nonzero one: x and v are
// shifted so that v's top bit is set (x by one word more), and each quotient word is one
// WordDivide of the remainder and the next word.
template <class B, std::size_t N>
constexpr Words<B, N> DivideByWordValue(const Words<B, N>& x, B v) {
  const auto s = static_cast<unsigned>(static_cast<int>(WordBits<B>) - BitLen64(v));
  const B vn = WordShl(v, s);
  const auto n = (static_cast<std::size_t>(LengthOf(x)) + WordBits<B> - 1) / WordBits<B>;
  Words<B, N> q{};
  if (n == 0) return q;
  B r = WordShr(WordShr(x[n - 1], 1u), WordBits<B> - 1 - s);  // the bits shifted above x
  for (std::size_t i = n; i-- > 0;) q[i] = WordDivide(r, FunnelShl(x[i], i > 0 ? x[i - 1] : B{0}, s), vn);
  return q;
}

// The remainder of a by m, a itself when below m; 0 for m = 0.
template <UnsignedInt T>
constexpr T Reduce(const T& a, const T& m) {
  if (a < m) return a;
  T r;
  QuotientAndRemainder(a, m, r);
  return r;
}

// The quotient and remainder of the double-length high·2^BITS + low by d, for high < d: the
// one place of the modular routines that divides a double length.
template <UnsignedInt T>
constexpr T DivideDoubleLength(const T& high, const T& low, const T& d, T& remainder) {
  T q;
  DivWide(high, d, low, q, &remainder);
  return q;
}

// (a · b) mod m from the exact double-length product, divided by m. Its high half is reduced
// first when it is not below m (it is below m whenever both operands are), so that the quotient
// of the double-length division fits.
template <UnsignedInt T>
constexpr T ModularProduct(const T& a, const T& b, const T& m) {
  T low, high, r;
  MulFull(a, b, low, high);
  DivideDoubleLength(Reduce(high, m), low, m, r);
  return r;
}

}  // namespace detail

// The Montgomery form of a modulus m, for repeated products and powers modulo m. For odd m the
// form of a residue x is x·R mod m, R = 2^BITS: to(x) gives it for any x, from(y) the plain
// residue back, mul and square the forms of products, pow(a, e) the form of a^e (operands and
// result in the form), one() the form of 1 (R mod m). Operands below m give results below m;
// others give results congruent modulo m and below 2^BITS, which from reduces. Building the form
// takes a few products; each operation then costs about one double-length product and no
// division.
//
// For an even modulus, 0 among them, there is no such form, and the object works on the plain
// residues instead: to and from reduce modulo m, mul and square are mulmod, pow is powmod and
// one() is 1 mod m, so that every result is that of the plain routines on the same values (0
// for m = 0, as for a remainder by zero). m = 1 is odd, and every result is 0.
template <UnsignedInt T>
class montgomery {
 public:
  explicit constexpr montgomery(const T& m)
      : m_(m), odd_(detail::WordsOf(m)[0] % 2 != 0), core_(detail::WordsOf(odd_ ? m : T(1u))) {}

  constexpr const T& modulus() const { return m_; }
  constexpr T to(const T& x) const {
    return odd_ ? Of(core_.To(detail::WordsOf(x))) : detail::Reduce(x, m_);
  }
  constexpr T from(const T& y) const {
    return odd_ ? Of(core_.From(detail::WordsOf(y))) : detail::Reduce(y, m_);
  }
  constexpr T mul(const T& a, const T& b) const {
    return odd_ ? Of(core_.Mul(detail::WordsOf(a), detail::WordsOf(b)))
                : detail::ModularProduct(a, b, m_);
  }
  constexpr T square(const T& a) const {
    return odd_ ? Of(core_.Square(detail::WordsOf(a))) : detail::ModularProduct(a, a, m_);
  }
  constexpr T pow(const T& a, const T& e) const {
    return odd_ ? Of(core_.Pow(detail::WordsOf(a), detail::WordsOf(e))) : detail::PowModEven(a, e, m_);
  }
  constexpr T one() const { return odd_ ? Of(core_.one) : detail::Reduce(T(1u), m_); }

 private:
  static constexpr T Of(const detail::WordsOfType<T>& w) { return detail::FromWords<T>(w); }

  T m_;
  bool odd_;
  detail::MontgomeryCore<T> core_;
};

// b^e mod m in constant time, for a secret base and exponent: the same result as powmod for an
// odd modulus, computed so that the branches taken and the memory addresses read depend on m
// and the type's width only, never on the bits of b or e. It runs over all BITS bits of the
// exponent with a fixed window, reads its table of powers in full with masks, and makes every
// final subtraction of the Montgomery reduction by a mask.
//
// An even modulus (0 among them) is outside that contract: for one, it returns powmod(b, e, m),
// computed by the ordinary power, whose time and memory accesses depend on the exponent.
template <UnsignedInt T>
constexpr T powmod_secret(const T& b, const T& e, const T& m) {
  const detail::WordsOfType<T> mw = detail::WordsOf(m);
  if (mw[0] % 2 == 0) return detail::PowModEven(b, e, m);
  const detail::MontgomeryCore<T> core(mw);
  return detail::FromWords<T>(core.From(core.PowFixed(core.To(detail::WordsOf(b)), detail::WordsOf(e))));
}

}  // namespace numbers
