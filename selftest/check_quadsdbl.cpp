#include "frame.h"
#include "int_cases.h"
#include "numbers/dbl.h"
#include "numbers/quad.h"
#include "suites.h"

// The two-word table at 128 bits in the signed reading.
void Check_quadsdbl() {
  selftest::RunSuite<selftest::IntCases<numbers::quadsint<32>, numbers::dblsint<64>>>(
      "Check_quadsdbl");
}
