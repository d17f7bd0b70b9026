// The pass loop that every check suite runs: two accumulators, one of the library type under
// test and one of a reference type of the same width, driven by the same random cases and
// compared byte for byte after every pass.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "random.h"

#ifndef NUMBERS_SELFTEST_PASSES
#define NUMBERS_SELFTEST_PASSES 100000000
#endif

namespace selftest {

inline constexpr std::int32_t CHECK_PASSES = NUMBERS_SELFTEST_PASSES;

// Writes "   label=" and the value's 16-bit groups, most significant first, as "%04X:...".
void DumpHex(const char* label, const void* value, int bits);

// The state of one suite call. The operands a and b are numbers of the library type, so
// that their bytes are the little-endian images the random fills write. They, the
// accumulators and cat/op carry over from pass to pass.
template <class Lib, class Ref>
struct Frame {
  static_assert(sizeof(Lib) == sizeof(Ref), "the accumulators must have the same width");
  static_assert(std::is_trivially_copyable_v<Lib> && std::is_trivially_copyable_v<Ref>);
  static constexpr int bits = static_cast<int>(sizeof(Lib) * 8);

  Lib a{}, b{};
  Lib x1{};
  Ref x2{};
  Lib old1{};
  Ref old2{};
  std::int32_t cat = -1, op = -1;

  // Draws op in [0, k]; the case table then dispatches on it.
  std::int32_t DrawOp(std::uint64_t k) { return op = static_cast<std::int32_t>(RandMax(k)); }
};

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

// Runs CHECK_PASSES passes of a suite. Table supplies the library and reference types, the
// category bound and Case(frame), which runs the case of frame.cat (drawing op itself);
// a category beyond the table does nothing.
template <class Table>
void RunSuite(const char* name) {
  Frame<typename Table::Lib, typename Table::Ref> f;
  for (std::int32_t i = 0; i < CHECK_PASSES; ++i) {
    if (std::memcmp(&f.x1, &f.x2, sizeof f.x1) != 0) CheckReport(name, f);
    if ((i & 0xFFFFF) == 0) {
      const auto percent = static_cast<unsigned>(static_cast<std::uint64_t>(i) * 100 /
                                                 static_cast<std::uint64_t>(CHECK_PASSES));
      std::fprintf(stderr, "\r%s: %02u%% ", name, percent);
    }
    f.old1 = f.x1;
    f.old2 = f.x2;
    f.cat = static_cast<std::int32_t>(RandMax(Table::kCategories));
    Table::Case(f);
#ifdef NUMBERS_SELFTEST_FORCE_MISMATCH_PASS
    // Test build only: spoil the library accumulator after the chosen pass of one suite.
    if (i == NUMBERS_SELFTEST_FORCE_MISMATCH_PASS &&
        std::strcmp(name, NUMBERS_SELFTEST_FORCE_MISMATCH_SUITE) == 0)
      reinterpret_cast<unsigned char*>(&f.x1)[0] ^= 1;
#endif
  }
  std::fprintf(stderr, "\r%s ... OK                  \r\n", name);
}

}  // namespace selftest

namespace selftest {

// The table of a suite whose cases are not written yet: each pass draws its category and
// does nothing, so the accumulators stay zero. Its operands are plain byte images.
template <unsigned Bits, std::uint64_t Categories>
struct EmptyTable {
  struct Image {
    unsigned char bytes[Bits / 8];
  };
  using Lib = Image;
  using Ref = Image;
  static constexpr std::uint64_t kCategories = Categories;
  static void Case(Frame<Lib, Ref>&) {}
};

}  // namespace selftest
