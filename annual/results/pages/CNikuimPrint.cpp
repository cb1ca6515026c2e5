// Result page 3, allowed deductions: its rows, their placing on screen and its
// printout (section 2 of the printed computation).
#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CNikuim.h"
#include "annual/results/pages/ResultPages.h"
#include "taxreturn/results/IncomeRows.h"

namespace annual {

namespace results {

namespace {

using V = CNikuimValues;

// Each entry holds the label, two numbers (adding up to 8790 in every row here), and then pointers
// to the registered spouse's paid (S) and allowed (H) members and the spouse's paid and allowed
// members, with their names. Row 42 uses N112/N113, which are declared last in CNikuimValues, yet
// it comes first here: print order follows this table, not the struct.
const NikuimRow kRows[] = {
    {"42. אובדן כושר עבודה", 6345, 2445, &V::N112S, &V::N112H, &V::N113S, &V::N113H, "N112S", "N112H", "N113S", "N113H"},
    {"44. קרן השתלמות לעצמאים", 6345, 2445, &V::N136S, &V::N136H, &V::N137S, &V::N137H, "N136S", "N136H", "N137S", "N137H"},
    {"46. קופ\"ג קיצבה מקיפה", 6660, 2130, &V::N135S, &V::N135H, &V::N180S, &V::N180H, "N135S", "N135H", "N180S", "N180H"},
    {"47. ביטוח לאומי ומס מקביל", 6270, 2520, &V::N030S, &V::N030H, &V::N089S, &V::N089H, "N030S", "N030H", "N089S", "N089H"},
    {"48. מימון מחקר ופיתוח", 6720, 2070, &V::N005S, &V::N005H, &V::N006S, &V::N006H, "N005S", "N005H", "N006S", "N006H"},
    {"49. השקעה בחיפושי נפט", 6585, 2205, &V::N116S, &V::N116H, &V::N117S, &V::N117H, "N116S", "N116H", "N117S", "N117H"},
    {"50. השקעה בסרטים", 7080, 1710, &V::N118S, &V::N118H, &V::N119S, &V::N119H, "N118S", "N118H", "N119S", "N119H"},
};

// Label of the total line printed after the rows.
constexpr const char* kTotal = "סה\"כ ניכויים מותרים";

}  // namespace

// A static span shared by the screen layout and the printout; it stays valid for the whole run.
std::span<const NikuimRow> nikuimRows() { return kRows; }

Layout layoutNikuim(const CNikuimValues& v) { return layoutDeductions<CNikuimValues>(v, nikuimRows(), kNikuimTop); }

}  // namespace results

// Prints section 2 from this page's values with the shared row table and total label.
void CNikuim::PrintScreen(clsPrint& P) {
    results::PrintDeductions<CNikuimValues>(P, *this, results::nikuimRows(), results::kTotal);
}

}  // namespace annual
