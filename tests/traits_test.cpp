// What the standard library sees of every number type: std::numeric_limits against values that
// GMP computes, std::hash (equal values hash equally, the types serve as unordered_map keys),
// three-way comparison against the order of the exact values and the existing comparisons, and
// the explicit conversion to bool.
#include <compare>
#include <concepts>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "std_types.h"

namespace numbers::inttest {
namespace {

template <class T>
class StdFace : public ::testing::Test {};
TYPED_TEST_SUITE(StdFace, AllNumberTypes, StdTypeNames);

// The largest k such that every number of k decimal digits is a value of the type.
int Digits10Below(const mpz_class& max) {
  int k = 0;
  mpz_class p = 10;
  while (p - 1 <= max) {
    ++k;
    p *= 10;
  }
  return k;
}

TYPED_TEST(StdFace, NumericLimitsAgainstGmp) {
  using T = TypeParam;
  using L = std::numeric_limits<T>;
  constexpr bool kFixed = FixedPoint<T>;
  constexpr bool kSignedT = IsSignedType<T>();
  static_assert(L::is_specialized && L::is_exact && L::is_bounded && !L::traps);
  static_assert(L::radix == 2 && !L::has_infinity && !L::has_quiet_NaN && !L::is_iec559);
  static_assert(L::is_signed == kSignedT);
  static_assert(L::is_integer == !kFixed);
  // The integers wrap in both readings; a fixed-point quotient saturates.
  static_assert(L::is_modulo == !kFixed);
  // The limits are constants, and so are the const-qualified type's.
  constexpr T kMax = L::max();
  static_assert(std::numeric_limits<const T>::max() == kMax);

  const mpz_class max = ExactMax<T>(), min = ExactMin<T>();
  EXPECT_EQ(L::digits, static_cast<int>(mpz_sizeinbase(mpz_class(max).get_mpz_t(), 2)));
  EXPECT_EQ(L::digits10, Digits10Below(max));
  EXPECT_EQ(L::max_digits10, 0);
  EXPECT_EQ(Exact(L::max()), max);
  EXPECT_EQ(Exact(L::min()), min);
  EXPECT_EQ(Exact(L::lowest()), min);
  if constexpr (kFixed) {
    // One unit of the last place, 2^-F, for epsilon and the largest rounding error.
    EXPECT_EQ(Exact(L::epsilon()), 1);
    EXPECT_EQ(Exact(L::round_error()), 1);
    EXPECT_EQ(L::round_style, std::round_indeterminate);
    EXPECT_TRUE(L::max() == T::Largest() && L::min() == T::MostNegative());
  } else {
    EXPECT_EQ(Exact(L::epsilon()), 0);
    EXPECT_EQ(L::round_style, std::round_toward_zero);
  }
  // The limits are the ends of the range: one step beyond (1, or 2^-F) wraps to the other end.
  EXPECT_TRUE(L::max() + (kFixed ? L::epsilon() : T(1)) == L::min());
}

TYPED_TEST(StdFace, EqualValuesHashEquallyAndServeAsKeys) {
  using T = TypeParam;
  const std::hash<T> hash;
  static_assert(noexcept(hash(T())));
  const std::vector<T> values = StdEdgeValues<T>(200);
  std::unordered_map<T, std::string> names;
  std::unordered_set<std::size_t> hashes;
  for (const T& x : values) {
    // The same value made another way: through GMP, and through arithmetic.
    const T y = OfExact<T>(Exact(x));
    T z = x;
    z += T(1);
    z -= T(1);
    EXPECT_EQ(hash(x), hash(y)) << ShowAny(x);
    EXPECT_EQ(hash(x), hash(z)) << ShowAny(x);
    names[x] = Exact(x).get_str();
    hashes.insert(hash(x));
  }
  // Distinct values spread: the edge values differ in few bits, which must all reach the hash.
  EXPECT_EQ(hashes.size(), names.size());
  for (const T& x : values) {
    const auto it = names.find(OfExact<T>(Exact(x)));
    ASSERT_NE(it, names.end()) << ShowAny(x);
    EXPECT_EQ(it->second, Exact(x).get_str());
  }
}

template <class T>
std::strong_ordering ExactOrder(const T& a, const T& b) {
  const int c = cmp(Exact(a), Exact(b));
  return c < 0 ? std::strong_ordering::less
               : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// a <=> b against the order of the exact values and the six operators, with the operand as a
// number, as a word on either side (the reversed form is the compiler's rewrite), and for the
// four-word types as a two-word value.
TYPED_TEST(StdFace, ThreeWayComparisonAgreesWithTheOperators) {
  using T = TypeParam;
  static_assert(std::three_way_comparable<T, std::strong_ordering>);
  static_assert(std::totally_ordered<T>);
  static_assert(std::same_as<decltype(T() <=> T()), std::strong_ordering>);
  const std::vector<T> values = StdEdgeValues<T>(40);
  for (const T& a : values) {
    for (const T& b : values) {
      const std::strong_ordering want = ExactOrder(a, b);
      const std::strong_ordering got = a <=> b;
      ASSERT_EQ(got, want) << ShowAny(a) << " <=> " << ShowAny(b);
      ASSERT_EQ(got == 0, a == b);
      ASSERT_EQ(got < 0, a < b);
      ASSERT_EQ(got <= 0, a <= b);
      ASSERT_EQ(got > 0, a > b);
      ASSERT_EQ(got >= 0, a >= b);
      ASSERT_EQ(std::compare_three_way{}(a, b), want);
    }
    // The word operand: the integer's own word, the fixed-point type's signed word as the
    // fixed value of that integer.
    using Word = decltype(static_cast<typename T::SBASE>(0) + 0);
    for (const auto w : {Word{0}, Word{1}, Word{-1}, Word{7}, Word{-7}}) {
      if constexpr (FixedPoint<T>) {
        const auto k = static_cast<typename T::SBASE>(w);
        EXPECT_EQ(a <=> k, ExactOrder(a, T(k)));
        EXPECT_EQ(k <=> a, ExactOrder(T(k), a));
      } else {
        const auto k = static_cast<word_of<T>>(w);
        EXPECT_EQ(a <=> k, ExactOrder(a, T(k)));
        EXPECT_EQ(k <=> a, ExactOrder(T(k), a));
      }
    }
    if constexpr (HasNarrowOperand<T>) {
      using Narrow = typename T::narrow_type;
      for (const Narrow& n : StdEdgeValues<Narrow>(4)) {
        EXPECT_EQ(a <=> n, ExactOrder(a, T(n))) << ShowAny(a);
        EXPECT_EQ(n <=> a, ExactOrder(T(n), a)) << ShowAny(a);
      }
    }
  }
}

TYPED_TEST(StdFace, ConvertsToBoolOnlyExplicitly) {
  using T = TypeParam;
  static_assert(std::is_constructible_v<bool, T> && !std::is_convertible_v<T, bool>);
  static_assert(!static_cast<bool>(T()) && static_cast<bool>(T(1)));
  for (const T& x : StdEdgeValues<T>()) {
    EXPECT_EQ(static_cast<bool>(x), Exact(x) != 0) << ShowAny(x);
    EXPECT_EQ(!x, Exact(x) == 0) << ShowAny(x);
    bool taken = false;
    if (x) taken = true;
    EXPECT_EQ(taken, Exact(x) != 0) << ShowAny(x);
  }
}

}  // namespace
}  // namespace numbers::inttest
