// Result page 4, tax by bracket: its rows, their placing on screen and its
// printout (section 3 of the printed computation). The rate texts depend only
// on the tax year: bracket 2 was lowered in 2003, when the range above it was
// split into 2A and 2B.
#include "multiyear/results/CHishuv.h"
#include "multiyear/results/ResultPages.h"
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

int64_t bracketTest(const CHishuvValues& v, const HishuvRow& r) {
    return testSum({v.*r.fmas, v.*r.fsum, v.*r.mmas, v.*r.msum});
}

const char* const kIncome = "סכום ההכנסה";
const char* const kRate = "שיעור מס";
const char* const kTax = "סכום המס";

}  // namespace

std::span<const HishuvRow> hishuvRows() { return kRows; }

std::string bracketRateText(int32_t year, int i) {
    if (i < 0 || i >= static_cast<int>(std::size(kRates))) plat::raise(plat::ErrSubscript);
    if (i == 1 && year <= 2002) return "20.00%";
    return kRates[i];
}

Layout layoutHishuv(const CHishuvValues& v, int32_t year) {
    RowPlacer p(kHishuvTop);
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        const HishuvRow& r = kRows[i];
        const std::string shiurM = element("lblShiurM", i), shiurF = element("lblShiurF", i);
        if (bracketTest(v, r) != 0) {
            const std::string rate = bracketRateText(year, i);
            p.text(shiurM, rate);
            p.value({r.nameMmas, v.*r.mmas});
            p.value({r.nameMsum, v.*r.msum});
            p.text(shiurF, rate);
            p.value({r.nameFmas, v.*r.fmas});
            p.value({r.nameFsum, v.*r.fsum});
            p.add(kRowPitch);
        } else {
            for (std::string_view name : {std::string_view(shiurM), std::string_view(r.nameMmas),
                                          std::string_view(r.nameMsum), std::string_view(shiurF),
                                          std::string_view(r.nameFmas), std::string_view(r.nameFsum)})
                p.hide(name);
        }
    }
    p.add(50);
    p.rules({"lnSum(0)", "lnSum(1)", "lnSum(2)", "lnSum(3)"});
    p.add(100);
    p.caption("lblSum");
    p.value({"MMAS_TTL", v.MMAS_TTL});
    p.value({"MSUM_TTL", v.MSUM_TTL});
    p.value({"FMAS_TTL", v.FMAS_TTL});
    p.value({"FSUM_TTL", v.FSUM_TTL});
    p.add(300);
    p.rules({"lnSum(4)", "lnSum(5)", "lnSum(6)", "lnSum(7)"});
    return p.take();
}

}  // namespace results

void CHishuv::PrintScreen(taxreturn::clsPrint& P) {
    using namespace results;
    if (MSUM_TTL == 0 && FSUM_TTL == 0) {
        SkipEmptyPage(P);
        return;
    }
    const int32_t year = P.heading().year;
    PrintTitle(P, "3. מס מגיע על הכנסות בשיעור רגיל");

    P.PrintString(18, kRegisteredHead, true);
    P.PrintString(58, kSpouseHead, true);
    P.NextLine(1);

    Underline(P, true);
    for (int col : {10, 50}) {
        P.PrintString(col, kIncome, true);
        P.PrintString(col + 10, kRate, true);
        P.PrintString(col + 20, kTax, true);
    }
    Underline(P, false);
    P.NextLine(1);

    int i = 0;
    for (const HishuvRow& r : hishuvRows()) {
        if (bracketTest(*this, r) != 0) {
            const std::string rate = bracketRateText(year, i);
            P.PrintString(10, Sum(this->*r.msum), false);
            P.PrintString(20, rate, false);
            P.PrintString(30, Sum(this->*r.mmas), false);
            P.PrintString(50, Sum(this->*r.fsum), false);
            P.PrintString(60, rate, false);
            P.PrintString(70, Sum(this->*r.fmas), false);
            P.NextLine(1);
        }
        ++i;
    }

    PrintRules(P, {{10, 20}, {30, 40}, {50, 60}, {70, 80}}, 1);
    P.NextLine(0.5);
    P.PrintString(5, "סה\"כ", true);
    P.PrintString(10, Sum(MSUM_TTL), true);
    P.PrintString(30, Sum(MMAS_TTL), true);
    P.PrintString(50, Sum(FSUM_TTL), true);
    P.PrintString(70, Sum(FMAS_TTL), true);
    P.NextLine(1);
    PrintRules(P, {{10, 20}, {30, 40}, {50, 60}, {70, 80}}, 2);
}

}  // namespace multiyear
