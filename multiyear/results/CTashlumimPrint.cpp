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

#define MULTIYEAR_PAYMENT(det, cap, printCap, col, m, f, j) {det, cap, printCap, col, &V::m, &V::f, &V::j, #m, #f, #j}

const TashlumimRow kRows[] = {
    MULTIYEAR_PAYMENT(0, "64. ניכוי במקור משכר וקיצבאות :", "64. ניכוי במקור משכר וקיצבאות", 7, N042M, N042F, N042),
    MULTIYEAR_PAYMENT(1, "65. ניכוי מהכנסות אחרות :", "65. ניכוי מהכנסות אחרות", 7, N040M, N040F, N040),
    MULTIYEAR_PAYMENT(7, "66. ניכוי במקור מריבית (סעיף 18,19)", "66. ניכוי במקור מריבית (סעיף 18,19)", 7, N043M,
                      N043F, N043),
    MULTIYEAR_PAYMENT(2, "67. מס שבח שנקבע בשומה (קרן) :", "67. מס שבח שנקבע בשומה (קרן)", 7, N041M, N041F, N041),
    MULTIYEAR_PAYMENT(3, "68. מקדמות עודפות חברה משפחתית :", "68. מקדמות עודפות חברה משפחתית", 7, OdfotM, OdfotF,
                      Odfot),
    MULTIYEAR_PAYMENT(4, "מקדמות :", "מקדמות", 10, MikdamotM, MikdamotF, Mikdamot),
    MULTIYEAR_PAYMENT(5, "תשלומים (החזרים) נוספים", "תשלומים (החזרים) נוספים", 10, TashlumimM, TashlumimF, Tashlumim),
    MULTIYEAR_PAYMENT(6, "סה\"כ תשלומים על חשבון המס", "סה\"כ תשלומים על חשבון המס", 10, TTLM, TTLF, TTL),
};
#undef MULTIYEAR_PAYMENT

}  // namespace

std::span<const TashlumimRow> tashlumimRows() { return kRows; }

Layout layoutTashlumim(const CTashlumimValues& v, int32_t year) {
    return layoutPayments<CTashlumimValues>(v, kRows, year);
}

}  // namespace results

void CTashlumim::PrintScreen(taxreturn::clsPrint& P) {
    results::PrintPayments<CTashlumimValues>(P, *this, results::tashlumimRows());
}

}  // namespace multiyear
