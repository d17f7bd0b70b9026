// Number theory, checked and saturating arithmetic, and the literals, against GMP: every
// function of every integer type over edge-pattern and random operands, a sample of each as a
// constant expression, and the literals' values at compile time.
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

#include "numbers/literals.h"
#include "numbers/numeric.h"
#include "std_types.h"

namespace numbers::inttest {
namespace {

template <class T>
class Numeric : public ::testing::Test {};
TYPED_TEST_SUITE(Numeric, AllIntegers, StdTypeNames);

template <class T>
class Modular : public ::testing::Test {};
TYPED_TEST_SUITE(Modular, AllUnsigned, StdTypeNames);

template <class T>
constexpr T Small(typename T::BASE w) {
  return detail::FromLowWord<T>(w);
}

TYPED_TEST(Numeric, CheckedAndSaturatingAgainstGmp) {
  using T = TypeParam;
  const mpz_class min = ExactMin<T>(), max = ExactMax<T>();
  struct Op {
    const char* name;
    mpz_class (*exact)(const mpz_class&, const mpz_class&);
    bool (*checked)(const T&, const T&, T&);
    T (*saturating)(const T&, const T&);
  };
  const Op ops[] = {
      {"+", [](const mpz_class& x, const mpz_class& y) { return mpz_class(x + y); }, AddOverflow<T>,
       add_sat<T>},
      {"-", [](const mpz_class& x, const mpz_class& y) { return mpz_class(x - y); }, SubOverflow<T>,
       sub_sat<T>},
      {"*", [](const mpz_class& x, const mpz_class& y) { return mpz_class(x * y); }, MulOverflow<T>,
       mul_sat<T>}};
  ForPairs<T>(
      [&](const T& a, const T& b) {
        for (const Op& op : ops) {
          const mpz_class exact = op.exact(Value(a), Value(b));
          const bool fits = min <= exact && exact <= max;
          T wrapped;
          EXPECT_EQ(op.checked(a, b, wrapped), !fits) << Show(a) << op.name << Show(b);
          EXPECT_TRUE(Same(wrapped, exact)) << Show(a) << op.name << Show(b);
          EXPECT_TRUE(Same(op.saturating(a, b), fits ? exact : exact < min ? min : max))
              << Show(a) << op.name << Show(b);
        }
      },
      2000);
  // The result may be written over an operand.
  T x = ~T();
  EXPECT_EQ(AddOverflow(x, x, x), !T::is_signed);
  EXPECT_TRUE(Same(x, -2));

  constexpr T kMax = std::numeric_limits<T>::max(), kMin = std::numeric_limits<T>::min();
  constexpr T one = Small<T>(1);
  static_assert(add_sat(kMax, one) == kMax && sub_sat(kMin, one) == kMin);
  static_assert(mul_sat(kMax, kMax) == kMax && ![] {
    T r;
    return MulOverflow(std::numeric_limits<T>::max(), Small<T>(1), r);
  }());
}

TYPED_TEST(Numeric, GcdLcmAbsAgainstGmp) {
  using T = TypeParam;
  ForPairs<T>(
      [](const T& a, const T& b) {
        mpz_class g, l;
        mpz_gcd(g.get_mpz_t(), Value(a).get_mpz_t(), Value(b).get_mpz_t());
        mpz_lcm(l.get_mpz_t(), Value(a).get_mpz_t(), Value(b).get_mpz_t());
        EXPECT_TRUE(Same(gcd(a, b), g)) << Show(a) << ", " << Show(b);
        EXPECT_TRUE(Same(lcm(a, b), l)) << Show(a) << ", " << Show(b);
      },
      1000);
  constexpr T kMin = std::numeric_limits<T>::min();
  static_assert(gcd(Small<T>(12), Small<T>(18)) == Small<T>(6));
  static_assert(lcm(Small<T>(4), Small<T>(6)) == Small<T>(12) && lcm(kMin, T()) == T());
  if constexpr (T::is_signed) {
    for (const T& x : EdgeValues<T>(100)) EXPECT_TRUE(Same(abs(x), abs(Value(x)))) << Show(x);
    // The most negative value is its own absolute value, and the gcd of it with itself.
    static_assert(abs(kMin) == kMin && gcd(kMin, kMin) == kMin && gcd(-Small<T>(12), T()) == Small<T>(12));
  }
}

TYPED_TEST(Numeric, PowWrapsAsGmpsPowerModuloTheWidth) {
  using T = TypeParam;
  const unsigned long long exponents[] = {0, 1, 2, 3, 5, T::BITS - 1, T::BITS, T::BITS + 1,
                                          (1ull << 40) + 3, ULLONG_MAX};
  const mpz_class modulus = Pow2(T::BITS);
  for (const T& x : EdgeValues<T>(50)) {
    for (unsigned long long n : exponents) {
      mpz_class want;
      mpz_powm_ui(want.get_mpz_t(), UValue(x).get_mpz_t(), n, modulus.get_mpz_t());
      EXPECT_TRUE(Same(pow(x, n), want)) << Show(x) << "^" << n;
    }
  }
  static_assert(pow(Small<T>(3), 5) == Small<T>(243) && pow(T(), 0) == Small<T>(1));
}

// The remainder of v by m, in [0, m), and 0 for a zero modulus.
mpz_class ModRef(const mpz_class& v, const mpz_class& m) {
  if (m == 0) return 0;
  mpz_class r;
  mpz_fdiv_r(r.get_mpz_t(), v.get_mpz_t(), m.get_mpz_t());
  return r;
}

TYPED_TEST(Modular, AddSubMulModAgainstGmp) {
  using T = TypeParam;
  // Each pair of operands meets one modulus of the edge values, in turn.
  const std::vector<T> moduli = EdgeValues<T>(40);
  std::size_t next = 0;
  ForPairs<T>(
      [&](const T& a, const T& b) {
        const T m = moduli[next++ % moduli.size()];
        const mpz_class x = UValue(a), y = UValue(b), mv = UValue(m);
        EXPECT_TRUE(Same(addmod(a, b, m), ModRef(x + y, mv))) << Show(a) << Show(b) << Show(m);
        EXPECT_TRUE(Same(submod(a, b, m), ModRef(x - y, mv))) << Show(a) << Show(b) << Show(m);
        EXPECT_TRUE(Same(mulmod(a, b, m), ModRef(x * y, mv))) << Show(a) << Show(b) << Show(m);
      },
      2000);
  constexpr T seven = Small<T>(7);
  constexpr T one = Small<T>(1), max = ~T();
  static_assert(addmod(max - one, max - one, max) == max - Small<T>(2));  // the sum carries out
  static_assert(submod(T(), Small<T>(1), seven) == Small<T>(6) && mulmod(~T(), ~T(), T()) == T());
}

TYPED_TEST(Modular, PowmodAgainstGmp) {
  using T = TypeParam;
  const std::vector<T> edges = EdgeValues<T>(0);
  for (int i = 0; i < 400; ++i) {
    // Random operands, with an edge value in one place of every other case.
    T b = RandomValue<T>(), e = RandomValue<T>(), m = RandomValue<T>();
    const T edge = edges[static_cast<std::size_t>(i / 2) % edges.size()];
    if (i % 6 == 1) b = edge;
    if (i % 6 == 3) e = edge;
    if (i % 6 == 5) m = edge;
    mpz_class want;
    if (UValue(m) != 0) {
      mpz_powm(want.get_mpz_t(), UValue(b).get_mpz_t(), UValue(e).get_mpz_t(), UValue(m).get_mpz_t());
    }
    EXPECT_TRUE(Same(powmod(b, e, m), want)) << Show(b) << "^" << Show(e) << " mod " << Show(m);
  }
  static_assert(powmod(Small<T>(3), Small<T>(4), Small<T>(7)) == Small<T>(4));
  static_assert(powmod(Small<T>(3), T(), Small<T>(1)) == T() && powmod(Small<T>(3), T(), T()) == T());
}

TYPED_TEST(Modular, IsqrtAgainstGmp) {
  using T = TypeParam;
  std::vector<T> values = EdgeValues<T>(100);
  // Around squares, where Newton's steps can alternate between two values: k^2 - 1, k^2 and
  // k^2 + 2k, the last value whose root is k.
  for (int i = 0; i < 100; ++i) {
    const mpz_class k = UValue(RandomValue<T>()) >> (T::BITS / 2);
    for (const mpz_class& v : {mpz_class(k * k - 1), mpz_class(k * k), mpz_class(k * k + 2 * k)}) {
      values.push_back(FromMpz<T>(v));
    }
  }
  for (const T& x : values) {
    mpz_class want;
    mpz_sqrt(want.get_mpz_t(), UValue(x).get_mpz_t());
    EXPECT_TRUE(Same(isqrt(x), want)) << Show(x);
  }
  static_assert(isqrt(Small<T>(99)) == Small<T>(9) && isqrt(Small<T>(100)) == Small<T>(10));
}

#if !NUMBERS_TEST_WIDE_SAMPLE
TEST(Literals, ValuesAtCompileTimeAgainstGmp) {
  using namespace numbers::literals;
  // Every base, digit separators, and the largest value of each type.
  static_assert(0_u128 == dbluint<64>() && 0x0_u256 == quaduint<64>() && 0b0_i128 == dblsint<64>() &&
                00_i256 == quadsint<64>());
  static_assert(0b1010'1010_u128 == dbluint<64>(170) && 0252_u128 == dbluint<64>(170) &&
                0xaA_u128 == dbluint<64>(170) && 1'7'0_u128 == dbluint<64>(170));
  static_assert(340282366920938463463374607431768211455_u128 == ~dbluint<64>());
  static_assert(0xFFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF_u128 == ~dbluint<64>());
  static_assert(170141183460469231731687303715884105727_i128 ==
                std::numeric_limits<dblsint<64>>::max());
  static_assert(-1_i128 == dblsint<64>(-1) && -1_i256 == quadsint<64>(-1));
  static_assert(0x7FFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF_i256 ==
                std::numeric_limits<quadsint<64>>::max());
  static_assert(115792089237316195423570985008687907853269984665640564039457584007913129639935_u256 ==
                ~quaduint<64>());

  EXPECT_TRUE(Same(12345678901234567890123456789012345678_u128,
                   mpz_class("12345678901234567890123456789012345678")));
  EXPECT_TRUE(Same(-98765432109876543210987654321_i128, mpz_class("-98765432109876543210987654321")));
  EXPECT_TRUE(Same(0x1234'5678'9abc'def0'fedc'ba98'7654'3210'0f1e'2d3c'4b5a'6978_u256,
                   mpz_class("0x123456789abcdef0fedcba98765432100f1e2d3c4b5a6978", 0)));
  EXPECT_TRUE(Same(0b1'0000000000000000000000000000000000000000000000000000000000000000'1_i256,
                   Pow2(65) + 1));
  EXPECT_TRUE(Same(07777777777777777777777777_u256, mpz_class("7777777777777777777777777", 8)));
}

TEST(Literals, UpperCasePrefixesReadAsLowerCaseOnes) {
  using namespace numbers::literals;
  // 0X and 0B, with separators among the digits and digits of either case, in all four
  // literals: the same values as 0x and 0b (a 0X read as octal or a 0B as hexadecimal would
  // not compile or give another value).
  static_assert(0X1F_u128 == dbluint<64>(31) && 0X1F_i128 == dblsint<64>(31) &&
                0X1F_u256 == quaduint<64>(31) && 0X1F_i256 == quadsint<64>(31));
  static_assert(0B101_u128 == dbluint<64>(5) && 0B101_i128 == dblsint<64>(5) &&
                0B101_u256 == quaduint<64>(5) && 0B101_i256 == quadsint<64>(5));
  static_assert(0XaB'cD_u128 == 0xabcd_u128 && 0B1010'1010_i128 == 0b1010'1010_i128 &&
                0X1'0000'0000'0000'0000_u256 == 0x1'0000'0000'0000'0000_u256 &&
                -0B1'1111'1111_i256 == quadsint<64>(-511));
  static_assert(0XFFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF_u128 == ~dbluint<64>());
  static_assert(0X7FFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF_i128 == std::numeric_limits<dblsint<64>>::max());
  static_assert(0B1111111111111111111111111111111111111111111111111111111111111111'1_u256 ==
                (quaduint<64>(1) << 65) - 1);
  static_assert(0X7FFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF'FFFF_i256 ==
                std::numeric_limits<quadsint<64>>::max());
  EXPECT_TRUE(Same(0XFEDC'BA98'7654'3210'0123'4567'89AB'CDEF'0F1E'2D3C'4B5A'6978_u256,
                   mpz_class("fedcba987654321001234567" "89abcdef0f1e2d3c4b5a6978", 16)));
}

#endif

}  // namespace
}  // namespace numbers::inttest

#if !NUMBERS_TEST_WIDE_SAMPLE
// User code outside the library's namespace, with both namespaces open (the global one named:
// std::numbers makes a plain `numbers` ambiguous there): unqualified calls take the standard
// functions for native operands and the library's for its numbers, none of them ambiguous.
namespace {

TEST(NumericLookup, StandardAndLibraryNamesSideBySide) {
  using namespace std;
  using namespace ::numbers;
  const dblsint<32> a = dblsint<32>(-12), b = dblsint<32>(18);
  EXPECT_EQ(gcd(-12, 18), static_cast<int>(gcd(a, b)));
  EXPECT_EQ(lcm(-12, 18), static_cast<int>(lcm(a, b)));
  EXPECT_EQ(abs(-12), static_cast<int>(abs(a)));
  EXPECT_EQ(pow(2.0, 10), static_cast<double>(pow(dbluint<32>(2u), 10)));
}

}  // namespace
#endif
