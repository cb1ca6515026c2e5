#include "multiyear/results/NishumOutput.h"

#include "multiyear/results/ResultPages.h"
#include "multiyear/results/YearView.h"

// The tax year of the running program, where a shared page was given no view
// of its own: the view the frame sets (setProgramYears), else the year
// constants. Defined beside the
// controller, which every use of the shared pages in this program links.

namespace multiyear::results {

namespace {

taxreturn::ResultYears& programYears() {
    static taxreturn::ResultYears years;
    return years;
}

}  // namespace

void setProgramYears(taxreturn::ResultYears years) { programYears() = std::move(years); }

}  // namespace multiyear::results

taxreturn::ResultYear taxreturn::programResultYear(int32_t year) {
    const taxreturn::ResultYears& years = multiyear::results::programYears();
    return years ? years(year) : multiyear::results::constantsYear(year);
}

namespace multiyear {

NishumOutput::NishumOutput(taxreturn::ResultYears years)
    : NishumPages(years ? years : results::constantsYear), years_(years ? std::move(years) : results::constantsYear) {
    Zikuim().setYears(years_);
}

void NishumOutput::setZikuim(std::unique_ptr<CZikuim> p) {
    NishumPages::setZikuim(std::move(p));
    Zikuim().setYears(years_);
}

void NishumOutput::ClearAll() {
    ClearCalc();
    static_cast<CMeyuchadValues&>(Meyuchad()) = CMeyuchadValues{};
    static_cast<CTashlumimValues&>(Tashlumim()) = CTashlumimValues{};
}

}  // namespace multiyear
