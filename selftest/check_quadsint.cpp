#include "frame.h"
#include "suites.h"

void Check_quadsint() { selftest::RunSuite<selftest::EmptyTable<64, 26>>("Check_quadsint"); }
