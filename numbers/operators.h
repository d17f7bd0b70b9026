// The integer base: what every integer type derives from its words in the same way, its words
// and constructors, its members and its operators (hidden friends over two numbers of the
// type, which every other operand reaches through the type's implicit constructors: native
// integers by value, the word, a narrower number of the same word). Everything here is written
// once over the word count and the reading; the algorithms are those of words.h, division.h
// and floating.h, and the operations by name beside the operators are in division.h and
// named.h.
#pragma once

#include <climits>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "numbers/concepts.h"
#include "numbers/division.h"
#include "numbers/floating.h"
#include "numbers/words.h"

namespace numbers {

namespace detail {

// What a count of a shift or a rotation may be: a native integer of any type, taken through
// its integral promotion as a native shift takes it (so that bool and an unscoped enumeration
// count as well), or an integer of the library. A floating-point value is none of these, and a
// shift by one does not compile: it would be truncated silently.
template <class I>
concept CountType = Integer<I> || requires(const I& n) {
  { +n } -> NativeInteger;
};

// m mod k for the words m of a magnitude and 0 < k < 2^32, Horner's rule from the top word:
// each step keeps r below k, so r·(2^W mod k) + (w mod k) stays below 2^64.
template <class B, std::size_t N>
constexpr unsigned WordsModulo(const Words<B, N>& m, unsigned k) {
  const std::uint64_t radix = (static_cast<std::uint64_t>(WordNot(B{0})) % k + 1) % k;
  std::uint64_t r = 0;
  for (std::size_t i = N; i-- > 0;) r = (r * radix + static_cast<std::uint64_t>(m[i]) % k) % k;
  return static_cast<unsigned>(r);
}

// The count of a shift of a number of type T: n modulo the width, the value n as a
// mathematical integer whatever its type (no narrowing), so -1 shifts by the width less one.
// For a width of a power of two that is the low bits of n in two's complement, which the
// conversion to unsigned keeps; for another width the remainder is taken in n's own type, and
// a negative one moved up by the width.
template <Integer T, CountType I>
NUMBERS_INLINE constexpr unsigned ShiftCount(const I& n) {
  constexpr unsigned kBits = T::BITS;
  if constexpr ((kBits & (kBits - 1)) == 0) {
    if constexpr (Integer<I>) {
      return static_cast<unsigned>(n) & (kBits - 1);
    } else {
      return static_cast<unsigned>(+n) & (kBits - 1);
    }
  } else if constexpr (Integer<I>) {
    const unsigned r = WordsModulo(WordsOf(Magnitude(n)), kBits);
    return IsNegative(n) && r != 0 ? kBits - r : r;
  } else {
    using P = decltype(+n);
    const P r = static_cast<P>(+n % static_cast<P>(kBits));
    if constexpr (NativeTraits<P>::kSigned) {
      return static_cast<unsigned>(r < 0 ? r + static_cast<P>(kBits) : r);
    } else {
      return static_cast<unsigned>(r);
    }
  }
}

// The base of every integer type D of shape S: its words (a WordStorage, the one base with
// data, so that D stays exactly its words), its constructors, which D inherits, its members
// and its operators. The operators are hidden friends over two numbers of type D: an operand
// of another kind (a native integer, a word, a narrower number of the library) takes part
// through D's implicit constructor from it, which widens it by value.
template <class D, class S>
struct IntegerBase : WordStorage<S::kWords, typename S::BASE>, S {
 private:
  using B = typename S::BASE;
  using Operand = typename S::word_type;
  static constexpr std::size_t N = S::kWords;
  using Storage = WordStorage<N, B>;

 public:
  // --- Constructors ---------------------------------------------------------------------

  constexpr IntegerBase() = default;
  // A word converts implicitly, zero-extended by the unsigned reading and sign-extended by the
  // signed one.
  constexpr IntegerBase(Operand w)  // NOLINT
      : Storage(Resize<N>(Words<B, 1>{static_cast<B>(w)}, Negative(w) ? WordNot(B{0}) : B{0})) {}
  // Every native integer converts implicitly by value, modulo 2^BITS, as between native
  // integers: dbluint<32>(-1) is all ones.
  template <NativeInteger I>
  constexpr IntegerBase(I v) : Storage(NativeWords<B, N>(v)) {}  // NOLINT
  // The words, least significant first: (n0, n1) for two words, (n0, n1, n2, n3) for four, an
  // array of them for any count.
  constexpr IntegerBase(B n0, B n1)
    requires(N == 2)
      : Storage(Words<B, 2>{n0, n1}) {}
  constexpr IntegerBase(B n0, B n1, B n2, B n3)
    requires(N == 4)
      : Storage(Words<B, 4>{n0, n1, n2, n3}) {}
  explicit constexpr IntegerBase(const Words<B, N>& w) : Storage(w) {}
  // trunc(x) for an explicitly converted double: NaN gives 0, and a value beyond the range
  // (an infinity among them) the bound on its side.
  template <std::same_as<double> T>
  explicit constexpr IntegerBase(T x) : Storage(DoubleWords<B, N, S::is_signed>(x)) {}
  // No other floating-point type converts, and none implicitly: a float or long double is an
  // exact match of these, and a double finds them and the word's constructor equally far, so
  // that it is ambiguous as an operand.
  IntegerBase(float) = delete;
  IntegerBase(long double) = delete;

  // --- Tests and single bits (on the bit pattern; length and powers of two of |x|) ---------

  constexpr bool IsZero() const { return detail::IsZero(WordsOf(Self())); }
  constexpr bool IsOne() const { return Self() == D(Operand{1}); }
  constexpr bool operator!() const { return IsZero(); }
  // True unless zero.
  explicit constexpr operator bool() const { return !IsZero(); }

  // --- Conversions to native types --------------------------------------------------------

  // The value modulo 2^(bits of T), as static_cast between native integers gives it: the low
  // bits, sign-extended from a signed number when T is wider.
  template <NativeInteger T>
  explicit constexpr operator T() const {
    const B fill = IsNegative(Self()) ? WordNot(B{0}) : B{0};
    return static_cast<T>(LowBits<typename NativeTraits<T>::U>(WordsOf(Self()), fill));
  }
  // Another integer of the same word: the value modulo 2^(T's bits), extended by this number's
  // reading where T has more words, as between native integers. Implicit where every value
  // fits, into more words of the same reading, so that a narrower number is an operand of a
  // wider one; explicit otherwise (fewer words, or the other reading).
  // (The word type is asked first: a target that is not a complete class, such as the types
  // that test frameworks probe conversions to, fails there before the concept looks at it.)
  template <class T>
    requires(std::same_as<typename T::BASE, B> && Integer<T> && !std::same_as<T, D>)
  explicit(!(T::kWords > N && T::is_signed == S::is_signed)) constexpr operator T() const {
    const B fill = IsNegative(Self()) ? WordNot(B{0}) : B{0};
    return FromWords<T>(Resize<T::kWords>(WordsOf(Self()), fill));
  }
  // The nearest floating-point value, ties to even, as a native integer converts; a float
  // overflows to infinity above its range.
  template <std::floating_point T>
  explicit constexpr operator T() const {
    const T m = ToFloating<T>(MagnitudeWords());
    return IsNegative(Self()) ? -m : m;
  }

  // Bit numbers are compared unsigned, so negative ones are out of range like BITS and above.
  constexpr void SetBit(int n) {
    ChangeBit(n, [](B& w, B mask) { w = static_cast<B>(w | mask); });
  }
  constexpr void ClrBit(int n) {
    ChangeBit(n, [](B& w, B mask) { w = static_cast<B>(w & ~mask); });
  }
  constexpr void FlipBit(int n) {
    ChangeBit(n, [](B& w, B mask) { w = static_cast<B>(w ^ mask); });
  }
  constexpr int TestBit(int n) const {
    int bit = 0;
    if (static_cast<unsigned>(n) < S::BITS) {
      Words<B, N> w = WordsOf(Self());
      AtBit(w, static_cast<unsigned>(n), [&](B word, B mask) { bit = (word & mask) != 0; });
    }
    return bit;
  }

  constexpr int BitLength() const { return detail::BitLength(MagnitudeWords()); }
  constexpr bool IsPow2() const { return detail::IsPow2(MagnitudeWords()); }

  // --- Shifts of a word, and by one bit in place ------------------------------------------

  // D(w) << n and D(w) >> n: the word widened as a word operand is, then shifted.
  template <CountType I>
  static constexpr D ShlWord(Operand w, const I& n) {
    return D(w) << n;
  }
  template <CountType I>
  static constexpr D ShrWord(Operand w, const I& n) {
    return D(w) >> n;
  }
  constexpr D& Shl1() { return Self() = Self() << 1; }
  constexpr D& Shr1() { return Self() = Self() >> 1; }

  // --- Products of words ------------------------------------------------------------------

  // The exact product and square of words; a signed product is that of the magnitudes with
  // the sign restored.
  static constexpr D MulWord(Operand a, Operand b) {
    const WordPair<B> p = WordProduct(WordMagnitude(a), WordMagnitude(b));
    return WithSign(Resize<N>(Words<B, 2>{p.lo, p.hi}), Negative(a) != Negative(b));
  }
  static constexpr D Square(Operand w) {
    const WordPair<B> p = WordSquare(WordMagnitude(w));
    return FromWords<D>(Resize<N>(Words<B, 2>{p.lo, p.hi}));
  }

  // Whether X is the narrower operand of an even count of words (four or more), the integer
  // of half the words of the same word and reading (narrow_type).
  template <class X>
  static consteval bool IsHalfOf() {
    if constexpr (Integer<X>) {
      return N >= 4 && X::kWords * 2 == N && X::is_signed == S::is_signed &&
             std::same_as<typename X::BASE, B>;
    } else {
      return false;
    }
  }

  // The exact products of two narrower operands, and of one and a word: the words hold them
  // whole. A signed product is that of the magnitudes with the sign restored.
  template <class X>
    requires(IsHalfOf<X>())
  static constexpr D Mul(const X& a, const X& b) {
    using U = typename D::unsigned_type;
    const U p = U(Magnitude(a)) * U(Magnitude(b));
    return FromWords<D>(NegateIf(WordsOf(p), IsNegative(a) != IsNegative(b)));
  }
  template <class X>
    requires(IsHalfOf<X>())
  static constexpr D Mul(const X& a, Operand w) {
    return Mul(a, X(w));
  }
  template <class X>
    requires(IsHalfOf<X>())
  static constexpr D Mul(Operand w, const X& a) {
    return Mul(a, X(w));
  }
  template <class X>
    requires(IsHalfOf<X>())
  static constexpr D Square(const X& a) {
    return Mul(a, a);
  }

  // --- Increment and decrement ------------------------------------------------------------

  constexpr D& operator++() { return Self() = FromWords<D>(Increment(WordsOf(Self()))); }
  constexpr D& operator--() { return Self() = FromWords<D>(Decrement(WordsOf(Self()))); }
  friend NUMBERS_INLINE constexpr D operator++(D& x, int) {
    const D old = x;
    ++x;
    return old;
  }
  friend NUMBERS_INLINE constexpr D operator--(D& x, int) {
    const D old = x;
    --x;
    return old;
  }

  // --- Operators of two numbers -----------------------------------------------------------
  // Whatever does not depend on the sign is the same routine for both readings: addition,
  // subtraction, negation, the bitwise operators, left shifts, and the product modulo
  // 2^BITS, which equals the two's-complement product.

  friend NUMBERS_INLINE constexpr D operator+(const D& x, const D& y) {
    return FromWords<D>(Add(WordsOf(x), WordsOf(y)));
  }
  friend NUMBERS_INLINE constexpr D operator-(const D& x, const D& y) {
    return FromWords<D>(Sub(WordsOf(x), WordsOf(y)));
  }
  friend NUMBERS_INLINE constexpr D operator-(const D& x) { return FromWords<D>(Negate(WordsOf(x))); }
  friend NUMBERS_INLINE constexpr D operator~(const D& x) { return FromWords<D>(Complement(WordsOf(x))); }
  friend NUMBERS_INLINE constexpr D operator&(const D& x, const D& y) {
    return FromWords<D>(Map(WordsOf(x), WordsOf(y), [](B a, B b) { return a & b; }));
  }
  friend NUMBERS_INLINE constexpr D operator|(const D& x, const D& y) {
    return FromWords<D>(Map(WordsOf(x), WordsOf(y), [](B a, B b) { return a | b; }));
  }
  friend NUMBERS_INLINE constexpr D operator^(const D& x, const D& y) {
    return FromWords<D>(Map(WordsOf(x), WordsOf(y), [](B a, B b) { return a ^ b; }));
  }
  friend NUMBERS_INLINE constexpr D operator*(const D& x, const D& y) {
    return FromWords<D>(MultiplySignificant<N>(WordsOf(x), WordsOf(y)));
  }
  // k × x for an operand k of another kind, computed as x × k: the product takes its rows
  // from its second operand and skips the zero ones, which a narrow operand's high words are.
  template <class K>
    requires(!std::same_as<K, D> && std::convertible_to<const K&, D>)
  friend NUMBERS_INLINE constexpr D operator*(const K& k, const D& x) {
    return x * D(k);
  }
  // Division truncates toward zero, the remainder taking the dividend's sign; a zero divisor
  // gives the fixed results of DivMod.
  friend NUMBERS_INLINE constexpr D operator/(const D& n, const D& d) {
    D q;
    DivMod(n, d, q);
    return q;
  }
  friend NUMBERS_INLINE constexpr D operator%(const D& n, const D& d) {
    D q, r;
    DivMod(n, d, q, &r);
    return r;
  }

  // Right shifts are logical for the unsigned reading and arithmetic for the signed one. The
  // count is an integer of any type, native or of the library (ShiftCount). The shifted value
  // is exactly a D, as the left operand of a native shift keeps its own type: no other operand
  // converts to it, so `1 << x` does not compile rather than becoming D(1) << x.
  template <class X, class I>
    requires(std::same_as<X, D> && CountType<I>)
  friend NUMBERS_INLINE constexpr D operator<<(const X& x, const I& n) {
    return FromWords<D>(ShiftLeft(WordsOf(x), ShiftCount<D>(n)));
  }
  template <class X, class I>
    requires(std::same_as<X, D> && CountType<I>)
  friend NUMBERS_INLINE constexpr D operator>>(const X& x, const I& n) {
    return FromWords<D>(ShiftRight(WordsOf(x), ShiftCount<D>(n), IsNegative(x) ? WordNot(B{0}) : B{0}));
  }

  friend NUMBERS_INLINE constexpr bool operator==(const D& x, const D& y) {
    return Equal(WordsOf(x), WordsOf(y));
  }
  friend NUMBERS_INLINE constexpr bool operator<(const D& x, const D& y) { return Less(x, y); }
  friend NUMBERS_INLINE constexpr bool operator<=(const D& x, const D& y) { return !Less(y, x); }
  friend NUMBERS_INLINE constexpr bool operator>(const D& x, const D& y) { return Less(y, x); }
  friend NUMBERS_INLINE constexpr bool operator>=(const D& x, const D& y) { return !Less(x, y); }
  // The order of the values (the signed order for the signed types); the four operators above
  // are the faster way to ask for one of its relations.
  friend constexpr std::strong_ordering operator<=>(const D& x, const D& y) {
    if (x == y) return std::strong_ordering::equal;
    return Less(x, y) ? std::strong_ordering::less : std::strong_ordering::greater;
  }

  friend NUMBERS_INLINE constexpr D& operator+=(D& x, const D& y) { return x = x + y; }
  friend NUMBERS_INLINE constexpr D& operator-=(D& x, const D& y) { return x = x - y; }
  friend NUMBERS_INLINE constexpr D& operator*=(D& x, const D& y) { return x = x * y; }
  friend NUMBERS_INLINE constexpr D& operator/=(D& x, const D& y) { return x = x / y; }
  friend NUMBERS_INLINE constexpr D& operator%=(D& x, const D& y) { return x = x % y; }
  friend NUMBERS_INLINE constexpr D& operator&=(D& x, const D& y) { return x = x & y; }
  friend NUMBERS_INLINE constexpr D& operator|=(D& x, const D& y) { return x = x | y; }
  friend NUMBERS_INLINE constexpr D& operator^=(D& x, const D& y) { return x = x ^ y; }
  template <CountType I>
  friend NUMBERS_INLINE constexpr D& operator<<=(D& x, const I& n) {
    return x = x << n;
  }
  template <CountType I>
  friend NUMBERS_INLINE constexpr D& operator>>=(D& x, const I& n) {
    return x = x >> n;
  }

 private:
  constexpr D& Self() { return static_cast<D&>(*this); }
  constexpr const D& Self() const { return static_cast<const D&>(*this); }

  static constexpr bool Less(const D& x, const D& y) {
    if constexpr (S::is_signed) {
      return BelowSigned(WordsOf(x), WordsOf(y));
    } else {
      return Below(WordsOf(x), WordsOf(y));
    }
  }

  // The sign of a word operand, |w| as an unsigned word (the most negative word is its own
  // magnitude), and the number of magnitude m with the sign applied.
  static constexpr bool Negative(Operand w) {
    if constexpr (S::is_signed) {
      return w < 0;
    } else {
      return false;
    }
  }
  static constexpr B WordMagnitude(Operand w) {
    return Negative(w) ? WordNeg(static_cast<B>(w)) : static_cast<B>(w);
  }
  static constexpr D WithSign(const Words<B, N>& m, bool negative) {
    return FromWords<D>(NegateIf(m, negative));
  }
  constexpr Words<B, N> MagnitudeWords() const {
    return NegateIf(WordsOf(Self()), IsNegative(Self()));
  }

  template <class F>
  constexpr void ChangeBit(int n, F f) {
    if (static_cast<unsigned>(n) >= S::BITS) return;
    Words<B, N> w = WordsOf(Self());
    AtBit(w, static_cast<unsigned>(n), f);
    Self() = FromWords<D>(w);
  }
};

}  // namespace detail

}  // namespace numbers
