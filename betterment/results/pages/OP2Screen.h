// Result page 2, the balance of the purchase value of each purchase (form
// frmP2): one tab per purchase, the tab chosen kept while the page is away;
// printed as one table per purchase.
#pragma once

#include "betterment/results/pages/ResultScreen.h"

namespace betterment {

class OP2Screen : public ResultScreen {
public:
    explicit OP2Screen(ShevOutput& out) : ResultScreen(out, 2) {}
    // Keeps the selected tab (OP2.CurrTab), then unloads the form.
    void HideScreen() override;
    // Steps on the tab control sP2_tabRechisa:
    //   "sP2_tabRechisa.TabsPerRow" its Caption the number of tabs per row;
    //   "sP2_tabRechisa.Tab(0)", ".Tab(1)", ".Tab(2)" visible or not (tab 0
    //   the third purchase, 1 the second, 2 the first);
    //   "sP2_tabRechisa.Tab" its Caption the index of the tab to select.
    // Each purchase control sP2_Rechisha(i) is filled from rechisha(i); the
    // control stacks its own rows.
    lib::Layout layout() const override;
    const clsRechisha& rechisha(int i) const { return out_.OP2().P2_Rechisha(i); }
    void PrintScreen(clsPrint& P) override;
};

}  // namespace betterment
