/*
 * Gives the six pages empty printouts, and orNoYears returns a given year source unchanged or one
 * that raises ErrInvalidCall for any year.
 */
#include "multiyear/results/ResultPages.h"
#include "platform/value/value.h"
namespace multiyear {
void CHachnasot::PrintScreen(taxreturn::clsPrint&) {}
void CNikuim::PrintScreen(taxreturn::clsPrint&) {}
void CHishuv::PrintScreen(taxreturn::clsPrint&) {}
void CMeyuchad::PrintScreen(taxreturn::clsPrint&) {}
void CZikuim::PrintScreen(taxreturn::clsPrint&) {}
void CTashlumim::PrintScreen(taxreturn::clsPrint&) {}
namespace results {
taxreturn::ResultYears orNoYears(taxreturn::ResultYears years) {
    if (years) return years;
    return [](int32_t year) -> taxreturn::ResultYear {
        plat::raise(plat::ErrInvalidCall, "No constants for the tax year " + std::to_string(year));
    };
}
}
}
