// Result page 7, the payments on account of the tax: its rows, their values
// on screen (a fixed layout: nothing moves or hides) and its printout (section
// 6 of the printed computation, left out when the joint total is 0).
#include <string>

#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CTashlumim.h"
#include "annual/results/pages/ResultPages6to8.h"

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

}  // namespace

std::span<const TashlumimRow> tashlumimRows() { return kRows; }

Layout layoutTashlumim(const CTashlumimValues& v, int32_t yearVarnel) {
    return layoutPayments<CTashlumimValues>(v, kRows, yearVarnel);
}

}  // namespace results

// The joint total decides, also when the spouses' totals cancel out.
void CTashlumim::PrintScreen(clsPrint& P) {
    results::PrintPayments<CTashlumimValues>(P, *this, results::tashlumimRows());
}

}  // namespace annual
