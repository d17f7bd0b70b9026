// The self-test's one random source: a 64-bit linear congruential generator with a fixed
// seed, so that every run draws the same cases.
//
// The suites draw several times in each of their 800,000,000 passes, so the draws are inline
// and work on a Generator, a copy of the state that the compiler can keep in a register
// across a pass; a suite loads RandSeed into its generator when it starts and stores it back
// when it ends. RandMax and RandFill are the same draws on RandSeed itself.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "numbers/bits.h"

#if defined(__GNUC__) || defined(__clang__)
#define SELFTEST_INLINE __attribute__((always_inline))
#else
#define SELFTEST_INLINE
#endif

namespace selftest {

// Generator state between draws on it and between suites.
extern std::uint64_t RandSeed;

#ifdef NUMBERS_SELFTEST_TRACE_DRAWS
// Test build only: told of every draw once it is made, with the generator state after it.
void TraceMax(std::uint64_t n, std::uint64_t value, std::uint64_t state);
void TraceFill(const void* buf, int bits, std::int32_t count, std::uint64_t state);
#endif

// k steps of the generator at once, state × mul + add: every state a few steps ahead is one
// multiplication away from the current one, so candidates and fill words need not wait for
// each other.
struct Jump {
  std::uint64_t mul = 1, add = 0;
  constexpr std::uint64_t operator()(std::uint64_t state) const { return state * mul + add; }
};

inline constexpr Jump kStep = {214013, 2531011};

constexpr Jump Steps(unsigned k) {
  Jump j;
  for (unsigned i = 0; i < k; ++i) j = {j.mul * kStep.mul, j.add * kStep.mul + kStep.add};
  return j;
}

// The bound of a draw in [0, n] and what its rejection test needs. A candidate state gives
// its top BitLen64(n) bits, which are at most n exactly when the state is at most last.
struct Bound {
  std::uint64_t n;
  int drop;            // 64 - BitLen64(n)
  std::uint64_t last;  // n in the top bits, ones below them
  int tries;           // candidates per round: 1 when nothing is ever rejected

  constexpr explicit Bound(std::uint64_t bound)
      : n(bound),
        drop(64 - numbers::BitLen64(bound)),
        // (n + 1) << drop wraps to 0 when n is all ones in its BitLen64(n) bits.
        last(bound == 0 ? 0 : ((bound + 1) << drop) - 1),
        tries(Tries(bound, drop)) {}

 private:
  // Two candidates when at most a third of the states are rejected, three when more are:
  // both leave the rare round without a value to a branch. (Fewer candidates are quicker when
  // the first one is usually taken; a fourth costs more than the rounds it saves.)
  static constexpr int Tries(std::uint64_t n, int drop) {
    if (n == 0) return 1;
    const std::uint64_t values = ~std::uint64_t{0} >> drop;  // 2^BitLen64(n) - 1
    const std::uint64_t rejected = values - n;
    return rejected == 0 ? 1 : rejected <= values / 3 ? 2 : 3;
  }
};

// candidate <= last ? candidate : other, as a conditional move. Whether a candidate is
// rejected is a coin toss (one in two for the fill draws) that a branch mispredicts at that
// rate. The compiler turns the plain selection back into a branch, with which a draw in
// [0, 2^33] takes nearly twice as long (and one and a half times with a mask of the comparison).
SELFTEST_INLINE inline std::uint64_t TakeIfAtMost(std::uint64_t candidate, std::uint64_t last,
                                                  std::uint64_t other) {
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
  asm("cmpq %[last], %[candidate]\n\tcmovbe %[candidate], %[other]"
      : [other] "+r"(other)
      : [candidate] "r"(candidate), [last] "r"(last)
      : "cc");
  return other;
#else
  return candidate <= last ? candidate : other;
#endif
}

// Steps(k) for the k that the draws need: up to three candidates, and in a fill up to four
// words, or four bytes after the words.
inline constexpr std::array<Jump, 5> kSteps = [] {
  std::array<Jump, 5> t;
  for (unsigned k = 0; k < t.size(); ++k) t[k] = Steps(k);
  return t;
}();

// The steps of a fill after its draw for a count c, from one look-up: c / 32 whole words,
// then c % 32 / 8 whole bytes and one more for the c % 8 bits left over; the bytes start
// after the words. The suites' widths have c <= 128.
struct FillSteps {
  Jump all, words;
};
inline constexpr int kMaxFillBits = 128;
inline constexpr std::array<FillSteps, kMaxFillBits + 1> kFillSteps = [] {
  std::array<FillSteps, kMaxFillBits + 1> t;
  for (unsigned c = 0; c < t.size(); ++c)
    t[c] = {Steps(c / 32 + c % 32 / 8 + (c % 8 != 0)), Steps(c / 32)};
  return t;
}();

// kLowBits[k]: the low k bits (0 <= k <= 64) of a 64-bit value set, a load where the shift
// would need a test for 64.
inline constexpr std::array<std::uint64_t, 65> kLowBits = [] {
  std::array<std::uint64_t, 65> t{};
  for (unsigned k = 1; k < t.size(); ++k) t[k] = t[k - 1] << 1 | 1;
  return t;
}();

// The loops over the words and bytes of a fill unrolled, so that their step indices and
// widths fold to constants.
#if defined(__GNUC__) || defined(__clang__)
#define SELFTEST_UNROLL _Pragma("GCC unroll 4")
#else
#define SELFTEST_UNROLL
#endif

class Generator {
 public:
  explicit constexpr Generator(std::uint64_t state) : state_(state) {}
  constexpr std::uint64_t State() const { return state_; }

  // A uniform value in [0, n]: each step's top BitLen64(n) bits, until they are at most n;
  // n = 0 gives 0 without a step. With n known at compile time the bound folds away.
  SELFTEST_INLINE std::uint64_t Max(std::uint64_t n) { return Max(Bound(n)); }
  SELFTEST_INLINE std::uint64_t Max(const Bound& b) {
    std::uint64_t r = 0;
    if (b.n != 0) {
      switch (b.tries) {
        case 1:
          r = Draw<1>(b);
          break;
        case 2:
          r = Draw<2>(b);
          break;
        default:
          r = Draw<3>(b);
          break;
      }
    }
    Traced(b, r);
    return r;
  }
  // Max for a bound that changes from call to call, such as the op bound of the category
  // just drawn: every bound takes three candidates, so that the only branch on the bound is
  // its test for 0.
  SELFTEST_INLINE std::uint64_t MaxOfAny(const Bound& b) {
    const std::uint64_t r = b.n == 0 ? 0 : Draw<3>(b);
    Traced(b, r);
    return r;
  }

  // Fills bits / 8 bytes at buf (a little-endian number; bits a multiple of 8, at most 128)
  // with an edge-seeking pattern and returns the drawn count, 0..bits. The draw r gives
  // count = r >> 9, the background (r >> 8 & 1: zeros or ones) and sel = r & 0xFF. If sel is 0
  // the count picks one bit to invert: bit count % 4 (not % 8) of byte count / 8, none when
  // count = bits. Otherwise the low count bits are random above the background: whole 32-bit
  // words from the high halves of the next count / 32 states, then whole bytes from bits
  // 32..39 of one state each, then the count % 8 bits left over from one more state, stored
  // complemented over a ones background.
  //
  // The buffer is assembled 64 bits at a time from the states that the count asks for, all
  // of them computed from the state after the draw; the state chain from one draw to the next
  // goes through one table look-up and one step, whatever the count.
  SELFTEST_INLINE std::int32_t Fill(void* buf, int bits) {
    const auto width = static_cast<unsigned>(bits);
    const std::uint64_t r =
        Draw(Bound(static_cast<std::uint64_t>(static_cast<std::int64_t>(bits * 512 + 511))));
    const auto count = static_cast<unsigned>(r >> 9);
    const std::uint64_t background = 0 - (r >> 8 & 1);
    auto* out = static_cast<unsigned char*>(buf);

    if ((r & 0xFF) == 0) [[unlikely]] {
      // The lone bit never is a byte's top bit: the signed suites' bit-length cases rely on
      // the most negative value not arising here.
      const unsigned bit = count / 8 * 8 + count % 4;
      for (unsigned k = 0; 64 * k < width; ++k) {
        const bool here = count < width && bit / 64 == k;
        const std::uint64_t flip = here ? std::uint64_t{1} << (bit % 64) : 0;
        Store(out + 8 * k, background ^ flip, width - 64 * k);
      }
      return Traced(buf, bits, count);
    }

    const std::uint64_t s = state_;
    const FillSteps& steps = kFillSteps[count];
    state_ = steps.all(s);
    // The bytes come from the states after the words, at most four of them (three whole bytes
    // and the bits left over), fewer in a narrower fill.
    const std::uint64_t w = width >= 32 ? steps.words(s) : s;
    std::uint64_t bytes = 0;
    SELFTEST_UNROLL
    for (unsigned j = 0; j < 4; ++j)
      if (8 * j < width) bytes |= kSteps[j + 1](w) >> (32 - 8 * j) & std::uint64_t{0xFF} << (8 * j);

    SELFTEST_UNROLL
    for (unsigned k = 0; 64 * k < width; ++k) {
      // The part of the count in these 64 bits: the whole words that it covers, then the
      // bytes, which a count of 64 leaves out.
      const unsigned c = count < 64 * k ? 0 : count - 64 * k < 64 ? count - 64 * k : 64;
      std::uint64_t words = 0;
      if (64 * k + 32 <= width) words |= kSteps[2 * k + 1](s) >> 32;
      if (64 * k + 64 <= width) words |= kSteps[2 * k + 2](s) >> 32 << 32;
      const std::uint64_t whole = kLowBits[c & ~31u];
      const std::uint64_t random = (words & whole) | (bytes << (c & 32) & ~whole);
      // The bits left over are stored complemented; all others keep the background above
      // the count.
      const std::uint64_t low = kLowBits[c];
      const std::uint64_t leftover = low & ~kLowBits[c & ~7u];
      const std::uint64_t v = background ^ ((random ^ (background & ~leftover)) & low);
      Store(out + 8 * k, v, width - 64 * k);
    }
    return Traced(buf, bits, count);
  }

 private:
  // The draw of a bound n > 0 with tries candidates per round: the candidates are steps one
  // to tries from the current state, the first one at most last is taken, and a round with
  // none continues from the last.
  template <int tries>
  SELFTEST_INLINE std::uint64_t Draw(const Bound& b) {
    for (;;) {
      std::uint64_t s = kSteps[tries](state_);
      if constexpr (tries >= 3) s = TakeIfAtMost(kSteps[2](state_), b.last, s);
      if constexpr (tries >= 2) s = TakeIfAtMost(kSteps[1](state_), b.last, s);
      state_ = s;
      if (s <= b.last) [[likely]]
        return s >> b.drop;
    }
  }
  SELFTEST_INLINE std::uint64_t Draw(const Bound& b) {
    switch (b.tries) {
      case 1:
        return Draw<1>(b);
      case 2:
        return Draw<2>(b);
      default:
        return Draw<3>(b);
    }
  }

  // The low bits / 8 bytes of v (bits counted from this word on) at p, lowest first.
  static_assert(std::endian::native == std::endian::little, "the operands are little-endian");
  SELFTEST_INLINE static void Store(unsigned char* p, std::uint64_t v, unsigned bits) {
    std::memcpy(p, &v, bits >= 64 ? 8 : bits / 8);
  }

  SELFTEST_INLINE void Traced([[maybe_unused]] const Bound& b, [[maybe_unused]] std::uint64_t r) {
#ifdef NUMBERS_SELFTEST_TRACE_DRAWS
    TraceMax(b.n, r, state_);
#endif
  }
  SELFTEST_INLINE std::int32_t Traced([[maybe_unused]] const void* buf, [[maybe_unused]] int bits,
                                      unsigned count) {
#ifdef NUMBERS_SELFTEST_TRACE_DRAWS
    TraceFill(buf, bits, static_cast<std::int32_t>(count), state_);
#endif
    return static_cast<std::int32_t>(count);
  }

  std::uint64_t state_;
};

// The draws on RandSeed.
SELFTEST_INLINE inline std::uint64_t RandMax(std::uint64_t n) {
  Generator g(RandSeed);
  const std::uint64_t r = g.Max(n);
  RandSeed = g.State();
  return r;
}
SELFTEST_INLINE inline std::int32_t RandFill(void* buf, int bits) {
  Generator g(RandSeed);
  const std::int32_t count = g.Fill(buf, bits);
  RandSeed = g.State();
  return count;
}

}  // namespace selftest
