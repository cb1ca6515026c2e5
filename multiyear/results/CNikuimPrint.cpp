// Result page 3, allowed deductions: its rows, their placing on screen and its
// printout (section 2 of the printed computation).
#include "multiyear/results/CNikuim.h"
#include "multiyear/results/ResultPages.h"
#include "taxreturn/print/clsPrint.h"

namespace multiyear {

namespace results {

namespace {

using V = CNikuimValues;

const NikuimRow kRows[] = {
    {"30. קרן השתלמות לעצמאים", &V::N136S, &V::N136H, &V::N137S, &V::N137H, "N136S", "N136H", "N137S", "N137H"},
    {"32. קופת תגמולים", &V::N031S, &V::N031H, &V::N084S, &V::N084H, "N031S", "N031H", "N084S", "N084H"},
    {"33. קופ\"ג קיצבה", &V::N035S, &V::N035H, &V::N080S, &V::N080H, "N035S", "N035H", "N080S", "N080H"},
    {"34. קופ\"ג קיצבה מקיפה", &V::N135S, &V::N135H, &V::N180S, &V::N180H, "N135S", "N135H", "N180S", "N180H"},
    {"35. ביטוח לאומי ומס מקביל", &V::N030S, &V::N030H, &V::N089S, &V::N089H, "N030S", "N030H", "N089S", "N089H"},
    {"36. מימון מחקר ופיתוח", &V::N005S, &V::N005H, &V::N006S, &V::N006H, "N005S", "N005H", "N006S", "N006H"},
    {"37. השקעה בחיפושי נפט", &V::N116S, &V::N116H, &V::N117S, &V::N117H, "N116S", "N116H", "N117S", "N117H"},
    {"38. השקעה בסרטים", &V::N118S, &V::N118H, &V::N119S, &V::N119H, "N118S", "N118H", "N119S", "N119H"},
};

int64_t rowTest(const CNikuimValues& v, const NikuimRow& r) {
    return testSum({v.*r.paidM, v.*r.allowedM, v.*r.paidF, v.*r.allowedF});
}

// Whether the regular-rate part differs from the total for either spouse.
bool regularDiffers(const CNikuimValues& v) { return v.TTLM3 != v.TTLM1 || v.TTLF3 != v.TTLF1; }

}  // namespace

std::span<const NikuimRow> nikuimRows() { return kRows; }

Layout layoutNikuim(const CNikuimValues& v) {
    RowPlacer p(kNikuimTop);
    int k = 0;
    for (const NikuimRow& r : kRows)
        p.row({element("lblDet", k++)},
              {{r.namePaidM, v.*r.paidM}, {r.nameAllowedM, v.*r.allowedM}, {r.namePaidF, v.*r.paidF},
               {r.nameAllowedF, v.*r.allowedF}},
              rowTest(v, r));
    p.add(100);
    p.rules({"lnSum(0)", "lnSum(1)"});
    p.add(300);
    p.caption("lblDet(8)");
    p.value({"TTLM1", v.TTLM1});
    p.value({"TTLF1", v.TTLF1});
    p.add(kRowPitch);

    if (testSum({v.TTLM2, v.TTLM0, v.TTLF2, v.TTLF0}) != 0) {
        p.caption("lblDet(9)");
        p.add(300);
    } else {
        p.hide("lblDet(9)");
    }
    p.row({"lblDet(10)"}, {{"TTLM2", v.TTLM2}, {"TTLF2", v.TTLF2}}, testSum({v.TTLM2, v.TTLF2}));
    p.row({"lblDet(11)"}, {{"TTLM0", v.TTLM0}, {"TTLF0", v.TTLF0}}, testSum({v.TTLM0, v.TTLF0}));
    p.add(100);

    if (regularDiffers(v)) {
        p.rules({"lnSum(2)", "lnSum(3)"});
        p.add(300);
        p.caption("lblDet(12)");
        p.value({"TTLM3", v.TTLM3});
        p.value({"TTLF3", v.TTLF3});
        p.add(kRowPitch);
    } else {
        for (const char* n : {"lblDet(12)", "TTLM3", "TTLF3", "lnSum(2)", "lnSum(3)"}) p.hide(n);
    }
    p.rules({"lnSum(4)", "lnSum(5)"});
    return p.take();
}

}  // namespace results

void CNikuim::PrintScreen(taxreturn::clsPrint& P) {
    using namespace results;
    // Only the amounts paid decide: allowed amounts without a payment are not printed.
    int64_t paidM = 0, paidF = 0;
    for (const NikuimRow& r : nikuimRows()) {
        paidM += this->*r.paidM;
        paidF += this->*r.paidF;
    }
    if (paidM == 0 && paidF == 0) {
        SkipEmptyPage(P);
        return;
    }
    P.NextLine(3);
    PrintTitle(P, "2. ניכויים מותרים");

    P.PrintString(40, kRegisteredHead, true);
    P.PrintString(65, kSpouseHead, true);
    P.NextLine(1);
    Underline(P, true);
    for (int col : {35, 60}) {
        P.PrintString(col, "סכום ששולם", true);
        P.PrintString(col + 10, "ניכוי מותר", true);
    }
    Underline(P, false);
    P.NextLine(1);

    for (const NikuimRow& r : nikuimRows()) {
        if (rowTest(*this, r) == 0) continue;
        P.PrintString(7, r.caption, false);
        P.PrintString(35, Sum(this->*r.paidM), false);
        P.PrintString(45, Sum(this->*r.allowedM), false);
        P.PrintString(60, Sum(this->*r.paidF), false);
        P.PrintString(70, Sum(this->*r.allowedF), false);
        P.NextLine(1);
    }

    PrintRules(P, {{45, 55}, {70, 80}}, 1);
    P.NextLine(1);
    P.PrintString(7, kNikuimTotal, true);
    P.PrintString(45, Sum(TTLM1), true);
    P.PrintString(70, Sum(TTLF1), true);
    P.NextLine(1);

    if (testSum({TTLM2, TTLM0, TTLF2, TTLF0}) != 0) {
        P.PrintString(10, "פחות", false);
        P.NextLine(1);
    }
    if (testSum({TTLM2, TTLF2}) != 0) {
        P.PrintString(15, kNikuimLimited, false);
        P.PrintString(45, Sum(TTLM2), false);
        P.PrintString(70, Sum(TTLF2), false);
        P.NextLine(1);
    }
    if (testSum({TTLM0, TTLF0}) != 0) {
        P.PrintString(15, kNikuimExcess, false);
        P.PrintString(45, Sum(TTLM0), false);
        P.PrintString(70, Sum(TTLF0), false);
        P.NextLine(1);
    }
    if (regularDiffers(*this)) {
        PrintRules(P, {{45, 55}, {70, 80}}, 1);
        P.NextLine(1);
        // The printout names the regular-rate part with the first total's caption.
        P.PrintString(7, kNikuimTotal, true);
        P.PrintString(45, Sum(TTLM3), true);
        P.PrintString(70, Sum(TTLF3), true);
        P.NextLine(1);
    }
    PrintRules(P, {{45, 55}, {70, 80}}, 2);
}

}  // namespace multiyear
