/*
 * ClearCalc resets the CMainValues part by assigning a default-constructed CMainValues.
 */
#include "annual/results/pages/CMain.h"

namespace annual {

void CMain::ClearCalc() { static_cast<CMainValues&>(*this) = CMainValues{}; }

}  // namespace annual
