// dblfix and quadfix against exact references: the raw values as GMP integers for products,
// quotients, remainders, integer operands and comparisons; the exact value of a double for
// FromDouble; the exact rounded decimal expansion for ToChars and the exact truncation of the
// parsed decimal, saturated at the range, for FromText.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "int_test_util.h"
#include "numbers/fix.h"

namespace numbers::inttest {
namespace {

template <class X>
using Raw = typename X::raw_type;

template <class X>
mpz_class RawValue(const X& x) {
  return SValue(x.Raw());
}
template <class X>
X FixFromMpz(const mpz_class& v) {
  return X::FromRaw(FromMpz<Raw<X>>(v));
}
template <class X>
std::string ShowFix(const X& x) {
  return Show(x.Raw());
}
template <class X>
::testing::AssertionResult SameFix(const X& got, const mpz_class& want) {
  return Same(got.Raw(), want);
}

// Random raw values of every length and both signs, and the edges.
template <class X>
std::vector<X> FixValues(int random = 60) {
  std::vector<X> v;
  for (const auto& r : EdgeValues<Raw<X>>(random)) v.push_back(X::FromRaw(r));
  for (int k : {0, 1, 2, 3, 5, 10, 123, -1, -3, -10}) v.push_back(X(static_cast<typename X::SBASE>(k)));
  return v;
}

mpz_class FloorDiv2(const mpz_class& v, unsigned bits) {
  mpz_class r;
  mpz_fdiv_q_2exp(r.get_mpz_t(), v.get_mpz_t(), bits);
  return r;
}

struct FixNames {
  template <class X>
  static std::string GetName(int) {
    std::string name = X::kWords == 2 ? "dblfix" : "quadfix";
    name += std::to_string(X::W);
    if (std::is_same_v<typename X::BASE, unsigned long long>) name += "ull";
    return name;
  }
};

template <class X>
class Fix : public ::testing::Test {};
using FixTypes = ::testing::Types<NUMBERS_TEST_FAMILIES(dblfix),
                                  quadfix<16>, quadfix<32>, quadfix<64>>;
TYPED_TEST_SUITE(Fix, FixTypes, FixNames);

// The quotient of the widened dividend R_x · 2^F by R_y as the library forms it: saturated when
// its magnitude needs more than B bits (a zero divisor among them), else wrapped to B bits.
template <class X>
mpz_class SaturatingFixQuotient(const mpz_class& x, const mpz_class& y) {
  const mpz_class n = x << X::F;
  const bool negative = (n < 0) != (y < 0);
  const mpz_class q = y == 0 ? Pow2(X::BITS) : mpz_class(abs(n) / abs(y));
  if (q >= Pow2(X::BITS)) return negative ? mpz_class(-Pow2(X::BITS - 1)) : Pow2(X::BITS - 1) - 1;
  return negative ? mpz_class(-q) : q;
}

TYPED_TEST(Fix, ProductsQuotientsAndRemaindersOfTwoFixedValues) {
  using X = TypeParam;
  const std::vector<X> values = FixValues<X>();
  for (const X& a : values) {
    for (const X& b : values) {
      const mpz_class x = RawValue(a), y = RawValue(b);
      const auto ctx = [&] { return ShowFix(a) + " , " + ShowFix(b); };
      EXPECT_TRUE(SameFix(a * b, FloorDiv2(x * y, X::F))) << ctx();
      EXPECT_TRUE(SameFix(FixMul(a, b), FloorDiv2(x * y, X::F))) << ctx();
      EXPECT_TRUE(SameFix(a / b, SaturatingFixQuotient<X>(x, y))) << ctx();
      EXPECT_TRUE(SameFix(a % b, y == 0 ? mpz_class(0) : mpz_class(x % y))) << ctx();  // % truncates
      X c = a;
      c *= c;  // the result over the operand
      EXPECT_TRUE(SameFix(c, FloorDiv2(x * x, X::F))) << ctx();
    }
    const mpz_class x = RawValue(a);
    EXPECT_TRUE(SameFix(Recip(a), SaturatingFixQuotient<X>(Pow2(X::F), x))) << ShowFix(a);
  }
}

TYPED_TEST(Fix, IntegerOperandsAreScaledWhereTheyStandForNumbers) {
  using X = TypeParam;
  using SB = typename X::SBASE;
  using SH = typename X::SHBASE;
  for (const X& a : FixValues<X>()) {
    const mpz_class x = RawValue(a);
    for (const auto& wr : EdgeWords<Raw<X>>(6)) {
      const auto w = static_cast<SB>(wr);
      const auto h = static_cast<SH>(wr);
      const mpz_class v = Mpz(w), vh = Mpz(h), scaled = v << X::F, scaled_h = vh << X::F;
      const auto ctx = [&] { return ShowFix(a) + " , " + HexWord(w); };
      EXPECT_TRUE(SameFix(a + w, x + scaled) && SameFix(w + a, x + scaled)) << ctx();
      EXPECT_TRUE(SameFix(a - w, x - scaled) && SameFix(w - a, scaled - x)) << ctx();
      EXPECT_TRUE(SameFix(a & w, x & scaled) && SameFix(w | a, x | scaled)) << ctx();
      EXPECT_TRUE(SameFix(a ^ w, x ^ scaled)) << ctx();
      // Products and quotients by an integer work on the raw value.
      EXPECT_TRUE(SameFix(a * w, x * v) && SameFix(w * a, x * v)) << ctx();
      EXPECT_TRUE(SameFix(a / w, v == 0 ? mpz_class(x < 0 ? 1 : -1) : mpz_class(x / v))) << ctx();
      EXPECT_TRUE(SameFix(a / h, vh == 0 ? mpz_class(x < 0 ? 1 : -1) : mpz_class(x / vh)))
          << ctx();
      // Remainders by the integer taken as a fixed value.
      EXPECT_TRUE(SameFix(a % w, v == 0 ? mpz_class(0) : mpz_class(x % scaled))) << ctx();
      EXPECT_TRUE(SameFix(a % h, vh == 0 ? mpz_class(0) : mpz_class(x % scaled_h))) << ctx();
      EXPECT_EQ(a == w, x == scaled) << ctx();
      EXPECT_EQ(a < w, x < scaled) << ctx();
      EXPECT_EQ(a <= w, x <= scaled) << ctx();
      EXPECT_EQ(w < a, scaled < x) << ctx();
      EXPECT_EQ(w >= a, scaled >= x) << ctx();
    }
    X t = a;
    Mul10(t);
    EXPECT_TRUE(SameFix(t, x * 10)) << ShowFix(a);
    Div10(a, t);
    EXPECT_TRUE(SameFix(t, x / 10)) << ShowFix(a);
    t = a;
    ++t;
    EXPECT_TRUE(SameFix(t, x + Pow2(X::F))) << ShowFix(a);
    EXPECT_TRUE(SameFix(t--, x + Pow2(X::F)) && SameFix(t, x)) << ShowFix(a);
  }
}

// The worked values of 32.32: the same in both shapes of that format.
TYPED_TEST(Fix, WorkedValuesOfTheFormat) {
  using X = TypeParam;
  if constexpr (X::F == 32) {
    const X one = 1, half = X::FromDouble(0.5), unit = X::FromRaw(Raw<X>(1));
    EXPECT_TRUE(FixMul(-unit, half) == -unit && FixMul(unit, half).IsZero());
    EXPECT_TRUE(FixMul(X(-1), X(-1)) == one && FixMul(X::FromDouble(65536.0), X::FromDouble(65536.0)).IsZero());
    EXPECT_TRUE(SameFix(one / X(3), 0x55555555) && SameFix(X(-1) / X(3), -0x55555555));
    EXPECT_TRUE(X(5) / X() == X::Largest() && X(-5) / X() == X::MostNegative());
    EXPECT_TRUE(X() / X() == X::Largest());
    EXPECT_TRUE(X::FromDouble(1073741824.0) / half == X::MostNegative());  // 2^31 wraps
    EXPECT_TRUE(X::FromDouble(2147483647.0) / unit == X::Largest());
    EXPECT_TRUE(Recip(one) == one && Recip(X(2)) == half && Recip(unit) == X::Largest());
    EXPECT_TRUE(X::FromDouble(7.25) % 3 == X::FromDouble(1.25));
    EXPECT_TRUE(X::FromDouble(-7.25) % 3 == X::FromDouble(-1.25));
    EXPECT_TRUE(X::FromDouble(25.5) % 10 == X::FromDouble(5.5));
    EXPECT_TRUE(X::FromDouble(5.0) <= 5 && !(X::FromDouble(5.0) + unit <= 5));
    EXPECT_TRUE(X::FromDouble(5.0) + unit > 5 && X::FromDouble(-1.5) < -1);
    EXPECT_FALSE(one + unit == 1);
  }
}

// x · 2^F truncated toward zero, saturated at the range, NaN to 0: against the exact value of
// the double.
template <class X>
mpz_class ExactScaled(double d) {
  if (std::isnan(d)) return 0;
  const mpz_class limit = Pow2(X::I - 1) << X::F;
  if (std::isinf(d)) return d > 0 ? mpz_class(limit - 1) : mpz_class(-limit);
  int e = 0;
  const double m = std::frexp(d, &e);  // d = m · 2^e, |m| in [0.5, 1)
  const mpz_class mantissa(std::ldexp(m, 53));   // exact
  const int shift = e - 53 + static_cast<int>(X::F);
  mpz_class v = mantissa;
  if (shift >= 0) {
    v <<= static_cast<unsigned>(shift);
  } else {
    mpz_tdiv_q_2exp(v.get_mpz_t(), v.get_mpz_t(), static_cast<unsigned>(-shift));
  }
  if (v >= limit) return limit - 1;
  if (v <= -limit) return -limit;
  return v;
}

TYPED_TEST(Fix, FromDoubleTruncatesTheExactValue) {
  using X = TypeParam;
  std::vector<double> doubles = {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 1e-300, -1e-300,
                                 std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(),
                                 std::ldexp(1.0, static_cast<int>(X::I) - 1),
                                 -std::ldexp(1.0, static_cast<int>(X::I) - 1),
                                 std::nextafter(std::ldexp(1.0, static_cast<int>(X::I) - 1), 0.0),
                                 -std::nextafter(std::ldexp(1.0, static_cast<int>(X::I) - 1), 0.0),
                                 std::ldexp(1.0, -static_cast<int>(X::F)),
                                 std::ldexp(1.0, -static_cast<int>(X::F) - 8),
                                 -std::ldexp(1.0, -static_cast<int>(X::F) - 8)};
  // Arbitrary 64-bit patterns: every exponent, both signs, subnormals.
  for (int i = 0; i < 4000; ++i) {
    const std::uint64_t bits = Rng()();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    doubles.push_back(d);
    doubles.push_back(std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(i % 200) - 100));
  }
  for (double d : doubles) EXPECT_TRUE(SameFix(X::FromDouble(d), ExactScaled<X>(d))) << d;
}

// The decimal form from the exact value: the magnitude rounded half up at the last fraction
// digit, the integer digits of the magnitude, trailing zeros and a bare point dropped.
template <class X>
std::string ExactText(const X& x) {
  const mpz_class r = RawValue(x);
  if (r == 0) return "0";
  const mpz_class m = abs(r);
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, X::kFracDigits);
  const mpz_class n = FloorDiv2(m * scale * 2 + Pow2(X::F), X::F + 1);  // round half up
  std::string digits = n.get_str();
  if (digits.size() <= static_cast<std::size_t>(X::kFracDigits))
    digits.insert(0, static_cast<std::size_t>(X::kFracDigits) + 1 - digits.size(), '0');
  std::string s = digits.substr(0, digits.size() - static_cast<std::size_t>(X::kFracDigits));
  std::string frac = digits.substr(digits.size() - static_cast<std::size_t>(X::kFracDigits));
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) s += "." + frac;
  return (r < 0 ? "-" : "") + s;
}

TYPED_TEST(Fix, ToCharsIsTheExactRoundedDecimal) {
  using X = TypeParam;
  for (const X& x : FixValues<X>(400)) {
    char buf[X::kTextLen + 8];
    std::memset(buf, 'z', sizeof buf);
    const int n = ToChars(buf, x);
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), ExactText(x)) << ShowFix(x);
    EXPECT_EQ(buf[n], '\0');
    EXPECT_EQ(buf[X::kTextLen], 'z');  // never beyond the buffer
    const text t = ToText(x);
    EXPECT_EQ(std::string(t.Chars(), static_cast<std::size_t>(t.Length())), ExactText(x));
  }
  EXPECT_EQ(ToChars(nullptr, X(1)), 0);
}

// With less room than the type's own buffer, the fraction digits that do not fit are cut and
// nothing is written beyond the room; where a carry through nines adds an integer digit, only
// the characters that no longer fit go, and those are zeros that the output strips anyway.
TYPED_TEST(Fix, ToCharsStaysWithinASmallerBuffer) {
  using X = TypeParam;
  std::vector<X> values = FixValues<X>(40);
  X nines;
  const std::string s = "9." + std::string(static_cast<std::size_t>(X::kFracDigits) + 2, '9');
  FromText(nines, s.data(), static_cast<int>(s.size()));
  values.push_back(nines);
  values.push_back(-nines);
  for (const X& x : values) {
    const std::string full = ExactText(x);
    for (int capacity = 3; capacity <= X::kTextLen; ++capacity) {
      char buf[X::kTextLen + 8];
      std::memset(buf, 'z', sizeof buf);
      const int n = detail::FixChars(buf, x, capacity);
      EXPECT_LT(n, capacity) << ShowFix(x) << " in " << capacity;
      EXPECT_EQ(buf[capacity], 'z') << ShowFix(x) << " in " << capacity;
      EXPECT_EQ(buf[n], '\0');
      if (static_cast<std::size_t>(capacity) > full.size() + 2) {
        EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), full) << capacity;
      }
    }
  }
  if constexpr (X::F == 32) {
    char buf[X::kTextLen];
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(ToChars(buf, nines))), "10");
  }
}

// The parse: the magnitude truncated to F fraction bits, the sign applied, and beyond the
// range the end of the range on its side.
template <class X>
mpz_class ExactParse(const std::string& integer, const std::string& fraction, bool negative) {
  mpz_class v = integer.empty() ? mpz_class(0) : mpz_class(integer, 10);
  v <<= X::F;
  if (!fraction.empty()) {
    mpz_class den;
    mpz_ui_pow_ui(den.get_mpz_t(), 10, fraction.size());
    v += (mpz_class(fraction, 10) << X::F) / den;
  }
  if (negative) v = -v;
  const mpz_class top = Pow2(X::BITS - 1);
  return v >= top ? mpz_class(top - 1) : v < -top ? mpz_class(-top) : v;
}

TYPED_TEST(Fix, FromTextTruncatesTheParsedDecimal) {
  using X = TypeParam;
  struct Case {
    const char* in;
    int len;
    int consumed;
  };
  const Case cases[] = {{"  -+-12.5x", 10, 9}, {"3,25", 4, 4}, {".5", 2, 2}, {"1.", 2, 2},
                        {"", 0, 0},           {"-", 1, 1},    {"7.25", 3, 3}, {"1.5\0" "9", 5, 3},
                        // Signs, blanks and a point past the length are not read.
                        {"- 5", 1, 1},        {"-7", 0, 0},   {"+-", 1, 1},   {"12.5", 2, 2}};
  for (const Case& c : cases) {
    X x = 1;
    EXPECT_EQ(FromText(x, c.in, c.len), c.consumed) << c.in;
    const std::string s(c.in, static_cast<std::size_t>(c.consumed));
    std::string integer, fraction;
    bool negative = false, point = false;
    for (char ch : s) {
      if (ch == '-') negative = !negative;
      if (ch == '.' || ch == ',') point = true;
      if (ch >= '0' && ch <= '9') (point ? fraction : integer) += ch;
    }
    EXPECT_TRUE(SameFix(x, ExactParse<X>(integer, fraction, negative))) << c.in;
  }
  // Beyond the range, the end on its side, however far beyond.
  const std::string top = Pow2(X::I - 1).get_str(), nines(60, '9');
  const struct {
    std::string in;
    X want;
  } ends[] = {{top, X::Largest()},
              {"--" + top + ".5", X::Largest()},
              {nines + "." + nines, X::Largest()},
              {"-" + top, X::MostNegative()},  // within the range
              {"- " + top + "." + nines, X::MostNegative()},
              {"-" + nines, X::MostNegative()}};
  for (const auto& c : ends) {
    X x;
    EXPECT_EQ(FromText(x, c.in.data(), static_cast<int>(c.in.size())),
              static_cast<int>(c.in.size()));
    EXPECT_TRUE(x == c.want) << c.in;
  }
  // A text of length 0, the shared empty one or a block of its own, gives 0 and consumes nothing.
  for (const text& t : {text(), text("")}) {
    X x = 1;
    EXPECT_EQ(FromText(x, t), 0);
    EXPECT_TRUE(x.IsZero());
  }
  // Random decimals of many digits, and the text forms of random values, which parse back to
  // within the rounding of the output.
  for (int i = 0; i < 500; ++i) {
    std::string integer = std::to_string(Rng()() % 100000), fraction;
    for (int k = static_cast<int>(Rng()() % 60); k > 0; --k)
      fraction += static_cast<char>('0' + Rng()() % 10);
    const bool negative = Rng()() & 1;
    const std::string s = (negative ? "-" : "") + integer + "." + fraction;
    X x;
    EXPECT_EQ(FromText(x, s.data(), static_cast<int>(s.size())), static_cast<int>(s.size()));
    EXPECT_TRUE(SameFix(x, ExactParse<X>(integer, fraction, negative))) << s;
  }
  // The output rounds by at most half a unit of its last digit, the parse truncates by less
  // than one unit of the raw value: 3 units for 32 fraction bits and 9 digits. Where the
  // largest value's text rounds up to 2^(I-1), it reads back as the largest value.
  mpz_class ten_d;
  mpz_ui_pow_ui(ten_d.get_mpz_t(), 10, X::kFracDigits);
  const mpz_class slack = Pow2(X::F) / (2 * ten_d) + 1;
  if constexpr (X::F == 32) {
    EXPECT_EQ(slack, 3);
  }
  for (const X& x : FixValues<X>(200)) {
    X back;
    FromText(back, ToText(x));
    const mpz_class d = RawValue(back) - RawValue(x);
    EXPECT_TRUE(abs(d) <= slack) << ShowFix(x) << " came back as " << ShowFix(back);
  }
}

TYPED_TEST(Fix, WordOperationsOnTheRawValue) {
  using X = TypeParam;
  for (const X& a : FixValues<X>(20)) {
    const mpz_class x = RawValue(a);
    for (int n : {0, 1, 12, static_cast<int>(X::BITS) - 1}) {
      EXPECT_TRUE(SameFix(a << n, x << static_cast<unsigned>(n))) << ShowFix(a) << " << " << n;
      EXPECT_TRUE(SameFix(a >> n, FloorDiv2(x, static_cast<unsigned>(n)))) << ShowFix(a);
    }
    X b = a;
    b.FlipBit(3);
    EXPECT_EQ(b.TestBit(3), 1 - a.TestBit(3));
    EXPECT_EQ(static_cast<bool>(a), x != 0);
    EXPECT_EQ(a.IsOne(), x == Pow2(X::F));
    EXPECT_TRUE(SameFix(-a, -x) && SameFix(~a, -x - 1));
    X c = X::FromRaw(~a.Raw());
    Swap(b, c);
    EXPECT_TRUE(SameFix(b, -x - 1) && SameFix(c, RawValue(a) ^ 8)) << ShowFix(a);
    Swap(b, b);
    EXPECT_TRUE(SameFix(b, -x - 1)) << ShowFix(a);
  }
}

// The operand forms of the two-word fixed value in the four-word type.
template <class Q>
class QuadFix : public ::testing::Test {};
using QuadFixTypes = ::testing::Types<quadfix<16>, quadfix<32>, quadfix<64>>;
TYPED_TEST_SUITE(QuadFix, QuadFixTypes, FixNames);

TYPED_TEST(QuadFix, TwoWordFixedOperandsConvertExactly) {
  using Q = TypeParam;
  using D = typename Q::narrow_type;
  const std::vector<D> narrow = FixValues<D>(30);
  for (const Q& a : FixValues<Q>(30)) {
    const mpz_class x = RawValue(a);
    for (const D& d : narrow) {
      const mpz_class v = RawValue(d) << Q::W;  // the same number in the wider format
      const auto ctx = [&] { return ShowFix(a) + " , " + ShowFix(d); };
      EXPECT_TRUE(SameFix(Q(d), v)) << ctx();
      EXPECT_TRUE(SameFix(a + d, x + v) && SameFix(d + a, x + v) && SameFix(d - a, v - x)) << ctx();
      EXPECT_TRUE(SameFix(a & d, x & v) && SameFix(d | a, x | v) && SameFix(a ^ d, x ^ v)) << ctx();
      EXPECT_TRUE(SameFix(a * d, FloorDiv2(x * v, Q::F)) && SameFix(d * a, FloorDiv2(x * v, Q::F)))
          << ctx();
      EXPECT_TRUE(SameFix(a / d, SaturatingFixQuotient<Q>(x, v))) << ctx();
      EXPECT_TRUE(SameFix(a % d, v == 0 ? mpz_class(0) : mpz_class(x % v))) << ctx();
      EXPECT_EQ(a < d, x < v) << ctx();
      EXPECT_EQ(a == d, x == v) << ctx();
      EXPECT_TRUE(SameFix(Q::Mul(d, narrow[3]), RawValue(d) * RawValue(narrow[3]))) << ctx();
      // The products by a word and the negation keep the four-word range: (d converted) · w
      // and -(d converted), neither modulo the two-word width.
      const auto w = static_cast<typename Q::SBASE>(narrow[5].Raw().N1);
      EXPECT_TRUE(SameFix(Q::Mul(d, w), v * w) && SameFix(Q::Mul(w, d), v * w)) << ctx();
      EXPECT_TRUE(SameFix(Q::Negate(d), -v)) << ctx();
    }
  }
  const D one_and_half = D::FromDouble(1.5), minus = D::FromDouble(-2.25);
  EXPECT_TRUE(Q::Mul(one_and_half, minus) == Q::FromDouble(-3.375));
  EXPECT_TRUE(SameFix(Q(D::FromRaw(typename D::raw_type(-1))), -Pow2(Q::W)));
}

}  // namespace
}  // namespace numbers::inttest
