// Result page 2, incomes at regular rates: its rows, their placing on screen
// and its printout (section 1 of the printed computation).
#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CHachnasot.h"
#include "annual/results/pages/ResultPages.h"
#include "taxreturn/results/IncomeRows.h"

namespace annual {

namespace results {

namespace {

using V = CHachnasotValues;

// One entry per income section, in screen and print order. Each entry holds the screen label, two
// numbers, the print label, the registered spouse's member, then the spouse's member, and the two
// member names as text. In every row here the two numbers add up to 8550. Both layoutIncomes and
// PrintIncomes read this same table, so a row added, removed or moved here changes the screen and
// the printout together.
const HachnasotRow kRows[] = {
    {"סעיף 1 - עסק ומשלח יד", 6450, 2100, "סעיף 1 - עסק ומשלח יד", &V::N150, &V::N170, "N150", "N170"},
    {"סעיף 2 - תקבולים מביטוח לאומי", 5625, 2925, "סעיף 2 - תקבולים מביטוח לאומי", &V::N250, &V::N270, "N250", "N270"},
    {"סעיף 3 - משכורת", 7035, 1515, "סעיף 3 - משכורת", &V::N158, &V::N172, "N158", "N172"},
    {"סעיף 4 - עבודה במשמרות בתעשיה", 5505, 3045, "סעיף 4 - עבודה במשמרות בתעשיה", &V::N068, &V::N069, "N068", "N069"},
    {"סעיף 5א - הסכום החייב במס של קצבאות", 4455, 4095, "סעיף 5א - הסכום החייב במס של קצבאות", &V::N258, &V::N272, "N258", "N272"},
    {"סעיף 5ב - פריסת מענק פרישה משנים קודמות", 4455, 4095, "סעיף 5ב - פריסת מענק פרישה משנים קודמות", &V::N358, &V::N372, "N358", "N372"},
    {"סעיף 6 - השכרת נכס ששימש בעסק מעל 10 שנים", 4275, 4275, "סעיף 6 - השכרת נכס ששימש בעסק מעל 10 שנים", &V::N120, &V::N220, "N120", "N220"},
    {"סעיף 7 - הכנסות אחרות מיגיעה אישית", 5100, 3450, "סעיף 7 - הכנסות אחרות מיגיעה אישית", &V::YegiaM, &V::YegiaF, "YegiaM", "YegiaF"},
    {"סעיף 8 - נכס בית", 7020, 1530, "סעיף 8 - נכס בית", &V::N201, &V::N301, "N201", "N301"},
    {"סעיף 9 - חברת בית", 6780, 1770, "סעיף 9 - חברת בית", &V::N202, &V::N302, "N202", "N302"},
    {"סעיף 10 - חברה משפחתית", 6270, 2280, "סעיף 10 - חברה משפחתית", &V::N204, &V::N304, "N204", "N304"},
    {"סעיף 11 - הכנסות אחרות לא מיגיעה אישית", 4680, 3870, "סעיף 11 - הכנסות אחרות לא מיגיעה אישית", &V::N205, &V::N305, "N205", "N305"},
    {"סעיף 12 - פטנט / לאחר פטירה", 5880, 2670, "סעיף 12 - פטנט/לאחר פטירה", &V::N214A, &V::N314A, "N214A", "N314A"},
    {"סעיף 18 - ריבית אג\"ח", 6600, 1950, "סעיף 18 - ריבית אג\"ח", &V::N213A, &V::N313A, "N213A", "N313A"},
    {"סעיף 25 - אחרת במס מוגבל", 6120, 2430, "סעיף 25 - אחרת במס מוגבל", &V::AcheretMB1, &V::AcheretFB1, "AcheretMB1", "AcheretFB1"},
    {"סעיף 30 - רווח הון ריאלי", 6270, 2280, "סעיף 30 - רווח הון ריאלי", &V::RealiM, &V::RealiF, "RealiM", "RealiF"},
};

// Label of the closing total line; only the printout uses it, since the screen layout takes
// kHachnasotTotalDet.
constexpr const char* kTotal = "סה\"כ הכנסה בשיעורי מס רגילים";

}  // namespace

// A span over the static table, valid for the whole run, so callers may keep it.
std::span<const HachnasotRow> hachnasotRows() { return kRows; }

// Places the rows on screen from a given set of values, starting at kHachnasotTop; the page's own
// values are not read here.
Layout layoutHachnasot(const CHachnasotValues& v) {
    return layoutIncomes<CHachnasotValues>(v, hachnasotRows(), kHachnasotTop, kHachnasotTotalDet);
}

}  // namespace results

// Prints section 1 from this page's values, using the same row table as the screen.
void CHachnasot::PrintScreen(clsPrint& P) {
    results::PrintIncomes<CHachnasotValues>(P, *this, results::hachnasotRows(), results::kTotal);
}

}  // namespace annual
