// One 2048-bit modular power.
#include "peer.h"

using T = peer::uint<2048>;

T Run(const T& b, const T& e, const T& m) { return peer::PowMod(b, e, m); }
