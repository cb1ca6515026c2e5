// The credits page (6) and the payments page (7) of the return programs, over
// each program's own fields: the kinds of rows, their placing on screen and
// their printout. A program gives its row tables (captions and the fields of
// each row); what is shown, where, and how it prints is the same everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/ResultRows.h"

namespace taxreturn::resultrows {

// ---- page 6: credits ----------------------------------------------------------------

// A row of credit points: the value of a point times the points gives the
// credit. Rows without a spouse's side have null spouse members.
template <class V>
struct PointRow {
    const char* caption;       // lblDet(i) on screen
    const char* printCaption;  // on paper
    double V::*pointsM;
    double V::*creditM;
    double V::*pointsF;
    double V::*creditF;
    const char* namePointsM;
    const char* nameCreditM;
    const char* namePointsF;
    const char* nameCreditF;
};

// A row of a credit at a rate: base (the amount paid), allowed, rate, credit of
// each spouse. A row without a base (null) prints and shows none; a row
// without a rate label on screen has null rate names (its rate still prints).
template <class V>
struct PercentRow {
    const char* caption;
    const char* printCaption;
    int32_t V::*baseM;
    int32_t V::*allowedM;
    int32_t V::*rateM;
    int32_t V::*creditM;
    int32_t V::*baseF;
    int32_t V::*allowedF;
    int32_t V::*rateF;
    int32_t V::*creditF;
    const char* nameBaseM;
    const char* nameAllowedM;
    const char* nameRateM;
    const char* nameCreditM;
    const char* nameBaseF;
    const char* nameAllowedF;
    const char* nameRateF;
    const char* nameCreditF;
};

inline constexpr int kCreditsTop = 250;
// Columns kept clear between a printed caption and the amount after it.
inline constexpr double kCaptionGap = 0.5;
inline constexpr const char* kCreditsExcess = "עודף זיכויים";
inline constexpr const char* kCreditsTotal = "סה\"כ זיכויים";

// Points with two decimals ("2.25"), the value of a point and credits in whole shekels.
inline std::string pointsText(double v) { return mdlFunction::FormatSum(v, 2); }
inline std::string creditText(double v) { return mdlFunction::FormatSum(v, 0); }

// A point row is shown (on screen and on paper) when its credits, never its
// points, do not sum to 0 (in double precision).
template <class V>
bool shown(const V& v, const PointRow<V>& r) {
    return r.creditF ? v.*r.creditM + v.*r.creditF != 0 : v.*r.creditM != 0;
}

// A rate row is shown when its bases and allowed amounts, never its rate or
// credit, do not sum to 0.
template <class V>
bool shown(const V& v, const PercentRow<V>& r) {
    const auto at = [&v](int32_t V::*m) { return m ? v.*m : 0; };
    return testSum({at(r.baseM), v.*r.allowedM, at(r.baseF), v.*r.allowedF}) != 0;
}

// The placing of the credits page: the point rows from the top 250, the column
// heads 350 below them with 350 after, the rate rows, the excess and, always,
// the total between the rules. The excess and total captions are the elements
// of lblDet after the rows. nekuda: the value of one credit point in the year.
template <class V>
Layout layoutCredits(const V& v, std::span<const PointRow<V>> pointRows, std::span<const PercentRow<V>> percentRows,
                     int32_t nekuda) {
    RowPlacer p(kCreditsTop);
    const std::string pointValue = creditText(nekuda);
    int i = 0;
    for (const PointRow<V>& r : pointRows) {
        const std::string det = element("lblDet", i), valueM = element("NEKUDAM", i), xM = element("lblXM", i),
                          eM = element("lblEM", i), valueF = element("NEKUDAF", i), xF = element("lblXF", i),
                          eF = element("lblEF", i);
        if (shown(v, r)) {
            p.caption(det);
            p.text(valueM, pointValue);
            p.caption(xM);
            p.text(r.namePointsM, pointsText(v.*r.pointsM));
            p.caption(eM);
            p.text(r.nameCreditM, creditText(v.*r.creditM));
            if (r.creditF) {
                p.text(valueF, pointValue);
                p.caption(xF);
                p.text(r.namePointsF, pointsText(v.*r.pointsF));
                p.caption(eF);
                p.text(r.nameCreditF, creditText(v.*r.creditF));
            }
            p.add(kRowPitch);
        } else {
            for (const std::string& n : {det, valueM, xM, std::string(r.namePointsM), eM, std::string(r.nameCreditM)})
                p.hide(n);
            if (r.creditF)
                for (const std::string& n : {valueF, xF, std::string(r.namePointsF), eF, std::string(r.nameCreditF)})
                    p.hide(n);
        }
        ++i;
    }

    p.add(350);
    for (int h = 0; h <= 5; ++h) p.caption(element("lblHead", h));
    p.add(350);

    for (const PercentRow<V>& r : percentRows) {
        const std::string det = element("lblDet", i);
        const char* names[] = {r.nameBaseM, r.nameAllowedM, r.nameRateM, r.nameCreditM,
                               r.nameBaseF, r.nameAllowedF, r.nameRateF, r.nameCreditF};
        int32_t V::*const members[] = {r.baseM, r.allowedM, r.rateM, r.creditM,
                                       r.baseF, r.allowedF, r.rateF, r.creditF};
        if (shown(v, r)) {
            p.caption(det);
            for (int c = 0; c < 8; ++c)
                if (names[c]) p.value({names[c], v.*members[c]});
            p.add(kRowPitch);
        } else {
            p.hide(det);
            for (const char* n : names)
                if (n) p.hide(n);
        }
        ++i;
    }

    p.row({element("lblDet", i)}, {{"ZIKUY_ODEF_M", v.ZIKUY_ODEF_M}, {"ZIKUY_ODEF_F", v.ZIKUY_ODEF_F}},
          testSum({v.ZIKUY_ODEF_M, v.ZIKUY_ODEF_F}));
    p.add(50);
    p.rules({"lnSum(0)", "lnSum(1)"});
    p.add(100);
    p.caption(element("lblDet", i + 1));
    p.value({"ZIKUY_TTL_M", v.ZIKUY_TTL_M});
    p.value({"ZIKUY_TTL_F", v.ZIKUY_TTL_F});
    p.add(300);
    p.rules({"lnSum(2)", "lnSum(3)"});
    return p.take();
}

// Section 5 of the printed computation; nothing (and the gap taken back) when
// both spouses' excess and total credits are 0. nekuda: asked only when the
// page prints.
template <class V>
void PrintCredits(clsPrint& P, const V& v, std::span<const PointRow<V>> pointRows,
                  std::span<const PercentRow<V>> percentRows, const std::function<int32_t()>& nekuda) {
    if (v.ZIKUY_ODEF_M == 0 && v.ZIKUY_TTL_M == 0 && v.ZIKUY_ODEF_F == 0 && v.ZIKUY_TTL_F == 0) {
        SkipEmptyPage(P);
        return;
    }
    const std::string pointValue = creditText(nekuda()) + " X";

    PrintTitle(P, "5. זיכויים ממס");
    // The spouses' heads stand above the rows on every page; the heads of
    // the percentage credits under them, above those rows.
    const clsPrint::Table spouses(P);
    {
        const clsPrint::Table::Heads heads(spouses);
        PrintSpouseHeads(P, 23, 58, true);
    }

    // A caption keeps its column and gets smaller where it would run into the
    // first amount of its row.
    for (const PointRow<V>& r : pointRows) {
        if (!shown(v, r)) continue;
        P.PrintFitted(7, r.printCaption, false, 20 - 7 - kCaptionGap);
        P.PrintString(20, pointValue, false);
        P.PrintString(27, pointsText(v.*r.pointsM) + " =", false);
        P.PrintString(40, creditText(v.*r.creditM), false);
        if (r.creditF) {
            P.PrintString(55, pointValue, false);
            P.PrintString(62, pointsText(v.*r.pointsF) + " =", false);
            P.PrintString(75, creditText(v.*r.creditF), false);
        }
        P.NextLine(1);
    }
    P.NextLine(1);

    const clsPrint::Table percents(P);
    {
        const clsPrint::Table::Heads heads(percents);
        PrintColumnHeads(P, {17, 52}, {"תשלום", "הותר", "%"});
    }

    const PercentRow<V>* last =
        lastShown(percentRows, [&](const PercentRow<V>& r) { return shown(v, r); }, kTailRows - 1);
    // The totals go over with the last rows they close.
    clsPrint::Keep closing(P, false);
    if (!last) closing.open();
    for (const PercentRow<V>& r : percentRows) {
        if (!shown(v, r)) continue;
        if (&r == last) closing.open();
        P.PrintFitted(7, r.printCaption, false, (r.baseM ? 17 : 27) - 7 - kCaptionGap);
        if (r.baseM) P.PrintString(17, Sum(v.*r.baseM), false);
        P.PrintString(27, Sum(v.*r.allowedM), false);
        P.PrintString(37, Sum(v.*r.rateM), false);
        P.PrintString(40, Sum(v.*r.creditM), false);
        if (r.baseF) P.PrintString(52, Sum(v.*r.baseF), false);
        P.PrintString(62, Sum(v.*r.allowedF), false);
        P.PrintString(72, Sum(v.*r.rateF), false);
        P.PrintString(75, Sum(v.*r.creditF), false);
        P.NextLine(1);
    }

    if (testSum({v.ZIKUY_ODEF_M, v.ZIKUY_ODEF_F}) != 0) {
        P.PrintString(10, kCreditsExcess, true);
        P.PrintString(40, Sum(v.ZIKUY_ODEF_M), true);
        P.PrintString(75, Sum(v.ZIKUY_ODEF_F), true);
        P.NextLine(1);
    }
    PrintRules(P, {{40, 50}, {75, 85}}, 1);
    P.NextLine(0.5);
    P.PrintString(10, kCreditsTotal, true);
    P.PrintString(40, Sum(v.ZIKUY_TTL_M), true);
    P.PrintString(75, Sum(v.ZIKUY_TTL_F), true);
    closing.close();
    P.NextLine(1);
    PrintRules(P, {{40, 50}, {75, 85}}, 2);
}

// ---- page 7: payments on account -------------------------------------------------------

// A line of the payments page: the registered spouse's, the spouse's and the
// joint amount, and where its caption stands.
template <class V>
struct PaymentRow {
    int det;                   // element of lblDet holding the caption
    const char* caption;       // on screen
    const char* printCaption;  // on paper
    int printCol;              // of the printed caption
    int32_t V::*m;
    int32_t V::*f;
    int32_t V::*joint;
    const char* nameM;
    const char* nameF;
    const char* nameJoint;
};

inline constexpr const char* kPaymentsTitle = "תשלומים על חשבון המס לשנת ";

// The head with the tax year and every amount; nothing moves or hides.
template <class V>
Layout layoutPayments(const V& v, std::span<const PaymentRow<V>> rows, int32_t year) {
    Layout steps;
    steps.push_back(LabelOp{"lblDetHead", true, std::nullopt, kPaymentsTitle + std::to_string(year), false});
    for (const PaymentRow<V>& r : rows)
        for (const Cell& c : {Cell{r.nameM, v.*r.m}, Cell{r.nameF, v.*r.f}, Cell{r.nameJoint, v.*r.joint}})
            steps.push_back(LabelOp{std::string(c.name), true, std::nullopt, Sum(c.amount), false});
    return steps;
}

// Section 6 of the printed computation: every line, the last (the totals)
// between the rules; nothing when the joint total is 0, also when the
// spouses' totals cancel out.
template <class V>
void PrintPayments(clsPrint& P, const V& v, std::span<const PaymentRow<V>> rows) {
    if (v.TTL == 0) {
        SkipEmptyPage(P);
        return;
    }
    constexpr int kCols[] = {40, 55, 70};
    const auto line = [&](const PaymentRow<V>& r) {
        P.PrintString(r.printCol, r.printCaption, false);
        P.PrintString(kCols[0], Sum(v.*r.m), false);
        P.PrintString(kCols[1], Sum(v.*r.f), false);
        P.PrintString(kCols[2], Sum(v.*r.joint), false);
        P.NextLine(1);
    };
    PrintTitle(P, "6. " + std::string(kPaymentsTitle) + std::to_string(P.heading().year));
    const clsPrint::Table table(P);
    {
        const clsPrint::Table::Heads heads(table);
        Underline(P, true);
        P.PrintString(kCols[0], kRegisteredHead, true);
        P.PrintString(kCols[1], kSpouseHead, true);
        P.PrintString(kCols[2], "סה\"כ", true);
        Underline(P, false);
        P.NextLine(1);
    }

    // The section ends the computation: its last rows go over with its
    // totals, so that no page holds only a few of them.
    clsPrint::Keep tail(P, false);
    for (size_t n = 0; n + 1 < rows.size(); ++n) {
        if (n + 1 + kTailRows >= rows.size()) tail.open();
        line(rows[n]);
    }
    PrintRules(P, {{40, 50}, {55, 65}, {70, 80}}, 1);
    P.NextLine(0.5);
    const PaymentRow<V>& total = rows.back();
    P.PrintString(total.printCol, total.printCaption, true);
    P.PrintString(kCols[0], Sum(v.*total.m), true);
    P.PrintString(kCols[1], Sum(v.*total.f), true);
    P.PrintString(kCols[2], Sum(v.*total.joint), true);
    tail.close();
    P.NextLine(1);
    PrintRules(P, {{40, 50}, {55, 65}, {70, 80}}, 2);
}

}  // namespace taxreturn::resultrows
