/*
 * Checks signed four-word integers against NativeSigned, since 4 × 16 bits fill 64.
 */
#include "frame.h"
#include "numbers/quad.h"
#include "quad_cases.h"
#include "suites.h"

void Check_quadsint() {
  selftest::RunSuite<selftest::QuadCases<numbers::quadsint<16>, selftest::NativeSigned>>(
      "Check_quadsint");
}
