// The whole library in one include:
//   wideuint<N, W>, widesint<N, W>   integers of any number N >= 2 of W-bit words (wide.h)
//   dbluint<W>, dblsint<W>      their two-word case, wideuint<2, W> and widesint<2, W> (dbl.h)
//   quaduint<W>, quadsint<W>    their four-word case (quad.h)
//   dblfix<W>, quadfix<W>       signed fixed point, the radix point between the middle words,
//                               and its square root Sqrt (fix.h)
//   DivMod, MulFull, DivWide ...   the operations by name (division.h, named.h)
//   ToChars, ToText, FromText   decimal text that never fails (decimal.h; fix_text.h, which
//                               fix.h includes)
//   to_chars, from_chars        text that reports errors, in bases 2 to 36 (charconv.h,
//                               fix_text.h)
//   to_string, from_string      the same as std::string and whole std::string_views (strconv.h)
//   RecipPrepare, RecipDiv ...  division by a prepared reciprocal (recip.h)
//   RunStartup, Factorials, FixConstants   start-up tables and constants (startup.h)
//   exp, log, pow, sin, atan2, cbrt ...   elementary functions of the fixed types (fixmath.h)
//   operator<< and >>           the standard streams (iostream.h)
//   LoadBigEndian, popcount ... byte images and the <bit> functions (bit.h)
//   gcd, isqrt, mulmod, powmod, invmod, add_sat ...   number theory, checked and saturating
//                               arithmetic (numeric.h)
//   montgomery<T>, powmod_secret   the Montgomery form of an odd modulus, the constant-time power
//                               (montgomery.h)
//   _u128, _i128, _u256, _i256  literals, in namespace numbers::literals (literals.h)
//   uniform_int_distribution    uniform random integers of every integer type (random.h)
//   std::formatter              where the standard library has <format> (format.h)
// W is 16, 32 or 64; dbluint<64, unsigned long long> and its relatives are the second family
// of 64-bit words. std::numeric_limits and std::hash come with every type (traits.h).
// numbers/fmt.h, the {fmt} formatters, is left out: it needs {fmt}. A translation unit that
// wants less can include the single headers instead; only iostream.h and format.h bring in
// the stream and format libraries.
#pragma once

#include "numbers/bit.h"
#include "numbers/bits.h"
#include "numbers/charconv.h"
#include "numbers/concepts.h"
#include "numbers/dbl.h"
#include "numbers/decimal.h"
#include "numbers/division.h"
#include "numbers/fix.h"
#include "numbers/fix_text.h"
#include "numbers/fixmath.h"
#include "numbers/floating.h"
#include "numbers/format.h"
#include "numbers/iostream.h"
#include "numbers/literals.h"
#include "numbers/montgomery.h"
#include "numbers/named.h"
#include "numbers/numeric.h"
#include "numbers/quad.h"
#include "numbers/random.h"
#include "numbers/recip.h"
#include "numbers/startup.h"
#include "numbers/strconv.h"
#include "numbers/text.h"
#include "numbers/traits.h"
#include "numbers/wide.h"
