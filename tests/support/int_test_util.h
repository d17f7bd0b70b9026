// What the tests of the integers share: GMP as the exact reference (gmp_bridge.h), operand
// generators that reach the edges of multiword arithmetic, and a parallel loop for the
// exhaustive 16-bit checks. Everything reads a number through its words, whatever their count.
#pragma once

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <mutex>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "numbers/dbl.h"
#include "numbers/quad.h"
#include "numbers/wide.h"
#include "numbers/operators.h"
#include "gmp_bridge.h"

// The families a typed test runs over: words of 16, 32 and 64 bits, and the second family of
// 64-bit words (unsigned long long). That family compiles to the same machine code as the
// first and differs only in its type; the sanitizer build (NUMBERS_TEST_ONE_64_BIT_FAMILY)
// leaves it out, which saves a quarter of its typed tests, while the release build keeps it.
#if NUMBERS_TEST_ONE_64_BIT_FAMILY
#define NUMBERS_TEST_FAMILIES(T) T<16>, T<32>, T<64>
#else
#define NUMBERS_TEST_FAMILIES(T) T<16>, T<32>, T<64>, T<64, unsigned long long>
#endif

namespace numbers {

// GoogleTest shows a number as its words in hex, the most significant first.
template <class B>
std::string HexWord(B w) {
  std::ostringstream os;
  os << std::hex << std::setw(static_cast<int>(sizeof(B) * 2)) << std::setfill('0')
     << static_cast<std::uint64_t>(w);
  return os.str();
}
template <Integer T>
void PrintTo(const T& x, std::ostream* os) {
  const auto w = detail::WordsOf(x);
  *os << "(";
  for (std::size_t i = w.size(); i-- > 0;) *os << HexWord(w[i]) << (i > 0 ? ":" : "");
  *os << ")";
}

namespace inttest {

// The number with the given words, the least significant first, the rest zero.
template <class D, class... Words>
constexpr D Of(Words... w) {
  static_assert(sizeof...(w) <= D::kWords);
  return detail::FromWords<D>(
      detail::Resize<D::kWords>(detail::Words<typename D::BASE, sizeof...(w)>{
          static_cast<typename D::BASE>(w)...}));
}

template <class D>
std::string Show(const D& x) {
  std::ostringstream os;
  PrintTo(x, &os);
  return os.str();
}

// --- GMP as the reference -------------------------------------------------------------------

using namespace gmp;  // NOLINT: the bridge is the vocabulary of every test

// The word and half-word operand types of a number type: signed for the signed types.
template <class D>
inline constexpr bool kSigned = D::is_signed;
template <class D>
using word_of = typename D::word_type;
template <class D>
using half_of = typename D::half_type;

// The library's integer of K words of W bits (word type B) in the given reading: the two- and
// four-word types by their own names, any other count as a wide type.
template <std::size_t K, unsigned W, class B, bool Signed>
struct IntegerOfWords {
  using type = std::conditional_t<Signed, widesint<K, W, B>, wideuint<K, W, B>>;
};
template <unsigned W, class B, bool Signed>
struct IntegerOfWords<2, W, B, Signed> {
  using type = std::conditional_t<Signed, dblsint<W, B>, dbluint<W, B>>;
};
template <unsigned W, class B, bool Signed>
struct IntegerOfWords<4, W, B, Signed> {
  using type = std::conditional_t<Signed, quadsint<W, B>, quaduint<W, B>>;
};

// The narrower operand of a number type: the integer of half its words (rounded up) of the
// same word and reading, which converts to it implicitly, zero- or sign-extended. The
// four-word types take the two-word ones, five words take three, sixteen take eight; the
// two-word types have none.
template <class D>
struct NarrowerOf {
  using type = void;
};
template <class D>
  requires(D::kWords > 2)
struct NarrowerOf<D> {
  using type = typename IntegerOfWords<(D::kWords + 1) / 2, D::W, typename D::BASE, D::is_signed>::type;
};
template <class D>
using narrow_of = typename NarrowerOf<D>::type;

template <class D>
concept HasNarrow = !std::is_void_v<narrow_of<D>>;
// The low words of x as the narrower operand, made by GMP.
template <HasNarrow D>
narrow_of<D> NarrowOf(const D& x) {
  return FromMpz<narrow_of<D>>(UValue(x));
}

// The least significant word of a number, as the word operand of its type.
template <class D>
word_of<D> LowWord(const D& x) {
  return static_cast<word_of<D>>(detail::Word<0>(x));
}

// The shape in a test name: dbl, quad, or wide and the count of words.
template <class T>
std::string ShapeName() {
  if constexpr (requires(T x) { x.words; }) {
    return "wide" + std::to_string(T::kWords) + "_";
  } else {
    return T::kWords == 2 ? "dbl" : "quad";
  }
}

// The value of a number in its own reading.
template <class D>
mpz_class Value(const D& x) {
  return kSigned<D> ? SValue(x) : UValue(x);
}

// The words of got against those of want modulo 2^BITS.
template <class D>
::testing::AssertionResult Same(const D& got, const mpz_class& want) {
  const D w = FromMpz<D>(want);
  if (detail::WordsOf(got) == detail::WordsOf(w)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Show(got) << ", want " << Show(w);
}

// --- Operands --------------------------------------------------------------------------------

inline std::mt19937_64& Rng() {
  static std::mt19937_64 rng(20240611);
  return rng;
}

template <class B>
B RandomWord() {
  return static_cast<B>(Rng()());
}

// A random value of the kinds that reach the edges: uniform words, a zero or all-ones
// background under a random number of random low bits, or a random value of random length.
// The operands are made with GMP, not with the library under test.
template <class D>
D RandomValue() {
  using B = typename D::BASE;
  detail::WordsOfType<D> words{};
  for (auto& word : words) word = RandomWord<B>();
  const mpz_class x = UValue(detail::FromWords<D>(words));
  const unsigned kind = static_cast<unsigned>(Rng()() % 4);
  const unsigned count = static_cast<unsigned>(Rng()() % (D::BITS + 1));
  if (kind == 1) {
    const bool ones = Rng()() & 1;
    return FromMpz<D>(Mod2(x, count) - (ones ? Pow2(count) : mpz_class(0)));
  }
  if (kind == 2) return FromMpz<D>(x >> (D::BITS - count));
  return FromMpz<D>(x);
}

// Bit positions where multiword arithmetic changes behaviour: the ends of the half words and
// of the words.
template <class D>
std::vector<int> EdgePositions() {
  const int h = static_cast<int>(D::H), bits = static_cast<int>(D::BITS);
  std::vector<int> p = {bits - 2};
  for (int k = 0; k < bits; k += h) p.insert(p.end(), {k, k + 1, k + h - 1});
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  return p;
}

// Zero, one, all ones, single bits, runs of ones from either end, word and half-word
// boundaries and their neighbours, then `random` random values.
template <class D>
std::vector<D> EdgeValues(int random = 24) {
  const unsigned w = D::W;
  std::vector<mpz_class> v = {
      0,  1,  2,           3,       7,           10,       100,
      -1, -2, Pow2(w) - 1, Pow2(w), Pow2(w) + 1, -Pow2(w), Pow2(D::BITS - 1) - 1};
  for (int k : EdgePositions<D>()) {
    const mpz_class bit = Pow2(static_cast<unsigned>(k));
    // Single bits and their neighbours, ones from bit 0 to bit k and the complement of that,
    // ones from bit k to the top.
    v.insert(v.end(), {bit, bit + 1, bit - 1, 2 * bit - 1, -2 * bit, -bit});
  }
  std::vector<D> values;
  for (const mpz_class& x : v) values.push_back(FromMpz<D>(x));
  for (int i = 0; i < random; ++i) values.push_back(RandomValue<D>());
  return values;
}

// Words of the same kinds: the divisor edges of the half-word and bit-serial paths among them.
// Read as signed words they include -1, -7, -2^H and the most negative word.
template <class D>
std::vector<typename D::BASE> EdgeWords(int random = 12) {
  using B = typename D::BASE;
  const B one = 1, h = static_cast<B>(one << D::H), top = static_cast<B>(one << (D::W - 1));
  std::vector<B> v = {0,
                      1,
                      2,
                      3,
                      7,
                      10,
                      static_cast<B>(h - 1),
                      h,
                      static_cast<B>(h + 1),
                      static_cast<B>(top - 1),
                      top,
                      static_cast<B>(top + 1),
                      static_cast<B>(~B{0}),
                      static_cast<B>(~B{0} - 1),
                      static_cast<B>(0u - h),
                      static_cast<B>(0u - 7u)};
  for (int i = 0; i < random; ++i) {
    const unsigned len = static_cast<unsigned>(Rng()() % D::W) + 1;
    v.push_back(static_cast<B>(RandomWord<B>() >> (D::W - len)));
  }
  return v;
}

template <class D>
std::vector<typename D::HBASE> EdgeHalves(int random = 8) {
  using HB = typename D::HBASE;
  const HB top = static_cast<HB>(HB{1} << (D::H - 1));
  std::vector<HB> v = {0,
                       1,
                       2,
                       3,
                       7,
                       10,
                       static_cast<HB>(top - 1),
                       top,
                       static_cast<HB>(~HB{0}),
                       static_cast<HB>(0u - 7u)};
  for (int i = 0; i < random; ++i) v.push_back(static_cast<HB>(Rng()()));
  return v;
}

// Pairs of edge values, then `random` pairs of random values, handed to f. Every pair while
// there are at most kEdgePartners edge values (the two- and four-word numbers); beyond that
// (the wide numbers, whose edges grow with their words) each edge value meets kEdgePartners
// others spread evenly over the list, shifted by its own place so that different values meet
// different partners.
inline constexpr std::size_t kEdgePartners = 192;
template <class D, class F>
void ForPairs(F f, int random = 4000) {
  const std::vector<D> edges = EdgeValues<D>();
  const std::size_t n = edges.size(), partners = std::min(n, kEdgePartners);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k < partners; ++k)
      f(edges[i], edges[n == partners ? k : (i + k * n / partners) % n]);
  for (int i = 0; i < random; ++i) f(RandomValue<D>(), RandomValue<D>());
}

// --- Exhaustive loops --------------------------------------------------------------------------

// Runs check(i) for every i in [0, n) on several threads. check returns an empty string when
// i passes, otherwise a description; the first few failures are reported.
inline void ParallelFor(std::uint64_t n, const std::function<std::string(std::uint64_t)>& check) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::atomic<std::uint64_t> failures{0};
  std::vector<std::string> first;
  std::mutex lock;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (std::uint64_t i = t; i < n; i += threads) {
        std::string why = check(i);
        if (why.empty()) continue;
        if (failures++ < 5) {
          std::lock_guard<std::mutex> g(lock);
          first.push_back(std::move(why));
        }
      }
    });
  }
  for (std::thread& th : pool) th.join();
  EXPECT_EQ(failures.load(), 0u);
  for (const std::string& why : first) ADD_FAILURE() << why;
}

}  // namespace inttest
}  // namespace numbers
