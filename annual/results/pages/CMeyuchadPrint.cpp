// Result page 5, special-rate income: its rows, their placing on screen and its
// printout (section 4 of the printed computation). Each row is an income code
// of one spouse: gross income, set-off, net income, rate and tax. Codes 222,
// 225 and 227 have no gross income and no set-off; they belong to the
// registered spouse.
#include <iterator>
#include <string>

#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CMeyuchad.h"
#include "annual/results/pages/ResultPages.h"
#include "taxreturn/results/SpecialRows.h"

namespace annual {

namespace results {

namespace {

using V = CMeyuchadRows;

// Each entry holds the code, the spouse flag, member pointers for gross income, set-off, net
// income, rate and tax, the gross member's name, and two labels. All 15 registered-spouse rows
// (flag false) come first, then the 12 spouse rows (flag true). spouseRow depends on this order,
// because it takes the first flagged row as the start of the spouse's block. Codes 222, 225 and
// 227 carry null gross and set-off pointers and a null name, so any code reading a row must check
// them before use. The table's order is the screen and print order.
const MeyuchadRow kRows[] = {
    {"214B", false, &V::N214B, &V::NIKUY_214B, &V::NET_214B, &V::RATE_214B, &V::MAS_214B, "N214B",
     "12. פטנט/לאחר פטירה", "12. פטנט/לאחר פטירה"},
    {"211", false, &V::N211, &V::NIKUY_211, &V::NET_211, &V::RATE_211, &V::MAS_211, "N211",
     "13. רווח מני\"ע ודיב.", "13. רווח מני\"ע ודיב."},
    {"228", false, &V::N228, &V::NIKUY_228, &V::NET_228, &V::RATE_228, &V::MAS_228, "N228",
     "14. ריבית וקופת\"ג", "14. ריבית וקופת\"ג"},
    {"257", false, &V::N257, &V::NIKUY_257, &V::NET_257, &V::RATE_257, &V::MAS_257, "N257",
     "15. ריבית ני\"ע וקופת\"ג", "15. ריבית ני\"ע ועמלות"},
    {"241", false, &V::N241, &V::NIKUY_241, &V::NET_241, &V::RATE_241, &V::MAS_241, "N241",
     "16. דיבידנד", "16. דיבידנד"},
    {"212", false, &V::N212, &V::NIKUY_212, &V::NET_212, &V::RATE_212, &V::MAS_212, "N212",
     "17. דיבידנד/רווח הון", "17. דיבידנד/רווח הון 30%"},
    {"213B", false, &V::N213B, &V::NIKUY_213B, &V::NET_213B, &V::RATE_213B, &V::MAS_213B, "N213B",
     "18. ריבית/דיבידנד זרים", "18. ריבית/דיבידנד זרים 35%"},
    {"217", false, &V::N217, &V::NIKUY_217, &V::NET_217, &V::RATE_217, &V::MAS_217, "N217",
     "19. ריבית פקדון/חסכון", "19. ריבית פקדון/חיסכון 15%"},
    {"226", false, &V::N226, &V::NIKUY_226, &V::NET_226, &V::RATE_226, &V::MAS_226, "N226",
     "20. ריבית פקדון/חסכון", "20. ריבית פקדון/חיסכון 20%"},
    {"242", false, &V::N242, &V::NIKUY_242, &V::NET_242, &V::RATE_242, &V::MAS_242, "N242",
     "21. ריבית פקדון/חסכון", "21. ריבית פקדון/חיסכון 25%"},
    {"222", false, nullptr, nullptr, &V::NET_222, &V::RATE_222, &V::MAS_222, nullptr,
     "22. שכ\"ד למגורים", "22. שכ\"ד למגורים"},
    {"225", false, nullptr, nullptr, &V::NET_225, &V::RATE_225, &V::MAS_225, nullptr,
     "23. שכ\"ד מחו\"ל", "23. שכ\"ד מחו\"ל"},
    {"227", false, nullptr, nullptr, &V::NET_227, &V::RATE_227, &V::MAS_227, nullptr,
     "24. הימורים, הגרלות ופרסים", "24. הימורים, הגרלות ופרסים"},
    {"AcheretM", false, &V::AcheretM, &V::NIKUY_AcheretM, &V::NET_AcheretM, &V::RATE_AcheretM, &V::MAS_AcheretM,
     "AcheretM", "25. הכנסה אחרת", "25. הכנסה אחרת"},
    {"InflaM", false, &V::InflaM, &V::NIKUY_InflaM, &V::NET_InflaM, &V::RATE_InflaM, &V::MAS_InflaM, "InflaM",
     "32. סכום אינפלציוני", "32. סכום אינפלציוני"},

    {"314B", true, &V::N314B, &V::NIKUY_314B, &V::NET_314B, &V::RATE_314B, &V::MAS_314B, "N314B",
     "12. פטנט/לאחר פטירה", "12. פטנט/לאחר פטירה"},
    {"311", true, &V::N311, &V::NIKUY_311, &V::NET_311, &V::RATE_311, &V::MAS_311, "N311",
     "13. רווח מני\"ע ודיב.", "13. רווח מני\"ע ודיב."},
    {"328", true, &V::N328, &V::NIKUY_328, &V::NET_328, &V::RATE_328, &V::MAS_328, "N328",
     "14. ריבית וקופת\"ג", "14. ריבית וקופת\"ג"},
    {"357", true, &V::N357, &V::NIKUY_357, &V::NET_357, &V::RATE_357, &V::MAS_357, "N357",
     "15. ריבית ני\"ע וקופת\"ג", "15. ריבית  ני\"ע ועמלות"},
    {"341", true, &V::N341, &V::NIKUY_341, &V::NET_341, &V::RATE_341, &V::MAS_341, "N341",
     "16. דיבידנד", "16. דיבידנד"},
    {"312", true, &V::N312, &V::NIKUY_312, &V::NET_312, &V::RATE_312, &V::MAS_312, "N312",
     "17. דיבידנד/רווח הון", "17. דיבידנד/רווח הון 30%"},
    {"313B", true, &V::N313B, &V::NIKUY_313B, &V::NET_313B, &V::RATE_313B, &V::MAS_313B, "N313B",
     "18. ריבית/דיבידנד זרים", "18. ריבית/דיבידנד זרים 35%"},
    {"317", true, &V::N317, &V::NIKUY_317, &V::NET_317, &V::RATE_317, &V::MAS_317, "N317",
     "19. ריבית פקדון/חסכון", "19. ריבית פקדון/חיסכון 15%"},
    {"326", true, &V::N326, &V::NIKUY_326, &V::NET_326, &V::RATE_326, &V::MAS_326, "N326",
     "20. ריבית פקדון/חסכון", "20. ריבית פקדון/חיסכון 20%"},
    {"342", true, &V::N342, &V::NIKUY_342, &V::NET_342, &V::RATE_342, &V::MAS_342, "N342",
     "21. ריבית פקדון/חסכון", "21. ריבית פקדון/חיסכון 25%"},
    {"AcheretF", true, &V::AcheretF, &V::NIKUY_AcheretF, &V::NET_AcheretF, &V::RATE_AcheretF, &V::MAS_AcheretF,
     "AcheretF", "25. הכנסה אחרת", "25. הכנסה אחרת"},
    {"InflaF", true, &V::InflaF, &V::NIKUY_InflaF, &V::NET_InflaF, &V::RATE_InflaF, &V::MAS_InflaF, "InflaF",
     "32. סכום אינפלציוני", "32. סכום אינפלציוני"},
};

// A row is shown when its income is there: set-off plus net (after a
// computation the gross income), or the net alone where there is no set-off.
// The first of the spouse's rows.
size_t spouseRow() {
    // Linear scan for the first flagged row. With the table as written, k stops at 15, where 314B
    // begins. If no row were flagged, k would reach the table size (27), leaving the spouse's
    // block empty.
    size_t k = 0;
    while (k < std::size(kRows) && !kRows[k].spouse) ++k;
    // Recomputed on each call; the table is fixed, so every call returns the same index.
    return k;
}

}  // namespace

// A span over the whole static table, both spouses' rows included; it stays valid for the run.
std::span<const MeyuchadRow> meyuchadRows() { return kRows; }

// Builds a row's display name by passing the caller's prefix and the row to specialName.
std::string meyuchadName(const char* prefix, const MeyuchadRow& r) { return specialName(prefix, r); }

// Lays out the rows from the given values, with spouseRow marking where the spouse's rows begin,
// starting at kMeyuchadTop.
Layout layoutMeyuchad(const CMeyuchadValues& v) {
    return layoutSpecial<CMeyuchadValues>(v, meyuchadRows(), spouseRow(), kMeyuchadTop);
}

}  // namespace results

// Prints section 4 unless neither spouse has special-rate income.
void CMeyuchad::PrintScreen(clsPrint& P) {
    using namespace results;
    // The registered spouse's test sum uses the gross incomes. For 222, 225 and 227, which have no
    // gross member, it takes NET_ instead. Set-offs, rates and taxes play no part in it.
    const int64_t sm = testSum({N214B, N211, N228, N257, N241, N212, N213B, N217, N226, N242, NET_222, NET_225,
                                NET_227, AcheretM, InflaM});
    // The spouse's test sum uses the gross incomes only; the spouse has no net-only codes.
    const int64_t sf = testSum({N314B, N311, N328, N357, N341, N312, N313B, N317, N326, N342, AcheretF, InflaF});
    // The page is skipped only when both sums are zero; income on either side prints the section.
    if (sm == 0 && sf == 0) {
        // Returning right after the skip means no rows or headings of this section are printed.
        SkipEmptyPage(P);
        return;
    }
    // Rates are whole percent, so 25 prints as "25". The bracket page instead formats a fraction
    // such as 0.31 with "#.00%".
    PrintSpecial<CMeyuchadValues>(P, *this, meyuchadRows(), spouseRow(),
                                  [](int32_t rate) { return std::to_string(rate); });
}

}  // namespace annual
