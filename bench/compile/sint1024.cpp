// Signed 1024-bit arithmetic and a modular power of the magnitudes.
#include "peer.h"

using S = peer::sint<1024>;
using U = peer::uint<1024>;

S Mix(const S& a, const S& b) {
  S x = a * b + a / (b | 1) - a % (b | 3);
  x ^= (a << 17) | (b >> 9);
  x += a & ~b;
  if (x < a) x = -x;
  return x;
}

U Run(const S& a, const S& b, const U& m) {
  const S x = Mix(a, b);
  return peer::PowMod(static_cast<U>(x < 0 ? -x : x), static_cast<U>(b < 0 ? -b : b), m | 1);
}
