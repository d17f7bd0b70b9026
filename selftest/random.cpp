#include "random.h"

namespace selftest {

std::uint64_t RandSeed = 12345678;

}  // namespace selftest
