// What the fuzz targets share: a reader that turns the fuzzer's bytes into operation choices
// and operands, GMP as the exact reference, the report that stops a run at the first
// difference, and the objects of the aliasing forms.
//
// Every target is a differential test: it applies an operation to numbers of the library and
// the same operation, by the library's rules, to their values in GMP, and aborts with the
// operation and its operands in hex when the words differ.
#pragma once

#include <gmp.h>
#include <gmpxx.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "numbers/dbl.h"
#include "numbers/quad.h"
#include "numbers/wide.h"
#include "../tests/support/gmp_bridge.h"

namespace numbers::fuzz {

// --- The input ---------------------------------------------------------------------------------

// Bytes taken from the front of the fuzzer's input; past its end every byte reads as 0, so
// that any input is a complete case.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

  bool Empty() const { return p_ == end_; }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }

  std::uint8_t Byte() { return p_ != end_ ? *p_++ : 0; }

  // The next n bytes (fewer at the end); got says how many.
  const std::uint8_t* Take(std::size_t n, std::size_t& got) {
    got = n < Left() ? n : Left();
    const std::uint8_t* q = p_;
    p_ += got;
    return q;
  }

  // An unsigned integer of the given type from its little-endian bytes.
  template <class B>
  B Word() {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(B); ++i) v |= std::uint64_t{Byte()} << (8 * i);
    return static_cast<B>(v);
  }
  int Int() { return static_cast<int>(Word<std::uint32_t>()); }

  // A bit number or a shift count: small ones, negative ones, ones at and above a width of
  // `bits`, and any int.
  int Count(unsigned bits) {
    const std::uint8_t kind = Byte();
    const int b = Byte();
    switch (kind & 3) {
      case 0:
        return b;
      case 1:
        return -b;
      case 2:
        return static_cast<int>(bits) + b - 8;
      default:
        return Int();
    }
  }

  // The words of a number of N words: uniform bytes, or a value at an edge of multiword
  // arithmetic (a short value, its negation, one bit and its neighbours, a run of ones, a
  // value of random length, a special value), chosen by a shape byte.
  template <class B, std::size_t N>
  std::array<B, N> Words() {
    constexpr unsigned kWordBits = sizeof(B) * 8;
    constexpr unsigned kBits = kWordBits * N;
    std::array<B, N> w{};
    const std::uint8_t shape = Byte();
    switch (shape & 7) {
      case 0:
      case 1:
      case 2:
        for (B& x : w) x = Word<B>();
        break;
      case 3:  // one word, or a half word
        w[0] = Word<B>();
        if (shape & 8) w[0] = static_cast<B>(w[0] >> (kWordBits / 2));
        break;
      case 4:  // the negation of a short value: ones above it
        w[0] = Word<B>();
        if (shape & 8) w[1 % N] = Word<B>();
        w = Negated(w);
        break;
      case 5: {  // 2^k, 2^k - 1, 2^k + 1, -2^k
        const unsigned k = Byte() % kBits;
        w[k / kWordBits] = static_cast<B>(B{1} << (k % kWordBits));
        if ((shape >> 3) % 4 == 1) w = Plus(w, static_cast<B>(~B{0}), static_cast<B>(~B{0}));
        if ((shape >> 3) % 4 == 2) w = Plus(w, B{1}, B{0});
        if ((shape >> 3) % 4 == 3) w = Negated(w);
        break;
      }
      case 6: {  // uniform words cut to a random length, then possibly complemented
        for (B& x : w) x = Word<B>();
        const unsigned len = Byte() % (kBits + 1);
        for (unsigned i = 0; i < N; ++i) {
          const unsigned lo = i * kWordBits;
          if (len <= lo) {
            w[i] = 0;
          } else if (len < lo + kWordBits) {
            w[i] = static_cast<B>(w[i] & static_cast<B>((B{1} << (len - lo)) - 1));
          }
        }
        if (shape & 8)
          for (B& x : w) x = static_cast<B>(~x);
        break;
      }
      default: {  // 0, 1, -1, the top bit alone, all but the top bit, 2^W, 2^W - 1, 10
        const B ones = static_cast<B>(~B{0});
        const B top = static_cast<B>(B{1} << (kWordBits - 1));
        switch ((shape >> 3) % 8) {
          case 0:
            break;
          case 1:
            w[0] = 1;
            break;
          case 2:
            w.fill(ones);
            break;
          case 3:
            w[N - 1] = top;
            break;
          case 4:
            w.fill(ones);
            w[N - 1] = static_cast<B>(ones >> 1);
            break;
          case 5:
            w[1 % N] = 1;
            break;
          case 6:
            w[0] = ones;
            break;
          default:
            w[0] = 10;
            break;
        }
        break;
      }
    }
    return w;
  }

  // A number of type T (an integer of the library, or anything of plain words).
  template <class T>
  T Number() {
    return detail::FromWords<T>(Words<typename T::BASE, T::kWords>());
  }

 private:
  template <class B, std::size_t N>
  static std::array<B, N> Plus(std::array<B, N> w, B low, B fill) {
    bool carry = false;
    for (std::size_t i = 0; i < N; ++i) {
      const B add = i == 0 ? low : fill;
      const B s = static_cast<B>(w[i] + add);
      const bool c1 = s < add;
      const B t = static_cast<B>(s + (carry ? 1 : 0));
      carry = c1 || t < s;
      w[i] = t;
    }
    return w;
  }
  template <class B, std::size_t N>
  static std::array<B, N> Negated(std::array<B, N> w) {
    for (B& x : w) x = static_cast<B>(~x);
    return Plus(w, B{1}, B{0});
  }

  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

// --- GMP as the reference ----------------------------------------------------------------------

using namespace gmp;  // NOLINT: the bridge is the vocabulary of every target

// The value of a number in its own reading, and the bounds of its type.
template <class T>
mpz_class Value(const T& x) {
  return T::is_signed ? SValue(x) : UValue(x);
}
template <class T>
mpz_class Lowest() {
  return T::is_signed ? mpz_class(-Pow2(T::BITS - 1)) : mpz_class(0);
}
template <class T>
mpz_class Largest() {
  return T::is_signed ? Pow2(T::BITS - 1) - 1 : Pow2(T::BITS) - 1;
}

// The bits of a magnitude up to its highest set one, 0 for zero.
inline int BitLength(const mpz_class& m) {
  return m == 0 ? 0 : static_cast<int>(mpz_sizeinbase(m.get_mpz_t(), 2));
}

// The double nearest to v, ties to even, as the conversion of a native integer rounds.
inline double NearestDouble(const mpz_class& v) {
  const mpz_class m = abs(v);
  const unsigned len = m == 0 ? 0 : static_cast<unsigned>(mpz_sizeinbase(m.get_mpz_t(), 2));
  mpz_class q = m;
  unsigned e = 0;
  if (len > 53) {
    e = len - 53;
    q = Floor2(m, e);
    const mpz_class rem = Mod2(m, e), half = Pow2(e - 1);
    if (rem > half || (rem == half && mpz_odd_p(q.get_mpz_t()))) q += 1;
  }
  const double d = std::ldexp(q.get_d(), static_cast<int>(e));  // q has at most 54 bits
  return v < 0 ? -d : d;
}

// The sign of a three-way comparison, -1, 0 or 1.
template <class O>
int Sign(O order) {
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The double of a 64-bit pattern.
inline double DoubleOf(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// --- A sample of the types -----------------------------------------------------------------------

// Runs Cases<T>::One(in) for the type that the next byte picks from a sample of both readings
// of every shape: two words of 16 and 64 bits, four of 32 and of 64 (the second 64-bit
// family), and the wide types of 3, 5, 8 and 16 words, the run-time loops and the products by
// columns above four. For the targets that run one set of routines over many types.
template <template <class> class Cases>
void OneOfSample(Input& in) {
  using ULL = unsigned long long;
  switch (in.Byte() % 16) {
    case 0: Cases<dbluint<16>>::One(in); break;
    case 1: Cases<dbluint<64>>::One(in); break;
    case 2: Cases<quaduint<32>>::One(in); break;
    case 3: Cases<quaduint<64, ULL>>::One(in); break;
    case 4: Cases<wideuint<3, 32>>::One(in); break;
    case 5: Cases<wideuint<5, 64>>::One(in); break;
    case 6: Cases<wideuint<8, 64>>::One(in); break;
    case 7: Cases<wideuint<16, 32>>::One(in); break;
    case 8: Cases<dblsint<16>>::One(in); break;
    case 9: Cases<dblsint<64>>::One(in); break;
    case 10: Cases<quadsint<32>>::One(in); break;
    case 11: Cases<quadsint<64, ULL>>::One(in); break;
    case 12: Cases<widesint<3, 32>>::One(in); break;
    case 13: Cases<widesint<5, 64>>::One(in); break;
    case 14: Cases<widesint<8, 64>>::One(in); break;
    default: Cases<widesint<16, 32>>::One(in); break;
  }
}

// --- Reports -----------------------------------------------------------------------------------

// A number as its words in hex, the most significant first, separated by ':'. (A word takes the
// overload below: clang++ 16 finds the two unconstrained ones ambiguous.)
template <class T>
  requires(!std::is_integral_v<T>)
std::string Hex(const T& x) {
  const auto w = detail::WordsOf(x);
  std::string s;
  char buf[24];
  for (std::size_t i = w.size(); i-- > 0;) {
    std::snprintf(buf, sizeof buf, "%0*llx", static_cast<int>(sizeof(w[0]) * 2),
                  static_cast<unsigned long long>(w[i]));
    s += buf;
    if (i > 0) s += ':';
  }
  return s;
}
template <class B>
  requires std::is_integral_v<B>
std::string Hex(B w) {
  char buf[24];
  using U = std::make_unsigned_t<B>;
  std::snprintf(buf, sizeof buf, "%0*llx", static_cast<int>(sizeof(B) * 2),
                static_cast<unsigned long long>(static_cast<U>(w)));
  return buf;
}
inline std::string Hex(const mpz_class& v) { return v.get_str(16); }

// The names of the types in the reports: dbluint<W>, quadsint<W>, wideuint<N, W>, ...
template <class T>
std::string TypeName() {
  constexpr std::size_t N = T::kWords;
  std::string name = N == 2 ? "dbl" : N == 4 ? "quad" : "wide";
  name += T::is_signed ? "sint<" : "uint<";
  if (N != 2 && N != 4) name += std::to_string(N) + ", ";
  name += std::to_string(sizeof(typename T::BASE) * 8);
  if (std::is_same_v<typename T::BASE, unsigned long long>) name += ", unsigned long long";
  return name + ">";
}

// "type: what" and the operands, one a line, as name = hex.
inline void AppendOperands(std::string&) {}
template <class V, class... Rest>
void AppendOperands(std::string& s, const char* name, const V& v, const Rest&... rest) {
  s += std::string("\n  ") + name + " = " + Hex(v);
  AppendOperands(s, rest...);
}
template <class... A>
std::string Say(const std::string& type, const std::string& what, const A&... operands) {
  std::string s = type + ": " + what;
  AppendOperands(s, operands...);
  return s;
}

// Stops the run: the fuzzer keeps the input that got here.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "\nnumbers fuzz: MISMATCH\n%s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Checks got against want modulo the width of T; describe() tells the case, and runs only on
// a failure.
template <class T, class Describe>
void ExpectWords(const T& got, const T& want, Describe describe) {
  if (detail::WordsOf(got) != detail::WordsOf(want))
    Fail(describe() + "\n  got  " + Hex(got) + "\n  want " + Hex(want));
}
template <class T, class Describe>
void Expect(const T& got, const mpz_class& want, Describe describe) {
  ExpectWords(got, FromMpz<T>(want), describe);
}
template <class V, class Describe>
void ExpectValue(const V& got, const V& want, Describe describe) {
  if (!(got == want))
    Fail(describe() + "\n  got  " + std::to_string(got) + "\n  want " + std::to_string(want));
}

// --- Aliasing ----------------------------------------------------------------------------------

// The objects of an operation with P parameters of one type, some of which may be the same
// object: parameter i uses object slot[i]. The slots are read from the input as a restricted
// growth string, so that every way of sharing objects among the parameters can occur, from
// all distinct to all one object.
template <class T, std::size_t P>
struct Shared {
  std::array<std::size_t, P> slot{};
  std::array<T, P> object{};
  std::array<bool, P> assigned{};
  std::size_t count = 0;

  explicit Shared(Input& in) {
    for (std::size_t i = 0; i < P; ++i) {
      const std::size_t k = in.Byte() % (count + 1);
      slot[i] = k;
      if (k == count) ++count;
    }
  }

  T& operator[](std::size_t param) { return object[slot[param]]; }

  // Gives the object of a parameter its value unless an earlier Set gave it one: the operands
  // first, then the results, so that a result sharing no operand's object starts with any
  // value (an operation must not read it) and one that shares an operand's starts with that.
  void Set(std::size_t param, const T& value) {
    if (assigned[slot[param]]) return;
    assigned[slot[param]] = true;
    object[slot[param]] = value;
  }

  // After the call every object must be as it was before, except that the results, stored in
  // the order given, replace the objects of their parameters: a later result wins over an
  // earlier one on the same object.
  template <std::size_t R, class Describe>
  void ExpectStores(const std::array<T, P>& before,
                    const std::array<std::pair<std::size_t, T>, R>& stores,
                    Describe describe) const {
    std::array<T, P> want = before;
    for (const auto& [param, value] : stores) want[slot[param]] = value;
    for (std::size_t k = 0; k < count; ++k)
      ExpectWords(object[k], want[k], [&] { return describe() + " (object " + std::to_string(k) + ")"; });
  }

  // Which parameters share an object, as "q=n r=d" with the given names.
  std::string Describe(const std::array<const char*, P>& names) const {
    std::string s;
    for (std::size_t i = 0; i < P; ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (slot[i] == slot[j]) {
          s += std::string(" ") + names[i] + "=" + names[j];
          break;
        }
    return s.empty() ? " (no aliasing)" : s;
  }
};

// The comparison numbered op (0 to 5: ==, !=, <, <=, >, >=) of x and y, for the targets that
// run every comparison operator over the same operands.
template <class X, class Y>
bool Compare(int op, const X& x, const Y& y) {
  switch (op) {
    case 0: return x == y;
    case 1: return x != y;
    case 2: return x < y;
    case 3: return x <= y;
    case 4: return x > y;
    default: return x >= y;
  }
}

}  // namespace numbers::fuzz
