#include "frame.h"
#include "suites.h"

void Check_dbluint() { selftest::RunSuite<selftest::EmptyTable<64, 26>>("Check_dbluint"); }
