// The text heap of the test build numbers-selftest-no-text-memory, which fails on request
// (main.cpp): every translation unit of that build includes this first (-include), so that
// the library's NUMBERS_TEXT_REALLOC and NUMBERS_TEXT_FREE can name these two.
#pragma once

#include <cstddef>

void* SelftestTextRealloc(void* p, std::size_t n);
void SelftestTextFree(void* p);
