// Result page 3, allowed deductions: its rows, their placing on screen and its
// printout (section 2 of the printed computation).
#include "multiyear/results/CNikuim.h"
#include "multiyear/results/ResultPages.h"
#include "taxreturn/results/IncomeRows.h"
#include "taxreturn/print/clsPrint.h"

namespace multiyear {

namespace results {

namespace {

using V = CNikuimValues;

// One row per deduction line, 30 and 32 to 38, with each spouse's paid and allowed members and
// their names as strings. The strings name the value labels, so each must spell its member
// exactly.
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

}  // namespace

std::span<const NikuimRow> nikuimRows() { return kRows; }

// Places the eight rows from top 1000 by both spouses' values.
Layout layoutNikuim(const CNikuimValues& v) { return layoutDeductions<CNikuimValues>(v, nikuimRows(), kNikuimTop); }

}  // namespace results

void CNikuim::PrintScreen(taxreturn::clsPrint& P) {
    // The table and the caption of the totals line go to the shared deductions printout, which
    // reads this page's values.
    results::PrintDeductions<CNikuimValues>(P, *this, results::nikuimRows(), results::kNikuimTotal);
}

}  // namespace multiyear
