#include "frame.h"
#include "int_cases.h"
#include "numbers/dbl.h"
#include "numbers/quad.h"
#include "suites.h"

// The two-word table at 128 bits: the four-word integer of 32-bit words against the two-word
// integer of 64-bit words, each checking the other.
void Check_quadudbl() {
  selftest::RunSuite<selftest::IntCases<numbers::quaduint<32>, numbers::dbluint<64>>>(
      "Check_quadudbl");
}
