// Signed binary fixed-point numbers with the radix point in the middle of their words:
// dblfix<W> (one integer and one fraction word) and quadfix<W> (two of each). Both are fix<S>
// over the signed integer S of the same words, whose value R is the raw value: the number is
// R / 2^F with F = half the bits. Whatever adds, compares, masks or shifts is S's operation on
// R; fix adds the scaling of integer operands, products and quotients that keep the radix
// point, the conversion from double, decimal text and the square root.
//
// A fixed value is not an integer: it does not derive from S, so that no integer operator
// (a product without the shift, for one) can apply to it by accident.
#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "numbers/dbl.h"
#include "numbers/digits.h"
#include "numbers/floating.h"
#include "numbers/named.h"
#include "numbers/quad.h"

namespace numbers {

template <SignedInt S>
struct fix;

template <unsigned Width, class B = word_t<Width>>
using dblfix = fix<dblsint<Width, B>>;
template <unsigned Width, class B = word_t<Width>>
using quadfix = fix<quadsint<Width, B>>;

namespace detail {

// The narrower fixed operand of a four-word type: the two-word fixed value of the same word.
template <class S>
struct NarrowFix {
  using type = void;
};
template <unsigned W, class B>
struct NarrowFix<quadsint<W, B>> {
  using type = dblfix<W, B>;
};

}  // namespace detail

// A signed fixed-point number R / 2^F over the words of S (F = half its bits): dblfix<W> is
// QW.W, quadfix<W> Q2W.2W. Sums, differences, shifts and bitwise operators act on R and wrap;
// products round toward minus infinity and wrap; quotients truncate toward zero and saturate,
// a zero divisor giving the bound of the dividend's sign; an integer converts implicitly to
// the fixed value of that number, a floating-point value only through FromDouble.
template <SignedInt S>
struct fix : detail::WordStorage<S::kWords, typename S::BASE> {
  using raw_type = S;
  using BASE = typename S::BASE;
  using SBASE = typename S::SBASE;
  using HBASE = typename S::HBASE;
  using SHBASE = typename S::SHBASE;
  // The two-word fixed operand of the four-word type; void for the two-word type.
  using narrow_type = typename detail::NarrowFix<S>::type;
  static constexpr std::size_t kWords = S::kWords;
  static constexpr unsigned W = S::W;
  static constexpr unsigned BITS = S::BITS;
  static constexpr unsigned F = BITS / 2;  // fraction bits
  static constexpr unsigned I = BITS / 2;  // integer bits, the sign among them
  // The buffer of ToChars, its NUL included, and the most fraction digits it writes: the whole
  // decimal digits that F bits resolve, floor(F·log10 2).
  static constexpr int kTextLen = 5 * static_cast<int>(BITS) / 16 + (kWords == 2 ? 5 : 3);
  static constexpr int kFracDigits = detail::DecimalDigits(F);
  // The product of two raw values fits a native integer (the half-word build has none).
  static constexpr bool kNativeRawProduct =
      kWords == 2 && !std::is_void_v<detail::double_word_t<detail::double_word_t<BASE>>>;

  constexpr fix() = default;
  // A native integer converts implicitly to the fixed value of the same number, modulo
  // 2^I; a floating-point value converts only through FromDouble, which says how it rounds.
  template <NativeInteger T>
  constexpr fix(T n) : fix(FromRaw(S(n) << static_cast<int>(F))) {}  // NOLINT
  template <std::floating_point T>
  fix(T) = delete;
  // The two-word fixed value of the same word converts exactly.
  template <class D>
    requires std::same_as<D, narrow_type>
  constexpr fix(const D& d)  // NOLINT
      : fix(FromRaw(S(d.Raw()) << static_cast<int>(W))) {}

  // --- The raw value ----------------------------------------------------------------------

  constexpr S Raw() const { return detail::FromWords<S>(detail::WordsOf(*this)); }
  static constexpr fix FromRaw(const S& r) { return detail::FromWords<fix>(detail::WordsOf(r)); }

  static constexpr fix Largest() { return FromRaw(S(Shr1(~U()))); }
  static constexpr fix MostNegative() { return FromRaw(S(~Shr1(~U()))); }

  // x · 2^F truncated toward zero; out of range saturates, and a NaN gives 0.
  static constexpr fix FromDouble(double x);

  // --- Tests and single bits of the raw value ---------------------------------------------

  constexpr bool IsZero() const { return Raw().IsZero(); }
  constexpr bool IsOne() const { return *this == fix(SBASE{1}); }
  constexpr bool operator!() const { return IsZero(); }
  explicit constexpr operator bool() const { return !IsZero(); }
  constexpr void SetBit(int n) { Change([n](S& r) { r.SetBit(n); }); }
  constexpr void ClrBit(int n) { Change([n](S& r) { r.ClrBit(n); }); }
  constexpr void FlipBit(int n) { Change([n](S& r) { r.FlipBit(n); }); }
  constexpr int TestBit(int n) const { return Raw().TestBit(n); }

  // --- Operators that work on the raw values ------------------------------------------------

  friend constexpr fix operator+(const fix& x, const fix& y) { return FromRaw(x.Raw() + y.Raw()); }
  friend constexpr fix operator-(const fix& x, const fix& y) { return FromRaw(x.Raw() - y.Raw()); }
  friend constexpr fix operator&(const fix& x, const fix& y) { return FromRaw(x.Raw() & y.Raw()); }
  friend constexpr fix operator|(const fix& x, const fix& y) { return FromRaw(x.Raw() | y.Raw()); }
  friend constexpr fix operator^(const fix& x, const fix& y) { return FromRaw(x.Raw() ^ y.Raw()); }
  friend constexpr fix operator-(const fix& x) { return FromRaw(-x.Raw()); }
  friend constexpr fix operator~(const fix& x) { return FromRaw(~x.Raw()); }
  // The count is an integer of any type, taken modulo BITS as the integers' shifts take it.
  template <detail::CountType C>
  friend constexpr fix operator<<(const fix& x, const C& n) {
    return FromRaw(x.Raw() << n);
  }
  template <detail::CountType C>
  friend constexpr fix operator>>(const fix& x, const C& n) {
    return FromRaw(x.Raw() >> n);
  }
  friend constexpr bool operator==(const fix& x, const fix& y) { return x.Raw() == y.Raw(); }
  friend constexpr bool operator<(const fix& x, const fix& y) { return x.Raw() < y.Raw(); }
  friend constexpr bool operator<=(const fix& x, const fix& y) { return x.Raw() <= y.Raw(); }
  friend constexpr bool operator>(const fix& x, const fix& y) { return x.Raw() > y.Raw(); }
  friend constexpr bool operator>=(const fix& x, const fix& y) { return x.Raw() >= y.Raw(); }
  friend constexpr std::strong_ordering operator<=>(const fix& x, const fix& y) {
    return x.Raw() <=> y.Raw();
  }

  // --- Conversions to native types --------------------------------------------------------

  // The value truncated toward zero, then taken modulo 2^(bits of T) as between native
  // integers.
  template <NativeInteger T>
  explicit constexpr operator T() const {
    const S r = Raw();
    const bool negative = detail::IsNegative(r);
    U m(r);
    if (negative) m = -m;  // the most negative value is its own magnitude, read unsigned
    const U whole = m >> static_cast<int>(F);
    return static_cast<T>(S(negative ? -whole : whole));
  }
  // The nearest floating-point value, ties to even. The raw value is scaled as it converts, so
  // that a float takes quadfix<64>'s values although their raw values exceed its range.
  template <std::floating_point T>
  explicit constexpr operator T() const {
    const S r = Raw();
    const bool negative = detail::IsNegative(r);
    U m(r);
    if (negative) m = -m;
    const T v = detail::ToFloating<T>(detail::WordsOf(m), -static_cast<int>(F));
    return negative ? -v : v;
  }

  // Steps of 1.0: the fraction words never change.
  constexpr fix& operator++() { return *this = *this + fix(SBASE{1}); }
  constexpr fix& operator--() { return *this = *this - fix(SBASE{1}); }
  friend constexpr fix operator++(fix& x, int) {
    const fix old = x;
    ++x;
    return old;
  }
  friend constexpr fix operator--(fix& x, int) {
    const fix old = x;
    --x;
    return old;
  }

  // --- Products, quotients and remainders of two fixed values -----------------------------

  // floor(R_x · R_y / 2^F) modulo 2^BITS: the middle words of the exact signed product. Where
  // the machine has an integer of four words (two-word values of 16- and 32-bit words), that
  // product is one native multiply of the raw values, and the arithmetic shift by F its floor.
  friend NUMBERS_INLINE constexpr fix operator*(const fix& x, const fix& y) {
    if constexpr (kNativeRawProduct) {
      using D = detail::double_word_t<BASE>;
      using SD = std::make_signed_t<D>;
      using SQ = detail::SignedNative<detail::double_word_t<D>>;
      const auto raw = [](const fix& v) {
        return static_cast<SQ>(static_cast<SD>(static_cast<D>(static_cast<D>(v.N1) << W | v.N0)));
      };
      const auto m = static_cast<D>((raw(x) * raw(y)) >> F);
      return FromRaw(S(static_cast<BASE>(m), static_cast<BASE>(m >> W)));
    } else {
      S low, high;
      MulFull(x.Raw(), y.Raw(), low, high);
      return FromRaw(detail::FromWords<S>(detail::Slice<kWords / 2, kWords>(
          detail::Join(detail::WordsOf(low), detail::WordsOf(high)))));
    }
  }
  // trunc(R_x · 2^F / R_y), saturated when it needs more than BITS bits (every zero divisor
  // among them): the double-length division of R_x shifted left by F.
  friend NUMBERS_INLINE constexpr fix operator/(const fix& x, const fix& y) {
    const S r = x.Raw();
    S q;
    DivWideSat(r >> static_cast<int>(F), y.Raw(), U(r) << static_cast<int>(F), q);
    return FromRaw(q);
  }
  // R_x - trunc(R_x / R_y) · R_y, with the sign of x; 0 for a zero divisor.
  friend constexpr fix operator%(const fix& x, const fix& y) { return FromRaw(x.Raw() % y.Raw()); }

  // --- Integer operands -----------------------------------------------------------------------
  // Sums, differences, bitwise operators, comparisons and remainders take a native integer as
  // the fixed value of the same number (the operators of two fixed values, through the
  // implicit conversion); a product or quotient by one multiplies or divides the raw value by
  // its value, so x * 3 is three times x and x / 3 a third of it.

  template <NativeInteger T>
  friend constexpr fix operator*(const fix& x, T n) { return FromRaw(x.Raw() * S(n)); }
  template <NativeInteger T>
  friend constexpr fix operator*(T n, const fix& x) { return FromRaw(x.Raw() * S(n)); }
  template <NativeInteger T>
    requires(!std::same_as<T, SHBASE>)
  friend constexpr fix operator/(const fix& x, T n) { return FromRaw(x.Raw() / S(n)); }
  // A divisor of the half-word type, exactly, takes the short division.
  template <std::same_as<SHBASE> T>
  friend constexpr fix operator/(const fix& x, T h) {
    S q;
    DivModHalf(x.Raw(), h, q);
    return FromRaw(q);
  }
  template <std::same_as<SHBASE> T>
  friend constexpr fix operator%(const fix& x, T h) {
    return x % fix(SBASE{h});
  }
  template <std::same_as<SHBASE> T>
  friend constexpr fix& operator/=(fix& x, T h) {
    return x = x / h;
  }
  template <NativeInteger T>
  friend constexpr fix& operator*=(fix& x, T n) { return x = x * n; }
  template <NativeInteger T>
    requires(!std::same_as<T, SHBASE>)
  friend constexpr fix& operator/=(fix& x, T n) { return x = x / n; }

  friend constexpr fix& operator+=(fix& x, const fix& y) { return x = x + y; }
  friend constexpr fix& operator-=(fix& x, const fix& y) { return x = x - y; }
  friend constexpr fix& operator*=(fix& x, const fix& y) { return x = x * y; }
  friend constexpr fix& operator/=(fix& x, const fix& y) { return x = x / y; }
  friend constexpr fix& operator%=(fix& x, const fix& y) { return x = x % y; }
  friend constexpr fix& operator&=(fix& x, const fix& y) { return x = x & y; }
  friend constexpr fix& operator|=(fix& x, const fix& y) { return x = x | y; }
  friend constexpr fix& operator^=(fix& x, const fix& y) { return x = x ^ y; }
  template <detail::CountType C>
  friend constexpr fix& operator<<=(fix& x, const C& n) {
    return x = x << n;
  }
  template <detail::CountType C>
  friend constexpr fix& operator>>=(fix& x, const C& n) {
    return x = x >> n;
  }

  // --- The two-word fixed operand of the four-word type -----------------------------------------
  // It converts exactly, and every operator with it is that of two four-word values (through
  // the implicit conversion). What two-word operands alone would compute in their own type has
  // a name here for the four-word result: the exact product of two of them, which needs all
  // four words, its product by a word and its negation, which need the wider range.

  template <class D>
    requires std::same_as<D, narrow_type>
  static constexpr fix Mul(const D& a, const D& b) {
    return FromRaw(S::Mul(a.Raw(), b.Raw()));
  }
  template <class D>
    requires std::same_as<D, narrow_type>
  static constexpr fix Square(const D& a) {
    return Mul(a, a);
  }
  template <class D>
    requires std::same_as<D, narrow_type>
  static constexpr fix Mul(const D& d, SBASE w) {
    return fix(d) * w;
  }
  template <class D>
    requires std::same_as<D, narrow_type>
  static constexpr fix Mul(SBASE w, const D& d) {
    return fix(d) * w;
  }
  template <class D>
    requires std::same_as<D, narrow_type>
  static constexpr fix Negate(const D& d) {
    return -fix(d);
  }

 private:
  using U = typename S::unsigned_type;

  template <class Op>
  constexpr void Change(Op op) {
    S r = Raw();
    op(r);
    *this = FromRaw(r);
  }
};

// --- Named forms ------------------------------------------------------------------------------

// x * y and x / y by name: the product rounds toward minus infinity, the quotient truncates
// toward zero and saturates (a zero divisor gives the bound of the dividend's sign).
template <SignedInt S>
constexpr fix<S> FixMul(const fix<S>& x, const fix<S>& y) {
  return x * y;
}
template <SignedInt S>
constexpr fix<S> FixDiv(const fix<S>& x, const fix<S>& y) {
  return x / y;
}
// 1 / x, saturated for the raw values 0, 1 and -1 (0 gives the largest value).
template <SignedInt S>
constexpr fix<S> Recip(const fix<S>& x) {
  return fix<S>(typename S::SBASE{1}) / x;
}
// x × 10 and x / 10 by the integer's routines of ten, on the raw value.
template <SignedInt S>
constexpr void Mul10(fix<S>& x) {
  S r = x.Raw();
  Mul10(r);
  x = fix<S>::FromRaw(r);
}
template <SignedInt S>
constexpr void Div10(const fix<S>& src, fix<S>& dst) {
  S q;
  Div10(src.Raw(), q);
  dst = fix<S>::FromRaw(q);
}

template <SignedInt S>
constexpr fix<S> fix<S>::FromDouble(double x) {
  // Every step below is exact: scaling by a power of two and removing the integer part of a
  // value lose nothing, and each double converted to a word lies in the word's range.
  const auto pow2 = [](unsigned n) {
    double p = 1;
    for (unsigned k = 0; k < n; ++k) p *= 2;
    return p;
  };
  if (x != x) return fix();  // NaN
  const double limit = pow2(I - 1);
  const bool negative = x < 0;
  if (negative && x <= -limit) return MostNegative();
  if (!negative && x >= limit) return Largest();
  double y = negative ? -x : x;
  detail::WordsOfType<S> words{};
  constexpr std::size_t kFraction = kWords / 2;
  detail::UnrollDown<kWords>([&](auto i) {
    if constexpr (i >= kFraction) {
      const double scale = pow2(static_cast<unsigned>(i - kFraction) * W);
      words[i] = static_cast<BASE>(y / scale);
      y -= static_cast<double>(words[i]) * scale;
    } else {
      y *= pow2(W);
      words[i] = static_cast<BASE>(y);
      y -= static_cast<double>(words[i]);
    }
  });
  const fix r = FromRaw(detail::FromWords<S>(words));
  return negative ? -r : r;
}

// A fixed value is exactly its words, those of its raw value.
static_assert(kPlainWords<dblfix<16>> && kPlainWords<dblfix<32>> && kPlainWords<dblfix<64>> &&
              kPlainWords<dblfix<64, unsigned long long>>);
static_assert(kPlainWords<quadfix<16>> && kPlainWords<quadfix<32>> && kPlainWords<quadfix<64>> &&
              kPlainWords<quadfix<64, unsigned long long>>);

// --- Square root ------------------------------------------------------------------------------

// The square root of x (0 for x <= 0): the integer square root s of n = R_x · 2^F, the raw
// value shifted left by F, which is unique. Newton's iteration r <- (r + n / r) / 2, the
// quotient the double-length division of the raw type, falls strictly from any r above s until it reaches s, where r² <= n
// says so at the cost of a product. The start is above s and, at run time, within a few units
// of the top 32 bits of sqrt(n): the double's square root of the top 64 bits of n (shifted by
// an even count t), plus 2 to stay above s, so that each step doubles 32 correct bits. In
// constant evaluation, where the double's square root is not available, it is the power of
// two 2^ceil(L/2), L the bit length of n.
template <SignedInt S>
constexpr fix<S> Sqrt(const fix<S>& x) {
  using X = fix<S>;
  using U = typename S::unsigned_type;
  if (x <= X()) return X();
  constexpr int F = static_cast<int>(X::F);
  const U raw(x.Raw());
  const int length = raw.BitLength() + F;
  const U n_high = raw >> (static_cast<int>(X::BITS) - F), n_low = raw << F;
  U r;
  if (std::is_constant_evaluated() || length <= 2) {
    r.SetBit((length + 1) / 2);
  } else {
    const int t = length <= 64 ? 0 : (length - 63) & ~1;
    // The top bits n >> t: n < 2^(64 + t) makes R_x itself fit 64 bits when t < F.
    const auto top = t >= F ? static_cast<std::uint64_t>(raw >> (t - F))
                            : static_cast<std::uint64_t>(raw) << (F - t);
    r = (U(std::sqrt(static_cast<double>(top))) + U(typename S::BASE{2})) << (t / 2);
  }
  for (;;) {
    U low, high, q;
    MulFull(r, r, low, high);
    if (high < n_high || (high == n_high && low <= n_low)) return X::FromRaw(S(r));
    // n / r fits BITS bits: r > sqrt(n) - 1 exceeds n's high half, below 2^(BITS / 2).
    DivWide(n_high, r, n_low, q);
    r = (r + q) >> 1;
  }
}

}  // namespace numbers

#include "numbers/fix_text.h"
