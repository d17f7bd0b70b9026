// The stream operators: output in dec, hex and oct against GMP's digits and back through >>,
// every formatting flag and every input against the standard streams' own handling of the
// native integer of the same width, failbit on bad input, and the fixed-point forms (the
// shortest text, and the precision under std::fixed).
#include <iomanip>
#include <ios>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>

#include "numbers/decimal.h"
#include "numbers/iostream.h"
#include "std_types.h"

namespace numbers::inttest {
namespace {

template <class T>
class Streams : public ::testing::Test {};
TYPED_TEST_SUITE(Streams, AllIntegers, StdTypeNames);

template <class T>
class FixStreams : public ::testing::Test {};
TYPED_TEST_SUITE(FixStreams, AllFixed, StdTypeNames);

template <class T>
std::string Written(const T& x, std::ios_base::fmtflags flags = std::ios_base::dec) {
  std::ostringstream os;
  os.flags(flags);
  os << x;
  return os.str();
}

// What >> leaves: the value, the stream's state and the characters it did not take.
template <class T>
struct ReadResult {
  T value;
  std::ios_base::iostate state;
  std::string rest;
};
template <class T>
ReadResult<T> Read(const std::string& s, std::ios_base::fmtflags basefield, T start) {
  std::istringstream is(s);
  is.setf(basefield, std::ios_base::basefield);
  T x = start;
  is >> x;
  const std::ios_base::iostate state = is.rdstate();
  is.clear();
  return {x, state, std::string(std::istreambuf_iterator<char>(is), {})};
}

// dec prints the value in the type's reading, hex and oct the bit pattern, as for the native
// integers; each reads back in its own base, and with no base set through its prefix.
TYPED_TEST(Streams, RoundTripsInEveryBase) {
  using T = TypeParam;
  const auto dec = std::ios_base::dec, hex = std::ios_base::hex, oct = std::ios_base::oct;
  for (const T& x : StdEdgeValues<T>(60)) {
    const std::string d = Value(x).get_str(10), h = UValue(x).get_str(16), o = UValue(x).get_str(8);
    EXPECT_EQ(Written(x), d);
    EXPECT_EQ(Written(x, hex), h);
    EXPECT_EQ(Written(x, oct), o);
    EXPECT_EQ(Written(x, hex | std::ios_base::showbase | std::ios_base::uppercase),
              x.IsZero() ? "0" : "0X" + Upper(h));
    // A negative value's bit pattern is beyond the signed range, as for the native integers
    // (the comparison with them below shows it); it reads back as its sign and magnitude.
    const mpz_class v = Value(x);
    const std::string sign = v < 0 ? "-" : "", hm = mpz_class(abs(v)).get_str(16),
                      om = mpz_class(abs(v)).get_str(8);
    for (const auto& [text, base] :
         {std::pair{d, dec}, std::pair{sign + hm, hex}, std::pair{sign + om, oct},
          std::pair{sign + "0x" + hm, hex}, std::pair{sign + "0X" + Upper(hm), std::ios_base::fmtflags{}},
          std::pair{sign + "0" + om, std::ios_base::fmtflags{}}}) {
      const ReadResult<T> r = Read(text, base, T(7));
      EXPECT_TRUE(r.value == x) << text;
      EXPECT_EQ(r.state, std::ios_base::eofbit) << text;
    }
  }
  // Several values in one stream, blanks between them.
  std::istringstream is(" 12\t0x1f\n017 9 x");
  is.unsetf(std::ios_base::basefield);
  T a, b, c, d, e = T(7);
  is >> a >> b >> c >> d;
  EXPECT_TRUE(is.good() && a == T(12) && b == T(31) && c == T(15) && d == T(9));
  is >> e;
  EXPECT_TRUE(is.fail() && e.IsZero());
}

// Bad input sets failbit: no digit gives 0, a value beyond the range the bound on its side; a
// '-' before an unsigned value is refused (the native streams would wrap it).
TYPED_TEST(Streams, BadInputSetsFailbit) {
  using T = TypeParam;
  const auto fail = std::ios_base::failbit, eof = std::ios_base::eofbit;
  const mpz_class max = ExactMax<T>(), min = ExactMin<T>();
  const struct {
    std::string text;
    std::ios_base::iostate state;
    mpz_class value;
  } cases[] = {
      {"", fail | eof, 7},  // nothing to read leaves the value alone, as the sentry fails
      {"   ", fail | eof, 7},
      {"x", fail, 0},
      {"-", fail | eof, 0},
      {"+", fail | eof, 0},
      {"- 5", fail, 0},
      {mpz_class(max + 1).get_str(), fail | eof, max},
      {mpz_class(max * 1000).get_str() + " ", fail, max},
      {"-" + mpz_class(1 - min).get_str(), fail | eof, T::is_signed ? min : mpz_class(0)},
      {"-5", T::is_signed ? eof : fail | eof, T::is_signed ? -5 : 0},
      {max.get_str(), eof, max},
      {"+5", eof, 5},
      {"00000000000000000000000000000000000000000000000000000000000000000000000000000000001",
       eof, 1},
  };
  for (const auto& c : cases) {
    const ReadResult<T> r = Read(c.text, std::ios_base::dec, T(7));
    EXPECT_EQ(r.state, c.state) << '"' << c.text << '"';
    EXPECT_TRUE(Same(r.value, c.value)) << '"' << c.text << '"';
  }
}

// Every combination of base, showbase, uppercase, showpos, adjustment and width prints as the
// native integer of the same width prints, and random texts read as the native integer reads
// them: value, state and what is left in the stream.
template <class T, class Native>
void CompareWithNativeStreams() {
  std::vector<T> values = StdEdgeValues<T>(40);
  const std::ios_base::fmtflags bases[] = {std::ios_base::dec, std::ios_base::hex,
                                           std::ios_base::oct};
  const std::ios_base::fmtflags adjust[] = {std::ios_base::fmtflags{}, std::ios_base::left,
                                            std::ios_base::right, std::ios_base::internal};
  for (const T& x : values) {
    const auto n = static_cast<Native>(x);
    for (auto base : bases)
      for (auto adj : adjust)
        for (int extra = 0; extra < 8; ++extra)
          for (int width : {0, 3, 30}) {
            std::ios_base::fmtflags flags = base | adj;
            if (extra & 1) flags |= std::ios_base::showbase;
            if (extra & 2) flags |= std::ios_base::uppercase;
            if (extra & 4) flags |= std::ios_base::showpos;
            std::ostringstream a, b;
            for (std::ostringstream* os : {&a, &b}) {
              os->flags(flags);
              os->width(width);
              os->fill('*');
            }
            a << x << '|';
            b << n << '|';
            ASSERT_EQ(a.str(), b.str()) << ShowAny(x) << " flags " << flags << " width " << width;
          }
  }
#if defined(_LIBCPP_VERSION)
  // libc++ reads a native integer by gathering every character that could belong to a number
  // in any base and converting them at once, so that "d6de" in decimal fails where libstdc++
  // (and this library) reads the digits of the stream's base and stops at the first other
  // character. The reading side is compared with libstdc++'s streams only.
  return;
#endif
  std::mt19937_64& rng = Rng();
  static constexpr char kChars[] = "0123456789abcdefxXzAF-+ \t";
  for (int i = 0; i < 20000; ++i) {
    std::string s(rng() % 16, ' ');
    for (char& c : s) c = kChars[rng() % (sizeof kChars - 1)];
    if (rng() % 3 == 0) s.insert(0, std::string(1 + rng() % 25, "0123456789"[rng() % 10]));
    // A '-' before an unsigned value is the one input read differently on purpose.
    const std::size_t first = s.find_first_not_of(" \t");
    if (!std::is_signed_v<Native> && first != std::string::npos && s[first] == '-') continue;
    for (auto base : {std::ios_base::dec, std::ios_base::hex, std::ios_base::oct,
                      std::ios_base::fmtflags{}}) {
      const ReadResult<T> got = Read(s, base, T(7));
      const ReadResult<Native> want = Read(s, base, Native{7});
      ASSERT_EQ(got.state, want.state) << '"' << s << "\" base " << base;
      ASSERT_EQ(static_cast<Native>(got.value), want.value) << '"' << s << "\" base " << base;
      ASSERT_EQ(got.rest, want.rest) << '"' << s << "\" base " << base;
    }
  }
}

TEST(StreamsNative, ThirtyTwoBits) {
  CompareWithNativeStreams<dbluint<16>, std::uint32_t>();
  CompareWithNativeStreams<dblsint<16>, std::int32_t>();
}
TEST(StreamsNative, SixtyFourBits) {
  CompareWithNativeStreams<dbluint<32>, std::uint64_t>();
  CompareWithNativeStreams<dblsint<32>, std::int64_t>();
  CompareWithNativeStreams<quaduint<16>, std::uint64_t>();
  CompareWithNativeStreams<quadsint<16>, std::int64_t>();
}

// A stream buffer that takes `room` characters and refuses every one after them.
struct ShortBuffer : std::streambuf {
  std::string got;
  std::size_t room;
  explicit ShortBuffer(std::size_t n) : room(n) {}
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()) || got.size() >= room) {
      return traits_type::eof();
    }
    got.push_back(traits_type::to_char_type(c));
    return c;
  }
};

// Where the buffer refuses a character, in the sign, the fill or the digits, the output stops
// and the stream has badbit, as for a native integer (libc++ sets failbit beside it).
TEST(StreamsNative, AFullBufferStopsTheOutputWithBadbit) {
  for (std::size_t room = 0; room < 10; ++room) {
    ShortBuffer a(room), b(room);
    std::ostream got(&a), want(&b);
    for (std::ostream* os : {&got, &want}) {
      os->setf(std::ios_base::internal, std::ios_base::adjustfield);
      *os << std::setfill('*') << std::setw(8);
    }
    got << dblsint<16>(-42);
    want << std::int32_t{-42};
    EXPECT_EQ(a.got, b.got) << room;
    EXPECT_EQ(got.bad(), want.bad()) << room;
    EXPECT_EQ(got.bad(), room < 8) << room;
  }
}

// Fixed-point values print as to_chars writes them, padded and signed as the stream says:
// the shortest text, whatever the base and the precision, unless std::fixed asks for the
// precision's count of fraction digits; they read back in decimal whatever the base, and bad
// input sets failbit.
TYPED_TEST(FixStreams, PrintsToCharsAndReadsDecimal) {
  using X = TypeParam;
  const auto fixed = [](const X& x, int precision) {
    std::string buf(static_cast<std::size_t>(X::BITS) + 200, '#');
    const auto r =
        to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, precision);
    return std::string(buf.data(), r.ptr);
  };
  const int F = static_cast<int>(X::F);
  for (const X& x : StdEdgeValues<X>(60)) {
    char buf[X::kTextLen];
    const std::string chars(buf, to_chars(buf, buf + sizeof buf, x).ptr);
    EXPECT_EQ(Written(x, std::ios_base::hex), chars);
    EXPECT_EQ(Written(x, std::ios_base::scientific), chars);
    for (int precision : {0, 3, F, F + 5, -1}) {
      std::ostringstream forms;
      forms << std::setprecision(precision) << x << '|' << std::fixed << x << '|' << std::scientific
            << x;
      EXPECT_EQ(forms.str(), chars + "|" + fixed(x, precision) + "|" + chars) << precision;
    }
    // The default precision, 6, with the sign, the fill and the padding inside.
    const std::string six = fixed(x, 6);
    const bool negative_six = six[0] == '-';
    const std::string digits_six = six.substr(negative_six ? 1 : 0);
    std::ostringstream padded;
    padded << std::fixed << std::showpos << std::setfill('*') << std::internal
           << std::setw(static_cast<int>(digits_six.size()) + 5) << x;
    EXPECT_EQ(padded.str(), (negative_six ? "-" : "+") + std::string(4, '*') + digits_six);
    const bool negative = chars[0] == '-';
    const std::string digits = negative ? chars.substr(1) : chars;
    const std::string sign = negative ? "-" : "+";
    std::ostringstream os;
    os << std::showpos << std::setfill('_') << std::setw(static_cast<int>(chars.size()) + 3) << x
       << '|' << std::left << std::setw(static_cast<int>(chars.size()) + 3) << x << '|'
       << std::internal << std::setw(static_cast<int>(chars.size()) + 3) << x;
    const std::string pad(negative ? 3 : 2, '_');
    EXPECT_EQ(os.str(), pad + sign + digits + "|" + sign + digits + pad + "|" + sign + pad + digits);

    // The exact decimal expansion reads back to x exactly.
    const std::string exact = ExactDecimal(x) + "0000 tail";
    const ReadResult<X> r = Read(exact, std::ios_base::hex, X(7));
    EXPECT_TRUE(r.value == x) << exact;
    EXPECT_EQ(r.state, std::ios_base::goodbit);
    EXPECT_EQ(r.rest, " tail");
  }
  const auto fail = std::ios_base::failbit, eof = std::ios_base::eofbit;
  const std::string top = Pow2(X::I - 1).get_str();
  const struct {
    std::string text;
    std::ios_base::iostate state;
    X value;
    std::string rest;
  } cases[] = {
      {"x", fail, X(), "x"},
      {"-", fail | eof, X(), ""},
      {".", fail | eof, X(), ""},
      {"-.x", fail, X(), "x"},
      {"  2.5e1", std::ios_base::goodbit, X(5) / X(2), "e1"},
      {"+.5", eof, X(1) / X(2), ""},
      {"3.", eof, X(3), ""},
      {top, fail | eof, X::Largest(), ""},
      {"-" + top + ".5 ", fail, X::MostNegative(), " "},
      {"-" + top, eof, X::MostNegative(), ""},
      {std::string(300, '9'), fail | eof, X::Largest(), ""},
      {std::string(300, '0') + "1." + std::string(300, '0'), eof, X(1), ""},
  };
  for (const auto& c : cases) {
    const ReadResult<X> r = Read(c.text, std::ios_base::dec, X(7));
    EXPECT_EQ(r.state, c.state) << '"' << c.text << '"';
    EXPECT_TRUE(r.value == c.value) << '"' << c.text << '"' << ShowAny(r.value);
    EXPECT_EQ(r.rest, c.rest) << '"' << c.text << '"';
  }
}

// A text is written as the standard streams write a string of the same characters, with the
// width, fill and adjustment, to narrow and wide streams.
TEST(TextStream, WritesAsAStringIs) {
  for (const char* s : {"", "7", "-12345"}) {
    for (const auto adjust : {std::ios_base::left, std::ios_base::right, std::ios_base::internal}) {
      for (int width : {0, 3, 8}) {
        std::ostringstream got, want;
        for (std::ostringstream* os : {&got, &want}) {
          os->setf(adjust, std::ios_base::adjustfield);
          *os << std::setfill('*') << std::setw(width);
        }
        got << text(s) << '|';
        want << std::string(s) << '|';
        EXPECT_EQ(got.str(), want.str()) << '"' << s << "\" width " << width;
      }
    }
  }
  std::wostringstream wide;
  wide << std::setw(4) << ToText(dblsint<32>(-42));
  EXPECT_EQ(wide.str(), L" -42");
}

// The width applies to the next output only, as for a native number: an integer, a fixed value
// and a text each reset it, so that the empty string after them stays empty.
TEST(Streams, WidthLastsOneOutput) {
  std::ostringstream os;
  os << std::setw(4) << dbluint<32>(7) << "" << '|' << std::setw(4) << dblfix<32>(7) << "" << '|'
     << std::setw(4) << ToText(dbluint<32>(7)) << "" << '|' << std::setw(4) << 7 << "";
  EXPECT_EQ(os.str(), "   7|   7|   7|   7");
}

}  // namespace
}  // namespace numbers::inttest
