namespace selftest {
// The library's start-up tables and constants (numbers::RunStartup), built out of line.
bool StartLibrary();
}  // namespace selftest

// The eight check suites, in the order the program runs them. Each returns after its OK line,
// or ends the process with exit code 2 after a mismatch report, or with exit code 200 when
// a text of the library cannot be allocated (MemoryError in frame.h).
#pragma once

void Check_dbluint();
void Check_dblsint();
void Check_dblfix();
void Check_quaduint();
void Check_quadsint();
void Check_quadfix();
void Check_quadudbl();
void Check_quadsdbl();
