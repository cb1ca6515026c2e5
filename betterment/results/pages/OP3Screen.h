// Result page 4, the tax on the real gain (form frmP3): the real gain, its
// brackets or the 2014 linear exemption, the spread over the years, the
// inflationary amount and the building-rights exemption, frames moved up where
// rows are hidden.
#pragma once

#include "betterment/results/pages/ResultScreen.h"

namespace betterment {

// The height of the spread's frame (framePrisa), twips: 50 more than designed,
// for the gap between its heads and its year rows.
inline constexpr int kPrisaFrameHeight = 1400;

class OP3Screen : public ResultScreen {
public:
    explicit OP3Screen(ShevOutput& out) : ResultScreen(out, 4) {}
    // Steps on frmP3's labels and frames (frameShev, frmCalculation,
    // framePrisa, frm_HS2014, frmInflaSum, frmPtorDira: Top and Height).
    lib::Layout layout() const override;
    void PrintScreen(clsPrint& P) override;
};

}  // namespace betterment
