// Result page 1, the summary of the computation (form frmP1): the rows of the
// tax account, those that do not apply hidden and the rest moved up; printed
// first in the printout of the results.
#pragma once

#include "betterment/results/pages/ResultScreen.h"

namespace betterment {

class OP1Screen : public ResultScreen {
public:
    explicit OP1Screen(ShevOutput& out) : ResultScreen(out, 1) {}
    // Steps on frmP1's labels (the names of the form: "sP1_SHEVAH",
    // "sP1_SHEVAH_LBL", "lnSUM(0)", "frameTikun70", ...); the line
    // "sP1_PTOR_DIRA_LBL_4" is a rule (its Y1 = Y2 = Top).
    lib::Layout layout() const override;
    void PrintScreen(clsPrint& P) override;
};

}  // namespace betterment
