// Result page 3, the inflationary amount and the real gain of each purchase
// side by side (form frmP25 with the composite control sP3_Rikuz); printed only
// for a deal of several purchases.
#pragma once

#include "betterment/results/pages/ResultScreen.h"

namespace betterment {

class OP25Screen : public ResultScreen {
public:
    explicit OP25Screen(ShevOutput& out) : ResultScreen(out, 3) {}
    // Steps on the labels of the control sP3_Rikuz, named "sP3_Rikuz.<label>":
    //   "sP3_Rikuz.lblHead(i)" the head of purchase column i (1 to 3);
    //   "sP3_Rikuz.sP3_SHEVAH(i)" a property's value for purchase i, and
    //   "sP3_Rikuz.sP3_SHEVAH_TTL" its total, for each of the sixteen;
    //   "sP3_Rikuz.Column(i)" whether column i is shown (its head, values and
    //   rule segments; the three 31/12/1993 rows' only with Rows93 as well);
    //   "sP3_Rikuz.Rows93" whether the three 31/12/1993 rows, their captions,
    //   totals and rules are shown.
    lib::Layout layout() const override;
    void PrintScreen(clsPrint& P) override;
};

}  // namespace betterment
