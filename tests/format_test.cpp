// The formatters of {fmt} and, where the standard library has it, std::format: every format
// string against each library's formatting of the native integer of the same width, the digits
// of every base against GMP at every width, fixed-point values as to_chars writes them, with and
// without a precision, and bad format strings refused.
#include <fmt/format.h>

#include <string>

#include "numbers/fmt.h"
#include "std_types.h"

// Our libc++ builds enable its <format> (-fexperimental-library), so that std::format is
// checked there; without this the checks below would vanish unseen.
#if defined(_LIBCPP_VERSION)
static_assert(NUMBERS_HAS_STD_FORMAT, "libc++'s <format> is not enabled");
#endif

namespace numbers::inttest {
namespace {

template <class T>
class Format : public ::testing::Test {};
TYPED_TEST_SUITE(Format, AllIntegers, StdTypeNames);

template <class T>
class FixFormat : public ::testing::Test {};
TYPED_TEST_SUITE(FixFormat, AllFixed, StdTypeNames);

// Both libraries, where both exist, must agree; {fmt}'s result is returned.
template <class T>
std::string Formatted(const std::string& options, const T& x) {
  const std::string f = "{:" + options + "}";
  const std::string got = fmt::format(fmt::runtime(f), x);
#if NUMBERS_HAS_STD_FORMAT
  EXPECT_EQ(std::vformat(f, std::make_format_args(x)), got) << f;
#endif
  return got;
}

const char* const kOptions[] = {"",      "d",      "x",       "X",      "o",     "b",    "B",
                              "#x",    "#X",     "#o",      "#b",     "#B",    "#d",   "+",
                              " ",     "-",      "+x",      "#010x",  "010",   "+08",  "10",
                              "<10",   ">10",    "^10",     "*^11",   "_<9x",  "+#012b", "0",
                              "3",     "#>8o",   " ^7",     "-<6d",   "0<8",   "x^40B"};

// Every format string prints as {fmt}, and std::format where there is one, prints the native
// integer of the same width.
template <class T, class Native>
void CompareWithNative() {
  for (const T& x : StdEdgeValues<T>(30)) {
    const auto n = static_cast<Native>(x);
    for (const char* options : kOptions) {
      const std::string f = std::string("{:") + options + "}";
#if NUMBERS_HAS_STD_FORMAT
      ASSERT_EQ(std::vformat(f, std::make_format_args(x)), std::vformat(f, std::make_format_args(n)))
          << f << ' ' << ShowAny(x);
#endif
      // {fmt} refuses a sign for the unsigned native types; std::format and ours take it.
      const bool has_sign =
          std::string(options).find_first_of("+ ") != std::string::npos || std::string(options) == "-";
      if (!std::is_signed_v<Native> && has_sign) continue;
      ASSERT_EQ(Formatted(options, x), fmt::format(fmt::runtime(f), n)) << f << ' ' << ShowAny(x);
    }
  }
}

TEST(FormatNative, MatchesTheNativeIntegers) {
  CompareWithNative<dbluint<16>, std::uint32_t>();
  CompareWithNative<dblsint<16>, std::int32_t>();
  CompareWithNative<dbluint<32>, std::uint64_t>();
  CompareWithNative<dblsint<32>, std::int64_t>();
  CompareWithNative<quaduint<16>, std::uint64_t>();
  CompareWithNative<quadsint<16>, std::int64_t>();
}

// The digits of every base at every width are GMP's, with the sign before them.
TYPED_TEST(Format, DigitsOfEveryBaseAgainstGmp) {
  using T = TypeParam;
  for (const T& x : StdEdgeValues<T>(40)) {
    const mpz_class v = Value(x);
    const std::string sign = v < 0 ? "-" : "";
    const mpz_class m = abs(v);
    EXPECT_EQ(Formatted("", x), v.get_str());
    EXPECT_EQ(Formatted("x", x), sign + m.get_str(16));
    EXPECT_EQ(Formatted("#X", x), sign + "0X" + Upper(m.get_str(16)));
    EXPECT_EQ(Formatted("b", x), sign + m.get_str(2));
    EXPECT_EQ(Formatted("o", x), sign + m.get_str(8));
    const std::string wide = Formatted(">300", x);
    EXPECT_EQ(wide, std::string(300 - v.get_str().size(), ' ') + v.get_str());
  }
}

TYPED_TEST(Format, RefusesBadOptions) {
  using T = TypeParam;
  for (const char* options : {"q", "x#", ".3", "10.2", "L", "c", "s", "e", "+-", "5x5"}) {
    EXPECT_THROW((void)fmt::format(fmt::runtime(std::string("{:") + options + "}"), T(1)),
                 fmt::format_error)
        << options;
  }
}

// Fixed-point values print as to_chars writes them (the shortest text, or with a precision
// exactly that many fraction digits, zeros beyond the F-th), with the sign, padding and
// alignment of the format string; a base, '#' and the exponent forms are refused.
template <class X>
std::string Chars(const X& x, int precision = -2) {
  std::string buf(static_cast<std::size_t>(X::BITS) + 200, '#');
  char* const first = buf.data();
  const auto r = precision < -1
                     ? to_chars(first, first + buf.size(), x)
                     : to_chars(first, first + buf.size(), x, std::chars_format::fixed, precision);
  return {first, r.ptr};
}
TYPED_TEST(FixFormat, PrintsToCharsPadded) {
  using X = TypeParam;
  const int F = static_cast<int>(X::F);
  for (const X& x : StdEdgeValues<X>(30)) {
    // The options without and with the shortest form's characters: a precision alone and f or
    // F count fraction digits, f alone 6 of them.
    const struct {
      std::string precision;
      std::string chars;
    } forms[] = {{"", Chars(x)},
                 {".0", Chars(x, 0)},
                 {".3f", Chars(x, 3)},
                 {"f", Chars(x, 6)},
                 {fmt::format(".{}F", F), Chars(x, F)},
                 {fmt::format(".{}f", F + 7), Chars(x, F + 7)}};
    for (const auto& form : forms) {
      const std::string& chars = form.chars;
      const bool negative = chars[0] == '-';
      const std::string plus = negative ? chars : "+" + chars;
      const std::string digits = negative ? chars.substr(1) : chars;
      const std::size_t w = chars.size() + 4;
      const std::string& p = form.precision;
      EXPECT_EQ(Formatted(p, x), chars);
      EXPECT_EQ(Formatted("+" + p, x), plus);
      EXPECT_EQ(Formatted(fmt::format("{}{}", w, p), x),
                std::string(w - chars.size(), ' ') + chars);
      EXPECT_EQ(Formatted(fmt::format("*<{}{}", w, p), x),
                chars + std::string(w - chars.size(), '*'));
      EXPECT_EQ(Formatted(fmt::format("0{}{}", w, p), x),
                (negative ? "-" : "") + std::string(w - chars.size(), '0') + digits);
    }
  }
  EXPECT_EQ(Formatted(".2f", X(5) / 8), "0.62");  // a tie to even
  for (const char* options :
       {"x", "d", "#", "b", "e", "g", "a", "%", ".", ".f", "#.2f", ".2e", "f.2", ".100001f"}) {
    EXPECT_THROW((void)fmt::format(fmt::runtime(std::string("{:") + options + "}"), X(1)),
                 fmt::format_error)
        << options;
  }
}

// A constant format string is checked at compile time, as for the native types.
TEST(FormatCompileTime, ConstantFormatStrings) {
  EXPECT_EQ(fmt::format("{:#x} {:>6} {} {:.3f}", quaduint<64>(255), dblsint<32>(-42), dblfix<32>(3),
                        dblfix<32>(1) / 3),
            "0xff    -42 3 0.333");
}

}  // namespace
}  // namespace numbers::inttest
