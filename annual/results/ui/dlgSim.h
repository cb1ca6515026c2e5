// The what-if dialog of the annual return: the return programs' what-if dialog
// on the return being edited and its computation (mdlCalc's solvers).
#pragma once

#include <memory>

#include "taxreturn/results/ui/dlgSim.h"

namespace annual {

class NishumInput;
class mdlCalc;

namespace dlgSim {

using taxreturn::dlgSim::SimIncomeChange;
using taxreturn::dlgSim::SimIncomeForBalance;
using taxreturn::dlgSim::SimIncomeForPaid;
using taxreturn::dlgSim::SimKind;
using taxreturn::dlgSim::SimRun;
using taxreturn::dlgSim::SimTaxChange;

// The annual return and its computation as the dialog works on them.
class AnnualWhatIf : public taxreturn::dlgSim::WhatIfReturn {
public:
    AnnualWhatIf(NishumInput& input, mdlCalc& calc) : in_(input), calc_(calc) {}

    taxreturn::ReturnInput& input() override;
    int32_t& businessIncome() override;
    int32_t& exertionTotal() override;
    int64_t otherExertion() const override;
    SimRun solve(int16_t kind, int32_t amount) override;

private:
    NishumInput& in_;
    mdlCalc& calc_;
};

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
