// The pass loop that every check suite runs: two accumulators, one of the library type under
// test and one of a reference type of the same width, driven by the same random cases and
// compared bit for bit after every pass.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "numbers/text.h"
#include "random.h"

#ifndef NUMBERS_SELFTEST_PASSES
#define NUMBERS_SELFTEST_PASSES 100000000
#endif

namespace selftest {

inline constexpr std::int32_t CHECK_PASSES = NUMBERS_SELFTEST_PASSES;

// Writes "   label=" and the value's 16-bit groups, most significant first, as "%04X:...".
void DumpHex(const char* label, const void* value, int bits);

// The progress line of pass i, "\r<name>: <percent>% ".
void Progress(const char* name, std::int32_t i);

// The state of one suite call. The operands a and b are numbers of the library type, so
// that their bytes are the little-endian images the random fills write. They, the
// accumulators and cat/op carry over from pass to pass. The suite's draws go to rng, which
// starts from RandSeed; the suite stores it back when it ends.
template <class Lib, class Ref>
struct Frame {
  static_assert(sizeof(Lib) == sizeof(Ref), "the accumulators must have the same width");
  static_assert(std::is_trivially_copyable_v<Lib> && std::is_trivially_copyable_v<Ref>);
  static_assert(sizeof(Lib) % 8 == 0, "the accumulators are compared as 64-bit words");
  static constexpr int bits = static_cast<int>(sizeof(Lib) * 8);

  Lib a{}, b{};
  Lib x1{};
  Ref x2{};
  Lib old1{};
  Ref old2{};
  std::int32_t cat = -1, op = -1;
  Generator rng{RandSeed};
};

// Whether the two accumulators have the same bits: their 64-bit words compared at once.
template <class X, class Y>
SELFTEST_INLINE inline bool SameBits(const X& x, const Y& y) {
  using Words = std::array<std::uint64_t, sizeof(X) / 8>;
  const Words p = std::bit_cast<Words>(x), q = std::bit_cast<Words>(y);
  std::uint64_t diff = 0;
  for (std::size_t k = 0; k < p.size(); ++k) diff |= p[k] ^ q[k];
  return diff == 0;
}

// Ends the process as a failed allocation does, at start-up or in a suite: "\rMEMORY ERROR!\n"
// on standard error and exit code 200.
[[noreturn]] void MemoryError();

// Ends the process with MemoryError when t, a text that the library built for a case and that
// is never empty (the digits of a number, a copy of a literal), is empty: its heap had no room
// for it, and the library returns the empty text then. The case must not go on to read it,
// which would report a mismatch of a library that computed nothing wrong.
SELFTEST_INLINE inline void RequireText(const numbers::text& t) {
  if (t.Length() <= 0) [[unlikely]]
    MemoryError();
}

// The mismatch report; ends the process with exit code 2.
template <class Lib, class Ref>
[[noreturn]] void CheckReport(const char* name, const Frame<Lib, Ref>& f) {
  std::fprintf(stderr, "\r%s ERROR cat=%d op=%d\n", name, f.cat, f.op);
  DumpHex("a", &f.a, f.bits);
  DumpHex("b", &f.b, f.bits);
  std::fputs("\n new:\n", stderr);
  DumpHex("x1", &f.x1, f.bits);
  DumpHex("x2", &f.x2, f.bits);
  std::fputs("\n old:\n", stderr);
  DumpHex("x1", &f.old1, f.bits);
  DumpHex("x2", &f.old2, f.bits);
  std::fputs("\n", stderr);
  std::exit(2);
}

// One category of a case table: run applies case op to the frame, and op is drawn in
// [0, ops] (nothing is drawn for ops = 0, and op is 0).
template <class F>
struct Category {
  void (*run)(F&, int op);
  std::uint64_t ops;
};

// The cases of a table as one flat array of slots, one per category and op, so that a pass
// makes one indirect call. Each slot is its category's routine with the op fixed, which the
// tables write as a switch on op in routines that always inline: in a slot only that op's
// case is left.
template <class Table>
struct Slots {
  using F = Frame<typename Table::Lib, typename Table::Ref>;
  using Slot = void (*)(F&);
  static constexpr std::size_t kCount = std::size(Table::kCategories);

  static constexpr std::array<Bound, kCount> kOps =
      []<std::size_t... c>(std::index_sequence<c...>) {
    return std::array<Bound, kCount>{Bound(Table::kCategories[c].ops)...};
  }
  (std::make_index_sequence<kCount>());

  // The slot of op 0 of each category, and past the last.
  static constexpr std::array<std::size_t, kCount + 1> kFirst = [] {
    std::array<std::size_t, kCount + 1> first{};
    for (std::size_t c = 0; c < kCount; ++c)
      first[c + 1] = first[c] + Table::kCategories[c].ops + 1;
    return first;
  }();

  template <void (*run)(F&, int), int op>
  static void Run(F& f) {
    run(f, op);
  }

  static constexpr std::array<Slot, kFirst[kCount]> kTable =
      []<std::size_t... c>(std::index_sequence<c...>) {
    std::array<Slot, kFirst[kCount]> table{};
    [[maybe_unused]] const auto category = [&]<std::size_t cat, std::size_t... op>(
        std::index_sequence<op...>) {
      ((table[kFirst[cat] + op] = &Run<Table::kCategories[cat].run, static_cast<int>(op)>), ...);
    };
    (category.template operator()<c>(std::make_index_sequence<Table::kCategories[c].ops + 1>()),
     ...);
    return table;
  }
  (std::make_index_sequence<kCount>());

  // Draws op for category cat (below kCount) and runs its case.
  SELFTEST_INLINE static void Case(F& f, std::size_t cat) {
    const std::uint64_t op = f.rng.MaxOfAny(kOps[cat]);
    f.op = static_cast<std::int32_t>(op);
    kTable[kFirst[cat] + op](f);
  }
};

// The table of a suite without cases: each pass draws its category and does nothing, so the
// accumulators stay zero. Its operands are plain byte images. The frame and the category
// draw alone make the floor of a suite's time.
template <unsigned Bits, std::uint64_t CategoryMax>
struct EmptyTable {
  struct Image {
    unsigned char bytes[Bits / 8];
  };
  using Lib = Image;
  using Ref = Image;
  static constexpr std::uint64_t kCategoryMax = CategoryMax;
  static constexpr std::array<Category<Frame<Lib, Ref>>, 0> kCategories{};
};

// Runs CHECK_PASSES passes of a suite. Table supplies the library and reference types, the
// bound of the category draw (kCategoryMax) and the categories (kCategories); a category
// beyond them does nothing and leaves op as it was.
template <class Table>
void RunPasses(const char* name) {
  using S = Slots<Table>;
  typename S::F f;
  for (std::int32_t i = 0; i < CHECK_PASSES; ++i) {
    if (!SameBits(f.x1, f.x2)) [[unlikely]]
      CheckReport(name, f);
    if ((i & 0xFFFFF) == 0) [[unlikely]]
      Progress(name, i);
    f.old1 = f.x1;
    f.old2 = f.x2;
    const std::uint64_t cat = f.rng.Max(Table::kCategoryMax);
    f.cat = static_cast<std::int32_t>(cat);
    if (cat < S::kCount) S::Case(f, cat);
#ifdef NUMBERS_SELFTEST_FORCE_MISMATCH_PASS
    // Test build only: spoil the library accumulator after the chosen pass of one suite.
    if (i == NUMBERS_SELFTEST_FORCE_MISMATCH_PASS &&
        std::strcmp(name, NUMBERS_SELFTEST_FORCE_MISMATCH_SUITE) == 0)
      reinterpret_cast<unsigned char*>(&f.x1)[0] ^= 1;
#endif
  }
  RandSeed = f.rng.State();
  std::fprintf(stderr, "\r%s ... OK                  \r\n", name);
}

template <class Table>
void RunSuite(const char* name) {
#ifdef NUMBERS_SELFTEST_EMPTY_TABLES
  // Measurement build only: every suite on an empty table of its width and category bound.
  RunPasses<EmptyTable<sizeof(typename Table::Lib) * 8, Table::kCategoryMax>>(name);
#else
  RunPasses<Table>(name);
#endif
}

}  // namespace selftest
