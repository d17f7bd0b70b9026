// The standard face of the fixed-point text against exact decimal arithmetic (GMP): to_chars
// writes the shortest decimal that from_chars reads back (found here by a search over every
// count of fraction digits), to_chars with a precision the exact value rounded half to even
// (exact ties built on purpose), with the edges of the range and, for dblfix<16>, every
// fraction. Then every text routine of both families of types in constant expressions.
#include <charconv>
#include <string>
#include <system_error>

#include "numbers/charconv.h"
#include "numbers/decimal.h"
#include "std_types.h"

namespace numbers::inttest {
namespace {

template <class T>
class FixText : public ::testing::Test {};
TYPED_TEST_SUITE(FixText, AllFixed, StdTypeNames);

mpz_class Pow10(unsigned k) {
  mpz_class t;
  mpz_ui_pow_ui(t.get_mpz_t(), 10, k);
  return t;
}

// n / 10^k in decimal with exactly k fraction digits, and a '-' before it when negative.
std::string Decimal(const mpz_class& n, unsigned k, bool negative) {
  std::string s = n.get_str();
  if (s.size() <= k) s.insert(0, k + 1 - s.size(), '0');
  if (k > 0) s.insert(s.end() - k, '.');
  return negative ? '-' + s : s;
}

// The shortest decimal that reads back to x: the first count of fraction digits k at which
// some multiple of 10^-k lies in [m, m + 1) / 2^F (m the magnitude in raw units), and the
// smallest such multiple.
template <class X>
std::string ShortestOf(const X& x) {
  const mpz_class r = Exact(x), m = abs(r), unit = Pow2(X::F);
  for (unsigned k = 0;; ++k) {
    mpz_class n;
    mpz_cdiv_q(n.get_mpz_t(), mpz_class(m * Pow10(k)).get_mpz_t(), unit.get_mpz_t());
    if (n * unit < (m + 1) * Pow10(k)) return Decimal(n, k, r < 0);
  }
}

// x with exactly p fraction digits, the exact value rounded half to even; no '-' on a zero.
template <class X>
std::string RoundedOf(const X& x, unsigned p) {
  const mpz_class r = Exact(x), scaled = abs(r) * Pow10(p), unit = Pow2(X::F);
  mpz_class q = Floor2(scaled, X::F);
  const mpz_class twice = 2 * (scaled - q * unit);
  if (twice > unit || (twice == unit && mpz_odd_p(q.get_mpz_t()))) ++q;
  return Decimal(q, p, r < 0 && q != 0);
}

template <class X>
std::string Shortest(const X& x) {
  char buf[X::kTextLen];
  const auto r = to_chars(buf, buf + sizeof buf, x);
  EXPECT_EQ(r.ec, std::errc{});
  return {buf, r.ptr};
}
template <class X>
std::string Rounded(const X& x, int p) {
  std::string buf(static_cast<std::size_t>(static_cast<int>(X::BITS) + (p < 0 ? 6 : p) + 8), '#');
  const auto r = to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, p);
  EXPECT_EQ(r.ec, std::errc{});
  return {buf.data(), r.ptr};
}

// The edge values, random ones, ±1 and 2 units, the ends of the range, the powers of ten and
// the values one unit below them, and the values of short decimals (whose shortest text
// carries through nines or is shorter still).
template <class X>
std::vector<X> TextValues() {
  std::vector<X> v = StdEdgeValues<X>(300);
  for (int units : {1, 2, -1, -2}) v.push_back(OfExact<X>(units));
  v.push_back(X::Largest());
  v.push_back(X::MostNegative());
  for (unsigned k = 0; Pow10(k) < Pow2(X::I - 1); ++k) {
    const mpz_class ten = Pow10(k) << X::F;
    for (const mpz_class& e : {ten, mpz_class(ten - 1), mpz_class(1 - ten), mpz_class(-ten)})
      v.push_back(OfExact<X>(e));
  }
  std::mt19937_64& rng = Rng();
  for (int i = 0; i < 200; ++i) {
    std::string s = std::to_string(rng() % 1000) + ".";
    for (int k = static_cast<int>(rng() % (X::kFracDigits + 2)); k >= 0; --k)
      s += static_cast<char>('0' + rng() % 10);
    X x;
    from_chars(s.data(), s.data() + s.size(), x);
    v.push_back(rng() % 2 ? x : -x);
  }
  return v;
}

TYPED_TEST(FixText, ShortestReadsBackAndIsShortest) {
  using X = TypeParam;
  for (const X& x : TextValues<X>()) {
    const std::string s = Shortest(x);
    EXPECT_EQ(s, ShortestOf(x)) << ShowAny(x);
    X back = X(7);
    const auto r = from_chars(s.data(), s.data() + s.size(), back);
    EXPECT_TRUE(r.ec == std::errc{} && r.ptr == s.data() + s.size() && back == x) << s;
  }
  const X unit = OfExact<X>(1);
  // One unit, 2^-F, takes 5, 10, 19 and 39 places for F = 16, 32, 64 and 128.
  const std::size_t places = X::F == 16 ? 5 : X::F == 32 ? 10 : X::F == 64 ? 19 : 39;
  const std::string tiny = "0." + std::string(places - 1, '0') +
                           (X::F == 16   ? "2"
                            : X::F == 32 ? "3"
                            : X::F == 64 ? "1"
                                         : "3");
  const struct {
    X x;
    std::string text;
  } cases[] = {
      {X(), "0"},
      {X(1) / 2, "0.5"},
      {X(-3), "-3"},
      {X::MostNegative(), "-" + Pow2(X::I - 1).get_str()},
      {unit, tiny},  // ToChars rounds it to "0" for 16, 32 and 128 fraction bits
      {-unit, "-" + ShortestOf(unit)},
  };
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.x), c.text) << ShowAny(c.x);
  if constexpr (X::F == 32) {
    EXPECT_EQ(Shortest(X(1) / 10), "0.1");  // 0.1 reads back, though its value is below it
    EXPECT_EQ(Shortest(X::Largest()), "2147483647.9999999998");
  }
  // A range one byte short fails; a short range goes through a copy.
  for (const X& x : {X::Largest(), X::MostNegative(), unit, X(1) / 3}) {
    const std::string s = Shortest(x);
    std::string buf(s.size(), '#');
    EXPECT_EQ(to_chars(buf.data(), buf.data() + buf.size() - 1, x).ec, std::errc::value_too_large);
    const auto r = to_chars(buf.data(), buf.data() + buf.size(), x);
    EXPECT_TRUE(r.ec == std::errc{} && r.ptr == buf.data() + buf.size() && buf == s) << s;
  }
}

// Every fraction of dblfix<16> after the integer parts 0, 1234 and -32767 (an exhaustive loop: the
// release build runs it, and neither the sanitizer build nor memcheck).
TEST(FixText16Exhaustive, EveryFraction) {
  using X = dblfix<16>;
  for (std::uint32_t f = 0; f < 65536; ++f) {
    for (const int whole : {0, 1234, -32767}) {
      const mpz_class m = mpz_class(std::abs(whole)) * Pow2(16) + f;
      const X x = OfExact<X>(whole < 0 ? mpz_class(-m) : m);
      ASSERT_EQ(Shortest(x), ShortestOf(x)) << f;
      for (int p : {0, 1, 3, 4, 5, 9})
        ASSERT_EQ(Rounded(x, p), RoundedOf(x, static_cast<unsigned>(p))) << f;
    }
  }
}

TYPED_TEST(FixText, PrecisionRoundsTheExactValueHalfToEven) {
  using X = TypeParam;
  constexpr int F = static_cast<int>(X::F), D = X::kFracDigits;
  const int precisions[] = {0, 1, 2, 3, D - 1, D, D + 1, F - 1, F, F + 3};
  for (const X& x : TextValues<X>()) {
    for (int p : precisions) {
      EXPECT_EQ(Rounded(x, p), RoundedOf(x, static_cast<unsigned>(p))) << ShowAny(x) << " ." << p;
    }
  }
  // Exact ties: an odd multiple of 2^(F-1-p) units has p + 1 fraction digits, the last a 5,
  // and rounds to the even neighbour at p digits; both signs, at every precision.
  std::mt19937_64& rng = Rng();
  for (int p = 0; p < F; ++p) {
    for (int i = 0; i < 4; ++i) {
      const mpz_class odd = 2 * mpz_class(static_cast<unsigned long>(rng() % 100000)) + 1;
      const mpz_class raw = odd * Pow2(static_cast<unsigned>(F - 1 - p));
      if (raw >= Pow2(X::BITS - 1)) continue;
      for (const X& x : {OfExact<X>(raw), OfExact<X>(-raw)}) {
        const mpz_class scaled = abs(Exact(x)) * Pow10(static_cast<unsigned>(p));
        ASSERT_EQ(2 * (scaled - Floor2(scaled, X::F) * Pow2(X::F)), Pow2(X::F));  // a tie
        EXPECT_EQ(Rounded(x, p), RoundedOf(x, static_cast<unsigned>(p))) << ShowAny(x) << p;
      }
    }
  }
  // Worked values: ties to even, a carry into a new integer digit, no '-' on a zero, the
  // default precision, zeros beyond the exact digits.
  const X eighth = X(1) / 8;
  EXPECT_EQ(Rounded(eighth, 2), "0.12");
  EXPECT_EQ(Rounded(eighth * 3, 2), "0.38");
  EXPECT_EQ(Rounded(X(5) / 2, 0), "2");
  EXPECT_EQ(Rounded(-X(7) / 2, 0), "-4");
  EXPECT_EQ(Rounded(X(10) - OfExact<X>(1), 3), "10.000");
  EXPECT_EQ(Rounded(-OfExact<X>(1), 3), "0.000");
  EXPECT_EQ(Rounded(eighth, -1), "0.125000");
  EXPECT_EQ(Rounded(X(-1), F + 2), "-1." + std::string(static_cast<std::size_t>(F + 2), '0'));
  // Errors: a short range, and any format but fixed.
  char buf[8];
  EXPECT_EQ(to_chars(buf, buf + 4, X(-1), std::chars_format::fixed, 3).ec,
            std::errc::value_too_large);
  EXPECT_EQ(to_chars(buf, buf + 6, X(-1), std::chars_format::fixed, 3).ptr, buf + 6);
  for (const auto fmt :
       {std::chars_format::general, std::chars_format::scientific, std::chars_format::hex}) {
    const auto r = to_chars(buf, buf + sizeof buf, X(1), fmt, 2);
    EXPECT_TRUE(r.ec == std::errc::invalid_argument && r.ptr == buf);
  }
}

// --- Constant evaluation ---------------------------------------------------------------------

// The characters a routine writes into a buffer of its own, compared in a constant expression.
template <std::size_t N>
constexpr bool Equal(const char (&buf)[N], int n, const char* want) {
  int k = 0;
  for (; want[k] != '\0'; ++k) {
    if (k >= n || buf[k] != want[k]) return false;
  }
  return k == n;
}
template <class T>
constexpr bool WritesAndReads(const T& x, const char* shortest, const char* to_text) {
  char buf[256] = {};
  const auto r = to_chars(buf, buf + sizeof buf, x);
  if (!Equal(buf, static_cast<int>(r.ptr - buf), shortest)) return false;
  T y{};
  if (from_chars(buf, r.ptr, y).ec != std::errc{} || !(y == x)) return false;
  T z{};
  if (FromText(z, buf, static_cast<int>(r.ptr - buf)) != r.ptr - buf || !(z == x)) return false;
  const int n = ToChars(buf, x);
  return Equal(buf, n, to_text) && buf[n] == '\0';
}
template <class T>
constexpr bool ReadsBackInBase(const T& x, int base, const char* want) {
  char buf[300] = {};
  const auto r = to_chars(buf, buf + sizeof buf, x, base);
  T y{};
  return Equal(buf, static_cast<int>(r.ptr - buf), want) &&
         from_chars(buf, r.ptr, y, base).ec == std::errc{} && y == x;
}
template <class X>
constexpr bool WritesFixed(const X& x, int p, const char* want) {
  char buf[256] = {};
  const auto r = to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, p);
  return Equal(buf, static_cast<int>(r.ptr - buf), want);
}
template <class X>
constexpr X Parsed(const char* s, int n) {
  X x;
  FromText(x, s, n);
  return x;
}

// The integers at 64 and 256 bits, both readings, a wide one and the second family.
static_assert(WritesAndReads(dbluint<32>(18446744073709551615ULL), "18446744073709551615",
                             "18446744073709551615"));
static_assert(WritesAndReads(dblsint<32>(-9000000000000000000LL), "-9000000000000000000",
                             "-9000000000000000000"));
static_assert(WritesAndReads(
    ~quaduint<64>(),
    "115792089237316195423570985008687907853269984665640564039457584007913129639935",
    "115792089237316195423570985008687907853269984665640564039457584007913129639935"));
static_assert(WritesAndReads(quadsint<64>(-1) << 200,
                             "-1606938044258990275541962092341162602522202993782792835301376",
                             "-1606938044258990275541962092341162602522202993782792835301376"));
static_assert(WritesAndReads(wideuint<5, 32>(1) << 150,
                             "1427247692705959881058285969449495136382746624",
                             "1427247692705959881058285969449495136382746624"));
static_assert(WritesAndReads(dblsint<64, unsigned long long>(-12345), "-12345", "-12345"));
static_assert(ReadsBackInBase(quadsint<64>(-255) << 64, 16, "-ff0000000000000000") &&
              ReadsBackInBase(dbluint<16>(37), 2, "100101") &&
              ReadsBackInBase(wideuint<5, 32>(35), 36, "z"));
// The fixed types at 32.32 and 128.128: the shortest text, ToChars' rounded form, the
// precision, and the saturation of FromText.
static_assert(WritesAndReads(dblfix<32>(1) / 10, "0.1", "0.1"));
static_assert(WritesAndReads(dblfix<32>(-1) / 3, "-0.3333333333", "-0.333333333"));
static_assert(WritesAndReads(dblfix<32>::Largest(), "2147483647.9999999998", "2147483648"));
static_assert(WritesAndReads(quadfix<64>(1) / 3, "0.333333333333333333333333333333333333333",
                             "0.33333333333333333333333333333333333333"));
static_assert(WritesAndReads(quadfix<64>::MostNegative(),
                             "-170141183460469231731687303715884105728",
                             "-170141183460469231731687303715884105728"));
static_assert(WritesAndReads(dblfix<64, unsigned long long>(-5) / 4, "-1.25", "-1.25"));
static_assert(WritesFixed(dblfix<32>(1) / 8, 2, "0.12") &&
              WritesFixed(dblfix<32>(-7) / 2, 0, "-4"));
static_assert(WritesFixed(quadfix<64>(2) / 3, 5, "0.66667"));
static_assert(Parsed<dblfix<32>>("2147483648", 10) == dblfix<32>::Largest());
static_assert(Parsed<dblfix<32>>("-2147483648.5", 13) == dblfix<32>::MostNegative());
static_assert(Parsed<quadfix<64>>("-1e999", 2) == quadfix<64>(-1));

}  // namespace
}  // namespace numbers::inttest
