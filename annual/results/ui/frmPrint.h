// The print dialog of the annual return: the return programs' print dialog on
// the program's objects (the open return, the result pages, the computation).
#pragma once

#include <memory>

#include "taxreturn/results/ui/frmPrint.h"

namespace annual {

class mdlCalc;

// The open return, its result pages and its computation, as the program has
// them when the dialog prints (program()).
class ProgramPrinting : public taxreturn::PrintedReturn {
public:
    taxreturn::ReturnInput* input() override;
    taxreturn::ReturnOutput* output() override;
    void compute() override;
};

// Shows the print dialog modally over `parent` and returns when it closes. The
// input page on screen is taken into its object first; when it refuses a value
// the dialog does not open (the page has told the user).
void showPrintDialog(QWidget* parent);

// Tells the user when the computation's interest step could not use the
// index table (the balance stands without interest and linkage).
void reportRibit(const mdlCalc& calc);

class frmPrint : public taxreturn::frmPrint {
public:
    explicit frmPrint(QWidget* parent = nullptr)
        : taxreturn::frmPrint(std::make_unique<ProgramPrinting>(), parent) {}
};

}  // namespace annual
