// The self-test program: verifies the bit tables, then runs the eight check suites.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bit_check.h"
#include "suites.h"
#ifdef NUMBERS_SELFTEST_SPOIL_E
#include "numbers/startup.h"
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
    if (block == nullptr) {
      std::fputs("\rMEMORY ERROR!\n", stderr);
      std::exit(200);
    }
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

int main() {
  if (!BitTablesHold()) {
    std::fputs("Invalid bit tables!\n", stderr);
    return 1;
  }
  Check_dbluint();
  Check_dblsint();
  Check_dblfix();
  Check_quaduint();
  Check_quadsint();
  Check_quadfix();
  Check_quadudbl();
  Check_quadsdbl();
  return 0;
}
