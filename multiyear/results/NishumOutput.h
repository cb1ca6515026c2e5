// The result controller of the 1999-2003 returns: the return programs' result
// controller with this program's six pages (2 to 7) in their slots beside the
// shared summary (1) and national-insurance (8) pages. The computation reaches
// the pages through the typed properties; screens and printing drive them
// through the slot table (`page`, 1 to 8) as OutputScreen.
#pragma once

#include <memory>

#include "multiyear/results/CHachnasot.h"
#include "multiyear/results/CHishuv.h"
#include "multiyear/results/CMeyuchad.h"
#include "multiyear/results/CNikuim.h"
#include "multiyear/results/CTashlumim.h"
#include "multiyear/results/CZikuim.h"
#include "taxreturn/results/ReturnPages.h"
#include "taxreturn/results/ResultYear.h"

namespace multiyear {

using NishumPages = taxreturn::ReturnPages<CHachnasot, CNikuim, CHishuv, CMeyuchad, CZikuim, CTashlumim>;

class NishumOutput : public NishumPages {
public:
    // Creates the eight pages, in page order. years: what the pages read of the
    // tax year a printout is made for (the value of a credit point, the
    // national-insurance rates); the year constants of 1999 to 2003 unless told
    // (results::constantsYear).
    explicit NishumOutput(taxreturn::ResultYears years = {});

    // Puts another credits page in its slot; it reads the years given here.
    void setZikuim(std::unique_ptr<CZikuim> p);

    // What the pages read of a tax year.
    const taxreturn::ResultYears& years() const { return years_; }

    // ClearCalc of pages 1..8, and then what ClearCalc keeps (page 7's copy of
    // the payments, page 5's totals): no page shows a half-done pass.
    void ClearAll() override;

private:
    taxreturn::ResultYears years_;
};

}  // namespace multiyear
