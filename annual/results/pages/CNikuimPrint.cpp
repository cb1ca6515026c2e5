// Result page 3, allowed deductions: its rows, their placing on screen and its
// printout (section 2 of the printed computation).
#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CNikuim.h"
#include "annual/results/pages/ResultPages.h"

namespace annual {

namespace results {

namespace {

using V = CNikuimValues;

const NikuimRow kRows[] = {
    {"42. אובדן כושר עבודה", 6345, 2445, &V::N112S, &V::N112H, &V::N113S, &V::N113H, "N112S", "N112H", "N113S", "N113H"},
    {"44. קרן השתלמות לעצמאים", 6345, 2445, &V::N136S, &V::N136H, &V::N137S, &V::N137H, "N136S", "N136H", "N137S", "N137H"},
    {"46. קופ\"ג קיצבה מקיפה", 6660, 2130, &V::N135S, &V::N135H, &V::N180S, &V::N180H, "N135S", "N135H", "N180S", "N180H"},
    {"47. ביטוח לאומי ומס מקביל", 6270, 2520, &V::N030S, &V::N030H, &V::N089S, &V::N089H, "N030S", "N030H", "N089S", "N089H"},
    {"48. מימון מחקר ופיתוח", 6720, 2070, &V::N005S, &V::N005H, &V::N006S, &V::N006H, "N005S", "N005H", "N006S", "N006H"},
    {"49. השקעה בחיפושי נפט", 6585, 2205, &V::N116S, &V::N116H, &V::N117S, &V::N117H, "N116S", "N116H", "N117S", "N117H"},
    {"50. השקעה בסרטים", 7080, 1710, &V::N118S, &V::N118H, &V::N119S, &V::N119H, "N118S", "N118H", "N119S", "N119H"},
};

constexpr const char* kTotal = "סה\"כ ניכויים מותרים";

}  // namespace

std::span<const NikuimRow> nikuimRows() { return kRows; }

Layout layoutNikuim(const CNikuimValues& v) {
    RowPlacer p(kNikuimTop);
    int k = 0;
    for (const NikuimRow& r : kRows) {
        const int32_t pm = v.*r.paidM, am = v.*r.allowedM, pf = v.*r.paidF, af = v.*r.allowedF;
        p.row({element("lblDet", k++)},
              {{r.namePaidM, pm}, {r.nameAllowedM, am}, {r.namePaidF, pf}, {r.nameAllowedF, af}},
              testSum({pm, am, pf, af}));
    }
    p.add(100);
    p.rules({"lnSum(0)", "lnSum(1)"});
    p.add(300);
    p.caption("lblDet(7)");
    p.value({"TTLM1", v.TTLM1});
    p.value({"TTLF1", v.TTLF1});
    p.add(kRowPitch);
    // "Less:" and what was taken off the total, each only when there is some.
    if (testSum({v.TTLM2, v.TTLM0, v.TTLF2, v.TTLF0}) != 0) {
        p.caption("lblDet(8)");
        p.add(300);
    } else {
        p.hide("lblDet(8)");
    }
    p.row({"lblDet(9)"}, {{"TTLM2", v.TTLM2}, {"TTLF2", v.TTLF2}}, testSum({v.TTLM2, v.TTLF2}));
    p.row({"lblDet(10)"}, {{"TTLM0", v.TTLM0}, {"TTLF0", v.TTLF0}}, testSum({v.TTLM0, v.TTLF0}));
    p.add(100);
    // The second total only when it differs from the first.
    if (v.TTLM3 == v.TTLM1 && v.TTLF3 == v.TTLF1) {
        p.hide("lblDet(11)");
        p.hide("TTLM3");
        p.hide("TTLF3");
        p.hide("lnSum(2)");
        p.hide("lnSum(3)");
    } else {
        p.rules({"lnSum(2)", "lnSum(3)"});
        p.add(300);
        p.caption("lblDet(11)");
        p.value({"TTLM3", v.TTLM3});
        p.value({"TTLF3", v.TTLF3});
        p.add(kRowPitch);
    }
    p.rules({"lnSum(4)", "lnSum(5)"});
    return p.take();
}

}  // namespace results

void CNikuim::PrintScreen(clsPrint& P) {
    using namespace results;
    // The page prints when some deduction was claimed (amounts paid).
    if (testSum({N136S, N135S, N030S, N005S, N116S, N118S, N112S}) == 0 &&
        testSum({N137S, N180S, N089S, N006S, N117S, N119S, N113S}) == 0) {
        SkipEmptyPage(P);
        return;
    }
    // This section stands 3 lines further down than the others.
    P.NextLine(3);
    PrintTitle(P, "2. ניכויים מותרים");

    P.PrintString(40, kRegisteredHead, true);
    P.PrintString(65, kSpouseHead, true);
    P.NextLine(1);

    Underline(P, true);
    P.PrintString(35, "סכום ששולם", true);
    P.PrintString(45, "ניכוי מותר", true);
    P.PrintString(60, "סכום ששולם", true);
    P.PrintString(70, "ניכוי מותר", true);
    Underline(P, false);
    P.NextLine(1);

    for (const NikuimRow& r : nikuimRows()) {
        const int32_t pm = this->*r.paidM, am = this->*r.allowedM, pf = this->*r.paidF, af = this->*r.allowedF;
        if (testSum({pm, am, pf, af}) == 0) continue;
        P.PrintString(7, r.caption, false);
        P.PrintString(35, Sum(pm), false);
        P.PrintString(45, Sum(am), false);
        P.PrintString(60, Sum(pf), false);
        P.PrintString(70, Sum(af), false);
        P.NextLine(1);
    }

    PrintRules(P, {{45, 55}, {70, 80}}, 1);
    P.NextLine(1);
    P.PrintString(7, kTotal, true);
    P.PrintString(45, Sum(TTLM1), true);
    P.PrintString(70, Sum(TTLF1), true);
    P.NextLine(1);

    if (testSum({TTLM2, TTLM0, TTLF2, TTLF0}) != 0) {
        P.PrintString(10, "פחות", false);
        P.NextLine(1);
    }
    if (testSum({TTLM2, TTLF2}) != 0) {
        P.PrintString(15, "נוכה מהכנסה בשיעור מס מוגבל", false);
        P.PrintString(45, Sum(TTLM2), false);
        P.PrintString(70, Sum(TTLF2), false);
        P.NextLine(1);
    }
    if (testSum({TTLM0, TTLF0}) != 0) {
        P.PrintString(15, "עודף ניכויים שלא ניתן לניכוי", false);
        P.PrintString(45, Sum(TTLM0), false);
        P.PrintString(70, Sum(TTLF0), false);
        P.NextLine(1);
    }
    if (TTLM3 != TTLM1 || TTLF3 != TTLF1) {
        PrintRules(P, {{45, 55}, {70, 80}}, 1);
        P.NextLine(1);
        P.PrintString(7, kTotal, true);
        P.PrintString(45, Sum(TTLM3), true);
        P.PrintString(70, Sum(TTLF3), true);
        P.NextLine(1);
    }
    PrintRules(P, {{45, 55}, {70, 80}}, 2);
}

}  // namespace annual
