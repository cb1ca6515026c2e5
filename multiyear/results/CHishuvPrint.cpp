// Result page 4, tax by bracket: its rows, their placing on screen and its
// printout (section 3 of the printed computation). The rate texts depend only
// on the tax year: bracket 2 was lowered in 2003, when the range above it was
// split into 2A and 2B.
#include "multiyear/results/CHishuv.h"
#include "multiyear/results/ResultPages.h"
#include "taxreturn/results/IncomeRows.h"
#include "platform/value/value.h"
#include "taxreturn/print/clsPrint.h"

namespace multiyear {

namespace results {

namespace {

using V = CHishuvValues;

#define MULTIYEAR_BRACKET(n) \
    {#n, &V::MSUM_##n, &V::MMAS_##n, &V::FSUM_##n, &V::FMAS_##n, "MSUM_" #n, "MMAS_" #n, "FSUM_" #n, "FMAS_" #n}
const HishuvRow kRows[] = {MULTIYEAR_BRACKET(1), MULTIYEAR_BRACKET(2), MULTIYEAR_BRACKET(2A),
                           MULTIYEAR_BRACKET(2B), MULTIYEAR_BRACKET(3), MULTIYEAR_BRACKET(4),
                           MULTIYEAR_BRACKET(4A), MULTIYEAR_BRACKET(5)};
#undef MULTIYEAR_BRACKET

// The rates of the rows from 2003 on; bracket 2 had 20% before.
const char* const kRates[] = {"10.00%", "18.00%", "26.00%", "27.00%", "30.00%", "45.00%", "45.00%", "50.00%"};

}  // namespace

std::span<const HishuvRow> hishuvRows() { return kRows; }

std::string bracketRateText(int32_t year, int i) {
    if (i < 0 || i >= static_cast<int>(std::size(kRates))) plat::raise(plat::ErrSubscript);
    if (i == 1 && year <= 2002) return "20.00%";
    return kRates[i];
}

Layout layoutHishuv(const CHishuvValues& v, int32_t year) {
    return layoutBrackets<CHishuvValues>(v, hishuvRows(), kHishuvTop,
                                         [year](int i) { return bracketRateText(year, i); });
}

}  // namespace results

void CHishuv::PrintScreen(taxreturn::clsPrint& P) {
    const int32_t year = P.heading().year;
    results::PrintBrackets<CHishuvValues>(P, *this, results::hishuvRows(),
                                          [year](int i) { return results::bracketRateText(year, i); });
}

}  // namespace multiyear
