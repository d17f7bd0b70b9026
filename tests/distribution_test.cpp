// numbers::uniform_int_distribution over a sample of the integer types (both readings, two,
// three, four and five words of 16, 32 and 64 bits) and generators of every kind of range: the
// 32- and 64-bit engines, minstd_rand (2^31 - 2 values from 1), a die (six values) and one of
// 2^64 - 5 values, so that the generator's own values are rejected too. Its interface against
// std::uniform_int_distribution's; every value inside [a, b], by GMP; every value of a tiny
// range reached, at the ends of the type, across zero and across a word; a chi-square test of
// uniformity (a fixed seed, a bound far in the tail); a range of three quarters of the width,
// where a reduction modulo the range would favour the lowest third twice over; the full range.
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "numbers/random.h"
#include "std_types.h"

namespace numbers::inttest {
namespace {

using SampleTypes = ::testing::Types<dbluint<16>, dblsint<32>, quaduint<64>, quadsint<16>,
                                     wideuint<3, 32>, widesint<5, 64>>;
template <class T>
class Distribution : public ::testing::Test {};
TYPED_TEST_SUITE(Distribution, SampleTypes, StdTypeNames);

// Generators whose ranges are not of whole bits. Each is uniform over its range, so that the
// distribution's results are too.
struct Die {
  using result_type = unsigned char;
  static constexpr result_type min() { return 1; }
  static constexpr result_type max() { return 6; }
  result_type operator()() {
    return static_cast<result_type>(std::uniform_int_distribution<int>(1, 6)(engine));
  }
  std::mt19937 engine{7};
};
struct AlmostSixtyFourBits {
  using result_type = std::uint64_t;
  static constexpr result_type min() { return 5; }
  static constexpr result_type max() { return ~result_type{0}; }
  result_type operator()() {
    return std::uniform_int_distribution<result_type>(min(), max())(engine);
  }
  std::mt19937_64 engine{8};
};

// The distribution's draws for each generator, through a callback: f(g) for every kind.
template <class F>
void ForEachGenerator(F f) {
  std::mt19937 g32(1);
  std::mt19937_64 g64(2);
  std::minstd_rand g31(3);
  Die die;
  AlmostSixtyFourBits almost;
  f(g32, "mt19937");
  f(g64, "mt19937_64");
  f(g31, "minstd_rand");
  f(die, "a die");
  f(almost, "2^64 - 5 values");
}

template <class T>
T Num(const mpz_class& v) {
  return FromMpz<T>(v);
}

// The chi-square statistic of counts against equal expectations, and a bound it exceeds by
// chance with a probability near 3e-7 (five standard deviations of the Wilson-Hilferty
// normal approximation), so that the test fails for a skewed distribution and not by bad luck.
double ChiSquare(const std::vector<long>& counts, long total) {
  const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
  double chi = 0;
  for (long c : counts) {
    const double d = static_cast<double>(c) - expected;
    chi += d * d / expected;
  }
  return chi;
}
double ChiSquareBound(std::size_t bins) {
  const double k = static_cast<double>(bins - 1), h = 2 / (9 * k);
  return k * std::pow(1 - h + 5 * std::sqrt(h), 3);
}

TYPED_TEST(Distribution, TheInterfaceOfTheStandardOne) {
  using T = TypeParam;
  using D = numbers::uniform_int_distribution<T>;
  using P = typename D::param_type;
  static_assert(std::is_same_v<typename D::result_type, T> &&
                std::is_same_v<typename P::distribution_type, D>);
  // The defaults of the standard: a = 0 and b = the largest value, for either reading.
  constexpr D d;
  static_assert(d.a() == T(0) && d.b() == std::numeric_limits<T>::max() && d.min() == T(0) &&
                d.max() == std::numeric_limits<T>::max() && d.param() == P());
  constexpr D e(T(5));
  static_assert(e.a() == T(5) && e.b() == std::numeric_limits<T>::max() && !(d == e));
  constexpr D f(P(T(3), T(9)));
  static_assert(f.a() == T(3) && f.b() == T(9) && f.param() == P(T(3), T(9)) && f == D(T(3), T(9)));
  // Explicit constructors, as the standard's are.
  static_assert(!std::is_convertible_v<T, D> && !std::is_convertible_v<P, D> &&
                !std::is_convertible_v<T, P>);
  D g(T(1), T(2));
  g.param(P(T(7), T(7)));
  g.reset();
  std::mt19937_64 rng(4);
  EXPECT_TRUE(g(rng) == T(7) && g.a() == T(7));
  // A param_type of the call is the range of that call alone.
  EXPECT_TRUE(g(rng, P(T(11), T(11))) == T(11) && g(rng) == T(7));
  // Any uniform random bit generator of up to 64 bits, and nothing else.
  static_assert(requires(D x, std::mt19937 a, std::ranlux24 b, std::knuth_b c, Die r) {
    x(a);
    x(b);
    x(c);
    x(r);
  });
  static_assert(!std::is_invocable_v<D&, int&> && !std::is_invocable_v<D&, std::mt19937*>);
}

// Random ranges of every length and place, each drawn from by every generator: every value
// lies in [a, b].
TYPED_TEST(Distribution, EveryValueWithinTheRange) {
  using T = TypeParam;
  const std::vector<T> edges = EdgeValues<T>(20);
  ForEachGenerator([&](auto& g, const char* name) {
    for (std::size_t i = 0; i < edges.size(); ++i) {
      T a = edges[i], b = edges[(i * 7 + 3) % edges.size()];
      if (b < a) std::swap(a, b);
      const numbers::uniform_int_distribution<T> d(a, b);
      const mpz_class lo = Value(a), hi = Value(b);
      for (int k = 0; k < 20; ++k) {
        const mpz_class v = Value(d(g));
        ASSERT_TRUE(v >= lo && v <= hi) << v.get_str() << " of [" << lo.get_str() << ", "
                                        << hi.get_str() << "] from " << name;
      }
    }
  });
}

// Ranges of one to nine values at the ends of the type, across zero (the sign for a signed
// type), across a word, and wrapping round the end (b < a): each of their values is drawn,
// and nothing else.
TYPED_TEST(Distribution, EveryValueOfATinyRangeIsReached) {
  using T = TypeParam;
  const mpz_class min = ExactMin<T>(), max = ExactMax<T>();
  const std::vector<mpz_class> starts = {min, max - 8, mpz_class(-4), Pow2(T::W) - 3, max - 2};
  ForEachGenerator([&](auto& g, const char* name) {
    for (const mpz_class& start : starts) {
      for (unsigned size : {1u, 2u, 3u, 5u, 9u}) {
        if (start < min) continue;  // -4 of an unsigned type
        // The values start .. start + size - 1, modulo the width past the end.
        const T a = Num<T>(start), b = Num<T>(start + size - 1);
        const numbers::uniform_int_distribution<T> d(a, b);
        std::set<std::string> seen, want;
        for (unsigned k = 0; k < 60 * size; ++k) seen.insert(Value(d(g)).get_str());
        for (unsigned k = 0; k < size; ++k) want.insert(Value(Num<T>(start + k)).get_str());
        EXPECT_EQ(seen, want) << "from " << name << ", start " << start.get_str();
      }
    }
  });
}

// Counts of 37 values at a word boundary, and of the top two bits over [0, 3·2^(BITS-2)): a
// draw reduced modulo the range from BITS uniform bits would give the lowest third half of
// the draws, and the others a quarter each.
TYPED_TEST(Distribution, UniformByChiSquareAndNoModuloBias) {
  using T = TypeParam;
  constexpr long kDraws = 37 * 300;
  const mpz_class base = Pow2(T::W) - 20;
  const numbers::uniform_int_distribution<T> small(Num<T>(base), Num<T>(base + 36));
  const mpz_class quarter = Pow2(T::BITS - 2);
  const mpz_class low = ExactMin<T>();  // the thirds begin at the type's smallest value
  const numbers::uniform_int_distribution<T> big(Num<T>(low), Num<T>(low + 3 * quarter - 1));
  ForEachGenerator([&](auto& g, const char* name) {
    std::vector<long> counts(37), thirds(3);
    for (long k = 0; k < kDraws; ++k) {
      ++counts[mpz_class(Value(small(g)) - base).get_ui()];
      ++thirds[mpz_class((Value(big(g)) - low) / quarter).get_ui()];
    }
    EXPECT_LT(ChiSquare(counts, kDraws), ChiSquareBound(37)) << name;
    EXPECT_LT(ChiSquare(thirds, kDraws), ChiSquareBound(3)) << name << ": " << thirds[0] << " "
                                                            << thirds[1] << " " << thirds[2];
  });
}

// The default range [0, max], every value of the type (a signed one from min), and the
// cyclic range of b = a - 1, which is every value too: the top four bits and the low four
// bits of the draws are uniform, and the default range of a signed type is never negative.
TYPED_TEST(Distribution, TheFullRange) {
  using T = TypeParam;
  constexpr long kDraws = 16 * 400;
  const T min = std::numeric_limits<T>::min(), max = std::numeric_limits<T>::max();
  const numbers::uniform_int_distribution<T> standard, all(min, max), cyclic(T(5), T(4));
  ForEachGenerator([&](auto& g, const char* name) {
    std::vector<long> top(16), bottom(16), cyclic_top(16);
    for (long k = 0; k < kDraws; ++k) {
      const mpz_class u = UValue(all(g));
      ++top[mpz_class(u >> (T::BITS - 4)).get_ui()];
      ++bottom[mpz_class(u % 16).get_ui()];
      ++cyclic_top[mpz_class(UValue(cyclic(g)) >> (T::BITS - 4)).get_ui()];
      ASSERT_TRUE(Value(standard(g)) >= 0) << name;
    }
    EXPECT_LT(ChiSquare(top, kDraws), ChiSquareBound(16)) << name;
    EXPECT_LT(ChiSquare(bottom, kDraws), ChiSquareBound(16)) << name;
    EXPECT_LT(ChiSquare(cyclic_top, kDraws), ChiSquareBound(16)) << name;
  });
  // The standard range's top bit never set: its values reach the top of [0, max] only.
  if constexpr (T::is_signed) {
    std::mt19937_64 g(5);
    std::vector<long> top(8);
    for (long k = 0; k < 8 * 400; ++k) {
      ++top[mpz_class(UValue(standard(g)) >> (T::BITS - 4)).get_ui()];
    }
    EXPECT_LT(ChiSquare(top, 8 * 400), ChiSquareBound(8));
  }
}

}  // namespace
}  // namespace numbers::inttest
