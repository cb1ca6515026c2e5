// The what-if dialog of the annual return: the return programs' what-if dialog
// on the return being edited and its computation (mdlCalc's solvers).
#pragma once

#include <memory>

#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/results/ui/dlgSim.h"

namespace annual {

namespace dlgSim {

using taxreturn::dlgSim::SimIncomeChange;
using taxreturn::dlgSim::SimIncomeForBalance;
using taxreturn::dlgSim::SimIncomeForPaid;
using taxreturn::dlgSim::SimKind;
using taxreturn::dlgSim::SimRun;
using taxreturn::dlgSim::SimTaxChange;

// The annual return and its computation as the dialog works on them.
using AnnualWhatIf = taxreturn::dlgSim::ReturnWhatIf<NishumInput, mdlCalc>;

// Opens the dialog for question Sim_Type (1 to 4) over `parent` on the
// program's return and computation (program()); nothing before the program
// has them.
void CalcSim(int16_t Sim_Type, QWidget* parent);

class SimDialog : public taxreturn::dlgSim::SimDialog {
public:
    SimDialog(NishumInput& input, mdlCalc& calc, QWidget* parent = nullptr)
        : taxreturn::dlgSim::SimDialog(std::make_unique<AnnualWhatIf>(input, calc), parent) {}
};

}  // namespace dlgSim

}  // namespace annual
