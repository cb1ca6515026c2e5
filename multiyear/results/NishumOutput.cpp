/*
 * Builds the result controller with one tax-year source shared by the pages and the credits page,
 * falling back to constantsYear, and clears every page's values.
 */
#include "multiyear/results/NishumOutput.h"

#include "multiyear/results/ResultPages.h"
#include "multiyear/results/YearView.h"

namespace multiyear {

NishumOutput::NishumOutput(taxreturn::ResultYears years)
    : NishumPages(years ? years : results::constantsYear), years_(years ? std::move(years) : results::constantsYear) {
    Zikuim().setYears(years_);
}

void NishumOutput::setZikuim(std::unique_ptr<CZikuim> p) {
    NishumPages::setZikuim(std::move(p));
    // The new credits page is given the controller's years, like the one set up in the
    // constructor.
    Zikuim().setYears(years_);
}

void NishumOutput::ClearAll() {
    ClearCalc();
    // Assigning a default value struct through the base-class reference resets only the page's
    // values.
    static_cast<CMeyuchadValues&>(Meyuchad()) = CMeyuchadValues{};
    static_cast<CTashlumimValues&>(Tashlumim()) = CTashlumimValues{};
}

}  // namespace multiyear
