// The special-rate income page (5) of the return programs, over each program's
// own fields: the registered spouse's rows and total, then the spouse's heads,
// rows and total. A program gives its row table and where the spouse's rows
// begin; what is shown, where, and how it prints is the same everywhere.
//
// A row has gross and nikuy (null together: a code without gross or set-off),
// net, rate, mas, grossName (the gross label), key ("214B": the other labels
// are "NIKUY_214B", "NET_214B", "RATE_214B", "MAS_214B") and printCaption.
// The values carry MSUM_TTL, MMAS_TTL, FSUM_TTL and FMAS_TTL.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/ResultRows.h"

namespace taxreturn::resultrows {

// The value labels of a row: prefix and key.
template <class Row>
std::string specialName(const char* prefix, const Row& r) {
    return std::string(prefix) + r.key;
}

// A row is shown (on screen and on paper) when its set-off and net do not cancel.
template <class V, class Row>
bool specialShown(const V& v, const Row& r) {
    return r.nikuy ? testSum({v.*r.nikuy, v.*r.net}) != 0 : v.*r.net != 0;
}

// One row at lblDet(i): the gross and its set-off only when there is a set-off.
template <class V, class Row>
void placeSpecialRow(RowPlacer& p, const V& v, const Row& r, int i) {
    const std::string det = element("lblDet", i), nikuyCap = element("lblNikuy", i), x = element("lblX", i),
                      e = element("lblE", i);
    const std::string nikuy = specialName("NIKUY_", r), net = specialName("NET_", r),
                      rate = specialName("RATE_", r), mas = specialName("MAS_", r);
    if (specialShown(v, r)) {
        p.caption(det);
        if (r.gross) {
            if (v.*r.nikuy != 0) {
                p.value({r.grossName, v.*r.gross});
                p.caption(nikuyCap);
                p.value({nikuy, v.*r.nikuy});
            } else {
                for (const std::string& n : {std::string(r.grossName), nikuyCap, nikuy}) p.hide(n);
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

// The rows before spouseRow, the registered spouse's total, the spouse's
// heads (lblHead 4 to 7, always), the spouse's rows and total.
template <class V, class Row>
Layout layoutSpecial(const V& v, std::span<const Row> rows, size_t spouseRow, int top) {
    RowPlacer p(top);
    int i = 0;
    for (; i < static_cast<int>(spouseRow); ++i) placeSpecialRow(p, v, rows[static_cast<size_t>(i)], i);
    p.add(50);
    p.rules({"lnSum(0)", "lnSum(1)"});
    p.add(100);
    p.caption("lblSum(0)");
    p.value({"MSUM_TTL", v.MSUM_TTL});
    p.value({"MMAS_TTL", v.MMAS_TTL});
    p.add(350);
    for (int h = 4; h <= 7; ++h) p.caption(element("lblHead", h));
    p.add(350);
    for (; i < static_cast<int>(rows.size()); ++i) placeSpecialRow(p, v, rows[static_cast<size_t>(i)], i);
    p.add(50);
    p.rules({"lnSum(2)", "lnSum(3)"});
    p.add(100);
    p.caption("lblSum(1)");
    p.value({"FSUM_TTL", v.FSUM_TTL});
    p.value({"FMAS_TTL", v.FMAS_TTL});
    return p.take();
}

// Section 4 of the printed computation (whether it prints is the program's
// to say). rate(r): the printed rate of a row, before its "% =".
template <class V, class Row, class RateText>
void PrintSpecial(clsPrint& P, const V& v, std::span<const Row> rows, size_t spouseRow, const RateText& rate) {
    const auto heads = [&P](const char* who) {
        Underline(P, true);
        P.PrintString(7, who, true);
        P.PrintString(55, "סכום ההכנסה", true);
        P.PrintString(65, "שעור", true);
        P.PrintString(75, "סכום המס", true);
        Underline(P, false);
        P.NextLine(1);
    };
    // A spouse's rows, and under them the totals (`total`): the last rows
    // and the totals stand on one page, so that the totals (the spouse's
    // without a caption) never open a page without the rows they close.
    const auto block = [&](std::span<const Row> part, const auto& total) {
        const Row* last = lastShown(part, [&](const Row& r) { return specialShown(v, r); }, kTailRows - 1);
        clsPrint::Keep closing(P, false);
        for (const Row& r : part) {
            if (!specialShown(v, r)) continue;
            if (&r == last) closing.open();
            P.PrintString(7, r.printCaption, false);
            if (r.gross && v.*r.nikuy != 0) {
                P.PrintString(25, Sum(v.*r.gross), false);
                P.PrintString(35, " בניכוי " + Sum(v.*r.nikuy), false);
            }
            P.PrintString(55, Sum(v.*r.net), false);
            P.PrintString(65, "X", false);
            P.PrintString(67, rate(v.*r.rate) + "% =", false);
            P.PrintString(75, Sum(v.*r.mas), false);
            P.NextLine(1);
        }
        PrintRules(P, {{55, 65}, {75, 85}}, 1);
        P.NextLine(0.5);
        total();
    };
    // Each spouse's rows stand under the spouse's heads on every page.
    const auto table = [&](const char* who, std::span<const Row> part, const auto& total) {
        const clsPrint::Table t(P);
        {
            const clsPrint::Table::Heads h(t);
            heads(who);
        }
        block(part, total);
    };
    PrintTitle(P, "4. מס מגיע על הכנסות בשיעורי מס מיוחדים");

    table(kRegisteredHead, rows.first(spouseRow), [&] {
        P.PrintString(10, "סה\"כ הכנסה ומס", true);
        P.PrintString(55, Sum(v.MSUM_TTL), true);
        P.PrintString(75, Sum(v.MMAS_TTL), true);
    });
    P.NextLine(1.5);

    table(kSpouseHead, rows.subspan(spouseRow), [&] {
        // The spouse's totals stand without a caption.
        P.PrintString(55, Sum(v.FSUM_TTL), false);
        P.PrintString(75, Sum(v.FMAS_TTL), false);
    });
}

}  // namespace taxreturn::resultrows
