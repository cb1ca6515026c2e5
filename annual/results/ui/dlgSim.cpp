#include "annual/results/ui/dlgSim.h"

#include "annual/calc/Program.h"
#include "annual/frame/pages/NishumInput.h"

namespace annual::dlgSim {

taxreturn::ReturnInput& AnnualWhatIf::input() { return in_; }

int32_t& AnnualWhatIf::businessIncome() { return in_.Yegia().N150; }

int32_t& AnnualWhatIf::exertionTotal() { return in_.Yegia().TTLM; }

int64_t AnnualWhatIf::otherExertion() const {
    const Yegia& y = in_.Yegia();
    return int64_t{y.N250} + y.N158 + y.N068 + y.N258 + y.N358 + y.N120 + y.YegiaM;
}

SimRun AnnualWhatIf::solve(int16_t kind, int32_t amount) {
    calc_.SimSum = amount;
    switch (kind) {
    case SimIncomeForBalance:
    case SimIncomeForPaid: calc_.SimMasMagia(); break;
    case SimIncomeChange: calc_.SimTosefet(); break;
    case SimTaxChange: calc_.SimItra(); break;
    default: break;
    }
    return {calc_.SimSum, calc_.SimBefore, calc_.SimHefresh, calc_.SimFailed,
            calc_.SimResult, calc_.RibitResult, calc_.RibitMessage};
}

void CalcSim(int16_t Sim_Type, QWidget* parent) {
    NishumInput* in = program().gNishumInput;
    mdlCalc* calc = program().gCalc;
    if (!in || !calc) return;
    SimDialog dialog(*in, *calc, parent);
    taxreturn::dlgSim::CalcSim(Sim_Type, dialog);
}

}  // namespace annual::dlgSim
