// What the library builds once, before a program's entry point: the factorial tables of every
// integer and fixed-point type, and for every fixed-point type twenty constants (e, pi,
// logarithms, roots and their relatives) with their decimal text forms, computed with the
// type's own arithmetic (two of them with the fixed-point square root of fix.h).
//
// RunStartup() builds everything for the eight families of the library in a fixed order; a
// program calls it from its static initialisation (or later), once or more: the second call
// changes nothing. The tables and constants are never freed; the text forms are released at
// exit, the last created first.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "numbers/fix.h"
#include "numbers/text.h"

// Every allocation of the tables and the registration of the releases at exit go through these
// names; a test build may define them to a heap that fails on demand and to a registration
// that is refused.
#ifndef NUMBERS_STARTUP_REALLOC
#define NUMBERS_STARTUP_REALLOC std::realloc
#endif
#ifndef NUMBERS_STARTUP_FREE
#define NUMBERS_STARTUP_FREE std::free
#endif
#ifndef NUMBERS_STARTUP_ATEXIT
#define NUMBERS_STARTUP_ATEXIT std::atexit
#endif

namespace numbers {

namespace detail {

template <class T>
concept FixedPoint = requires { typename T::raw_type; };

// The word that multiplies and divides a number: unsigned for the unsigned types, signed for
// the signed and the fixed-point ones.
template <class T>
struct StepWord {
  using type = typename T::word_type;
};
template <FixedPoint T>
struct StepWord<T> {
  using type = typename T::SBASE;
};

template <class T>
constexpr bool IsNegativeNumber(const T& x) {
  if constexpr (FixedPoint<T>) {
    return IsNegative(x.Raw());
  } else {
    return IsNegative(x);
  }
}

}  // namespace detail

// The factorials of a type: FactTable[n] = n! for 1 <= n <= FactCount, the largest n whose
// factorial the type holds (as a positive value for the signed and fixed types), and
// FactTable[0] = 0. The fixed-point types have FactRecipTable[n] = 1/n! beside it (Recip), with
// the largest value in entry 0; for the integers it stays null.
template <class T>
struct Factorials {
  static inline constinit T* FactTable = nullptr;
  static inline constinit T* FactRecipTable = nullptr;
  static inline constinit typename T::BASE FactCount = 0;
  static inline constinit bool FactTableReady = false;

  // Builds the tables unless they are built; false only when an allocation failed, which
  // leaves the tables as far as they got and FactCount 0.
  static bool InitFactTable() {
    using Step = typename detail::StepWord<T>::type;
    constexpr bool kFix = detail::FixedPoint<T>;
    if (FactTable != nullptr) return true;
    if (!Grow(FactTable, 1)) return false;
    FactTable[0] = T();
    if constexpr (kFix) {
      if (!Grow(FactRecipTable, 1)) return false;
      FactRecipTable[0] = T::Largest();
    }
    T f(Step{1});
    for (std::size_t n = 1;; ++n) {
      // The product wraps when it overflows: dividing it back then misses the last factorial,
      // or, in the signed types, the sign bit comes up.
      const auto w = static_cast<Step>(n);
      const T g = f * w;
      if (g / w != f || detail::IsNegativeNumber(g)) return true;
      bool grown = Grow(FactTable, n + 1);
      if constexpr (kFix) grown = Grow(FactRecipTable, n + 1) && grown;
      if (!grown) {
        FactCount = 0;
        return false;
      }
      FactTable[n] = g;
      if constexpr (kFix) FactRecipTable[n] = Recip(g);
      FactCount = static_cast<typename T::BASE>(n);
      f = g;
    }
  }

 private:
  // Reallocates the table for `entries` entries; on failure it is absent (null).
  static bool Grow(T*& table, std::size_t entries) {
    void* p = NUMBERS_STARTUP_REALLOC(table, entries * sizeof(T));
    if (p == nullptr) {
      NUMBERS_STARTUP_FREE(table);
      table = nullptr;
      return false;
    }
    table = static_cast<T*>(p);
    return true;
  }
};

// --- Releases at exit -------------------------------------------------------------------------

namespace detail {

// The releases of the global texts at exit, one entry per group of texts, kept as a stack in
// static storage: a single std::atexit registration pops them all, the group attached last
// first, however many groups there are (the language promises only 32 registrations). A
// refused registration is tried again with the next group; while none is accepted the texts
// stay held by their globals until the process ends, reachable like the tables.
struct ExitRelease {
  void (*release)();
  ExitRelease* next = nullptr;
};

struct ExitReleases {
  static inline constinit ExitRelease* top = nullptr;
  static inline constinit bool registered = false;

  static void Push(ExitRelease& entry) {
    entry.next = top;
    top = &entry;
    if (!registered) registered = NUMBERS_STARTUP_ATEXIT(&RunAll) == 0;
  }
  static void RunAll() {
    while (top != nullptr) {
      ExitRelease* entry = top;
      top = entry->next;
      entry->release();
    }
  }
};

}  // namespace detail

// --- Constants --------------------------------------------------------------------------------

// The twenty constants of a fixed-point type and their text forms, in the order they are
// declared; zero and the empty text until InitConstants has run.
template <class X>
struct FixConstants {
  static inline constinit X E{}, E2{}, E4{}, E8{}, InvE{}, InvE2{}, InvE4{}, InvE8{};
  static inline constinit X Pi{}, TwoPi{}, HalfPi{}, QuarterPi{}, DegToRad{}, RadToDeg{};
  static inline constinit X Ln10{}, InvLn10{}, Ln2{}, Ln65536{}, Sqrt2{}, SqrtHalf{};
  static inline constinit GlobalText EText, E2Text, E4Text, E8Text, InvEText, InvE2Text,
      InvE4Text, InvE8Text, PiText, TwoPiText, HalfPiText, QuarterPiText, DegToRadText,
      RadToDegText, Ln10Text, InvLn10Text, Ln2Text, Ln65536Text, Sqrt2Text, SqrtHalfText;
  static inline constinit bool ConstantsReady = false;

  // The constants and the text forms, in the order of their declaration.
  static constexpr X* kConstants[20] = {
      &E,      &E2,      &E4,        &E8,       &InvE,     &InvE2,    &InvE4,
      &InvE8,  &Pi,      &TwoPi,     &HalfPi,   &QuarterPi, &DegToRad, &RadToDeg,
      &Ln10,   &InvLn10, &Ln2,       &Ln65536,  &Sqrt2,    &SqrtHalf};
  static constexpr GlobalText* kTexts[20] = {
      &EText,       &E2Text,      &E4Text,       &E8Text,           &InvEText,
      &InvE2Text,   &InvE4Text,   &InvE8Text,    &PiText,           &TwoPiText,
      &HalfPiText,  &QuarterPiText, &DegToRadText, &RadToDegText,   &Ln10Text,
      &InvLn10Text, &Ln2Text,     &Ln65536Text,  &Sqrt2Text,        &SqrtHalfText};

  // Takes each text form's reference to the shared empty text and enters their release at
  // exit, which gives them up in the reverse order; a second call does nothing.
  static void AttachTexts() {
    if (attached_) return;
    attached_ = true;
    for (GlobalText* t : kTexts) t->Attach();
    detail::ExitReleases::Push(exit_release_);
  }

  // Computes the constants and their text forms; returns true.
  static bool InitConstants();

 private:
  static void ReleaseTexts() {
    for (std::size_t i = std::size(kTexts); i-- > 0;) kTexts[i]->Release();
  }
  static inline constinit bool attached_ = false;
  static inline constinit detail::ExitRelease exit_release_{&ReleaseTexts};
};

template <class X>
bool FixConstants<X>::InitConstants() {
  using SB = typename X::SBASE;
  // Guard bits carried through the series, and the shift before each squaring: they depend on
  // the word, not on the fraction bits.
  constexpr int g = static_cast<int>(X::W) / 2;
  constexpr int s = static_cast<int>(X::W) / 4;
  const X one(SB{1});
  const auto set = [](X& constant, GlobalText& form, const X& value) {
    constant = value;
    form = ToText(value);
  };

  // e = sum of 1/k!, each term truncated, with g guard bits.
  X sum = X(SB{2}) << g, t = one << g;
  for (int k = 2;; ++k) {
    t = t / static_cast<SB>(k);
    if (t.IsZero()) break;
    sum += t;
  }
  // e^2, e^4 and e^8 by squaring, with s guard bits before each product.
  const X a1 = sum >> s;
  const X a2 = a1 * a1;
  const X a4 = (a2 >> s) * (a2 >> s);
  set(E, EText, a1 >> s);
  set(E2, E2Text, a2 >> g);
  set(E4, E4Text, a4 >> g);
  if constexpr (X::I > 16) {
    const X a8 = (a4 >> s) * (a4 >> s);
    set(E8, E8Text, a8 >> g);
  } else {
    // With 16 integer bits e^8 times 2^g does not fit: the series of 8^k / k! with 3 guard bits.
    X series = one << 3, term = series;
    for (int k = 1;; ++k) {
      term = term * SB{8} / static_cast<SB>(k);
      if (term.IsZero()) break;
      series += term;
    }
    set(E8, E8Text, series >> 3);
  }
  set(InvE, InvEText, Recip(E));
  set(InvE2, InvE2Text, Recip(E2));
  set(InvE4, InvE4Text, Recip(E4));
  set(InvE8, InvE8Text, Recip(E8));

  // pi = 6 arcsin(1/2), term by term: t(i+2) = t(i) · i² / ((i+2)(i+1)·4), with g guard bits.
  X p;
  t = X(SB{3}) << g;
  for (int i = 1;; i += 2) {
    p += t;
    t = t * static_cast<SB>(i * i);
    t = t / static_cast<SB>((i + 2) * (i + 1) * 4);
    if (t.IsZero()) break;
  }
  set(DegToRad, DegToRadText, (p / SB{180}) >> g);
  if constexpr (X::I > 16) {
    set(RadToDeg, RadToDegText, X::FromDouble(180.0 * static_cast<double>(std::uint64_t{1} << g)) / p);
  } else {
    // 180 × 2^g does not fit 16 integer bits: 180 × 2^4 over pi × 2^4.
    set(RadToDeg, RadToDegText, X(SB{180 * 16}) / (p >> (g - 4)));
  }
  set(TwoPi, TwoPiText, p >> (g - 1));
  set(Pi, PiText, p >> g);
  set(HalfPi, HalfPiText, p >> (g + 1));
  set(QuarterPi, QuarterPiText, p >> (g + 2));

  // The logarithms from decimal literals, parsed exactly (truncated to the fraction bits) from
  // their own characters: no allocation stands between a literal and its value.
  const auto parse = [](const char* literal) {
    X value;
    FromText(value, literal, static_cast<int>(std::strlen(literal)));
    return value;
  };
  set(Ln10, Ln10Text,
      parse("2.30258509299404568401799145468436420760110148862877297603332790096757260967735248"
            "023599"));
  set(InvLn10, InvLn10Text, Recip(Ln10));
  set(Ln65536, Ln65536Text, parse("11.090354888959124950675713943330825089208002"));
  set(Ln2, Ln2Text, Ln65536 >> 4);

  set(Sqrt2, Sqrt2Text, Sqrt(X(SB{2})));
  set(SqrtHalf, SqrtHalfText, Sqrt(one / SB{2}));
  ConstantsReady = true;
  return true;
}

// --- The start-up sequence ----------------------------------------------------------------------

namespace detail {

// The three types of a family: the unsigned, signed and fixed-point type of one template at
// one word.
template <class U>
struct Family {
  using Unsigned = U;
  using Signed = typename U::signed_type;
  using Fixed = fix<Signed>;

  // The tables, then the text forms and the constants.
  static void Start() {
    Factorials<Unsigned>::FactTableReady = Factorials<Unsigned>::InitFactTable();
    Factorials<Signed>::FactTableReady = Factorials<Signed>::InitFactTable();
    Factorials<Fixed>::FactTableReady = Factorials<Fixed>::InitFactTable();
    FixConstants<Fixed>::AttachTexts();
    FixConstants<Fixed>::ConstantsReady = FixConstants<Fixed>::InitConstants();
  }
};

}  // namespace detail

// Builds the start-up state of the eight families, one family after the other: two-word at 16,
// 32 and 64 bits (the 64-bit family twice, over the two 64-bit word types), then four-word
// likewise. A second call does nothing.
inline bool RunStartup() {
  static constinit bool started = false;
  if (started) return true;
  started = true;
  detail::Family<dbluint<16>>::Start();
  detail::Family<dbluint<32>>::Start();
  detail::Family<dbluint<64>>::Start();
  detail::Family<dbluint<64, unsigned long long>>::Start();
  detail::Family<quaduint<16>>::Start();
  detail::Family<quaduint<32>>::Start();
  detail::Family<quaduint<64>>::Start();
  detail::Family<quaduint<64, unsigned long long>>::Start();
  return true;
}

}  // namespace numbers
