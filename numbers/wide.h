// The library's integers: wideuint<N, W>, an unsigned integer of N W-bit words (N >= 2, any
// count), and widesint<N, W>, the same words read in two's complement. 128 bits are
// wideuint<2, 64>, also named dbluint<64> (dbl.h), 256 bits wideuint<4, 64> or quaduint<64>
// (quad.h), 512 bits wideuint<8, 64>, 96 bits wideuint<3, 32>. Every operation is written once
// over the word count and the reading (operators.h, named.h, division.h, recip.h and the text
// and standard-library headers); a type here is its word type, its twins and its narrower
// operand, and inherits its words and constructors from the integer base.
//
// Arithmetic wraps modulo 2^(N·W); a division by zero gives fixed results; shift counts are
// taken modulo N·W; bit numbers outside 0..N·W-1 are ignored. The integers of one word type
// convert into each other: implicitly into more words of the same reading (zero- or
// sign-extended), so a narrower one is an operand of a wider one; explicitly otherwise, modulo
// the target's width, as between native integers.
#pragma once

#include <cstddef>

#include "numbers/bits.h"
#include "numbers/named.h"
#include "numbers/operators.h"
#include "numbers/recip.h"
#include "numbers/traits.h"

namespace numbers {

template <unsigned N, unsigned Width, class B = word_t<Width>>
struct wideuint;
template <unsigned N, unsigned Width, class B = word_t<Width>>
struct widesint;

namespace detail {

// The narrower operand of an even count of words: the integer of half as many, whose
// products the words hold whole. The two-word integers have none.
template <template <unsigned, unsigned, class> class T, unsigned N, unsigned Width, class B>
struct HalfWords {};
template <template <unsigned, unsigned, class> class T, unsigned N, unsigned Width, class B>
  requires(N >= 4 && N % 2 == 0)
struct HalfWords<T, N, Width, B> {
  using narrow_type = T<N / 2, Width, B>;
};

}  // namespace detail

// An unsigned integer of N·W bits in N W-bit words, least significant first (W = 16, 32, 64;
// B picks the word type of the second 64-bit family). x / 0 is all ones and x % 0 is 0.
template <unsigned N, unsigned Width, class B>
struct wideuint : detail::IntegerBase<wideuint<N, Width, B>, detail::Shape<N, B, false>>,
                  detail::HalfWords<wideuint, N, Width, B> {
  static_assert(N >= 2, "an integer of the library has at least two words");
  static_assert(WordBits<B> == Width, "the word type must have the stated width");
  using unsigned_type = wideuint;
  using signed_type = widesint<N, Width, B>;
  using wideuint::IntegerBase::IntegerBase;
};

// The same words read in two's complement: division truncates toward zero, the remainder takes
// the dividend's sign, x / 0 is -1 for x >= 0 and +1 for x < 0, x % 0 is 0, >> is arithmetic,
// and the most negative value is its own negation.
template <unsigned N, unsigned Width, class B>
struct widesint : detail::IntegerBase<widesint<N, Width, B>, detail::Shape<N, B, true>>,
                  detail::HalfWords<widesint, N, Width, B> {
  static_assert(N >= 2, "an integer of the library has at least two words");
  static_assert(WordBits<B> == Width, "the word type must have the stated width");
  using unsigned_type = wideuint<N, Width, B>;
  using signed_type = widesint;
  using widesint::IntegerBase::IntegerBase;
};

static_assert(kPlainWords<wideuint<2, 16>> && kPlainWords<wideuint<3, 16>> &&
              kPlainWords<wideuint<4, 32>> && kPlainWords<wideuint<5, 32>> &&
              kPlainWords<wideuint<8, 64>> && kPlainWords<wideuint<16, 64, unsigned long long>>);
static_assert(kPlainWords<widesint<2, 64>> && kPlainWords<widesint<3, 16>> &&
              kPlainWords<widesint<4, 16>> && kPlainWords<widesint<5, 32>> &&
              kPlainWords<widesint<8, 64>> && kPlainWords<widesint<16, 64, unsigned long long>>);

}  // namespace numbers
