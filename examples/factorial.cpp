// 30! has 108 bits: too many for any native integer, few for a four-word integer of 64-bit
// words. A word operand multiplies without being widened first.
#include <cstdint>
#include <iostream>

#include <numbers/numbers.h>

int main() {
  numbers::quaduint<64> f = 1;
  for (std::uint64_t n = 2; n <= 30; ++n) f *= n;
  std::cout << "30! = " << f << '\n';
  std::cout << "30! = 0x" << std::hex << f << std::dec << '\n';
  std::cout << "bits: " << f.BitLength() << '\n';
}
