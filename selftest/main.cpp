// The self-test program: verifies the bit tables, then runs the eight check suites.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "bit_check.h"
#include "frame.h"
#include "suites.h"
#ifdef NUMBERS_SELFTEST_SPOIL_E
#include "numbers/startup.h"
#endif

#ifdef NUMBERS_SELFTEST_TEXT_HEAP
// Test build only: the library's text heap (NUMBERS_TEXT_REALLOC and NUMBERS_TEXT_FREE name
// these in every translation unit of the build, text_heap.h declares them). The arguments
// "SUITE N" make the N-th allocation (from 1) after the start of suite SUITE (1 to 8, in the
// order they run) fail, and every one after it, as on a heap that has run out; without them
// nothing fails.
namespace {
struct {
  long suite = 0, fail_at = 0;
  bool armed = false;
  long calls = 0;
} text_heap;
}  // namespace

void* SelftestTextRealloc(void* p, std::size_t n) {
  if (text_heap.armed && ++text_heap.calls >= text_heap.fail_at) return nullptr;
  return std::realloc(p, n);
}
void SelftestTextFree(void* p) { std::free(p); }
#endif

namespace {

#ifdef NUMBERS_SELFTEST_FAIL_ALLOC
// Test build only: the allocation with this number (from 1) fails.
void* ScratchAlloc(std::size_t size) {
  static int calls = 0;
  return ++calls == NUMBERS_SELFTEST_FAIL_ALLOC ? nullptr : std::malloc(size);
}
#else
void* ScratchAlloc(std::size_t size) { return std::malloc(size); }
#endif

// Scratch memory that the start-up reserves and holds until exit; nothing reads it. A
// failure to get it ends the program before the entry point with exit code 200.
struct ScratchBuffer {
  std::int32_t size = 0;
  std::int32_t capacity = 0;
  std::int32_t used = 0;
  std::int32_t mark = 0;
  std::uint8_t flag = 0;
  void* block = nullptr;

  ScratchBuffer() { Reset(); }
  ~ScratchBuffer() { std::free(block); }
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  void Reset() {
    std::free(block);
    block = nullptr;
    used = mark = 0;
    flag = 0;
    block = ScratchAlloc(1024);
    if (block == nullptr) selftest::MemoryError();
    size = capacity = 128;
  }
};

// Created during static initialisation, in this order, and then the library's start-up tables
// and constants.
ScratchBuffer scratch_single;
ScratchBuffer scratch_52[52];
ScratchBuffer scratch_100[100];
ScratchBuffer scratch_5[5];
ScratchBuffer scratch_1000[1000];
const bool library_started = selftest::StartLibrary();

#ifdef NUMBERS_SELFTEST_SPOIL_E
// Test build only: e of dblfix<32> raised by NUMBERS_SELFTEST_SPOIL_E units of the last place
// once the start-up has computed it, which the fixed-point suite's check of the constants must
// report.
const bool e_spoiled = [] {
  using X = numbers::dblfix<32>;
  numbers::FixConstants<X>::E += X::FromRaw(X::raw_type(NUMBERS_SELFTEST_SPOIL_E));
  return library_started;
}();
#endif

bool BitTablesHold() {
#ifdef NUMBERS_SELFTEST_BAD_TABLE
  // Test build only: the third table with one wrong entry.
  std::uint8_t bad[256];
  for (int i = 0; i < 256; ++i) bad[i] = selftest::RevBitLenTable[i];
  bad[NUMBERS_SELFTEST_BAD_TABLE] ^= 1;
  return selftest::CheckBitTables(selftest::BitRevTable, numbers::BitLenTable, bad);
#else
  return selftest::CheckBitTables();
#endif
}

}  // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef NUMBERS_SELFTEST_TEXT_HEAP
  if (argc == 3) {
    text_heap.suite = std::strtol(argv[1], nullptr, 10);
    text_heap.fail_at = std::strtol(argv[2], nullptr, 10);
  }
#endif
  if (!BitTablesHold()) {
    std::fputs("Invalid bit tables!\n", stderr);
    return 1;
  }
  constexpr void (*kSuites[])() = {Check_dbluint,  Check_dblsint,  Check_dblfix,
                                   Check_quaduint, Check_quadsint, Check_quadfix,
                                   Check_quadudbl, Check_quadsdbl};
  for (std::size_t k = 0; k < std::size(kSuites); ++k) {
#ifdef NUMBERS_SELFTEST_TEXT_HEAP
    if (static_cast<long>(k) + 1 == text_heap.suite) text_heap.armed = true;
#endif
    kSuites[k]();
  }
  return 0;
}
