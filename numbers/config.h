// What a build may choose and what the compiler offers: the method of double-width word
// arithmetic, and the inlining hints of the hot paths.
#pragma once

// NUMBERS_HALF_WORD_ARITHMETIC=1 builds every double-width word product and quotient digit
// from half words, with no machine multiply or divide wider than the word; the default uses
// the compiler's double word where it has one. Both give the same results bit for bit.
#ifndef NUMBERS_HALF_WORD_ARITHMETIC
#define NUMBERS_HALF_WORD_ARITHMETIC 0
#endif

// The word routines that the compiler's size heuristics would sometimes leave out of line,
// although inlined they shrink to a few instructions once the operands are known.
// The larger routines stay out of line but have everything they call inlined into them: the
// compile-time loops over words only pay off when their steps are.
// The long routines of the wide numbers stay out of line (NUMBERS_OUT_OF_LINE), one copy per
// type instead of one per call.
#if defined(__GNUC__) || defined(__clang__)
#define NUMBERS_INLINE __attribute__((always_inline)) inline
#define NUMBERS_FLATTEN __attribute__((flatten))
#define NUMBERS_LAMBDA_INLINE __attribute__((always_inline))
#define NUMBERS_OUT_OF_LINE __attribute__((noinline))
#else
#define NUMBERS_LAMBDA_INLINE
#define NUMBERS_INLINE inline
#define NUMBERS_FLATTEN
#define NUMBERS_OUT_OF_LINE
#endif
