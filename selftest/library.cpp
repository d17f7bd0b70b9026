// The library's start-up, compiled once for the program and all of its test builds: it
// instantiates the tables and constants of every family, which takes most of the compile time
// of a program, and is the same in every build.
#include "numbers/startup.h"
#include "suites.h"

namespace selftest {

bool StartLibrary() { return numbers::RunStartup(); }

}  // namespace selftest
