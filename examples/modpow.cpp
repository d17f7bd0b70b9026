// Modular exponentiation with a 128-bit modulus: the full 256-bit product of two residues
// (MulFull) reduced by the double-length division (DivWide), so no wider type is needed.
#include <iostream>

#include <numbers/numbers.h>

using u128 = numbers::dbluint<64>;

// a · b mod m, for a, b < m.
u128 MulMod(const u128& a, const u128& b, const u128& m) {
  u128 low, high, q, r;
  numbers::MulFull(a, b, low, high);
  numbers::DivWide(high, m, low, q, &r);  // high < m, so the quotient fits
  return r;
}

// base^exp mod m by squaring, from the top bit of the exponent down.
u128 PowMod(u128 base, const u128& exp, const u128& m) {
  u128 result = 1;
  base %= m;
  for (int bit = exp.BitLength() - 1; bit >= 0; --bit) {
    result = MulMod(result, result, m);
    if (exp.TestBit(bit)) result = MulMod(result, base, m);
  }
  return result;
}

int main() {
  // 2^127 - 1 is prime, so Fermat's little theorem holds for it: a^(p-1) = 1 (mod p).
  const u128 p = (u128(1) << 127) - 1;
  std::cout << "p = " << p << '\n';
  std::cout << "3^(p-1) mod p = " << PowMod(3, p - 1, p) << '\n';
  // 2^128 - 1 = 3 · 5 · 17 · 257 · 641 · 65537 · 274177 · 6700417 · 67280421310721 is not.
  const u128 n = ~u128();
  std::cout << "3^(n-1) mod n = " << PowMod(3, n - 1, n) << '\n';
  std::cout << "7^(10^30) mod p = " << PowMod(7, u128(1000000000000000ull) * 1000000000000000ull, p)
            << '\n';
}
