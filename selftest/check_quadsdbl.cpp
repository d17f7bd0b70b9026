#include "frame.h"
#include "suites.h"

void Check_quadsdbl() { selftest::RunSuite<selftest::EmptyTable<128, 26>>("Check_quadsdbl"); }
