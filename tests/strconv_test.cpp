// to_string and from_string of every number type: to_string against GMP's decimal digits and
// against operator<< with a stream's default flags (and, for fixed point, against to_chars,
// which it is), from_string against a reference of its own (the whole text is an optional '-'
// and digits of the base, read by GMP, within the type's range) over random texts and the edges
// of the range in several bases, against std::from_chars of the native integer of the same
// width, and the fixed-point reading of exact decimals and bad texts.
#include <charconv>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "numbers/iostream.h"
#include "numbers/strconv.h"
#include "std_types.h"

namespace numbers::inttest {
namespace {

template <class T>
class StrConv : public ::testing::Test {};
TYPED_TEST_SUITE(StrConv, AllIntegers, StdTypeNames);
template <class T>
class FixStrConv : public ::testing::Test {};
TYPED_TEST_SUITE(FixStrConv, AllFixed, StdTypeNames);

template <class T>
std::string Streamed(const T& x) {
  std::ostringstream os;
  os << x;
  return os.str();
}

// The result of from_string for s in the base, by the rule of the text alone: a number when s
// is an optional '-' (signed types only) and at least one digit of the base and nothing else,
// its value read by GMP; out of range beyond the type's range.
template <class T>
from_string_result<T> Reference(const std::string& s, int base) {
  const std::size_t sign = T::is_signed && !s.empty() && s[0] == '-' ? 1 : 0;
  bool digits = base >= 2 && base <= 36 && s.size() > sign;
  for (std::size_t i = sign; i < s.size() && digits; ++i) {
    digits = detail::DigitValue(s[i]) < static_cast<unsigned>(base);
  }
  if (!digits) return {T{}, std::errc::invalid_argument};
  const mpz_class v(s, base);
  if (v < ExactMin<T>() || v > ExactMax<T>()) return {T{}, std::errc::result_out_of_range};
  return {FromMpz<T>(v), std::errc{}};
}

TYPED_TEST(StrConv, ToStringIsTheDecimalTextOfTheStreams) {
  using T = TypeParam;
  for (const T& x : StdEdgeValues<T>(40)) {
    const std::string s = to_string(x);
    EXPECT_EQ(s, Value(x).get_str()) << ShowAny(x);
    EXPECT_EQ(s, Streamed(x)) << ShowAny(x);
    // ... and reads back.
    EXPECT_TRUE(from_string<T>(s) == (from_string_result<T>{x, std::errc{}})) << s;
  }
  static_assert(to_string(T(42)) == "42");
}

TYPED_TEST(StrConv, FromStringReadsTheWholeTextOrSaysWhy) {
  using T = TypeParam;
  std::mt19937_64& rng = Rng();
  std::vector<std::string> texts = {"", "-", "+5", " 5", "5 ", "5\n", "--5", "-5", "-0", "0",
                                    "0x1f", "1f", "zZ", "12abc", "5-", "0-1",
                                    std::string(300, '0') + "7"};
  for (int base : {10, 16, 2, 36, 7}) {
    for (const mpz_class& v : {ExactMax<T>(), ExactMin<T>(), mpz_class(ExactMax<T>() + 1),
                               mpz_class(ExactMin<T>() - 1), Pow2(3 * T::BITS)}) {
      const std::string s = v.get_str(base);
      texts.insert(texts.end(), {s, Upper(s), s + "!", s + " ", "-" + s});
    }
  }
  static constexpr char kChars[] = "0123456789abcdefzABCDEFZ-+ .x";
  for (int i = 0; i < 3000; ++i) {
    std::string s(rng() % 12, ' ');
    for (char& c : s) c = kChars[rng() % (sizeof kChars - 1)];
    if (rng() % 2 == 0) s.insert(0, std::string(1 + rng() % 40, "0123456789abcdef"[rng() % 16]));
    if (rng() % 4 == 0) s.insert(s.begin(), '-');
    texts.push_back(s);
  }
  for (const std::string& s : texts) {
    for (int base : {10, 16, 2, 36, 7, 1, 37, 0}) {
      const from_string_result<T> got = base == 10 ? from_string<T>(s) : from_string<T>(s, base);
      const from_string_result<T> want = Reference<T>(s, base);
      EXPECT_EQ(got.ec, want.ec) << '"' << s << "\" base " << base;
      EXPECT_TRUE(got.value == want.value) << '"' << s << "\" base " << base;
      EXPECT_EQ(static_cast<bool>(got), got.ec == std::errc{});
    }
  }
  // A view of part of a longer text reads that part alone; a view of nothing is no number.
  const std::string_view part = std::string_view("123456").substr(1, 3);
  EXPECT_TRUE(from_string<T>(part).value == T(234));
  EXPECT_EQ(from_string<T>(std::string_view()).ec, std::errc::invalid_argument);
  static_assert(from_string<T>("7f", 16).value == T(127) && !from_string<T>("7f"));
}

// Where a native integer of the same width exists: the whole text read by std::from_chars.
template <class T, class Native>
void CompareWithStd() {
  std::mt19937_64& rng = Rng();
  static constexpr char kChars[] = "0123456789abcdefzAZ-+ ";
  for (int i = 0; i < 20000; ++i) {
    std::string s(rng() % 24, ' ');
    for (char& c : s) c = kChars[rng() % (sizeof kChars - 1)];
    if (rng() % 3 == 0) s.insert(0, std::string(1 + rng() % 30, "0123456789"[rng() % 10]));
    for (int base : {10, 16, 2, 36}) {
      Native n = 0;
      const auto r = std::from_chars(s.data(), s.data() + s.size(), n, base);
      const std::errc want = r.ptr != s.data() + s.size() ? std::errc::invalid_argument : r.ec;
      const from_string_result<T> got = from_string<T>(s, base);
      ASSERT_EQ(got.ec, want) << '"' << s << "\" base " << base;
      if (want == std::errc{}) {
        ASSERT_EQ(static_cast<Native>(got.value), n) << s;
      }
    }
  }
}

TEST(StrConvNative, AgainstStdFromChars) {
  CompareWithStd<dbluint<16>, std::uint32_t>();
  CompareWithStd<dblsint<16>, std::int32_t>();
  CompareWithStd<quaduint<16>, std::uint64_t>();
  CompareWithStd<dblsint<32>, std::int64_t>();
}

TYPED_TEST(FixStrConv, ToStringIsToCharsAndTheStreamsText) {
  using X = TypeParam;
  for (const X& x : StdEdgeValues<X>(40)) {
    char buf[X::kTextLen + 256];
    const auto r = to_chars(buf, buf + sizeof buf, x);
    const std::string s = to_string(x);
    EXPECT_EQ(s, std::string(buf, r.ptr)) << ShowAny(x);
    EXPECT_EQ(s, Streamed(x)) << ShowAny(x);
  }
}

TYPED_TEST(FixStrConv, FromStringReadsExactDecimalsAndRefusesTheRest) {
  using X = TypeParam;
  for (const X& x : StdEdgeValues<X>(40)) {
    const from_string_result<X> r = from_string<X>(ExactDecimal(x));
    EXPECT_TRUE(r && r.value == x) << ExactDecimal(x);
  }
  const std::string top = Pow2(X::I - 1).get_str();  // the first integer beyond the range
  const std::errc bad = std::errc::invalid_argument, over = std::errc::result_out_of_range;
  const struct {
    std::string text;
    std::errc ec;
    mpz_class raw;
  } cases[] = {
      {"", bad, 0},         {"-", bad, 0},          {".", bad, 0},
      {"-.", bad, 0},       {"+1", bad, 0},         {" 1", bad, 0},
      {"1 ", bad, 0},       {"1e5", bad, 0},        {"1..2", bad, 0},
      {"1,5", bad, 0},      {"0x1", bad, 0},        {"1.5.", bad, 0},
      {".5", {}, Pow2(X::F - 1)}, {"-.5", {}, -Pow2(X::F - 1)}, {"5.", {}, 5 * Pow2(X::F)},
      {"-0", {}, 0},        {"-" + top, {}, ExactMin<X>()}, {top, over, 0},
      {top + ".5", over, 0}, {top + ".5x", bad, 0}, {std::string(200, '9'), over, 0},
  };
  for (const auto& c : cases) {
    const from_string_result<X> r = from_string<X>(c.text);
    EXPECT_EQ(r.ec, c.ec) << '"' << c.text << '"';
    EXPECT_TRUE(Same(r.value.Raw(), c.raw)) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace numbers::inttest

// User code: to_string is found by argument-dependent lookup beside std::to_string, and neither
// call is ambiguous with both namespaces open.
namespace {

TEST(StrConvLookup, BesideStdToString) {
  using std::to_string;
  const numbers::quadsint<64> x = -12;
  const numbers::dblfix<32> f = numbers::dblfix<32>(3) / 4;
  EXPECT_EQ(to_string(x), "-12");
  EXPECT_EQ(to_string(f), "0.75");
  EXPECT_EQ(to_string(12), "12");
  {
    using namespace std;
    using namespace ::numbers;
    EXPECT_EQ(to_string(x) + to_string(7u), "-127");
  }
}

}  // namespace
