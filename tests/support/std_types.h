// What the tests of the standard-library face share: every number type in two lists (the
// sixteen integer types and the eight fixed-point types), their test names, and the value of
// any of them as an exact GMP number (for a fixed-point type its raw value, the value times
// 2^F).
#pragma once

#include <cctype>
#include <string>
#include <type_traits>
#include <vector>

#include "int_test_util.h"
#include "numbers/fix.h"

namespace numbers::inttest {

#if NUMBERS_TEST_WIDE_SAMPLE
// A sample of the wide integers in place of the two lists below, for the tests of the toolbox
// built a second time over them: five words of 32 and 64 bits, eight of 16 and sixteen of 64,
// both readings.
using AllIntegers = ::testing::Types<wideuint<5, 32>, widesint<5, 64>, wideuint<16, 64>, widesint<8, 16>>;
using AllUnsigned = ::testing::Types<wideuint<5, 32>, wideuint<16, 64>>;
#else
// Both shapes, unsigned and signed, at every word width and the second family of 64-bit words.
using AllIntegers =
    ::testing::Types<NUMBERS_TEST_FAMILIES(dbluint),
                     NUMBERS_TEST_FAMILIES(dblsint),
                     NUMBERS_TEST_FAMILIES(quaduint),
                     NUMBERS_TEST_FAMILIES(quadsint)>;
// The eight unsigned ones, for what the standard defines only for unsigned integers.
using AllUnsigned =
    ::testing::Types<NUMBERS_TEST_FAMILIES(dbluint), NUMBERS_TEST_FAMILIES(quaduint)>;
#endif
using AllFixed = ::testing::Types<NUMBERS_TEST_FAMILIES(dblfix),
                                  NUMBERS_TEST_FAMILIES(quadfix)>;
// All twenty-four.
using AllNumberTypes =
    ::testing::Types<NUMBERS_TEST_FAMILIES(dbluint),
                     NUMBERS_TEST_FAMILIES(dblsint),
                     NUMBERS_TEST_FAMILIES(quaduint),
                     NUMBERS_TEST_FAMILIES(quadsint),
                     NUMBERS_TEST_FAMILIES(dblfix),
                     NUMBERS_TEST_FAMILIES(quadfix)>;

template <class T>
concept FixedPoint = requires { typename T::raw_type; };

// The four-word types take a two-word operand of the same word; the two-word fixed type's
// narrow_type is void.
template <class T>
concept HasNarrowOperand =
    requires { typename T::narrow_type; } && !std::is_void_v<typename T::narrow_type>;

// dbluint16, quadsint64ull, dblfix32 and so on.
struct StdTypeNames {
  template <class T>
  static std::string GetName(int) {
    std::string name = ShapeName<T>();
    if constexpr (FixedPoint<T>) {
      name += "fix";
    } else {
      name += T::is_signed ? "sint" : "uint";
    }
    name += std::to_string(T::W);
    if (std::is_same_v<typename T::BASE, unsigned long long>) name += "ull";
    return name;
  }
};

// The exact value of an integer in its own reading, the raw value of a fixed-point number.
template <class T>
mpz_class Exact(const T& x) {
  if constexpr (FixedPoint<T>) {
    return SValue(x.Raw());
  } else {
    return Value(x);
  }
}
// The number whose exact value (as above) is v modulo 2^BITS.
template <class T>
T OfExact(const mpz_class& v) {
  if constexpr (FixedPoint<T>) {
    return T::FromRaw(FromMpz<typename T::raw_type>(v));
  } else {
    return FromMpz<T>(v);
  }
}
// Fixed-point numbers are signed.
template <class T>
constexpr bool IsSignedType() {
  if constexpr (FixedPoint<T>) {
    return true;
  } else {
    return T::is_signed;
  }
}
// The smallest and largest exact values of the type.
template <class T>
mpz_class ExactMin() {
  return IsSignedType<T>() ? mpz_class(-Pow2(T::BITS - 1)) : mpz_class(0);
}
template <class T>
mpz_class ExactMax() {
  return (IsSignedType<T>() ? Pow2(T::BITS - 1) : Pow2(T::BITS)) - 1;
}

// The edge values of the integers (for a fixed-point type, of its raw value) and random ones.
template <class T>
std::vector<T> StdEdgeValues(int random = 24) {
  if constexpr (FixedPoint<T>) {
    std::vector<T> v;
    for (const auto& r : EdgeValues<typename T::raw_type>(random)) v.push_back(T::FromRaw(r));
    return v;
  } else {
    return EdgeValues<T>(random);
  }
}

// The exact decimal expansion of a fixed-point value: R/2^F = R·5^F/10^F has exactly F fraction
// digits.
template <FixedPoint X>
std::string ExactDecimal(const X& x) {
  const mpz_class r = Exact(x);
  mpz_class five;
  mpz_ui_pow_ui(five.get_mpz_t(), 5, X::F);
  std::string digits = mpz_class(abs(r) * five).get_str();
  if (digits.size() <= X::F) digits.insert(0, X::F + 1 - digits.size(), '0');
  // Characters, not strings, go in: g++ 12 at -O3 warns falsely (-Wrestrict) on inserting a
  // string literal and on "-" + a string.
  digits.insert(digits.end() - X::F, '.');
  if (r < 0) digits.insert(digits.begin(), '-');
  return digits;
}

// The digits of a text in upper case.
inline std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

template <class T>
std::string ShowAny(const T& x) {
  if constexpr (FixedPoint<T>) {
    return Show(x.Raw());
  } else {
    return Show(x);
  }
}

}  // namespace numbers::inttest
