// Fixed-point arithmetic with the start-up constants: e and pi in Q32.32 and Q128.128, and a
// computation with them (the area of a circle, e^2 by a product against the table's E2).
#include <iostream>

#include <numbers/numbers.h>

template <class X>
void Show(const char* name) {
  using C = numbers::FixConstants<X>;
  std::cout << name << ":\n";
  std::cout << "  e      = " << C::E << '\n';
  std::cout << "  pi     = " << C::Pi << '\n';
  std::cout << "  e * e  = " << C::E * C::E << "  (table: " << C::E2 << ")\n";
  const X r = X(3) / X(2);
  std::cout << "  pi r^2 = " << C::Pi * r * r << "  for r = " << r << '\n';
  std::cout << "  sqrt 2 = " << numbers::Sqrt(X(2)) << '\n';
}

int main() {
  numbers::RunStartup();  // builds the factorial tables and the constants, once
  Show<numbers::dblfix<32>>("dblfix<32>");
  Show<numbers::quadfix<64>>("quadfix<64>");
}
