// The Montgomery form, the modular powers (powmod, powmod_secret, montgomery::pow), invmod, and
// the word-step gcd and the seeded isqrt, against GMP at every shape of the unsigned integers:
// two, four, eight and thirty-two words of 64 bits, words of 16 and 32 bits, odd counts of
// words, and the second 64-bit family. Each shape runs a table of edge moduli (0, 1, 3, 2^k -+ 1,
// all ones, the top bit alone plus one, even ones, random of every length) with edge operands
// (0, 1, m - 1, unreduced ones above m, all ones) and exponents (0, 1, all ones), then a random
// sweep; a few values as constant expressions at two widths.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "int_test_util.h"
#include "numbers/montgomery.h"
#include "numbers/numeric.h"

namespace numbers::inttest {
namespace {

using ModularTypes = ::testing::Types<dbluint<16>, quaduint<16>, wideuint<3, 16>, dbluint<32>,
                                      wideuint<3, 32>, quaduint<32>, dbluint<64>, quaduint<64>,
#if !NUMBERS_TEST_ONE_64_BIT_FAMILY
                                      quaduint<64, unsigned long long>,
#endif
                                      wideuint<5, 64>, wideuint<8, 64>, wideuint<32, 64>>;

// dbl16, wide3_32, quad64ull and so on.
struct ModularNames {
  template <class T>
  static std::string GetName(int) {
    std::string name = ShapeName<T>() + std::to_string(T::W);
    if (std::is_same_v<typename T::BASE, unsigned long long>) name += "ull";
    return name;
  }
};

template <class T>
class Modular : public ::testing::Test {};
TYPED_TEST_SUITE(Modular, ModularTypes, ModularNames);

// --- References ----------------------------------------------------------------------------

// b^e mod m, 0 for m = 0.
mpz_class PowRef(const mpz_class& b, const mpz_class& e, const mpz_class& m) {
  mpz_class r;
  if (m != 0) mpz_powm(r.get_mpz_t(), b.get_mpz_t(), e.get_mpz_t(), m.get_mpz_t());
  return r;
}
// v mod m, 0 for m = 0.
mpz_class ModRef(const mpz_class& v, const mpz_class& m) {
  if (m == 0) return 0;
  mpz_class r;
  mpz_fdiv_r(r.get_mpz_t(), v.get_mpz_t(), m.get_mpz_t());
  return r;
}
// 1/a mod m when it exists and m > 1.
std::optional<mpz_class> InverseRef(const mpz_class& a, const mpz_class& m) {
  mpz_class r;
  if (m <= 1 || mpz_invert(r.get_mpz_t(), a.get_mpz_t(), m.get_mpz_t()) == 0) return std::nullopt;
  return r;
}

// --- Operands ------------------------------------------------------------------------------

// A random value of exactly `bits` bits (1 <= bits <= BITS).
template <class T>
T OfLength(unsigned bits) {
  return FromMpz<T>(Mod2(UValue(RandomValue<T>()), bits - 1) + Pow2(bits - 1));
}

// The moduli where Montgomery reduction and the even split change behaviour: 0, 1, 2, 3, small
// odd and even ones, 2^k - 1 and 2^k + 1 at the word, half and full width, all ones, the top bit
// alone and plus one, powers of two times odd numbers, and random odd and even moduli of every
// length.
template <class T>
std::vector<T> EdgeModuli() {
  const unsigned w = T::W, bits = T::BITS;
  std::vector<mpz_class> v = {0,
                              1,
                              2,
                              3,
                              4,
                              6,
                              7,
                              Pow2(w) - 1,
                              Pow2(w) + 1,
                              Pow2(bits / 2) - 1,
                              Pow2(bits / 2) + 1,
                              Pow2(bits - 1) - 1,
                              Pow2(bits - 1),
                              Pow2(bits - 1) + 1,
                              Pow2(bits) - 1,
                              Pow2(bits) - 2,
                              Pow2(bits - 8) * 3,
                              (Pow2(bits - w) - 1) * 2};
  for (unsigned len : {w / 2 + 1, w + 3, bits / 3, bits / 2 + 1, bits - 1, bits}) {
    const mpz_class odd = UValue(OfLength<T>(len)) | 1;
    v.push_back(odd);
    v.push_back(Mod2(odd << (len % 7 + 1), bits));  // even, of any power of two
  }
  std::vector<T> moduli;
  for (const mpz_class& x : v) moduli.push_back(FromMpz<T>(x));
  return moduli;
}

// Operands at the edges of m: 0, 1, 2, m - 1, m, m + 1 and the all-ones value (the last three
// unreduced), and random values below m and over the whole width.
template <class T>
std::vector<T> EdgeOperands(const T& m) {
  const mpz_class mv = UValue(m);
  std::vector<mpz_class> v = {0, 1, 2, mv - 1, mv, mv + 1, Pow2(T::BITS) - 1,
                              ModRef(UValue(RandomValue<T>()), mv), UValue(RandomValue<T>())};
  std::vector<T> operands;
  for (const mpz_class& x : v) operands.push_back(FromMpz<T>(x));
  return operands;
}

template <class T>
std::vector<T> EdgeExponents() {
  return {T(), T(1u), T(2u), ~T(), FromMpz<T>(Pow2(T::BITS - 1) + 1), T(65537u), RandomValue<T>()};
}

// The wide types meet fewer of the pairs of the table: a full-length exponent costs BITS
// squarings.
template <class T>
inline constexpr std::size_t kStride = T::BITS >= 1024 ? 5 : T::BITS >= 512 ? 2 : 1;

template <class T>
std::string Case(const T& b, const T& e, const T& m) {
  return Show(b) + "^" + Show(e) + " mod " + Show(m);
}

// Every power of the three: powmod, powmod_secret (powmod's result for an even modulus), and
// the Montgomery form's pow between to and from.
template <class T>
void CheckPower(const T& b, const T& e, const T& m) {
  const mpz_class want = PowRef(UValue(b), UValue(e), UValue(m));
  EXPECT_TRUE(Same(powmod(b, e, m), want)) << "powmod " << Case(b, e, m);
  EXPECT_TRUE(Same(powmod_secret(b, e, m), want)) << "powmod_secret " << Case(b, e, m);
  const montgomery<T> f(m);
  EXPECT_TRUE(Same(f.from(f.pow(f.to(b), e)), want)) << "montgomery " << Case(b, e, m);
}

// --- Tests -----------------------------------------------------------------------------------

TYPED_TEST(Modular, PowersOverTheEdgeTableAgainstGmp) {
  using T = TypeParam;
  const std::vector<T> moduli = EdgeModuli<T>(), exponents = EdgeExponents<T>();
  std::size_t count = 0;
  for (const T& m : moduli) {
    for (const T& b : EdgeOperands(m)) {
      for (const T& e : exponents) {
        if (count++ % kStride<T> == 0) CheckPower(b, e, m);
      }
    }
  }
}

TYPED_TEST(Modular, PowersOfRandomOperandsAgainstGmp) {
  using T = TypeParam;
  for (int i = 0; i < (T::BITS >= 1024 ? 30 : 300); ++i) {
    T m = RandomValue<T>();
    if (i % 3 != 0) m |= T(1u);  // two thirds odd, the rest of either parity
    CheckPower(RandomValue<T>(), RandomValue<T>(), m);
  }
}

// The form's own operations: to and from, mul, square and one, read back through from; an even
// modulus works on plain residues, where mul is mulmod itself.
TYPED_TEST(Modular, MontgomeryFormAgainstGmp) {
  using T = TypeParam;
  for (const T& m : EdgeModuli<T>()) {
    const montgomery<T> f(m);
    const mpz_class mv = UValue(m);
    const bool odd = m.TestBit(0) != 0;
    EXPECT_EQ(f.modulus(), m);
    EXPECT_TRUE(Same(f.from(f.one()), ModRef(1, mv))) << Show(m);
    EXPECT_TRUE(Same(f.one(), ModRef(odd ? Pow2(T::BITS) : mpz_class(1), mv))) << Show(m);
    const std::vector<T> operands = EdgeOperands(m);
    for (const T& a : operands) {
      const T x = f.to(a);
      EXPECT_TRUE(Same(x, ModRef(UValue(a) * (odd ? Pow2(T::BITS) : mpz_class(1)), mv))) << Show(a) << Show(m);
      EXPECT_TRUE(Same(f.from(x), ModRef(UValue(a), mv))) << Show(a) << Show(m);
      EXPECT_TRUE(Same(f.from(f.square(x)), ModRef(UValue(a) * UValue(a), mv))) << Show(a) << Show(m);
      for (const T& b : operands) {
        const mpz_class product = ModRef(UValue(a) * UValue(b), mv);
        EXPECT_TRUE(Same(f.from(f.mul(x, f.to(b))), product)) << Show(a) << Show(b) << Show(m);
        if (!odd) {
          EXPECT_TRUE(Same(f.mul(a, b), product)) << Show(a) << Show(b) << Show(m);
        }
      }
    }
  }
}

// The inverse where it exists, std::nullopt where it does not (a shared factor, m = 0 or 1),
// for odd and even moduli and operands of any size.
TYPED_TEST(Modular, InvmodAgainstGmp) {
  using T = TypeParam;
  const auto check = [](const T& a, const T& m) {
    const std::optional<mpz_class> want = InverseRef(UValue(a), UValue(m));
    const std::optional<T> got = invmod(a, m);
    ASSERT_EQ(got.has_value(), want.has_value()) << Show(a) << " mod " << Show(m);
    if (want) {
      EXPECT_TRUE(Same(*got, *want)) << Show(a) << " mod " << Show(m);
    }
  };
  for (const T& m : EdgeModuli<T>()) {
    for (const T& a : EdgeOperands(m)) check(a, m);
    check(T(6u), m);  // a factor shared with the even and the small moduli
  }
  for (int i = 0; i < 400; ++i) {
    T m = RandomValue<T>();
    if (i % 2 == 0) m |= T(1u);
    check(RandomValue<T>(), m);
  }
}

// gcd at every length of its operands, and isqrt around squares of every length, where Newton's
// steps from the seed end one above or below the root.
TYPED_TEST(Modular, GcdAndIsqrtAgainstGmp) {
  using T = TypeParam;
  for (int i = 0; i < 600; ++i) {
    const T a = OfLength<T>(1 + static_cast<unsigned>(i) % T::BITS), b = RandomValue<T>();
    const T c = i % 4 == 0 ? FromMpz<T>(UValue(a) << static_cast<unsigned>(i % 7)) : b;  // a common power of two now and then
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), UValue(a).get_mpz_t(), UValue(c).get_mpz_t());
    EXPECT_TRUE(Same(gcd(a, c), g)) << Show(a) << ", " << Show(c);
    const mpz_class k = UValue(OfLength<T>(1 + static_cast<unsigned>(i) % (T::BITS / 2)));
    for (const mpz_class& v : {mpz_class(k * k - 1), mpz_class(k * k), mpz_class(k * k + 2 * k), UValue(a)}) {
      mpz_class want;
      mpz_sqrt(want.get_mpz_t(), v.get_mpz_t());
      EXPECT_TRUE(Same(isqrt(FromMpz<T>(v)), want)) << Show(FromMpz<T>(v));
    }
  }
  EXPECT_TRUE(Same(isqrt(~T()), Pow2(T::BITS / 2) - 1));
}

// Constant evaluation at two widths, an odd count of words among them: Fermat's test of the
// Mersenne prime 2^k - 1 through every power, the form's product, the inverse and the square
// root, and an even modulus of the form and of powmod.
template <class T, int k>
constexpr bool ConstantEvaluation(const T& root) {
  const T p = (T(1u) << k) - T(1u), three = T(3u);
  const montgomery<T> f(p);
  const T inv3 = invmod(three, p).value_or(T());
  const montgomery<T> even(p + T(1u));  // 2^k
  return powmod(three, p - T(1u), p) == T(1u) && powmod_secret(three, p - T(1u), p) == T(1u) &&
         f.from(f.pow(f.to(three), p - T(1u))) == T(1u) &&
         f.from(f.mul(f.to(three), f.to(inv3))) == T(1u) && !invmod(T(2u), p + T(1u)) &&
         even.pow(three, T(4u)) == T(81u) && powmod(three, T(1000u), T(1000000u)) == T(220001u) &&
         gcd(p - T(1u), T(6u)) == T(6u) && isqrt(p) == root;
}
static_assert(ConstantEvaluation<dbluint<64>, 127>(dbluint<64>(13043817825332782212u)));
static_assert(ConstantEvaluation<wideuint<3, 32>, 89>(wideuint<3, 32>(24879108095803u)));

}  // namespace
}  // namespace numbers::inttest
