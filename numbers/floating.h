// The conversions between the integers' words and floating point: the value nearest to a
// number (ToFloating, which the integer and fixed-point types' conversions to a floating type
// share), and the words of trunc(x) for a double (TruncateDouble, DoubleWords), each written once
// over the word count.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "numbers/bits.h"
#include "numbers/words.h"

namespace numbers::detail {

// v · 2^e for a power of two that v can take exactly (or that overflows to infinity), in steps
// of at most 2^32 either way, so that every factor is an exact constant.
template <std::floating_point F>
constexpr F ScaleByPow2(F v, int e) {
  constexpr F kUp = static_cast<F>(std::uint64_t{1} << 32);
  constexpr F kDown = F{1} / kUp;
  for (; e >= 32; e -= 32) v *= kUp;
  for (; e <= -32; e += 32) v *= kDown;
  if (e > 0) v *= static_cast<F>(std::uint64_t{1} << e);
  if (e < 0) v /= static_cast<F>(std::uint64_t{1} << -e);
  return v;
}

// The floating-point value nearest to x · 2^e for the unsigned x, ties to even, as a native
// conversion of an unsigned integer rounds; e lets a fixed-point value scale before anything
// can overflow. Up to 64 bits the native conversion does it. Above, the top 64 bits are
// converted with the bits below them folded into a sticky last bit, which decides the rounding
// as the whole tail would while the type keeps fewer than 63 digits; a type of more digits
// (x87 long double, binary128) takes the next 64 bits as a second exact term, so that the one
// rounding of the sum is that of x. The scaling by 2^e is exact unless the result is subnormal.
template <std::floating_point F, class B, std::size_t N>
constexpr F ToFloating(const Words<B, N>& x, int e = 0) {
  constexpr unsigned kBits = static_cast<unsigned>(N) * WordBits<B>;
  constexpr int kDigits = std::numeric_limits<F>::digits;
  static_assert(kDigits <= 124, "the floating-point type has too many digits");
  const int length = BitLength(x);
  if (length <= 64) return ScaleByPow2(static_cast<F>(LowBits<std::uint64_t>(x, B{0})), e);
  if constexpr (kBits > 64) {
    const auto shift = static_cast<unsigned>(length - 64);
    const int top_exponent = static_cast<int>(shift) + e;
    const auto top = LowBits<std::uint64_t>(ShiftRight(x, shift, B{0}), B{0});
    // The bits of x below bit `below`, shifted to the top of the words; nonzero when any is set.
    const auto tail_set = [&](unsigned below) {
      return below > 0 && !IsZero(ShiftLeft(x, kBits - below));
    };
    if constexpr (kDigits <= 62) {
      const std::uint64_t sticky = tail_set(shift) ? 1 : 0;
      return ScaleByPow2(static_cast<F>(top | sticky), top_exponent);
    } else {
      // The next 64 bits below the top ones, with a sticky last bit when bits remain below
      // them; its place value is 2^(shift - 64) either way.
      const std::uint64_t next =
          shift <= 64 ? LowBits<std::uint64_t>(ShiftLeft(x, 64 - shift), B{0})
                      : LowBits<std::uint64_t>(ShiftRight(x, shift - 64, B{0}), B{0}) |
                            (tail_set(shift - 64) ? 1u : 0u);
      // Both terms are exact, so the sum rounds once.
      return ScaleByPow2(static_cast<F>(top), top_exponent) +
             ScaleByPow2(static_cast<F>(next), top_exponent - 64);
    }
  } else {
    return F{};
  }
}

// trunc(y) for 0 <= y < 2^(N·W), word by word from the top. Every step is exact: scaling by a
// power of two and removing the integer part of a double lose nothing, and each double
// converted to a word lies in the word's range.
template <class B, std::size_t N>
constexpr Words<B, N> TruncateDouble(double y) {
  Words<B, N> x{};
  UnrollDown<N>([&](auto i) NUMBERS_LAMBDA_INLINE {
    const double scale = ScaleByPow2(1.0, static_cast<int>(i * WordBits<B>));
    x[i] = static_cast<B>(y / scale);
    y -= static_cast<double>(x[i]) * scale;
  });
  return x;
}

// The words of the integer of N words of B nearest to trunc(x), read in two's complement when
// Signed: NaN gives 0, and a value beyond the range the bound on its side (infinities among
// them).
template <class B, std::size_t N, bool Signed>
constexpr Words<B, N> DoubleWords(double x) {
  constexpr unsigned kBits = static_cast<unsigned>(N) * WordBits<B>;
  constexpr Words<B, N> kZero{};
  if (x != x) return kZero;
  const bool negative = x < 0;
  const double y = negative ? -x : x;
  const Words<B, N> top = ShiftLeft(Resize<N>(Words<B, 1>{1}), kBits - 1);  // 2^(BITS-1)
  const Words<B, N> largest = Signed ? Decrement(top) : Complement(kZero);
  const Words<B, N> lowest = Signed ? top : kZero;
  if (y >= ScaleByPow2(1.0, static_cast<int>(kBits))) return negative ? lowest : largest;
  const Words<B, N> m = TruncateDouble<B, N>(y);
  if (negative) {
    // The most negative value is its own magnitude; anything larger is below the range.
    if (Signed ? Below(top, m) : !IsZero(m)) return lowest;
    return Negate(m);
  }
  if (Signed && !Below(m, top)) return largest;
  return m;
}

}  // namespace numbers::detail
