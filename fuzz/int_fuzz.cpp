// The integer targets, one per family shape and reading: this source is compiled once for each
// of dbluint, dblsint, quaduint and quadsint (NUMBERS_FUZZ_WORDS 2 or 4), which hold every
// width of their shape, and for wideuint and widesint (NUMBERS_FUZZ_WORDS=0), which hold 3,
// 5, 8 and 16 words, where the run-time loops and the products by columns work. An input is a
// sequence of cases; the first byte of a case picks the type, the next the operation, then
// come the form (operand kind, side, compound form, which parameters share an object) and the
// operands.
#include "fuzz.h"

namespace numbers::fuzz {
namespace {

template <unsigned N, unsigned W, class B = word_t<W>>
using Wide = std::conditional_t<NUMBERS_FUZZ_SIGNED != 0, widesint<N, W, B>, wideuint<N, W, B>>;
// The word widths of the wide types alternate with the count of words and between the two
// readings, so that each count meets both widths and both readings: wideuint<3, 32>,
// <5, 64>, <8, 32>, <16, 64> and widesint<3, 64>, <5, 32>, <8, 64>, <16, 32>. (Every pair
// of a count and a width in both readings would double the build time of the two targets,
// already among the longest.)
[[maybe_unused]] constexpr unsigned kWidthA = NUMBERS_FUZZ_SIGNED != 0 ? 64 : 32;
[[maybe_unused]] constexpr unsigned kWidthB = NUMBERS_FUZZ_SIGNED != 0 ? 32 : 64;

template <unsigned W, class B = word_t<W>>
using Family = std::conditional_t<
    NUMBERS_FUZZ_WORDS == 4,
    std::conditional_t<NUMBERS_FUZZ_SIGNED != 0, quadsint<W, B>, quaduint<W, B>>,
    std::conditional_t<NUMBERS_FUZZ_SIGNED != 0, dblsint<W, B>, dbluint<W, B>>>;

// The narrower operand of a type: its narrow_type where it names one (the two-word type of a
// four-word one), else the type of half its words (rounded up) of the same word and reading;
// none for two words.
template <class T>
struct NarrowOf {
  using type = void;
};
template <class T>
  requires requires { typename T::narrow_type; }
struct NarrowOf<T> {
  using type = typename T::narrow_type;
};
template <class T>
  requires(!requires { typename T::narrow_type; } && T::kWords > 2)
struct NarrowOf<T> {
  static constexpr unsigned kHalf = static_cast<unsigned>(T::kWords + 1) / 2;
  static constexpr unsigned kWidth = static_cast<unsigned>(sizeof(typename T::BASE)) * 8;
  using type = std::conditional_t<T::is_signed, widesint<kHalf, kWidth, typename T::BASE>,
                                  wideuint<kHalf, kWidth, typename T::BASE>>;
};

// Whether T has the exact products of narrow operands, T::Mul and T::Square (the four-word
// types).
template <class T, class Narrow>
constexpr bool MultipliesNarrow() {
  if constexpr (std::is_void_v<Narrow>) {
    return false;
  } else {
    return requires(const Narrow& d, typename T::word_type w) {
      T::Mul(d, d);
      T::Mul(d, w);
      T::Mul(w, d);
      T::Square(d);
    };
  }
}

template <class T>
struct Cases {
  using B = typename T::BASE;
  using Wd = typename T::word_type;  // signed for the signed types
  using Hf = typename T::half_type;
  using U = typename T::unsigned_type;
  using Narrow = typename NarrowOf<T>::type;  // void for the two-word types
  static constexpr unsigned BITS = T::BITS;
  static constexpr bool kSigned = T::is_signed;
  static constexpr bool kNarrow = !std::is_void_v<Narrow>;
  static constexpr bool kMulNarrow = MultipliesNarrow<T, Narrow>();

  static std::string Type() { return TypeName<T>(); }

  // The value of an operand in its own reading: a narrower operand is zero- or
  // sign-extended by it.
  template <class K>
  static mpz_class Val(const K& k) {
    // The C++ type of k decides the reading. The 16-bit word FFFF is -1 as a signed word and 65535
    // as an unsigned one, and the expected result of a mixed operation rests on that difference.
    if constexpr (std::is_integral_v<K>) {
      return Mpz(k);
    } else if constexpr (K::is_signed) {
      return SValue(k);
    } else {
      return UValue(k);
    }
  }
  static mpz_class Magnitude(const mpz_class& v) { return abs(v); }
  // The upper bound for clamping a double: with BITS = 32 it is 2^31 - 1 for the signed type and
  // 2^32 - 1 for the unsigned one.
  static mpz_class Largest() { return kSigned ? Pow2(BITS - 1) - 1 : Pow2(BITS) - 1; }

  // --- Operators of two operands --------------------------------------------------------------

  static constexpr const char* kBinary[] = {" + ", " - ", " * ", " / ", " % ", " & ", " | ", " ^ "};
  static constexpr const char* kAssign[] = {" += ", " -= ", " *= ", " /= ",
                                            " %= ", " &= ", " |= ", " ^= "};

  // The exact result for operator op, not reduced: it may be negative or longer than BITS, and
  // Expect wraps it. Thus 0 - 1 gives -1, which becomes all ones, and with BITS = 32 the signed
  // -2^31 / -1 gives 2^31, whose words are those of -2^31. The numbering of op must stay the same
  // here, in Apply, in Assign and in the two name tables.
  static mpz_class Ref(int op, const mpz_class& x, const mpz_class& y) {
    switch (op) {
      case 0:
        return x + y;
      case 1:
        return x - y;
      case 2:
        return x * y;
      case 3:
        return Quotient(x, y);
      case 4:
        return Remainder(x, y);
      case 5:
        return x & y;  // GMP's bitwise operators read two's complement
      case 6:
        return x | y;
      default:
        return x ^ y;
    }
  }
  template <class X, class Y>
  static T Apply(int op, const X& x, const Y& y) {
    switch (op) {
      case 0:
        return x + y;
      case 1:
        return x - y;
      case 2:
        return x * y;
      case 3:
        return x / y;
      case 4:
        return x % y;
      case 5:
        return x & y;
      case 6:
        return x | y;
      default:
        return x ^ y;
    }
  }
  // Both operands come by reference, so a caller that passes one object twice really runs the
  // operator on aliased operands.
  template <class Y>
  static void Assign(int op, T& x, const Y& y) {
    switch (op) {
      case 0:
        x += y;
        break;
      case 1:
        x -= y;
        break;
      case 2:
        x *= y;
        break;
      case 3:
        x /= y;
        break;
      case 4:
        x %= y;
        break;
      case 5:
        x &= y;
        break;
      case 6:
        x |= y;
        break;
      default:
        x ^= y;
        break;
    }
  }

  // x op k, k op x and x op= k with an operand of kind K; with K = T also x op= x and
  // x = x op x on one object.
  template <class K>
  static void Binary(Input& in, const T& a, const K& k) {
    const int op = in.Byte() % 8;
    // Forms 3 and 4 use a on both sides and ignore k, so they are offered only when k has type T.
    // A word or narrow operand gets the first three forms.
    const int form = in.Byte() % (std::is_same_v<K, T> ? 5 : 3);
    const mpz_class x = Val(a), y = Val(k);
    switch (form) {
      case 0:
        Expect(Apply(op, a, k), Ref(op, x, y),
               [&] { return Say(Type(), std::string("a") + kBinary[op] + "k", "a", a, "k", k); });
        break;
      case 1:
        Expect(Apply(op, k, a), Ref(op, y, x),
               [&] { return Say(Type(), std::string("k") + kBinary[op] + "a", "k", k, "a", a); });
        break;
      case 2: {
        T c = a;
        Assign(op, c, k);
        Expect(c, Ref(op, x, y),
               [&] { return Say(Type(), std::string("a") + kAssign[op] + "k", "a", a, "k", k); });
        break;
      }
      // The right operand is the object being written. An operator that stores a low result word
      // before it has finished reading its operand gives a wrong result here, while form 2 would
      // not show it. The report prints a, since c has been overwritten.
      case 3: {
        T c = a;
        Assign(op, c, c);
        Expect(c, Ref(op, x, x),
               [&] { return Say(Type(), std::string("a") + kAssign[op] + "a", "a", a); });
        break;
      }
      default: {
        T c = a;
        c = Apply(op, c, c);
        Expect(c, Ref(op, x, x),
               [&] { return Say(Type(), std::string("a = a") + kBinary[op] + "a", "a", a); });
        break;
      }
    }
  }

  template <class K>
  static void Comparison(Input& in, const T& a, const K& k) {
    static constexpr const char* kName[] = {" == ", " != ", " < ", " <= ", " > ", " >= ", " <=> "};
    const int op = in.Byte() % 7;
    const bool left = (in.Byte() & 1) != 0;
    const mpz_class x = Val(a), y = Val(k);
    // Number 6 must be split off before Compare, whose default branch would treat it as >=. Sign
    // brings both sides to -1, 0 or 1, because GMP's cmp promises only the sign of its result, not
    // its size.
    if (op == 6) {
      const int got = left ? Sign(k <=> a) : Sign(a <=> k);
      const int want = left ? Sign(cmp(y, x)) : Sign(cmp(x, y));
      ExpectValue(got, want, [&] {
        return left ? Say(Type(), "k <=> a", "k", k, "a", a) : Say(Type(), "a <=> k", "a", a, "k", k);
      });
    } else if (left) {
      // The same Compare runs over the library's operands and over their exact values, so mixed
      // widths are judged by value: nothing is reduced to the width of T first.
      ExpectValue(Compare(op, k, a), Compare(op, y, x),
                  [&] { return Say(Type(), std::string("k") + kName[op] + "a", "k", k, "a", a); });
    } else {
      ExpectValue(Compare(op, a, k), Compare(op, x, y),
                  [&] { return Say(Type(), std::string("a") + kName[op] + "k", "a", a, "k", k); });
    }
  }

  // An operand of the kind the next byte picks, for the operator forms: a number, a word, a
  // half word (which converts to the word operand) or, above two words, a narrower number.
  template <class F>
  static void WithOperand(Input& in, F f) {
    const int kind = in.Byte() % (kNarrow ? 4 : 3);
    if (kind == 0) {
      f(in.Number<T>());
    } else if (kind == 1) {
      f(static_cast<Wd>(in.Word<B>()));
    } else if (kind == 2) {
      f(static_cast<Hf>(in.Word<B>()));
    } else if constexpr (kNarrow) {
      f(in.Number<Narrow>());
    }
  }

  // --- Shifts, bits, unary operators ------------------------------------------------------------

  // A shift count is taken modulo the width, by its value: -1 shifts by BITS - 1.
  static unsigned Modulo(int n) {
    const long long r = n % static_cast<long long>(BITS);
    return static_cast<unsigned>(r < 0 ? r + BITS : r);
  }
  static mpz_class ShiftLeft(const mpz_class& x, int n) { return x * Pow2(Modulo(n)); }
  static mpz_class ShiftRight(const mpz_class& x, int n) {
    return Floor2(x, Modulo(n));  // arithmetic when x < 0
  }

  static void Shifts(Input& in) {
    const int form = in.Byte() % 9;
    // All three operands are read whatever the form is, so changing the form byte alone leaves the
    // operands of the case as they were, and each report can print them.
    const T a = in.Number<T>();
    const Wd w = static_cast<Wd>(in.Word<B>());
    const int n = in.Count(BITS);
    const mpz_class x = Val(a);
    const auto say = [&](const char* what) {
      // The text pointer is captured by value because the parameter of the outer lambda is gone
      // when the returned one runs. The operands are locals of the calling method and can stay
      // references.
      return [&, what] { return Say(Type(), what, "a", a, "w", w, "n", n); };
    };
    T c = a;
    switch (form) {
      case 0:
        Expect(a << n, ShiftLeft(x, n), say("a << n"));
        break;
      case 1:
        Expect(a >> n, ShiftRight(x, n), say("a >> n"));
        break;
      case 2:
        c <<= n;
        Expect(c, ShiftLeft(x, n), say("a <<= n"));
        break;
      case 3:
        c >>= n;
        Expect(c, ShiftRight(x, n), say("a >>= n"));
        break;
      case 4:
        // The word is lifted to its exact value before shifting, so bits that leave the word must
        // appear in the higher words of T, and a negative word must arrive sign-extended.
        Expect(T::ShlWord(w, n), ShiftLeft(Mpz(w), n), say("ShlWord(w, n)"));
        break;
      case 5:
        Expect(T::ShrWord(w, n), ShiftRight(Mpz(w), n), say("ShrWord(w, n)"));
        break;
      case 6:
        c.Shl1();
        Expect(c, x * 2, say("a.Shl1()"));
        break;
      case 7:
        Expect(Shl1(a), x * 2, say("Shl1(a)"));
        break;
      default:
        Expect(Shr1(a), Floor2(x, 1), say("Shr1(a)"));
        break;
    }
  }

  static void Bits(Input& in) {
    const int form = in.Byte() % 9;
    const T a = in.Number<T>();
    const int n = in.Count(BITS);
    const mpz_class u = UValue(a), x = Val(a), m = Magnitude(x);
    // A negative n turns into a huge unsigned value, so this one test rejects both ends. Unlike a
    // shift count, a bit number outside the width does not wrap: bit becomes 0, and setting,
    // clearing or flipping must then leave the number unchanged.
    const bool inside = static_cast<unsigned>(n) < BITS;
    const mpz_class bit = inside ? Pow2(static_cast<unsigned>(n)) : mpz_class(0);
    const auto say = [&](const char* what) {
      return [&, what] { return Say(Type(), what, "a", a, "n", n); };
    };
    T c = a;
    switch (form) {
      case 0:
        c.SetBit(n);
        Expect(c, u | bit, say("a.SetBit(n)"));
        break;
      case 1:
        c.ClrBit(n);
        // With bit = 0 the complement is -1, which GMP treats as endless ones, so the mask keeps
        // the whole of u.
        Expect(c, u & ~bit, say("a.ClrBit(n)"));
        break;
      case 2:
        c.FlipBit(n);
        Expect(c, u ^ bit, say("a.FlipBit(n)"));
        break;
      case 3:
        ExpectValue(a.TestBit(n), inside ? mpz_tstbit(u.get_mpz_t(), static_cast<mp_bitcnt_t>(n)) : 0,
                    say("a.TestBit(n)"));
        break;
      case 4:
        // The length is that of the magnitude, so -8 has length 4. Zero needs its own branch
        // because mpz_sizeinbase returns 1 for it.
        ExpectValue(a.BitLength(), m == 0 ? 0 : static_cast<int>(mpz_sizeinbase(m.get_mpz_t(), 2)),
                    say("a.BitLength()"));
        break;
      case 5:
        // This also goes by the magnitude: -8 counts as a power of two, and zero does not.
        ExpectValue(a.IsPow2(), m != 0 && mpz_popcount(m.get_mpz_t()) == 1, say("a.IsPow2()"));
        break;
      case 6:
        ExpectValue(a.IsZero(), x == 0, say("a.IsZero()"));
        break;
      case 7:
        ExpectValue(a.IsOne(), x == 1, say("a.IsOne()"));
        break;
      default:
        ExpectValue(!a, x == 0, say("!a"));
        break;
    }
  }

  static void Unary(Input& in) {
    const int form = in.Byte() % 12;
    const T a = in.Number<T>();
    const mpz_class x = Val(a);
    const auto say = [&](const char* what) { return [&, what] { return Say(Type(), what, "a", a); }; };
    T c = a;
    switch (form) {
      case 0:
        Expect(-a, -x, say("-a"));
        break;
      case 1:
        Expect(~a, ~x, say("~a"));
        break;
      case 2:
        Expect(++c, x + 1, say("++a (result)"));
        Expect(c, x + 1, say("++a"));
        break;
      case 3:
        Expect(c++, x, say("a++ (result)"));
        Expect(c, x + 1, say("a++"));
        break;
      case 4:
        Expect(--c, x - 1, say("--a (result)"));
        Expect(c, x - 1, say("--a"));
        break;
      case 5:
        Expect(c--, x, say("a-- (result)"));
        Expect(c, x - 1, say("a--"));
        break;
      case 6: {
        // Swap, of two objects or of one with itself.
        Shared<T, 2> sh(in);
        sh.Set(0, a);
        sh.Set(1, in.Number<T>());
        const T p = sh[0], q = sh[1];
        const auto before = sh.object;
        Swap(sh[0], sh[1]);
        sh.ExpectStores(before, std::array<std::pair<std::size_t, T>, 2>{{{0, q}, {1, p}}}, [&] {
          return Say(Type(), "Swap(x, y)" + sh.Describe({"x", "y"}), "x", p, "y", q);
        });
        break;
      }
      case 7: {
        // Construction and assignment from a word, and from the twin of the other reading.
        const Wd w = static_cast<Wd>(in.Word<B>());
        Expect(T(w), Mpz(w), [&] { return Say(Type(), "T(w)", "w", w); });
        c = w;
        Expect(c, Mpz(w), [&] { return Say(Type(), "a = w", "w", w); });
        using Twin = std::conditional_t<kSigned, typename T::unsigned_type, typename T::signed_type>;
        const Twin t = in.Number<Twin>();
        Expect(T(t), Val(t), [&] { return Say(Type(), "T(twin)", "t", t); });
        break;
      }
      case 8:
        if constexpr (kNarrow) {
          const Narrow d = in.Number<Narrow>();
          Expect(T(d), Val(d), [&] { return Say(Type(), "T(d)", "d", d); });
          c = d;
          Expect(c, Val(d), [&] { return Say(Type(), "a = d", "d", d); });
        }
        break;
      case 9:
        Expect(Square(a), x * x, say("Square(a)"));
        break;
      case 10: {
        // The explicit conversions to native types: the value modulo 2^(their bits), and the
        // nearest double.
        const mpz_class low = Mod2(x, 64);
        const std::uint64_t want = mpz_get_ui(low.get_mpz_t());
        ExpectValue(static_cast<std::uint64_t>(a), want, say("uint64_t(a)"));
        ExpectValue(static_cast<std::int64_t>(a), static_cast<std::int64_t>(want), say("int64_t(a)"));
        ExpectValue(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(want), say("uint16_t(a)"));
        ExpectValue(static_cast<bool>(a), x != 0, say("bool(a)"));
        ExpectValue(static_cast<double>(a), NearestDouble(x), say("double(a)"));
        break;
      }
      default: {
        // T(double) of any 64-bit pattern: trunc(v), the nearest bound beyond the range, NaN 0.
        const std::uint64_t bits = in.Word<std::uint64_t>();
        const double v = DoubleOf(bits);
        const mpz_class lowest = kSigned ? mpz_class(-Pow2(BITS - 1)) : mpz_class(0);
        mpz_class want;
        if (std::isnan(v)) {
          want = 0;
        } else if (std::isinf(v)) {
          want = v < 0 ? lowest : Largest();
        } else {
          want = mpz_class(v);  // truncates
          if (want < lowest) want = lowest;
          if (want > Largest()) want = Largest();
        }
        Expect(T(v), want, [&] { return Say(Type(), "T(double)", "v", bits); });
        break;
      }
    }
  }

  // --- Products ---------------------------------------------------------------------------------

  static void Products(Input& in) {
    const int form = in.Byte() % (kMulNarrow ? 6 : 2);
    const Wd v = static_cast<Wd>(in.Word<B>()), w = static_cast<Wd>(in.Word<B>());
    switch (form) {
      case 0:
        Expect(T::MulWord(v, w), Mpz(v) * Mpz(w),
               [&] { return Say(Type(), "MulWord(v, w)", "v", v, "w", w); });
        break;
      case 1:
        Expect(T::Square(w), Mpz(w) * Mpz(w), [&] { return Say(Type(), "Square(w)", "w", w); });
        break;
      default:
        if constexpr (kMulNarrow) {
          const Narrow a = in.Number<Narrow>(), b = in.Number<Narrow>();
          const mpz_class x = Val(a), y = Val(b);
          if (form == 2) {
            Expect(T::Mul(a, b), x * y, [&] { return Say(Type(), "Mul(d, e)", "d", a, "e", b); });
          } else if (form == 3) {
            Expect(T::Mul(a, w), x * Mpz(w), [&] { return Say(Type(), "Mul(d, w)", "d", a, "w", w); });
          } else if (form == 4) {
            Expect(T::Mul(w, a), x * Mpz(w), [&] { return Say(Type(), "Mul(w, d)", "w", w, "d", a); });
          } else {
            Expect(T::Square(a), x * x, [&] { return Say(Type(), "Square(d)", "d", a); });
          }
        }
        break;
    }
  }

  // Mul10 in place and from src into dst, the two one object or not.
  static void Times10(Input& in) {
    const T a = in.Number<T>();
    const mpz_class x = Val(a), p = x * 10;
    // The expected return value is the part of 10a above the width, rounded down: 0 to 9 for
    // unsigned types and -5 to 4 for signed ones. With BITS = 32 and a = 2^32 - 1, the product is
    // 9 * 2^32 + (2^32 - 10), so 9 is returned and 2^32 - 10 is stored.
    const int over = static_cast<int>(Floor2(p, BITS).get_si());
    if (in.Byte() & 1) {
      T c = a;
      const int got = Mul10(c);
      const auto say = [&] { return Say(Type(), "Mul10(a)", "a", a); };
      ExpectValue(got, over, say);
      Expect(c, p, say);
      return;
    }
    Shared<T, 2> sh(in);
    sh.Set(0, a);
    sh.Set(1, in.Number<T>());
    const auto before = sh.object;
    const int got = Mul10(sh[0], sh[1]);
    const auto say = [&] { return Say(Type(), "Mul10(src, dst)" + sh.Describe({"src", "dst"}), "src", a); };
    ExpectValue(got, over, say);
    sh.ExpectStores(before, std::array<std::pair<std::size_t, T>, 1>{{{1, FromMpz<T>(p)}}}, say);
  }

  // MulFull(u, v, low, high) with every sharing of the four objects.
  static void FullProduct(Input& in) {
    Shared<T, 4> sh(in);
    sh.Set(0, in.Number<T>());
    sh.Set(1, in.Number<T>());
    sh.Set(2, in.Number<T>());
    sh.Set(3, in.Number<T>());
    // The factors are copied after all the Set calls, since v may have turned out to be the object
    // of u, and before MulFull, which may overwrite either of them.
    const T u = sh[0], v = sh[1];
    const auto before = sh.object;
    MulFull(sh[0], sh[1], sh[2], sh[3]);
    const mpz_class p = Val(u) * Val(v);
    // The high half is the floor of p / 2^BITS, so a signed product of -1 has all ones in both
    // halves. Low is listed before high: if both name one object, high must be what remains.
    sh.ExpectStores(before,
                    std::array<std::pair<std::size_t, T>, 2>{
                        {{2, FromMpz<T>(p)}, {3, FromMpz<T>(Floor2(p, BITS))}}},
                    [&] {
                      return Say(Type(), "MulFull(u, v, low, high)" +
                                             sh.Describe({"u", "v", "low", "high"}),
                                 "u", u, "v", v);
                    });
  }

  // --- Division ---------------------------------------------------------------------------------

  // The divisions that return the remainder: by a half word, by a word, by ten; the quotient
  // object may be the dividend.
  static void ShortDivision(Input& in) {
    const int form = in.Byte() % 3;
    Shared<T, 2> sh(in);
    sh.Set(0, in.Number<T>());
    sh.Set(1, in.Number<T>());
    const T n = sh[0];
    const auto before = sh.object;
    const mpz_class x = Val(n);
    mpz_class y;
    mpz_class rem;
    std::string what;
    if (form == 0) {
      const Hf h = static_cast<Hf>(in.Word<B>());
      y = Mpz(h);
      rem = Mpz(DivModHalf(sh[0], h, sh[1]));
      // The divisor goes into the text because the report below is shared by the three forms and
      // knows only n.
      what = "DivModHalf(n, h, q), h = " + Hex(h);
    } else if (form == 1) {
      const Wd w = static_cast<Wd>(in.Word<B>());
      y = Mpz(w);
      rem = Mpz(DivModWord(sh[0], w, sh[1]));
      what = "DivModWord(n, w, q), w = " + Hex(w);
    } else {
      y = 10;
      rem = Div10(sh[0], sh[1]);
      what = "Div10(n, q)";
    }
    const auto say = [&] { return Say(Type(), what + sh.Describe({"n", "q"}), "n", n); };
    // The remainder is compared as an exact integer, not modulo a width, so its sign counts: -7
    // divided by 2 must leave -1. A zero divisor must leave 0.
    if (rem != Remainder(x, y)) Fail(say() + "\n  remainder " + Hex(rem) + ", want " + Hex(Remainder(x, y)));
    sh.ExpectStores(before, std::array<std::pair<std::size_t, T>, 1>{{{1, FromMpz<T>(Quotient(x, y))}}},
                    say);
  }

  // DivMod(n, d, q, r) and DivMod(n, d, q) with every sharing of the objects.
  static void LongDivision(Input& in) {
    Shared<T, 4> sh(in);
    sh.Set(0, in.Number<T>());
    sh.Set(1, in.Number<T>());
    sh.Set(2, in.Number<T>());
    sh.Set(3, in.Number<T>());
    const T n = sh[0], d = sh[1];
    const mpz_class x = Val(n), y = Val(d);
    const T q = FromMpz<T>(Quotient(x, y)), r = FromMpz<T>(Remainder(x, y));
    const bool with_remainder = (in.Byte() & 1) != 0;
    const auto before = sh.object;
    const auto say = [&] {
      return Say(Type(), std::string(with_remainder ? "DivMod(n, d, q, &r)" : "DivMod(n, d, q)") +
                             sh.Describe({"n", "d", "q", "r"}),
                 "n", n, "d", d);
    };
    if (with_remainder) {
      DivMod(sh[0], sh[1], sh[2], &sh[3]);
      sh.ExpectStores(before, std::array<std::pair<std::size_t, T>, 2>{{{2, q}, {3, r}}}, say);
    } else {
      DivMod(sh[0], sh[1], sh[2]);
      // The object of r is not passed in this form, yet it is still checked: it must keep its old
      // value unless it is also the object of q.
      sh.ExpectStores(before, std::array<std::pair<std::size_t, T>, 1>{{{2, q}}}, say);
    }
  }

  // DivWide (unsigned) or DivWideSat (signed): the dividend high·2^BITS + low.
  static void WideDivision(Input& in) {
    const bool reduce = (in.Byte() & 1) != 0;  // make the quotient fit, mostly
    if constexpr (!kSigned) {
      Shared<T, 5> sh(in);
      const T d0 = in.Number<T>();
      T high = in.Number<T>();
      // A high part below the divisor is exactly the condition for the quotient to fit in BITS
      // bits. The divisor is then stored first, so if high shares its object, high equals d and
      // the quotient does not fit after all.
      if (reduce && !d0.IsZero()) high = FromMpz<T>(UValue(high) % UValue(d0));
      sh.Set(1, d0);
      sh.Set(0, high);
      sh.Set(2, in.Number<T>());
      sh.Set(3, in.Number<T>());
      sh.Set(4, in.Number<T>());
      const T h = sh[0], d = sh[1], l = sh[2];
      const mpz_class hv = UValue(h), dv = UValue(d), num = hv * Pow2(BITS) + UValue(l);
      // With BITS = 32, high = 1, d = 2, low = 0 gives 2^31, which fits, while high = 2 with the
      // same d would give 2^32. A quotient that does not fit is expected as all ones with
      // remainder 0. A zero divisor falls into that case too, so GMP is never asked to divide by
      // zero here.
      const bool fits = hv < dv;
      const T q = fits ? FromMpz<T>(num / dv) : ~T(), r = fits ? FromMpz<T>(num % dv) : T();
      const bool with_remainder = (in.Byte() & 1) != 0;
      const auto before = sh.object;
      const auto say = [&] {
        return Say(Type(), std::string(with_remainder ? "DivWide(high, d, low, q, &r)" : "DivWide(high, d, low, q)") +
                               sh.Describe({"high", "d", "low", "q", "r"}),
                   "high", h, "d", d, "low", l);
      };
      if (with_remainder) {
        DivWide(sh[0], sh[1], sh[2], sh[3], &sh[4]);
        sh.ExpectStores(before, std::array<std::pair<std::size_t, T>, 2>{{{3, q}, {4, r}}}, say);
      } else {
        DivWide(sh[0], sh[1], sh[2], sh[3]);
        sh.ExpectStores(before, std::array<std::pair<std::size_t, T>, 1>{{{3, q}}}, say);
      }
    } else {
      Shared<T, 3> sh(in);
      const T d0 = in.Number<T>();
      T high = in.Number<T>();
      if (reduce) high = FromMpz<T>(Remainder(SValue(high), SValue(d0)));
      sh.Set(1, d0);
      sh.Set(0, high);
      sh.Set(2, in.Number<T>());
      // Low is unsigned even though the type is signed, so it is a separate variable that takes no
      // part in the sharing.
      const U low = in.Number<U>();
      const T h = sh[0], d = sh[1];
      const mpz_class hv = SValue(h), dv = SValue(d), num = hv * Pow2(BITS) + UValue(low);
      const bool negative = hv < 0, divisor_negative = dv < 0;
      const mpz_class mag = abs(num), dmag = abs(dv);
      mpz_class want;
      // This holds when the magnitude of the quotient is at least 2^BITS, and also for any zero
      // divisor, which then counts as positive: a negative dividend gives the lowest value and any
      // other the largest. A smaller quotient is divided as magnitudes, given its sign, and
      // reduced modulo 2^BITS by FromMpz.
      if (Floor2(mag, BITS) >= dmag) {
        want = negative == divisor_negative ? mpz_class(Pow2(BITS - 1) - 1) : mpz_class(-Pow2(BITS - 1));
      } else {
        want = mag / dmag;
        if (negative != divisor_negative) want = -want;
      }
      const auto before = sh.object;
      DivWideSat(sh[0], sh[1], low, sh[2]);
      sh.ExpectStores(before, std::array<std::pair<std::size_t, T>, 1>{{{2, FromMpz<T>(want)}}}, [&] {
        return Say(Type(), "DivWideSat(high, d, low, q)" + sh.Describe({"high", "d", "q"}), "high", h,
                   "d", d, "low", low);
      });
    }
  }

  // The method code and multiplier of RecipPrepare for the magnitude m of the divisor, by the
  // definition: the multiplier is ceil(2^(BITS+L) / m) - 2^BITS, halved while it is even.
  // A multiplier of -1 stands for "left unchanged".
  static std::pair<int, mpz_class> RecipReference(const mpz_class& m) {
    if (m == 0) return {0, -1};
    if (m == 1) return {1, -1};
    if (m == 2) return {2, -1};
    const int len = static_cast<int>(mpz_sizeinbase(m.get_mpz_t(), 2));
    // A power of two needs only its exponent, kept from bit 4 up: m = 8 has len 4 and gives 3 | (3
    // << 4) = 51. The tests for 1 and 2 must come first, since both are powers of two with codes
    // of their own.
    if (mpz_popcount(m.get_mpz_t()) == 1) return {3 | ((len - 1) << 4), -1};
    // Only unsigned types get here: the one signed magnitude with BITS bits is 2^(BITS-1), which
    // the test above has already taken.
    if (len == static_cast<int>(BITS)) return {4, m};
    const mpz_class below = m - 1;
    // As m is no power of two, 2^(L-1) < m < 2^L, so the rounded-up quotient lies between 2^BITS
    // and 2^(BITS+1) and the multiplier fits once 2^BITS is removed. With BITS = 32 and m = 7, L
    // is 3, the quotient 4908534053, the multiplier 613566757, and the code 6 | (3 << 4) = 54.
    const unsigned L = static_cast<unsigned>(mpz_sizeinbase(below.get_mpz_t(), 2));
    mpz_class mult;
    const mpz_class top = Pow2(BITS + L);
    mpz_cdiv_q(mult.get_mpz_t(), top.get_mpz_t(), m.get_mpz_t());
    mult -= Pow2(BITS);
    int kind = 6, shift = static_cast<int>(L);
    // An even multiplier can take its 2^BITS back and be halved, and it then fits whole, which
    // kind 5 records. With BITS = 32 and m = 3, L is 2 and the multiplier 1431655766; adding 2^32
    // and halving gives 2863311531, which is odd, so the shift stays 1 and the code is 21.
    if (L > 0 && mpz_even_p(mult.get_mpz_t())) {
      kind = 5;
      shift = static_cast<int>(L) - 1;
      mult = (mult + Pow2(BITS)) / 2;
      while (shift > 0 && mpz_even_p(mult.get_mpz_t())) {
        --shift;
        mult /= 2;
      }
    }
    return {kind | (shift << 4), mult};
  }

  // RecipPrepare(d, m), the multiplier object possibly the divisor, then RecipDivide(q, n, m)
  // with every sharing of q, n and m.
  static void Reciprocal(Input& in) {
    Shared<T, 2> prep(in);
    prep.Set(0, in.Number<T>());
    prep.Set(1, in.Number<T>());
    const T d = prep[0];
    const mpz_class dv = Val(d);
    auto [want_code, want_m] = RecipReference(abs(dv));
    // Bit 3 carries the sign of the divisor, between the kind in the low three bits and the shift
    // above: with BITS = 32, d = 3 has code 21 and d = -3 has 29.
    if (dv < 0) want_code |= 8;
    const auto before = prep.object;
    const int code = RecipPrepare(prep[0], prep[1]);
    const auto say_prepare = [&] {
      return Say(Type(), "RecipPrepare(d, m)" + prep.Describe({"d", "m"}), "d", d);
    };
    ExpectValue(code, want_code, say_prepare);
    if (want_m >= 0) {
      prep.ExpectStores(before, std::array<std::pair<std::size_t, T>, 1>{{{1, FromMpz<T>(want_m)}}},
                        say_prepare);
    } else {
      prep.ExpectStores(before, std::array<std::pair<std::size_t, T>, 0>{}, say_prepare);
    }
    // For the codes that leave the multiplier unchanged, m is whatever the object held. The
    // quotient expected below does not depend on it, so RecipDivide must not let such an m affect
    // its result.
    const T m = prep[1];

    Shared<T, 3> sh(in);
    // The multiplier has to be placed first. If n or q shares its object, the later Set is ignored
    // and m survives; in another order RecipDivide could be given a multiplier that does not
    // belong to d.
    sh.Set(2, m);
    sh.Set(1, in.Number<T>());
    sh.Set(0, in.Number<T>());
    const T n = sh[1];
    const auto before_divide = sh.object;
    RecipDivide(sh[0], sh[1], sh[2], code);
    sh.ExpectStores(before_divide,
                    std::array<std::pair<std::size_t, T>, 1>{{{0, FromMpz<T>(Quotient(Val(n), dv))}}},
                    [&] {
                      return Say(Type(), "RecipDivide(q, n, m, code)" + sh.Describe({"q", "n", "m"}),
                                 "n", n, "d", d, "m", m, "code", code);
                    });
  }

  static void OneShotReciprocal(Input& in) {
    const T n = in.Number<T>(), d = in.Number<T>();
    const mpz_class x = Val(n), y = Val(d), q = Quotient(x, y);
    Expect(RecipDiv(n, d), q, [&] { return Say(Type(), "RecipDiv(n, d)", "n", n, "d", d); });
    // The remainder is built from the quotient instead of taken from Remainder, so for d = 0 the
    // expected value is n itself, whereas DivMod is expected to give 0.
    Expect(RecipMod(n, d), x - q * y, [&] { return Say(Type(), "RecipMod(n, d)", "n", n, "d", d); });
  }

  static void One(Input& in) {
    // Two selectors lead to the operators on two full numbers and two to DivMod, giving each twice
    // the share of the others.
    switch (in.Byte() % 16) {
      case 0:
      case 1: {
        const T a = in.Number<T>(), b = in.Number<T>();
        Binary(in, a, b);
        break;
      }
      case 2: {
        const T a = in.Number<T>();
        WithOperand(in, [&](const auto& k) { Binary(in, a, k); });
        break;
      }
      case 3: {
        const T a = in.Number<T>();
        WithOperand(in, [&](const auto& k) { Comparison(in, a, k); });
        break;
      }
      case 4:
        Shifts(in);
        break;
      case 5:
        Bits(in);
        break;
      case 6:
        Unary(in);
        break;
      case 7:
        Products(in);
        break;
      case 8:
        Times10(in);
        break;
      case 9:
        FullProduct(in);
        break;
      case 10:
        ShortDivision(in);
        break;
      case 11:
      case 12:
        LongDivision(in);
        break;
      case 13:
        WideDivision(in);
        break;
      case 14:
        Reciprocal(in);
        break;
      default:
        OneShotReciprocal(in);
        break;
    }
  }
};

}  // namespace
}  // namespace numbers::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numbers::fuzz;
  Input in(data, size);
  while (!in.Empty()) {
#if NUMBERS_FUZZ_WORDS == 0
    switch (in.Byte() % 4) {
      case 0: Cases<Wide<3, kWidthA>>::One(in); break;
      case 1: Cases<Wide<5, kWidthB>>::One(in); break;
      case 2: Cases<Wide<8, kWidthA>>::One(in); break;
      default: Cases<Wide<16, kWidthB>>::One(in); break;
    }
#else
    switch (in.Byte() % 4) {
      case 0: Cases<Family<16>>::One(in); break;
      case 1: Cases<Family<32>>::One(in); break;
      case 2: Cases<Family<64>>::One(in); break;
      default: Cases<Family<64, unsigned long long>>::One(in); break;
    }
#endif
  }
  return 0;
}
