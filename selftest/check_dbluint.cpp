/*
 * Checks unsigned two-word integers against std::uint64_t, which also wraps modulo 2^64.
 */
#include <cstdint>

#include "frame.h"
#include "int_cases.h"
#include "numbers/dbl.h"
#include "suites.h"

void Check_dbluint() {
  selftest::RunSuite<selftest::IntCases<numbers::dbluint<32>, std::uint64_t>>("Check_dbluint");
}
