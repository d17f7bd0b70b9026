/*
 * Runs the fixed-point table on four 16-bit words, including the narrow-operand slots.
 */
#include "fix_cases.h"
#include "frame.h"
#include "numbers/fix.h"
#include "suites.h"

void Check_quadfix() {
  selftest::RunSuite<selftest::FixCases<numbers::quadfix<16>>>("Check_quadfix");
}
