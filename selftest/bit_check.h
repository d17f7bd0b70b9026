// The start-up check of the library's three bit tables: each table is computed here from its
// definition and compared entry by entry with the library's.
#pragma once

#include <cstdint>
#include <cstring>

#include "numbers/bits.h"

namespace selftest {

inline bool CheckBitTables(const std::uint8_t* rev = numbers::BitRevTable,
                           const std::uint8_t* len = numbers::BitLenTable,
                           const std::uint8_t* revlen = numbers::RevBitLenTable) {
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
