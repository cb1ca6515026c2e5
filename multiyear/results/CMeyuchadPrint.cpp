// Result page 5, special-rate income: its rows, their placing on screen and its
// printout (section 4 of the printed computation). The registered spouse's
// block (with the four incomes that have no spouse's twin) comes first, then
// the spouse's block, each with its totals.
#include "multiyear/results/CMeyuchad.h"
#include "multiyear/results/ResultPages.h"
#include "taxreturn/print/clsPrint.h"

namespace multiyear {

namespace results {

namespace {

using V = CMeyuchadRows;

#define MULTIYEAR_ROW(key, gross, cap, printCap) \
    {#key, &V::gross, &V::NIKUY_##key, &V::NET_##key, &V::RATE_##key, &V::MAS_##key, #gross, cap, printCap}
#define MULTIYEAR_NET_ROW(key, cap) \
    {#key, nullptr, nullptr, &V::NET_##key, &V::RATE_##key, &V::MAS_##key, nullptr, cap, cap}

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

const char* const kBlockTotal = "סה\"כ הכנסה ומס";

// The income of a block as the page test adds it: the gross incomes, and the
// net of the rows that have no gross.
int64_t blockIncome(const CMeyuchadRows& v, size_t from, size_t to) {
    int64_t s = 0;
    for (size_t i = from; i < to; ++i) s += kRows[i].gross ? v.*kRows[i].gross : v.*kRows[i].net;
    return s;
}

void placeRow(RowPlacer& p, const CMeyuchadRows& v, const MeyuchadRow& r, int i) {
    const std::string det = element("lblDet", i), nikuyCap = element("lblNikuy", i), x = element("lblX", i),
                      e = element("lblE", i);
    const std::string nikuy = meyuchadName("NIKUY_", r), net = meyuchadName("NET_", r),
                      rate = meyuchadName("RATE_", r), mas = meyuchadName("MAS_", r);
    if (shown(v, r)) {
        p.caption(det);
        if (r.gross) {
            if (v.*r.nikuy != 0) {
                p.value({r.grossName, v.*r.gross});
                p.caption(nikuyCap);
                p.value({nikuy, v.*r.nikuy});
            } else {
                p.hide(r.grossName);
                p.hide(nikuyCap);
                p.hide(nikuy);
            }
        }
        p.value({net, v.*r.net});
        p.caption(x);
        p.value({rate, v.*r.rate});
        p.caption(e);
        p.value({mas, v.*r.mas});
        p.add(kRowPitch);
        return;
    }
    p.hide(det);
    if (r.gross)
        for (const std::string& n : {std::string(r.grossName), nikuyCap, nikuy}) p.hide(n);
    for (const std::string& n : {net, x, rate, e, mas}) p.hide(n);
}

void printHeads(taxreturn::clsPrint& P, const char* who) {
    Underline(P, true);
    P.PrintString(7, who, true);
    P.PrintString(55, "סכום ההכנסה", true);
    P.PrintString(65, "שעור", true);
    P.PrintString(75, "סכום המס", true);
    Underline(P, false);
    P.NextLine(1);
}

void printRows(taxreturn::clsPrint& P, const CMeyuchadRows& v, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const MeyuchadRow& r = kRows[i];
        if (!shown(v, r)) continue;
        P.PrintString(7, r.printCaption, false);
        if (r.gross && v.*r.nikuy != 0) {
            P.PrintString(25, Sum(v.*r.gross), false);
            P.PrintString(35, " בניכוי " + Sum(v.*r.nikuy), false);
        }
        P.PrintString(55, Sum(v.*r.net), false);
        P.PrintString(65, "X", false);
        P.PrintString(67, Sum(v.*r.rate) + "% =", false);
        P.PrintString(75, Sum(v.*r.mas), false);
        P.NextLine(1);
    }
}

}  // namespace

std::span<const MeyuchadRow> meyuchadRows() { return kRows; }

std::string meyuchadName(const char* prefix, const MeyuchadRow& r) { return std::string(prefix) + r.key; }

bool shown(const CMeyuchadRows& v, const MeyuchadRow& r) {
    return r.nikuy ? testSum({v.*r.nikuy, v.*r.net}) != 0 : v.*r.net != 0;
}

Layout layoutMeyuchad(const CMeyuchadValues& v) {
    RowPlacer p(kMeyuchadTop);
    int i = 0;
    for (; i < kMeyuchadSpouseRow; ++i) placeRow(p, v, kRows[i], i);
    p.add(50);
    p.rules({"lnSum(0)", "lnSum(1)"});
    p.add(100);
    p.caption("lblSum(0)");
    p.value({"MSUM_TTL", v.MSUM_TTL});
    p.value({"MMAS_TTL", v.MMAS_TTL});
    p.add(350);
    for (int h = 4; h <= 7; ++h) p.caption(element("lblHead", h));
    p.add(350);
    for (; i < static_cast<int>(std::size(kRows)); ++i) placeRow(p, v, kRows[i], i);
    p.add(50);
    p.rules({"lnSum(2)", "lnSum(3)"});
    p.add(100);
    p.caption("lblSum(1)");
    p.value({"FSUM_TTL", v.FSUM_TTL});
    p.value({"FMAS_TTL", v.FMAS_TTL});
    return p.take();
}

}  // namespace results

void CMeyuchad::PrintScreen(taxreturn::clsPrint& P) {
    using namespace results;
    const size_t spouse = kMeyuchadSpouseRow, end = meyuchadRows().size();
    if (blockIncome(*this, 0, spouse) == 0 && blockIncome(*this, spouse, end) == 0) {
        SkipEmptyPage(P);
        return;
    }
    PrintTitle(P, "4. מס מגיע על הכנסות בשיעורי מס מיוחדים");

    printHeads(P, kRegisteredHead);
    printRows(P, *this, 0, spouse);
    PrintRules(P, {{55, 65}, {75, 85}}, 1);
    P.NextLine(0.5);
    P.PrintString(10, kBlockTotal, true);
    P.PrintString(55, Sum(MSUM_TTL), true);
    P.PrintString(75, Sum(MMAS_TTL), true);
    P.NextLine(1.5);

    printHeads(P, kSpouseHead);
    printRows(P, *this, spouse, end);
    PrintRules(P, {{55, 65}, {75, 85}}, 1);
    P.NextLine(0.5);
    // The spouse's totals stand without a caption.
    P.PrintString(55, Sum(FSUM_TTL), false);
    P.PrintString(75, Sum(FMAS_TTL), false);
}

}  // namespace multiyear
