/*
 * ClearCalc zeroes every contribution member by assigning a fresh CBLValues to the base.
 */
#include "annual/results/pages/CBL.h"

namespace annual {

void CBL::ClearCalc() { static_cast<CBLValues&>(*this) = CBLValues{}; }

}  // namespace annual
