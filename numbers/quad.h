// Four-word integers: quaduint<W>, an unsigned integer of four W-bit words, and quadsint<W>,
// the same four words read in two's complement. Beside their own type and a word they take
// the two-word integer of the same word (dbluint<W>, dblsint<W>) as an operand, zero- or
// sign-extended. The operations are those of every integer type (operators.h, signed.h,
// recip.h); what is specific to four words is their layout and the exact products of the
// narrower operands, which need all four words.
#pragma once

#include <concepts>
#include <type_traits>

#include "numbers/dbl.h"

namespace numbers {

template <unsigned Width, class B = word_t<Width>>
struct quaduint;
template <unsigned Width, class B = word_t<Width>>
struct quadsint;

// An unsigned integer of 4W bits in four W-bit words, with the rules of dbluint; the two-word
// dbluint<W, B> is an operand beside the word, zero-extended.
template <unsigned Width, class B>
struct quaduint
    : detail::IntegerBase<quaduint<Width, B>, detail::Shape<4, B, false>> {
  static_assert(WordBits<B> == Width, "the word type must have the stated width");
  using BASE = B;
  using unsigned_type = quaduint;
  using signed_type = quadsint<Width, B>;
  using narrow_type = dbluint<Width, B>;

  BASE N0 = 0;  // least significant word
  BASE N1 = 0;
  BASE N2 = 0;
  BASE N3 = 0;

  constexpr quaduint() = default;
  // A word converts implicitly, zero-extended (and a two-word value, through its conversion).
  constexpr quaduint(BASE w) : N0(w) {}  // NOLINT
  // Every native integer converts implicitly by value, modulo 2^(4W).
  template <NativeInteger I>
  constexpr quaduint(I v) : quaduint(detail::FromNative<quaduint>(v)) {}  // NOLINT
  constexpr quaduint(BASE n0, BASE n1, BASE n2, BASE n3) : N0(n0), N1(n1), N2(n2), N3(n3) {}
  // trunc(x) for an explicitly converted double: NaN gives 0, and a value beyond the range
  // (an infinity among them) the bound on its side.
  template <class T>
    requires std::floating_point<T> && std::same_as<T, double>
  explicit constexpr quaduint(T x) : quaduint(detail::IntegerFromDouble<quaduint>(x)) {}
  // No other floating-point type converts, and none implicitly.
  template <class T>
    requires std::floating_point<T>
  quaduint(T) = delete;

  // The exact products of two-word values and words: they fit the four words, so the product
  // of the widened operands modulo 2^(4W) is the whole product.
  using quaduint::IntegerBase::Square;
  static constexpr quaduint Mul(const narrow_type& a, const narrow_type& b) {
    return quaduint(a) * quaduint(b);
  }
  static constexpr quaduint Mul(const narrow_type& a, BASE w) { return quaduint(a) * quaduint(w); }
  static constexpr quaduint Mul(BASE w, const narrow_type& a) { return Mul(a, w); }
  static constexpr quaduint Square(const narrow_type& a) { return Mul(a, a); }
};

// The same four words in two's complement, with the rules of dblsint; the two-word dblsint<W, B>
// is an operand beside the word, sign-extended.
template <unsigned Width, class B>
struct quadsint
    : detail::IntegerBase<quadsint<Width, B>, detail::Shape<4, B, true>> {
  static_assert(WordBits<B> == Width, "the word type must have the stated width");
  using BASE = B;
  using SBASE = std::make_signed_t<B>;
  using unsigned_type = quaduint<Width, B>;
  using signed_type = quadsint;
  using narrow_type = dblsint<Width, B>;

  BASE N0 = 0;  // least significant word
  BASE N1 = 0;
  BASE N2 = 0;
  BASE N3 = 0;

  constexpr quadsint() = default;
  // A signed word converts implicitly, sign-extended (and a signed two-word value, through its
  // conversion).
  constexpr quadsint(SBASE w)  // NOLINT
      : N0(static_cast<BASE>(w)), N1(Fill(w < 0)), N2(N1), N3(N1) {}
  // Every native integer converts implicitly by value, modulo 2^(4W).
  template <NativeInteger I>
  constexpr quadsint(I v) : quadsint(detail::FromNative<quadsint>(v)) {}  // NOLINT
  constexpr quadsint(BASE n0, BASE n1, BASE n2, BASE n3) : N0(n0), N1(n1), N2(n2), N3(n3) {}
  // trunc(x) for an explicitly converted double: NaN gives 0, and a value beyond the range
  // (an infinity among them) the bound on its side.
  template <class T>
    requires std::floating_point<T> && std::same_as<T, double>
  explicit constexpr quadsint(T x) : quadsint(detail::IntegerFromDouble<quadsint>(x)) {}
  // No other floating-point type converts, and none implicitly.
  template <class T>
    requires std::floating_point<T>
  quadsint(T) = delete;

  // The exact signed products of two-word values and words: the product of the magnitudes
  // with the sign restored.
  using quadsint::IntegerBase::Square;
  static constexpr quadsint Mul(const narrow_type& a, const narrow_type& b) {
    return detail::WithSign<quadsint>(unsigned_type::Mul(detail::Magnitude(a), detail::Magnitude(b)),
                                      detail::IsNegative(a) != detail::IsNegative(b));
  }
  static constexpr quadsint Mul(const narrow_type& a, SBASE w) { return Mul(a, narrow_type(w)); }
  static constexpr quadsint Mul(SBASE w, const narrow_type& a) { return Mul(a, w); }
  static constexpr quadsint Square(const narrow_type& a) { return Mul(a, a); }

 private:
  static constexpr BASE Fill(bool negative) { return negative ? detail::WordNot(BASE{0}) : BASE{0}; }
};

static_assert(kPlainWords<quaduint<16>> && kPlainWords<quaduint<32>> &&
              kPlainWords<quaduint<64>> && kPlainWords<quaduint<64, unsigned long long>>);
static_assert(kPlainWords<quadsint<16>> && kPlainWords<quadsint<32>> &&
              kPlainWords<quadsint<64>> && kPlainWords<quadsint<64, unsigned long long>>);

}  // namespace numbers
