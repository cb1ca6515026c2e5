// Result page 7, the payments on account of the tax: its rows, their values
// on screen (a fixed layout: nothing moves or hides) and its printout (section
// 6 of the printed computation, left out when the joint total is 0).
#include <string>

#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CTashlumim.h"
#include "annual/results/pages/ResultPages6to8.h"
#include "platform/value/value.h"

namespace annual {

namespace results {

namespace {

using V = CTashlumimValues;

const TashlumimRow kRows[] = {
    {0, "75. ניכוי במקור משכר וקיצבאות :", "75. ניכוי במקור משכר וקיצבאות", 7, &V::N042M, &V::N042F, &V::N042,
     "N042M", "N042F", "N042"},
    {1, "76. ניכוי מהכנסות אחרות :", "76. ניכוי מהכנסות אחרות", 7, &V::N040M, &V::N040F, &V::N040, "N040M",
     "N040F", "N040"},
    {7, "77. ניכוי במקור מריבית (סעיף 18,19)", "77. ניכוי במקור מריבית (סעיף 18,19)", 7, &V::N043M, &V::N043F,
     &V::N043, "N043M", "N043F", "N043"},
    {2, "78. מס שבח שנקבע בשומה (קרן) :", "78. מס שבח שנקבע בשומה (קרן)", 7, &V::N041M, &V::N041F, &V::N041,
     "N041M", "N041F", "N041"},
    {3, "79. מקדמות עודפות חברה משפחתית :", "79. מקדמות עודפות חברה משפחתית", 7, &V::OdfotM, &V::OdfotF,
     &V::Odfot, "OdfotM", "OdfotF", "Odfot"},
    {4, "מקדמות :", "מקדמות", 10, &V::MikdamotM, &V::MikdamotF, &V::Mikdamot, "MikdamotM", "MikdamotF",
     "Mikdamot"},
    {5, "תשלומים (החזרים) נוספים", "תשלומים (החזרים) נוספים", 10, &V::TashlumimM, &V::TashlumimF, &V::Tashlumim,
     "TashlumimM", "TashlumimF", "Tashlumim"},
    {6, "סה\"כ תשלומים על חשבון המס", "סה\"כ תשלומים על חשבון המס", 10, &V::TTLM, &V::TTLF, &V::TTL, "TTLM",
     "TTLF", "TTL"},
};

constexpr int kCols[] = {40, 55, 70};

void printRow(clsPrint& P, const CTashlumimValues& v, const TashlumimRow& r, bool bold) {
    P.PrintString(r.printCol, r.printCaption, bold);
    P.PrintString(kCols[0], Sum(v.*r.m), bold);
    P.PrintString(kCols[1], Sum(v.*r.f), bold);
    P.PrintString(kCols[2], Sum(v.*r.joint), bold);
    P.NextLine(1);
}

}  // namespace

std::span<const TashlumimRow> tashlumimRows() { return kRows; }

Layout layoutTashlumim(const CTashlumimValues& v, int32_t yearVarnel) {
    Layout steps;
    steps.push_back(LabelOp{"lblDetHead", true, std::nullopt, kTashlumimTitle + std::to_string(yearVarnel), false});
    for (const TashlumimRow& r : kRows)
        for (const Cell& c : {Cell{r.nameM, v.*r.m}, Cell{r.nameF, v.*r.f}, Cell{r.nameJoint, v.*r.joint}})
            steps.push_back(LabelOp{std::string(c.name), true, std::nullopt, Sum(c.amount), false});
    return steps;
}

}  // namespace results

void CTashlumim::PrintScreen(clsPrint& P) {
    using namespace results;
    // The joint total decides, also when the spouses' totals cancel out.
    if (TTL == 0) {
        SkipEmptyPage(P);
        return;
    }
    PrintTitle(P, "6. " + std::string(kTashlumimTitle) + std::to_string(P.heading().year));
    Underline(P, true);
    P.PrintString(40, kRegisteredHead, true);
    P.PrintString(55, kSpouseHead, true);
    P.PrintString(70, "סה\"כ", true);
    Underline(P, false);
    P.NextLine(1);

    const auto rows = tashlumimRows();
    for (size_t n = 0; n + 1 < rows.size(); ++n) printRow(P, *this, rows[n], false);
    PrintRules(P, {{40, 50}, {55, 65}, {70, 80}}, 1);
    P.NextLine(0.5);
    printRow(P, *this, rows.back(), true);
    PrintRules(P, {{40, 50}, {55, 65}, {70, 80}}, 2);
}

}  // namespace annual
