// Result page 7, the payments on account of the tax: its rows, their values on
// screen (a fixed layout: nothing moves or hides) and its printout (section 6
// of the printed computation, left out when the joint total is 0).
#include <string>

#include "multiyear/results/CTashlumim.h"
#include "multiyear/results/ResultPages.h"
#include "taxreturn/print/clsPrint.h"

namespace multiyear {

namespace results {

namespace {

using V = CTashlumimValues;

#define MULTIYEAR_PAYMENT(det, cap, printCap, col, left, width, top, captionTop, m, f, j) \
    {det, cap, printCap, col, left, width, top, captionTop, &V::m, &V::f, &V::j, #m, #f, #j}

const TashlumimRow kRows[] = {
    MULTIYEAR_PAYMENT(0, "64. ניכוי במקור משכר וקיצבאות :", "64. ניכוי במקור משכר וקיצבאות", 7, 5655, 3060, 1000,
                      1000, N042M, N042F, N042),
    MULTIYEAR_PAYMENT(1, "65. ניכוי מהכנסות אחרות :", "65. ניכוי מהכנסות אחרות", 7, 5520, 3195, 1450, 1450, N040M,
                      N040F, N040),
    MULTIYEAR_PAYMENT(7, "66. ניכוי במקור מריבית (סעיף 18,19)", "66. ניכוי במקור מריבית (סעיף 18,19)", 7, 5280,
                      3435, 2000, 1995, N043M, N043F, N043),
    MULTIYEAR_PAYMENT(2, "67. מס שבח שנקבע בשומה (קרן) :", "67. מס שבח שנקבע בשומה (קרן)", 7, 5760, 2970, 2500, 2500,
                      N041M, N041F, N041),
    MULTIYEAR_PAYMENT(3, "68. מקדמות עודפות חברה משפחתית :", "68. מקדמות עודפות חברה משפחתית", 7, 5520, 3195, 3000,
                      3000, OdfotM, OdfotF, Odfot),
    MULTIYEAR_PAYMENT(4, "מקדמות :", "מקדמות", 10, 6120, 2235, 3500, 3500, MikdamotM, MikdamotF, Mikdamot),
    MULTIYEAR_PAYMENT(5, "תשלומים (החזרים) נוספים", "תשלומים (החזרים) נוספים", 10, 5520, 2835, 4000, 4000, TashlumimM,
                      TashlumimF, Tashlumim),
    MULTIYEAR_PAYMENT(6, "סה\"כ תשלומים על חשבון המס", "סה\"כ תשלומים על חשבון המס", 10, 5520, 2835, 4750, 4750, TTLM,
                      TTLF, TTL),
};
#undef MULTIYEAR_PAYMENT

constexpr int kCols[] = {40, 55, 70};

void printRow(taxreturn::clsPrint& P, const CTashlumimValues& v, const TashlumimRow& r, bool bold) {
    P.PrintString(r.printCol, r.printCaption, bold);
    P.PrintString(kCols[0], Sum(v.*r.m), bold);
    P.PrintString(kCols[1], Sum(v.*r.f), bold);
    P.PrintString(kCols[2], Sum(v.*r.joint), bold);
    P.NextLine(1);
}

}  // namespace

std::span<const TashlumimRow> tashlumimRows() { return kRows; }

Layout layoutTashlumim(const CTashlumimValues& v, int32_t year) {
    Layout steps;
    steps.push_back(LabelOp{"lblDetHead", true, std::nullopt, kTashlumimTitle + std::to_string(year), false});
    for (const TashlumimRow& r : kRows)
        for (const Cell& c : {Cell{r.nameM, v.*r.m}, Cell{r.nameF, v.*r.f}, Cell{r.nameJoint, v.*r.joint}})
            steps.push_back(LabelOp{std::string(c.name), true, std::nullopt, Sum(c.amount), false});
    return steps;
}

}  // namespace results

void CTashlumim::PrintScreen(taxreturn::clsPrint& P) {
    using namespace results;
    // The joint total decides, also when the spouses' totals cancel out.
    if (TTL == 0) {
        SkipEmptyPage(P);
        return;
    }
    PrintTitle(P, "6. " + std::string(kTashlumimTitle) + std::to_string(P.heading().year));
    Underline(P, true);
    P.PrintString(kCols[0], kRegisteredHead, true);
    P.PrintString(kCols[1], kSpouseHead, true);
    P.PrintString(kCols[2], "סה\"כ", true);
    Underline(P, false);
    P.NextLine(1);

    const auto rows = tashlumimRows();
    for (size_t n = 0; n + 1 < rows.size(); ++n) printRow(P, *this, rows[n], false);
    PrintRules(P, {{40, 50}, {55, 65}, {70, 80}}, 1);
    P.NextLine(0.5);
    printRow(P, *this, rows.back(), true);
    PrintRules(P, {{40, 50}, {55, 65}, {70, 80}}, 2);
}

}  // namespace multiyear
