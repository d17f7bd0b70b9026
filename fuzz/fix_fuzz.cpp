// The fixed-point target: dblfix and quadfix at every width, chosen by the first byte of each
// case. The reference works on the raw values R (the words read in two's complement) with
// F = half the bits of fraction: floor products, saturating quotients, reciprocals, the
// integer and two-word operands, remainders, FromDouble of any 64-bit pattern, and Sqrt.
#include <cmath>

#include "fuzz.h"
#include "numbers/fix.h"
#include "numbers/startup.h"

namespace numbers::fuzz {
namespace {

// Checks one fixed-point type against GMP: a case draws operands from the input, runs library
// operations on them, and recomputes the results on the raw values as unbounded integers. One
// picks a group of operations, the group picks a form, Take and Raw turn input words into a value
// and its signed integer, and ExpectRaw sends the reference back through Of to compare words.
// Nothing is kept between cases except the read position of the Input, so the order of the reads
// decides what a stored input means, and reordering them changes it. Forms that need the two-word
// operand exist only where Narrow is not void.
template <class X>
struct FixCases {
  using S = typename X::raw_type;
  using B = typename X::BASE;
  using Wd = typename X::SBASE;
  using Hf = typename X::SHBASE;
  using Narrow = typename X::narrow_type;  // void for dblfix
  static constexpr unsigned BITS = X::BITS, F = X::F, I = X::I, W = X::W;
  static constexpr bool kQuad = !std::is_void_v<Narrow>;

  static std::string Type() {
    std::string name = kQuad ? "quadfix<" : "dblfix<";
    name += std::to_string(W);
    // Names the word type as well, so that a report tells two instantiations of the same width
    // apart.
    if (std::is_same_v<B, unsigned long long>) name += ", unsigned long long";
    return name + ">";
  }

  static X Take(Input& in) { return X::FromRaw(in.Number<S>()); }
  // References arrive here unreduced, such as x + y past the range or an unsigned reading of the
  // words, so this conversion has to bring them to the BITS bits of S.
  static X Of(const mpz_class& raw) { return X::FromRaw(FromMpz<S>(raw)); }
  static mpz_class Raw(const X& x) { return SValue(x.Raw()); }
  // The raw value of an operand converted to X: an integer is scaled by 2^F, a two-word fixed
  // value by 2^W.
  template <class K>
  static mpz_class RawOf(const K& k) {
    if constexpr (std::is_same_v<K, X>) {
      return Raw(k);
    } else if constexpr (std::is_integral_v<K>) {
      return Mpz(k) * Pow2(F);
    } else {
      // The two-word type has W fraction bits and X has F = 2W, so W more are needed. For
      // quadfix<16>, 1.5 is 98304 = 1.5 · 2^16 as a narrow raw value, and times 2^16 it is 1.5 ·
      // 2^32.
      return SValue(k.Raw()) * Pow2(W);
    }
  }
  static mpz_class Largest() { return Pow2(BITS - 1) - 1; }
  static mpz_class MostNegative() { return -Pow2(BITS - 1); }

  template <class Describe>
  static void ExpectRaw(const X& got, const mpz_class& raw, Describe describe) {
    ExpectWords(got, Of(raw), describe);
  }

  // floor(Rx · Ry / 2^F) and the saturating trunc(Rx · 2^F / Ry).
  static mpz_class Product(const mpz_class& x, const mpz_class& y) { return Floor2(x * y, F); }
  static mpz_class Quotient2(const mpz_class& x, const mpz_class& y) {
    // A zero divisor counts as not negative here, so the sign of x alone picks the limit when
    // dividing by zero, and 0 / 0 gives Largest().
    const bool negative = (x < 0) != (y < 0);
    const mpz_class dividend = abs(x) * Pow2(F), divisor = abs(y);
    // True exactly when the magnitude of the quotient reaches 2^BITS, not 2^(BITS-1). In
    // dblfix<16>, x = 2^30 over y = 2^14 gives 2^32 and saturates, while over y = 2^15 it gives
    // 2^31, which is returned as it is. A zero divisor always takes this branch, which keeps the
    // GMP division below from dividing by zero.
    if (Floor2(dividend, BITS) >= divisor) return negative ? MostNegative() : Largest();
    const mpz_class q = dividend / divisor;
    return negative ? mpz_class(-q) : q;
  }

  // --- Products, quotients, remainders ---------------------------------------------------------

  static void Products(Input& in) {
    // Forms 4 to 8 need a two-word operand; for dblfix they read a and b and check nothing.
    const int form = in.Byte() % 9;
    const X a = Take(in), b = Take(in);
    const mpz_class x = Raw(a), y = Raw(b);
    const auto say = [&](const char* what) {
      // The text is captured by value because it is a parameter of the outer lambda and is gone
      // once that returns; the operands live in the enclosing function and can be captured by
      // reference.
      return [&, what] { return Say(Type(), what, "a", a.Raw(), "b", b.Raw()); };
    };
    // The compound forms change this copy, so a still holds the original operand when a failure is
    // described.
    X c = a;
    switch (form) {
      case 0:
        ExpectRaw(a * b, Product(x, y), say("a * b"));
        break;
      case 1:
        ExpectRaw(FixMul(a, b), Product(x, y), say("FixMul(a, b)"));
        break;
      case 2:
        c *= b;
        ExpectRaw(c, Product(x, y), say("a *= b"));
        break;
      case 3:
        // Both operands are one object, so a product that stored result words before it had
        // finished reading its operand would show here.
        c *= c;
        ExpectRaw(c, Product(x, x), say("a *= a"));
        break;
      default:
        if constexpr (kQuad) {
          const Narrow d = Narrow::FromRaw(in.Number<typename Narrow::raw_type>()),
                       e = Narrow::FromRaw(in.Number<typename Narrow::raw_type>());
          const mpz_class dv = SValue(d.Raw()), ev = SValue(e.Raw());
          const auto sayd = [&](const char* what) {
            return [&, what] { return Say(Type(), what, "a", a.Raw(), "d", d.Raw(), "e", e.Raw()); };
          };
          if (form == 4) {
            ExpectRaw(a * d, Product(x, dv * Pow2(W)), sayd("a * d"));
          } else if (form == 5) {
            ExpectRaw(d * a, Product(x, dv * Pow2(W)), sayd("d * a"));
          } else if (form == 6) {
            c *= d;
            ExpectRaw(c, Product(x, dv * Pow2(W)), sayd("a *= d"));
          } else if (form == 7) {
            // Two factors with W fraction bits each give a product with 2W = F of them, so the
            // reference is the plain product, with no shift and no rounding. For quadfix<16>, 1.5
            // · 1.5 is 98304 · 98304 = 9663676416 = 2.25 · 2^32.
            ExpectRaw(X::Mul(d, e), dv * ev, sayd("Mul(d, e)"));
          } else {
            ExpectRaw(X::Square(d), dv * dv, sayd("Square(d)"));
          }
        }
        break;
    }
  }

  static void Quotients(Input& in) {
    const int form = in.Byte() % 7;
    const X a = Take(in), b = Take(in);
    const mpz_class x = Raw(a), y = Raw(b);
    const auto say = [&](const char* what) {
      return [&, what] { return Say(Type(), what, "a", a.Raw(), "b", b.Raw()); };
    };
    X c = a;
    switch (form) {
      case 0:
        ExpectRaw(a / b, Quotient2(x, y), say("a / b"));
        break;
      case 1:
        ExpectRaw(FixDiv(a, b), Quotient2(x, y), say("FixDiv(a, b)"));
        break;
      case 2:
        c /= b;
        ExpectRaw(c, Quotient2(x, y), say("a /= b"));
        break;
      case 3:
        c /= std::as_const(c);  // one object on both sides
        // The reference is 2^F, the value one, for every a but zero, where it saturates to
        // Largest().
        ExpectRaw(c, Quotient2(x, x), say("a /= a"));
        break;
      case 4:
        // The dividend is the value one, whose raw value is 2^F, so the quotient is 2^(2F) / x =
        // 2^BITS / x. A raw x of 1 therefore just reaches the saturation limit, and so does zero.
        ExpectRaw(Recip(a), Quotient2(Pow2(F), x), say("Recip(a)"));
        break;
      default:
        if constexpr (kQuad) {
          const Narrow d = Narrow::FromRaw(in.Number<typename Narrow::raw_type>());
          // Widened to the scale of X once here, so that the forms below can use the same
          // reference as a / b.
          const mpz_class dv = SValue(d.Raw()) * Pow2(W);
          const auto sayd = [&](const char* what) {
            return [&, what] { return Say(Type(), what, "a", a.Raw(), "d", d.Raw()); };
          };
          if (form == 5) {
            ExpectRaw(a / d, Quotient2(x, dv), sayd("a / d"));
          } else {
            c /= d;
            ExpectRaw(c, Quotient2(x, dv), sayd("a /= d"));
          }
        }
        break;
    }
  }

  // Products and quotients by an integer act on the raw value; remainders take the integer as
  // the fixed value of the same number.
  static void IntegerOperands(Input& in) {
    const int form = in.Byte() % 16;
    const X a = Take(in);
    const Wd w = static_cast<Wd>(in.Word<B>()), v = static_cast<Wd>(in.Word<B>());
    // Takes a whole word from the input and keeps its low half, so h reaches the overloads for the
    // half-word type.
    const Hf h = static_cast<Hf>(in.Word<B>());
    const mpz_class x = Raw(a);
    const auto say = [&](const char* what) {
      return [&, what] { return Say(Type(), what, "a", a.Raw(), "w", w, "v", v, "h", h); };
    };
    X c = a;
    switch (form) {
      case 0:
        ExpectRaw(a * w, x * Mpz(w), say("a * w"));
        break;
      case 1:
        ExpectRaw(w * a, x * Mpz(w), say("w * a"));
        break;
      case 2:
        c *= w;
        ExpectRaw(c, x * Mpz(w), say("a *= w"));
        break;
      case 3:
        // Both factors come from integers, so only one scaling by 2^F belongs in the reference.
        ExpectRaw(X(w) * v, Mpz(w) * Mpz(v) * Pow2(F), say("X(w) * v"));
        break;
      case 4:
        ExpectRaw(a / w, Quotient(x, Mpz(w)), say("a / w"));
        break;
      case 5:
        c /= w;
        ExpectRaw(c, Quotient(x, Mpz(w)), say("a /= w"));
        break;
      case 6:
        ExpectRaw(a / h, Quotient(x, Mpz(h)), say("a / h"));
        break;
      case 7:
        c /= h;
        ExpectRaw(c, Quotient(x, Mpz(h)), say("a /= h"));
        break;
      case 8:
        // The divisor needs the scale of X because the remainder, unlike the quotient, depends on
        // it. In dblfix<16>, 7.5 % 2 is 491520 mod 131072 = 98304, which is 1.5.
        ExpectRaw(a % w, Remainder(x, Mpz(w) * Pow2(F)), say("a % w"));
        break;
      case 9:
        c %= w;
        ExpectRaw(c, Remainder(x, Mpz(w) * Pow2(F)), say("a %= w"));
        break;
      case 10:
        ExpectRaw(a % h, Remainder(x, Mpz(h) * Pow2(F)), say("a % h"));
        break;
      case 11:
        Mul10(c);
        ExpectRaw(c, x * 10, say("Mul10(a)"));
        break;
      case 12: {
        // Div10 into another object or into its source.
        X d = Take(in);
        // The target d starts with arbitrary words, so a word that Div10 left unwritten would be
        // noticed; the other branch checks that the source may be overwritten while it is being
        // divided.
        if (in.Byte() & 1) {
          Div10(c, c);
          ExpectRaw(c, Quotient(x, 10), say("Div10(a, a)"));
        } else {
          Div10(a, d);
          ExpectRaw(d, Quotient(x, 10), say("Div10(a, d)"));
        }
        break;
      }
      // From here on the general operators meet the constant 10 and must agree with Mul10 and
      // Div10, whose forms use the same references.
      case 13:
        ExpectRaw(a * Wd{10}, x * 10, say("a * 10"));
        break;
      case 14:
        ExpectRaw(a / Wd{10}, Quotient(x, 10), say("a / 10"));
        break;
      default:
        ExpectRaw(a % Wd{10}, Remainder(x, 10 * Pow2(F)), say("a % 10"));
        break;
    }
  }

  static void Remainders(Input& in) {
    const int form = in.Byte() % 5;
    const X a = Take(in), b = Take(in);
    const mpz_class x = Raw(a), y = Raw(b);
    const auto say = [&](const char* what) {
      return [&, what] { return Say(Type(), what, "a", a.Raw(), "b", b.Raw()); };
    };
    X c = a;
    switch (form) {
      case 0:
        ExpectRaw(a % b, Remainder(x, y), say("a % b"));
        break;
      case 1:
        c %= b;
        ExpectRaw(c, Remainder(x, y), say("a %= b"));
        break;
      case 2:
        c %= std::as_const(c);  // one object on both sides
        ExpectRaw(c, Remainder(x, x), say("a %= a"));
        break;
      default:
        if constexpr (kQuad) {
          const Narrow d = Narrow::FromRaw(in.Number<typename Narrow::raw_type>());
          // Same widening as for the quotients: with both raw values at 2^F, the remainder comes
          // out at the scale of X.
          const mpz_class dv = SValue(d.Raw()) * Pow2(W);
          const auto sayd = [&](const char* what) {
            return [&, what] { return Say(Type(), what, "a", a.Raw(), "d", d.Raw()); };
          };
          if (form == 3) {
            ExpectRaw(a % d, Remainder(x, dv), sayd("a % d"));
          } else {
            c %= d;
            ExpectRaw(c, Remainder(x, dv), sayd("a %= d"));
          }
        }
        break;
    }
  }

  // --- Sums, bitwise operators and comparisons with every operand kind ---------------------------

  static mpz_class Ref(int op, const mpz_class& x, const mpz_class& y) {
    // The numbering is shared with Apply, Assign and the kOp table in WithKind; a change in one
    // has to be made in all of them, or the wrong results are compared.
    switch (op) {
      case 0:
        return x + y;
      case 1:
        return x - y;
      case 2:
        // GMP treats a negative number in bitwise operations as two's complement with endless sign
        // bits, so signed raw values give the right low BITS bits: -1 & 5 is 5.
        return x & y;
      case 3:
        return x | y;
      default:
        return x ^ y;
    }
  }
  template <class P, class Q>
  static X Apply(int op, const P& x, const Q& y) {
    switch (op) {
      case 0:
        return x + y;
      case 1:
        return x - y;
      case 2:
        return x & y;
      case 3:
        return x | y;
      default:
        return x ^ y;
    }
  }
  template <class Q>
  static void Assign(int op, X& x, const Q& y) {
    // y may refer to x itself, as in the a op= a form of WithKind.
    switch (op) {
      case 0:
        x += y;
        break;
      case 1:
        x -= y;
        break;
      case 2:
        x &= y;
        break;
      case 3:
        x |= y;
        break;
      default:
        x ^= y;
        break;
    }
  }

  template <class K>
  static void WithKind(Input& in, const X& a, const K& k) {
    static constexpr const char* kOp[] = {"+", "-", "&", "|", "^"};
    static constexpr const char* kCompare[] = {"==", "!=", "<", "<=", ">", ">="};
    const int form = in.Byte() % 6;
    // Six values serve the comparisons; the arithmetic forms reduce them again modulo 5, so 5
    // falls back to addition.
    const int op = in.Byte() % 6;
    const mpz_class x = Raw(a), y = RawOf(k);
    const auto say = [&](std::string what) {
      return [&, what] {
        if constexpr (std::is_same_v<K, X>) {
          return Say(Type(), what, "a", a.Raw(), "k", k.Raw());
        } else if constexpr (std::is_integral_v<K>) {
          return Say(Type(), what, "a", a.Raw(), "k", k);
        } else {
          return Say(Type(), what, "a", a.Raw(), "k", k.Raw());
        }
      };
    };
    X c = a;
    const int arith = op % 5;
    switch (form) {
      case 0:
        ExpectRaw(Apply(arith, a, k), Ref(arith, x, y), say(std::string("a ") + kOp[arith] + " k"));
        break;
      case 1:
        ExpectRaw(Apply(arith, k, a), Ref(arith, y, x), say(std::string("k ") + kOp[arith] + " a"));
        break;
      case 2:
        Assign(arith, c, k);
        ExpectRaw(c, Ref(arith, x, y), say(std::string("a ") + kOp[arith] + "= k"));
        break;
      case 3:
        // The operand k plays no part in this form, which checks the object against itself:
        // subtraction and exclusive or must give zero, and the other two bitwise operators must
        // leave it unchanged.
        Assign(arith, c, c);
        ExpectRaw(c, Ref(arith, x, x), say(std::string("a ") + kOp[arith] + "= a"));
        break;
      case 4:
        // The comparison is made on the unreduced y, which already fits X: a 16-bit k in
        // dblfix<16> gives at least -2^15 · 2^16 = -2^31, the most negative raw value.
        ExpectValue(Compare(op, a, k), Compare(op, x, y), say(std::string("a ") + kCompare[op] + " k"));
        break;
      default:
        ExpectValue(Compare(op, k, a), Compare(op, y, x), say(std::string("k ") + kCompare[op] + " a"));
        break;
    }
  }

  static void Additive(Input& in) {
    const X a = Take(in);
    // The third kind, the two-word operand, is drawn only for quadfix. In each branch the operand
    // is read before WithKind reads its form and operator bytes.
    const int kind = in.Byte() % (kQuad ? 3 : 2);
    if (kind == 0) {
      WithKind(in, a, Take(in));
    } else if (kind == 1) {
      WithKind(in, a, static_cast<Wd>(in.Word<B>()));
    } else if constexpr (kQuad) {
      WithKind(in, a, Narrow::FromRaw(in.Number<typename Narrow::raw_type>()));
    }
  }

  // --- Shifts, bits, steps, conversions ------------------------------------------------------------

  static void Words(Input& in) {
    const int form = in.Byte() % 17;
    const X a = Take(in);
    const int n = in.Count(BITS);
    // Two readings of the same words: x signed for shifts, steps and conversions, u unsigned for
    // single bits.
    const mpz_class x = Raw(a), u = UValue(a.Raw());
    // The cast turns a negative n into a huge number, so one test covers both ends. Outside the
    // range the bit is 0, which makes the references for SetBit, ClrBit and FlipBit the unchanged
    // value, and TestBit must return 0.
    const bool inside = static_cast<unsigned>(n) < BITS;
    const mpz_class bit = inside ? Pow2(static_cast<unsigned>(n)) : mpz_class(0);
    // Shift counts are expected modulo BITS, a power of two: with 32 bits, n = 33 shifts by 1 and
    // n = -1 by 31.
    const unsigned c = static_cast<unsigned>(n) & (BITS - 1);
    const auto say = [&](const char* what) {
      return [&, what] { return Say(Type(), what, "a", a.Raw(), "n", n); };
    };
    X r = a;
    switch (form) {
      case 0:
        ExpectRaw(a << n, x * Pow2(c), say("a << n"));
        break;
      case 1:
        // Flooring the signed value is what an arithmetic shift does: a raw -1 stays -1 for every
        // count.
        ExpectRaw(a >> n, Floor2(x, c), say("a >> n"));
        break;
      case 2:
        r <<= n;
        ExpectRaw(r, x * Pow2(c), say("a <<= n"));
        break;
      case 3:
        r >>= n;
        ExpectRaw(r, Floor2(x, c), say("a >>= n"));
        break;
      case 4:
        r.SetBit(n);
        ExpectRaw(r, u | bit, say("a.SetBit(n)"));
        break;
      case 5:
        r.ClrBit(n);
        // ~bit is a negative GMP number with all other bits set, so the bits of u outside position
        // n survive.
        ExpectRaw(r, u & ~bit, say("a.ClrBit(n)"));
        break;
      case 6:
        r.FlipBit(n);
        ExpectRaw(r, u ^ bit, say("a.FlipBit(n)"));
        break;
      case 7:
        ExpectValue(a.TestBit(n), inside ? mpz_tstbit(u.get_mpz_t(), static_cast<mp_bitcnt_t>(n)) : 0,
                    say("a.TestBit(n)"));
        break;
      case 8:
        ExpectValue(a.IsZero() == !a && a.IsZero() != static_cast<bool>(a), true, say("IsZero, !, bool"));
        ExpectValue(a.IsZero(), x == 0, say("a.IsZero()"));
        ExpectValue(a.IsOne(), x == Pow2(F), say("a.IsOne()"));
        break;
      case 9:
        ExpectRaw(-a, -x, say("-a"));
        ExpectRaw(~a, ~x, say("~a"));
        break;
      case 10:
        // A step is the value one, 2^F raw units, not one raw unit. The returned value and the
        // object are checked separately, since prefix forms return the new value and postfix forms
        // the old one.
        ExpectRaw(++r, x + Pow2(F), say("++a (result)"));
        ExpectRaw(r, x + Pow2(F), say("++a"));
        break;
      case 11:
        ExpectRaw(r++, x, say("a++ (result)"));
        ExpectRaw(r, x + Pow2(F), say("a++"));
        break;
      case 12:
        ExpectRaw(--r, x - Pow2(F), say("--a (result)"));
        ExpectRaw(r, x - Pow2(F), say("--a"));
        break;
      case 13:
        ExpectRaw(r--, x, say("a-- (result)"));
        ExpectRaw(r, x - Pow2(F), say("a--"));
        break;
      case 14: {
        const Wd w = static_cast<Wd>(n);
        ExpectRaw(X(w), Mpz(w) * Pow2(F), say("X(w), w = n"));
        r = w;
        ExpectRaw(r, Mpz(w) * Pow2(F), say("a = w, w = n"));
        break;
      }
      case 15: {
        // The explicit conversions: the value truncated toward zero modulo 2^(bits of T), the
        // nearest double; and the order against the raw value n.
        mpz_class whole;
        // Truncates toward zero where >> would floor: -1.5 becomes -1, not -2. Mod2 then maps -1
        // to 2^64 - 1, the unsigned result, and the 32-bit check uses the low half of the same
        // number.
        mpz_tdiv_q_2exp(whole.get_mpz_t(), x.get_mpz_t(), F);
        const mpz_class low = Mod2(whole, 64);
        const std::uint64_t want = mpz_get_ui(low.get_mpz_t());
        ExpectValue(static_cast<std::uint64_t>(a), want, say("uint64_t(a)"));
        ExpectValue(static_cast<std::int32_t>(a), static_cast<std::int32_t>(want), say("int32_t(a)"));
        // Only NearestDouble rounds; ldexp then moves the exponent by at most 128, far from the
        // limits of a double, so no second rounding can creep in.
        ExpectValue(static_cast<double>(a), std::ldexp(NearestDouble(x), -static_cast<int>(F)), say("double(a)"));
        // b is only a few raw units from zero, unlike the operands of WithKind, so the order is
        // also tested against very small fractions.
        const X b = X::FromRaw(S(static_cast<Wd>(n)));
        ExpectValue(Sign(a <=> b), Sign(cmp(x, Mpz(static_cast<Wd>(n)))), say("a <=> FromRaw(n)"));
        break;
      }
      default:
        if constexpr (kQuad) {
          const Narrow d = Narrow::FromRaw(in.Number<typename Narrow::raw_type>());
          ExpectRaw(X(d), SValue(d.Raw()) * Pow2(W), [&] { return Say(Type(), "X(d)", "d", d.Raw()); });
        }
        ExpectRaw(X::Largest(), Largest(), say("Largest()"));
        ExpectRaw(X::MostNegative(), MostNegative(), say("MostNegative()"));
        break;
    }
  }

  // FromDouble of any 64-bit pattern: x · 2^F truncated toward zero, saturated, NaN to 0.
  static void Double(Input& in) {
    const std::uint64_t bits = in.Word<std::uint64_t>();
    const double v = DoubleOf(bits);
    mpz_class want;
    // NaN has to be sorted out first: it fails both comparisons below and would reach the rational
    // conversion, which needs a finite number. Infinities are caught by the saturating branches,
    // whose bounds are powers of two and hence exact as doubles.
    if (std::isnan(v)) {
      want = 0;
    } else if (v <= -std::ldexp(1.0, static_cast<int>(I) - 1)) {
      want = MostNegative();
    } else if (v >= std::ldexp(1.0, static_cast<int>(I) - 1)) {
      want = Largest();
    } else {
      mpq_class q(v);  // exact
      q *= mpq_class(Pow2(F));
      // Dividing numerator by denominator truncates toward zero, so in dblfix<16> the value
      // -0.00001, about -0.66 raw units, gives 0 and not -1.
      mpz_tdiv_q(want.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    }
    // The report shows the bit pattern, which identifies NaNs and signed zeros that a printed
    // number may not.
    ExpectRaw(X::FromDouble(v), want, [&] { return Say(Type(), "FromDouble(v)", "v", bits); });
  }

  // Sqrt: 0 for x <= 0, else the integer square root of R · 2^F.
  static void Root(Input& in) {
    const X a = Take(in);
    const mpz_class x = Raw(a);
    mpz_class want;
    if (x > 0) {
      // The root of R / 2^F, scaled by 2^F again, is the root of R · 2^F. In dblfix<16>, 2.0 is R
      // = 131072, the scaled value is 2^33, and its integer root is 92681, about 1.4142. For x <=
      // 0, want keeps its initial zero.
      const mpz_class scaled = x * Pow2(F);
      mpz_sqrt(want.get_mpz_t(), scaled.get_mpz_t());
    }
    ExpectRaw(Sqrt(a), want, [&] { return Say(Type(), "Sqrt(a)", "a", a.Raw()); });
  }

  static void One(Input& in) {
    // Additive and Root own two of the ten values each and so come up twice as often as the other
    // groups.
    switch (in.Byte() % 10) {
      case 0:
        Products(in);
        break;
      case 1:
        Quotients(in);
        break;
      case 2:
        IntegerOperands(in);
        break;
      case 3:
        Remainders(in);
        break;
      case 4:
      case 5:
        Additive(in);
        break;
      case 6:
        Words(in);
        break;
      case 7:
        Double(in);
        break;
      default:
        Root(in);
        break;
    }
  }
};

}  // namespace
}  // namespace numbers::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numbers;
  using namespace numbers::fuzz;
  Input in(data, size);
  // One input holds many cases back to back. Each pass takes at least its selector byte, so the
  // loop comes to an end.
  while (!in.Empty()) {
    switch (in.Byte() % 8) {
      case 0:
        FixCases<dblfix<16>>::One(in);
        break;
      case 1:
        FixCases<dblfix<32>>::One(in);
        break;
      case 2:
        FixCases<dblfix<64>>::One(in);
        break;
      case 3:
        FixCases<dblfix<64, unsigned long long>>::One(in);
        break;
      case 4:
        FixCases<quadfix<16>>::One(in);
        break;
      case 5:
        FixCases<quadfix<32>>::One(in);
        break;
      case 6:
        FixCases<quadfix<64>>::One(in);
        break;
      default:
        FixCases<quadfix<64, unsigned long long>>::One(in);
        break;
    }
  }
  return 0;
}
