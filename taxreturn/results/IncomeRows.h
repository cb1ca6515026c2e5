// The incomes page (2), the deductions page (3) and the tax-by-bracket page (4)
// of the return programs,
// over each program's own fields: their placing on screen and their printout.
// A program gives its row tables; what is shown, where, and how it prints is
// the same everywhere.
//
// An incomes row has m, f (members) and nameM, nameF (labels) and
// printCaption; a deductions row paidM, allowedM, paidF, allowedF, their
// names namePaidM, ... and caption; a bracket row msum, mmas, fsum, fmas and their names
// nameMsum, nameMmas, nameFsum, nameFmas. The values carry the totals TTLM,
// TTLF (incomes), TTLM0 to TTLM3 and TTLF0 to TTLF3 (deductions) and MSUM_TTL, MMAS_TTL, FSUM_TTL, FMAS_TTL (brackets).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/ResultRows.h"

namespace taxreturn::resultrows {

// ---- page 2: incomes at regular rates ----------------------------------------------

// The rows (lblDet 0 on) close up under the top, each shown when either
// spouse's amount is there; then the total (lblDet totalDet) between the rules.
template <class V, class Row>
Layout layoutIncomes(const V& v, std::span<const Row> rows, int top, int totalDet) {
    RowPlacer p(top);
    int k = 0;
    for (const Row& r : rows) {
        const int32_t m = v.*r.m, f = v.*r.f;
        p.row({element("lblDet", k++)}, {{r.nameM, m}, {r.nameF, f}}, testSum({m, f}));
    }
    p.add(100);
    p.rules({"lnSum(0)", "lnSum(1)"});
    p.add(100);
    p.caption(element("lblDet", totalDet));
    p.value({"TTLM", v.TTLM});
    p.value({"TTLF", v.TTLF});
    p.add(300);
    p.rules({"lnSum(2)", "lnSum(3)"});
    return p.take();
}

// Section 1 of the printed computation. The page prints when a total is not 0,
// whatever its rows.
template <class V, class Row>
void PrintIncomes(clsPrint& P, const V& v, std::span<const Row> rows, const char* totalCaption) {
    if (v.TTLM == 0 && v.TTLF == 0) {
        SkipEmptyPage(P);
        return;
    }
    PrintTitle(P, "1. הכנסות בשיעורי מס רגילים");

    const clsPrint::Table table(P);
    {
        const clsPrint::Table::Heads heads(table);
        PrintSpouseHeads(P, 40, 65, true);
    }

    const Row* last = lastShown(rows, [&](const Row& r) { return testSum({v.*r.m, v.*r.f}) != 0; }, kTailRows - 1);
    // The total goes over with the last rows it closes.
    clsPrint::Keep closing(P, false);
    for (const Row& r : rows) {
        const int32_t m = v.*r.m, f = v.*r.f;
        if (testSum({m, f}) == 0) continue;
        if (&r == last) closing.open();
        P.PrintString(7, r.printCaption, false);
        P.PrintString(40, Sum(m), false);
        P.PrintString(65, Sum(f), false);
        P.NextLine(1);
    }

    P.NextLine(1);
    PrintRules(P, {{40, 50}, {65, 75}}, 1);
    P.NextLine(0.5);
    P.PrintString(10, totalCaption, true);
    P.PrintString(40, Sum(v.TTLM), true);
    P.PrintString(65, Sum(v.TTLF), true);
    closing.close();
    P.NextLine(1);
    PrintRules(P, {{40, 50}, {65, 75}}, 2);
}

// ---- page 3: allowed deductions ------------------------------------------------------

template <class V, class Row>
int64_t deductionTest(const V& v, const Row& r) {
    return testSum({v.*r.paidM, v.*r.allowedM, v.*r.paidF, v.*r.allowedF});
}

// The rows (lblDet 0 on) close up under the top, each shown when any of its
// amounts is there; then the totals, their captions the elements of lblDet
// after the rows: the total allowed, "Less:" and what was taken off it (each
// only when there is some), and the regular-rate part only when it differs
// from the total for either spouse.
template <class V, class Row>
Layout layoutDeductions(const V& v, std::span<const Row> rows, int top) {
    RowPlacer p(top);
    int k = 0;
    for (const Row& r : rows)
        p.row({element("lblDet", k++)},
              {{r.namePaidM, v.*r.paidM}, {r.nameAllowedM, v.*r.allowedM}, {r.namePaidF, v.*r.paidF},
               {r.nameAllowedF, v.*r.allowedF}},
              deductionTest(v, r));
    const std::string total = element("lblDet", k), less = element("lblDet", k + 1),
                      limited = element("lblDet", k + 2), excess = element("lblDet", k + 3),
                      regular = element("lblDet", k + 4);
    p.add(100);
    p.rules({"lnSum(0)", "lnSum(1)"});
    p.add(300);
    p.caption(total);
    p.value({"TTLM1", v.TTLM1});
    p.value({"TTLF1", v.TTLF1});
    p.add(kRowPitch);
    if (testSum({v.TTLM2, v.TTLM0, v.TTLF2, v.TTLF0}) != 0) {
        p.caption(less);
        p.add(300);
    } else {
        p.hide(less);
    }
    p.row({limited}, {{"TTLM2", v.TTLM2}, {"TTLF2", v.TTLF2}}, testSum({v.TTLM2, v.TTLF2}));
    p.row({excess}, {{"TTLM0", v.TTLM0}, {"TTLF0", v.TTLF0}}, testSum({v.TTLM0, v.TTLF0}));
    p.add(100);
    if (v.TTLM3 != v.TTLM1 || v.TTLF3 != v.TTLF1) {
        p.rules({"lnSum(2)", "lnSum(3)"});
        p.add(300);
        p.caption(regular);
        p.value({"TTLM3", v.TTLM3});
        p.value({"TTLF3", v.TTLF3});
        p.add(kRowPitch);
    } else {
        for (const std::string& n : {regular, std::string("TTLM3"), std::string("TTLF3"), std::string("lnSum(2)"),
                                     std::string("lnSum(3)")})
            p.hide(n);
    }
    p.rules({"lnSum(4)", "lnSum(5)"});
    return p.take();
}

// Section 2 of the printed computation, 3 lines further down than the others.
// Only the amounts paid decide whether it prints: allowed amounts without a
// payment are not printed. The regular-rate part prints with the total's
// caption.
template <class V, class Row>
void PrintDeductions(clsPrint& P, const V& v, std::span<const Row> rows, const char* totalCaption) {
    int64_t paidM = 0, paidF = 0;
    for (const Row& r : rows) {
        paidM += v.*r.paidM;
        paidF += v.*r.paidF;
    }
    if (paidM == 0 && paidF == 0) {
        SkipEmptyPage(P);
        return;
    }
    P.NextLine(3);
    PrintTitle(P, "2. ניכויים מותרים");

    const clsPrint::Table table(P);
    {
        const clsPrint::Table::Heads heads(table);
        PrintSpouseHeads(P, 40, 65, false);
        PrintColumnHeads(P, {35, 60}, {"סכום ששולם", "ניכוי מותר"});
    }

    const Row* last = lastShown(rows, [&](const Row& r) { return deductionTest(v, r) != 0; }, kTailRows - 1);
    // The total goes over with the last rows it closes; what is taken off
    // it, and the regular-rate part, with the total.
    clsPrint::Keep closing(P, false);
    for (const Row& r : rows) {
        if (deductionTest(v, r) == 0) continue;
        if (&r == last) closing.open();
        P.PrintString(7, r.caption, false);
        P.PrintString(35, Sum(v.*r.paidM), false);
        P.PrintString(45, Sum(v.*r.allowedM), false);
        P.PrintString(60, Sum(v.*r.paidF), false);
        P.PrintString(70, Sum(v.*r.allowedF), false);
        P.NextLine(1);
    }

    PrintRules(P, {{45, 55}, {70, 80}}, 1);
    P.NextLine(1);
    P.PrintString(7, totalCaption, true);
    P.PrintString(45, Sum(v.TTLM1), true);
    P.PrintString(70, Sum(v.TTLF1), true);
    P.NextLine(1);

    if (testSum({v.TTLM2, v.TTLM0, v.TTLF2, v.TTLF0}) != 0) {
        P.PrintCaption(10, "פחות", false);
        P.NextLine(1);
    }
    if (testSum({v.TTLM2, v.TTLF2}) != 0) {
        P.PrintString(15, "נוכה מהכנסה בשיעור מס מוגבל", false);
        P.PrintString(45, Sum(v.TTLM2), false);
        P.PrintString(70, Sum(v.TTLF2), false);
        P.NextLine(1);
    }
    if (testSum({v.TTLM0, v.TTLF0}) != 0) {
        P.PrintString(15, "עודף ניכויים שלא ניתן לניכוי", false);
        P.PrintString(45, Sum(v.TTLM0), false);
        P.PrintString(70, Sum(v.TTLF0), false);
        P.NextLine(1);
    }
    if (v.TTLM3 != v.TTLM1 || v.TTLF3 != v.TTLF1) {
        PrintRules(P, {{45, 55}, {70, 80}}, 1);
        P.NextLine(1);
        P.PrintString(7, totalCaption, true);
        P.PrintString(45, Sum(v.TTLM3), true);
        P.PrintString(70, Sum(v.TTLF3), true);
        P.NextLine(1);
    }
    closing.close();
    PrintRules(P, {{45, 55}, {70, 80}}, 2);
}

// ---- page 4: tax by bracket ---------------------------------------------------------

// A bracket is shown when any of its four amounts is there.
template <class V, class Row>
int64_t bracketTest(const V& v, const Row& r) {
    return testSum({v.*r.fmas, v.*r.fsum, v.*r.mmas, v.*r.msum});
}

// The brackets close up under the top, each with its rate (rate(i): the text of
// row i's rate, asked only for a row shown); then the totals between the rules.
template <class V, class Row, class RateText>
Layout layoutBrackets(const V& v, std::span<const Row> rows, int top, const RateText& rate) {
    RowPlacer p(top);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& r = rows[static_cast<size_t>(i)];
        const std::string shiurM = element("lblShiurM", i), shiurF = element("lblShiurF", i);
        if (bracketTest(v, r) != 0) {
            const std::string text = rate(i);
            p.text(shiurM, text);
            p.value({r.nameMmas, v.*r.mmas});
            p.value({r.nameMsum, v.*r.msum});
            p.text(shiurF, text);
            p.value({r.nameFmas, v.*r.fmas});
            p.value({r.nameFsum, v.*r.fsum});
            p.add(kRowPitch);
        } else {
            for (std::string_view name : {std::string_view(shiurM), std::string_view(r.nameMmas),
                                          std::string_view(r.nameMsum), std::string_view(shiurF),
                                          std::string_view(r.nameFmas), std::string_view(r.nameFsum)})
                p.hide(name);
        }
    }
    p.add(50);
    p.rules({"lnSum(0)", "lnSum(1)", "lnSum(2)", "lnSum(3)"});
    p.add(100);
    p.caption("lblSum");
    p.value({"MMAS_TTL", v.MMAS_TTL});
    p.value({"MSUM_TTL", v.MSUM_TTL});
    p.value({"FMAS_TTL", v.FMAS_TTL});
    p.value({"FSUM_TTL", v.FSUM_TTL});
    p.add(300);
    p.rules({"lnSum(4)", "lnSum(5)", "lnSum(6)", "lnSum(7)"});
    return p.take();
}

// Section 3 of the printed computation; nothing when both spouses' income
// totals are 0. rate: asked only when the page prints.
template <class V, class Row, class RateText>
void PrintBrackets(clsPrint& P, const V& v, std::span<const Row> rows, const RateText& rate) {
    if (v.MSUM_TTL == 0 && v.FSUM_TTL == 0) {
        SkipEmptyPage(P);
        return;
    }
    PrintTitle(P, "3. מס מגיע על הכנסות בשיעור רגיל");

    {
        // The brackets' rows are figures alone, read only under the heads: the
        // table stands on one page, its total with it.
        // A table longer than the page has left breaks between its rows,
        // its heads repeated.
        const clsPrint::Keep block(P);
        const clsPrint::Table table(P);
        {
            const clsPrint::Table::Heads heads(table);
            PrintSpouseHeads(P, 18, 58, false);
            PrintColumnHeads(P, {10, 50}, {"סכום ההכנסה", "שיעור מס", "סכום המס"});
        }

        const Row* last = lastShown(rows, [&](const Row& r) { return bracketTest(v, r) != 0; }, kTailRows - 1);
        // The total goes over with the last rows it closes.
        clsPrint::Keep closing(P, false);
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const Row& r = rows[static_cast<size_t>(i)];
            if (bracketTest(v, r) == 0) continue;
            if (&r == last) closing.open();
            const std::string text = rate(i);
            P.PrintString(10, Sum(v.*r.msum), false);
            P.PrintString(20, text, false);
            P.PrintString(30, Sum(v.*r.mmas), false);
            P.PrintString(50, Sum(v.*r.fsum), false);
            P.PrintString(60, text, false);
            P.PrintString(70, Sum(v.*r.fmas), false);
            P.NextLine(1);
        }

        PrintRules(P, {{10, 20}, {30, 40}, {50, 60}, {70, 80}}, 1);
        P.NextLine(0.5);
        P.PrintString(5, "סה\"כ", true);
        P.PrintString(10, Sum(v.MSUM_TTL), true);
        P.PrintString(30, Sum(v.MMAS_TTL), true);
        P.PrintString(50, Sum(v.FSUM_TTL), true);
        P.PrintString(70, Sum(v.FMAS_TTL), true);
    }
    P.NextLine(1);
    PrintRules(P, {{10, 20}, {30, 40}, {50, 60}, {70, 80}}, 2);
}

}  // namespace taxreturn::resultrows
