#include "frame.h"
#include "suites.h"

void Check_quaduint() { selftest::RunSuite<selftest::EmptyTable<64, 26>>("Check_quaduint"); }
