#include "frame.h"
#include "suites.h"

void Check_quadfix() { selftest::RunSuite<selftest::EmptyTable<64, 27>>("Check_quadfix"); }
