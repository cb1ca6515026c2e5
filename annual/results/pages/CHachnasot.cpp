/*
 * ClearCalc zeroes all regular-rate income members by assigning a fresh CHachnasotValues to the
 * base.
 */
#include "annual/results/pages/CHachnasot.h"

namespace annual {

void CHachnasot::ClearCalc() { static_cast<CHachnasotValues&>(*this) = CHachnasotValues{}; }

}  // namespace annual
