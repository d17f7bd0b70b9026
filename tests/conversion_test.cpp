// The conversions between the number types and the native ones, against exact references: to
// every native integer (the value modulo the native width, as a static_cast between native
// integers gives it), to float, double and long double (rounded to nearest, ties to even, by
// MPFR from the exact value), and from double (truncated toward zero, NaN to 0, beyond the
// range to the bound on its side). Floating-point operands must not compile anywhere.
#include <mpfr.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

#include "std_types.h"

namespace numbers::inttest {
namespace {

template <class T>
class Conversion : public ::testing::Test {};
TYPED_TEST_SUITE(Conversion, AllNumberTypes, StdTypeNames);

template <class T>
class IntegerConversion : public ::testing::Test {};
TYPED_TEST_SUITE(IntegerConversion, AllIntegers, StdTypeNames);

// The integer value of x: an integer's own, a fixed-point value's truncated toward zero.
template <class T>
mpz_class IntegerPart(const T& x) {
  if constexpr (FixedPoint<T>) {
    mpz_class q;
    const mpz_class r = Exact(x);
    mpz_tdiv_q_2exp(q.get_mpz_t(), r.get_mpz_t(), T::F);
    return q;
  } else {
    return Exact(x);
  }
}

// v modulo 2^(bits of N), read as N reads its bits.
template <std::integral N>
N NativeOf(const mpz_class& v) {
  constexpr unsigned kBits = std::numeric_limits<N>::digits + (std::is_signed_v<N> ? 1 : 0);
  mpz_class r = Mod2(v, kBits);
  if (std::is_signed_v<N> && r >= Pow2(kBits - 1)) r -= Pow2(kBits);
  if constexpr (std::is_signed_v<N>) {
    return static_cast<N>(r.get_si());
  } else {
    return static_cast<N>(r.get_ui());
  }
}

template <class T, std::integral N>
void CheckNativeIntegers(const T& x) {
  const N got = static_cast<N>(x);
  EXPECT_EQ(got, NativeOf<N>(IntegerPart(x))) << ShowAny(x) << " as " << typeid(N).name();
}

TYPED_TEST(Conversion, ToNativeIntegersAsStaticCastWraps) {
  using T = TypeParam;
  static_assert(std::is_constructible_v<std::int64_t, T> && !std::is_convertible_v<T, std::int64_t>);
  static_assert(!std::is_convertible_v<T, int> && !std::is_convertible_v<T, unsigned char>);
  for (const T& x : StdEdgeValues<T>(100)) {
    CheckNativeIntegers<T, char>(x);
    CheckNativeIntegers<T, signed char>(x);
    CheckNativeIntegers<T, unsigned char>(x);
    CheckNativeIntegers<T, short>(x);
    CheckNativeIntegers<T, unsigned short>(x);
    CheckNativeIntegers<T, int>(x);
    CheckNativeIntegers<T, unsigned>(x);
    CheckNativeIntegers<T, long>(x);
    CheckNativeIntegers<T, unsigned long>(x);
    CheckNativeIntegers<T, long long>(x);
    CheckNativeIntegers<T, unsigned long long>(x);
  }
  // The conversions are constant expressions.
  static_assert(static_cast<int>(T(5)) == 5);
}

// The native integer types, the 128-bit ones included.
using I128 = detail::NativeInt128;
using U128 = detail::NativeUInt128;
template <class F>
void ForEachNative(F f) {
  [&]<class... N>(N*...) { (f.template operator()<N>(), ...); }(
      static_cast<char*>(nullptr), static_cast<signed char*>(nullptr),
      static_cast<unsigned char*>(nullptr), static_cast<short*>(nullptr),
      static_cast<unsigned short*>(nullptr), static_cast<int*>(nullptr),
      static_cast<unsigned*>(nullptr), static_cast<long*>(nullptr),
      static_cast<unsigned long*>(nullptr), static_cast<long long*>(nullptr),
      static_cast<unsigned long long*>(nullptr), static_cast<I128*>(nullptr),
      static_cast<U128*>(nullptr));
}
template <class N>
constexpr unsigned kNativeBits = sizeof(N) * 8;
template <class N>
constexpr bool kNativeSigned = static_cast<N>(-1) < static_cast<N>(0);

// The value of n, and the native integer of value v modulo 2^(bits of N), from two 64-bit
// halves so that the 128-bit types need no conversion of GMP's.
template <class N>
mpz_class NativeValue(N n) {
  U128 u = static_cast<U128>(n);
  if constexpr (kNativeBits<N> < 128) u &= (U128{1} << kNativeBits<N>) - 1;
  mpz_class v = mpz_class(static_cast<unsigned long>(u >> 64)) * Pow2(64) +
                mpz_class(static_cast<unsigned long>(u));
  if (kNativeSigned<N> && v >= Pow2(kNativeBits<N> - 1)) v -= Pow2(kNativeBits<N>);
  return v;
}
template <class N>
N NativeFrom(const mpz_class& v) {
  const mpz_class r = Mod2(v, kNativeBits<N>);
  mpz_class hi, lo;
  mpz_fdiv_q_2exp(hi.get_mpz_t(), r.get_mpz_t(), 64);
  mpz_fdiv_r_2exp(lo.get_mpz_t(), r.get_mpz_t(), 64);
  return static_cast<N>((static_cast<U128>(hi.get_ui()) << 64) | lo.get_ui());
}

// Native values of every width: the bounds of N and their neighbours, small values and their
// negations, the powers of two around every word width, and random ones.
template <class N>
std::vector<N> NativeEdges() {
  std::vector<mpz_class> v = {0, 1, 2, 3, 10, 255, 256, 65535, 65536, 100000};
  for (unsigned k : {7u, 8u, 15u, 16u, 31u, 32u, 63u, 64u, 127u}) {
    v.push_back(Pow2(k));
    v.push_back(Pow2(k) - 1);
    v.push_back(Pow2(k) + 1);
  }
  for (int i = 0; i < 8; ++i) v.push_back(UValue(RandomValue<dbluint<64>>()));
  const std::size_t positives = v.size();
  for (std::size_t i = 0; i < positives; ++i) v.push_back(-v[i]);
  std::vector<N> out;
  for (const mpz_class& x : v) out.push_back(NativeFrom<N>(x));
  return out;
}

// The number's exact value (the raw value of a fixed-point number) for a native value v: v
// modulo 2^BITS, and for the fixed-point types v · 2^F.
template <class T>
mpz_class ExactOfNative(const mpz_class& v) {
  if constexpr (FixedPoint<T>) {
    return v * Pow2(T::F);
  } else {
    return v;
  }
}

inline mpz_class Truth(bool b) { return b ? 1 : 0; }

// What the operators give for x and a native operand n of value v: sums, differences,
// comparisons and the bitwise operators as with the converted number t, products of a
// fixed-point value by the integer, and its quotients, on the raw value.
template <class T>
std::vector<mpz_class> MixedExpected(const T& x, const T& t, const mpz_class& v) {
  const mpz_class e = Exact(x);
  std::vector<mpz_class> r = {Exact(OfExact<T>(e + Exact(t))), Exact(OfExact<T>(Exact(t) - e)),
                              Truth(e < Exact(t)), Truth(e == Exact(t)), Exact(x ^ t),
                              Exact(OfExact<T>(e * v))};
  return r;
}

TYPED_TEST(Conversion, FromNativeIntegersByValue) {
  using T = TypeParam;
  ForEachNative([&]<class N>() {
    for (const N n : NativeEdges<N>()) {
      const T t = n;  // implicitly
      ASSERT_EQ(Exact(t), Exact(OfExact<T>(ExactOfNative<T>(NativeValue(n)))))
          << ShowAny(t) << " from " << NativeValue(n).get_str() << " as " << typeid(N).name();
    }
  });
  // In constant evaluation too.
  static_assert(T(-1) == T(0) - T(1) && T(static_cast<signed char>(-128)) == -T(128));
}

// The operators with native operands are those of the number types (through the conversion
// above), the same code at every word width and family: one type of each kind and shape with
// every native type is enough.
template <class T>
class NativeOperands : public ::testing::Test {};
using OneOfEachKind = ::testing::Types<dbluint<16>, dblsint<64>, quaduint<32>, quadsint<16>,
                                       dblfix<32>, quadfix<16>>;
TYPED_TEST_SUITE(NativeOperands, OneOfEachKind, StdTypeNames);

TYPED_TEST(NativeOperands, ComputeWithTheValue) {
  using T = TypeParam;
  const std::vector<T> xs = StdEdgeValues<T>(12);
  ForEachNative([&]<class N>() {
    for (const N n : NativeEdges<N>()) {
      const mpz_class v = NativeValue(n);
      const T t = n;
      for (const T& x : xs) {
        std::vector<mpz_class> got = {Exact(x + n), Exact(n - x), Truth(x < n), Truth(n == x),
                                      Exact(x ^ n), Exact(x * n), Exact(n * x)};
        std::vector<mpz_class> want = MixedExpected(x, t, v);
        want.push_back(want.back());  // n * x is x * n
        // Quotients and remainders are those of the converted number, except that a
        // fixed-point value's quotient by an integer divides the raw value.
        if constexpr (FixedPoint<T>) {
          got.push_back(Exact(x / n));
          want.push_back(Exact(T::FromRaw(x.Raw() / typename T::raw_type(n))));
        } else {
          got.push_back(Exact(x / n));
          want.push_back(Exact(x / t));
          got.push_back(Exact(n % x));
          want.push_back(Exact(t % x));
        }
        ASSERT_EQ(got, want) << ShowAny(x) << " and " << v.get_str() << " as " << typeid(N).name();
      }
    }
  });
}

// The exact value of x (for a fixed-point type R/2^F) rounded once to F, to nearest with ties
// to even.
template <std::floating_point F, class T>
F NearestFloating(const T& x) {
  mpfr_t v;
  mpfr_init2(v, static_cast<mpfr_prec_t>(T::BITS + 8));
  mpfr_set_z(v, Exact(x).get_mpz_t(), MPFR_RNDN);  // exact
  if constexpr (FixedPoint<T>) mpfr_div_2ui(v, v, T::F, MPFR_RNDN);  // exact
  F r;
  if constexpr (std::same_as<F, float>) {
    r = mpfr_get_flt(v, MPFR_RNDN);
  } else if constexpr (std::same_as<F, double>) {
    r = mpfr_get_d(v, MPFR_RNDN);
  } else {
    r = mpfr_get_ld(v, MPFR_RNDN);
  }
  mpfr_clear(v);
  return r;
}

// Every edge value, and values with exactly one more bit than the floating type keeps, a tie
// or just off one at every length, which is where a folded or dropped low bit shows.
template <class T>
std::vector<T> RoundingCases() {
  std::vector<T> v = StdEdgeValues<T>(300);
  const unsigned top = IsSignedType<T>() ? T::BITS - 1 : T::BITS;
  for (int digits : {24, 53, 64}) {
    for (unsigned length = static_cast<unsigned>(digits) + 1; length <= top; length += 7) {
      const mpz_class lead = Pow2(length - 1), tie = Pow2(length - 1 - static_cast<unsigned>(digits));
      for (const mpz_class& m : std::vector<mpz_class>{lead + tie, lead + 3 * tie, lead + tie + 1,
                                                      lead + tie - 1, lead + 2 * tie + 1,
                                                      Pow2(length) - tie}) {
        v.push_back(OfExact<T>(m));
        if (IsSignedType<T>()) v.push_back(OfExact<T>(-m));
      }
    }
  }
  return v;
}

TYPED_TEST(Conversion, ToFloatingRoundsToNearestEven) {
  using T = TypeParam;
  static_assert(std::is_constructible_v<double, T> && !std::is_convertible_v<T, double>);
  for (const T& x : RoundingCases<T>()) {
    EXPECT_EQ(static_cast<float>(x), NearestFloating<float>(x)) << ShowAny(x);
    EXPECT_EQ(static_cast<double>(x), NearestFloating<double>(x)) << ShowAny(x);
    EXPECT_EQ(static_cast<long double>(x), NearestFloating<long double>(x)) << ShowAny(x);
  }
}

// trunc(d) clamped to the range, NaN to 0: the reference works on the exact value of d.
template <class T>
mpz_class TruncatedInRange(double d) {
  if (std::isnan(d)) return 0;
  if (std::isinf(d)) return d > 0 ? ExactMax<T>() : ExactMin<T>();
  const mpz_class t(d);  // GMP truncates toward zero, exactly
  if (t > ExactMax<T>()) return ExactMax<T>();
  if (t < ExactMin<T>()) return ExactMin<T>();
  return t;
}

TYPED_TEST(IntegerConversion, FromDoubleTruncatesAndSaturates) {
  using T = TypeParam;
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const int bits = static_cast<int>(T::BITS);
  // The bounds of the range and their neighbours as doubles: 2^(BITS-1) and 2^BITS themselves,
  // the doubles just below and above them, and their negatives.
  std::vector<double> cases = {0.0, -0.0, 0.25, -0.25, 0.5, -0.5, 0.999, -0.999, 1.0, -1.0,
                               1.5, -1.5, 2.75, -2.75, 1e30, -1e30, 1e300, -1e300,
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(), inf, -inf, nan, -nan};
  for (int e : {bits - 1, bits, 32, 63, 64, 65, 127, 128, 16, 31}) {
    const double p = std::ldexp(1.0, e);
    for (double d : {p, std::nextafter(p, 0.0), std::nextafter(p, inf), p + 0.5, p - 0.5}) {
      cases.insert(cases.end(), {d, -d});
    }
  }
  // Random doubles of every magnitude up to just beyond the range, both signs.
  std::mt19937_64& rng = Rng();
  for (int i = 0; i < 2000; ++i) {
    const double mantissa = std::ldexp(static_cast<double>(rng() >> 11), -53);  // [0, 1)
    const int e = static_cast<int>(rng() % static_cast<unsigned>(bits + 8)) - 4;
    cases.push_back((rng() & 1 ? -1 : 1) * std::ldexp(mantissa, e));
  }
  for (double d : cases) {
    const T got(d);
    EXPECT_TRUE(Same(got, TruncatedInRange<T>(d))) << d;
  }
  // A constant expression, and a value above 2^64 exactly.
  static_assert(T(2.9) == T(2) && T(-2.9) == (T::is_signed ? T(0) - T(2) : T(0)));
  if constexpr (T::BITS > 64) {
    EXPECT_TRUE(Same(T(0x1p100), Pow2(100)));
  }
}

// What must not compile: a floating-point value converting implicitly, or being taken as an
// operand or a shift count of an operator (it would be truncated silently). Integers convert;
// the integers construct explicitly from a double only.
template <class T, class F>
concept TakesFloatingOperand = requires(T x, F f) { x + f; } || requires(T x, F f) { f * x; } ||
                               requires(T x, F f) { x / f; } || requires(T x, F f) { x == f; } ||
                               requires(T x, F f) { f < x; } || requires(T x, F f) { x <=> f; } ||
                               requires(T x, F f) { x += f; } || requires(T x, F f) { x &= f; } ||
                               requires(T x, F f) { x % f; } || requires(T x, F f) { x << f; } ||
                               requires(T x, F f) { x >>= f; };

TYPED_TEST(Conversion, FloatingOperandsDoNotCompile) {
  using T = TypeParam;
  static_assert(!std::is_convertible_v<double, T> && !std::is_convertible_v<float, T> &&
                !std::is_convertible_v<long double, T>);
  static_assert(!TakesFloatingOperand<T, double> && !TakesFloatingOperand<T, float> &&
                !TakesFloatingOperand<T, long double>);
  static_assert(std::is_convertible_v<int, T> && requires(T x) { x + 1; x == 0; x * 3; x << 2; });
  static_assert(!std::is_constructible_v<T, float> && !std::is_constructible_v<T, long double>);
  // The fixed-point types convert from floating point only through FromDouble, which says how
  // it rounds.
  static_assert(std::is_constructible_v<T, double> == !FixedPoint<T>);
}

}  // namespace
}  // namespace numbers::inttest
