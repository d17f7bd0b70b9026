/*
 * Runs the fixed-point table on two 32-bit words, leaving narrow-operand slots empty.
 */
#include "fix_cases.h"
#include "frame.h"
#include "numbers/fix.h"
#include "suites.h"

void Check_dblfix() { selftest::RunSuite<selftest::FixCases<numbers::dblfix<32>>>("Check_dblfix"); }
