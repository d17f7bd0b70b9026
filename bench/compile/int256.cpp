// 256-bit unsigned arithmetic, decimal text and a modular power, as a user's file would have
// them.
#include "peer.h"

using T = peer::uint<256>;

T Mix(const T& a, const T& b) {
  T x = a * b + a / (b | 1) - a % (b | 3);
  x ^= (a << 17) | (b >> 9);
  x += a & ~b;
  if (x < a) x = T(0) - x;
  return x;
}

std::string Run(const T& a, const T& b, const T& m) {
  const T x = Mix(a, b);
  return peer::Text(x) + peer::Text(peer::PowMod(x, b, m | 1));
}
