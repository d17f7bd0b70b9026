// The start-up check of the three bit tables, the library's BitLenTable and the program's two:
// each table is computed here from its definition and compared entry by entry.
#pragma once

#include <cstdint>
#include <cstring>

#include "bit_tables.h"
#include "numbers/bits.h"

namespace selftest {

inline bool CheckBitTables(const std::uint8_t* rev = BitRevTable,
                           const std::uint8_t* len = numbers::BitLenTable,
                           const std::uint8_t* revlen = RevBitLenTable) {
  std::uint8_t work[256];
  for (unsigned i = 0; i < 256; ++i) {
    unsigned r = 0;
    for (unsigned k = 0; k < 8; ++k) r |= ((i >> k) & 1) << (7 - k);
    work[i] = static_cast<std::uint8_t>(r);
  }
  if (std::memcmp(work, rev, 256) != 0) return false;
  for (unsigned i = 0; i < 256; ++i) {
    unsigned n = 8, v = i;
    while (n > 0 && (v & 0x80) == 0) --n, v = (v << 1) & 0xFF;
    work[i] = static_cast<std::uint8_t>(n);
  }
  if (std::memcmp(work, len, 256) != 0) return false;
  for (unsigned i = 0; i < 256; ++i) {
    unsigned n = 8, v = i;
    while (n > 0 && (v & 1) == 0) --n, v >>= 1;
    work[i] = static_cast<std::uint8_t>(n);
  }
  return std::memcmp(work, revlen, 256) == 0;
}

}  // namespace selftest
