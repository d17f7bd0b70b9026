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
#include <utility>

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
// for the signed types. The bytes come as a view whose type holds their count, so that a buffer
// of another size does not compile instead of being overrun: a C array of sizeof(T) bytes, a
// std::array of them, or a std::span of that static extent (data of a run-time length is the
// caller's span.first<sizeof(T)>() or subspan<offset, sizeof(T)>()). A load takes bytes that
// may be const, a store bytes that are not. The bytes may be unsigned char, std::byte or char:
// buffers of text and input are char arrays, and each byte is read as an unsigned char and
// written as its value modulo 256, so that the image is the same whether char is signed or not.

namespace detail {

// The std::span of the bytes of r, and whether it has exactly kSize bytes of a byte type. Class
// template argument deduction gives std::span a static extent from exactly the three views
// above (C arrays, std::array and spans of static extent); a pointer deduces none, a container
// or a span of run-time length a dynamic one.
template <class R>
using SpanOf = decltype(std::span(std::declval<R&>()));
template <class R, std::size_t kSize>
concept ReadableBytes = requires { typename SpanOf<R>; } && SpanOf<R>::extent == kSize &&
                        ByteType<std::remove_const_t<typename SpanOf<R>::element_type>>;
template <class R, std::size_t kSize>
concept WritableBytes = ReadableBytes<R, kSize> && ByteType<typename SpanOf<R>::element_type>;

}  // namespace detail

template <Integer T, class R>
  requires detail::ReadableBytes<const R, sizeof(T)>
constexpr T LoadBigEndian(const R& bytes) {
  return detail::LoadBytes<true, T>(std::span(bytes).data());
}
template <Integer T, class R>
  requires detail::ReadableBytes<const R, sizeof(T)>
constexpr T LoadLittleEndian(const R& bytes) {
  return detail::LoadBytes<false, T>(std::span(bytes).data());
}
template <Integer T, class R>
  requires detail::WritableBytes<R, sizeof(T)>
constexpr void StoreBigEndian(const T& x, R&& bytes) {
  detail::StoreBytes<true>(x, std::span(bytes).data());
}
template <Integer T, class R>
  requires detail::WritableBytes<R, sizeof(T)>
constexpr void StoreLittleEndian(const T& x, R&& bytes) {
  detail::StoreBytes<false>(x, std::span(bytes).data());
}

// The same images at a bare pointer, for a caller that has made sure of the bytes' count some
// other way: nothing is checked, and exactly sizeof(T) bytes from `bytes` on are read or
// written whatever lies there. The namespace is part of the name, so that such a call says what
// it does: numbers::unchecked::LoadBigEndian<T>(p). (Argument-dependent lookup does not look
// into it: an unqualified call never reaches these.)
namespace unchecked {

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

}  // namespace unchecked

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

// x rotated left by s bits, and right; a negative s rotates the other way. The count is an
// integer of any type, taken modulo the width by its value as a shift count is, so that
// rotl(x, -1) is rotr(x, 1) for every signed type of count. A rotation by 0 asks the other
// shift for the whole width, which is a shift by 0.
template <UnsignedInt T, detail::CountType C>
constexpr T rotl(const T& x, const C& s) {
  const unsigned r = detail::ShiftCount<T>(s);
  return (x << r) | (x >> (T::BITS - r));
}
template <UnsignedInt T, detail::CountType C>
constexpr T rotr(const T& x, const C& s) {
  const unsigned r = detail::ShiftCount<T>(s);
  return (x >> r) | (x << (T::BITS - r));
}

}  // namespace numbers
