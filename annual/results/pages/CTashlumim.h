// Result page 7: the payments on account of the tax, a copy of the payments
// input page that the computation takes at the end of every pass. Each line has
// the registered spouse's (M), the spouse's (F) and the joint member.
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/results/OutputScreen.h"
#include "taxreturn/results/PaymentValues.h"

namespace annual {

// The members are the return programs' own (taxreturn/results/PaymentValues.h).
using CTashlumimValues = taxreturn::CTashlumimValues;

class CTashlumim : public OutputScreen, public CTashlumimValues {
public:
    // Does nothing: every pass copies all the members afresh.
    void ClearCalc() override {}
    // Section 6 of the printed computation; nothing when the joint total is 0.
    void PrintScreen(clsPrint& P) override;
};

}  // namespace annual
