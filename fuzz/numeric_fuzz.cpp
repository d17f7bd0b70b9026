// The number-theory target (numeric.h) over a sample of both readings of every shape (fuzz.h's
// OneOfSample): gcd, lcm, abs, isqrt, pow, the modular addmod, submod, mulmod and powmod, the
// checked AddOverflow, SubOverflow and MulOverflow with every sharing of their objects, and the
// saturating add_sat, sub_sat and mul_sat. The first byte of a case picks the type, the next
// the function; the functions of the unsigned types alone run, for a signed type, on its
// unsigned twin.
//
// The literals of literals.h are consteval, computed only at compile time, so no input can
// reach them; their digits are read by from_chars, which the chars target fuzzes in every
// base, and numeric_test checks the literals themselves.
#include "fuzz.h"
#include "numbers/numeric.h"

namespace numbers::fuzz {
namespace {

template <class T>
struct NumericCases {
  using U = typename T::unsigned_type;
  static constexpr unsigned BITS = T::BITS;
  static constexpr bool kSigned = T::is_signed;

  static std::string Type() { return TypeName<T>(); }

  // Two operands, which some inputs give a common factor (modulo the width) so that their gcd
  // is more than a few bits.
  static std::pair<T, T> Pair(Input& in) {
    T a = in.Number<T>(), b = in.Number<T>();
    if (in.Byte() % 4 == 0) {
      const T c = in.Number<T>() >> static_cast<int>(BITS / 2 + in.Byte() % (BITS / 2));
      a *= c;
      b *= c;
    }
    return {a, b};
  }

  // gcd and lcm of the magnitudes, modulo 2^BITS (the most negative value's magnitude wraps to
  // itself), and abs.
  static void Divisors(Input& in) {
    const int form = in.Byte() % (kSigned ? 3 : 2);
    const std::pair<T, T> operands = Pair(in);
    const T& a = operands.first;
    const T& b = operands.second;
    const mpz_class x = abs(Value(a)), y = abs(Value(b));
    const auto say = [&](const char* what) {
      return [&, what] { return Say(Type(), what, "a", a, "b", b); };
    };
    mpz_class want;
    if (form == 0) {
      mpz_gcd(want.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      Expect(gcd(a, b), want, say("gcd(a, b)"));
    } else if (form == 1) {
      mpz_lcm(want.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());  // 0 when either is 0
      Expect(lcm(a, b), want, say("lcm(a, b)"));
    } else if constexpr (kSigned) {
      Expect(abs(a), x, say("abs(a)"));
    }
  }

  // pow(x, n) modulo 2^BITS, the same bits in both readings, for a small n or any 64-bit one.
  static void Power(Input& in) {
    const T x = in.Number<T>();
    const std::uint64_t n = (in.Byte() & 1) != 0 ? in.Byte() : in.Word<std::uint64_t>();
    mpz_class want;
    const mpz_class u = UValue(x), m = Pow2(BITS);
    mpz_powm_ui(want.get_mpz_t(), u.get_mpz_t(), static_cast<unsigned long>(n), m.get_mpz_t());
    Expect(pow(x, n), want, [&] { return Say(Type(), "pow(x, n)", "x", x, "n", n); });
  }

  // AddOverflow, SubOverflow, MulOverflow with every sharing of a, b and the result; add_sat,
  // sub_sat, mul_sat: the exact result against the range of T.
  static void Checked(Input& in) {
    static constexpr const char* kChecked[] = {"AddOverflow(a, b, r)", "SubOverflow(a, b, r)",
                                               "MulOverflow(a, b, r)"};
    static constexpr const char* kSaturating[] = {"add_sat(a, b)", "sub_sat(a, b)", "mul_sat(a, b)"};
    const int op = in.Byte() % 3;
    const bool saturating = (in.Byte() & 1) != 0;
    Shared<T, 3> sh(in);
    sh.Set(0, in.Number<T>());
    sh.Set(1, in.Number<T>());
    sh.Set(2, in.Number<T>());
    const T a = sh[0], b = sh[1];
    const mpz_class x = Value(a), y = Value(b);
    const mpz_class exact = op == 0 ? mpz_class(x + y) : op == 1 ? mpz_class(x - y) : mpz_class(x * y);
    const bool fits = Lowest<T>() <= exact && exact <= Largest<T>();
    if (saturating) {
      const T got = op == 0 ? add_sat(a, b) : op == 1 ? sub_sat(a, b) : mul_sat(a, b);
      Expect(got, fits ? exact : exact < 0 ? Lowest<T>() : Largest<T>(),
             [&] { return Say(Type(), kSaturating[op], "a", a, "b", b); });
      return;
    }
    const auto before = sh.object;
    const bool over = op == 0   ? AddOverflow(sh[0], sh[1], sh[2])
                      : op == 1 ? SubOverflow(sh[0], sh[1], sh[2])
                                : MulOverflow(sh[0], sh[1], sh[2]);
    const auto say = [&] {
      return Say(Type(), kChecked[op] + sh.Describe({"a", "b", "r"}), "a", a, "b", b);
    };
    ExpectValue(over, !fits, say);
    sh.ExpectStores(before, std::array<std::pair<std::size_t, T>, 1>{{{2, FromMpz<T>(exact)}}}, say);
  }

  // --- The unsigned types' functions ----------------------------------------------------------

  static void Root(Input& in) {
    const T n = in.Number<T>();
    mpz_class want;
    const mpz_class u = UValue(n);
    mpz_sqrt(want.get_mpz_t(), u.get_mpz_t());
    Expect(isqrt(n), want, [&] { return Say(Type(), "isqrt(n)", "n", n); });
  }

  // addmod, submod, mulmod and powmod of operands reduced or not; a zero modulus gives 0. The
  // exponent of powmod keeps at most 128 bits, which bounds the time of a case at the widest
  // types (its length changes only the count of the loop over its bits).
  //
  // The modular functions still to come, invmod, the montgomery<T> form and powmod_secret,
  // are further ops here over the same operands: GMP's result (mpz_invert, mpz_powm) in the
  // first switch, the call in the second, the name in kName; kModular counts the ops.
  static constexpr int kModular = 4;
  static void Modular(Input& in) {
    static constexpr const char* kName[] = {"addmod(a, b, m)", "submod(a, b, m)", "mulmod(a, b, m)",
                                            "powmod(a, e, m)"};
    const int op = in.Byte() % kModular;
    const bool reduce = (in.Byte() & 1) != 0;
    const T m = in.Number<T>();
    T a = in.Number<T>(), b = in.Number<T>();
    if (reduce && !m.IsZero()) {
      a = FromMpz<T>(UValue(a) % UValue(m));
      b = FromMpz<T>(UValue(b) % UValue(m));
    }
    if (op == 3 && BITS > 128) b = FromMpz<T>(Mod2(UValue(b), 128));
    const mpz_class x = UValue(a), y = UValue(b), mv = UValue(m);
    mpz_class want = 0;
    if (mv != 0) {
      switch (op) {
        case 0: want = (x + y) % mv; break;
        case 1: want = x - y; mpz_fdiv_r(want.get_mpz_t(), want.get_mpz_t(), mv.get_mpz_t()); break;
        case 2: want = x * y % mv; break;
        default: mpz_powm(want.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t(), mv.get_mpz_t()); break;
      }
    }
    T got;
    switch (op) {
      case 0: got = addmod(a, b, m); break;
      case 1: got = submod(a, b, m); break;
      case 2: got = mulmod(a, b, m); break;
      default: got = powmod(a, b, m); break;
    }
    Expect(got, want, [&] { return Say(Type(), kName[op], "a", a, op == 3 ? "e" : "b", b, "m", m); });
  }

  static void Unsigned(Input& in) {
    if constexpr (!kSigned) {
      if (in.Byte() % 3 == 0) {
        Root(in);
      } else {
        Modular(in);
      }
    }
  }

  static void One(Input& in) {
    switch (in.Byte() % 5) {
      case 0: Divisors(in); break;
      case 1: Power(in); break;
      case 2: Checked(in); break;
      default:
        // A signed type lends its words to its unsigned twin.
        NumericCases<U>::Unsigned(in);
        break;
    }
  }
};

}  // namespace
}  // namespace numbers::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  numbers::fuzz::Input in(data, size);
  while (!in.Empty()) numbers::fuzz::OneOfSample<numbers::fuzz::NumericCases>(in);
  return 0;
}
