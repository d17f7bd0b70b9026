// The constant-time check of powmod_secret, run under valgrind's memcheck: the base and the
// exponent are marked undefined (VALGRIND_MAKE_MEM_UNDEFINED), so that memcheck reports every
// conditional jump and every memory address that depends on them (the "ctgrind" technique).
// `constant_time_check secret` runs powmod_secret and must give no report; `constant_time_check
// plain` runs powmod, whose sliding window branches on the exponent's bits, as the control that
// shows the check can fail. Either way the results are marked defined again and compared with
// powmod's on the same values computed before the marking; a wrong result exits with 1.
#include <valgrind/memcheck.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "numbers/montgomery.h"
#include "numbers/numeric.h"
#include "numbers/quad.h"
#include "numbers/wide.h"

namespace {

std::mt19937_64& Rng() {
  static std::mt19937_64 rng(20240611);
  return rng;
}

template <class T>
T Random() {
  numbers::detail::WordsOfType<T> w{};
  for (auto& word : w) word = static_cast<typename T::BASE>(Rng()());
  return numbers::detail::FromWords<T>(w);
}

// A few powers of secret operands modulo a public odd modulus with the top bit set; returns the
// number of wrong results.
template <class T>
int Check(bool secret) {
  int wrong = 0;
  for (int i = 0; i < 3; ++i) {
    T m = Random<T>();
    m.SetBit(0);
    m.SetBit(static_cast<int>(T::BITS) - 1);
    T b = Random<T>(), e = Random<T>();
    if (i == 1) b = m + T(5u);  // an unreduced base
    const T want = numbers::powmod(b, e, m);
    VALGRIND_MAKE_MEM_UNDEFINED(&b, sizeof b);
    VALGRIND_MAKE_MEM_UNDEFINED(&e, sizeof e);
    T got = secret ? numbers::powmod_secret(b, e, m) : numbers::powmod(b, e, m);
    VALGRIND_MAKE_MEM_DEFINED(&got, sizeof got);
    if (got != want) ++wrong;
  }
  return wrong;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "secret") != 0 && std::strcmp(argv[1], "plain") != 0)) {
    std::fprintf(stderr, "usage: constant_time_check secret|plain\n");
    return 2;
  }
  const bool secret = std::strcmp(argv[1], "secret") == 0;
  const int wrong = Check<numbers::dbluint<32>>(secret) + Check<numbers::quaduint<64>>(secret) +
                    Check<numbers::wideuint<5, 64>>(secret) + Check<numbers::wideuint<32, 64>>(secret);
  if (wrong != 0) std::fprintf(stderr, "%d wrong results\n", wrong);
  return wrong == 0 ? 0 : 1;
}
