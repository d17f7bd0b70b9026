// One 1024-bit division in a file of its own: the code of the division routine.
#include "peer.h"

using T = peer::uint<1024>;

T Run(const T& a, const T& b) { return a / b; }
