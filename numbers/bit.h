// Bytes and bits of the integer types: the big- and little-endian byte images of a value
// (LoadBigEndian, LoadLittleEndian, StoreBigEndian, StoreLittleEndian, byteswap), and the
// functions of <bit> under their standard names and meanings (popcount, countl_zero, ...,
// rotl, rotr), for the unsigned types as the standard has them.
//
// The <bit> names are found by argument-dependent lookup, so generic code calls them
// unqualified: `using std::popcount; popcount(x)` takes std::popcount for a native integer and
// this one for a number. Every template here is constrained on the library's concepts, so none
// of them is a candidate for a native argument, and a translation unit that writes
// `using namespace std;` still calls the standard functions for native integers without
// ambiguity. (There it names this library ::numbers: C++20's std::numbers, the mathematical
// constants, has the same name, so that `using namespace numbers;` after `using namespace std;`
// is itself ambiguous.)
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <span>
#include <type_traits>

#include "numbers/operators.h"

namespace numbers {

namespace detail {

// The byte types an image is read from and written to.
template <class Byte>
concept ByteType = std::same_as<Byte, unsigned char> || std::same_as<Byte, char> ||
                   std::same_as<Byte, std::byte>;

// 2^n, or 0 when n is at or above the width.
template <Integer T>
constexpr T PowerOfTwo(int n) {
  T x;
  x.SetBit(n);
  return x;
}

// The image of a word in sizeof(B) bytes at p, most significant first when kBig, else least
// significant first. Unrolled, the compiler sees the pattern of a plain or byte-swapping load
// or store of the word, and emits that one instruction.
template <bool kBig, class B, ByteType Byte>
NUMBERS_INLINE constexpr void StoreWord(B w, Byte* p) {
  Unroll<sizeof(B)>([&](auto k) {
    const auto byte = static_cast<unsigned char>(WordShr(w, static_cast<unsigned>(8 * k)));
    p[kBig ? sizeof(B) - 1 - k : k] = static_cast<Byte>(byte);
  });
}
template <bool kBig, class B, ByteType Byte>
NUMBERS_INLINE constexpr B LoadWord(const Byte* p) {
  B w = 0;
  Unroll<sizeof(B)>([&](auto k) {
    const auto byte = static_cast<B>(static_cast<unsigned char>(p[kBig ? sizeof(B) - 1 - k : k]));
    w = static_cast<B>(w | WordShl(byte, static_cast<unsigned>(8 * k)));
  });
  return w;
}

// The image of x in its sizeof(T) bytes, most significant first when kBig: word i (N0 the
// least significant) takes the i-th group of sizeof(BASE) bytes from the low end.
template <bool kBig, Integer T, ByteType Byte>
NUMBERS_INLINE constexpr void StoreBytes(const T& x, Byte* bytes) {
  constexpr std::size_t N = T::kWords, kSize = sizeof(typename T::BASE);
  const auto w = WordsOf(x);
  Unroll<N>([&](auto i) { StoreWord<kBig>(w[i], bytes + (kBig ? N - 1 - i : i) * kSize); });
}
template <bool kBig, Integer T, ByteType Byte>
NUMBERS_INLINE constexpr T LoadBytes(const Byte* bytes) {
  using B = typename T::BASE;
  constexpr std::size_t N = T::kWords;
  WordsOfType<T> w{};
  Unroll<N>([&](auto i) { w[i] = LoadWord<kBig, B>(bytes + (kBig ? N - 1 - i : i) * sizeof(B)); });
  return FromWords<T>(w);
}

}  // namespace detail

// --- Byte images ------------------------------------------------------------------------------
// A value of T is read from and written to exactly sizeof(T) bytes, its two's-complement bits
// for the signed types; nothing is checked or padded. The bytes may be unsigned char, char or
// std::byte, and a std::span of sizeof(T) std::byte carries its size in its type.

template <Integer T, detail::ByteType Byte>
constexpr T LoadBigEndian(const Byte* bytes) {
  return detail::LoadBytes<true, T>(bytes);
}
template <Integer T, detail::ByteType Byte>
constexpr T LoadLittleEndian(const Byte* bytes) {
  return detail::LoadBytes<false, T>(bytes);
}
template <Integer T, detail::ByteType Byte>
constexpr void StoreBigEndian(const T& x, Byte* bytes) {
  detail::StoreBytes<true>(x, bytes);
}
template <Integer T, detail::ByteType Byte>
constexpr void StoreLittleEndian(const T& x, Byte* bytes) {
  detail::StoreBytes<false>(x, bytes);
}

template <Integer T>
constexpr T LoadBigEndian(std::span<const std::byte, sizeof(T)> bytes) {
  return LoadBigEndian<T>(bytes.data());
}
template <Integer T>
constexpr T LoadLittleEndian(std::span<const std::byte, sizeof(T)> bytes) {
  return LoadLittleEndian<T>(bytes.data());
}
template <Integer T>
constexpr void StoreBigEndian(const T& x, std::span<std::byte, sizeof(T)> bytes) {
  StoreBigEndian(x, bytes.data());
}
template <Integer T>
constexpr void StoreLittleEndian(const T& x, std::span<std::byte, sizeof(T)> bytes) {
  StoreLittleEndian(x, bytes.data());
}

// The value with its bytes in reverse order, as std::byteswap reverses those of a native
// integer: the big-endian image read back as the little-endian one.
template <Integer T>
constexpr T byteswap(const T& x) {
  unsigned char bytes[T::kWords * sizeof(typename T::BASE)];
  detail::StoreBytes<true>(x, bytes);
  return detail::LoadBytes<false, T>(bytes);
}

// --- The <bit> functions of the unsigned types ----------------------------------------------

// The number of set bits.
template <UnsignedInt T>
constexpr int popcount(const T& x) {
  int n = 0;
  for (const auto w : detail::WordsOf(x)) n += std::popcount(w);
  return n;
}

// The bit length of x: 0 for zero, else 1 + the index of its highest set bit.
template <UnsignedInt T>
constexpr int bit_width(const T& x) {
  return x.BitLength();
}

// The zero bits above the highest set bit, and below the lowest one: BITS for zero.
template <UnsignedInt T>
constexpr int countl_zero(const T& x) {
  return static_cast<int>(T::BITS) - x.BitLength();
}
template <UnsignedInt T>
constexpr int countr_zero(const T& x) {
  const auto w = detail::WordsOf(x);
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (w[i] != 0) return static_cast<int>(i * WordBits<typename T::BASE>) + std::countr_zero(w[i]);
  }
  return static_cast<int>(T::BITS);
}
// The one bits above the lowest zero bit, and below the highest one: BITS for all ones.
template <UnsignedInt T>
constexpr int countl_one(const T& x) {
  return countl_zero(~x);
}
template <UnsignedInt T>
constexpr int countr_one(const T& x) {
  return countr_zero(~x);
}

// Exactly one bit set.
template <UnsignedInt T>
constexpr bool has_single_bit(const T& x) {
  return x.IsPow2();
}

// The largest power of two not above x, 0 for zero.
template <UnsignedInt T>
constexpr T bit_floor(const T& x) {
  return x.IsZero() ? T() : detail::PowerOfTwo<T>(x.BitLength() - 1);
}
// The smallest power of two not below x, 1 for zero. Where the standard leaves a result that
// does not fit undefined, it wraps here as the arithmetic does: above 2^(BITS-1) it is 0,
// which is 2^BITS modulo 2^BITS.
template <UnsignedInt T>
constexpr T bit_ceil(const T& x) {
  const T one = detail::FromLowWord<T>(1);
  return x <= one ? one : detail::PowerOfTwo<T>((x - one).BitLength());
}

// x rotated left by s bits, and right; a negative s rotates the other way. Any s is taken
// modulo the width, and so is a shift count: the shift by the whole width that a rotation by 0
// gives is a shift by 0.
template <UnsignedInt T>
constexpr T rotl(const T& x, int s) {
  constexpr int kBits = static_cast<int>(T::BITS);
  int r = s % kBits;
  if (r < 0) r += kBits;
  return (x << r) | (x >> (kBits - r));
}
template <UnsignedInt T>
constexpr T rotr(const T& x, int s) {
  return rotl(x, -(s % static_cast<int>(T::BITS)));
}

}  // namespace numbers
