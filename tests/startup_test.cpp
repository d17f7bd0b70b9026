// The start-up state against exact references: the factorial tables against GMP, the twenty
// constants of every fixed-point type against their true values computed with MPFR, their text
// forms, and the square root against the exact integer square root.
#include <mpfr.h>

#include <cstdio>
#include <string>

#include "int_test_util.h"
#include "numbers/startup.h"

namespace numbers::inttest {
namespace {

// The checks turn each library number into its raw GMP integer and compare that with a value
// derived separately, by GMP multiplication, 600-bit MPFR functions or the integer square root.
// Initializing this constant runs the start-up before a test body can read the tables and
// constants it fills. The factorial test asserts the result, and the constants check asserts its
// own ready flag. Fixed-point types are recognized by having a raw_type, and for them a raw value
// is the number times 2^F, so truncation errors show up as whole units of the last place.
const bool kStarted = RunStartup();

template <class T>
constexpr bool IsSignedType() {
  // A fixed-point type is recognized by its raw_type and counted as signed without consulting
  // is_signed; if constexpr keeps the other branch from being compiled for it.
  if constexpr (requires { typename T::raw_type; }) {
    return true;
  } else {
    return T::is_signed;
  }
}

// The stored integer of a number: for a fixed-point type the scaled raw value in its signed
// reading, for an integer type the value itself. One comparison can then serve both kinds of
// table.
template <class X>
mpz_class RawOf(const X& x) {
  if constexpr (requires { typename X::raw_type; }) {
    return SValue(x.Raw());
  } else {
    return Value(x);
  }
}

// --- Factorial tables ------------------------------------------------------------------------

template <class T>
class FactorialTable : public ::testing::Test {};
using TableTypes =
    ::testing::Types<dbluint<16>, dblsint<16>, dblfix<16>, dbluint<32>, dblsint<32>, dblfix<32>,
                     dbluint<64>, dblsint<64>, dblfix<64>, quaduint<16>, quadsint<16>, quadfix<16>,
                     quaduint<32>, quadsint<32>, quadfix<32>, quaduint<64>, quadsint<64>,
                     quadfix<64>, quaduint<64, unsigned long long>, quadfix<64, unsigned long long>>;
TYPED_TEST_SUITE(FactorialTable, TableTypes);

TYPED_TEST(FactorialTable, HoldsEveryFactorialThatFits) {
  using T = TypeParam;
  using F = Factorials<T>;
  constexpr bool kFix = requires { typename T::raw_type; };
  ASSERT_TRUE(kStarted && F::FactTableReady);
  // The largest n whose n! the type holds, as a positive value where the type is signed.
  constexpr unsigned kBits = T::BITS - (kFix ? T::BITS / 2 : 0) - (IsSignedType<T>() ? 1 : 0);
  // The loop stops at the first factorial that needs more than kBits bits. For dblfix<16>, kBits
  // is 32 - 16 - 1 = 15: 7! = 5040 is below 32768 and 8! = 40320 is not, so n ends as 7.
  mpz_class f = 1;
  unsigned n = 0;
  while (true) {
    const mpz_class next = f * (n + 1);
    if (next >= Pow2(kBits)) break;
    f = next;
    ++n;
  }
  ASSERT_EQ(static_cast<unsigned>(F::FactCount), n);
  // Entry 0 holds 0, not 0! = 1, so the index gives its own factorial only from 1 upward.
  EXPECT_EQ(RawOf(F::FactTable[0]), 0);
  f = 1;
  for (unsigned k = 1; k <= n; ++k) {
    f *= k;
    const mpz_class scale = kFix ? Pow2(T::BITS / 2) : mpz_class(1);
    EXPECT_EQ(RawOf(F::FactTable[k]), f * scale) << k;
    if constexpr (kFix) {
      // The raw reciprocal is 2^F / k!, written here as 2^BITS / (k!·2^F) because BITS is 2F; the
      // GMP division truncates. With 16 fraction bits and k = 3 it is 2^32 / 393216 = 10922.
      EXPECT_EQ(RawOf(F::FactRecipTable[k]), Pow2(T::BITS) / (f * scale)) << k;
    }
  }
  if constexpr (kFix) {
    // The reciprocal that goes with the zero in entry 0 is the largest value of the type.
    EXPECT_TRUE(F::FactRecipTable[0] == T::Largest());
  } else {
    // Integer types have no reciprocal table, and the pointer stays null; code shared by both
    // kinds must not index it.
    EXPECT_EQ(F::FactRecipTable, nullptr);
  }
  // A second build changes nothing.
  const T* table = F::FactTable;
  // A repeated call must report success and keep the same array, so pointers taken after the first
  // build still refer to the current table.
  EXPECT_TRUE(F::InitFactTable());
  EXPECT_EQ(F::FactTable, table);
  EXPECT_EQ(static_cast<unsigned>(F::FactCount), n);
}

// Literal counts, independent of the bit formula in the typed test. 34! is about 2.95·10^38,
// between 2^127 and 2^128, so 128 unsigned bits reach 34 while 127 value bits stop at 33.
TEST(FactorialTable, LengthsOfEveryType) {
  EXPECT_EQ(Factorials<dbluint<16>>::FactCount, 12);
  EXPECT_EQ(Factorials<dblfix<16>>::FactCount, 7);
  EXPECT_EQ(Factorials<dbluint<64>>::FactCount, 34u);
  EXPECT_EQ(Factorials<dblsint<64>>::FactCount, 33u);
  EXPECT_EQ(Factorials<quaduint<32>>::FactCount, 34u);
  EXPECT_EQ(Factorials<quadsint<32>>::FactCount, 33u);
  EXPECT_EQ(Factorials<quadfix<64>>::FactCount, 33u);
}

// --- Constants ------------------------------------------------------------------------------

// The true value of each constant, to 600 bits.
struct True {
  // The object owns the MPFR storage, from initialization to clearing. Copying is deleted because
  // a memberwise copy would share that storage and clear it twice.
  mpfr_t v;
  True() { mpfr_init2(v, 600); }
  ~True() { mpfr_clear(v); }
  True(const True&) = delete;
  True& operator=(const True&) = delete;
};

// floor(value · 2^F) of a positive value.
mpz_class Truncated(const True& t, unsigned f) {
  True scaled;
  // Scaling by a power of two changes only the exponent, so nothing is rounded here; the one
  // rounding is the downward conversion to an integer.
  mpfr_mul_2ui(scaled.v, t.v, f, MPFR_RNDN);
  mpz_class z;
  mpfr_get_z(z.get_mpz_t(), scaled.v, MPFR_RNDD);
  return z;
}

// The order is relied on elsewhere: the names and both pointer tables below list their entries in
// it, and the exponents of e are computed from it. A new constant needs an entry at the same
// position in all of them, before kKinds, which is the count.
enum Kind { kE, kE2, kE4, kE8, kInvE, kInvE2, kInvE4, kInvE8, kPi, kTwoPi, kHalfPi, kQuarterPi,
            kDegToRad, kRadToDeg, kLn10, kInvLn10, kLn2, kLn65536, kSqrt2, kSqrtHalf, kKinds };
const char* const kNames[kKinds] = {"E",         "E2",       "E4",      "E8",      "InvE",
                                    "InvE2",     "InvE4",    "InvE8",   "Pi",      "TwoPi",
                                    "HalfPi",    "QuarterPi", "DegToRad", "RadToDeg", "Ln10",
                                    "InvLn10",   "Ln2",      "Ln65536", "Sqrt2",   "SqrtHalf"};

void TrueValue(Kind k, True& t) {
  True x;
  switch (k) {
    case kE: case kE2: case kE4: case kE8: case kInvE: case kInvE2: case kInvE4: case kInvE8: {
      // The position within each group of four gives the exponent 1, 2, 4 or 8, and the second
      // group negates it. kInvE4 is at position 6, so 1 << (6 % 4) = 4 and the argument is -4.
      const long power = 1L << ((k - kE) % 4);
      mpfr_set_si(x.v, (k >= kInvE ? -1 : 1) * power, MPFR_RNDN);
      mpfr_exp(t.v, x.v, MPFR_RNDN);
      return;
    }
    case kPi: case kTwoPi: case kHalfPi: case kQuarterPi:
      mpfr_const_pi(t.v, MPFR_RNDN);
      if (k == kTwoPi) mpfr_mul_2ui(t.v, t.v, 1, MPFR_RNDN);
      if (k == kHalfPi) mpfr_div_2ui(t.v, t.v, 1, MPFR_RNDN);
      if (k == kQuarterPi) mpfr_div_2ui(t.v, t.v, 2, MPFR_RNDN);
      return;
    case kDegToRad:
      mpfr_const_pi(t.v, MPFR_RNDN);
      mpfr_div_ui(t.v, t.v, 180, MPFR_RNDN);
      return;
    case kRadToDeg:
      mpfr_const_pi(x.v, MPFR_RNDN);
      mpfr_ui_div(t.v, 180, x.v, MPFR_RNDN);
      return;
    case kLn10: case kInvLn10:
      mpfr_set_ui(x.v, 10, MPFR_RNDN);
      mpfr_log(t.v, x.v, MPFR_RNDN);
      if (k == kInvLn10) mpfr_ui_div(t.v, 1, t.v, MPFR_RNDN);
      return;
    case kLn2: case kLn65536:
      mpfr_const_log2(t.v, MPFR_RNDN);
      // 65536 is 2^16, so its logarithm is 16·ln 2.
      if (k == kLn65536) mpfr_mul_ui(t.v, t.v, 16, MPFR_RNDN);
      return;
    case kSqrt2: case kSqrtHalf:
      // Both 2.0 and 0.5 are exact as doubles, so no error enters before the root is taken.
      mpfr_set_d(x.v, k == kSqrt2 ? 2.0 : 0.5, MPFR_RNDN);
      mpfr_sqrt(t.v, x.v, MPFR_RNDN);
      return;
    default:
      return;
  }
}

template <class X>
const X& Constant(Kind k) {
  using C = FixConstants<X>;
  // The array is local, but its pointers lead to static members, so the returned reference
  // outlives the call. The index must be below kKinds.
  const X* all[kKinds] = {&C::E,        &C::E2,     &C::E4,      &C::E8,       &C::InvE,
                          &C::InvE2,    &C::InvE4,  &C::InvE8,   &C::Pi,       &C::TwoPi,
                          &C::HalfPi,   &C::QuarterPi, &C::DegToRad, &C::RadToDeg, &C::Ln10,
                          &C::InvLn10,  &C::Ln2,    &C::Ln65536, &C::Sqrt2,    &C::SqrtHalf};
  return *all[k];
}
template <class X>
const GlobalText& TextForm(Kind k) {
  using C = FixConstants<X>;
  const GlobalText* all[kKinds] = {
      &C::EText,      &C::E2Text,     &C::E4Text,        &C::E8Text,       &C::InvEText,
      &C::InvE2Text,  &C::InvE4Text,  &C::InvE8Text,     &C::PiText,       &C::TwoPiText,
      &C::HalfPiText, &C::QuarterPiText, &C::DegToRadText, &C::RadToDegText, &C::Ln10Text,
      &C::InvLn10Text, &C::Ln2Text,   &C::Ln65536Text,   &C::Sqrt2Text,    &C::SqrtHalfText};
  return *all[k];
}

// How far each constant lies below the truncation of its true value, in units of the last place
// (negative: above it). Zero, except what the guarded chains lose: up to 7 units for e^2 and e^4,
// the units of e^8 below, one for 2 pi at 16-bit words. The 16-bit formats compute e^8, its
// reciprocal and 180/pi in their own way.
struct Allowed {
  // The callers fill these by position. e2_e4 and two_pi are upper limits with zero as the lower
  // one; e8, inv_e8 and rad_to_deg are exact differences, so even a more accurate result fails
  // until its number is changed.
  int e2_e4, e8, inv_e8, two_pi, rad_to_deg;
};

template <class X>
void CheckConstants(const char* name, Allowed allowed) {
  ASSERT_TRUE(FixConstants<X>::ConstantsReady);
  std::string report = std::string(name) + ":";
  for (int i = 0; i < kKinds; ++i) {
    const Kind k = static_cast<Kind>(i);
    True t;
    TrueValue(k, t);
    const X& c = Constant<X>(k);
    const mpz_class below = Truncated(t, X::F) - SValue(c.Raw());
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on the temporaries
    // of " " + std::string(...).
    report.append(" ").append(kNames[k]).append(" ").append(below.get_str());
    int lo = 0, hi = 0;
    if (k == kE2 || k == kE4) hi = allowed.e2_e4;
    if (k == kE8) lo = hi = allowed.e8;
    if (k == kInvE8) lo = hi = allowed.inv_e8;
    if (k == kTwoPi) hi = allowed.two_pi;
    if (k == kRadToDeg) lo = hi = allowed.rad_to_deg;
    EXPECT_TRUE(below >= lo && below <= hi) << name << " " << kNames[k] << " is " << below
                                            << " units below its truncated true value";
    // The text form is ToText of the constant.
    const text expected = ToText(c);
    EXPECT_EQ(std::string(TextForm<X>(k).Chars()), std::string(expected.Chars()))
        << name << " " << kNames[k];
  }
  std::printf("%s\n", report.c_str());
}

TEST(Constants, EveryTypeAgainstTheTrueValues) {
  CheckConstants<dblfix<16>>("dblfix<16>", {7, 5, 0, 0, 0});
  CheckConstants<dblfix<32>>("dblfix<32>", {7, 35, 0, 0, 0});
  CheckConstants<dblfix<64>>("dblfix<64>", {7, 0, 0, 0, 0});
  CheckConstants<dblfix<64, unsigned long long>>("dblfix<64, ull>", {7, 0, 0, 0, 0});
  CheckConstants<quadfix<16>>("quadfix<16>", {7, 453, 0, 1, -1});
  CheckConstants<quadfix<32>>("quadfix<32>", {7, 19, 0, 0, 0});
  CheckConstants<quadfix<64>>("quadfix<64>", {7, 0, 0, 0, 0});
  CheckConstants<quadfix<64, unsigned long long>>("quadfix<64, ull>", {7, 0, 0, 0, 0});
}

// The worked values, as integer words, a point and fraction words in hex.
template <class X>
std::string Hex(const X& x) {
  const auto w = detail::WordsOf(x.Raw());
  std::string s;
  char part[24];
  // Words are stored lowest first, so the loop runs down from the top one; testing before the
  // decrement lets the unsigned index end at zero.
  for (std::size_t i = w.size(); i-- > 0;) {
    // Zero padding to the full word width keeps every digit in its place when the words are
    // joined.
    std::snprintf(part, sizeof part, "%0*llX", static_cast<int>(sizeof(w[0]) * 2),
                  static_cast<unsigned long long>(w[i]));
    s += part;
    // The upper half of the words is the integer part, so the point follows the word at index size
    // / 2, the lowest integer word.
    if (i == w.size() / 2) s += ".";
  }
  return s;
}
std::string Strip(std::string s) {  // leading zeros of the integer words
  while (s.size() > 1 && s[0] == '0' && s[1] != '.') s.erase(0, 1);
  return s;
}

TEST(Constants, WorkedValues) {
  using D32 = FixConstants<dblfix<32>>;
  using Q16 = FixConstants<quadfix<16>>;
  using D16 = FixConstants<dblfix<16>>;
  using D64 = FixConstants<dblfix<64>>;
  // The values are cut, not rounded: the 16-bit Sqrt2 ends in 6A09 although the next digits are
  // E667. D32 and Q16 both have 32 fraction bits, so their differing last digits for E2, E4, E8,
  // TwoPi and RadToDeg come from the computation, not the format.
  const std::pair<std::string, std::string> cases[] = {
      {Strip(Hex(D32::E)), "2.B7E15162"},       {Strip(Hex(D32::E2)), "7.63992E35"},
      {Strip(Hex(D32::E8)), "BA4.F53EA363"},    {Strip(Hex(D32::InvE)), "0.5E2D58D8"},
      {Strip(Hex(D32::Pi)), "3.243F6A88"},      {Strip(Hex(D32::TwoPi)), "6.487ED511"},
      {Strip(Hex(D32::DegToRad)), "0.0477D1A8"}, {Strip(Hex(D32::RadToDeg)), "39.4BB834C7"},
      {Strip(Hex(D32::Ln10)), "2.4D763776"},    {Strip(Hex(D32::Ln2)), "0.B17217F7"},
      {Strip(Hex(D32::Sqrt2)), "1.6A09E667"},   {Strip(Hex(D32::SqrtHalf)), "0.B504F333"},
      {Strip(Hex(Q16::E2)), "7.63992E34"},      {Strip(Hex(Q16::E4)), "36.99205C4A"},
      {Strip(Hex(Q16::E8)), "BA4.F53EA1C1"},    {Strip(Hex(Q16::TwoPi)), "6.487ED510"},
      {Strip(Hex(Q16::RadToDeg)), "39.4BB834C8"}, {Strip(Hex(D32::E4)), "36.99205C4E"},
      {Strip(Hex(D16::E)), "2.B7E1"},           {Strip(Hex(D16::Pi)), "3.243F"},
      {Strip(Hex(D16::Ln2)), "0.B172"},         {Strip(Hex(D16::Sqrt2)), "1.6A09"},
      {Strip(Hex(D16::E8)), "BA4.F539"},        {Strip(Hex(D16::RadToDeg)), "39.4BB8"},
      {Strip(Hex(D64::E)), "2.B7E151628AED2A6A"}, {Strip(Hex(D64::Pi)), "3.243F6A8885A308D3"},
      {Strip(Hex(FixConstants<quadfix<32>>::E)), "2.B7E151628AED2A6A"}};
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  // Pi is twice HalfPi, or twice and one unit more; Ln2 is Ln65536 shifted by four.
  const mpz_class pi = SValue(D32::Pi.Raw()), half = SValue(D32::HalfPi.Raw());
  // Truncating a doubled value can keep one bit that truncating before the doubling loses, hence
  // the two accepted results.
  EXPECT_TRUE(pi == 2 * half || pi == 2 * half + 1);
  // The shift discards the low four bits, and truncating twice gives the same result as truncating
  // ln 2 once.
  EXPECT_TRUE(D32::Ln2 == D32::Ln65536 >> 4);
  // The text is cut after nine decimals; rounding would end it in 4, since the next digit of pi is
  // 5.
  EXPECT_STREQ(D32::PiText.Chars(), "3.141592653");
}

// --- Square root ----------------------------------------------------------------------------

template <class X>
class SquareRoot : public ::testing::Test {};
using FixTypes = ::testing::Types<dblfix<16>, dblfix<32>, dblfix<64>, quadfix<16>, quadfix<32>,
                                  quadfix<64>>;
TYPED_TEST_SUITE(SquareRoot, FixTypes);

// The integer square root of the raw value shifted left by F; 0 for zero and negative input.
TYPED_TEST(SquareRoot, IsTheIntegerRootOfTheScaledRawValue) {
  using X = TypeParam;
  std::vector<X> values = {X(), X::FromRaw(typename X::raw_type(1)), X(1), X(2), X(4),
                           X::Largest(), X(-1), X::MostNegative()};
  for (const auto& r : EdgeValues<typename X::raw_type>(300)) values.push_back(X::FromRaw(r));
  for (const X& x : values) {
    const mpz_class v = SValue(x.Raw());
    mpz_class root = 0;
    if (v > 0) mpz_sqrt(root.get_mpz_t(), mpz_class(v << X::F).get_mpz_t());
    EXPECT_EQ(SValue(Sqrt(x).Raw()), root) << Show(x.Raw());
  }
  EXPECT_TRUE(Sqrt(X(1)) == X(1) && Sqrt(X(4)) == X(2));
  // Constant evaluation starts from a power of two instead of the double's root.
  constexpr X kLargest = Sqrt(X::Largest()), kTwo = Sqrt(X(2)),
              kTiny = Sqrt(X::FromRaw(typename X::raw_type(3)));
  EXPECT_TRUE(kLargest == Sqrt(values[5]) && kTwo == Sqrt(values[3]) &&
              kTiny == Sqrt(X::FromRaw(typename X::raw_type(3))));
}

TEST(SquareRoot, AlternatingEstimatesEnd) {
  // x just above 0.25 in 16.16: the estimates alternate between 0.5 and 0.5 + one unit.
  const dblfix<16> x = dblfix<16>::FromRaw(dblsint<16>(16385));
  // The scaled value is 16385·65536 = 1073807360, one less than 32769², so the truncated root is
  // 32768, or 0x8000. Averaging an estimate with its quotient turns 32768 into 32769 and 32769
  // back into 32768, so waiting for two equal estimates would not end.
  EXPECT_TRUE(Sqrt(x) == dblfix<16>::FromRaw(dblsint<16>(0x8000, 0)));
  EXPECT_EQ(Strip(Hex(Sqrt(dblfix<16>(2)))), "1.6A09");
}

}  // namespace
}  // namespace numbers::inttest
