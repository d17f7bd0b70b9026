// Word types, their traits, the byte table behind every bit-length computation, and the word
// primitives (on one word, and products and quotient digits of two) that every multiword
// routine is built on.
#pragma once

#include <cstdint>
#include <type_traits>

#include "numbers/config.h"

namespace numbers {

namespace detail {

// The unsigned integer of each width; the base words are those of 16, 32 and 64 bits, the
// 8-bit one serves as the half word of 16-bit words.
template <unsigned W>
struct uint_for;
template <>
struct uint_for<8> {
  using type = std::uint8_t;
};
template <>
struct uint_for<16> {
  using type = std::uint16_t;
};
template <>
struct uint_for<32> {
  using type = std::uint32_t;
};
template <>
struct uint_for<64> {
  using type = std::uint64_t;
};

}  // namespace detail

// The unsigned integer of W bits (8, 16, 32 or 64): word_t<32> is std::uint32_t. The number
// templates take their base word from it unless a word type is named.
template <unsigned W>
using word_t = typename detail::uint_for<W>::type;

// The widths of a base word and of its half word, in bits; every other spelling of them
// derives from these.
template <class B>
inline constexpr unsigned WordBits = sizeof(B) * 8;
template <class B>
inline constexpr unsigned HalfBits = WordBits<B> / 2;

// The companions of a base word B: its width W and half width H, its signed twin SBASE and the
// unsigned and signed half word HBASE and SHBASE. B may be any unsigned integer type of 16, 32
// or 64 bits, so that two distinct 64-bit types (unsigned long and unsigned long long) each
// give a family of their own.
template <class B>
struct word_traits {
  static_assert(std::is_unsigned_v<B> && (sizeof(B) == 2 || sizeof(B) == 4 || sizeof(B) == 8),
                "a base word is an unsigned integer of 16, 32 or 64 bits");
  static constexpr unsigned W = WordBits<B>;
  static constexpr unsigned H = HalfBits<B>;
  using BASE = B;
  using SBASE = std::make_signed_t<B>;
  using HBASE = word_t<H>;
  using SHBASE = std::make_signed_t<HBASE>;
};

// The table is written as the pattern that generates it; clang-format would put one entry on
// each line.
// clang-format off

// Bit length of byte i: 0 for 0, else 1 + the index of its highest set bit.
inline constexpr std::uint8_t BitLenTable[256] = {
#define NUMBERS_L16(n) n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n
    0, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4,
    NUMBERS_L16(5), NUMBERS_L16(6), NUMBERS_L16(6),
    NUMBERS_L16(7), NUMBERS_L16(7), NUMBERS_L16(7), NUMBERS_L16(7),
    NUMBERS_L16(8), NUMBERS_L16(8), NUMBERS_L16(8), NUMBERS_L16(8),
    NUMBERS_L16(8), NUMBERS_L16(8), NUMBERS_L16(8), NUMBERS_L16(8)
#undef NUMBERS_L16
};

// clang-format on

// The bit length of v, 0 to 64: 0 for 0, else 1 + the index of its highest set bit. It narrows
// v to one byte and looks that up in BitLenTable; at run time, where the compiler has it, one
// count of the leading zeros (bsr or lzcnt) gives the same.
NUMBERS_INLINE constexpr int BitLen64(std::uint64_t v) {
#if defined(__GNUC__) || defined(__clang__)
  if (!std::is_constant_evaluated()) return v == 0 ? 0 : 64 - __builtin_clzll(v);
#endif
  auto hi = static_cast<std::uint32_t>(v >> 32);
  std::uint32_t x = hi != 0 ? hi : static_cast<std::uint32_t>(v);
  int base = hi != 0 ? 32 : 0;
  if (x >= 0x10000) {
    x >>= 16;
    base += 16;
  }
  if (x >= 0x100) {
    x >>= 8;
    base += 8;
  }
  return BitLenTable[x] + base;
}

namespace detail {

// ---------------------------------------------------------------------------------------------
// Word-level primitives shared by the multiword templates.
//
// A 16-bit word promotes to int in every expression, so `a * b` can overflow int and `~a` or
// `a + b` is no longer a word. Each primitive therefore computes in at least unsigned int and
// cuts the result back to the word. Shift counts must stay below the word width (the funnel
// shifts below take a count of 0 as well).

// The type a word is computed in: the word itself, or unsigned int for narrower words.
template <class B>
using word_calc_t = std::common_type_t<B, unsigned>;

// The mask of the low half word: all ones shifted right by the half width.
template <class B>
inline constexpr B HalfMask = static_cast<B>(static_cast<B>(~B{0}) >> HalfBits<B>);

template <class B>
NUMBERS_INLINE constexpr B LoHalf(B w) {
  return static_cast<B>(w & HalfMask<B>);
}
template <class B>
NUMBERS_INLINE constexpr B HiHalf(B w) {
  return static_cast<B>(w >> HalfBits<B>);
}

// The product modulo 2^W; exact when both operands are half words.
template <class B>
NUMBERS_INLINE constexpr B WordMul(B a, B b) {
  return static_cast<B>(static_cast<word_calc_t<B>>(a) * static_cast<word_calc_t<B>>(b));
}
template <class B>
NUMBERS_INLINE constexpr B WordShl(B w, unsigned c) {
  return static_cast<B>(static_cast<word_calc_t<B>>(w) << c);
}
template <class B>
NUMBERS_INLINE constexpr B WordShr(B w, unsigned c) {
  return static_cast<B>(w >> c);
}
template <class B>
NUMBERS_INLINE constexpr B WordNeg(B w) {
  return static_cast<B>(word_calc_t<B>{0} - static_cast<word_calc_t<B>>(w));
}
template <class B>
NUMBERS_INLINE constexpr B WordNot(B w) {
  return static_cast<B>(~static_cast<word_calc_t<B>>(w));
}
template <class B>
NUMBERS_INLINE constexpr B WordAdd(B a, B b) {
  return static_cast<B>(static_cast<word_calc_t<B>>(a) + static_cast<word_calc_t<B>>(b));
}
template <class B>
NUMBERS_INLINE constexpr B WordSub(B a, B b) {
  return static_cast<B>(static_cast<word_calc_t<B>>(a) - static_cast<word_calc_t<B>>(b));
}

// The top bit of a word as 0 or 1 (the sign of a word read in two's complement).
template <class B>
NUMBERS_INLINE constexpr B TopBit(B w) {
  return static_cast<B>(w >> (WordBits<B> - 1));
}

// a + b + carry; the carry (0 or 1) is replaced by the carry out. A sum smaller than an addend
// has wrapped. On x86-64 the carry flag does this in one instruction, and the compiler keeps a
// chain of them in the flag; the portable form is the one evaluated at compile time.
template <class B>
NUMBERS_INLINE constexpr B AddCarry(B a, B b, bool& carry) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (!std::is_constant_evaluated()) {
    if constexpr (sizeof(B) == 8) {
      unsigned long long s;
      carry = __builtin_ia32_addcarryx_u64(carry, a, b, &s);
      return static_cast<B>(s);
    } else if constexpr (sizeof(B) == 4) {
      unsigned int s;
      carry = __builtin_ia32_addcarryx_u32(carry, a, b, &s);
      return static_cast<B>(s);
    }
  }
#endif
  const B s = WordAdd(a, b);
  const B t = WordAdd(s, static_cast<B>(carry));
  carry = s < a || t < s;
  return t;
}

// a - b - borrow; the borrow (0 or 1) is replaced by the borrow out.
template <class B>
NUMBERS_INLINE constexpr B SubBorrow(B a, B b, bool& borrow) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (!std::is_constant_evaluated()) {
    if constexpr (sizeof(B) == 8) {
      unsigned long long d;
#if defined(__clang__)
      borrow = __builtin_ia32_subborrow_u64(borrow, a, b, &d);
#else
      borrow = __builtin_ia32_sbb_u64(borrow, a, b, &d);
#endif
      return static_cast<B>(d);
    } else if constexpr (sizeof(B) == 4) {
      unsigned int d;
#if defined(__clang__)
      borrow = __builtin_ia32_subborrow_u32(borrow, a, b, &d);
#else
      borrow = __builtin_ia32_sbb_u32(borrow, a, b, &d);
#endif
      return static_cast<B>(d);
    }
  }
#endif
  const B d = WordSub(a, b);
  const B t = WordSub(d, static_cast<B>(borrow));
  borrow = a < b || d < static_cast<B>(borrow);
  return t;
}

// The bits of hi:lo shifted left by c into the high word, and right by c into the low word,
// for 0 <= c < W. The word that supplies the incoming bits is shifted by W - c in two steps,
// so that c = 0 brings in nothing instead of shifting by the whole width.
template <class B>
NUMBERS_INLINE constexpr B FunnelShl(B hi, B lo, unsigned c) {
  return static_cast<B>(WordShl(hi, c) | WordShr(WordShr(lo, 1), WordBits<B> - 1 - c));
}
template <class B>
NUMBERS_INLINE constexpr B FunnelShr(B hi, B lo, unsigned c) {
  return static_cast<B>(WordShr(lo, c) | WordShl(WordShl(hi, 1), WordBits<B> - 1 - c));
}

// An exact product of two words as its low and high word.
template <class B>
struct WordPair {
  B lo, hi;
};

// --- The two methods of double-width word arithmetic ------------------------------------------
// A product of two words needs two words, and a quotient digit of the long division divides
// two words by one. Both can be built from half words alone, with no machine operation wider
// than the word: that is the half-word method below, which runs on any machine. Where the
// compiler has an unsigned integer of twice the word, a product is one native multiply and a
// quotient digit one native division, where the machine does that in one instruction. The
// primitives WordProduct, WordSquare, WordProductByHalf, WordMulAdd, WordMulAccumulate and
// WordDivide choose between them. What else computes wider than a word asks double_word_t as
// they do, and so falls back to the words in the half-word build: the pairs of words of
// words.h (a double word that is a native word in turn) and the fixed-point product of two
// words of 16 or 32 bits in one native multiply.


// The unsigned integer of twice B's width, void where the compiler has none (or the half-word
// method is chosen).
template <class B>
struct double_word {
  using type = void;
};
#if !NUMBERS_HALF_WORD_ARITHMETIC
template <class B>
  requires(std::is_unsigned_v<B> && sizeof(B) == 2)
struct double_word<B> {
  using type = std::uint32_t;
};
template <class B>
  requires(std::is_unsigned_v<B> && sizeof(B) == 4)
struct double_word<B> {
  using type = std::uint64_t;
};
#if defined(__SIZEOF_INT128__)
template <class B>
  requires(std::is_unsigned_v<B> && sizeof(B) == 8)
struct double_word<B> {
  __extension__ typedef unsigned __int128 type;
};
#endif
#endif
template <class B>
using double_word_t = typename double_word<B>::type;
template <class B>
inline constexpr bool kNativeProduct = !std::is_void_v<double_word_t<B>>;

// The half-word method.

// a × b from the four half-word products: the middle sum t can wrap only once, on its last
// addition, and has then wrapped below the first cross product.
template <class B>
NUMBERS_INLINE constexpr WordPair<B> HalfWordProduct(B a, B b) {
  constexpr unsigned H = HalfBits<B>;
  const B a0 = LoHalf(a), a1 = HiHalf(a), b0 = LoHalf(b), b1 = HiHalf(b);
  const B p00 = WordMul(a0, b0), p01 = WordMul(a1, b0);
  const B t = WordAdd(WordAdd(HiHalf(p00), p01), WordMul(a0, b1));
  const B carry = t < p01 ? WordShl(B{1}, H) : B{0};
  return {static_cast<B>(WordShl(t, H) | LoHalf(p00)),
          WordAdd(WordAdd(WordMul(a1, b1), HiHalf(t)), carry)};
}

// a × a: the same with the cross product counted twice.
template <class B>
NUMBERS_INLINE constexpr WordPair<B> HalfWordSquare(B a) {
  constexpr unsigned H = HalfBits<B>;
  const B a0 = LoHalf(a), a1 = HiHalf(a);
  const B p00 = WordMul(a0, a0), p01 = WordMul(a0, a1);
  const B t = WordAdd(WordAdd(HiHalf(p00), p01), p01);
  const B carry = t < p01 ? WordShl(B{1}, H) : B{0};
  return {static_cast<B>(WordShl(t, H) | LoHalf(p00)),
          WordAdd(WordAdd(WordMul(a1, a1), HiHalf(t)), carry)};
}

// a × m for m below 2^H: two half-word products, whose sum cannot overflow because
// a1·m + (a0·m >> H) < 2^W. Rows of small multipliers are common (word operands widened, small
// reciprocal multipliers), and this halves their multiplies.
template <class B>
NUMBERS_INLINE constexpr WordPair<B> HalfWordProductByHalf(B a, B m) {
  constexpr unsigned H = HalfBits<B>;
  const B s = WordMul(LoHalf(a), m);
  const B t = WordAdd(WordMul(HiHalf(a), m), HiHalf(s));
  return {static_cast<B>(WordShl(t, H) | LoHalf(s)), HiHalf(t)};
}

// (r·2^W + x) / v and the new remainder in r, for v with its top bit set and r < v: two steps of
// long division on half-word digits, each estimating its digit from the top two digits of the
// remainder by one native division by v's high half and correcting it with v's low half, which
// makes it exact.
template <class B>
NUMBERS_INLINE constexpr B HalfWordDivide(B& r, B x, B v) {
  constexpr unsigned H = HalfBits<B>;
  constexpr B kBase = static_cast<B>(B{1} << H);
  const B v1 = HiHalf(v), v0 = LoHalf(v);
  const auto digit = [&](B next) NUMBERS_LAMBDA_INLINE {
    B q = static_cast<B>(r / v1), rhat = static_cast<B>(r % v1);
    while (q >= kBase || WordMul(q, v0) > static_cast<B>(WordShl(rhat, H) | next)) {
      --q;
      rhat = WordAdd(rhat, v1);
      if (rhat >= kBase) break;
    }
    r = WordSub(static_cast<B>(WordShl(r, H) | next), WordMul(q, v));
    return q;
  };
  const B q1 = digit(HiHalf(x));
  const B q0 = digit(LoHalf(x));
  return static_cast<B>(WordShl(q1, H) | q0);
}

// The primitives.

// The two words of a double-width value.
template <class B, class D>
NUMBERS_INLINE constexpr WordPair<B> SplitDouble(D p) {
  return {static_cast<B>(p), static_cast<B>(p >> WordBits<B>)};
}

template <class B>
NUMBERS_INLINE constexpr WordPair<B> WordProduct(B a, B b) {
  if constexpr (kNativeProduct<B>) {
    using D = double_word_t<B>;
    return SplitDouble<B>(static_cast<D>(static_cast<D>(a) * static_cast<D>(b)));
  } else {
    return HalfWordProduct(a, b);
  }
}
template <class B>
NUMBERS_INLINE constexpr WordPair<B> WordSquare(B a) {
  if constexpr (kNativeProduct<B>) {
    return WordProduct(a, a);
  } else {
    return HalfWordSquare(a);
  }
}
template <class B>
NUMBERS_INLINE constexpr WordPair<B> WordProductByHalf(B a, B m) {
  if constexpr (kNativeProduct<B>) {
    return WordProduct(a, m);
  } else {
    return HalfWordProductByHalf(a, m);
  }
}

// a × b + c + d, which never exceeds 2^(2W) - 1: the step of a product row.
template <class B>
NUMBERS_INLINE constexpr WordPair<B> WordMulAdd(B a, B b, B c, B d) {
  if constexpr (kNativeProduct<B>) {
    using D = double_word_t<B>;
    return SplitDouble<B>(static_cast<D>(static_cast<D>(static_cast<D>(a) * static_cast<D>(b)) +
                                         static_cast<D>(static_cast<D>(c) + static_cast<D>(d))));
  } else {
    const WordPair<B> p = HalfWordProduct(a, b);
    bool c1 = false, c2 = false;
    const B lo = AddCarry(AddCarry(p.lo, c, c1), d, c2);
    return {lo, WordAdd(p.hi, static_cast<B>(c1 + c2))};
  }
}

// The three words of a sum of products, least significant first.
template <class B>
struct WordTriple {
  B lo, mid, hi;
};

// sum + a × b, for a sum that stays below 2^(3W): the step of a product column. The native
// form adds the product as one double word and counts its carry into the top word; the
// half-word method halves the multiplies of a half-word b, as the small words of a widened
// operand or a small reciprocal multiplier are.
template <class B>
NUMBERS_INLINE constexpr void WordMulAccumulate(WordTriple<B>& sum, B a, B b) {
  if constexpr (kNativeProduct<B>) {
    using D = double_word_t<B>;
    const auto p = static_cast<D>(static_cast<D>(a) * static_cast<D>(b));
    const auto s = static_cast<D>(
        static_cast<D>(static_cast<D>(static_cast<D>(sum.mid) << WordBits<B>) | sum.lo) + p);
    sum.hi = WordAdd(sum.hi, static_cast<B>(s < p));
    sum.lo = static_cast<B>(s);
    sum.mid = static_cast<B>(s >> WordBits<B>);
  } else {
    const WordPair<B> p = HiHalf(b) != 0 ? WordProduct(a, b) : WordProductByHalf(a, b);
    bool carry = false;
    sum.lo = AddCarry(sum.lo, p.lo, carry);
    sum.mid = AddCarry(sum.mid, p.hi, carry);
    sum.hi = WordAdd(sum.hi, static_cast<B>(carry));
  }
}

// The native quotient digit: the division of two words by one is one instruction for words of
// 16 and 32 bits (the compiler's division of the double word, whose quotient fits a word when
// r < v), and on x86-64 for 64-bit words (div, whose quotient must fit, as it does). The
// compiler's own 128-bit division calls a library routine many times slower than the half-word
// digits, so elsewhere, and in constant evaluation where the instruction cannot run, 64-bit
// words keep those.
template <class B>
inline constexpr bool kNativeDivide =
    kNativeProduct<B> &&
    (sizeof(B) < 8
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
     || sizeof(B) == 8
#endif
    );

template <class B>
NUMBERS_INLINE constexpr B WordDivide(B& r, B x, B v) {
  if constexpr (kNativeDivide<B> && sizeof(B) < 8) {
    using D = double_word_t<B>;
    const auto n = static_cast<D>(static_cast<D>(static_cast<D>(r) << WordBits<B>) | x);
    r = static_cast<B>(n % static_cast<D>(v));
    return static_cast<B>(n / static_cast<D>(v));
  } else if constexpr (kNativeDivide<B>) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (!std::is_constant_evaluated()) {
      auto q = static_cast<std::uint64_t>(x), rem = static_cast<std::uint64_t>(r);
      __asm__("divq %[v]" : "+a"(q), "+d"(rem) : [v] "r"(static_cast<std::uint64_t>(v)));
      r = static_cast<B>(rem);
      return static_cast<B>(q);
    }
#endif
  }
  return HalfWordDivide(r, x, v);
}

// The reciprocal of a word v with its top bit set, floor((2^(2W) - 1) / v) - 2^W: the quotient
// of (2^W - 1 - v)·2^W + 2^W - 1, whose high word is below v.
template <class B>
constexpr B WordReciprocal(B v) {
  B r = WordNot(v);
  return WordDivide(r, WordNot(B{0}), v);
}

// WordDivide by the reciprocal inv of v (Moeller and Granlund, "Improved division by invariant
// integers", 2011): the quotient estimate from r·inv + (r·2^W + x) is exact or one too large,
// and its remainder, taken modulo 2^W, tells which; at most once in a long while it is one too
// small still. Two multiplies replace a division, for a divisor known ahead.
template <class B>
NUMBERS_INLINE constexpr B WordDivideByReciprocal(B& r, B x, B v, B inv) {
  WordPair<B> q = WordProduct(inv, r);
  bool carry = false;
  q.lo = AddCarry(q.lo, x, carry);
  q.hi = WordAdd(WordAdd(WordAdd(q.hi, r), static_cast<B>(carry)), B{1});
  B rem = WordSub(x, WordMul(q.hi, v));
  if (rem > q.lo) {
    q.hi = WordSub(q.hi, B{1});
    rem = WordAdd(rem, v);
  }
  if (rem >= v) {
    q.hi = WordAdd(q.hi, B{1});
    rem = WordSub(rem, v);
  }
  r = rem;
  return q.hi;
}

}  // namespace detail

}  // namespace numbers
