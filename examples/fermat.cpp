// 256-bit modular arithmetic with the library's tools: a Fermat test of a few well-known numbers
// (powmod, gcd), the inverse of a residue modulo the prime of the secp256k1 curve by Fermat's
// little theorem (powmod, mulmod), the bytes of the result as a hash or a protocol would carry
// them (StoreBigEndian), and a few bit counts. The numbers are written as literals.
#include <iomanip>
#include <iostream>

#include <numbers/numbers.h>

using u256 = numbers::quaduint<64>;
using namespace numbers::literals;

// n passes Fermat's test to base a when a^(n-1) = 1 (mod n). Every prime does for every base
// that it does not divide; a composite may pass for some bases, but a base sharing a factor with
// it never does, so the gcd shows those at once (561 = 3 · 11 · 17 passes to base 2).
const char* FermatVerdict(const u256& n) {
  for (const u256 a : {2_u256, 3_u256, 5_u256, 7_u256, 11_u256, 13_u256}) {
    if (n == a) return "prime";
    if (gcd(a, n) != 1_u256) return "composite (a common factor)";
    if (powmod(a, n - 1_u256, n) != 1_u256) return "composite";
  }
  return "probably prime";
}

int main() {
  // The field prime and the group order of secp256k1, and 2^256 - 1.
  const u256 p = 0xFFFFFFFF'FFFFFFFF'FFFFFFFF'FFFFFFFF'FFFFFFFF'FFFFFFFF'FFFFFFFE'FFFFFC2F_u256;
  const u256 order = 0xFFFFFFFF'FFFFFFFF'FFFFFFFF'FFFFFFFE'BAAEDCE6'AF48A03B'BFD25E8C'D0364141_u256;
  const u256 carmichael = 561_u256;
  std::cout << "p       = " << p << ": " << FermatVerdict(p) << '\n';
  std::cout << "order   = " << order << ": " << FermatVerdict(order) << '\n';
  std::cout << "2^256-1 : " << FermatVerdict(~u256()) << '\n';
  std::cout << "p - 2   : " << FermatVerdict(p - 2_u256) << '\n';
  std::cout << "561     : " << FermatVerdict(carmichael) << ", 2^560 mod 561 = "
            << powmod(2_u256, 560_u256, carmichael) << '\n';

  // x^(p-2) is the inverse of x modulo the prime p.
  const u256 x = 0x79BE667E'F9DCBBAC'55A06295'CE870B07'029BFCDB'2DCE28D9'59F2815B'16F81798_u256;
  const u256 inverse = powmod(x, p - 2_u256, p);
  std::cout << "1/x mod p = " << std::hex << inverse << std::dec << ", x * (1/x) mod p = "
            << mulmod(x, inverse, p) << '\n';
  unsigned char bytes[32];
  numbers::StoreBigEndian(inverse, bytes);
  std::cout << "its bytes, big-endian:" << std::hex << std::setfill('0');
  for (const unsigned char b : bytes) std::cout << ' ' << std::setw(2) << static_cast<int>(b);
  std::cout << std::dec << '\n';

  std::cout << "p has " << bit_width(p) << " bits, " << popcount(p) << " of them set, "
            << countr_one(p) << " trailing ones; isqrt(p) = " << isqrt(p) << '\n';
}
