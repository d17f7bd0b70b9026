// Every operation that writes through a reference, run with its objects shared in every way
// the parameters allow: each result the same object as each operand in turn, two results the
// same object, operands the same object, against the same operation on separate objects.
//
// An operation of P parameters of one type is a call on P objects; `writes` names the
// parameters it stores into. For each way of sharing objects among the parameters (every set
// partition, from all separate to all one object) the objects start with the values of their
// first parameters, so that a result sharing an operand's object starts with that operand.
// The reference runs on separate copies of those values; afterwards every object must hold the
// reference's value of the last parameter written into it (results are stored in parameter
// order), and an object written by no parameter must be unchanged.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "int_test_util.h"
#include "numbers/dbl.h"
#include "numbers/fix.h"
#include "numbers/quad.h"
#include "numbers/wide.h"

namespace numbers::inttest {
namespace {

template <class T>
std::string ShowAny(const T& x) {
  if constexpr (Integer<T>) {
    return Show(x);
  } else {
    return Show(x.Raw());
  }
}

template <class T>
bool SameWords(const T& x, const T& y) {
  return detail::WordsOf(x) == detail::WordsOf(y);
}

// Every set partition of P parameters as a restricted growth string: slot[i] is the object of
// parameter i, and a new object is one more than the largest before it.
template <std::size_t P>
std::vector<std::array<std::size_t, P>> Partitions() {
  std::vector<std::array<std::size_t, P>> all;
  std::array<std::size_t, P> slot{};
  const auto extend = [&](auto& self, std::size_t i, std::size_t objects) -> void {
    if (i == P) {
      all.push_back(slot);
      return;
    }
    for (std::size_t k = 0; k <= objects; ++k) {
      slot[i] = k;
      self(self, i + 1, k == objects ? objects + 1 : objects);
    }
  };
  extend(extend, 0, 0);
  return all;
}

// Runs call (which takes the P objects and returns an integer, 0 for void operations) on the
// values v in every sharing; names name the parameters in the report. False after the first
// failure. (A std::function, so that this body is compiled once per type and count.)
template <class T, std::size_t P>
bool EveryAliasing(const char* what, const std::array<const char*, P>& names, unsigned writes,
                   const std::array<T, P>& v, const std::function<long long(std::array<T*, P>)>& call) {
  static const auto partitions = Partitions<P>();
  for (const auto& slot : partitions) {
    std::array<T, P> object{};
    std::array<bool, P> set{};
    for (std::size_t i = 0; i < P; ++i)
      if (!set[slot[i]]) {
        set[slot[i]] = true;
        object[slot[i]] = v[i];
      }
    std::array<T, P> copy{};
    std::array<T*, P> separate{}, shared{};
    for (std::size_t i = 0; i < P; ++i) {
      copy[i] = object[slot[i]];
      separate[i] = &copy[i];
      shared[i] = &object[slot[i]];
    }
    std::array<T, P> want = object;
    const auto want_return = call(separate);
    for (std::size_t i = 0; i < P; ++i)
      if ((writes >> i) & 1) want[slot[i]] = copy[i];
    const auto got_return = call(shared);

    std::string sharing;
    for (std::size_t i = 0; i < P; ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (slot[i] == slot[j]) {
          sharing += std::string(" ") + names[i] + "=" + names[j];
          break;
        }
    bool ok = got_return == want_return;
    for (std::size_t k = 0; k < P; ++k) ok = ok && SameWords(object[k], want[k]);
    if (!ok) {
      std::string s = std::string(what) + " with" + (sharing.empty() ? " nothing shared" : sharing) + ":";
      for (std::size_t i = 0; i < P; ++i) s += std::string("\n  ") + names[i] + " = " + ShowAny(v[i]);
      for (std::size_t k = 0; k < P; ++k)
        if (!SameWords(object[k], want[k]))
          s += "\n  object " + std::to_string(k) + ": got " + ShowAny(object[k]) + ", want " + ShowAny(want[k]);
      if (got_return != want_return)
        s += "\n  returned " + std::to_string(got_return) + ", want " + std::to_string(want_return);
      ADD_FAILURE() << s;
      return false;
    }
  }
  return true;
}

// Tuples of operands: every edge value as the first with edge or random values for the rest,
// then random tuples.
template <class T, std::size_t P>
std::vector<std::array<T, P>> Tuples(const std::vector<T>& edges, const std::vector<T>& randoms) {
  std::vector<std::array<T, P>> all;
  std::size_t k = 0;
  const auto pick = [&] { return (k++ % 3 == 0) ? randoms[k % randoms.size()] : edges[(k * 7) % edges.size()]; };
  for (const T& first : edges)
    for (int rep = 0; rep < 4; ++rep) {
      std::array<T, P> t{};
      t[0] = first;
      // The last tuple of each edge value has it everywhere, as separate objects.
      for (std::size_t i = 1; i < P; ++i) t[i] = rep == 3 ? first : pick();
      all.push_back(t);
    }
  for (std::size_t r = 0; r + P <= randoms.size(); ++r) {
    std::array<T, P> t{};
    for (std::size_t i = 0; i < P; ++i) t[i] = randoms[(r + i * 5) % randoms.size()];
    all.push_back(t);
  }
  return all;
}

template <class T>
std::vector<T> Randoms(int n) {
  std::vector<T> v;
  for (int i = 0; i < n; ++i) v.push_back(RandomValue<T>());
  return v;
}

// The compound assignments, x op= y with y the same object as x or not.
template <class T>
void CompoundAssignments(const std::vector<std::array<T, 2>>& cases) {
  using P = std::array<T*, 2>;
  const std::array<const char*, 2> names = {"x", "y"};
#define NUMBERS_ALIAS_COMPOUND(op)                                                             \
  for (const auto& c : cases)                                                                  \
    if (!EveryAliasing<T, 2>("x " #op " y", names, 0b01, c, [](P p) { *p[0] op *p[1]; return 0; })) \
      break;
  NUMBERS_ALIAS_COMPOUND(+=)
  NUMBERS_ALIAS_COMPOUND(-=)
  NUMBERS_ALIAS_COMPOUND(*=)
  NUMBERS_ALIAS_COMPOUND(/=)
  NUMBERS_ALIAS_COMPOUND(%=)
  NUMBERS_ALIAS_COMPOUND(&=)
  NUMBERS_ALIAS_COMPOUND(|=)
  NUMBERS_ALIAS_COMPOUND(^=)
#undef NUMBERS_ALIAS_COMPOUND
}

// Test names show the type: dbluint16, quadsint64ull, dblfix32 and so on.
struct Names {
  template <class T>
  static std::string GetName(int) {
    std::string name = ShapeName<T>();
    if constexpr (Integer<T>) {
      name += T::is_signed ? "sint" : "uint";
    } else {
      name += "fix";
    }
    name += std::to_string(T::W);
    if (std::is_same_v<typename T::BASE, unsigned long long>) name += "ull";
    return name;
  }
};

// --- The integers ----------------------------------------------------------------------------

template <class T>
class Aliasing : public ::testing::Test {
 protected:
  using B = typename T::BASE;
  const std::vector<T> edges = EdgeValues<T>(0);
  const std::vector<T> randoms = Randoms<T>(24);
};

// The test builds as three executables, one per shape (NUMBERS_TEST_WORDS, 2 or 4, or 0 for a
// sample of the wide integers, of five and eight words), so that no translation unit carries
// every type.
#if NUMBERS_TEST_WORDS == 0
using Integers = ::testing::Types<wideuint<5, 64>, widesint<5, 64>, wideuint<8, 32>, widesint<8, 16>>;
#elif NUMBERS_TEST_WORDS == 2
using Integers = ::testing::Types<NUMBERS_TEST_FAMILIES(dbluint), NUMBERS_TEST_FAMILIES(dblsint)>;
using Fixed = ::testing::Types<NUMBERS_TEST_FAMILIES(dblfix)>;
#elif NUMBERS_TEST_WORDS == 4
using Integers = ::testing::Types<NUMBERS_TEST_FAMILIES(quaduint), NUMBERS_TEST_FAMILIES(quadsint)>;
using Fixed = ::testing::Types<NUMBERS_TEST_FAMILIES(quadfix)>;
#else
#error "NUMBERS_TEST_WORDS is 0, 2 or 4"
#endif
TYPED_TEST_SUITE(Aliasing, Integers, Names);

TYPED_TEST(Aliasing, CompoundAssignments) {
  CompoundAssignments<TypeParam>(Tuples<TypeParam, 2>(this->edges, this->randoms));
}

TYPED_TEST(Aliasing, SwapAndTheProductsByTen) {
  using T = TypeParam;
  using P2 = std::array<T*, 2>;
  for (const auto& c : Tuples<T, 2>(this->edges, this->randoms)) {
    if (!EveryAliasing<T, 2>("Swap(x, y)", {"x", "y"}, 0b11, c, [](P2 p) {
          Swap(*p[0], *p[1]);
          return 0;
        }) ||
        !EveryAliasing<T, 2>("Mul10(src, dst)", {"src", "dst"}, 0b10, c,
                             [](P2 p) { return Mul10(*p[0], *p[1]); }) ||
        !EveryAliasing<T, 2>("Div10(src, dst)", {"src", "dst"}, 0b10, c,
                             [](P2 p) { return Div10(*p[0], *p[1]); }))
      return;
  }
}

TYPED_TEST(Aliasing, ShortDivisions) {
  using T = TypeParam;
  using P2 = std::array<T*, 2>;
  const auto words = EdgeWords<T>(4);
  const auto halves = EdgeHalves<T>(4);
  const auto cases = Tuples<T, 2>(this->edges, this->randoms);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto w = static_cast<word_of<T>>(words[i % words.size()]);
    const auto h = static_cast<half_of<T>>(halves[i % halves.size()]);
    if (!EveryAliasing<T, 2>("DivModWord(n, w, q)", {"n", "q"}, 0b10, cases[i],
                             [w](P2 p) { return static_cast<long long>(DivModWord(*p[0], w, *p[1])); }) ||
        !EveryAliasing<T, 2>("DivModHalf(n, h, q)", {"n", "q"}, 0b10, cases[i],
                             [h](P2 p) { return static_cast<long long>(DivModHalf(*p[0], h, *p[1])); }))
      return;
  }
}

TYPED_TEST(Aliasing, DivModAndTheFullProduct) {
  using T = TypeParam;
  using P3 = std::array<T*, 3>;
  using P4 = std::array<T*, 4>;
  for (const auto& c : Tuples<T, 4>(this->edges, this->randoms)) {
    if (!EveryAliasing<T, 4>("DivMod(n, d, q, &r)", {"n", "d", "q", "r"}, 0b1100, c, [](P4 p) {
          DivMod(*p[0], *p[1], *p[2], p[3]);
          return 0;
        }) ||
        !EveryAliasing<T, 3>("DivMod(n, d, q)", {"n", "d", "q"}, 0b100, {c[0], c[1], c[2]}, [](P3 p) {
          DivMod(*p[0], *p[1], *p[2]);
          return 0;
        }) ||
        !EveryAliasing<T, 4>("MulFull(u, v, low, high)", {"u", "v", "low", "high"}, 0b1100, c, [](P4 p) {
          MulFull(*p[0], *p[1], *p[2], *p[3]);
          return 0;
        }))
      return;
  }
}

// DivWide for the unsigned types, DivWideSat (whose low part is of the unsigned twin) for the
// signed ones. The high part is mostly reduced modulo the divisor, so that most quotients fit.
TYPED_TEST(Aliasing, WideDivisions) {
  using T = TypeParam;
  auto cases = Tuples<T, 5>(this->edges, this->randoms);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto c = cases[i];
    if (i % 4 != 0) c[0] = FromMpz<T>(Mod2(Value(c[0]), T::BITS - 1) % (abs(Value(c[1])) + 1));
    if constexpr (!T::is_signed) {
      using P4 = std::array<T*, 4>;
      using P5 = std::array<T*, 5>;
      if (!EveryAliasing<T, 5>("DivWide(high, d, low, q, &r)", {"high", "d", "low", "q", "r"}, 0b11000, c,
                               [](P5 p) {
                                 DivWide(*p[0], *p[1], *p[2], *p[3], p[4]);
                                 return 0;
                               }) ||
          !EveryAliasing<T, 4>("DivWide(high, d, low, q)", {"high", "d", "low", "q"}, 0b1000,
                               {c[0], c[1], c[2], c[3]}, [](P4 p) {
                                 DivWide(*p[0], *p[1], *p[2], *p[3]);
                                 return 0;
                               }))
        return;
    } else {
      using P3 = std::array<T*, 3>;
      const typename T::unsigned_type low(c[2]);
      if (!EveryAliasing<T, 3>("DivWideSat(high, d, low, q)", {"high", "d", "q"}, 0b100, {c[0], c[1], c[3]},
                               [low](P3 p) {
                                 DivWideSat(*p[0], *p[1], low, *p[2]);
                                 return 0;
                               }))
        return;
    }
  }
}

// RecipPrepare(d, m), then RecipDivide(q, n, m, code) with the multiplier of a divisor d.
TYPED_TEST(Aliasing, Reciprocals) {
  using T = TypeParam;
  using P2 = std::array<T*, 2>;
  using P3 = std::array<T*, 3>;
  for (const auto& c : Tuples<T, 3>(this->edges, this->randoms)) {
    if (!EveryAliasing<T, 2>("RecipPrepare(d, m)", {"d", "m"}, 0b10, {c[1], c[2]},
                             [](P2 p) { return RecipPrepare(*p[0], *p[1]); }))
      return;
    T m = c[2];
    const int code = RecipPrepare(c[1], m);
    if (!EveryAliasing<T, 3>("RecipDivide(q, n, m, code)", {"n", "m", "q"}, 0b100, {c[0], m, c[2]},
                             [code](P3 p) {
                               RecipDivide(*p[2], *p[0], *p[1], code);
                               return 0;
                             }))
      return;
  }
}

// --- Fixed point -----------------------------------------------------------------------------

#if NUMBERS_TEST_WORDS != 0

template <class X>
class FixAliasing : public ::testing::Test {
 protected:
  using S = typename X::raw_type;
  static std::vector<X> Of(const std::vector<S>& raws) {
    std::vector<X> v;
    for (const S& r : raws) v.push_back(X::FromRaw(r));
    return v;
  }
  const std::vector<X> edges = Of(EdgeValues<S>(0));
  const std::vector<X> randoms = Of(Randoms<S>(24));
};

TYPED_TEST_SUITE(FixAliasing, Fixed, Names);

TYPED_TEST(FixAliasing, CompoundAssignmentsAndDiv10) {
  using X = TypeParam;
  const auto cases = Tuples<X, 2>(this->edges, this->randoms);
  CompoundAssignments<X>(cases);
  for (const auto& c : cases)
    if (!EveryAliasing<X, 2>("Div10(src, dst)", {"src", "dst"}, 0b10, c, [](std::array<X*, 2> p) {
          Div10(*p[0], *p[1]);
          return 0;
        }))
      return;
}

#endif

}  // namespace
}  // namespace numbers::inttest
