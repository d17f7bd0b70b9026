// A Miller-Rabin primality test on 1024-bit numbers (wideuint<16, 64>): the modular products
// are the library's powmod (the exact 2048-bit product by MulFull, reduced by the
// double-length division DivWide), so no wider type is needed. It finds the largest prime
// below 2^1024 and tells the Mersenne primes among 2^p - 1 for a few exponents p.
#include <iostream>

#include <numbers/numbers.h>

using u1024 = numbers::wideuint<16, 64>;

// The first twelve primes: as witnesses they decide every n below 3.3 · 10^24 exactly, and
// for the larger n here a composite passes all twelve with a chance below 4^-12.
constexpr unsigned kWitnesses[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};

// True when n passes the strong probable-prime test to base a: with n - 1 = d · 2^s, d odd,
// a^d = 1 or a^(d · 2^r) = n - 1 for some r < s.
bool StrongProbablePrime(const u1024& n, unsigned a) {
  const u1024 n1 = n - 1;
  const int s = numbers::countr_zero(n1);
  u1024 x = numbers::powmod(u1024(a), n1 >> s, n);
  if (x == 1 || x == n1) return true;
  for (int r = 1; r < s; ++r) {
    x = numbers::mulmod(x, x, n);
    if (x == n1) return true;
    if (x == 1) return false;
  }
  return false;
}

bool IsPrime(const u1024& n) {
  if (n < 2) return false;
  for (unsigned p : kWitnesses) {
    if (n % p == 0) return n == p;  // small factors first: most candidates stop here
  }
  for (unsigned a : kWitnesses) {
    if (!StrongProbablePrime(n, a)) return false;
  }
  return true;
}

int main() {
  // Down from 2^1024 - 1 to the first prime.
  u1024 n = ~u1024();
  while (!IsPrime(n)) n -= 2;
  std::cout << "largest prime below 2^1024: 2^1024 - " << (u1024() - n) << '\n';
  std::cout << "  = " << n << '\n';
  std::cout << "2^p - 1 prime for p in 500..1000:";
  for (int p = 500; p <= 1000; ++p) {
    if (IsPrime((u1024(1) << p) - 1)) std::cout << ' ' << p;
  }
  std::cout << '\n';
}
