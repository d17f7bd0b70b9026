// The double-width word primitives against the exact products and quotients of the native
// integers, in both methods: the half-word construction (HalfWord*) and the primitives the
// build uses (the native double word, or the half-word method again in the half-word build).
// Every 16-bit product, every 16-bit normalised divisor over a sweep of remainders, random and
// edge-pattern words at 32 and 64 bits, and the same results in constant evaluation, where the
// 64-bit quotient digit takes the portable path.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "int_test_util.h"
#include "numbers/bits.h"

namespace numbers::detail {
namespace {

using inttest::ParallelFor;

__extension__ typedef unsigned __int128 u128;

// The exact reference of two words.
template <class B>
using Wide = std::conditional_t<sizeof(B) == 2, std::uint32_t,
                                std::conditional_t<sizeof(B) == 4, std::uint64_t, u128>>;

template <class B>
Wide<B> Value(WordPair<B> p) {
  return static_cast<Wide<B>>(static_cast<Wide<B>>(p.hi) << WordBits<B>) | p.lo;
}

template <class B>
std::string Describe(const char* what, B a, B b, B c = 0) {
  std::ostringstream os;
  os << std::hex << what << "(" << std::uint64_t{a} << ", " << std::uint64_t{b} << ", "
     << std::uint64_t{c} << ") is wrong";
  return os.str();
}

// Every product primitive of both methods on a and b; empty when all are exact.
template <class B>
std::string CheckProducts(B a, B b) {
  using D = Wide<B>;
  const auto ab = static_cast<D>(static_cast<D>(a) * b);
  if (Value(WordProduct(a, b)) != ab) return Describe("WordProduct", a, b);
  if (Value(HalfWordProduct(a, b)) != ab) return Describe("HalfWordProduct", a, b);
  // The largest sum, a·b + a + b, reaches 2^(2W) - 1 for a = b = 2^W - 1.
  const auto sum = static_cast<D>(ab + static_cast<D>(a) + b);
  if (Value(WordMulAdd(a, b, a, b)) != sum) return Describe("WordMulAdd", a, b);
  // A step of a product column with every word of the sum in use: a + b·2^W + 2^(2W) + a·b.
  WordTriple<B> t{a, b, 1};
  WordMulAccumulate(t, a, b);
  const auto low = static_cast<D>(static_cast<D>(static_cast<D>(b) << WordBits<B>) | a);
  const auto s = static_cast<D>(low + ab);
  if (Value(WordPair<B>{t.lo, t.mid}) != s || t.hi != static_cast<B>(s < ab ? 2 : 1)) {
    return Describe("WordMulAccumulate", a, b);
  }
  if (HiHalf(b) == 0) {
    if (Value(WordProductByHalf(a, b)) != ab) return Describe("WordProductByHalf", a, b);
    if (Value(HalfWordProductByHalf(a, b)) != ab) return Describe("HalfWordProductByHalf", a, b);
  }
  return {};
}
template <class B>
std::string CheckSquare(B a) {
  const auto aa = static_cast<Wide<B>>(static_cast<Wide<B>>(a) * a);
  if (Value(WordSquare(a)) != aa) return Describe("WordSquare", a, a);
  if (Value(HalfWordSquare(a)) != aa) return Describe("HalfWordSquare", a, a);
  return {};
}

// The quotient digit of r:x over a normalised v > r, both methods and by the reciprocal of v,
// floor((2^(2W) - 1) / v) - 2^W.
template <class B>
std::string CheckDivide(B r, B x, B v) {
  using D = Wide<B>;
  const auto n = static_cast<D>(static_cast<D>(static_cast<D>(r) << WordBits<B>) | x);
  const auto q = static_cast<B>(n / v), rem = static_cast<B>(n % v);
  B r1 = r, r2 = r, r3 = r;
  if (WordDivide(r1, x, v) != q || r1 != rem) return Describe("WordDivide", r, x, v);
  if (HalfWordDivide(r2, x, v) != q || r2 != rem)
    return Describe("HalfWordDivide", r, x, v);
  const B inv = WordReciprocal(v);
  if (inv != static_cast<B>(static_cast<D>(~D{0}) / v)) return Describe("WordReciprocal", v, v);
  if (WordDivideByReciprocal(r3, x, v, inv) != q || r3 != rem) {
    return Describe("WordDivideByReciprocal", r, x, v);
  }
  return {};
}

// The half-word build has no double word; the default one has it for every word here.
static_assert(kNativeProduct<std::uint16_t> == !NUMBERS_HALF_WORD_ARITHMETIC);
static_assert(kNativeProduct<std::uint32_t> == !NUMBERS_HALF_WORD_ARITHMETIC);
static_assert(kNativeProduct<unsigned long long> == !NUMBERS_HALF_WORD_ARITHMETIC);

TEST(WordMethods16Exhaustive, EveryProductAndSquare) {
  ParallelFor(1u << 16, [](std::uint64_t i) -> std::string {
    const auto a = static_cast<std::uint16_t>(i);
    for (std::uint32_t b = 0; b < (1u << 16); ++b) {
      std::string why = CheckProducts(a, static_cast<std::uint16_t>(b));
      if (!why.empty()) return why;
    }
    return CheckSquare(a);
  });
}

// Every normalised divisor, with remainders from 0 to v - 1 in steps that meet every residue
// of the step over the divisors, and low words at the edges of a digit.
TEST(WordMethods16Exhaustive, EveryNormalisedDivisorOverASweepOfRemainders) {
  constexpr std::uint16_t kLow[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFF00, 0xFFFF};
  ParallelFor(1u << 15, [&](std::uint64_t i) -> std::string {
    const auto v = static_cast<std::uint16_t>(0x8000 + i);
    const auto check = [&](std::uint32_t r) -> std::string {
      for (std::uint16_t x : kLow) {
        std::string why = CheckDivide(static_cast<std::uint16_t>(r), x, v);
        if (!why.empty()) return why;
      }
      return CheckDivide(static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(v - 1 - r), v);
    };
    for (auto r = static_cast<std::uint32_t>(i % 61); r < v; r += 61) {
      std::string why = check(r);
      if (!why.empty()) return why;
    }
    return check(v - 1u);
  });
}

// Words at the edges of a word and of its halves, then random words of random length.
template <class B>
std::vector<B> Operands() {
  constexpr B kMax = static_cast<B>(~B{0});
  constexpr B kTop = static_cast<B>(B{1} << (WordBits<B> - 1));
  std::vector<B> v = {0,
                      1,
                      2,
                      3,
                      kMax,
                      static_cast<B>(kMax - 1),
                      kTop,
                      static_cast<B>(kTop + 1),
                      static_cast<B>(kTop - 1),
                      HalfMask<B>,
                      static_cast<B>(HalfMask<B> + 1),
                      static_cast<B>(~HalfMask<B>),
                      static_cast<B>(kMax / 3),
                      static_cast<B>(kMax / 3 * 2)};
  std::mt19937_64 rng(19);
  for (int i = 0; i < 300; ++i) {
    const auto length = static_cast<unsigned>(rng() % (WordBits<B> + 1));
    v.push_back(length == 0 ? B{0} : static_cast<B>(rng() >> (64 - length)));
  }
  return v;
}

template <class B>
class WordMethods : public ::testing::Test {};
using WordTypes = ::testing::Types<std::uint16_t, std::uint32_t, std::uint64_t, unsigned long long>;
TYPED_TEST_SUITE(WordMethods, WordTypes);

TYPED_TEST(WordMethods, ProductsOfEdgeAndRandomWords) {
  using B = TypeParam;
  const std::vector<B> words = Operands<B>();
  for (B a : words) {
    EXPECT_EQ(CheckSquare(a), "");
    for (B b : words) EXPECT_EQ(CheckProducts(a, b), "");
  }
}

// Divisors with the top bit set, remainders at both ends and inside, low words of every kind.
TYPED_TEST(WordMethods, QuotientDigitsOfEdgeAndRandomWords) {
  using B = TypeParam;
  constexpr B kTop = static_cast<B>(B{1} << (WordBits<B> - 1));
  const std::vector<B> words = Operands<B>();
  for (B w : words) {
    const auto v = static_cast<B>(w | kTop);
    for (B r : {B{0}, B{1}, static_cast<B>(v - 1), static_cast<B>(v - 2), static_cast<B>(v / 2)}) {
      for (B x : words) EXPECT_EQ(CheckDivide(r, x, v), "");
    }
    for (B r : words) EXPECT_EQ(CheckDivide(static_cast<B>(r % v), w, v), "");
  }
}

// A digest of the primitives over the edge words, computed in constant evaluation and at run
// time: the portable paths that constant evaluation takes give the same bits.
template <class B>
constexpr std::array<B, 8> Digest() {
  constexpr B kTop = static_cast<B>(B{1} << (WordBits<B> - 1));
  constexpr B kEdges[] = {0, 1, 3, static_cast<B>(~B{0}), kTop, static_cast<B>(kTop + 1),
                          HalfMask<B>, static_cast<B>(~HalfMask<B>), static_cast<B>(~B{0} / 3)};
  std::array<B, 8> d{};
  for (B a : kEdges) {
    for (B b : kEdges) {
      const WordPair<B> p = WordMulAdd(a, b, a, b);
      const WordPair<B> s = WordSquare(a);
      const WordPair<B> h = WordProductByHalf(a, LoHalf(b));
      const auto v = static_cast<B>(b | kTop);
      B r = static_cast<B>(a % v);
      const B q = WordDivide(r, b, v);
      B rr = static_cast<B>(a % v);
      const B qr = WordDivideByReciprocal(rr, b, v, WordReciprocal(v));
      // Each product and quotient enters its own word, rotated so that order counts.
      const auto mix = [](B& acc, B w) { acc = static_cast<B>(WordShl(acc, 1) ^ TopBit(acc) ^ w); };
      mix(d[0], p.lo);
      mix(d[1], p.hi);
      mix(d[2], static_cast<B>(s.lo ^ s.hi));
      mix(d[3], static_cast<B>(h.lo ^ h.hi));
      mix(d[4], q);
      mix(d[5], r);
      mix(d[6], qr);
      mix(d[7], rr);
    }
  }
  return d;
}

TYPED_TEST(WordMethods, ConstantEvaluationGivesTheRunTimeResults) {
  using B = TypeParam;
  constexpr std::array<B, 8> at_compile_time = Digest<B>();
  EXPECT_EQ(Digest<B>(), at_compile_time);
}

}  // namespace
}  // namespace numbers::detail
