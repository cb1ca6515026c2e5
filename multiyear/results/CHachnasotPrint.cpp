// Result page 2, incomes at regular rates: its rows, their placing on screen
// and its printout (section 1 of the printed computation).
#include "multiyear/results/CHachnasot.h"
#include "multiyear/results/ResultPages.h"
#include "taxreturn/results/IncomeRows.h"
#include "taxreturn/print/clsPrint.h"

namespace multiyear {

namespace results {

namespace {

using V = CHachnasotValues;

// Each row gives two captions (the second is the printed one, as the row-13 note shows), then
// pointers to the registered spouse's and the spouse's members of CHachnasotValues and those
// members' names. The rows keep the members' order and jump from section 14 to 23 and 25, matching
// the struct.
const HachnasotRow kRows[] = {
    {"סעיף 1 - עסק ומשלח יד", "סעיף 1 - עסק ומשלח יד", &V::N150, &V::N170, "N150", "N170"},
    {"סעיף 2 - תקבולים מביטוח לאומי", "סעיף 2 - תקבולים מביטוח לאומי", &V::N250, &V::N270, "N250", "N270"},
    {"סעיף 3 - משכורת", "סעיף 3 - משכורת", &V::N158, &V::N172, "N158", "N172"},
    {"סעיף 4 - עבודה במשמרות בתעשיה", "סעיף 4 - עבודה במשמרות בתעשיה", &V::N068, &V::N069, "N068", "N069"},
    {"סעיף 5א - הסכום החייב במס של קצבאות", "סעיף 5א - הסכום החייב במס של קצבאות", &V::N258, &V::N272, "N258",
     "N272"},
    {"סעיף 5ב - פריסת מענק פרישה משנים קודמות", "סעיף 5ב - פריסת מענק פרישה משנים קודמות", &V::N358, &V::N372,
     "N358", "N372"},
    {"סעיף 6 - השכרת נכס ששימש בעסק מעל 10 שנים", "סעיף 6 - השכרת נכס ששימש בעסק מעל 10 שנים", &V::N120,
     &V::N220, "N120", "N220"},
    {"סעיף 7 - הכנסות אחרות מיגיעה אישית", "סעיף 7 - הכנסות אחרות מיגיעה אישית", &V::YegiaM, &V::YegiaF,
     "YegiaM", "YegiaF"},
    {"סעיף 8 - נכס בית", "סעיף 8 - נכס בית", &V::N201, &V::N301, "N201", "N301"},
    {"סעיף 9 - חברת בית", "סעיף 9 - חברת בית", &V::N202, &V::N302, "N202", "N302"},
    {"סעיף 10 - חברה משפחתית", "סעיף 10 - חברה משפחתית", &V::N204, &V::N304, "N204", "N304"},
    {"סעיף 11 - הכנסות אחרות לא מיגיעה אישית", "סעיף 11 - הכנסות אחרות לא מיגיעה אישית", &V::N205, &V::N305,
     "N205", "N305"},
    {"סעיף 12 - דמי מפתח", "סעיף 12 - דמי מפתח", &V::N210A, &V::N310A, "N210A", "N310A"},
    // The printout has always had the patent row without the blanks.
    {"סעיף 13 - פטנט / לאחר פטירה", "סעיף 13 - פטנט/לאחר פטירה", &V::N214A, &V::N314A, "N214A", "N314A"},
    {"סעיף 14 - ריבית אג\"ח", "סעיף 14 - ריבית אג\"ח", &V::N213A, &V::N313A, "N213A", "N313A"},
    {"סעיף 23 - אחרת במס מוגבל", "סעיף 23 - אחרת במס מוגבל", &V::AcheretMB1, &V::AcheretFB1, "AcheretMB1",
     "AcheretFB1"},
    {"סעיף 25 - רווח הון ריאלי", "סעיף 25 - רווח הון ריאלי", &V::RealiM, &V::RealiF, "RealiM", "RealiF"},
};

}  // namespace

// A span over the static array, so it stays valid after the call. Screen and print both take their
// rows from here, so they always share one row set.
std::span<const HachnasotRow> hachnasotRows() { return kRows; }

// Places every row of v starting at kHachnasotTop, with the total line under kHachnasotTotalDet.
Layout layoutHachnasot(const CHachnasotValues& v) {
    return layoutIncomes<CHachnasotValues>(v, hachnasotRows(), kHachnasotTop, kHachnasotTotalDet);
}

}  // namespace results

// Prints the same rows, reading the values through the page itself, with the total text
// kHachnasotTotal.
void CHachnasot::PrintScreen(taxreturn::clsPrint& P) {
    results::PrintIncomes<CHachnasotValues>(P, *this, results::hachnasotRows(), results::kHachnasotTotal);
}

}  // namespace multiyear
