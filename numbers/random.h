// numbers::uniform_int_distribution<T>: uniformly distributed integers of any of the library's
// integer types, with the interface of std::uniform_int_distribution (which takes only the
// native types), over any uniform random bit generator of the standard library's kind.
//
// A draw is exact: it takes uniform bits from the generator, as many as the range needs, and
// rejects a value above the range to draw again (no value is reduced modulo the range, which
// would favour the low ones). Nothing allocates, and the distribution keeps no state between
// draws. The sequence drawn for a seed is this library's own, not that of the standard
// library's distribution over a native type of the same width.
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>

#include "numbers/concepts.h"
#include "numbers/operators.h"
#include "numbers/traits.h"

namespace numbers {

namespace detail {

// A uniform random bit generator whose values fit 64 bits: the standard library's engines, and
// any other of that kind, whatever its range G::min()..G::max().
template <class G>
concept BitGenerator = std::uniform_random_bit_generator<G> &&
                       std::numeric_limits<typename G::result_type>::digits <= 64;

// Uniform bits from a generator g: kBits of them from each call, the most that its range holds
// whole. A value g() - G::min() below 2^kBits gives them, and any other (fewer than half of
// the values) is drawn again; a generator of 2^k values, as the 32- and 64-bit engines are,
// gives its k bits at every call. The bits of a call that a request leaves are kept for the
// next request.
template <BitGenerator G>
class RandomBits {
 public:
  explicit constexpr RandomBits(G& g) : g_(g) {}

  // k uniform bits (1 <= k <= 64) as the low bits of the result, the others zero.
  constexpr std::uint64_t Take(unsigned k) {
    std::uint64_t r = 0;
    for (unsigned got = 0; got < k;) {
      if (left_ == 0) {
        pool_ = Draw();
        left_ = kBits;
      }
      const unsigned n = std::min(k - got, left_);
      r |= Low(pool_, n) << got;
      pool_ = n == 64 ? 0 : pool_ >> n;
      left_ -= n;
      got += n;
    }
    return r;
  }

 private:
  // The values of g less one, and the whole bits they hold: floor(log2(kRange + 1)).
  static constexpr std::uint64_t kRange =
      static_cast<std::uint64_t>(G::max()) - static_cast<std::uint64_t>(G::min());
  static constexpr unsigned kBits =
      kRange == ~std::uint64_t{0} ? 64 : static_cast<unsigned>(std::bit_width(kRange + 1)) - 1;

  static constexpr std::uint64_t Low(std::uint64_t v, unsigned n) {
    return n == 64 ? v : v & ((std::uint64_t{1} << n) - 1);
  }
  constexpr std::uint64_t Draw() {
    for (;;) {
      const std::uint64_t v =
          static_cast<std::uint64_t>(g_()) - static_cast<std::uint64_t>(G::min());
      if constexpr (kBits == 64) {
        return v;
      } else if (v >> kBits == 0) {
        return v;
      }
    }
  }

  G& g_;
  std::uint64_t pool_ = 0;
  unsigned left_ = 0;
};

// A uniform value in [0, span]: the bits of span's length drawn word by word, and drawn anew
// while the value exceeds span. span's top bit is set in that length, so each draw is accepted
// with a probability above one half.
template <UnsignedInt U, BitGenerator G>
constexpr U UniformUpTo(const U& span, G& g) {
  using B = typename U::BASE;
  constexpr unsigned kW = WordBits<B>;
  const auto length = static_cast<unsigned>(span.BitLength());
  const std::size_t words = (length + kW - 1) / kW;
  RandomBits<G> bits(g);
  for (;;) {
    WordsOfType<U> w{};
    for (std::size_t i = 0; i < words; ++i) {
      const unsigned k = i + 1 < words ? kW : length - static_cast<unsigned>(i) * kW;
      w[i] = static_cast<B>(bits.Take(k));
    }
    const U r = FromWords<U>(w);
    if (r <= span) return r;
  }
}

}  // namespace detail

// Integers of type T uniformly distributed over [a, b], both included: by default
// [0, numeric_limits<T>::max()], for the signed types too, as the standard defines it. Where
// the standard leaves b < a undefined, the range here runs from a up through the end of the
// type and round from its other end to b, as the arithmetic wraps (b = a - 1 is every value).
template <Integer T>
class uniform_int_distribution {
 public:
  using result_type = T;

  class param_type {
   public:
    using distribution_type = uniform_int_distribution;

    constexpr param_type() : param_type(T()) {}
    explicit constexpr param_type(const T& a, const T& b = std::numeric_limits<T>::max())
        : a_(a), b_(b) {}

    constexpr result_type a() const { return a_; }
    constexpr result_type b() const { return b_; }

    friend constexpr bool operator==(const param_type&, const param_type&) = default;

   private:
    T a_, b_;
  };

  constexpr uniform_int_distribution() : uniform_int_distribution(T()) {}
  explicit constexpr uniform_int_distribution(const T& a,
                                              const T& b = std::numeric_limits<T>::max())
      : param_(a, b) {}
  explicit constexpr uniform_int_distribution(const param_type& p) : param_(p) {}

  // Nothing is kept between draws, so there is nothing to forget.
  constexpr void reset() {}

  // A value of [a(), b()], or of the range of p.
  template <detail::BitGenerator G>
  constexpr result_type operator()(G& g) const {
    return (*this)(g, param_);
  }
  template <detail::BitGenerator G>
  constexpr result_type operator()(G& g, const param_type& p) const {
    using U = typename T::unsigned_type;
    const U low = static_cast<U>(p.a());
    return static_cast<T>(low + detail::UniformUpTo(static_cast<U>(p.b()) - low, g));
  }

  constexpr result_type a() const { return param_.a(); }
  constexpr result_type b() const { return param_.b(); }
  constexpr param_type param() const { return param_; }
  constexpr void param(const param_type& p) { param_ = p; }
  constexpr result_type min() const { return a(); }
  constexpr result_type max() const { return b(); }

  friend constexpr bool operator==(const uniform_int_distribution&,
                                   const uniform_int_distribution&) = default;

 private:
  param_type param_;
};

}  // namespace numbers
