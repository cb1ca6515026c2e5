// Result page 4, tax by bracket: its rows, their placing on screen and its
// printout (section 3 of the printed computation). The rates are the year's
// constants, read each time.
#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CHishuv.h"
#include "annual/results/pages/ResultPages.h"
#include "taxreturn/results/IncomeRows.h"
#include "platform/value/value.h"

namespace annual {

namespace results {

namespace {

using V = CHishuvValues;

const HishuvRow kRows[] = {
    {&V::MSUM_1, &V::MMAS_1, &V::FSUM_1, &V::FMAS_1, "MSUM_1", "MMAS_1", "FSUM_1", "FMAS_1"},
    {&V::MSUM_2, &V::MMAS_2, &V::FSUM_2, &V::FMAS_2, "MSUM_2", "MMAS_2", "FSUM_2", "FMAS_2"},
    {&V::MSUM_3, &V::MMAS_3, &V::FSUM_3, &V::FMAS_3, "MSUM_3", "MMAS_3", "FSUM_3", "FMAS_3"},
    {&V::MSUM_4, &V::MMAS_4, &V::FSUM_4, &V::FMAS_4, "MSUM_4", "MMAS_4", "FSUM_4", "FMAS_4"},
    {&V::MSUM_5, &V::MMAS_5, &V::FSUM_5, &V::FMAS_5, "MSUM_5", "MMAS_5", "FSUM_5", "FMAS_5"},
    {&V::MSUM_6, &V::MMAS_6, &V::FSUM_6, &V::FMAS_6, "MSUM_6", "MMAS_6", "FSUM_6", "FMAS_6"},
    {&V::MSUM_7, &V::MMAS_7, &V::FSUM_7, &V::FMAS_7, "MSUM_7", "MMAS_7", "FSUM_7", "FMAS_7"},
};

double rateOf(const ConstVarnel& k, int n) {
    switch (n) {
    case 1: return k.RATE1();
    case 2: return k.RATE2();
    case 3: return k.RATE3();
    case 4: return k.RATE4();
    case 5: return k.RATE5();
    case 6: return k.RATE6();
    case 7: return k.RATE7();
    default: plat::raise(plat::ErrSubscript);
    }
}

// The constants of the tax year a printout is made for.
ConstVarnel constantsOf(int32_t year) {
    if (year == 2019) return ConstVarnel(yearValues2019());
    if (year == 2018) return ConstVarnel(yearValues2018());
    plat::raise(plat::ErrInvalidCall, "No constants for the tax year " + std::to_string(year));
}

}  // namespace

std::span<const HishuvRow> hishuvRows() { return kRows; }

std::string bracketRateText(const ConstVarnel& k, int n) { return plat::format(rateOf(k, n), "#.00%"); }

Layout layoutHishuv(const CHishuvValues& v, const ConstVarnel& k) {
    return layoutBrackets<CHishuvValues>(v, hishuvRows(), kHishuvTop,
                                         [&k](int i) { return bracketRateText(k, i + 1); });
}

}  // namespace results

void CHishuv::PrintScreen(clsPrint& P) {
    using namespace results;
    // The year's constants are taken only for a page that prints.
    if (MSUM_TTL == 0 && FSUM_TTL == 0) {
        SkipEmptyPage(P);
        return;
    }
    const ConstVarnel k = constantsOf(P.heading().year);
    PrintBrackets<CHishuvValues>(P, *this, hishuvRows(), [&k](int i) { return bracketRateText(k, i + 1); });
}

}  // namespace annual
