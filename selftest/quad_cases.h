// The case table of the four-word integer suites of 16-bit words: quaduint<16> against native
// unsigned 64-bit integers and quadsint<16> against the wrapping signed reference. It is the
// two-word table of int_cases.h grown by the operand kind that only four words have, the
// two-word value (aD, bD): the operator categories add its forms after their word forms, the
// products of the narrow operands are exact, and division takes it as a divisor. A slot whose
// form is the two-word table's is taken from it; this table writes only the two-word forms and
// the slots it spells otherwise (through its shapes, or with the operators of a word).
//
// One table serves both readings: the signedness of the library type picks the word, half-word
// and two-word operand types (zero- or sign-extended) and the fill of the words built directly.
#pragma once

#include <cstdint>
#include <utility>

#include "frame.h"
#include "int_cases.h"
#include "random.h"

namespace selftest {

// Assignment as the operator of the compound shapes: x = a, x = x, x = aW, x = 123.
struct Set {
  static constexpr void To(auto& x, const auto& y) { x = y; }
};

template <class LibT, class RefT>
struct QuadCases : IntCases<LibT, RefT> {
  using Base = IntCases<LibT, RefT>;
  using Lib = LibT;
  using Ref = RefT;
  using F = typename Base::F;
  using Word = typename Base::Word;
  using Half = typename Base::Half;
  // The two-word operand: a dbluint or dblsint of the same word, zero- or sign-extended.
  using Narrow = typename Lib::narrow_type;
  using BASE = typename Lib::BASE;
  static constexpr BASE kOnes = static_cast<BASE>(~BASE{0});
  using Base::kWordBits;

  using Base::A;
  using Base::Aw;
  using Base::B;
  using Base::Bw;
  using Base::Count;
  using Base::HalfB;
  using Base::L;
  using Base::NonzeroB;
  using Base::NonzeroBw;
  using Base::Put;
  using Base::PutTruth;
  using Base::R;
  using Base::SetA;
  using Base::SetB;
  using Base::ShowCount;
  // x op= a, x op= x, x op= aW, x op= 123: the compound shapes of the two-word table.
  template <class Op>
  SELFTEST_INLINE static void CompoundWith(F& f, int shape) {
    Base::template CompoundWith<Op>(f, shape);
  }

  // A two-word value on the reference side: its high word widened as a word is, above the bits
  // of its low word. The widening is the reference's own, not the library's.
  static Ref R(const Narrow& d) {
    return (R(static_cast<Word>(d.N1)) << kWordBits) | R(Lib(d.N0, 0, 0, 0));
  }
  // The two low words of an operand, and their draws. A 32-bit draw writes only those words.
  static Narrow D(const Lib& x) { return Narrow(x.N0, x.N1); }
  static Narrow Ad(F& f) { return f.rng.Fill(&f.a, 2 * kWordBits), D(f.a); }
  static Narrow Bd(F& f) { return f.rng.Fill(&f.b, 2 * kWordBits), D(f.b); }
  static Narrow NonzeroBd(F& f) {
    if (Bd(f).IsZero()) f.b.N0 = 1;
    return D(f.b);
  }

  // Q(w) << 1 and Q(w) >> 1 written out word by word, as category 14 builds them: the shifted
  // bits of the word, and above them the fill it widens with (its sign in the signed reading,
  // so the right shift is arithmetic; zero for every unsigned word).
  static BASE Fill(Word w) { return std::cmp_less(w, 0) ? kOnes : BASE{0}; }
  static Lib WordShl1(Word w) {
    return Lib(static_cast<BASE>(static_cast<BASE>(w) << 1),
               static_cast<BASE>(w >> (kWordBits - 1)), Fill(w), Fill(w));
  }
  static Lib WordShr1(Word w) { return Lib(static_cast<BASE>(w >> 1), Fill(w), Fill(w), Fill(w)); }

  // The table keeps each slot on a line of its own, in the order of its op numbers; the
  // formatter would spread the statements of a slot over several lines.
  // clang-format off
  // A binary operator into a result in ten shapes, numbered as the op numbers of the
  // categories into a separate result (17 to 19, 22 to 24); the operator categories repeat
  // them at op numbers of their own: a op b, x op a, a op x, a op bW, aW op b, x op bW,
  // aW op x, a op 123, 123 op b, and x op x after x1 = a.
  enum : int { kAB, kXA, kAX, kABw, kAwB, kXBw, kAwX, kA123, k123B, kXX };
  // An operator applied to operands of the frame and to their reference twins; the shapes
  // with x take the reference accumulator instead.
  template <class Op, class X, class Y>
  static void Apply(F& f, const X& x, const Y& y) {
    Put(f, Op::Of(x, y), Op::Of(R(x), R(y)));
  }
  template <class Op>
  SELFTEST_INLINE static void Binary(F& f, int shape) {
    switch (shape) {
      case kAB: A(f); B(f); return Apply<Op>(f, f.a, f.b);
      case kXA: A(f); return Put(f, Op::Of(f.x1, f.a), Op::Of(f.x2, R(f.a)));
      case kAX: A(f); return Put(f, Op::Of(f.a, f.x1), Op::Of(R(f.a), f.x2));
      case kABw: { A(f); const Word w = Bw(f); return Apply<Op>(f, f.a, w); }
      case kAwB: { const Word w = Aw(f); B(f); return Apply<Op>(f, w, f.b); }
      case kXBw: { const Word w = Bw(f); return Put(f, Op::Of(f.x1, w), Op::Of(f.x2, R(w))); }
      case kAwX: { const Word w = Aw(f); return Put(f, Op::Of(w, f.x1), Op::Of(R(w), f.x2)); }
      case kA123: A(f); SetB(f, 123); return Apply<Op>(f, f.a, Word{123});
      case k123B: SetA(f, 123); B(f); return Apply<Op>(f, Word{123}, f.b);
      case kXX: A(f); f.x1 = f.a; return Put(f, Op::Of(f.x1, f.x1), Op::Of(R(f.a), R(f.a)));
    }
  }
  // The two-word forms that the operator categories add after their word forms: x op= aD,
  // a op bD, aD op b, x op bD, aD op x.
  template <class Op>
  SELFTEST_INLINE static void WithNarrow(F& f, int shape) {
    Narrow d;
    switch (shape) {
      case 0: d = Ad(f); Op::To(f.x1, d); Op::To(f.x2, R(d)); return;
      case 1: A(f); d = Bd(f); return Apply<Op>(f, f.a, d);
      case 2: d = Ad(f); B(f); return Apply<Op>(f, d, f.b);
      case 3: d = Bd(f); return Put(f, Op::Of(f.x1, d), Op::Of(f.x2, R(d)));
      case 4: d = Ad(f); return Put(f, Op::Of(d, f.x1), Op::Of(R(d), f.x2));
    }
  }

  SELFTEST_INLINE static void Construct(F& f, int op) {
    if (op != 4) return Base::Construct(f, op);
    const Narrow d = Ad(f);
    return Put(f, Lib(d), R(d));
  }

  SELFTEST_INLINE static void Assign(F& f, int op) {
    switch (op) {
      // The library's decrement of zero goes to the reference side, the all-ones constant to x1.
      case 2: SetA(f, 0); f.a--; f.x1 = Lib(kOnes, kOnes, kOnes, kOnes); f.x2 = R(f.a); return;
      case 8: A(f); Swap(f.x1, f.a); f.x1 = f.a; return;
      case 9: { const Narrow d = Ad(f); f.x1 = d; f.x2 = R(d); return; }
      default: return Base::Assign(f, op);
    }
  }

  SELFTEST_INLINE static void Addition(F& f, int op) {
    if (op <= 3) return CompoundWith<Add>(f, op);
    if (op <= 13) return Binary<Add>(f, op - 4);
    return WithNarrow<Add>(f, op - 14);
  }

  SELFTEST_INLINE static void Subtraction(F& f, int op) {
    if (op <= 3) return CompoundWith<Sub>(f, op);
    if (op <= 12) return Binary<Sub>(f, op - 4);
    switch (op) {
      // The reversed subtractions in place: the library has no routine for them, so they are
      // y - x assigned to x, the shapes a - x and aW - x.
      case 13: return Binary<Sub>(f, kAX);
      case 14: return Binary<Sub>(f, kAwX);
      case 15: SetA(f, 123); return Put(f, Word{123} - f.x1, R(123) - f.x2);
      case 16: return Binary<Sub>(f, kXX);
      case 22: return WithNarrow<Sub>(f, 4);
      default: return WithNarrow<Sub>(f, op - 17);
    }
  }

  SELFTEST_INLINE static void IncDec(F& f, int op) {
    switch (op) {
      case 1: A(f); return Put(f, f.a + Word{1}, R(f.a) + R(1));
      case 3: A(f); return Put(f, f.a - Word{1}, R(f.a) - R(1));
      default: return Base::IncDec(f, op);
    }
  }

  SELFTEST_INLINE static void Multiplication(F& f, int op) {
    if (op <= 3) return CompoundWith<Mul>(f, op);
    if (op >= 5 && op <= 13) return Binary<Mul>(f, op - 5);
    if (op >= 23 && op <= 27) return WithNarrow<Mul>(f, op - 23);
    switch (op) {
      case 14: { const Word x = Aw(f), y = Bw(f); return Put(f, Lib::MulWord(x, y), R(x) * R(y)); }
      case 15: {
        const Word x = Aw(f), y = SetB(f, 123);
        return Put(f, Lib::MulWord(x, y), R(x) * R(y));
      }
      case 16: {
        const Word x = SetA(f, 123), y = Bw(f);
        return Put(f, Lib::MulWord(x, y), R(x) * R(y));
      }
      case 21: return Binary<Mul>(f, kXX);
      // Mul10 and the squares are the two-word table's.
      case 4: case 17: case 18: case 19: case 20: case 22: return Base::Multiplication(f, op);
      case 28: { const Narrow x = Ad(f), y = Bd(f); return Put(f, Lib::Mul(x, y), R(x) * R(y)); }
      case 29: {
        const Narrow x = Ad(f);
        const Word y = Bw(f);
        return Put(f, Lib::Mul(x, y), R(x) * R(y));
      }
      case 30: {
        const Word x = Aw(f);
        const Narrow y = Bd(f);
        return Put(f, Lib::Mul(x, y), R(x) * R(y));
      }
      case 31: { const Narrow x = Ad(f); return Put(f, Lib::Square(x), R(x) * R(x)); }
    }
  }

  // Category 6 takes the remainders that the named routines return and the reciprocal
  // division; category 20 divides with the operators throughout.
  SELFTEST_INLINE static void Division(F& f, int op) {
    // Ops 0 to 9 are the two-word table's; the two-word divisor follows them.
    if (op < 10) return Base::Division(f, op);
    Lib q;
    switch (op) {
      case 10: {
        A(f);
        const Narrow d = NonzeroBd(f);
        DivMod(f.a, Lib(d), f.x1);
        f.x2 = R(f.a) / R(d);
        return;
      }
      case 11: {
        A(f);
        const Narrow d = NonzeroBd(f);
        DivMod(f.a, Lib(d), q, &f.x1);
        f.x2 = R(f.a) % R(d);
        return;
      }
    }
  }

  // Category 7 copies a into x1, compares x1 with y, and keeps the truth in x1; the reference
  // compares a.
  template <class Cmp, class Y>
  static void Test(F& f, const Y& y) {
    f.x1 = f.a;
    PutTruth(f, Cmp::Of(f.x1, y), Cmp::Of(R(f.a), R(y)));
  }
  // a against b in four shapes: a number, a word of b, the word 123, a two-word value of b.
  template <class Cmp>
  SELFTEST_INLINE static void TestWith(F& f, int shape) {
    A(f);
    switch (shape) {
      case 0: B(f); return Test<Cmp>(f, f.b);
      case 1: { const Word w = Bw(f); return Test<Cmp>(f, w); }
      case 2: SetB(f, 123); return Test<Cmp>(f, Word{123});
      case 3: { const Narrow d = Bd(f); return Test<Cmp>(f, d); }
    }
  }

  SELFTEST_INLINE static void Predicates(F& f, int op) {
    switch (op) {
      case 0: A(f); f.x1 = f.a; return PutTruth(f, f.x1.IsZero(), R(f.a) == R(0));
      case 1: A(f); SetB(f, 1); f.x1 = f.a; return PutTruth(f, f.x1.IsOne(), R(f.a) == R(1));
      case 2: case 3: case 4: return TestWith<Eq>(f, op - 2);
      case 5: A(f); return Test<Ne>(f, Word{0});
      case 6: A(f); SetB(f, 1); return Test<Ne>(f, Word{1});
      case 7: case 8: case 9: return TestWith<Ne>(f, op - 7);
      case 10: case 11: case 12: return TestWith<Lt>(f, op - 10);
      case 13: case 14: case 15: return TestWith<Le>(f, op - 13);
      case 16: case 17: case 18: return TestWith<Gt>(f, op - 16);
      case 19: case 20: case 21: return TestWith<Ge>(f, op - 19);
      case 22: return TestWith<Eq>(f, 3);
      case 23: return TestWith<Ne>(f, 3);
      case 24: return TestWith<Lt>(f, 3);
      case 25: return TestWith<Le>(f, 3);
      case 26: return TestWith<Gt>(f, 3);
      case 27: return TestWith<Ge>(f, 3);
    }
  }

  SELFTEST_INLINE static void Negation(F& f, int op) {
    switch (op) {
      case 4: { const Narrow d = Ad(f); return Put(f, -Lib(d), -R(d)); }
      default: return Base::Negation(f, op);
    }
  }

  SELFTEST_INLINE static void Complement(F& f, int op) {
    switch (op) {
      case 0: A(f); f.x1 = f.a; f.x1 = ~f.x1; f.x2 = ~R(f.a); return;
      case 1: case 2: return Base::Complement(f, op);
      // ~123 as constant words on the library side: only the reference complement is tested.
      case 3: {
        SetA(f, 123);
        return Put(f, Lib(static_cast<BASE>(~BASE{123}), kOnes, kOnes, kOnes), ~R(f.a));
      }
    }
  }

  // Categories 10 to 12: x op= a, x op= aW, x op= 123, then the shapes into a result with a
  // number on at least one side, then the two-word forms.
  template <class Op>
  SELFTEST_INLINE static void Bitwise(F& f, int op) {
    switch (op) {
      case 0: return CompoundWith<Op>(f, 0);
      case 1: return CompoundWith<Op>(f, 2);
      case 2: return CompoundWith<Op>(f, 3);
      case 3: return Binary<Op>(f, kAB);
      case 4: return Binary<Op>(f, kABw);
      case 5: return Binary<Op>(f, kAwB);
      case 6: return Binary<Op>(f, kA123);
      case 7: return Binary<Op>(f, k123B);
      case 8: return Binary<Op>(f, kXX);
      default: return WithNarrow<Op>(f, op - 9);
    }
  }

  // The shifts of the two-word table but for the one-bit shifts of a word, which are written
  // out word by word.
  SELFTEST_INLINE static void Shifts(F& f, int op) {
    switch (op) {
      case 6: { const Word w = Aw(f); return Put(f, WordShl1(w), R(w) << 1); }
      case 15: { const Word w = Aw(f); return Put(f, WordShr1(w), R(w) >> 1); }
      default: return Base::Shifts(f, op);
    }
  }

  // The compound forms of the two-word table but for the increments and decrements through
  // a, written with the operators of a word, and x = x · x.
  SELFTEST_INLINE static void Compound(F& f, int op) {
    switch (op) {
      case 14: {
        A(f);
        const Ref old = R(f.a);
        f.b = f.a;
        f.a = f.a + Word{1};
        f.x1 = f.b++;
        f.x2 = old;
        return;
      }
      case 15: {
        A(f);
        const Ref next = R(f.a) + R(1);
        f.b = f.a;
        f.a = f.a + Word{1};
        f.x1 = ++f.b;
        f.x2 = next;
        return;
      }
      case 19: {
        A(f);
        const Ref next = R(f.a) - R(1);
        f.b = f.a;
        f.a = f.a - Word{1};
        f.x1 = --f.b;
        f.x2 = next;
        return;
      }
      case 23: return Put(f, f.x1 * f.x1, f.x2 * f.x2);
      default: return Base::Compound(f, op);
    }
  }

  SELFTEST_INLINE static void DivisionForms(F& f, int op) {
    switch (op) {
      case 6: { A(f); const Narrow d = NonzeroBd(f); return Put(f, f.a / d, R(f.a) / R(d)); }
      case 7: { A(f); const Narrow d = NonzeroBd(f); return Put(f, f.a % d, R(f.a) % R(d)); }
      default: return Base::DivisionForms(f, op);
    }
  }
  // clang-format on

  // The categories in the order of their numbers, each with the bound of its op draw; those of
  // the two-word table that have no two-word forms are its own.
  static constexpr Category<F> kCategories[] = {
      {Construct, 4},       {Assign, 9},          {Addition, 18},         {Subtraction, 22},
      {IncDec, 3},          {Multiplication, 31}, {Division, 11},         {Predicates, 27},
      {Negation, 4},        {Complement, 3},      {Bitwise<And>, 13},     {Bitwise<Or>, 13},
      {Bitwise<Xor>, 13},   {Base::Bits, 5},      {Shifts, 17},           {Base::TextRoundTrip, 0},
      {Compound, 43},       {Binary<Add>, 9},     {Binary<Sub>, 9},       {Binary<Mul>, 9},
      {DivisionForms, 7},   {Base::Comparisons, 29}, {Binary<And>, 9},    {Binary<Or>, 9},
      {Binary<Xor>, 9},     {Base::ShiftForms, 3},
  };
};

}  // namespace selftest
