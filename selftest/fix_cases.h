// The case table of the fixed-point suites: a library fixed-point type of 32 integer and 32
// fraction bits against its raw pattern in a native signed 64-bit integer, in 27 categories.
// One table serves the two-word type of 32-bit words and the four-word type of 16-bit words;
// the four-word type adds one operand kind, the two-word fixed value of its word (its
// narrow_type), and fills the slots that the two-word type leaves empty with it.
//
// The reference is written with the same operators as the library side: FixRef gives the raw
// value the arithmetic of a fixed-point number (native wrapping sums, masks and shifts, and
// products, quotients and remainders through RefFixMul, RefFixDiv and RefFixMod), so that each
// line applies one expression to both sides, and the categories that the integer table writes
// alike are its SharedCases over this table's operands.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "frame.h"
#include "int_cases.h"
#include "numbers/dbl.h"
#include "numbers/fix.h"
#include "numbers/startup.h"
#include "numbers/text.h"
#include "random.h"

namespace selftest {

// --- Reference products, quotients and remainders of raw values with 32 fraction bits ---------
// The 128-bit intermediates are the two-word integers of 64-bit words.

using RefWide = numbers::dblsint<64>;

// floor(p · q / 2^32) modulo 2^64.
inline std::int64_t RefFixMul(std::int64_t p, std::int64_t q) {
  // Two sign-extended 64-bit values multiply exactly in 128 bits: |p · q| <= 2^126.
  const RefWide product = RefWide(p) * RefWide(q);
  return static_cast<std::int64_t>((product >> 32).N0);
}

// trunc(p · 2^32 / q) modulo 2^64, saturated when the magnitude of the quotient needs more
// than 64 bits (every q = 0 among them): to the most negative value when exactly one operand
// is negative, else to the largest. A magnitude from 2^63 to 2^64 - 1 wraps.
inline std::int64_t RefFixDiv(std::int64_t p, std::int64_t q) {
  const auto magnitude = [](std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    return v < 0 ? 0 - u : u;
  };
  const bool negative = (p < 0) != (q < 0);
  // The high 64 bits of |p| · 2^32 against |q|: at or above it the quotient has 65 bits.
  if ((magnitude(p) >> 32) >= magnitude(q)) {
    return negative ? std::numeric_limits<std::int64_t>::min()
                    : std::numeric_limits<std::int64_t>::max();
  }
  const RefWide quotient = (RefWide(p) << 32) / RefWide(q);
  return static_cast<std::int64_t>(quotient.N0);
}

// p - trunc(p / q) · q, with the dividend's sign; the most negative p by -1 leaves 0.
inline std::int64_t RefFixMod(std::int64_t p, std::int64_t q) {
  return (NativeSigned(p) % NativeSigned(q)).v;
}

// The reference accumulator: a raw value of 32 fraction bits in a native signed 64-bit
// integer, with the arithmetic of the fixed-point number it stands for.
struct FixRef {
  NativeSigned raw;

  static constexpr FixRef One() { return {NativeSigned(1) << 32}; }

  friend constexpr FixRef operator+(FixRef x, FixRef y) { return {x.raw + y.raw}; }
  friend constexpr FixRef operator-(FixRef x, FixRef y) { return {x.raw - y.raw}; }
  friend constexpr FixRef operator&(FixRef x, FixRef y) { return {x.raw & y.raw}; }
  friend constexpr FixRef operator|(FixRef x, FixRef y) { return {x.raw | y.raw}; }
  friend constexpr FixRef operator^(FixRef x, FixRef y) { return {x.raw ^ y.raw}; }
  friend FixRef operator*(FixRef x, FixRef y) { return {RefFixMul(x.raw.v, y.raw.v)}; }
  friend FixRef operator/(FixRef x, FixRef y) { return {RefFixDiv(x.raw.v, y.raw.v)}; }
  friend FixRef operator%(FixRef x, FixRef y) { return {RefFixMod(x.raw.v, y.raw.v)}; }
  friend constexpr FixRef operator<<(FixRef x, int n) { return {x.raw << n}; }
  friend constexpr FixRef operator>>(FixRef x, int n) { return {x.raw >> n}; }
  constexpr FixRef operator-() const { return {-raw}; }
  constexpr FixRef operator~() const { return {~raw}; }
  friend constexpr auto operator<=>(const FixRef&, const FixRef&) = default;

  constexpr FixRef& operator+=(FixRef y) { return *this = *this + y; }
  constexpr FixRef& operator-=(FixRef y) { return *this = *this - y; }
  FixRef& operator*=(FixRef y) { return *this = *this * y; }
  constexpr FixRef& operator&=(FixRef y) { return *this = *this & y; }
  constexpr FixRef& operator|=(FixRef y) { return *this = *this | y; }
  constexpr FixRef& operator^=(FixRef y) { return *this = *this ^ y; }
  constexpr FixRef& operator<<=(int n) { return *this = *this << n; }
  constexpr FixRef& operator>>=(int n) { return *this = *this >> n; }
  // Steps of 1.0, as the library's.
  constexpr FixRef& operator++() { return *this += One(); }
  constexpr FixRef& operator--() { return *this -= One(); }
};

// The decimal forms of e and pi to 80 places, which category 26 parses.
inline constexpr const char* kEDigits =
    "2.71828182845904523536028747135266249775724709369995957496696762772407663035354759";
inline constexpr const char* kPiDigits =
    "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899";

template <class LibT>
struct FixCases : SharedCases<FixCases<LibT>> {
  using Lib = LibT;
  using Ref = FixRef;
  using F = Frame<Lib, Ref>;
  using Shared = SharedCases<FixCases>;
  using Shared::Comparisons;
  using Shared::ShiftForms;
  static_assert(Lib::BITS == 64 && Lib::F == 32, "the reference holds 32.32 raw values");

  // The integer operand w, the half-word divisor h and, for the four-word type only, the
  // two-word fixed operand d.
  using Word = typename Lib::SBASE;
  using Half = typename Lib::SHBASE;
  using Narrow = typename Lib::narrow_type;
  static constexpr bool kNarrow = !std::is_void_v<Narrow>;
  static constexpr int kWordBits = static_cast<int>(Lib::W);

  // A decimal round trip may come back up to 3 units above the value (the output rounds to
  // nine digits, the input truncates); the parsed constants may lie 6 units either way.
  static constexpr std::int64_t kRoundTripSlack = 3;
  static constexpr std::uint64_t kNearLimit = 6;

  // The contribution of an operand to the reference: a fixed value its raw bits, an integer
  // the integer times 2^32, d its own raw value times 2^16.
  static Ref R(const Lib& x) { return {std::bit_cast<std::int64_t>(x)}; }
  static Ref R(Word w) { return {NativeSigned(w) << 32}; }
  template <std::same_as<Narrow> D>
  static Ref R(const D& d) {
    return {NativeSigned(std::bit_cast<std::int32_t>(d)) << 16};
  }
  static Lib L(Word w) { return Lib(w); }

  // Operand draws. A word or d draw writes only the low bits of its operand.
  static void A(F& f) { f.rng.Fill(&f.a, 64); }
  static void B(F& f) { f.rng.Fill(&f.b, 64); }
  static Word Aw(F& f) { return f.rng.Fill(&f.a, kWordBits), static_cast<Word>(f.a.N0); }
  static Word Bw(F& f) { return f.rng.Fill(&f.b, kWordBits), static_cast<Word>(f.b.N0); }
  static Narrow LowFix(const Lib& v) requires kNarrow {
    return Narrow::FromRaw(typename Narrow::raw_type(v.N0, v.N1));
  }
  static Narrow Ad(F& f) requires kNarrow { return f.rng.Fill(&f.a, 32), LowFix(f.a); }
  static Narrow Bd(F& f) requires kNarrow { return f.rng.Fill(&f.b, 32), LowFix(f.b); }
  static Word SetA(F& f, Word w) { return f.a = L(w), w; }
  static Word SetB(F& f, Word w) { return f.b = L(w), w; }
  static int Count(F& f) { return static_cast<int>(f.rng.Max(63)); }
  static void ShowCount(F& f, int n) { f.b = L(static_cast<Word>(n)); }

  // Divisors: a drawn zero becomes 1 (w, h) or 1.0 (a fixed value or d) before use, in b.
  static void NonzeroB(F& f) {
    B(f);
    if (f.b.IsZero()) f.b = L(1);
  }
  static Word NonzeroBw(F& f) {
    if (Bw(f) == 0) f.b.N0 = 1;
    return static_cast<Word>(f.b.N0);
  }
  static Narrow NonzeroBd(F& f) requires kNarrow {
    if (Bd(f).IsZero()) f.b.N1 = 1;
    return LowFix(f.b);
  }
  // A half-word draw into b, whose low word becomes the divisor sign-extended.
  static Half HalfB(F& f) {
    f.rng.Fill(&f.b, kWordBits / 2);
    auto h = static_cast<Half>(f.b.N0);
    if (h == 0) h = 1;
    f.b.N0 = static_cast<typename Lib::BASE>(static_cast<Word>(h));
    return h;
  }

  static void Put(F& f, const Lib& x1, const Ref& x2) {
    f.x1 = x1;
    f.x2 = x2;
  }
  // A truth value as the number 1.0 or 0.
  static void PutTruth(F& f, bool lib, bool ref) { Put(f, L(Word{lib}), R(Word{ref})); }
  template <class Cmp, class X, class Y>
  static void Truth(F& f, const X& x, const Y& y) {
    PutTruth(f, Cmp::Of(x, y), Cmp::Of(R(x), R(y)));
  }

  static std::int64_t Difference(const Lib& x, const Lib& y) { return (R(x) - R(y)).raw.v; }
  // |R_x - R_y| within kNearLimit, the difference taken modulo 2^64 and its magnitude
  // unsigned, so that a difference of 2^63 is far.
  static bool NearFix(const Lib& x, const Lib& y) {
    const std::int64_t d = Difference(x, y);
    const auto m = static_cast<std::uint64_t>(d);
    return (d < 0 ? 0 - m : m) <= kNearLimit;
  }

  // The table keeps each slot on a line of its own, in the order of its op numbers; the
  // formatter would spread the statements of a slot over several lines.
  // clang-format off
  // --- Shapes that several categories share ----------------------------------------------

  // x op= a, x op= x, x op= w a, x op= 123: the compound shapes of the integer table.
  template <class Op>
  SELFTEST_INLINE static void CompoundWith(F& f, int shape) {
    Shared::template CompoundWith<Op>(f, shape);
  }

  // The operator into a new value, with every operand order; shape 9 applies it to a copy of
  // a on both sides.
  template <class Op>
  SELFTEST_INLINE static void Result(F& f, int shape) {
    switch (shape) {
      case 0: A(f); B(f); return Put(f, Op::Of(f.a, f.b), Op::Of(R(f.a), R(f.b)));
      case 1: A(f); return Put(f, Op::Of(f.x1, f.a), Op::Of(f.x2, R(f.a)));
      case 2: A(f); return Put(f, Op::Of(f.a, f.x1), Op::Of(R(f.a), f.x2));
      case 3: { A(f); const Word w = Bw(f); return Put(f, Op::Of(f.a, w), Op::Of(R(f.a), R(w))); }
      case 4: { const Word w = Aw(f); B(f); return Put(f, Op::Of(w, f.b), Op::Of(R(w), R(f.b))); }
      case 5: { const Word w = Bw(f); return Put(f, Op::Of(f.x1, w), Op::Of(f.x2, R(w))); }
      case 6: { const Word w = Aw(f); return Put(f, Op::Of(w, f.x1), Op::Of(R(w), f.x2)); }
      case 7: A(f); SetB(f, 123); return Put(f, Op::Of(f.a, Word{123}), Op::Of(R(f.a), R(123)));
      case 8: SetA(f, 123); B(f); return Put(f, Op::Of(Word{123}, f.b), Op::Of(R(123), R(f.b)));
      case 9: A(f); f.x1 = f.a; return Put(f, Op::Of(f.x1, f.x1), Op::Of(R(f.a), R(f.a)));
    }
  }

  // The forms with d, which only the four-word type has: x op= d a, a op d b, d a op b,
  // x op d b, d a op x. The two-word type leaves these slots empty.
  template <class Op>
  SELFTEST_INLINE static void WithNarrow(F& f, int shape) {
    if constexpr (kNarrow) {
      switch (shape) {
        case 0: { const Narrow d = Ad(f); Op::To(f.x1, d); Op::To(f.x2, R(d)); return; }
        case 1: { A(f); const Narrow d = Bd(f); return Put(f, Op::Of(f.a, d), Op::Of(R(f.a), R(d))); }
        case 2: { const Narrow d = Ad(f); B(f); return Put(f, Op::Of(d, f.b), Op::Of(R(d), R(f.b))); }
        case 3: { const Narrow d = Bd(f); return Put(f, Op::Of(f.x1, d), Op::Of(f.x2, R(d))); }
        case 4: { const Narrow d = Ad(f); return Put(f, Op::Of(d, f.x1), Op::Of(R(d), f.x2)); }
      }
    }
  }

  // --- The categories ----------------------------------------------------------------------

  SELFTEST_INLINE static void Construct(F& f, int op) {
    switch (op) {
      case 0: A(f); return Put(f, Lib(f.a), R(f.a));
      case 1: { const Word w = Aw(f); return Put(f, Lib(w), R(w)); }
      case 3: SetA(f, 123); return Put(f, Lib(Word{123}), R(123));
      case 4: if constexpr (kNarrow) { const Narrow d = Ad(f); Put(f, Lib(d), R(d)); } return;
    }
  }

  SELFTEST_INLINE static void Assign(F& f, int op) {
    switch (op) {
      case 0: f.a = Lib(); f.x1 = 0; f.x2 = R(0); return;
      case 1: SetA(f, 1); f.x1 = 1; f.x2 = R(1); return;
      case 2:
        // The two suites reach -1.0 by the two forms of the decrement.
        f.a = Lib();
        if constexpr (kNarrow) f.a--; else --f.a;
        f.x1 = -1;
        f.x2 = R(f.a);
        return;
      case 3: A(f); f.x1 = f.a; f.x2 = R(f.a); return;
      case 5: { const Word w = Aw(f); f.x1 = w; f.x2 = R(w); return; }
      case 6: SetA(f, 123); f.x1 = 123; f.x2 = R(123); return;
      case 7: { A(f); f.x2 = R(f.a); const Lib t = f.x1; f.x1 = f.a; f.a = t; return; }
      case 8: { A(f); const Lib t = f.x1; f.x1 = f.a; f.a = t; f.x1 = f.a; return; }
      case 9: if constexpr (kNarrow) { const Narrow d = Ad(f); f.x1 = d; f.x2 = R(d); } return;
    }
  }

  SELFTEST_INLINE static void Addition(F& f, int op) {
    if (op <= 3) return CompoundWith<Add>(f, op);
    if (op <= 13) return Result<Add>(f, op - 4);
    return WithNarrow<Add>(f, op - 14);
  }

  SELFTEST_INLINE static void Subtraction(F& f, int op) {
    switch (op) {
      case 0: case 1: case 2: case 3: return CompoundWith<Sub>(f, op);
      case 13: A(f); f.x1 = f.a - f.x1; f.x2 = R(f.a) - f.x2; return;
      case 14: { const Word w = Aw(f); f.x1 = w - f.x1; f.x2 = R(w) - f.x2; return; }
      case 15: SetA(f, 123); f.x1 = 123 - f.x1; f.x2 = R(123) - f.x2; return;
      case 16: return Result<Sub>(f, 9);
      case 22:
        if constexpr (kNarrow) { const Narrow d = Ad(f); f.x1 = d - f.x1; f.x2 = R(d) - f.x2; }
        return;
      default: return op <= 12 ? Result<Sub>(f, op - 4) : WithNarrow<Sub>(f, op - 17);
    }
  }

  SELFTEST_INLINE static void IncDec(F& f, int op) {
    switch (op) {
      case 0: ++f.x1; ++f.x2; return;
      case 1: A(f); return Put(f, f.a + 1, R(f.a) + R(1));
      case 2: --f.x1; --f.x2; return;
      case 3: A(f); return Put(f, f.a - 1, R(f.a) - R(1));
    }
  }

  SELFTEST_INLINE static void Multiplication(F& f, int op) {
    switch (op) {
      case 0: case 1: case 2: case 3: return CompoundWith<Mul>(f, op);
      case 4: SetA(f, 10); Mul10(f.x1); f.x2 *= R(10); return;
      case 14: { const Word x = Aw(f), y = Bw(f); return Put(f, L(x) * y, R(x) * R(y)); }
      case 15: { const Word x = Aw(f), y = SetB(f, 123); return Put(f, L(x) * y, R(x) * R(y)); }
      case 16: { const Word x = SetA(f, 123), y = Bw(f); return Put(f, L(x) * y, R(x) * R(y)); }
      case 17: return Put(f, FixMul(f.x1, f.x1), f.x2 * f.x2);
      case 18: A(f); return Put(f, FixMul(f.a, f.a), R(f.a) * R(f.a));
      case 19: { const Word w = Aw(f); return Put(f, L(w) * w, R(w) * R(w)); }
      case 20: { const Word w = SetA(f, 123); return Put(f, L(w) * w, R(w) * R(w)); }
      case 21: return Result<Mul>(f, 9);
      case 22: A(f); SetB(f, 10); return Put(f, f.a * 10, R(f.a) * R(10));
      case 23: case 24: case 25: case 26: case 27: return WithNarrow<Mul>(f, op - 23);
      default: return op <= 13 ? Result<Mul>(f, op - 5) : ExactProducts(f, op);
    }
  }
  // Slots 28 to 31 of the four-word type: products of d that keep every bit, and the mixed
  // products of d and w.
  SELFTEST_INLINE static void ExactProducts(F& f, int op) {
    if constexpr (kNarrow) {
      switch (op) {
        case 28: { const Narrow x = Ad(f), y = Bd(f); return Put(f, Lib::Mul(x, y), R(x) * R(y)); }
        case 29: { const Narrow x = Ad(f); const Word y = Bw(f); return Put(f, Lib(x) * y, R(x) * R(y)); }
        case 30: { const Word x = Aw(f); const Narrow y = Bd(f); return Put(f, L(x) * y, R(x) * R(y)); }
        case 31: { const Narrow x = Ad(f); return Put(f, Lib::Square(x), R(x) * R(x)); }
      }
    }
  }

  SELFTEST_INLINE static void Division(F& f, int op) {
    switch (op) {
      case 0: { A(f); const Half h = HalfB(f); return Put(f, f.a / h, R(f.a) / R(h)); }
      case 1: { A(f); const Half h = HalfB(f); return Put(f, f.a % h, R(f.a) % R(h)); }
      case 2: { A(f); const Word w = NonzeroBw(f); return Put(f, f.a / w, R(f.a) / R(w)); }
      case 3: { A(f); const Word w = NonzeroBw(f); return Put(f, f.a % w, R(f.a) % R(w)); }
      case 4: A(f); NonzeroB(f); return Put(f, FixDiv(f.a, f.b), R(f.a) / R(f.b));
      case 5: A(f); NonzeroB(f); return Put(f, f.a % f.b, R(f.a) % R(f.b));
      case 6: A(f); SetB(f, 10); Div10(f.a, f.x1); f.x2 = R(f.a) / R(10); return;
      case 7: A(f); SetB(f, 10); return Put(f, f.a % 10, R(f.a) % R(10));
      case 10: return DivideByNarrow<false>(f);
      case 11: return DivideByNarrow<true>(f);
    }
  }
  // a / d b or a % d b, for the four-word type.
  template <bool kRemainder>
  static void DivideByNarrow(F& f) {
    if constexpr (kNarrow) {
      A(f);
      const Narrow d = NonzeroBd(f);
      if constexpr (kRemainder) return Put(f, f.a % d, R(f.a) % R(d));
      else return Put(f, f.a / d, R(f.a) / R(d));
    }
  }

  // Category 7 compares a with b in four shapes: two fixed values, a fixed value and the
  // word w b, a fixed value and 123, and (four-word type only) a fixed value and d b.
  template <class Cmp>
  SELFTEST_INLINE static void CompareWith(F& f, int shape) {
    switch (shape) {
      case 0: A(f); B(f); return Truth<Cmp>(f, f.a, f.b);
      case 1: { A(f); const Word w = Bw(f); return Truth<Cmp>(f, f.a, w); }
      case 2: A(f); SetB(f, 123); return Truth<Cmp>(f, f.a, Word{123});
      case 3: if constexpr (kNarrow) { A(f); const Narrow d = Bd(f); Truth<Cmp>(f, f.a, d); } return;
    }
  }

  SELFTEST_INLINE static void Predicates(F& f, int op) {
    switch (op) {
      case 0: A(f); return PutTruth(f, !f.a, R(f.a) == R(0));
      case 1: A(f); SetB(f, 1); return PutTruth(f, f.a.IsOne(), R(f.a) == R(1));
      case 5: A(f); return PutTruth(f, static_cast<bool>(f.a), R(f.a) != R(0));
      case 6: A(f); SetB(f, 1); return PutTruth(f, f.a != 1, R(f.a) != R(1));
      case 2: case 3: case 4: return CompareWith<Eq>(f, op - 2);
      case 7: case 8: case 9: return CompareWith<Ne>(f, op - 7);
      case 10: case 11: case 12: return CompareWith<Lt>(f, op - 10);
      case 13: case 14: case 15: return CompareWith<Le>(f, op - 13);
      case 16: case 17: case 18: return CompareWith<Gt>(f, op - 16);
      case 19: case 20: case 21: return CompareWith<Ge>(f, op - 19);
      case 22: return CompareWith<Eq>(f, 3);
      case 23: return CompareWith<Ne>(f, 3);
      case 24: return CompareWith<Lt>(f, 3);
      case 25: return CompareWith<Le>(f, 3);
      case 26: return CompareWith<Gt>(f, 3);
      case 27: return CompareWith<Ge>(f, 3);
    }
  }

  // The negation of a word or of d is that of the fixed value it converts to.
  SELFTEST_INLINE static void Negation(F& f, int op) {
    switch (op) {
      case 0: A(f); f.x1 = f.a; f.x1 = -f.x1; f.x2 = -R(f.a); return;
      case 1: A(f); return Put(f, -f.a, -R(f.a));
      case 2: { const Word w = Aw(f); return Put(f, -L(w), -R(w)); }
      case 3: SetA(f, 123); f.x1 = 123; f.x1 = -f.x1; f.x2 = -R(123); return;
      case 4: if constexpr (kNarrow) { const Narrow d = Ad(f); Put(f, -Lib(d), -R(d)); } return;
    }
  }

  SELFTEST_INLINE static void Complement(F& f, int op) {
    switch (op) {
      case 0: A(f); f.x1 = f.a; f.x1 = ~f.x1; f.x2 = ~R(f.a); return;
      case 1: A(f); return Put(f, ~f.a, ~R(f.a));
      case 2: { const Word w = Aw(f); return Put(f, ~L(w), ~R(w)); }
      case 3: SetA(f, 123); return Put(f, ~L(123), ~R(123));
    }
  }

  template <class Op>
  SELFTEST_INLINE static void Bitwise(F& f, int op) {
    switch (op) {
      case 0: return CompoundWith<Op>(f, 0);
      case 1: return CompoundWith<Op>(f, 2);
      case 2: return CompoundWith<Op>(f, 3);
      case 3: return Result<Op>(f, 0);
      case 4: return Result<Op>(f, 3);
      case 5: return Result<Op>(f, 4);
      case 6: return Result<Op>(f, 7);
      case 7: return Result<Op>(f, 8);
      case 8: return Result<Op>(f, 9);
      default: return WithNarrow<Op>(f, op - 9);
    }
  }

  // The mask of the single-bit cases, the raw value 1 shifted left by n by the library, in a.
  static int Mask(F& f) {
    const int n = Count(f);
    f.a = Lib::FromRaw(typename Lib::raw_type(Word{1}));
    f.a <<= n;
    return n;
  }

  SELFTEST_INLINE static void Bits(F& f, int op) {
    switch (op) {
      case 0: { const int n = Mask(f); f.x1.SetBit(n); f.x2 |= R(f.a); return; }
      case 1: { const int n = Mask(f); f.x1.ClrBit(n); f.x2 &= ~R(f.a); return; }
      case 2: { const int n = Mask(f); f.x1.FlipBit(n); f.x2 ^= R(f.a); return; }
      case 3: {
        A(f);
        const int n = Count(f);
        ShowCount(f, n);
        const auto bit = static_cast<Word>((R(f.a).raw.U() >> n) & 1);
        return Put(f, L(static_cast<Word>(f.a.TestBit(n))), R(bit));
      }
    }
  }

  SELFTEST_INLINE static void Shifts(F& f, int op) {
    int n;
    switch (op) {
      case 0: A(f); f.x1 = f.a; f.x1 <<= 1; f.x2 = R(f.a) << 1; return;
      case 1: A(f); n = Count(f); ShowCount(f, n); f.x1 = f.a; f.x1 <<= n; f.x2 = R(f.a) << n; return;
      case 2: A(f); f.x1 = f.a; f.x1 <<= 12; f.x2 = R(f.a) << 12; return;
      case 3: A(f); return Put(f, f.a << 1, R(f.a) << 1);
      case 4: A(f); n = Count(f); ShowCount(f, n); return Put(f, f.a << n, R(f.a) << n);
      case 5: A(f); return Put(f, f.a << 12, R(f.a) << 12);
      case 6: { const Word w = Aw(f); return Put(f, L(w) << 1, R(w) << 1); }
      case 7: { const Word w = Aw(f); n = Count(f); ShowCount(f, n); return Put(f, L(w) << n, R(w) << n); }
      case 8: SetA(f, 123); n = Count(f); ShowCount(f, n); return Put(f, L(123) << n, R(123) << n);
      case 9: A(f); f.x1 = f.a; f.x1 >>= 1; f.x2 = R(f.a) >> 1; return;
      case 10: A(f); n = Count(f); ShowCount(f, n); f.x1 = f.a; f.x1 >>= n; f.x2 = R(f.a) >> n; return;
      case 11: A(f); f.x1 = f.a; f.x1 >>= 12; f.x2 = R(f.a) >> 12; return;
      case 12: A(f); return Put(f, f.a >> 1, R(f.a) >> 1);
      case 13: A(f); n = Count(f); ShowCount(f, n); return Put(f, f.a >> n, R(f.a) >> n);
      case 14: A(f); return Put(f, f.a >> 12, R(f.a) >> 12);
      case 15: { const Word w = Aw(f); return Put(f, L(w) >> 1, R(w) >> 1); }
      case 16: { const Word w = Aw(f); n = Count(f); ShowCount(f, n); return Put(f, L(w) >> n, R(w) >> n); }
      case 17: SetA(f, 123); n = Count(f); ShowCount(f, n); return Put(f, L(123) >> n, R(123) >> n);
    }
  }

  // The value's decimal text parsed back; what comes back at most kRoundTripSlack units above
  // it, or anywhere below, counts as the value itself.
  SELFTEST_INLINE static void TextRoundTrip(F& f, int /*op*/) {
    A(f);
    f.x2 = R(f.a);
    const numbers::text t = numbers::ToText(f.a);
    RequireText(t);
    numbers::FromText(f.x1, t);
    if (Difference(f.x1, f.a) <= kRoundTripSlack) f.x1 = f.a;
  }

  // The compound forms of the integer table but for the increments and decrements through a,
  // written with the integer 1, and the products, which take the shapes of the other
  // operators.
  SELFTEST_INLINE static void Compound(F& f, int op) {
    switch (op) {
      case 14: A(f); f.x2 = R(f.a); f.b = f.a; f.a = f.a + 1; f.x1 = f.b++; return;
      case 15: A(f); f.x2 = R(f.a) + R(1); f.b = f.a; f.a = f.a + 1; f.x1 = ++f.b; return;
      case 18: A(f); f.x2 = R(f.a); f.b = f.a; f.a = f.a - 1; f.x1 = f.b--; return;
      case 19: A(f); f.x2 = R(f.a) - R(1); f.b = f.a; f.a = f.a - 1; f.x1 = --f.b; return;
      case 22: case 23: return CompoundWith<Mul>(f, op - 22);
      default: return Shared::Compound(f, op);
    }
  }

  // Categories 17 to 19 and 22 to 24; slot 9 of the product squares x itself.
  template <class Op>
  SELFTEST_INLINE static void IntoResult(F& f, int op) {
    if (std::is_same_v<Op, Mul> && op == 9) return Put(f, f.x1 * f.x1, f.x2 * f.x2);
    return Result<Op>(f, op);
  }

  SELFTEST_INLINE static void DivisionForms(F& f, int op) {
    switch (op) {
      case 6: return DivideByNarrow<false>(f);
      case 7: return DivideByNarrow<true>(f);
      default: return Shared::DivisionForms(f, op);
    }
  }

  // The start-up constants e and pi against their parsed 80-place literals: a constant within
  // kNearLimit units of the literal counts as equal to it.
  SELFTEST_INLINE static void Constants(F& f, int op) {
    using K = numbers::FixConstants<Lib>;
    const bool pi = op == 1;
    numbers::text t;
    t = pi ? kPiDigits : kEDigits;
    RequireText(t);
    numbers::FromText(f.a, t);
    f.x2 = R(f.a);
    f.x1 = pi ? K::Pi : K::E;
    if (NearFix(f.x1, f.a)) f.x1 = f.a;
  }
  // clang-format on

  // The categories in the order of their numbers, each with the bound of its op draw; every
  // value of the category draw names one.
  static constexpr std::uint64_t kCategoryMax = 26;
  static constexpr Category<F> kCategories[] = {
      {Construct, 4},       {Assign, 9},           {Addition, 18},        {Subtraction, 22},
      {IncDec, 3},          {Multiplication, 31},  {Division, 11},        {Predicates, 27},
      {Negation, 4},        {Complement, 3},       {Bitwise<And>, 13},    {Bitwise<Or>, 13},
      {Bitwise<Xor>, 13},   {Bits, 5},             {Shifts, 17},          {TextRoundTrip, 0},
      {Compound, 43},       {IntoResult<Add>, 9},  {IntoResult<Sub>, 9},  {IntoResult<Mul>, 9},
      {DivisionForms, 7},   {Comparisons, 29},     {IntoResult<And>, 9},  {IntoResult<Or>, 9},
      {IntoResult<Xor>, 9}, {ShiftForms, 3},       {Constants, 1},
  };
};

}  // namespace selftest
