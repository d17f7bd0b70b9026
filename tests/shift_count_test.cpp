// Shift and rotation counts of every integer type, taken by their value modulo the width: the
// operators of the integers and of the fixed-point types and the rotations, with a count of
// each native integer type (128 bits included) and of the library's integers, against GMP's
// shifts by the count's value reduced modulo the width as a mathematical integer. Widths of a
// power of two and of others (96, 80, 320 bits), where the reduction is not a mask, both.
#include <climits>
#include <string>
#include <type_traits>
#include <vector>

#include "numbers/bit.h"
#include "std_types.h"

namespace numbers::inttest {
namespace {

// The count is reduced by a mask for a width of a power of two (two and four words, either
// reading, and fixed point) and by a remainder for any other, whose Horner steps over a count
// of the library depend on 2^W modulo the width (16-, 32- and 64-bit words).
using CountedTypes = ::testing::Types<dbluint<32>, quadsint<64>, dblfix<32>, wideuint<3, 32>,
                                      widesint<5, 16>, wideuint<5, 64>>;
template <class T>
class ShiftCounts : public ::testing::Test {};
TYPED_TEST_SUITE(ShiftCounts, CountedTypes, StdTypeNames);

// --- The counts and their values ---------------------------------------------------------------

// The count types: every native integer type, and integers of the library of several widths,
// readings and words.
template <class... C>
struct TypeList {
  template <class F>
  static void Each(F f) {
    (f.template operator()<C>(), ...);
  }
};
using CountTypes =
    TypeList<signed char, unsigned char, char, short, unsigned short, int, unsigned, long,
             unsigned long, long long, unsigned long long, detail::NativeInt128,
             detail::NativeUInt128, dbluint<16>, dblsint<64>, quaduint<64>, widesint<3, 32>,
             wideuint<5, 16>>;

template <class C>
constexpr bool kSignedCount = [] {
  if constexpr (Integer<C>) {
    return C::is_signed;
  } else {
    return detail::NativeTraits<C>::kSigned;
  }
}();
template <class C>
constexpr unsigned kCountBits = [] {
  if constexpr (Integer<C>) {
    return C::BITS;
  } else {
    return static_cast<unsigned>(sizeof(C) * CHAR_BIT);
  }
}();

// The count of type C of value v, which lies in C's range, and the value of a count.
template <class C>
C CountOf(const mpz_class& v) {
  if constexpr (Integer<C>) {
    return FromMpz<C>(v);
  } else {
    const mpz_class r = Mod2(v, 128);
    const auto low = static_cast<detail::NativeUInt128>(mpz_class(Mod2(r, 64)).get_ui());
    const auto high = static_cast<detail::NativeUInt128>(mpz_class(Floor2(r, 64)).get_ui());
    return static_cast<C>(high << 64 | low);
  }
}
template <class C>
mpz_class CountValue(const C& c) {
  if constexpr (Integer<C>) {
    return Value(c);
  } else {
    const auto u = static_cast<detail::NativeUInt128>(c);
    const mpz_class v = mpz_class(static_cast<unsigned long>(u >> 64)) * Pow2(64) +
                        mpz_class(static_cast<unsigned long>(static_cast<std::uint64_t>(u)));
    if constexpr (kSignedCount<C>) {
      if (c < 0) return v - Pow2(128);
    }
    return v;
  }
}

// Counts of type C: the ends of its range, and values about the multiples of the width, of
// 2^32, 2^64 and 2^127 (where a narrowing count would go wrong) and their negatives, those in
// C's range.
template <class C>
std::vector<C> Counts(unsigned bits) {
  const unsigned n = kCountBits<C>;
  const mpz_class low = kSignedCount<C> ? mpz_class(-Pow2(n - 1)) : mpz_class(0);
  const mpz_class high = (kSignedCount<C> ? Pow2(n - 1) : Pow2(n)) - 1;
  std::vector<mpz_class> values = {low, high, low + 1, high - 1};
  for (const mpz_class& base : {mpz_class(0), mpz_class(bits), mpz_class(3 * bits), Pow2(31),
                                Pow2(32), Pow2(63), Pow2(64), Pow2(100), Pow2(127)}) {
    for (int d : {-1, 0, 1, 5}) values.insert(values.end(), {base + d, -base - d});
  }
  std::vector<C> counts;
  for (const mpz_class& v : values) {
    if (v >= low && v <= high) counts.push_back(CountOf<C>(v));
  }
  return counts;
}

// --- The check -----------------------------------------------------------------------------------

// What goes wrong when x is shifted by the count c, whose value modulo the width is k: the
// four shift operators against GMP's shifts by k, and for an unsigned integer the rotations.
template <class D, class C>
std::string ShiftFailures(const D& x, const C& c, unsigned k) {
  const unsigned bits = D::BITS;
  const mpz_class v = Exact(x);  // the signed value of a signed or fixed type: >> floors
  const D left = OfExact<D>(v * Pow2(k)), right = OfExact<D>(Floor2(v, k));
  std::string failed;
  const auto check = [&](bool ok, const char* what) {
    if (!ok) failed = failed + " " + what;
  };
  check((x << c) == left, "<<");
  check((x >> c) == right, ">>");
  D y = x;
  check((y <<= c) == left && y == left, "<<=");
  y = x;
  check((y >>= c) == right && y == right, ">>=");
  if constexpr (UnsignedInt<D>) {
    const auto rotated = [&](unsigned r) {
      return FromMpz<D>(v * Pow2(r) + Floor2(v, bits - r));
    };
    check(rotl(x, c) == rotated(k), "rotl");
    check(rotr(x, c) == rotated(k == 0 ? 0 : bits - k), "rotr");
  }
  return failed;
}

TYPED_TEST(ShiftCounts, EveryIntegerTypeByItsValueModuloTheWidth) {
  using D = TypeParam;
  const unsigned bits = D::BITS;
  const std::vector<D> values = StdEdgeValues<D>(2);
  CountTypes::Each([&]<class C>() {
    for (const C& c : Counts<C>(bits)) {
      const mpz_class cv = CountValue(c);
      mpz_class k = cv % bits;  // truncated: moved up for a negative count
      if (k < 0) k += bits;
      for (std::size_t i = 0; i < values.size(); i += 3) {
        EXPECT_EQ(ShiftFailures(values[i], c, static_cast<unsigned>(k.get_ui())), "")
            << ShowAny(values[i]) << " by " << cv.get_str() << " of "
            << StdTypeNames::GetName<D>(0) << ", a count of " << kCountBits<C> << " bits"
            << (Integer<C> ? " of the library" : "");
      }
    }
  });
}

// --- What is a count, and what is not --------------------------------------------------------

enum Unscoped { kFive = 5 };
enum class Scoped { kFive = 5 };

template <class X, class C>
concept Shifts = requires(X x, const C& c) { x << c; } || requires(X x, const C& c) { x >> c; } ||
                 requires(X x, const C& c) { x <<= c; } || requires(X x, const C& c) { x >>= c; };
template <class X, class C>
concept Rotates = requires(const X& x, const C& c) { rotl(x, c); } ||
                  requires(const X& x, const C& c) { rotr(x, c); };

TYPED_TEST(ShiftCounts, CountsThatCompileAndCountsThatDoNot) {
  using D = TypeParam;
  // bool and an unscoped enumeration count by their promoted values, as in a native shift.
  const D one = D(1);
  EXPECT_TRUE((one << true) == (one << 1) && (one << kFive) == (one << 5));
  static_assert(Shifts<D, quaduint<64>> && Shifts<D, widesint<3, 16>> && Shifts<D, char>);
  // Floating-point values, a scoped enumeration and the fixed-point types are no counts; the
  // left operand is the number itself, never one that would have to convert to it.
  static_assert(!Shifts<D, double> && !Shifts<D, float> && !Shifts<D, long double> &&
                !Shifts<D, Scoped> && !Shifts<D, dblfix<32>> && !Shifts<D, quadfix<16>>);
  static_assert(!Shifts<int, D> && !Shifts<long, D> && !Shifts<unsigned char, D>);
  static_assert(std::is_same_v<decltype(one << quaduint<64>()), D> &&
                std::is_same_v<decltype(one >> 1ull), D>);
  if constexpr (UnsignedInt<D>) {
    static_assert(Rotates<D, quaduint<64>> && Rotates<D, long long> && !Rotates<D, double> &&
                  !Rotates<D, Scoped>);
  }
}

// 2^32 modulo 96 is 64; a count narrowed to 32 bits would shift by 0.
static_assert((wideuint<3, 32>(1) << (1ull << 32)) == (wideuint<3, 32>(1) << 64) &&
              (wideuint<3, 32>(1) << 64) == Of<wideuint<3, 32>>(0, 0, 1));
static_assert((quaduint<64>(1) << quadsint<64>(-1)) == (quaduint<64>(1) << 255) &&
              rotr(wideuint<3, 32>(1), -1) == (wideuint<3, 32>(1) << 1));

}  // namespace
}  // namespace numbers::inttest
