// The programs of the compile-cost benchmark are written once over these few names, which
// either this library or Boost.Multiprecision supplies (COMPILE_COST_BOOST), so that both
// sides compile the same user code.
#pragma once

#include <string>

#ifdef COMPILE_COST_BOOST
#include <boost/multiprecision/cpp_int.hpp>

namespace peer {
namespace mp = boost::multiprecision;
template <unsigned Bits>
using uint = mp::number<mp::cpp_int_backend<Bits, Bits, mp::unsigned_magnitude, mp::unchecked, void>>;
template <unsigned Bits>
using sint = mp::number<mp::cpp_int_backend<Bits, Bits, mp::signed_magnitude, mp::unchecked, void>>;
template <class T>
std::string Text(const T& x) {
  return x.str();
}
template <class T>
T PowMod(const T& b, const T& e, const T& m) {
  return mp::powm(b, e, m);
}
}  // namespace peer
#else
#include "numbers/decimal.h"
#include "numbers/numeric.h"
#include "numbers/wide.h"

namespace peer {
template <unsigned Bits>
using uint = numbers::wideuint<Bits / 64, 64>;
template <unsigned Bits>
using sint = numbers::widesint<Bits / 64, 64>;
template <class T>
std::string Text(const T& x) {
  return std::string(numbers::ToText(x));
}
template <class T>
T PowMod(const T& b, const T& e, const T& m) {
  return numbers::powmod(b, e, m);
}
}  // namespace peer
#endif
