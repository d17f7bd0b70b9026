// Two-word integers: dbluint<W>, an unsigned integer of two W-bit words, and dblsint<W>, the
// same two words read in two's complement. Arithmetic wraps modulo 2^(2W), division by zero
// gives fixed results, and every product and quotient is built from half-word pieces so that
// no machine operation wider than the word is needed. The operations themselves are those of
// every integer type (operators.h, signed.h, recip.h); a type here is its words and its
// constructors.
#pragma once

#include <concepts>
#include <type_traits>

#include "numbers/bits.h"
#include "numbers/operators.h"
#include "numbers/recip.h"
#include "numbers/named.h"
#include "numbers/traits.h"

namespace numbers {

template <unsigned Width, class B = word_t<Width>>
struct dbluint;
template <unsigned Width, class B = word_t<Width>>
struct dblsint;

// An unsigned integer of 2W bits in two W-bit words (W = 16, 32, 64; B picks the word type of
// the second 64-bit family). Arithmetic wraps modulo 2^(2W); x / 0 is all ones and x % 0 is 0;
// shift counts are taken modulo 2W; bit numbers outside 0..2W-1 are ignored.
template <unsigned Width, class B>
struct dbluint : detail::IntegerBase<dbluint<Width, B>, detail::Shape<2, B, false>> {
  static_assert(WordBits<B> == Width, "the word type must have the stated width");
  using BASE = B;
  using unsigned_type = dbluint;
  using signed_type = dblsint<Width, B>;

  BASE N0 = 0;  // less significant word
  BASE N1 = 0;

  constexpr dbluint() = default;
  constexpr dbluint(BASE w) : N0(w) {}  // NOLINT: a word converts implicitly, zero-extended
  // Every native integer converts implicitly by value, modulo 2^(2W), as between native
  // integers: dbluint<32>(-1) is all ones.
  template <NativeInteger I>
  constexpr dbluint(I v) : dbluint(detail::FromNative<dbluint>(v)) {}  // NOLINT
  constexpr dbluint(BASE n0, BASE n1) : N0(n0), N1(n1) {}
  // trunc(x) for an explicitly converted double: NaN gives 0, and a value beyond the range
  // (an infinity among them) the bound on its side.
  template <class T>
    requires std::floating_point<T> && std::same_as<T, double>
  explicit constexpr dbluint(T x) : dbluint(detail::IntegerFromDouble<dbluint>(x)) {}
  // No other floating-point type converts, and none implicitly.
  template <class T>
    requires std::floating_point<T>
  dbluint(T) = delete;
};

// The same two words read in two's complement. Arithmetic wraps; division truncates toward
// zero and the remainder takes the dividend's sign; x / 0 is -1 for x >= 0 and +1 for x < 0,
// x % 0 is 0; >> is arithmetic; the most negative value is its own negation.
template <unsigned Width, class B>
struct dblsint : detail::IntegerBase<dblsint<Width, B>, detail::Shape<2, B, true>> {
  static_assert(WordBits<B> == Width, "the word type must have the stated width");
  using BASE = B;
  using SBASE = std::make_signed_t<B>;
  using unsigned_type = dbluint<Width, B>;
  using signed_type = dblsint;

  BASE N0 = 0;  // less significant word
  BASE N1 = 0;

  constexpr dblsint() = default;
  // A signed word converts implicitly, sign-extended, and so does every native integer by
  // value, modulo 2^(2W).
  constexpr dblsint(SBASE w) : N0(static_cast<BASE>(w)), N1(w < 0 ? detail::WordNot(BASE{0}) : 0) {}
  template <NativeInteger I>
  constexpr dblsint(I v) : dblsint(detail::FromNative<dblsint>(v)) {}  // NOLINT
  constexpr dblsint(BASE n0, BASE n1) : N0(n0), N1(n1) {}
  // trunc(x) for an explicitly converted double: NaN gives 0, and a value beyond the range
  // (an infinity among them) the bound on its side.
  template <class T>
    requires std::floating_point<T> && std::same_as<T, double>
  explicit constexpr dblsint(T x) : dblsint(detail::IntegerFromDouble<dblsint>(x)) {}
  // No other floating-point type converts, and none implicitly.
  template <class T>
    requires std::floating_point<T>
  dblsint(T) = delete;
};

static_assert(kPlainWords<dbluint<16>> && kPlainWords<dbluint<32>> && kPlainWords<dbluint<64>> &&
              kPlainWords<dbluint<64, unsigned long long>>);
static_assert(kPlainWords<dblsint<16>> && kPlainWords<dblsint<32>> && kPlainWords<dblsint<64>> &&
              kPlainWords<dblsint<64, unsigned long long>>);

}  // namespace numbers
