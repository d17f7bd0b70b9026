/*
 * Writes the pass loop's messages to standard error: hex dumps for mismatch reports, the progress
 * line and the fatal memory error.
 */
#include "frame.h"

namespace selftest {

void DumpHex(const char* label, const void* value, int bits) {
  const auto* bytes = static_cast<const unsigned char*>(value);
  std::fprintf(stderr, "   %s=", label);
  for (int g = bits / 16 - 1; g >= 0; --g) {
    // The low byte comes first in memory, so bytes 34 12 print as 1234.
    const unsigned group = bytes[2 * g] | static_cast<unsigned>(bytes[2 * g + 1]) << 8;
    std::fprintf(stderr, g > 0 ? "%04X:" : "%04X", group);
  }
  std::fputs("\n", stderr);
}

void MemoryError() {
  std::fputs("\rMEMORY ERROR!\n", stderr);
  std::exit(200);
}

void Progress(const char* name, std::int32_t i) {
  // Widened before multiplying, since i * 100 overflows 32 bits from i = 21474837.
  const auto percent = static_cast<unsigned>(static_cast<std::uint64_t>(i) * 100 /
                                             static_cast<std::uint64_t>(CHECK_PASSES));
  std::fprintf(stderr, "\r%s: %02u%% ", name, percent);
}

}  // namespace selftest
