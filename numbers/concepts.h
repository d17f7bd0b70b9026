// What an integer type of the library is: its shape (N words of a base word, read unsigned or
// in two's complement), the concepts Integer, UnsignedInt and SignedInt that every template of
// the library is constrained on, the native integer types beside them (NativeInteger, and the
// words that one of them converts to), and the sign of a number: IsNegative, Magnitude and
// WithSign, on which every signed operation is built from the unsigned one.
#pragma once

#include <climits>
#include <concepts>
#include <cstddef>
#include <type_traits>

#include "numbers/bits.h"
#include "numbers/words.h"

namespace numbers {

namespace detail {

struct IntegerTag {};

// The shape of an integer type: N words of type B, read unsigned or in two's complement.
template <std::size_t N, class B, bool Signed>
struct Shape : word_traits<B>, IntegerTag {
  static constexpr std::size_t kWords = N;
  static constexpr unsigned BITS = static_cast<unsigned>(N) * WordBits<B>;
  static constexpr bool is_signed = Signed;
  // The word and half-word operands: sign-extended by the signed types, zero-extended else.
  using word_type = std::conditional_t<Signed, typename word_traits<B>::SBASE, B>;
  using half_type = std::conditional_t<Signed, typename word_traits<B>::SHBASE,
                                       typename word_traits<B>::HBASE>;
};

}  // namespace detail

// The library's integer types, and the two readings of their words.
template <class T>
concept Integer = std::is_base_of_v<detail::IntegerTag, T>;
template <class T>
concept UnsignedInt = Integer<T> && !T::is_signed;
template <class T>
concept SignedInt = Integer<T> && T::is_signed;

// A number is exactly its words, so that its bytes are the little-endian image of its value
// and it can be copied as raw memory.
template <class T>
inline constexpr bool kPlainWords = sizeof(T) == T::kWords * sizeof(typename T::BASE) &&
                                    std::is_trivially_copyable_v<T> &&
                                    std::is_standard_layout_v<T>;

namespace detail {

template <Integer T>
constexpr bool IsNegative(const T& x) {
  return T::is_signed && TopBit(Word<T::kWords - 1>(x)) != 0;
}

// |x| as the unsigned twin (an unsigned number is its own magnitude, and the most negative
// value is its own, read unsigned), and the number of type T of magnitude m with the sign
// applied.
template <Integer T>
NUMBERS_INLINE constexpr typename T::unsigned_type Magnitude(const T& x) {
  return FromWords<typename T::unsigned_type>(NegateIf(WordsOf(x), IsNegative(x)));
}
template <Integer T>
NUMBERS_INLINE constexpr T WithSign(const typename T::unsigned_type& m, bool negative) {
  return FromWords<T>(NegateIf(WordsOf(m), negative));
}

// The number of type T whose low word is w, the words above it zero, and the number of all
// ones.
template <Integer T>
NUMBERS_INLINE constexpr T FromLowWord(typename T::BASE w) {
  return FromWords<T>(Resize<T::kWords>(Words<typename T::BASE, 1>{w}));
}
template <Integer T>
NUMBERS_INLINE constexpr T AllOnes() {
  return FromWords<T>(Complement(WordsOfType<T>{}));
}

// The native integer types: the standard's, bool aside, and the 128-bit ones where the
// compiler has them (strict ISO mode leaves those out of std::integral). U is the unsigned
// type of the same width.
template <class T>
struct NativeTraits {
  static constexpr bool kNative = false;
};
template <class T>
  requires(std::integral<T> && !std::same_as<T, bool>)
struct NativeTraits<T> {
  static constexpr bool kNative = true;
  static constexpr bool kSigned = std::is_signed_v<T>;
  using U = std::make_unsigned_t<T>;
  using S = std::make_signed_t<T>;
};
#ifdef __SIZEOF_INT128__
__extension__ typedef __int128 NativeInt128;
__extension__ typedef unsigned __int128 NativeUInt128;
template <bool Signed>
struct Native128Traits {
  static constexpr bool kNative = true;
  static constexpr bool kSigned = Signed;
  using U = NativeUInt128;
  using S = NativeInt128;
};
template <>
struct NativeTraits<NativeInt128> : Native128Traits<true> {};
template <>
struct NativeTraits<NativeUInt128> : Native128Traits<false> {};
#endif

// The signed native integer of the width of the unsigned native Q.
template <class Q>
using SignedNative = typename NativeTraits<Q>::S;

}  // namespace detail

template <class T>
concept NativeInteger = detail::NativeTraits<std::remove_cv_t<T>>::kNative;

namespace detail {

// The N words of B that a native integer v converts to: v modulo 2^(N·W), as a conversion
// between native integers gives it (sign-extended when v is signed, whatever the reading).
template <class B, std::size_t N, NativeInteger I>
constexpr Words<B, N> NativeWords(I v) {
  if constexpr (sizeof(I) < sizeof(B)) {
    // Widened to a word first, so that every word below holds whole bits of v.
    using Wide = std::conditional_t<NativeTraits<I>::kSigned, std::make_signed_t<B>, B>;
    return NativeWords<B, N>(static_cast<Wide>(v));
  } else {
    using U = typename NativeTraits<I>::U;
    const U u = static_cast<U>(v);
    B fill = 0;
    if constexpr (NativeTraits<I>::kSigned) fill = v < 0 ? WordNot(B{0}) : B{0};
    // The words that hold bits of v, then the fill above them.
    constexpr std::size_t kFromV = (sizeof(U) * CHAR_BIT + WordBits<B> - 1) / WordBits<B>;
    constexpr std::size_t kLow = kFromV < N ? kFromV : N;
    Words<B, N> w{};
    Unroll<kLow>([&](auto i) { w[i] = static_cast<B>(u >> (i * WordBits<B>)); });
    for (std::size_t i = kLow; i < N; ++i) w[i] = fill;
    return w;
  }
}

}  // namespace detail

}  // namespace numbers
