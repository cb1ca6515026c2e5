/*
 * ClearCalc zeroes all bracket amounts, taxes and totals of both spouses.
 */
#include "annual/results/pages/CHishuv.h"

namespace annual {

void CHishuv::ClearCalc() { static_cast<CHishuvValues&>(*this) = CHishuvValues{}; }

}  // namespace annual
