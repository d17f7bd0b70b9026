#include "numbers/decimal.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "gmp_bridge.h"
#include "numbers/dbl.h"

namespace numbers {
namespace {

template <class U_, class S_>
struct Family {
  using U = U_;
  using S = S_;
};
// Every two-word shape: 32, 64 and 128 bits, and the second family of 64-bit words.
using Families =
    ::testing::Types<Family<dbluint<16>, dblsint<16>>, Family<dbluint<32>, dblsint<32>>,
                     Family<dbluint<64>, dblsint<64>>,
                     Family<dbluint<64, unsigned long long>, dblsint<64, unsigned long long>>>;
using U32 = dbluint<32>;
using S32 = dblsint<32>;

template <class N>
std::string Chars(const N& v, bool is_signed) {
  std::array<char, TextCapacity<N> + 1> buf{};
  int n = ToChars(buf.data(), v, is_signed);
  return std::string(buf.data(), static_cast<std::size_t>(n));
}
template <class N>
N Parse(std::string_view s, int* consumed = nullptr) {
  // An exact-size copy without a NUL, so that a read beyond the length shows up under ASan.
  auto copy = std::make_unique<char[]>(s.size() + 1);
  std::memcpy(copy.get(), s.data(), s.size());
  N v = gmp::FromMpz<N>(12345);  // must be overwritten
  int n = FromText(v, copy.get(), static_cast<int>(s.size()));
  if (consumed != nullptr) *consumed = n;
  return v;
}

TEST(DecimalText, EdgeValuesOfSixtyFourBits) {
  struct Case {
    mpz_class value;
    bool is_signed;
    std::string_view want;
  };
  const mpz_class ones("18446744073709551615");
  const Case cases[] = {
      {0, false, "0"},
      {0, true, "0"},
      {ones, false, "18446744073709551615"},
      {ones, true, "-1"},
      {mpz_class(1) << 63, false, "9223372036854775808"},
      {mpz_class(1) << 63, true, "-9223372036854775808"},
      {(mpz_class(1) << 63) - 1, true, "9223372036854775807"},
      {10, false, "10"},
  };
  for (const Case& c : cases) {
    U32 u = gmp::FromMpz<U32>(c.value);
    EXPECT_EQ(Chars(u, c.is_signed), c.want) << c.value;
    text t = ToText(u, c.is_signed);
    EXPECT_EQ(std::string_view(t.Chars(), static_cast<std::size_t>(t.Length())), c.want);
    EXPECT_EQ(t.Chars()[t.Length()], '\0');
  }
  EXPECT_EQ(ToChars(nullptr, U32(7), false), 0);
}

TEST(DecimalText, ParsePrefixDigitsAndEnd) {
  struct Case {
    std::string_view in;
    std::int64_t want;
    int consumed;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"  -+-12", 12, 7},
      {"-0", 0, 2},
      {"12ab", 12, 2},
      {"", 0, 0},
      {"+", 0, 1},
      {"\t-7", -7, 3},
      {"- 5", -5, 3},
      {"x12", 0, 0},
      {"12\0"
       "34"sv,
       12, 2},
      {"-\0"
       "5"sv,
       0, 1},
      {"18446744073709551616", 0, 20},  // 2^64 wraps to 0
      {"-18446744073709551615", 1, 21},
  };
  for (const Case& c : cases) {
    int consumed = -1;
    S32 v = Parse<S32>(c.in, &consumed);
    EXPECT_EQ(gmp::SValue(v), c.want) << c.in;
    EXPECT_EQ(consumed, c.consumed) << c.in;
  }
  // Only the first n characters count, wherever the digits go on.
  int consumed = -1;
  EXPECT_EQ(gmp::UValue(Parse<U32>(std::string_view("123456", 3), &consumed)), 123);
  EXPECT_EQ(consumed, 3);
  U32 v = gmp::FromMpz<U32>(99);
  // The same with the digits going on in memory past the length.
  EXPECT_EQ(FromText(v, "123456", 3), 3);
  EXPECT_EQ(gmp::UValue(v), 123);
  EXPECT_EQ(FromText(v, "5", -1), 0);
  EXPECT_EQ(gmp::UValue(v), 0);
}

// Values that stress the conversions: uniform patterns, short ones, runs and single bits
// near the word boundaries, a zero or all-ones background with random low bits, and the powers
// of ten and their neighbours, where the number of digits changes.
class Patterns {
 public:
  explicit Patterns(unsigned bits) : bits_(bits), mask_((mpz_class(1) << bits) - 1) {}

  mpz_class Next() {
    switch (rng_() % 6) {
      case 0:
        return RandomBits(bits_);
      case 1:
        return RandomBits(Below(bits_ + 1));
      case 2:
        return ((rng_() & 1) != 0 ? mask_ : mpz_class(0)) ^ RandomBits(Below(bits_ + 1));
      case 3:
        return ((mpz_class(1) << Below(bits_)) + Below(3) - 1) & mask_;
      case 4: {
        unsigned lo = Below(bits_), hi = lo + Below(bits_ - lo + 1);
        return ((mpz_class(1) << hi) - (mpz_class(1) << lo)) & mask_;
      }
      default: {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, Below(bits_ * 3 / 10 + 2));
        return (p + Below(3) - 1) & mask_;
      }
    }
  }
  // The fixed edges: 0, 1, all ones, and the most negative value with its neighbours.
  std::vector<mpz_class> Edges() const {
    mpz_class top = mpz_class(1) << (bits_ - 1);
    return {0, 1, 10, mask_, mask_ - 1, top, top - 1, top + 1};
  }
  unsigned Below(unsigned n) { return static_cast<unsigned>(rng_() % n); }
  mpz_class RandomBits(unsigned k) {
    mpz_class z = 0;
    for (unsigned i = 0; i < k; i += 64) z = (z << 64) + mpz_class(rng_());
    return z & ((mpz_class(1) << k) - 1);
  }
  char Pick(std::string_view chars) { return chars[Below(static_cast<unsigned>(chars.size()))]; }

 private:
  unsigned bits_;
  mpz_class mask_;
  std::mt19937_64 rng_{20240611};
};

template <class F>
class DecimalFamily : public ::testing::Test {};
TYPED_TEST_SUITE(DecimalFamily, Families);

// ToChars and ToText against GMP, and FromText back, for the unsigned reading of the unsigned
// type and the signed reading of the signed one. Only the first TextCapacity bytes of the buffer
// may be written: the guard behind them must stay untouched.
TYPED_TEST(DecimalFamily, ConvertsLikeGmpAndParsesBack) {
  using U = typename TypeParam::U;
  using S = typename TypeParam::S;
  constexpr std::size_t C = TextCapacity<U>;
  Patterns gen(U::BITS);
  std::vector<mpz_class> values = gen.Edges();
  for (int i = 0; i < 20000; ++i) values.push_back(gen.Next());
  for (const mpz_class& z : values) {
    const U u = gmp::FromMpz<U>(z);
    const S s = gmp::FromMpz<S>(z);
    for (bool is_signed : {false, true}) {
      const std::string want = (is_signed ? gmp::SValue(u) : z).get_str();
      std::array<char, C + 8> buf;
      buf.fill('#');
      int n = is_signed ? ToChars(buf.data(), s, true) : ToChars(buf.data(), u, false);
      ASSERT_EQ(std::string_view(buf.data(), static_cast<std::size_t>(n)), want) << is_signed;
      EXPECT_EQ(buf[static_cast<std::size_t>(n)], '\0');
      EXPECT_EQ(std::string_view(buf.data() + C, 8), "########") << want;

      text t = is_signed ? ToText(s, true) : ToText(u, false);
      ASSERT_EQ(std::string_view(t.Chars(), static_cast<std::size_t>(t.Length())), want);
      EXPECT_EQ(t.Chars()[t.Length()], '\0');

      int consumed = -1;
      if (is_signed) {
        S back = Parse<S>(want, &consumed);
        EXPECT_EQ(gmp::UValue(back), z) << want;
      } else {
        U back = Parse<U>(want, &consumed);
        EXPECT_EQ(gmp::UValue(back), z) << want;
      }
      EXPECT_EQ(consumed, n);
    }
  }
}

// FromText of random inputs against GMP: a prefix of blanks, tabs and signs, up to twice as
// many digits as the width holds (so that the value wraps), then a character that ends the
// digits. Both types parse alike.
TYPED_TEST(DecimalFamily, ParsesLikeGmpModuloTheWidth) {
  using U = typename TypeParam::U;
  using S = typename TypeParam::S;
  const mpz_class modulus = mpz_class(1) << U::BITS;
  Patterns gen(U::BITS);
  for (int i = 0; i < 20000; ++i) {
    std::string in;
    bool negative = false;
    for (unsigned k = gen.Below(5); k > 0; --k) {
      in += gen.Pick(" \t+-");
      negative ^= in.back() == '-';
    }
    std::size_t digits = gen.Below(2 * static_cast<unsigned>(TextCapacity<U>));
    mpz_class value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
      in += gen.Pick("0123456789");
      value = value * 10 + (in.back() - '0');
    }
    const int consumed_want = static_cast<int>(in.size());
    // What ends the digits (or nothing); blanks and signs would still be prefix without them.
    std::string_view enders("x.\0 -+", digits > 0 ? 7 : 3);
    in += enders.substr(gen.Below(static_cast<unsigned>(enders.size()) + 1), 1);
    if (negative) value = -value;
    mpz_class want = value % modulus;
    if (want < 0) want += modulus;

    int consumed = -1;
    EXPECT_EQ(gmp::UValue(Parse<U>(in, &consumed)), want) << in;
    EXPECT_EQ(consumed, consumed_want) << in;
    EXPECT_EQ(gmp::UValue(Parse<S>(in, &consumed)), want) << in;
    EXPECT_EQ(consumed, consumed_want) << in;
  }
}

}  // namespace
}  // namespace numbers
