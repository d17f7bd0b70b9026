// The one part of GMP's C++ interface that lives in a compiled library, libgmpxx: the stream
// output of its numbers, which the tests use to show a GMP value in a failure message. The
// distribution's libgmpxx is built against libstdc++, so a libc++ build of the tests gets it
// from here instead, in decimal or in the stream's base.
#include <gmpxx.h>

#include <cstring>
#include <ios>
#include <ostream>

std::ostream& operator<<(std::ostream& os, const __mpz_struct* z) {
  const std::ios_base::fmtflags base = os.flags() & std::ios_base::basefield;
  char* digits = mpz_get_str(nullptr, base == std::ios_base::hex ? 16 : base == std::ios_base::oct ? 8 : 10, z);
  os << digits;
  void (*release)(void*, std::size_t) = nullptr;
  mp_get_memory_functions(nullptr, nullptr, &release);
  release(digits, std::strlen(digits) + 1);
  return os;
}
