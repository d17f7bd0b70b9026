/*
 * Checks unsigned four-word integers of 16-bit words against std::uint64_t, equally 64 bits wide.
 */
#include <cstdint>

#include "frame.h"
#include "numbers/quad.h"
#include "quad_cases.h"
#include "suites.h"

void Check_quaduint() {
  selftest::RunSuite<selftest::QuadCases<numbers::quaduint<16>, std::uint64_t>>("Check_quaduint");
}
