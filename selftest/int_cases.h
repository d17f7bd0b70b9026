// The case table of the integer suites: a library integer type against a reference integer
// of the same width, in 26 categories of operations. One table serves the unsigned and the
// signed two-word suites against native 64-bit integers and the four-word suites of 32-bit
// words against the two-word integers of 64-bit words; the signedness of the library type
// picks the word operand type (zero- or sign-extended), the signed half-word divisor and the
// magnitude-based reference of the bit-length cases.
//
// The reference side is written with the operators that native integers and the library's
// own integers share, so each line serves both kinds of reference. The categories that the
// fixed-point table writes alike (SharedCases: the compound forms, the division forms, the
// comparison operators and the shifts into a result) are written once, over each table's own
// operand draws.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "frame.h"
#include "numbers/decimal.h"
#include "numbers/text.h"
#include "random.h"

namespace selftest {

// The signed 64-bit reference. Its arithmetic is the machine's, computed on unsigned words
// where the signed operation could overflow, so that it wraps like the library instead of
// being undefined: x + y, x * y, -x, x << n, and the quotient of the most negative value by -1
// (which is the most negative value again, remainder 0).
struct NativeSigned {
  // The only member, so the object is exactly one 64-bit word and can be bit-cast to and from the
  // library type. The zero initializer is what lets the cases write Ref() for zero.
  std::int64_t v = 0;

  constexpr NativeSigned() = default;
  constexpr NativeSigned(std::int64_t x) : v(x) {}  // NOLINT: a word widens implicitly

  // The conversion back to signed is modulo 2^64, so a word with its top bit set becomes the
  // negative value with the same bits. The operators that may overflow return through here.
  static constexpr NativeSigned Wrap(std::uint64_t u) { return {static_cast<std::int64_t>(u)}; }
  constexpr std::uint64_t U() const { return static_cast<std::uint64_t>(v); }

  // Unsigned addition has no overflow to trap or to be undefined: 2^63 - 1 plus 1 gives the word
  // 2^63, which Wrap turns into the most negative value.
  friend constexpr NativeSigned operator+(NativeSigned x, NativeSigned y) {
    return Wrap(x.U() + y.U());
  }
  friend constexpr NativeSigned operator-(NativeSigned x, NativeSigned y) {
    return Wrap(x.U() - y.U());
  }
  friend constexpr NativeSigned operator*(NativeSigned x, NativeSigned y) {
    return Wrap(x.U() * y.U());
  }
  // Dividing by -1 becomes a negation, because the built-in quotient of the most negative value by
  // -1 does not fit and is undefined. A zero divisor is not handled here; the cases replace it
  // before dividing.
  friend constexpr NativeSigned operator/(NativeSigned x, NativeSigned y) {
    return y.v == -1 ? -x : NativeSigned{x.v / y.v};
  }
  // The remainder by -1 is zero for any x, and the built-in operator is undefined for the most
  // negative value, so it is not reached with that divisor. Otherwise the result has the sign of
  // x: -27 % 10 is -7.
  friend constexpr NativeSigned operator%(NativeSigned x, NativeSigned y) {
    return y.v == -1 ? NativeSigned{} : NativeSigned{x.v % y.v};
  }
  friend constexpr NativeSigned operator&(NativeSigned x, NativeSigned y) { return {x.v & y.v}; }
  friend constexpr NativeSigned operator|(NativeSigned x, NativeSigned y) { return {x.v | y.v}; }
  friend constexpr NativeSigned operator^(NativeSigned x, NativeSigned y) { return {x.v ^ y.v}; }
  // The shift runs on the unsigned word, so bits move through the sign position and drop off the
  // top. The count must lie in 0 to 63, which the bound in Count provides for 64-bit types.
  friend constexpr NativeSigned operator<<(NativeSigned x, int n) { return Wrap(x.U() << n); }
  // The shift fills with copies of the sign bit and so rounds toward minus infinity: -5 >> 1 is
  // -3, where -5 / 2 would be -2.
  friend constexpr NativeSigned operator>>(NativeSigned x, int n) { return {x.v >> n}; }
  constexpr NativeSigned operator-() const { return Wrap(0 - U()); }
  constexpr NativeSigned operator~() const { return {~v}; }
  // Compares v as a signed number, so -1 orders below 0. Defaulting it also declares ==, which the
  // equality cases and the loops against Ref() need.
  friend constexpr auto operator<=>(NativeSigned x, NativeSigned y) = default;

  // The compound forms go through the binary operators above and inherit their wrapping. The
  // increments rely on the implicit constructor to turn the literal 1 into an operand.
  constexpr NativeSigned& operator+=(NativeSigned y) { return *this = *this + y; }
  constexpr NativeSigned& operator-=(NativeSigned y) { return *this = *this - y; }
  constexpr NativeSigned& operator*=(NativeSigned y) { return *this = *this * y; }
  constexpr NativeSigned& operator&=(NativeSigned y) { return *this = *this & y; }
  constexpr NativeSigned& operator|=(NativeSigned y) { return *this = *this | y; }
  constexpr NativeSigned& operator^=(NativeSigned y) { return *this = *this ^ y; }
  constexpr NativeSigned& operator<<=(int n) { return *this = *this << n; }
  constexpr NativeSigned& operator>>=(int n) { return *this = *this >> n; }
  constexpr NativeSigned& operator++() { return *this = *this + 1; }
  constexpr NativeSigned& operator--() { return *this = *this - 1; }
};

// The binary operators that several categories apply in the same shapes.
struct Add {
  // Of returns a new value and To updates x in place, so a case can reach the library's binary
  // operator and its compound assignment separately. The operands are generic, so one struct
  // serves numbers, words and the reference type.
  static constexpr auto Of(const auto& x, const auto& y) { return x + y; }
  static constexpr void To(auto& x, const auto& y) { x += y; }
};
struct Sub {
  static constexpr auto Of(const auto& x, const auto& y) { return x - y; }
  static constexpr void To(auto& x, const auto& y) { x -= y; }
};
struct Mul {
  static constexpr auto Of(const auto& x, const auto& y) { return x * y; }
  static constexpr void To(auto& x, const auto& y) { x *= y; }
};
struct And {
  static constexpr auto Of(const auto& x, const auto& y) { return x & y; }
  static constexpr void To(auto& x, const auto& y) { x &= y; }
};
struct Or {
  static constexpr auto Of(const auto& x, const auto& y) { return x | y; }
  static constexpr void To(auto& x, const auto& y) { x |= y; }
};
struct Xor {
  static constexpr auto Of(const auto& x, const auto& y) { return x ^ y; }
  static constexpr void To(auto& x, const auto& y) { x ^= y; }
};
struct Eq {
  // The comparison structs have no To, since a truth value has nothing to update in place. Truth
  // applies Of to both sides and stores the two answers as 0 or 1.
  static constexpr bool Of(const auto& x, const auto& y) { return x == y; }
};
struct Ne {
  static constexpr bool Of(const auto& x, const auto& y) { return x != y; }
};
struct Lt {
  static constexpr bool Of(const auto& x, const auto& y) { return x < y; }
};
struct Le {
  static constexpr bool Of(const auto& x, const auto& y) { return x <= y; }
};
struct Gt {
  static constexpr bool Of(const auto& x, const auto& y) { return x > y; }
};
struct Ge {
  static constexpr bool Of(const auto& x, const auto& y) { return x >= y; }
};

// The categories and shapes that the integer and the fixed-point tables write alike, over the
// operand draws and helpers of the table T (A, B, Aw, Bw, SetA, SetB, NonzeroB, NonzeroBw,
// HalfB, R, Put, Truth, Count and ShowCount): a table derives from SharedCases<itself> and
// writes for itself only the slots it spells otherwise.
template <class T>
struct SharedCases {
  // The table keeps each slot on a line of its own, in the order of its op numbers; the
  // formatter would spread the statements of a slot over several lines.
  // clang-format off
  template <class F>
  SELFTEST_INLINE static void Compound(F& f, int op) {
    using Word = typename T::Word;
    using Ref = typename T::Ref;
    int n;
    switch (op) {
      case 0: T::A(f); f.x1 = f.a; f.x2 = T::R(f.a); return;
      case 2: { const Word w = T::Aw(f); f.x1 = w; f.x2 = T::R(w); return; }
      case 3: T::SetA(f, 123); f.x1 = Word{123}; f.x2 = T::R(123); return;
      case 4: T::A(f); f.x1 += f.a; f.x2 += T::R(f.a); return;
      case 5: f.x1 += f.x1; f.x2 += f.x2; return;
      case 6: { const Word w = T::Aw(f); f.x1 += w; f.x2 += T::R(w); return; }
      case 7: T::SetA(f, 123); f.x1 += Word{123}; f.x2 += T::R(123); return;
      case 8: T::A(f); f.x1 -= f.a; f.x2 -= T::R(f.a); return;
      case 9: f.x1 -= f.x1; f.x2 -= f.x2; return;
      case 10: { const Word w = T::Aw(f); f.x1 -= w; f.x2 -= T::R(w); return; }
      case 11: T::SetA(f, 123); f.x1 -= Word{123}; f.x2 -= T::R(123); return;
      case 12: f.x1++; ++f.x2; return;
      case 13: ++f.x1; ++f.x2; return;
      case 14: {
        T::A(f);
        const Ref old = T::R(f.a);
        f.b = f.a;
        ++f.a;
        f.x1 = f.b++;
        f.x2 = old;
        return;
      }
      case 15: { T::A(f); Ref u = T::R(f.a); ++f.a; f.x1 = f.a; f.b = f.a; f.x2 = ++u; return; }
      case 16: f.x1--; --f.x2; return;
      case 17: --f.x1; --f.x2; return;
      case 18: {
        T::A(f);
        const Ref old = T::R(f.a);
        f.b = f.a;
        f.a = f.a - Word{1};
        f.x1 = f.b--;
        f.x2 = old;
        return;
      }
      case 19: {
        T::A(f);
        Ref u = T::R(f.a);
        f.b = f.a;
        f.a = f.a - Word{1};
        f.x1 = --f.b;
        f.x2 = --u;
        return;
      }
      case 20: case 21: T::A(f); return T::Put(f, -f.a, -T::R(f.a));
      case 22: T::A(f); return T::Put(f, f.a * f.x1, T::R(f.a) * f.x2);
      case 23: f.x1 *= f.x1; f.x2 *= f.x2; return;
      case 24: { const Word w = T::Aw(f); f.x1 *= w; f.x2 *= T::R(w); return; }
      case 25: T::SetA(f, 123); f.x1 *= Word{123}; f.x2 *= T::R(123); return;
      case 26: case 27: T::A(f); return T::Put(f, ~f.a, ~T::R(f.a));
      case 28: case 29: case 30: case 31: return CompoundWith<And>(f, op - 28);
      case 32: case 33: case 34: case 35: return CompoundWith<Or>(f, op - 32);
      case 36: case 37: case 38: case 39: return CompoundWith<Xor>(f, op - 36);
      case 40: T::A(f); n = T::Count(f); f.x1 = f.a; f.x1 <<= n; f.x2 = T::R(f.a) << n; return;
      case 41: T::A(f); f.x1 = f.a; f.x1 <<= 12; f.x2 = T::R(f.a) << 12; return;
      case 42: T::A(f); n = T::Count(f); f.x1 = f.a; f.x1 >>= n; f.x2 = T::R(f.a) >> n; return;
      case 43: T::A(f); f.x1 = f.a; f.x1 >>= 12; f.x2 = T::R(f.a) >> 12; return;
    }
  }
  // x op= a, x op= x, x op= a.N0, x op= 123.
  template <class Op, class F>
  SELFTEST_INLINE static void CompoundWith(F& f, int shape) {
    using Word = typename T::Word;
    switch (shape) {
      case 0: T::A(f); Op::To(f.x1, f.a); Op::To(f.x2, T::R(f.a)); return;
      case 1: Op::To(f.x1, f.x1); Op::To(f.x2, f.x2); return;
      case 2: { const Word w = T::Aw(f); Op::To(f.x1, w); Op::To(f.x2, T::R(w)); return; }
      case 3: T::SetA(f, 123); Op::To(f.x1, Word{123}); Op::To(f.x2, T::R(123)); return;
    }
  }

  template <class F>
  SELFTEST_INLINE static void DivisionForms(F& f, int op) {
    using Word = typename T::Word;
    using Half = typename T::Half;
    switch (op) {
      case 0: T::A(f); T::NonzeroB(f); return T::Put(f, f.a / f.b, T::R(f.a) / T::R(f.b));
      case 1: T::A(f); T::NonzeroB(f); return T::Put(f, f.a % f.b, T::R(f.a) % T::R(f.b));
      case 2: { T::A(f); const Half d = T::HalfB(f); return T::Put(f, f.a / d, T::R(f.a) / T::R(d)); }
      case 3: { T::A(f); const Half d = T::HalfB(f); return T::Put(f, f.a % d, T::R(f.a) % T::R(d)); }
      case 4: { T::A(f); const Word w = T::NonzeroBw(f); return T::Put(f, f.a / w, T::R(f.a) / T::R(w)); }
      case 5: { T::A(f); const Word w = T::NonzeroBw(f); return T::Put(f, f.a % w, T::R(f.a) % T::R(w)); }
    }
  }

  // Category 21: the comparison operators in five shapes, a word on either side.
  template <class Cmp, class F>
  SELFTEST_INLINE static void CompareForms(F& f, int shape) {
    using Word = typename T::Word;
    switch (shape) {
      case 0: T::A(f); T::B(f); return T::template Truth<Cmp>(f, f.a, f.b);
      case 1: { T::A(f); const Word w = T::Bw(f); return T::template Truth<Cmp>(f, f.a, w); }
      case 2: { const Word w = T::Aw(f); T::B(f); return T::template Truth<Cmp>(f, w, f.b); }
      case 3: T::A(f); T::SetB(f, 123); return T::template Truth<Cmp>(f, f.a, Word{123});
      case 4: T::SetA(f, 123); T::B(f); return T::template Truth<Cmp>(f, Word{123}, f.b);
    }
  }

  template <class F>
  SELFTEST_INLINE static void Comparisons(F& f, int op) {
    // The quotient selects the operator and the remainder the shape. Op 17 gives 3 and 2, that is
    // Le with the word on the left: w <= b. The bound 29 covers exactly the six operators times
    // five shapes.
    switch (op / 5) {
      case 0: return CompareForms<Eq>(f, op % 5);
      case 1: return CompareForms<Ne>(f, op % 5);
      case 2: return CompareForms<Lt>(f, op % 5);
      case 3: return CompareForms<Le>(f, op % 5);
      case 4: return CompareForms<Gt>(f, op % 5);
      case 5: return CompareForms<Ge>(f, op % 5);
    }
  }

  template <class F>
  SELFTEST_INLINE static void ShiftForms(F& f, int op) {
    int n;
    switch (op) {
      case 0: T::A(f); n = T::Count(f); T::Put(f, f.a << n, T::R(f.a) << n); return T::ShowCount(f, n);
      case 1: T::A(f); return T::Put(f, f.a << 12, T::R(f.a) << 12);
      case 2: T::A(f); n = T::Count(f); T::Put(f, f.a >> n, T::R(f.a) >> n); return T::ShowCount(f, n);
      case 3: T::A(f); return T::Put(f, f.a >> 12, T::R(f.a) >> 12);
    }
  }
  // clang-format on
};

template <class LibT, class RefT>
struct IntCases : SharedCases<IntCases<LibT, RefT>> {
  using Lib = LibT;
  using Ref = RefT;
  using F = Frame<Lib, Ref>;
  using Shared = SharedCases<IntCases>;
  using Shared::Comparisons;
  using Shared::Compound;
  using Shared::CompoundWith;
  using Shared::DivisionForms;
  using Shared::ShiftForms;

  static constexpr bool kSigned = Lib::is_signed;
  // The word and half-word operands: sign-extended for the signed type, zero-extended else.
  using Word = typename Lib::word_type;
  using Half = typename Lib::half_type;
  static constexpr int kBits = F::bits;
  static constexpr int kWordBits = static_cast<int>(Lib::W);

  // The same value on the reference side: a number's bits, or a word widened as the
  // library widens it.
  static Ref R(const Lib& x) { return std::bit_cast<Ref>(x); }
  // Widening happens before the reference operates. A signed word of -1 becomes a reference value
  // of -1 with the upper bits set, while an unsigned word of all ones leaves the upper bits clear.
  static Ref R(Word w) { return Ref(w); }
  static Lib L(Word w) { return Lib(w); }
  // N0 is the least significant word. The cast gives it the signedness of Word, so that widening
  // it again through L or R extends it in the right way.
  static Word W(const Lib& x) { return static_cast<Word>(x.N0); }

  // Operand draws. A word draw writes only the low word of its operand.
  static void A(F& f) { f.rng.Fill(&f.a, kBits); }
  static void B(F& f) { f.rng.Fill(&f.b, kBits); }
  // The comma sequences the fill before W reads the word. The upper words of a still hold what an
  // earlier step left, so a case must compute with the returned word and not with the whole of a.
  static Word Aw(F& f) { return f.rng.Fill(&f.a, kWordBits), W(f.a); }
  static Word Bw(F& f) { return f.rng.Fill(&f.b, kWordBits), W(f.b); }
  // Overwrites the whole operand with the widened word, unlike Aw, so a report shows the constant
  // without leftovers above it. The word itself is returned for cases that need it by name.
  static Word SetA(F& f, Word w) { return f.a = L(w), w; }
  static Word SetB(F& f, Word w) { return f.b = L(w), w; }
  // The bound is one less than the width, 63 for a 64-bit type, because a built-in shift by the
  // full width is undefined. The same range serves as bit positions in the single-bit cases.
  static int Count(F& f) { return static_cast<int>(f.rng.Max(static_cast<std::uint64_t>(kBits - 1))); }
  // Puts a count into b only so that a report can print it. It destroys the operand held there, so
  // it has to come after the last use of b.
  static void ShowCount(F& f, int n) { f.b = L(static_cast<Word>(n)); }

  // Both arguments are evaluated before either store, so a case may build its new results from
  // f.x1 and f.x2, as in Put(f, f.a - f.x1, R(f.a) - f.x2).
  static void Put(F& f, const Lib& x1, const Ref& x2) {
    f.x1 = x1;
    f.x2 = x2;
  }
  // Each truth value is widened to a full number, 0 or 1, which replaces the accumulator. A wrong
  // answer therefore shows up as a difference in the lowest bit.
  static void PutTruth(F& f, bool lib, bool ref) { Put(f, L(Word{lib}), R(Word{ref})); }
  // A comparison applied to the library operands and to their reference twins.
  template <class Cmp, class X, class Y>
  static void Truth(F& f, const X& x, const Y& y) {
    // Overload resolution on R picks the twin of each operand: a number is copied bit for bit, a
    // word is widened. The same line thus serves number with number, number with word and word
    // with number.
    PutTruth(f, Cmp::Of(x, y), Cmp::Of(R(x), R(y)));
  }

  // Nonzero divisors: a drawn zero is replaced by one before use.
  static void NonzeroB(F& f) {
    B(f);
    // The test covers the full width, so a divisor whose low word alone is zero is kept. The
    // replacement goes into b itself, and both sides then divide by the same value.
    if (f.b.IsZero()) f.b = L(1);
  }
  static Word NonzeroBw(F& f) {
    // Only the low word takes part in these divisions, so only it is tested and replaced. Reading
    // b again afterwards returns the repaired word instead of the drawn zero.
    if (Bw(f) == 0) f.b.N0 = 1;
    return W(f.b);
  }
  // A half-word divisor from the low half of a half-word draw into b, stored back into b's
  // low word as the word the divisor widens to.
  static Half HalfB(F& f) {
    // Only half a word is drawn, so the rest of N0 is stale until the store below. The narrowing
    // cast drops that part before the divisor is used.
    f.rng.Fill(&f.b, kWordBits / 2);
    auto d = static_cast<Half>(f.b.N0);
    if (d == 0) d = 1;
    // Widening through Word keeps the sign. With 32-bit words, a signed half of FFFF is -1 and N0
    // becomes FFFFFFFF, while an unsigned half of FFFF leaves N0 at 0000FFFF.
    f.b.N0 = static_cast<typename Lib::BASE>(static_cast<Word>(d));
    return d;
  }

  // The table keeps each slot on a line of its own, in the order of its op numbers; the
  // formatter would spread the statements of a slot over several lines.
  // clang-format off
  SELFTEST_INLINE static void Construct(F& f, int op) {
    switch (op) {
      case 0: A(f); return Put(f, Lib(f.a), R(f.a));
      // The constructor under test widens the word by itself, and R widens the same word on the
      // reference side. A mistake in the extension appears in the upper words.
      case 1: { const Word w = Aw(f); return Put(f, Lib(w), R(w)); }
      case 3: SetA(f, 123); return Put(f, Lib(Word{123}), R(123));
    }
  }

  SELFTEST_INLINE static void Assign(F& f, int op) {
    switch (op) {
      case 0: SetA(f, 0); f.x1 = Word{0}; f.x2 = R(0); return;
      case 1: SetA(f, 1); f.x1 = Word{1}; f.x2 = R(1); return;
      // The complement of zero sets the full width to ones, which is -1 for a signed type. The
      // value is made separately for a, x1 and x2, so no copy between them is involved.
      case 2: f.a = ~Lib(); f.x1 = ~Lib(); f.x2 = ~Ref(); return;
      case 3: A(f); f.x1 = f.a; f.x2 = R(f.a); return;
      case 5: { const Word w = Aw(f); f.x1 = w; f.x2 = R(w); return; }
      case 6: SetA(f, 123); f.x1 = Word{123}; f.x2 = R(123); return;
      // The reference must be taken before Swap, which moves the old accumulator into a. Reading a
      // afterwards would give x2 the value x1 had before the exchange.
      case 7: A(f); f.x2 = R(f.a); Swap(f.x1, f.a); return;
      case 8: A(f); f.a = f.x1; return;
    }
  }

  SELFTEST_INLINE static void Addition(F& f, int op) {
    // The compound cases continue from the accumulators, which were found equal when the pass
    // began, so long chains of mixed operations build up. The cases that combine only a, b, a word
    // or 123 start a new value instead.
    switch (op) {
      case 0: case 5: A(f); f.x1 += f.a; f.x2 += R(f.a); return;
      // Source and destination are the same object, so this doubles the accumulator while testing
      // that the library tolerates aliased operands.
      case 1: f.x1 += f.x1; f.x2 += f.x2; return;
      case 2: case 10: { const Word w = Aw(f); f.x1 += w; f.x2 += R(w); return; }
      case 3: SetA(f, 123); f.x1 += Word{123}; f.x2 += R(123); return;
      case 4: A(f); B(f); return Put(f, f.a + f.b, R(f.a) + R(f.b));
      case 6: A(f); return Put(f, f.a + f.x1, R(f.a) + f.x2);
      case 7: { A(f); const Word w = Bw(f); return Put(f, f.a + w, R(f.a) + R(w)); }
      case 8: { const Word w = Aw(f); B(f); return Put(f, w + f.b, R(w) + R(f.b)); }
      case 9: { const Word w = Bw(f); f.x1 += w; f.x2 += R(w); return; }
      case 11: A(f); SetB(f, 123); return Put(f, f.a + Word{123}, R(f.a) + R(123));
      case 12: SetA(f, 123); B(f); return Put(f, Word{123} + f.b, R(123) + R(f.b));
      case 13: A(f); return Put(f, f.a + f.a, R(f.a) + R(f.a));
    }
  }

  SELFTEST_INLINE static void Subtraction(F& f, int op) {
    switch (op) {
      case 0: case 5: A(f); f.x1 -= f.a; f.x2 -= R(f.a); return;
      case 1: f.x1 -= f.x1; f.x2 -= f.x2; return;
      case 2: { const Word w = Aw(f); f.x1 -= w; f.x2 -= R(w); return; }
      case 3: SetA(f, 123); f.x1 -= Word{123}; f.x2 -= R(123); return;
      case 4: A(f); B(f); return Put(f, f.a - f.b, R(f.a) - R(f.b));
      case 6: case 13: A(f); return Put(f, f.a - f.x1, R(f.a) - f.x2);
      case 7: { A(f); const Word w = Bw(f); return Put(f, f.a - w, R(f.a) - R(w)); }
      case 8: { const Word w = Aw(f); B(f); return Put(f, w - f.b, R(w) - R(f.b)); }
      case 9: { const Word w = Bw(f); f.x1 -= w; f.x2 -= R(w); return; }
      // The accumulator is the right operand here, so its words are subtracted from the widened
      // word. With 5 in the word and 7 in x1 the result wraps to -2, borrowing through the upper
      // words.
      case 10: case 14: { const Word w = Aw(f); return Put(f, w - f.x1, R(w) - f.x2); }
      case 11: A(f); SetB(f, 123); return Put(f, f.a - Word{123}, R(f.a) - R(123));
      case 12: SetA(f, 123); B(f); return Put(f, Word{123} - f.b, R(123) - R(f.b));
      case 15: SetA(f, 123); return Put(f, Word{123} - f.x1, R(123) - f.x2);
      case 16: A(f); return Put(f, f.a - f.a, R(f.a) - R(f.a));
    }
  }

  SELFTEST_INLINE static void IncDec(F& f, int op) {
    switch (op) {
      case 0: ++f.x1; ++f.x2; return;
      // Copies are stepped instead of a, so a keeps the drawn operand for the report while the
      // results go to the accumulators.
      case 1: { A(f); Lib t = f.a; Ref u = R(f.a); ++t; ++u; return Put(f, t, u); }
      case 2: --f.x1; --f.x2; return;
      case 3: { A(f); Lib t = f.a; Ref u = R(f.a); --t; --u; return Put(f, t, u); }
    }
  }

  SELFTEST_INLINE static void Multiplication(F& f, int op) {
    switch (op) {
      case 0: case 6: A(f); return Put(f, f.a * f.x1, R(f.a) * f.x2);
      case 1: return Put(f, f.x1 * f.x1, f.x2 * f.x2);
      case 2: case 11: { const Word w = Aw(f); f.x1 *= w; f.x2 *= R(w); return; }
      case 3: SetA(f, 123); f.x1 *= Word{123}; f.x2 *= R(123); return;
      // The 10 is written to a for the report alone; Mul10 takes no factor. This case multiplies
      // in place, while case 22 reads a and writes the product to x1.
      case 4: SetA(f, 10); Mul10(f.x1); f.x2 *= R(10); return;
      case 5: A(f); B(f); return Put(f, f.b * f.a, R(f.b) * R(f.a));
      case 7: A(f); return Put(f, f.x1 * f.a, f.x2 * R(f.a));
      case 8: { A(f); const Word w = Bw(f); return Put(f, f.a * w, R(f.a) * R(w)); }
      case 9: { const Word w = Aw(f); B(f); return Put(f, f.b * w, R(f.b) * R(w)); }
      case 10: { const Word w = Bw(f); f.x1 *= w; f.x2 *= R(w); return; }
      case 12: A(f); SetB(f, 123); return Put(f, f.a * Word{123}, R(f.a) * R(123));
      case 13: SetA(f, 123); B(f); return Put(f, f.b * Word{123}, R(f.b) * R(123));
      case 14: {
        const Word x = Aw(f), y = Bw(f);
        // The product of two words needs the double width, so the reference widens both factors
        // before multiplying. With unsigned 32-bit words, FFFFFFFF times 2 is 1FFFFFFFE, whose top
        // bit lies in the second word.
        return Put(f, Lib::MulWord(y, x), R(y) * R(x));
      }
      case 15: {
        const Word x = Aw(f), y = SetB(f, 123);
        return Put(f, Lib::MulWord(y, x), R(y) * R(x));
      }
      case 16: {
        const Word x = SetA(f, 123), y = Bw(f);
        return Put(f, Lib::MulWord(y, x), R(y) * R(x));
      }
      case 17: return Put(f, Square(f.x1), f.x2 * f.x2);
      case 18: A(f); return Put(f, Square(f.a), R(f.a) * R(f.a));
      case 19: { const Word w = Aw(f); return Put(f, Lib::Square(w), R(w) * R(w)); }
      case 20: { const Word w = SetA(f, 123); return Put(f, Lib::Square(w), R(w) * R(w)); }
      // The result is assigned to the object that supplied both factors. The reference squares a
      // directly, since x2 still holds the accumulator of the previous pass.
      case 21: A(f); f.x1 = f.a; f.x1 = f.x1 * f.x1; f.x2 = R(f.a) * R(f.a); return;
      case 22: A(f); SetB(f, 10); Mul10(f.a, f.x1); f.x2 = R(f.a) * R(10); return;
    }
  }

  SELFTEST_INLINE static void Division(F& f, int op) {
    // Takes the quotient in the cases that check only the remainder.
    Lib q;
    switch (op) {
      case 0: { A(f); const Half d = HalfB(f); return Put(f, f.a / d, R(f.a) / R(d)); }
      case 1: {
        A(f);
        const Half d = HalfB(f);
        // DivModHalf returns the remainder and puts the quotient into q. The remainder is narrower
        // than a number, so L widens it before the full-width comparison.
        return Put(f, L(DivModHalf(f.a, d, q)), R(f.a) % R(d));
      }
      case 2: { A(f); const Word w = NonzeroBw(f); return Put(f, f.a / w, R(f.a) / R(w)); }
      case 3: {
        A(f);
        const Word w = NonzeroBw(f);
        return Put(f, L(DivModWord(f.a, w, q)), R(f.a) % R(w));
      }
      // The quotient goes straight into x1. The reference is computed after the call, so this
      // relies on DivMod leaving a and b unchanged.
      case 4: A(f); NonzeroB(f); DivMod(f.a, f.b, f.x1); f.x2 = R(f.a) / R(f.b); return;
      case 5: A(f); NonzeroB(f); DivMod(f.a, f.b, q, &f.x1); f.x2 = R(f.a) % R(f.b); return;
      case 6: A(f); SetB(f, 10); Div10(f.a, f.x1); f.x2 = R(f.a) / R(10); return;
      case 7: {
        A(f);
        SetB(f, 10);
        // Div10 returns the remainder while writing the quotient. The cast to Word matters for
        // signed types: dividing -27 leaves -7, which L must then extend with ones to match the
        // reference.
        const auto r = static_cast<Word>(Div10(f.a, q));
        return Put(f, L(r), R(f.a) % R(10));
      }
      // The reciprocal routines are held to the same results as the ordinary division: a quotient
      // truncated toward zero here, and the matching remainder in the next case.
      case 8: A(f); NonzeroB(f); return Put(f, RecipDiv(f.a, f.b), R(f.a) / R(f.b));
      case 9: A(f); NonzeroB(f); return Put(f, RecipMod(f.a, f.b), R(f.a) % R(f.b));
    }
  }

  // Category 7 compares a with b in three shapes: two numbers, a number and a word of b, a
  // number and the word 123.
  template <class Cmp>
  SELFTEST_INLINE static void CompareWith(F& f, int shape) {
    A(f);
    switch (shape) {
      case 0: B(f); return Truth<Cmp>(f, f.a, f.b);
      case 1: { const Word w = Bw(f); return Truth<Cmp>(f, f.a, w); }
      case 2: SetB(f, 123); return Truth<Cmp>(f, f.a, Word{123});
    }
  }

  SELFTEST_INLINE static void Predicates(F& f, int op) {
    switch (op) {
      case 0: A(f); return PutTruth(f, f.a.IsZero(), R(f.a) == R(0));
      case 1: A(f); SetB(f, 1); return PutTruth(f, f.a.IsOne(), R(f.a) == R(1));
      case 5: A(f); return PutTruth(f, f.a != Word{0}, R(f.a) != R(0));
      case 6: A(f); SetB(f, 1); return PutTruth(f, f.a != Word{1}, R(f.a) != R(1));
      // Subtracting the first op of the group leaves the shape. Op 11, for instance, reaches the
      // Lt group as shape 1 and compares a < w with w drawn into b.
      case 2: case 3: case 4: return CompareWith<Eq>(f, op - 2);
      case 7: case 8: case 9: return CompareWith<Ne>(f, op - 7);
      case 10: case 11: case 12: return CompareWith<Lt>(f, op - 10);
      case 13: case 14: case 15: return CompareWith<Le>(f, op - 13);
      case 16: case 17: case 18: return CompareWith<Gt>(f, op - 16);
      case 19: case 20: case 21: return CompareWith<Ge>(f, op - 19);
    }
  }

  SELFTEST_INLINE static void Negation(F& f, int op) {
    switch (op) {
      case 0: A(f); f.x1 = f.a; f.x1 = -f.x1; f.x2 = -R(f.a); return;
      case 1: A(f); return Put(f, -f.a, -R(f.a));
      // The word is widened before it is negated. An unsigned word of 1 therefore gives ones
      // across the full width; negating at word width first would leave the upper words zero.
      case 2: { const Word w = Aw(f); return Put(f, -L(w), -R(w)); }
      case 3: { const Word w = SetA(f, 123); return Put(f, -L(w), -R(w)); }
    }
  }

  SELFTEST_INLINE static void Complement(F& f, int op) {
    switch (op) {
      case 0: case 1: A(f); return Put(f, ~f.a, ~R(f.a));
      // As with negation, the widening comes first, so the upper words of an unsigned operand turn
      // from zeros to ones.
      case 2: { const Word w = Aw(f); return Put(f, ~L(w), ~R(w)); }
      case 3: { const Word w = SetA(f, 123); return Put(f, ~L(w), ~R(w)); }
    }
  }

  template <class Op>
  SELFTEST_INLINE static void Bitwise(F& f, int op) {
    switch (op) {
      case 0: A(f); Op::To(f.x1, f.a); Op::To(f.x2, R(f.a)); return;
      // The widened upper words take part in the operation. An and with an unsigned word clears
      // the upper words of x1, while a negative signed word, extended with ones, leaves them as
      // they are.
      case 1: { const Word w = Aw(f); Op::To(f.x1, w); Op::To(f.x2, R(w)); return; }
      case 2: SetA(f, 123); Op::To(f.x1, Word{123}); Op::To(f.x2, R(123)); return;
      case 3: A(f); B(f); return Put(f, Op::Of(f.a, f.b), Op::Of(R(f.a), R(f.b)));
      case 4: { A(f); const Word w = Bw(f); return Put(f, Op::Of(f.a, w), Op::Of(R(f.a), R(w))); }
      case 5: { const Word w = Aw(f); B(f); return Put(f, Op::Of(w, f.b), Op::Of(R(w), R(f.b))); }
      case 6: A(f); SetB(f, 123); return Put(f, Op::Of(f.a, Word{123}), Op::Of(R(f.a), R(123)));
      case 7: SetA(f, 123); B(f); return Put(f, Op::Of(Word{123}, f.b), Op::Of(R(123), R(f.b)));
      case 8: A(f); return Put(f, Op::Of(f.a, f.a), Op::Of(R(f.a), R(f.a)));
    }
  }

  // The magnitude the signed reference measures: the most negative value, which negates to
  // itself, counts as the most positive one.
  static Ref RefMagnitude(Ref t) {
    if constexpr (kSigned) {
      // Two steps because negation can fail to change the sign. -5 becomes 5 and skips the second
      // step; -2^63 negates to itself, is still negative, and its complement is 2^63 - 1.
      if (t < Ref()) t = -t;
      if (t < Ref()) t = ~t;
    }
    return t;
  }

  SELFTEST_INLINE static void Bits(F& f, int op) {
    switch (op) {
      // Mask leaves 1 << n in a and returns n, so it must run before a is read. For n = 5 the
      // reference applies 32 as a mask while the library method receives the bit number 5.
      case 0: { const int n = Mask(f); f.x2 |= R(f.a); f.x1.SetBit(n); return; }
      case 1: { const int n = Mask(f); f.x2 &= ~R(f.a); f.x1.ClrBit(n); return; }
      case 2: { const int n = Mask(f); f.x2 ^= R(f.a); f.x1.FlipBit(n); return; }
      case 3: {
        A(f);
        const int n = Count(f);
        f.x1 = L(static_cast<Word>(f.a.TestBit(n)));
        f.b = f.a;
        // The expected bit is found by shifting a copy down and keeping its lowest bit: with a =
        // 10 and n = 3, b becomes 1. The bit has to be read before ShowCount replaces b with n.
        f.b >>= n;
        f.x2 = R(static_cast<Word>(f.b.N0 & 1));
        return ShowCount(f, n);
      }
      case 4: {
        A(f);
        int count = 0;
        // Counts the shifts until nothing is left: 5 takes three, and 0 takes none. The loop ends
        // because the magnitude is not negative; a negative value would settle at -1 under an
        // arithmetic shift.
        for (Ref t = RefMagnitude(R(f.a)); t != Ref(); t >>= 1) ++count;
        ShowCount(f, count);
        return Put(f, L(static_cast<Word>(f.a.BitLength())), R(static_cast<Word>(count)));
      }
      case 5: {
        A(f);
        Ref t = RefMagnitude(R(f.a));
        bool pow2 = false;
        // Zero is no power of two and must skip the loop, which would never find a set bit.
        // Otherwise trailing zeros are removed: 8 shrinks to 1 and counts, 12 stops at 3 and does
        // not. For signed types -8 counts as well, through its magnitude.
        if (t != Ref()) {
          while ((t & R(1)) == Ref()) t >>= 1;
          pow2 = t == R(1);
        }
        return PutTruth(f, f.a.IsPow2(), pow2);
      }
    }
  }
  // The mask of the single-bit cases, 1 << n made by the library's left shift into a.
  static int Mask(F& f) {
    const int n = Count(f);
    f.a = L(1);
    f.a <<= n;
    return n;
  }

  SELFTEST_INLINE static void Shifts(F& f, int op) {
    // Declared before the switch, since a jump to a later case label may not pass over an
    // initialized variable in the same scope.
    int n;
    switch (op) {
      case 0: A(f); f.x1 = f.a; f.x1.Shl1(); f.x2 = R(f.a) << 1; return;
      // The count is drawn after a and stored into b only at the end, so a report shows the
      // operand and the distance side by side.
      case 1: A(f); n = Count(f); f.x1 = f.a; f.x1 <<= n; f.x2 = R(f.a) << n; return ShowCount(f, n);
      case 2: A(f); f.x1 = f.a; f.x1 <<= 12; f.x2 = R(f.a) << 12; return;
      case 3: A(f); return Put(f, Shl1(f.a), R(f.a) << 1);
      case 4: A(f); n = Count(f); Put(f, f.a << n, R(f.a) << n); return ShowCount(f, n);
      case 5: A(f); return Put(f, f.a << 12, R(f.a) << 12);
      case 6: { const Word w = Aw(f); return Put(f, Lib::ShlWord(w, 1), R(w) << 1); }
      case 7: {
        const Word w = Aw(f);
        n = Count(f);
        // The word is shifted into the full width, and n may exceed the word size: with 32-bit
        // words, 1 shifted by 40 sets bit 8 of the second word. The reference gets there by
        // widening before it shifts.
        Put(f, Lib::ShlWord(w, n), R(w) << n);
        return ShowCount(f, n);
      }
      case 8: {
        const Word w = SetA(f, 123);
        n = Count(f);
        Put(f, Lib::ShlWord(w, n), R(w) << n);
        return ShowCount(f, n);
      }
      case 9: A(f); f.x1 = f.a; f.x1 >>= 1; f.x2 = R(f.a) >> 1; return;
      case 10: A(f); n = Count(f); f.x1 = f.a; f.x1 >>= n; f.x2 = R(f.a) >> n;
        return ShowCount(f, n);
      case 11: A(f); f.x1 = f.a; f.x1 >>= 12; f.x2 = R(f.a) >> 12; return;
      case 12: A(f); return Put(f, Shr1(f.a), R(f.a) >> 1);
      case 13: A(f); n = Count(f); Put(f, f.a >> n, R(f.a) >> n); return ShowCount(f, n);
      case 14: A(f); return Put(f, f.a >> 12, R(f.a) >> 12);
      case 15: { const Word w = Aw(f); return Put(f, Lib::ShrWord(w, 1), R(w) >> 1); }
      case 16: {
        const Word w = Aw(f);
        n = Count(f);
        // A count beyond the word size is valid here too. The result is then 0 for a nonnegative
        // word and -1 for a negative signed one, because the widened reference fills with the
        // sign.
        Put(f, Lib::ShrWord(w, n), R(w) >> n);
        return ShowCount(f, n);
      }
      case 17: {
        const Word w = SetA(f, 123);
        n = Count(f);
        Put(f, Lib::ShrWord(w, n), R(w) >> n);
        return ShowCount(f, n);
      }
    }
  }

  SELFTEST_INLINE static void TextRoundTrip(F& f, int /*op*/) {
    A(f);
    f.x2 = R(f.a);
    const numbers::text t = ToText(f.a, kSigned);
    RequireText(t);
    FromText(f.x1, t.Chars(), t.Length());
  }

  // Categories 17 to 19 and 22 to 24: the operator into a separate result. The six tables
  // share their shapes but for a few slots: the word stands left of b except in addition and
  // multiplication, subtraction keeps the word left of x too, and two slots of addition and
  // xor are compound assignments.
  template <class Op>
  SELFTEST_INLINE static void IntoResult(F& f, int op) {
    // These flags are compile-time constants, so the branches below choose a form per operator
    // without a test at run time, and the forms not chosen are discarded.
    constexpr bool kAdd = std::is_same_v<Op, Add>, kSub = std::is_same_v<Op, Sub>;
    constexpr bool kMul = std::is_same_v<Op, Mul>, kXor = std::is_same_v<Op, Xor>;
    switch (op) {
      case 0: A(f); B(f); return Put(f, Op::Of(f.a, f.b), Op::Of(R(f.a), R(f.b)));
      case 1: A(f); return Put(f, Op::Of(f.x1, f.a), Op::Of(f.x2, R(f.a)));
      // Mirrors the previous case with the operands exchanged. For subtraction the two give
      // opposite results; for the commutative operators they differ only in which argument the
      // library receives first.
      case 2: A(f); return Put(f, Op::Of(f.a, f.x1), Op::Of(R(f.a), f.x2));
      case 3: { A(f); const Word w = Bw(f); return Put(f, Op::Of(f.a, w), Op::Of(R(f.a), R(w))); }
      case 4: {
        const Word w = Aw(f);
        B(f);
        if constexpr (kAdd || kMul) return Put(f, Op::Of(f.b, w), Op::Of(R(f.b), R(w)));
        else return Put(f, Op::Of(w, f.b), Op::Of(R(w), R(f.b)));
      }
      case 5: {
        const Word w = Bw(f);
        if constexpr (kAdd) return Op::To(f.x1, w), Op::To(f.x2, R(w));
        else return Put(f, Op::Of(f.x1, w), Op::Of(f.x2, R(w)));
      }
      case 6: {
        const Word w = Aw(f);
        if constexpr (kSub) return Put(f, Op::Of(w, f.x1), Op::Of(R(w), f.x2));
        else if constexpr (kXor) return Op::To(f.x1, w), Op::To(f.x2, R(w));
        else return Put(f, Op::Of(f.x1, w), Op::Of(f.x2, R(w)));
      }
      case 7: A(f); SetB(f, 123); return Put(f, Op::Of(f.a, Word{123}), Op::Of(R(f.a), R(123)));
      case 8: {
        SetA(f, 123);
        B(f);
        if constexpr (kMul) return Put(f, Op::Of(f.b, Word{123}), Op::Of(R(f.b), R(123)));
        else return Put(f, Op::Of(Word{123}, f.b), Op::Of(R(123), R(f.b)));
      }
      case 9:
        // Multiplication squares the accumulator and returns before A, so this slot draws no
        // operand.
        if constexpr (kMul) return Put(f, Op::Of(f.x1, f.x1), Op::Of(f.x2, f.x2));
        A(f);
        if constexpr (kAdd || kSub) {
          // x1 is loaded with a so that the library operates on one object twice. The reference
          // must use R(f.a), since x2 still holds the earlier accumulator. Addition gives 2a and
          // subtraction gives 0.
          f.x1 = f.a;
          return Put(f, Op::Of(f.x1, f.x1), Op::Of(R(f.a), R(f.a)));
        } else if constexpr (kXor) {
          return Put(f, Op::Of(f.a, f.a), Op::Of(R(f.a), R(f.a)));
        } else {
          // And and or arrive here. Combining a with itself yields a under either operator, so a
          // is stored directly on both sides.
          return Put(f, f.a, R(f.a));
        }
    }
  }

  // clang-format on

  // The categories in the order of their numbers, each with the bound of its op draw.
  static constexpr std::uint64_t kCategoryMax = 26;
  // The position is the category number printed as cat, so inserting an entry renumbers those
  // after it. A draw of 26 falls past the last entry. A bound may also exceed the cases a routine
  // handles: Construct draws 0 to 4 but acts on 0, 1 and 3, and for 2 and 4 the accumulators stay
  // as they were.
  static constexpr Category<F> kCategories[] = {
      {Construct, 4},       {Assign, 9},           {Addition, 18},        {Subtraction, 22},
      {IncDec, 3},          {Multiplication, 31},  {Division, 11},        {Predicates, 27},
      {Negation, 4},        {Complement, 3},       {Bitwise<And>, 13},    {Bitwise<Or>, 13},
      {Bitwise<Xor>, 13},   {Bits, 5},             {Shifts, 17},          {TextRoundTrip, 0},
      {Compound, 43},       {IntoResult<Add>, 9},  {IntoResult<Sub>, 9},  {IntoResult<Mul>, 9},
      {DivisionForms, 7},   {Comparisons, 29},     {IntoResult<And>, 9},  {IntoResult<Or>, 9},
      {IntoResult<Xor>, 9}, {ShiftForms, 3},
  };
};

}  // namespace selftest
