/*
 * Opens the annual what-if dialog on the program's current return and computation; does nothing
 * while either is missing.
 */
#include "annual/results/ui/dlgSim.h"

#include "annual/calc/Program.h"
#include "annual/frame/pages/NishumInput.h"

namespace annual::dlgSim {

void CalcSim(int16_t Sim_Type, QWidget* parent) {
    NishumInput* in = program().gNishumInput;
    mdlCalc* calc = program().gCalc;
    if (!in || !calc) return;
    SimDialog dialog(*in, *calc, parent);
    taxreturn::dlgSim::CalcSim(Sim_Type, dialog);
}

}  // namespace annual::dlgSim
