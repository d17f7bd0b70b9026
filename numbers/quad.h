// The four-word integers: quaduint<W>, an unsigned integer of four W-bit words N0 .. N3, and
// quadsint<W>, the same four words read in two's complement. They are the four-word case of
// the library's one integer template (wide.h): quaduint<64> is wideuint<4, 64>. Beside their
// own type and a word they take the two-word integer of the same word (dbluint<W>, dblsint<W>,
// their narrow_type) as an operand, zero- or sign-extended, and Mul and Square give the exact
// products of two-word values, which need all four words.
#pragma once

#include "numbers/bits.h"
#include "numbers/dbl.h"
#include "numbers/wide.h"

namespace numbers {

template <unsigned Width, class B = word_t<Width>>
using quaduint = wideuint<4, Width, B>;
template <unsigned Width, class B = word_t<Width>>
using quadsint = widesint<4, Width, B>;

}  // namespace numbers
