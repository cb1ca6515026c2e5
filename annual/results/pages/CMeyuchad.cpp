/*
 * ClearCalc assigns a fresh CMeyuchadRows only, so row members become zero while MMAS_TTL,
 * MSUM_TTL, FMAS_TTL and FSUM_TTL keep their values.
 */
#include "annual/results/pages/CMeyuchad.h"

namespace annual {

void CMeyuchad::ClearCalc() { static_cast<CMeyuchadRows&>(*this) = CMeyuchadRows{}; }

}  // namespace annual
