#include "frame.h"
#include "suites.h"

void Check_dblfix() { selftest::RunSuite<selftest::EmptyTable<64, 27>>("Check_dblfix"); }
