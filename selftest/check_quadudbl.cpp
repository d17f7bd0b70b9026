#include "frame.h"
#include "suites.h"

void Check_quadudbl() { selftest::RunSuite<selftest::EmptyTable<128, 26>>("Check_quadudbl"); }
