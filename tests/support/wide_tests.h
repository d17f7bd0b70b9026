// What the wide integers add to the shared suites, against GMP: the long division with
// divisors of every length, and the conversions between the integers of one word and
// different widths (dbl, quad and wide of several counts, both readings): implicit exactly
// into more words of the same reading, explicit otherwise, and always the value modulo the
// target's width, extended by the source's reading as static_cast between native integers.
#pragma once

#include <array>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>
#include <type_traits>

#include "int_common_tests.h"
#include "numbers/charconv.h"
#include "numbers/decimal.h"
#include "numbers/iostream.h"

// The counts of words the suites run over. The unsigned reading takes 3, 5, 8 and 16 words of
// 32 and 64 bits; the signed one, whose bodies cost about three times as much to build (each
// of its divisions by a word or half word compiles the whole multiword division), 3 and 8 words
// of 32 bits and 5 and 16 of 64, so that every count meets both readings. The sanitizer build,
// whose instrumented builds of these tests cost several times more again, takes five words
// alone (NUMBERS_TEST_FEW_WIDE_COUNTS), the fewest whose long loops run at run time.
#if NUMBERS_TEST_FEW_WIDE_COUNTS
#define NUMBERS_WIDE_COUNTS(T, W) T<5, W>
#define NUMBERS_WIDE_SIGNED_COUNTS(T, W) T<5, W>
#else
#define NUMBERS_WIDE_COUNTS(T, W) T<3, W>, T<5, W>, T<8, W>, T<16, W>
#define NUMBERS_WIDE_SIGNED_COUNTS(T, W) T<W == 32 ? 3 : 5, W>, T<W == 32 ? 8 : 16, W>
#endif

namespace numbers::inttest {

template <class D>
class WideOps : public ::testing::Test {};
TYPED_TEST_SUITE_P(WideOps);

// Dividends and divisors of random lengths (the divisor shortened by a random count, and
// negated at random for the signed types), so that every count of divisor words meets every
// count of dividend words; for the unsigned types also the double-length division of the
// remainder above the dividend.
TYPED_TEST_P(WideOps, DivisionByEveryDivisorLength) {
  using D = TypeParam;
  for (int i = 0; i < 3000; ++i) {
    const D n = RandomValue<D>();
    mpz_class dv = UValue(RandomValue<D>()) >> static_cast<unsigned>(Rng()() % D::BITS);
    if (dv == 0) dv = 1;
    if (kSigned<D> && Rng()() % 2 == 0) dv = -dv;
    const D d = FromMpz<D>(dv);
    const mpz_class x = Value(n), y = Value(d);
    D q, r;
    DivMod(n, d, q, &r);
    EXPECT_TRUE(Same(q, Quotient(x, y)) && Same(r, Remainder(x, y))) << Show(n) << " / " << Show(d);
    if constexpr (!kSigned<D>) {
      DivWide(r, d, n, q, &r);  // r < d
      EXPECT_TRUE(Same(q, ((x % y) * Pow2(D::BITS) + x) / y)) << Show(n) << " / " << Show(d);
      EXPECT_TRUE(Same(r, ((x % y) * Pow2(D::BITS) + x) % y)) << Show(n) << " / " << Show(d);
    }
  }
}

// The text and standard-library faces, whose buffers and digit counts grow with the width:
// to_chars and from_chars in several bases, ToChars, ToText and the streams against GMP's
// digits, a value one beyond the range refused, the limits, and equal values hashing equally.
TYPED_TEST_P(WideOps, TextLimitsAndHashAgainstGmp) {
  using D = TypeParam;
  using L = std::numeric_limits<D>;
  const mpz_class max = Pow2(D::BITS - (kSigned<D> ? 1 : 0)) - 1;
  const mpz_class min = kSigned<D> ? mpz_class(-max - 1) : mpz_class(0);
  EXPECT_TRUE(Same(L::max(), max) && Same(L::min(), min));
  EXPECT_EQ(L::digits, static_cast<int>(D::BITS) - (kSigned<D> ? 1 : 0));
  EXPECT_EQ(L::digits10, static_cast<int>(max.get_str().size()) - 1);  // max is no 10^k - 1
  const std::hash<D> hash;
  for (const D& x : EdgeValues<D>(40)) {
    const mpz_class v = Value(x);
    for (int base : {10, 16, 2, 36}) {
      const std::string want = v.get_str(base);
      std::string buf(want.size(), '#');
      char* const end = buf.data() + buf.size();
      const auto w = to_chars(buf.data(), end, x, base);
      EXPECT_TRUE(w.ec == std::errc{} && w.ptr == end && buf == want) << Show(x) << " base " << base;
      EXPECT_EQ(to_chars(buf.data(), end - 1, x, base).ec, std::errc::value_too_large);
      D y;
      const auto r = from_chars(want.data(), want.data() + want.size(), y, base);
      EXPECT_TRUE(r.ec == std::errc{} && r.ptr == want.data() + want.size() && y == x) << want;
    }
    char chars[TextCapacity<D>];
    EXPECT_EQ(std::string(chars, static_cast<std::size_t>(ToChars(chars, x))), v.get_str());
    EXPECT_EQ(std::string(ToText(x).Chars()), v.get_str());
    std::ostringstream os;
    os << x << ' ' << std::hex << x;
    EXPECT_EQ(os.str(), v.get_str() + " " + UValue(x).get_str(16));
    std::istringstream is(v.get_str());
    D z;
    is >> z;
    EXPECT_TRUE(!is.fail() && z == x) << v.get_str();
    EXPECT_EQ(hash(x), hash(FromMpz<D>(v))) << Show(x);
  }
  const std::string above = mpz_class(max + 1).get_str();
  D y = D(7);
  EXPECT_EQ(from_chars(above.data(), above.data() + above.size(), y).ec, std::errc::result_out_of_range);
  EXPECT_TRUE(y == D(7));
}

// Decimal text against GMP where its way of dividing changes: at both sides of every count of
// words (the longer numbers of 64-bit words divide three chunks of 19 digits off in each sweep
// while more than three words are left, one chunk at a time below), at every power of ten
// (10^k - 1, 10^k, 10^k + 1: runs of nines and zeros across the chunks), random values times a
// power of ten (whose low chunks are all zeros) and random values of every count of words; the
// signed reading meets these negated too. One text is also written in constant evaluation.
TYPED_TEST_P(WideOps, DecimalTextAtEveryWordCountAndPowerOfTen) {
  using D = TypeParam;
  const mpz_class modulus = Pow2(D::BITS);
  std::vector<mpz_class> values;
  for (unsigned j = 1; j <= D::kWords; ++j) {
    const mpz_class word = Pow2(D::W * (j - 1));
    values.insert(values.end(), {word - 1, word, word + 1, word * 2 - 1, modulus / word - 1});
    for (int i = 0; i < 8; ++i) values.push_back(word + UValue(RandomValue<D>()) % word);
  }
  for (mpz_class p = 1; p < modulus; p *= 10) {
    values.insert(values.end(), {p - 1, p, p + 1});
    values.push_back(UValue(RandomValue<D>()) % (modulus / p) * p);
  }
  for (const mpz_class& z : values) {
    for (const mpz_class& v : {z, mpz_class(-z)}) {
      const D x = FromMpz<D>(v);
      char chars[TextCapacity<D>];
      const std::string want = Value(x).get_str();
      ASSERT_EQ(std::string(chars, static_cast<std::size_t>(ToChars(chars, x))), want) << Show(x);
    }
  }
  // The largest value with its lowest 40 digits zero, whose text ends in three chunks of zeros.
  static constexpr auto kText = [] {
    D x = std::numeric_limits<D>::max(), p = D(1);
    for (int i = 0; i < 40 && p <= x / D(10); ++i) p *= D(10);
    x = x / p * p;
    std::array<char, TextCapacity<D>> s{};
    ToChars(s.data(), x);
    return s;
  }();
  const mpz_class max = Value(std::numeric_limits<D>::max());
  mpz_class p = 1;
  for (int i = 0; i < 40 && p <= max / 10; ++i) p *= 10;
  EXPECT_EQ(std::string(kText.data()), mpz_class(max / p * p).get_str());
}

REGISTER_TYPED_TEST_SUITE_P(WideOps, DivisionByEveryDivisorLength, TextLimitsAndHashAgainstGmp,
                            DecimalTextAtEveryWordCountAndPowerOfTen);

// --- Conversions between widths ----------------------------------------------------------------

// The integers of one word (W bits, word type B) that the conversions run between: every
// shape, both readings, the four-word wide type beside quad.
template <unsigned W, class B = word_t<W>>
using IntegersOfAWord =
    std::tuple<dbluint<W, B>, dblsint<W, B>, quaduint<W, B>, quadsint<W, B>, wideuint<3, W, B>,
               widesint<3, W, B>, wideuint<4, W, B>, widesint<4, W, B>, wideuint<5, W, B>,
               widesint<5, W, B>, wideuint<8, W, B>, widesint<8, W, B>, wideuint<16, W, B>,
               widesint<16, W, B>>;

// From F to T: implicit exactly when T has more words and the same reading (every value of F
// is one of T), explicit otherwise; the value is F's modulo 2^(T's bits), in compile-time
// evaluation too.
template <class F, class T>
void CheckConversion(const std::vector<F>& values) {
  constexpr bool kWidening = T::kWords > F::kWords && T::is_signed == F::is_signed;
  static_assert(std::is_convertible_v<F, T> == kWidening);
  static_assert(std::is_constructible_v<T, F>);
  // All ones: -1 to every width from the signed reading, the ones of F's width from the
  // unsigned one.
  static_assert(static_cast<T>(F(7)) == T(7));
  static_assert(static_cast<T>(~F()) == (F::is_signed || T::kWords <= F::kWords
                                             ? ~T()
                                             : (T(1) << static_cast<int>(F::BITS)) - 1u));
  for (const F& x : values) {
    const T y = static_cast<T>(x);
    EXPECT_TRUE(Same(y, Value(x))) << Show(x) << " to " << TypeNames::GetName<T>(0);
    if constexpr (kWidening) {
      const T z = x;  // implicitly
      EXPECT_TRUE(z == y) << Show(x);
    }
  }
}

// From F to each type of the tuple but F itself, then every type of the tuple in turn as the
// source, over its edge values.
template <class F, class... T>
void CheckConversionsFrom(std::tuple<T...>*) {
  const std::vector<F> values = EdgeValues<F>(200);
  ([&] {
    if constexpr (!std::is_same_v<F, T>) CheckConversion<F, T>(values);
  }(), ...);
}
template <class... F>
void CheckConversionsBetween(std::tuple<F...>* all) {
  (CheckConversionsFrom<F>(all), ...);
}

}  // namespace numbers::inttest
