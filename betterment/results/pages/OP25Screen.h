// Result page 3, the inflationary amount and the real gain of each purchase
// side by side (form frmP25 with the composite control sP3_Rikuz); printed only
// for a deal of several purchases.
#pragma once

#include "betterment/results/pages/ResultScreen.h"

namespace betterment {

class OP25Screen : public ResultScreen {
public:
    explicit OP25Screen(ShevOutput& out) : ResultScreen(out, 3) {}
    // Steps on the controls of sP3_Rikuz, named "sP3_Rikuz.<name>":
    //   "sP3_Rikuz.Head(i)" the caption of purchase column i (1 to 3);
    //   "sP3_Rikuz.<property>(i)" the value of a property for purchase i, and
    //   "sP3_Rikuz.<property>_TTL" its total (P3_SHEVAH(2), P3_SHEVAH_TTL);
    //   "sP3_Rikuz.Column(i)" the visibility of column i (its head, values and
    //   rules);
    //   "sP3_Rikuz.Rows93" the visibility of the three 31/12/1993 rows, their
    //   captions, totals and rules.
    lib::Layout layout() const override;
    void PrintScreen(clsPrint& P) override;
};

}  // namespace betterment
