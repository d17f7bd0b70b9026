// The text pair that reports errors (to_chars, from_chars) and ToChars/ToText with the reading
// of the type: every base against GMP's digits, the errors of std::from_chars (no digits,
// out of range, the end pointer, the value left alone), and, where a native integer of the
// same width exists, every result against std::from_chars and std::to_chars themselves.
#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>

#include "numbers/charconv.h"
#include "numbers/decimal.h"
#include "std_types.h"

namespace numbers::inttest {
namespace {

template <class T>
class CharConv : public ::testing::Test {};
TYPED_TEST_SUITE(CharConv, AllIntegers, StdTypeNames);

template <class T>
class FixCharConv : public ::testing::Test {};
TYPED_TEST_SUITE(FixCharConv, AllFixed, StdTypeNames);

std::string Digits(const mpz_class& v, int base) { return v.get_str(base); }

// A value that no test result has, to see that a failed parse leaves its target alone.
template <class T>
T Sentinel() {
  return OfExact<T>(mpz_class(12345));
}

// to_chars in every base writes GMP's digits into a buffer of exactly their size, fails with
// value_too_large one byte short, and from_chars reads them back (in either case) to the end.
TYPED_TEST(CharConv, EveryBaseAgainstGmpAndBack) {
  using T = TypeParam;
  for (const T& x : StdEdgeValues<T>(40)) {
    for (int base = 2; base <= 36; ++base) {
      const std::string want = Digits(Value(x), base);
      std::string buf(want.size(), '#');
      char* const first = buf.data();
      char* const last = first + buf.size();
      const std::to_chars_result w = to_chars(first, last, x, base);
      ASSERT_EQ(w.ec, std::errc{}) << ShowAny(x) << " base " << base;
      EXPECT_EQ(w.ptr, last);
      EXPECT_EQ(buf, want) << " base " << base;
      const std::to_chars_result short_write = to_chars(first, last - 1, x, base);
      EXPECT_EQ(short_write.ec, std::errc::value_too_large);
      EXPECT_EQ(short_write.ptr, last - 1);
      for (const std::string& s : {want, Upper(want)}) {
        T y = Sentinel<T>();
        const std::from_chars_result r = from_chars(s.data(), s.data() + s.size(), y, base);
        ASSERT_EQ(r.ec, std::errc{}) << s << " base " << base;
        EXPECT_EQ(r.ptr, s.data() + s.size());
        EXPECT_TRUE(y == x) << s << " base " << base;
      }
    }
  }
}

struct ParseCase {
  std::string text;
  int base;
  std::errc ec;
  std::size_t consumed;  // ptr - first
  mpz_class value;       // on success
};

// The edges of the range in the bases that matter, and the inputs that std::from_chars
// refuses, for the type's reading.
template <class T>
std::vector<ParseCase> ParseCases() {
  const mpz_class max = ExactMax<T>(), min = ExactMin<T>();
  const std::errc ok{}, bad = std::errc::invalid_argument, over = std::errc::result_out_of_range;
  const auto all = [](const std::string& s) { return s.size(); };
  std::vector<ParseCase> v;
  for (int base : {10, 16, 2, 36, 7}) {
    const std::string hi = Digits(max, base), above = Digits(max + 1, base);
    const std::string lo = Digits(min, base), below = Digits(min - 1, base);
    v.push_back({hi, base, ok, all(hi), max});
    v.push_back({hi + "!", base, ok, all(hi), max});
    v.push_back({above, base, over, all(above), 0});
    v.push_back({above + " 1", base, over, all(above), 0});
    v.push_back({std::string(T::BITS + 5, '0') + "1", base, ok, T::BITS + 6, 1});
    const std::string huge = Digits(Pow2(3 * T::BITS) + 1, base);
    v.push_back({huge, base, over, all(huge), 0});
    if (T::is_signed) {
      v.push_back({lo, base, ok, all(lo), min});
      v.push_back({below, base, over, all(below), 0});
      v.push_back({"-" + huge, base, over, all(huge) + 1, 0});
    }
  }
  const std::errc minus = T::is_signed ? ok : bad;
  const std::size_t minus_end = T::is_signed ? 2 : 0;
  v.insert(v.end(), {{"", 10, bad, 0, 0},
                     {"-", 10, bad, 0, 0},
                     {"+5", 10, bad, 0, 0},
                     {" 5", 10, bad, 0, 0},
                     {"--5", 10, bad, 0, 0},
                     {"-x", 10, bad, 0, 0},
                     {"x5", 10, bad, 0, 0},
                     {"-5", 10, minus, minus_end, -5},
                     {"-0", 10, minus, minus_end, 0},
                     {"12abc", 10, ok, 2, 12},
                     {"0x1f", 16, ok, 1, 0},  // no base prefix
                     {"1f", 16, ok, 2, 31},
                     {"1F", 16, ok, 2, 31},
                     {"102", 2, ok, 2, 2},
                     {"zZ", 36, ok, 2, 35 * 36 + 35},
                     {"5", 1, bad, 0, 0},
                     {"5", 37, bad, 0, 0},
                     {"5", 0, bad, 0, 0},
                     {"5", -10, bad, 0, 0}});
  return v;
}

TYPED_TEST(CharConv, FromCharsReportsErrorsAsTheStandardOneDoes) {
  using T = TypeParam;
  for (const ParseCase& c : ParseCases<T>()) {
    T x = Sentinel<T>();
    const char* const first = c.text.data();
    const std::from_chars_result r = from_chars(first, first + c.text.size(), x, c.base);
    EXPECT_EQ(r.ec, c.ec) << '"' << c.text << "\" base " << c.base;
    EXPECT_EQ(static_cast<std::size_t>(r.ptr - first), c.consumed) << c.text;
    if (c.ec == std::errc{}) {
      EXPECT_TRUE(Same(x, c.value)) << c.text;
    } else {
      EXPECT_TRUE(x == Sentinel<T>()) << "changed on error: " << c.text;
    }
  }
  // A bad base writes nothing.
  char buf[8] = "#######";
  EXPECT_EQ(to_chars(buf, buf + 7, T(5), 1).ec, std::errc::invalid_argument);
  EXPECT_EQ(to_chars(buf, buf + 7, T(5), 37).ptr, buf);
  EXPECT_STREQ(buf, "#######");
  // Both work at compile time.
  static_assert([] {
    T v;
    const char s[] = "123";
    return from_chars(s, s + 3, v).ec == std::errc{} && v == T(123);
  }());
}

// ToChars and ToText without the flag take the signedness from the type: a negative signed
// value prints with its '-', never as its unsigned bit pattern.
TYPED_TEST(CharConv, ToTextTakesTheReadingOfTheType) {
  using T = TypeParam;
  for (const T& x : StdEdgeValues<T>(40)) {
    const std::string want = Value(x).get_str();
    char buf[TextCapacity<T>];
    const int n = ToChars(buf, x);
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), want);
    const text t = ToText(x);
    EXPECT_EQ(std::string(t.Chars(), static_cast<std::size_t>(t.Length())), want);
  }
  if constexpr (T::is_signed) {
    EXPECT_STREQ(ToText(T(0) - T(5)).Chars(), "-5");
  }
}

// Random text over the characters that matter, and the digit strings around the range's ends,
// read by the library's from_chars and by std::from_chars of the native type of the same width
// in several bases: the same error, end pointer and value. Random values print the same too.
template <class T, class Native>
void CompareWithStd() {
  static_assert(T::BITS == sizeof(Native) * 8 && T::is_signed == std::is_signed_v<Native>);
  std::mt19937_64& rng = Rng();
  static constexpr char kChars[] = "0123456789abcdefzABCDEFZ-+ .x";
  std::vector<std::string> texts;
  for (int i = 0; i < 20000; ++i) {
    std::string s(rng() % 24, ' ');
    for (char& c : s) c = kChars[rng() % (sizeof kChars - 1)];
    if (rng() % 3 == 0) s.insert(0, std::string(1 + rng() % 30, "0123456789"[rng() % 10]));
    if (rng() % 4 == 0) s.insert(s.begin(), '-');
    texts.push_back(s);
  }
  for (Native n : {std::numeric_limits<Native>::max(), std::numeric_limits<Native>::min()}) {
    for (int base : {10, 16, 2, 36}) {
      char digits[80];
      const auto w = std::to_chars(digits, digits + sizeof digits, n, base);
      std::string s(digits, w.ptr);
      texts.push_back(s);
      // One more in the last digit, and one digit more.
      s.back() = s.back() == '9' ? 'a' : static_cast<char>(s.back() + 1);
      texts.push_back(s);
      texts.push_back(s + "0");
    }
  }
  for (const std::string& s : texts) {
    for (int base : {10, 16, 2, 8, 36}) {
      const char* const first = s.data();
      const char* const last = first + s.size();
      Native want = 77;
      T got = T(77);
      const auto rn = std::from_chars(first, last, want, base);
      const auto rg = from_chars(first, last, got, base);
      ASSERT_EQ(rg.ec, rn.ec) << '"' << s << "\" base " << base;
      ASSERT_EQ(rg.ptr, rn.ptr) << '"' << s << "\" base " << base;
      ASSERT_EQ(static_cast<Native>(got), want) << '"' << s << "\" base " << base;
    }
  }
  for (int i = 0; i < 5000; ++i) {
    const T x = RandomValue<T>();
    const int base = 2 + static_cast<int>(rng() % 35);
    char a[80], b[80];
    const auto ra = to_chars(a, a + sizeof a, x, base);
    const auto rb = std::to_chars(b, b + sizeof b, static_cast<Native>(x), base);
    ASSERT_EQ(std::string(a, ra.ptr), std::string(b, rb.ptr)) << ShowAny(x) << " base " << base;
  }
}

TEST(CharConvNative, ThirtyTwoBitsAgainstStd) {
  CompareWithStd<dbluint<16>, std::uint32_t>();
  CompareWithStd<dblsint<16>, std::int32_t>();
}
TEST(CharConvNative, SixtyFourBitsAgainstStd) {
  CompareWithStd<dbluint<32>, std::uint64_t>();
  CompareWithStd<dblsint<32>, std::int64_t>();
  CompareWithStd<quaduint<16>, std::uint64_t>();
  CompareWithStd<quadsint<16>, std::int64_t>();
}

// --- Fixed point -------------------------------------------------------------------------------

// The value of a decimal text [-]int[.frac] truncated toward zero to F fraction bits, as a raw
// value; whether it lies in the range is the caller's question.
template <class X>
mpz_class TruncatedRaw(const std::string& s) {
  const bool negative = !s.empty() && s[0] == '-';
  const std::string body = s.substr(negative ? 1 : 0);
  const std::size_t point = body.find('.');
  const std::string whole = body.substr(0, point);
  const std::string frac = point == std::string::npos ? std::string() : body.substr(point + 1);
  mpz_class ten;
  mpz_ui_pow_ui(ten.get_mpz_t(), 10, frac.size());
  const auto value = [](const std::string& digits) {
    return digits.empty() ? mpz_class(0) : mpz_class(digits, 10);
  };
  const mpz_class n = (value(whole) * ten + value(frac)) *
                      Pow2(X::F);
  const mpz_class q = n / ten;  // truncates
  return negative ? mpz_class(-q) : q;
}

// The exact decimal of every edge value reads back to that value; random decimal texts of
// every length, the fraction longer than F digits among them, read as GMP truncates them.
TYPED_TEST(FixCharConv, ReadsDecimalsTruncatedLikeGmp) {
  using X = TypeParam;
  for (const X& x : StdEdgeValues<X>(100)) {
    const std::string s = ExactDecimal(x);
    X y;
    const auto r = from_chars(s.data(), s.data() + s.size(), y);
    ASSERT_EQ(r.ec, std::errc{}) << s;
    EXPECT_EQ(r.ptr, s.data() + s.size());
    EXPECT_TRUE(y == x) << s;
  }
  std::mt19937_64& rng = Rng();
  const mpz_class lo = ExactMin<X>(), hi = ExactMax<X>();
  for (int i = 0; i < 3000; ++i) {
    // An integer part of up to I + 1 bits, so that some are out of range.
    const unsigned bits = static_cast<unsigned>(rng() % (X::I + 2));
    const mpz_class whole = UValue(RandomValue<typename X::raw_type>()) >> (X::BITS - bits);
    std::string s = bits == 0 ? "" : whole.get_str();
    if (s.empty() || rng() % 2) {
      s += '.';
      const std::size_t n = rng() % (X::F + 12);
      for (std::size_t k = 0; k < n; ++k) s += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 2) s.insert(s.begin(), '-');
    if (s == "." || s == "-.") continue;
    const mpz_class want = TruncatedRaw<X>(s);
    X y = X::FromRaw(typename X::raw_type(12345));
    const auto r = from_chars(s.data(), s.data() + s.size(), y);
    EXPECT_EQ(r.ptr, s.data() + s.size()) << s;
    if (want < lo || want > hi) {
      EXPECT_EQ(r.ec, std::errc::result_out_of_range) << s;
      EXPECT_TRUE(Same(y.Raw(), mpz_class(12345))) << s;
    } else {
      EXPECT_EQ(r.ec, std::errc{}) << s;
      EXPECT_TRUE(Same(y.Raw(), want)) << s;
    }
  }
}

TYPED_TEST(FixCharConv, ReportsErrorsAndFitsTheRange) {
  using X = TypeParam;
  const std::errc ok{}, bad = std::errc::invalid_argument, over = std::errc::result_out_of_range;
  const std::string top = Pow2(X::I - 1).get_str();  // the first integer beyond the range
  const std::string largest = ExactDecimal(X::Largest());
  // Just beyond the most negative value, but within one unit of the last place: truncation
  // toward zero brings it back into the range.
  const std::string tiny_below = "-" + top + "." + std::string(X::F, '0') + "1";
  const struct {
    std::string text;
    std::errc ec;
    std::size_t consumed;
    mpz_class raw;
  } cases[] = {
      {"", bad, 0, 0},
      {"-", bad, 0, 0},
      {".", bad, 0, 0},
      {"-.", bad, 0, 0},
      {"+1", bad, 0, 0},
      {" 1", bad, 0, 0},
      {"--1", bad, 0, 0},
      {"-x", bad, 0, 0},
      {"1e5", ok, 1, Pow2(X::F)},
      {"1.5e3", ok, 3, 3 * Pow2(X::F - 1)},
      {"1..2", ok, 2, Pow2(X::F)},
      {".5", ok, 2, Pow2(X::F - 1)},
      {"-.5", ok, 3, -Pow2(X::F - 1)},
      {"5.", ok, 2, 5 * Pow2(X::F)},
      {"-0", ok, 2, 0},
      {"1,5", ok, 1, Pow2(X::F)},  // the comma of FromText is no point here
      {largest, ok, largest.size(), ExactMax<X>()},
      {"-" + top, ok, top.size() + 1, ExactMin<X>()},
      {tiny_below, ok, tiny_below.size(), ExactMin<X>()},
      {top, over, top.size(), 0},
      {top + ".5", over, top.size() + 2, 0},
      {"-" + top + ".5", over, top.size() + 3, 0},
      {std::string(200, '9'), over, 200, 0},
      {std::string(200, '0') + "1", ok, 201, Pow2(X::F)},
  };
  for (const auto& c : cases) {
    X x = X::FromRaw(typename X::raw_type(12345));
    const char* const first = c.text.data();
    const auto r = from_chars(first, first + c.text.size(), x);
    EXPECT_EQ(r.ec, c.ec) << '"' << c.text << '"';
    EXPECT_EQ(static_cast<std::size_t>(r.ptr - first), c.consumed) << c.text;
    EXPECT_TRUE(Same(x.Raw(), c.ec == ok ? c.raw : mpz_class(12345))) << c.text;
  }
  // to_chars (whose digits fix_text_test checks) works in place in a range of kTextLen bytes,
  // changing nothing beyond them, writes the same through a copy into a range that just holds
  // its characters, and fails one byte short.
  for (const X& x : StdEdgeValues<X>(40)) {
    std::string wide(X::kTextLen + 8, '#');
    const auto v = to_chars(wide.data(), wide.data() + wide.size(), x);
    EXPECT_EQ(v.ec, std::errc{});
    EXPECT_EQ(wide.substr(X::kTextLen), std::string(8, '#'));
    const std::string want(wide.data(), v.ptr);
    std::string buf(want.size(), '#');
    const auto w = to_chars(buf.data(), buf.data() + buf.size(), x);
    EXPECT_EQ(w.ec, std::errc{});
    EXPECT_EQ(w.ptr, buf.data() + buf.size());
    EXPECT_EQ(buf, want);
    EXPECT_EQ(to_chars(buf.data(), buf.data() + buf.size() - 1, x).ec, std::errc::value_too_large);
  }
}

}  // namespace
}  // namespace numbers::inttest
