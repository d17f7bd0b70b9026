// Two-word integers: dbluint<W>, an unsigned integer of two W-bit words, and dblsint<W>, the
// same two words read in two's complement. Arithmetic wraps modulo 2^(2W), division by zero
// gives fixed results, and every product and quotient is built from half-word pieces so that
// no machine operation wider than the word is needed.
#pragma once

#include <concepts>
#include <type_traits>

#include "numbers/bits.h"

namespace numbers {

template <unsigned Width, class B = word_t<Width>>
struct dbluint;
template <unsigned Width, class B = word_t<Width>>
struct dblsint;

template <unsigned Width, class B>
struct dbluint {
  using BASE = B;
  using SBASE = typename word_traits<B>::SBASE;
  using HBASE = typename word_traits<B>::HBASE;
  using SHBASE = typename word_traits<B>::SHBASE;
  static constexpr unsigned W = Width;
  static constexpr unsigned H = W / 2;
  static constexpr unsigned BITS = 2 * W;
  using unsigned_type = dbluint;
  using signed_type = dblsint<Width, B>;
  static_assert(word_traits<B>::W == W, "the word type must have the stated width");

  BASE N0 = 0;  // less significant word
  BASE N1 = 0;

  static constexpr BASE kOnes = static_cast<BASE>(~BASE{0});
  static constexpr BASE kTop = static_cast<BASE>(BASE{1} << (W - 1));

  constexpr dbluint() = default;
  constexpr dbluint(BASE w) : N0(w) {}  // NOLINT: a word converts implicitly, zero-extended
  constexpr dbluint(BASE n0, BASE n1) : N0(n0), N1(n1) {}
  explicit constexpr dbluint(const signed_type& s) : N0(s.N0), N1(s.N1) {}

  // --- Tests --------------------------------------------------------------------------

  constexpr bool IsZero() const { return (N0 | N1) == 0; }
  constexpr bool IsOne() const { return N0 == 1 && N1 == 0; }
  constexpr bool operator!() const { return IsZero(); }

  // --- Order ------------------------------------------------------------------------------

  friend constexpr bool operator==(const dbluint&, const dbluint&) = default;
  friend constexpr bool operator==(const dbluint& x, BASE w) { return x.N0 == w && x.N1 == 0; }

  friend constexpr bool operator<(const dbluint& x, const dbluint& y) {
    return x.N1 != y.N1 ? x.N1 < y.N1 : x.N0 < y.N0;
  }
  friend constexpr bool operator<=(const dbluint& x, const dbluint& y) {
    return x.N1 != y.N1 ? x.N1 < y.N1 : x.N0 <= y.N0;
  }
  friend constexpr bool operator>(const dbluint& x, const dbluint& y) { return y < x; }
  friend constexpr bool operator>=(const dbluint& x, const dbluint& y) { return y <= x; }
  friend constexpr bool operator<(const dbluint& x, BASE w) { return x.N1 == 0 && x.N0 < w; }
  friend constexpr bool operator<=(const dbluint& x, BASE w) { return x.N1 == 0 && x.N0 <= w; }
  friend constexpr bool operator>(const dbluint& x, BASE w) { return x.N1 != 0 || x.N0 > w; }
  friend constexpr bool operator>=(const dbluint& x, BASE w) { return x.N1 != 0 || x.N0 >= w; }
  friend constexpr bool operator<(BASE w, const dbluint& x) { return x > w; }
  friend constexpr bool operator<=(BASE w, const dbluint& x) { return x >= w; }
  friend constexpr bool operator>(BASE w, const dbluint& x) { return x < w; }
  friend constexpr bool operator>=(BASE w, const dbluint& x) { return x <= w; }

  // --- Addition and subtraction -----------------------------------------------------------

  friend constexpr dbluint operator+(const dbluint& x, const dbluint& y) {
    const BASE n0 = WordAdd(x.N0, y.N0);
    return {n0, WordAdd(WordAdd(x.N1, y.N1), static_cast<BASE>(n0 < x.N0))};
  }
  friend constexpr dbluint operator+(const dbluint& x, BASE w) {
    const BASE n0 = WordAdd(x.N0, w);
    return {n0, WordAdd(x.N1, static_cast<BASE>(n0 < w))};
  }
  friend constexpr dbluint operator+(BASE w, const dbluint& x) { return x + w; }

  friend constexpr dbluint operator-(const dbluint& x, const dbluint& y) {
    const BASE borrow = x.N0 < y.N0;
    return {WordSub(x.N0, y.N0), WordSub(WordSub(x.N1, y.N1), borrow)};
  }
  friend constexpr dbluint operator-(const dbluint& x, BASE w) {
    return {WordSub(x.N0, w), WordSub(x.N1, static_cast<BASE>(x.N0 < w))};
  }
  friend constexpr dbluint operator-(BASE w, const dbluint& x) {
    return {WordSub(w, x.N0), WordSub(WordNeg(x.N1), static_cast<BASE>(w < x.N0))};
  }

  constexpr dbluint& operator+=(const dbluint& y) { return *this = *this + y; }
  constexpr dbluint& operator+=(BASE w) { return *this = *this + w; }
  constexpr dbluint& operator-=(const dbluint& y) { return *this = *this - y; }
  constexpr dbluint& operator-=(BASE w) { return *this = *this - w; }

  constexpr dbluint& operator++() {
    N0 = WordAdd(N0, BASE{1});
    if (N0 == 0) N1 = WordAdd(N1, BASE{1});
    return *this;
  }
  constexpr dbluint& operator--() {
    if (N0 == 0) N1 = WordSub(N1, BASE{1});
    N0 = WordSub(N0, BASE{1});
    return *this;
  }
  constexpr dbluint operator++(int) {
    const dbluint old = *this;
    ++*this;
    return old;
  }
  constexpr dbluint operator--(int) {
    const dbluint old = *this;
    --*this;
    return old;
  }

  friend constexpr dbluint operator-(const dbluint& x) {
    return {WordNeg(x.N0), WordNeg(WordAdd(x.N1, static_cast<BASE>(x.N0 != 0)))};
  }
  friend constexpr dbluint operator~(const dbluint& x) { return {WordNot(x.N0), WordNot(x.N1)}; }

  // --- Bitwise ----------------------------------------------------------------------------

  friend constexpr dbluint operator&(const dbluint& x, const dbluint& y) {
    return {static_cast<BASE>(x.N0 & y.N0), static_cast<BASE>(x.N1 & y.N1)};
  }
  friend constexpr dbluint operator|(const dbluint& x, const dbluint& y) {
    return {static_cast<BASE>(x.N0 | y.N0), static_cast<BASE>(x.N1 | y.N1)};
  }
  friend constexpr dbluint operator^(const dbluint& x, const dbluint& y) {
    return {static_cast<BASE>(x.N0 ^ y.N0), static_cast<BASE>(x.N1 ^ y.N1)};
  }
  friend constexpr dbluint operator&(const dbluint& x, BASE w) {
    return {static_cast<BASE>(x.N0 & w), 0};
  }
  friend constexpr dbluint operator|(const dbluint& x, BASE w) {
    return {static_cast<BASE>(x.N0 | w), x.N1};
  }
  friend constexpr dbluint operator^(const dbluint& x, BASE w) {
    return {static_cast<BASE>(x.N0 ^ w), x.N1};
  }
  friend constexpr dbluint operator&(BASE w, const dbluint& x) { return x & w; }
  friend constexpr dbluint operator|(BASE w, const dbluint& x) { return x | w; }
  friend constexpr dbluint operator^(BASE w, const dbluint& x) { return x ^ w; }
  constexpr dbluint& operator&=(const dbluint& y) { return *this = *this & y; }
  constexpr dbluint& operator|=(const dbluint& y) { return *this = *this | y; }
  constexpr dbluint& operator^=(const dbluint& y) { return *this = *this ^ y; }
  constexpr dbluint& operator&=(BASE w) { return *this = *this & w; }
  constexpr dbluint& operator|=(BASE w) { return *this = *this | w; }
  constexpr dbluint& operator^=(BASE w) { return *this = *this ^ w; }
};

// --- Free functions of the unsigned type ---------------------------------------------------

template <unsigned W, class B>
constexpr void Swap(dbluint<W, B>& x, dbluint<W, B>& y) {
  const dbluint<W, B> t = x;
  x = y;
  y = t;
}

}  // namespace numbers
