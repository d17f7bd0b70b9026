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

namespace numbers {
namespace {

// Stand-in until the two-word types exist: one native 64-bit word with their interface.
template <bool Signed>
struct Stand {
  using BASE = std::uint32_t;
  using unsigned_type = Stand<false>;
  static constexpr unsigned BITS = 64;
  std::uint64_t v;
  Stand() = default;
  Stand(BASE b) : v(b) {}  // NOLINT: implicit like the real types
  explicit Stand(const Stand<!Signed>& o) : v(o.v) {}
  bool IsZero() const { return v == 0; }
  bool TestBit(int i) const { return ((v >> i) & 1) != 0; }
  Stand operator-() const {
    Stand r;
    r.v = 0 - v;
    return r;
  }
  Stand& operator+=(BASE b) {
    v += b;
    return *this;
  }
};
int Div10(const Stand<false>& src, Stand<false>& dst) {
  int r = static_cast<int>(src.v % 10);
  dst.v = src.v / 10;
  return r;
}
__extension__ typedef unsigned __int128 u128;
int Mul10(Stand<false>& x) {
  int over = static_cast<int>(static_cast<u128>(x.v) * 10 >> 64);
  x.v *= 10;
  return over;
}

template <class U_, class S_>
struct Family {
  using U = U_;
  using S = S_;
};
using Families = ::testing::Types<Family<Stand<false>, Stand<true>>>;
using U32 = Stand<false>;
using S32 = Stand<true>;

// The value of the byte image of v (little-endian on this machine) and back.
template <class N>
mpz_class ToMpz(const N& v) {
  mpz_class z;
  mpz_import(z.get_mpz_t(), sizeof(N), -1, 1, 0, 0, &v);
  return z;
}
template <class N>
N FromMpz(const mpz_class& z) {
  std::array<unsigned char, sizeof(N)> bytes{};
  mpz_class m = z & ((mpz_class(1) << N::BITS) - 1);
  mpz_export(bytes.data(), nullptr, -1, 1, 0, 0, m.get_mpz_t());
  N v;
  std::memcpy(&v, bytes.data(), sizeof(N));
  return v;
}
template <class N>
mpz_class SignedMpz(const N& v) {
  mpz_class z = ToMpz(v);
  if (mpz_tstbit(z.get_mpz_t(), N::BITS - 1)) z -= mpz_class(1) << N::BITS;
  return z;
}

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
  N v = FromMpz<N>(12345);  // must be overwritten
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
    U32 u = FromMpz<U32>(c.value);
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
    EXPECT_EQ(SignedMpz(v), c.want) << c.in;
    EXPECT_EQ(consumed, c.consumed) << c.in;
  }
  // Only the first n characters count, wherever the digits go on.
  int consumed = -1;
  EXPECT_EQ(ToMpz(Parse<U32>(std::string_view("123456", 3), &consumed)), 123);
  EXPECT_EQ(consumed, 3);
  U32 v = FromMpz<U32>(99);
  EXPECT_EQ(FromText(v, "5", -1), 0);
  EXPECT_EQ(ToMpz(v), 0);
}

}  // namespace
}  // namespace numbers
