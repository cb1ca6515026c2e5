// Result page 5, special-rate income: its rows, their placing on screen and its
// printout (section 4 of the printed computation). The registered spouse's
// block (with the four incomes that have no spouse's twin) comes first, then
// the spouse's block, each with its totals.
#include "multiyear/results/CMeyuchad.h"
#include "multiyear/results/ResultPages.h"
#include "taxreturn/results/SpecialRows.h"
#include "taxreturn/print/clsPrint.h"

namespace multiyear {

namespace results {

namespace {

using V = CMeyuchadRows;

// Builds a row whose set-off, net, rate and tax members are the key pasted onto NIKUY_, NET_,
// RATE_ and MAS_, and whose gross label is the gross member's name: MULTIYEAR_ROW(214B, N214B,
// ...) gives &V::NIKUY_214B, &V::NET_214B and grossName "N214B".
#define MULTIYEAR_ROW(key, gross, cap, printCap) \
    {#key, &V::gross, &V::NIKUY_##key, &V::NET_##key, &V::RATE_##key, &V::MAS_##key, #gross, cap, printCap}
// A row with neither gross nor set-off (both null), so blockIncome counts its net instead; screen
// and paper share one caption.
#define MULTIYEAR_NET_ROW(key, cap) \
    {#key, nullptr, nullptr, &V::NET_##key, &V::RATE_##key, &V::MAS_##key, nullptr, cap, cap}

// The order is the page order. Indices 0 to 14 are the first block, ending with 256, and
// kMeyuchadSpouseRow (15) is the index of 315. Adding or removing a row before 315 moves the
// spouse's block and means changing that constant.
const MeyuchadRow kRows[] = {
    MULTIYEAR_ROW(215, N215, "12. מחו\"ל 25%", "12. מחו\"ל 25%"),
    MULTIYEAR_ROW(210B, N210B, "12. דמי מפתח", "12. דמי מפתח"),
    MULTIYEAR_ROW(214B, N214B, "13. פטנט/לאחר פטירה", "13. פטנט/לאחר פטירה"),
    MULTIYEAR_ROW(208, N208, "14. ריבית ני\"ע", "14. ריבית ני\"ע"),
    MULTIYEAR_ROW(211, N211, "15. ריבית ני\"ע/דיבידנד", "15. ריבית ני\"ע/דיבידנד 15%"),
    MULTIYEAR_ROW(212, N212, "16. ריבית ני\"ע/דיבידנד", "16. ריבית ני\"ע/דיבידנד 25%"),
    MULTIYEAR_ROW(213B, N213B, "17. ריבית/דיבידנד זרים", "17. ריבית/דיבידנד זרים 35%"),
    MULTIYEAR_ROW(216, N216, "18. ריבית פקדון/חסכון", "18. ריבית פקדון/חיסכון 10%"),
    MULTIYEAR_ROW(217, N217, "19. ריבית פקדון/חסכון", "19. ריבית פקדון/חיסכון 15%"),
    MULTIYEAR_NET_ROW(222, "20. שכ\"ד למגורים"),
    MULTIYEAR_NET_ROW(225, "21. שכ\"ד מחו\"ל"),
    MULTIYEAR_NET_ROW(227, "22. הימורים, הגרלות ופרסים"),
    MULTIYEAR_ROW(AcheretM, AcheretM, "23. הכנסה אחרת", "23. הכנסה אחרת"),
    MULTIYEAR_ROW(InflaM, InflaM, "24. סכום אינפלציוני", "24. סכום אינפלציוני"),
    MULTIYEAR_NET_ROW(256, "26. מכירות ני\"ע"),
    MULTIYEAR_ROW(315, N315, "12. מחו\"ל 25%", "12. מחו\"ל 25%"),
    MULTIYEAR_ROW(310B, N310B, "12. דמי מפתח", "12. דמי מפתח"),
    MULTIYEAR_ROW(314B, N314B, "13. פטנט/לאחר פטירה", "13. פטנט/לאחר פטירה"),
    MULTIYEAR_ROW(308, N308, "14. ריבית ני\"ע", "14. ריבית ני\"ע"),
    MULTIYEAR_ROW(311, N311, "15. ריבית ני\"ע/דיבידנד", "15. ריבית ני\"ע/דיבידנד 15%"),
    MULTIYEAR_ROW(312, N312, "16. ריבית ני\"ע/דיבידנד", "16. ריבית ני\"ע/דיבידנד 25%"),
    MULTIYEAR_ROW(313B, N313B, "17. ריבית/דיבידנד זרים", "17. ריבית/דיבידנד זרים 35%"),
    MULTIYEAR_ROW(316, N316, "18. ריבית פקדון/חסכון", "18. ריבית פקדון/חיסכון 10%"),
    MULTIYEAR_ROW(317, N317, "19. ריבית פקדון/חסכון", "19. ריבית פקדון/חיסכון 15%"),
    MULTIYEAR_ROW(AcheretF, AcheretF, "23. הכנסה אחרת", "23. הכנסה אחרת"),
    MULTIYEAR_ROW(InflaF, InflaF, "24. סכום אינפלציוני", "24. סכום אינפלציוני"),
};
#undef MULTIYEAR_ROW
#undef MULTIYEAR_NET_ROW

// The income of a block as the page test adds it: the gross incomes, and the
// net of the rows that have no gross.
int64_t blockIncome(const CMeyuchadRows& v, size_t from, size_t to) {
    int64_t s = 0;
    // Sums the rows from `from` up to but not including `to`. A row with a gross adds its gross,
    // and one without adds its net: a first block holding only NET_222 = 500 gives 500.
    for (size_t i = from; i < to; ++i) s += kRows[i].gross ? v.*kRows[i].gross : v.*kRows[i].net;
    return s;
}

}  // namespace

std::span<const MeyuchadRow> meyuchadRows() { return kRows; }

std::string meyuchadName(const char* prefix, const MeyuchadRow& r) { return specialName(prefix, r); }

bool shown(const CMeyuchadRows& v, const MeyuchadRow& r) { return specialShown(v, r); }

Layout layoutMeyuchad(const CMeyuchadValues& v) {
    // Uses the same table and spouse split as the printout, placed from top 600.
    return layoutSpecial<CMeyuchadValues>(v, meyuchadRows(), kMeyuchadSpouseRow, kMeyuchadTop);
}

}  // namespace results

void CMeyuchad::PrintScreen(taxreturn::clsPrint& P) {
    using namespace results;
    const size_t spouse = kMeyuchadSpouseRow, end = meyuchadRows().size();
    // The page is skipped only when the sum of each block is 0. Any block with a non-zero sum
    // prints the whole section.
    if (blockIncome(*this, 0, spouse) == 0 && blockIncome(*this, spouse, end) == 0) {
        SkipEmptyPage(P);
        return;
    }
    // The spouse row index splits the table into its two blocks, and each row's rate reaches the
    // printout through Sum.
    PrintSpecial<CMeyuchadValues>(P, *this, meyuchadRows(), kMeyuchadSpouseRow,
                                  [](int32_t rate) { return Sum(rate); });
}

}  // namespace multiyear
