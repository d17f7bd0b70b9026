/*
 * Checks signed two-word integers against NativeSigned, since 2 × 32 bits fill 64.
 */
#include "frame.h"
#include "int_cases.h"
#include "numbers/dbl.h"
#include "suites.h"

void Check_dblsint() {
  selftest::RunSuite<selftest::IntCases<numbers::dblsint<32>, selftest::NativeSigned>>(
      "Check_dblsint");
}
