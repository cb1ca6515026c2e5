// Result page 5, the purchase tax (form frmP4). When a limit of the category is
// missing from the tables the page shows and prints the notice instead of the
// brackets.
#pragma once

#include "betterment/results/pages/ResultScreen.h"

namespace betterment {

class OP4Screen : public ResultScreen {
public:
    explicit OP4Screen(ShevOutput& out) : ResultScreen(out, 5) {}
    // Steps on frmP4's value labels; "sP4_KAROV_TEXT" shown for a gift; the
    // label "sP4_MISSING" (added to the form's design, hidden there) shows the
    // notice of a missing limit.
    lib::Layout layout() const override;
    void PrintScreen(clsPrint& P) override;
};

}  // namespace betterment
