// The digits of numbers in text: the one engine under every conversion of the library, decimal
// text (decimal.h, fix_text.h), to_chars and from_chars (charconv.h), the streams (iostream.h) and
// the formatters (format.h). It works on words: the integer digits of any base from 2 to 36
// both ways, and the decimal digits of a binary fraction both ways.
#pragma once

#include <cstddef>

#include "numbers/division.h"
#include "numbers/words.h"

namespace numbers::detail {

// floor(bits · log10 2): the decimal digits that every number of `bits` bits has room for. The
// approximation of log10 2 is good to far beyond the widths of the library.
constexpr int DecimalDigits(unsigned bits) {
  return static_cast<int>(bits * 301029995663ULL / 1000000000000ULL);
}

// The largest power of a base up to `largest`, 2^H - 1 unless named, and the number of digits
// it holds: a chunk of that many digits is one step of a half-word multiplication or short
// division.
template <class B>
struct DigitChunk {
  B power;
  int digits;
};
template <class B>
constexpr DigitChunk<B> ChunkOf(unsigned base, B largest = HalfMask<B>) {
  DigitChunk<B> c{1, 0};
  if (base < 2) return c;
  while (c.power <= largest / base) {
    c.power = static_cast<B>(c.power * base);
    ++c.digits;
  }
  return c;
}
template <class B, unsigned kBase>
inline constexpr DigitChunk<B> kChunk = ChunkOf<B>(kBase);
// The largest power of a base that fits a word: a chunk of one division by a word.
template <class B, unsigned kBase>
inline constexpr DigitChunk<B> kWordChunk = ChunkOf<B>(kBase, WordNot(B{0}));

// The value of a digit character in the bases up to 36, either case; 36 or more for any other
// character.
constexpr unsigned DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a') + 10;
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A') + 10;
  return 36;
}

// The two decimal digits of 0 to 99, one pair after the other: decimal digits go two at a
// time, which halves the chain of divisions that each digit of a word waits for.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two lowest decimal digits of w written before end, and w without them.
template <class B>
NUMBERS_INLINE constexpr char* PutDigitPair(B& w, char* end) {
  const auto d = static_cast<unsigned>(w % 100);
  w = static_cast<B>(w / 100);
  end -= 2;
  end[0] = kDigitPairs[2 * d];
  end[1] = kDigitPairs[2 * d + 1];
  return end;
}

// The `count` lowest digits of w in the base, leading zeros included, written backwards before
// end; returns where they start.
template <class B>
NUMBERS_INLINE constexpr char* PutDigits(B w, int count, unsigned base, const char* symbols,
                                         char* end) {
  if (base == 10) {
    for (; count >= 2; count -= 2) end = PutDigitPair(w, end);
  }
  for (; count > 0; --count) {
    *--end = symbols[w % base];
    w = static_cast<B>(w / base);
  }
  return end;
}

// K chunks divided off the n words of m in one sweep, their remainders in r, the lowest chunk
// first: each quotient word of one division goes straight into the next, so that the K chains
// of remainders, each waiting only for its own previous word, run side by side. For a divisor
// with its top bit set, whose words need no shifts.
template <std::size_t K, class B, std::size_t N>
NUMBERS_INLINE constexpr void DivideChunks(Words<B, N>& m, std::size_t n, const WordDivisor<B>& d,
                                           Words<B, K>& r) {
  r = Words<B, K>{};
  for (std::size_t i = n; i-- > 0;) {
    B y = m[i];
    Unroll<K>([&](auto k) NUMBERS_LAMBDA_INLINE {
      y = d.by_reciprocal ? WordDivideByReciprocal(r[k], y, d.vn, d.inv)
                          : WordDivide(r[k], y, d.vn);
    });
    m[i] = y;
  }
}

// WriteDigits for the base kBase, or base when kBase is 0: whole chunks of digits are divided
// off while m has more than one word, then the last word is divided natively. A constant base
// makes every division a multiplication: its chunk is the largest power of the base in a word,
// divided off by the power's reciprocal over the significant words only (a quotient by less
// than a word is at most one word shorter), or, for the longer numbers, three chunks in one
// sweep by native divisions; another base takes half-word chunks.
template <unsigned kBase, class B, std::size_t N>
constexpr char* WriteDigitsIn(Words<B, N> m, unsigned base, bool upper, char* end) {
  const char* const last = end;
  const char* const symbols =
      upper ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "0123456789abcdefghijklmnopqrstuvwxyz";
  if constexpr (kBase != 0) {
    constexpr DigitChunk<B> chunk = kWordChunk<B, kBase>;
    constexpr WordDivisor<B> divisor = PrepareWordDivisor(chunk.power, true);
    std::size_t n = Significant(m);
    // Above four words, where the division is a loop and no longer unrolled, three chunks come
    // off in each sweep while more than three words are left, each division a native one where
    // the machine has it: with three chains side by side its latency hides, and it takes no
    // branch on the data, which the reciprocal's correction does. A number of more than three
    // words is at least 2^(3W), above three chunk powers, so that every chunk of the sweep has
    // its digits in full, as one chunk at a time would have.
    constexpr bool kSweeps = N > 4 && divisor.s == 0;
    constexpr WordDivisor<B> native = PrepareWordDivisor(chunk.power, !kNativeDivide<B>);
    // The chunk's digits in two parts, the low ones of a half-word chunk, whose chains of
    // divisions by the base run side by side.
    constexpr DigitChunk<B> low = kChunk<B, kBase>;
    while (n > 1) {
      Words<B, kSweeps ? 3 : 1> r;
      std::size_t chunks = 1;
      if (kSweeps && n > 3) {
        DivideChunks(m, n, native, r);
        chunks = r.size();
      } else {
        r[0] = DivideByWord(m, divisor, n);
      }
      for (std::size_t k = 0; k < chunks; ++k) {
        end = PutDigits(static_cast<B>(r[k] % low.power), low.digits, kBase, symbols, end);
        end = PutDigits(static_cast<B>(r[k] / low.power), chunk.digits - low.digits, kBase, symbols,
                        end);
      }
      while (m[n - 1] == 0) --n;  // the quotient of more than one word by a chunk is not zero
    }
    base = kBase;
  } else {
    const DigitChunk<B> chunk = ChunkOf<B>(base);
    while (Significant(m) > 1) {
      end = PutDigits(DivideByHalfWord(m, chunk.power), chunk.digits, base, symbols, end);
    }
  }
  B w = m[0];
  if (base == 10) {
    while (w >= 10) end = PutDigitPair(w, end);
    if (w != 0 || end == last) *--end = symbols[w];  // the odd top digit, or a lone 0
    return end;
  }
  do {
    *--end = symbols[w % base];
    w = static_cast<B>(w / base);
  } while (w != 0);
  return end;
}

// The digits of m in the base (2 to 36, letters above 9 in upper case when `upper` is set)
// written backwards before end, the highest first and no leading zeros ("0" for zero); returns
// where they start. Decimal, the common base, has a path of its own with the constant base;
// this choice is inlined, so that a caller with a constant base calls only its own path.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr char* WriteDigits(const Words<B, N>& m, unsigned base, bool upper,
                                           char* end) {
  return base == 10 ? WriteDigitsIn<10>(m, 10, upper, end) : WriteDigitsIn<0>(m, base, upper, end);
}

// The first `count` decimal digits of the binary fraction f / 2^(W·K) written at out; f keeps
// the fraction that the digits leave. Each chunk of digits is one multiplication: the digits
// are the word of the product above the fraction's words.
template <class B, std::size_t K>
constexpr void WriteFraction(Words<B, K>& f, int count, char* out) {
  constexpr DigitChunk<B> chunk = kChunk<B, 10>;
  while (count > 0) {
    const int k = count < chunk.digits ? count : chunk.digits;
    B power = chunk.power;
    if (k < chunk.digits) {
      power = 1;
      for (int i = 0; i < k; ++i) power = static_cast<B>(power * 10);
    }
    PutDigits(MultiplyByHalfWord(f, power), k, 10, "0123456789", out + k);
    out += k;
    count -= k;
  }
}

// The binary fraction of the decimal digits in [first, last), read after a point, truncated to
// the K words: floor(0.d1 d2 ... · 2^(W·K)), exactly. Only the first W·K digits can change it,
// since every multiple of 2^-(W·K) is a multiple of 10^-(W·K), so the digits beyond are not
// read. From the last chunk of digits to the first, the chunk goes before the point and the
// whole divides by its power of ten, which truncates a value whose lower digits are already
// truncated.
template <class B, std::size_t K>
constexpr Words<B, K> ReadFraction(const char* first, const char* last) {
  constexpr DigitChunk<B> chunk = kChunk<B, 10>;
  constexpr std::size_t kBits = K * WordBits<B>;
  if (static_cast<std::size_t>(last - first) > kBits) last = first + kBits;
  Words<B, K + 1> f{};  // the fraction, and one word before the point for a chunk's digits
  while (last != first) {
    const int k = last - first < chunk.digits ? static_cast<int>(last - first) : chunk.digits;
    B digits = 0, power = 1;
    for (const char* d = last - k; d != last; ++d) {
      digits = static_cast<B>(digits * 10 + static_cast<B>(*d - '0'));
      power = static_cast<B>(power * 10);
    }
    f[K] = digits;
    DivideByHalfWord(f, power);
    last -= k;
  }
  return Resize<K>(f);
}

// m = m · mul + add for mul below 2^H; true when the result does not fit the words.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr bool MulAdd(Words<B, N>& m, B mul, B add) {
  const B over = MultiplyByHalfWord(m, mul);
  bool carry = false;
  m[0] = AddCarry(m[0], add, carry);
  Unroll<N - 1>([&](auto j) { m[j + 1] = AddCarry(m[j + 1], B{0}, carry); });
  return over != 0 || carry;
}

// ReadDigits for the base kBase, or base when kBase is 0.
template <unsigned kBase, class B, std::size_t N>
constexpr const char* ReadDigitsIn(const char* p, const char* last, unsigned base, Words<B, N>& m,
                                   bool& over) {
  if constexpr (kBase != 0) base = kBase;
  const DigitChunk<B> chunk = kBase != 0 ? kChunk<B, kBase> : ChunkOf<B>(base);
  B acc = 0, scale = 1;
  int k = 0;
  for (; p != last; ++p) {
    const unsigned d = DigitValue(*p);
    if (d >= base) break;
    acc = static_cast<B>(acc * base + d);
    scale = static_cast<B>(scale * base);
    if (++k == chunk.digits) {
      over = MulAdd(m, scale, acc) || over;
      acc = 0;
      scale = 1;
      k = 0;
    }
  }
  if (k > 0) over = MulAdd(m, scale, acc) || over;
  return p;
}

// Reads the digits of the base (2 to 36, letters of either case) in [p, last) into m, which is
// multiplied up chunk by chunk; `over` is set when the value does not fit the words, the digits
// being read all the same. Returns the end of the digits. Decimal has a path of its own, chosen
// as WriteDigits chooses.
template <class B, std::size_t N>
NUMBERS_INLINE constexpr const char* ReadDigits(const char* p, const char* last, unsigned base,
                                                Words<B, N>& m, bool& over) {
  return base == 10 ? ReadDigitsIn<10>(p, last, 10, m, over)
                    : ReadDigitsIn<0>(p, last, base, m, over);
}

}  // namespace numbers::detail
