// The result controller of the annual return: the return programs' result
// controller with the six pages of 2018/2019 (2 to 7) in their slots. The
// computation reaches the pages through the typed properties; screens and
// printing drive them through the slot table (`page`, 1 to 8) as OutputScreen.
#pragma once

#include <memory>

#include "annual/results/pages/CHachnasot.h"
#include "annual/results/pages/CHishuv.h"
#include "annual/results/pages/CMeyuchad.h"
#include "annual/results/pages/CNikuim.h"
#include "annual/results/pages/CTashlumim.h"
#include "annual/results/pages/CZikuim.h"
#include "taxreturn/results/ReturnPages.h"

namespace annual {

using NishumPages = taxreturn::ReturnPages<CHachnasot, CNikuim, CHishuv, CMeyuchad, CZikuim, CTashlumim>;

class NishumOutput : public NishumPages {
public:
    // Creates the eight pages, in page order.
    NishumOutput();

    // ClearCalc of pages 1..8, and then what ClearCalc keeps (page 7's copy of
    // the payments, page 5's totals): no page shows a half-done pass.
    void ClearAll() override;
};

}  // namespace annual
