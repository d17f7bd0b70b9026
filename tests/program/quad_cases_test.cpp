// The four-word case table's own constructions: the one-bit shifts of a word that category 14
// builds word by word, and the signed divisors whose magnitude does not fit their own type:
// -32768, which a run of the program draws about once over all its word-divisor slots, and -128.
#include "quad_cases.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "numbers/quad.h"

namespace selftest {
namespace {

using UnsignedCases = QuadCases<numbers::quaduint<16>, std::uint64_t>;
using SignedCases = QuadCases<numbers::quadsint<16>, NativeSigned>;

// Every word: the built words against the library's shift of the widened word, and against the
// reference's shift, which is what the program compares them with.
template <class Cases>
void ExpectWordShiftsByOneForEveryWord() {
  using Lib = typename Cases::Lib;
  using Word = typename Cases::Word;
  for (int v = 0; v <= 0xFFFF; ++v) {
    const auto w = static_cast<Word>(v);
    ASSERT_TRUE(Cases::WordShl1(w) == Lib(w) << 1) << v;
    ASSERT_TRUE(Cases::WordShr1(w) == Lib(w) >> 1) << v;
    ASSERT_TRUE(Cases::R(Cases::WordShl1(w)) == Cases::R(w) << 1) << v;
    ASSERT_TRUE(Cases::R(Cases::WordShr1(w)) == Cases::R(w) >> 1) << v;
  }
}

TEST(QuadCases, WordShiftsByOneBuiltWordByWordZeroExtendUnsigned) {
  ExpectWordShiftsByOneForEveryWord<UnsignedCases>();
}

TEST(QuadCases, WordShiftsByOneBuiltWordByWordSignExtendSigned) {
  ExpectWordShiftsByOneForEveryWord<SignedCases>();
}

// Dividends at the edges: 0, the powers of two and their neighbours of both signs, the most
// negative and the largest value.
std::vector<std::int64_t> EdgeDividends() {
  std::vector<std::int64_t> v = {0, std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max(), -32768LL * 98765,
                                 0x0123456789ABCDEF};
  for (int k = 0; k < 63; ++k) {
    const std::int64_t p = std::int64_t{1} << k;
    for (const std::int64_t n : {p - 1, p, p + 1}) {
      v.push_back(n);
      v.push_back(-n);
    }
  }
  return v;
}

// The word divisor -32768 and the half-word divisor -128 in the forms of categories 6 and 20:
// the operators and the remainder that DivModWord and DivModHalf return, with their quotient.
TEST(QuadCases, MostNegativeWordAndHalfWordDivideInTheTablesForms) {
  using Lib = numbers::quadsint<16>;
  using C = SignedCases;
  const std::int16_t w = -32768;
  const std::int8_t h = -128;
  for (const std::int64_t v : EdgeDividends()) {
    const Lib a = std::bit_cast<Lib>(v);
    const NativeSigned n{v};
    Lib q;
    EXPECT_EQ(C::R(a / w).v, (n / C::R(w)).v) << v;
    EXPECT_EQ(C::R(a % w).v, (n % C::R(w)).v) << v;
    EXPECT_EQ(C::R(C::L(DivModWord(a, w, q))).v, (n % C::R(w)).v) << v;
    EXPECT_EQ(C::R(q).v, (n / C::R(w)).v) << v;
    EXPECT_EQ(C::R(a / h).v, (n / C::R(h)).v) << v;
    EXPECT_EQ(C::R(a % h).v, (n % C::R(h)).v) << v;
    EXPECT_EQ(C::R(C::L(DivModHalf(a, h, q))).v, (n % C::R(h)).v) << v;
    EXPECT_EQ(C::R(q).v, (n / C::R(h)).v) << v;
  }
}

// The most negative value is the one where the library and the signed references part by
// construction: the library measures its magnitude 2^(BITS-1) (BitLength BITS, a power of
// two), the reference counts it as the most positive value (BITS - 1 bits, no power of two).
// The tables compare these two readings, so a reference that agreed with the library here
// would make the program report a mismatch on the first such draw.
template <class Cases>
void ExpectMostNegativeReadings() {
  using Lib = typename Cases::Lib;
  const Lib most_negative = Lib(1) << static_cast<int>(Lib::BITS - 1);
  EXPECT_EQ(most_negative.BitLength(), static_cast<int>(Lib::BITS));
  EXPECT_TRUE(most_negative.IsPow2());
  auto t = Cases::RefMagnitude(Cases::R(most_negative));
  EXPECT_TRUE(t == ~Cases::R(most_negative));
  int count = 0, ones = 0;
  for (; !(t == decltype(t)()); t >>= 1) {
    ++count;
    ones += (t & Cases::R(1)) == Cases::R(1);
  }
  EXPECT_EQ(count, static_cast<int>(Lib::BITS) - 1);
  EXPECT_EQ(ones, count);
}

TEST(QuadCases, MostNegativeValueHasOneBitLessInTheSignedReferences) {
  ExpectMostNegativeReadings<IntCases<numbers::dblsint<32>, NativeSigned>>();
  ExpectMostNegativeReadings<SignedCases>();
  // Check_quadsdbl: the 128-bit reference reads the most negative value as 127 bits.
  ExpectMostNegativeReadings<IntCases<numbers::quadsint<32>, numbers::dblsint<64>>>();
}

}  // namespace
}  // namespace selftest
