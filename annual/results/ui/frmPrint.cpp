/*
 * Binds the shared print dialog to the program's objects: input and output hand back program()'s
 * return and result pages, and compute runs the computation through gCalc, raising error 91 when
 * it is missing, then reports the interest step's result.
 */
#include "annual/results/ui/frmPrint.h"

#include "annual/calc/Program.h"
#include "annual/frame/pages/NishumInput.h"
#include "platform/value/value.h"

namespace annual {

taxreturn::ReturnInput* ProgramPrinting::input() { return program().gNishumInput; }

taxreturn::ReturnOutput* ProgramPrinting::output() { return program().gNishumOutput; }

void ProgramPrinting::compute() {
    mdlCalc* calc = program().gCalc;
    if (!calc) plat::raise(91, "Object variable not set: gCalc");
    calc->CalcVarnel();
    reportRibit(*calc);
}

void reportRibit(const mdlCalc& calc) { taxreturn::reportRibit(calc.RibitResult, calc.RibitMessage); }

void showPrintDialog(QWidget* parent) {
    frmPrint dialog(parent);
    taxreturn::showPrintDialog(dialog);
}

}  // namespace annual
