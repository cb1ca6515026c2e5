/*
 * Resets every value of result page 6 to its zero default.
 */
#include "annual/results/pages/CZikuim.h"

namespace annual {

void CZikuim::ClearCalc() { static_cast<CZikuimValues&>(*this) = CZikuimValues{}; }

}  // namespace annual
