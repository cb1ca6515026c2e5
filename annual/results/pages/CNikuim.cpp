/*
 * ClearCalc zeroes the paid amounts, allowed deductions and totals of both spouses.
 */
#include "annual/results/pages/CNikuim.h"

namespace annual {

void CNikuim::ClearCalc() { static_cast<CNikuimValues&>(*this) = CNikuimValues{}; }

}  // namespace annual
