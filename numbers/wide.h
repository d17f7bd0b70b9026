// Integers of any number of words: wideuint<N, W>, an unsigned integer of N W-bit words
// (N >= 2, any count), and widesint<N, W>, the same words read in two's complement: 512 bits
// are wideuint<8, 64>, 1024 bits wideuint<16, 64>, 96 bits wideuint<3, 32>. They follow the
// rules of the two- and four-word types and are computed by the same code (operators.h,
// named.h, recip.h and the text and standard-library headers, all written over the word
// count); a type here is its words and its constructors. The library's integers of the same
// word convert into each other: implicitly to a type of more words and the same reading
// (zero- or sign-extended), so a narrower one is an operand; explicitly otherwise, modulo the
// target's width, as between native integers.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <type_traits>

#include "numbers/bits.h"
#include "numbers/operators.h"
#include "numbers/recip.h"
#include "numbers/named.h"
#include "numbers/traits.h"

namespace numbers {

template <unsigned N, unsigned Width, class B = word_t<Width>>
struct wideuint;
template <unsigned N, unsigned Width, class B = word_t<Width>>
struct widesint;

// An unsigned integer of N·W bits in N W-bit words, least significant first (W = 16, 32, 64;
// B picks the word type of the second 64-bit family). Arithmetic wraps modulo 2^(N·W); x / 0
// is all ones and x % 0 is 0; shift counts are taken modulo N·W; bit numbers outside
// 0..N·W-1 are ignored.
template <unsigned N, unsigned Width, class B>
struct wideuint : detail::IntegerBase<wideuint<N, Width, B>, detail::Shape<N, B, false>> {
  static_assert(N >= 2, "a wide integer has at least two words");
  static_assert(WordBits<B> == Width, "the word type must have the stated width");
  using BASE = B;
  using unsigned_type = wideuint;
  using signed_type = widesint<N, Width, B>;

  BASE words[N] = {};  // words[0] is the least significant

  constexpr wideuint() = default;
  constexpr wideuint(BASE w) : words{w} {}  // NOLINT: a word converts implicitly, zero-extended
  // Every native integer converts implicitly by value, modulo 2^(N·W).
  template <NativeInteger I>
  constexpr wideuint(I v) : wideuint(detail::FromNative<wideuint>(v)) {}  // NOLINT
  // The words, least significant first.
  explicit constexpr wideuint(const std::array<BASE, N>& w) : wideuint(detail::FromWords<wideuint>(w)) {}
  // trunc(x) for an explicitly converted double: NaN gives 0, and a value beyond the range
  // (an infinity among them) the bound on its side.
  template <class T>
    requires std::floating_point<T> && std::same_as<T, double>
  explicit constexpr wideuint(T x) : wideuint(detail::IntegerFromDouble<wideuint>(x)) {}
  // No other floating-point type converts, and none implicitly.
  template <class T>
    requires std::floating_point<T>
  wideuint(T) = delete;
};

// The same words read in two's complement, with the rules of dblsint: division truncates
// toward zero, the remainder takes the dividend's sign, x / 0 is -1 for x >= 0 and +1 for
// x < 0, >> is arithmetic, and the most negative value is its own negation.
template <unsigned N, unsigned Width, class B>
struct widesint : detail::IntegerBase<widesint<N, Width, B>, detail::Shape<N, B, true>> {
  static_assert(N >= 2, "a wide integer has at least two words");
  static_assert(WordBits<B> == Width, "the word type must have the stated width");
  using BASE = B;
  using SBASE = std::make_signed_t<B>;
  using unsigned_type = wideuint<N, Width, B>;
  using signed_type = widesint;

  BASE words[N] = {};  // words[0] is the least significant

  constexpr widesint() = default;
  // A signed word converts implicitly, sign-extended, and so does every native integer by
  // value, modulo 2^(N·W).
  constexpr widesint(SBASE w) : widesint(detail::FromNative<widesint>(w)) {}  // NOLINT
  template <NativeInteger I>
  constexpr widesint(I v) : widesint(detail::FromNative<widesint>(v)) {}  // NOLINT
  explicit constexpr widesint(const std::array<BASE, N>& w) : widesint(detail::FromWords<widesint>(w)) {}
  template <class T>
    requires std::floating_point<T> && std::same_as<T, double>
  explicit constexpr widesint(T x) : widesint(detail::IntegerFromDouble<widesint>(x)) {}
  template <class T>
    requires std::floating_point<T>
  widesint(T) = delete;
};

static_assert(kPlainWords<wideuint<3, 16>> && kPlainWords<wideuint<5, 32>> &&
              kPlainWords<wideuint<8, 64>> && kPlainWords<wideuint<16, 64, unsigned long long>>);
static_assert(kPlainWords<widesint<3, 16>> && kPlainWords<widesint<5, 32>> &&
              kPlainWords<widesint<8, 64>> && kPlainWords<widesint<16, 64, unsigned long long>>);

}  // namespace numbers
