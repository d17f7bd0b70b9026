// What the standard library knows of the number types: std::numeric_limits and std::hash for
// every integer and fixed-point type. The number headers include this one, so that the
// specialisations are there wherever a type is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeindex>  // declares std::hash, at a fraction of the cost of <functional>
#include <limits>

#include "numbers/digits.h"
#include "numbers/operators.h"

namespace numbers {

template <SignedInt S>
struct fix;

namespace detail {

// What the limits of every number type T share: exact, bounded binary values with Digits
// digits beside the sign, no infinities, NaNs or exponents, and nothing that traps (a division
// by zero included).
template <class T, int Digits>
struct ExactLimits {
  static constexpr bool is_specialized = true;
  static constexpr bool is_exact = true;
  static constexpr bool has_infinity = false;
  static constexpr bool has_quiet_NaN = false;
  static constexpr bool has_signaling_NaN = false;
  static constexpr std::float_denorm_style has_denorm = std::denorm_absent;
  static constexpr bool has_denorm_loss = false;
  static constexpr bool is_iec559 = false;
  static constexpr bool is_bounded = true;
  static constexpr int digits = Digits;
  static constexpr int digits10 = DecimalDigits(static_cast<unsigned>(digits));
  static constexpr int max_digits10 = 0;
  static constexpr int radix = 2;
  static constexpr int min_exponent = 0;
  static constexpr int min_exponent10 = 0;
  static constexpr int max_exponent = 0;
  static constexpr int max_exponent10 = 0;
  static constexpr bool traps = false;
  static constexpr bool tinyness_before = false;

  static constexpr T infinity() noexcept { return T(); }
  static constexpr T quiet_NaN() noexcept { return T(); }
  static constexpr T signaling_NaN() noexcept { return T(); }
  static constexpr T denorm_min() noexcept { return T(); }
};

// The limits of an integer type T: its BITS bits, less the sign for the signed types. The
// arithmetic wraps modulo 2^BITS in both readings (is_modulo).
template <class T>
struct IntegerLimits : ExactLimits<T, static_cast<int>(T::BITS) - (T::is_signed ? 1 : 0)> {
  static constexpr bool is_signed = T::is_signed;
  static constexpr bool is_integer = true;
  static constexpr std::float_round_style round_style = std::round_toward_zero;
  static constexpr bool is_modulo = true;

  // 0 for the unsigned types, -2^(BITS-1) for the signed ones.
  static constexpr T min() noexcept { return T::is_signed ? ~max() : T(); }
  // 2^BITS - 1 for the unsigned types, 2^(BITS-1) - 1 for the signed ones.
  static constexpr T max() noexcept {
    using U = typename T::unsigned_type;
    return T::is_signed ? T(~U() >> 1) : T(~U());
  }
  static constexpr T lowest() noexcept { return min(); }
  static constexpr T epsilon() noexcept { return T(); }
  static constexpr T round_error() noexcept { return T(); }
};

// The limits of a fixed-point type X: exact binary fractions of F bits, BITS - 1 digits beside
// the sign. Sums and differences wrap, products round toward minus infinity and quotients
// toward zero, so the rounding style is not one of the standard ones (round_indeterminate)
// and the largest rounding error is one unit of the last place (round_error, = epsilon).
template <class X>
struct FixLimits : ExactLimits<X, static_cast<int>(X::BITS) - 1> {
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr std::float_round_style round_style = std::round_indeterminate;
  static constexpr bool is_modulo = false;

  // The most negative value, -2^(I-1); lowest() is the same.
  static constexpr X min() noexcept { return X::MostNegative(); }
  // The largest value, 2^(I-1) - 2^-F.
  static constexpr X max() noexcept { return X::Largest(); }
  static constexpr X lowest() noexcept { return X::MostNegative(); }
  // 2^-F, the step from 1 to the next value.
  static constexpr X epsilon() noexcept { return X::FromRaw(typename X::raw_type(1)); }
  static constexpr X round_error() noexcept { return epsilon(); }
};

// A hash of the words: each word in turn is added to the state, which is then mixed by the
// finaliser of SplitMix64, so that every bit of every word reaches every bit of the result.
template <class T>
struct WordsHash {
  std::size_t operator()(const T& x) const noexcept {
    std::uint64_t h = 0x9E3779B97F4A7C15u * T::kWords;
    for (const auto w : WordsOf(x)) {
      std::uint64_t z = h + static_cast<std::uint64_t>(w);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
      h = z ^ (z >> 31);
    }
    return static_cast<std::size_t>(h);
  }
};

}  // namespace detail
}  // namespace numbers

// Inside namespace std, ::numbers names this library: std::numbers holds the math constants.
namespace std {

template <::numbers::Integer T>
struct numeric_limits<T> : ::numbers::detail::IntegerLimits<T> {};
template <::numbers::SignedInt S>
struct numeric_limits<::numbers::fix<S>> : ::numbers::detail::FixLimits<::numbers::fix<S>> {};

// Equal values hash equally; the hash is that of the words, so it differs between types.
template <::numbers::Integer T>
struct hash<T> : ::numbers::detail::WordsHash<T> {};
template <::numbers::SignedInt S>
struct hash<::numbers::fix<S>> : ::numbers::detail::WordsHash<::numbers::fix<S>> {};

}  // namespace std
