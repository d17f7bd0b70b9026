#include "frame.h"
#include "suites.h"

void Check_dblsint() { selftest::RunSuite<selftest::EmptyTable<64, 26>>("Check_dblsint"); }
