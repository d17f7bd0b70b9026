// The two-word integers: dbluint<W>, an unsigned integer of two W-bit words N0 and N1, and
// dblsint<W>, the same two words read in two's complement. They are the two-word case of the
// library's one integer template (wide.h): dbluint<32> is wideuint<2, 32>, a 64-bit integer of
// two 32-bit words, and everything the integers have, they have.
#pragma once

#include "numbers/bits.h"
#include "numbers/wide.h"

namespace numbers {

template <unsigned Width, class B = word_t<Width>>
using dbluint = wideuint<2, Width, B>;
template <unsigned Width, class B = word_t<Width>>
using dblsint = widesint<2, Width, B>;

}  // namespace numbers
