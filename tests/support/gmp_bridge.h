// GMP as the exact reference of the unit tests and the fuzz targets: the value of a number's
// words read unsigned or in two's complement, the number of a value modulo its width, and the
// few operations whose results GMP spells differently from the library. Everything reads a
// number through its words, whatever their count.
#pragma once

#include <gmp.h>
#include <gmpxx.h>

#include <array>
#include <cstddef>
#include <type_traits>

#include "numbers/words.h"

namespace numbers::gmp {

// A native integer's value.
template <class B>
mpz_class Mpz(B w) {
  static_assert(std::is_integral_v<B>);
  if constexpr (std::is_signed_v<B>) {
    return mpz_class(static_cast<long>(w));
  } else {
    return mpz_class(static_cast<unsigned long>(w));
  }
}

inline mpz_class Pow2(unsigned k) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 2, k);
  return r;
}
// v modulo 2^bits, non-negative.
inline mpz_class Mod2(const mpz_class& v, unsigned bits) {
  mpz_class r;
  mpz_fdiv_r_2exp(r.get_mpz_t(), v.get_mpz_t(), bits);
  return r;
}
// floor(v / 2^bits).
inline mpz_class Floor2(const mpz_class& v, unsigned bits) {
  mpz_class r;
  mpz_fdiv_q_2exp(r.get_mpz_t(), v.get_mpz_t(), bits);
  return r;
}

// The bits of a number of type T.
template <class T>
inline constexpr unsigned kBitsOf = static_cast<unsigned>(T::kWords * sizeof(typename T::BASE) * 8);

// The words of a number read unsigned, and in two's complement.
template <class T>
mpz_class UValue(const T& x) {
  const auto w = detail::WordsOf(x);
  mpz_class v;
  mpz_import(v.get_mpz_t(), w.size(), -1, sizeof(w[0]), 0, 0, w.data());
  return v;
}
template <class T>
mpz_class SValue(const T& x) {
  mpz_class v = UValue(x);
  if (mpz_tstbit(v.get_mpz_t(), kBitsOf<T> - 1)) v -= Pow2(kBitsOf<T>);
  return v;
}

// The number of type T whose words are v modulo 2^(its bits).
template <class T>
T FromMpz(const mpz_class& v) {
  const mpz_class r = Mod2(v, kBitsOf<T>);
  detail::WordsOfType<T> w{};
  std::size_t count = 0;
  mpz_export(w.data(), &count, -1, sizeof(w[0]), 0, 0, r.get_mpz_t());
  return detail::FromWords<T>(w);
}

// The quotient and remainder of truncating division with the library's results for a zero
// divisor: quotient 1 for a negative dividend and -1 (all ones) otherwise, remainder 0.
inline mpz_class Quotient(const mpz_class& n, const mpz_class& d) {
  if (d == 0) return n < 0 ? 1 : -1;
  return n / d;
}
inline mpz_class Remainder(const mpz_class& n, const mpz_class& d) {
  if (d == 0) return 0;
  return n % d;
}

}  // namespace numbers::gmp
