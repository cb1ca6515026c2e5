/*
 * Fills and prints result page 3, which sets sixteen clsRikuz properties of up to three purchases
 * side by side, each with its total. kProps pairs each label name with a member pointer, so
 * layout() can walk all sixteen the same way, reading entries 1 to 3 and summing them through
 * total(). PrintScreen instead names each row it prints, in two sections, through the same member
 * pointers. Both take the purchase count from gRechishaCnt() to choose the purchase columns, and
 * use Mekadem93 to choose whether the 31/12/1993 rows appear.
 */
#include "betterment/results/pages/OP25Screen.h"

#include <optional>

#include "betterment/results/pages/PrintKit.h"

namespace betterment {

namespace {

using Prop = OneBased<double, 3> clsRikuz::*;

// Pairs a property's name with the member that holds its three per-purchase values; the name
// builds the labels "s<name>(i)" and "s<name>_TTL".
struct Named {
    const char* name;
    Prop prop;
};

// The sixteen properties in their order.
const Named kProps[] = {
    {"P3_CALC_S_SUM", &clsRikuz::P3_CALC_S_SUM},     {"P3_B_SUM_REALI", &clsRikuz::P3_B_SUM_REALI},
    {"P3_SHEVAH", &clsRikuz::P3_SHEVAH},             {"P3_INFLA_B1", &clsRikuz::P3_INFLA_B1},
    {"P3_REALI_B1", &clsRikuz::P3_REALI_B1},         {"P3_HEFSED_REALI", &clsRikuz::P3_HEFSED_REALI},
    {"P3_REALI_TTL", &clsRikuz::P3_REALI_TTL},       {"P3_REALI_NET", &clsRikuz::P3_REALI_NET},
    {"P3_REALI_011107", &clsRikuz::P3_REALI_011107}, {"P3_REALI_120101", &clsRikuz::P3_REALI_120101},
    {"P3_B_SUM_M", &clsRikuz::P3_B_SUM_M},           {"P3_B_SUM", &clsRikuz::P3_B_SUM},
    {"P3_INFLA_B2", &clsRikuz::P3_INFLA_B2},         {"P3_B_SUM_M_HAY", &clsRikuz::P3_B_SUM_M_HAY},
    {"P3_B_SUM_HAY", &clsRikuz::P3_B_SUM_HAY},       {"P3_INFLA_B2_HAY", &clsRikuz::P3_INFLA_B2_HAY},
};

// Adds entries 1 to 3 whatever the purchase count; for example, values 100, 250 and 0 give 350.
double total(const clsRikuz& z, Prop p) { return (z.*p)[1] + (z.*p)[2] + (z.*p)[3]; }

}  // namespace

lib::Layout OP25Screen::layout() const {
    const clsRikuz& z = out_.OP25().P3_Rikuz;
    const int n = out_.gRechishaCnt();
    const IS2Data& s2 = out_.IS2();
    // Index 0 is padding, so rates[i] is the rate of purchase i.
    const double rates[] = {0, s2.S2_B1_RATE, s2.S2_B2_RATE, s2.S2_B3_RATE};
    const std::string c = "sP3_Rikuz.";
    lib::Layout steps;
    // Each value step is visible and carries only text; its top is left unset.
    auto set = [&](std::string name, std::string text) {
        steps.push_back(lib::LabelOp{c + name, true, std::nullopt, std::move(text), false});
    };
    for (int i = 1; i <= 3; ++i) {
        set(lib::element("lblHead", i),
            "רכישה " + std::to_string(i) + " (" + plat::generalNumber(rates[i]) + "%)");
        // A column is shown only for a purchase the deal has: with n = 2, Column(3) is hidden,
        // though its head is still filled.
        steps.push_back(lib::LabelOp{c + lib::element("Column", i), i <= n, std::nullopt, std::nullopt, false});
    }
    for (const Named& p : kProps) {
        const std::string label = std::string("s") + p.name;
        // For P3_SHEVAH this sets sP3_SHEVAH(1) to sP3_SHEVAH(3) and then sP3_SHEVAH_TTL.
        for (int i = 1; i <= 3; ++i) set(lib::element(label, i), ScreenAmount((z.*p.prop)[i]));
        set(label + "_TTL", ScreenAmount(total(z, p.prop)));
    }
    // The 1993 rows appear only when Mekadem93 is positive, the same test PrintScreen uses for its
    // last block.
    steps.push_back(lib::LabelOp{c + "Rows93", out_.state().Mekadem93 > 0, std::nullopt, std::nullopt, false});
    return steps;
}

void OP25Screen::PrintScreen(clsPrint& P) {
    using namespace printkit;
    const clsRikuz& z = out_.OP25().P3_Rikuz;
    const int n = out_.gRechishaCnt();
    // Prints one row: the caption at x (7 indents a result), the total at 30, purchases 1 and 2 at
    // 45 and 60, and purchase 3 at 75 only when there are exactly three.
    auto row = [&](const char* caption, double x, Prop p) {
        P.PrintString(x, caption, false);
        P.PrintString(30, Amt(total(z, p)), false);
        P.PrintString(45, Amt((z.*p)[1]), false);
        P.PrintString(60, Amt((z.*p)[2]), false);
        if (n == 3) P.PrintString(75, Amt((z.*p)[3]), false);
    };
    // With twice set, draws a double rule under the total column alone; otherwise, draws a single
    // rule under each printed column.
    auto sumLine = [&](bool twice) {
        if (twice) {
            Rule(P, 30, 40, 2);
            P.PrintLine(30, P.CurrY + 0.2, 40, P.CurrY + 0.2, 2);
            return;
        }
        Rule(P, 30, 40, 2);
        Rule(P, 45, 55, 2);
        Rule(P, 60, 70, 2);
        if (n == 3) Rule(P, 75, 85, 2);
    };
    auto heads = [&] {
        Underline(P, true);
        P.PrintString(30, "סה\"כ", true);
        P.PrintString(45, "רכישה 1", true);
        P.PrintString(60, "רכישה 2", true);
        if (n == 3) P.PrintString(75, "רכישה 3", true);
        P.NextLine(1);
        Underline(P, false);
    };
    // After a row: advance, and a rule (single or double) with its own advance.
    enum After { Next, Single, Double, Note };
    // Note prints the smaller remark between two three-quarter-line advances and then restores the
    // size; the other kinds advance a full line first, then add the rule with its own gap.
    auto after = [&](After a) {
        if (a == Note) {
            P.NextLine(0.75);
            Grow(P, -2);
            P.PrintString(13, "(אך לא מעל שווי המכירה)", false);
            Grow(P, 2);
            P.NextLine(0.75);
            return;
        }
        P.NextLine(1);
        if (a == Single) {
            sumLine(false);
            P.NextLine(0.3);
        } else if (a == Double) {
            sumLine(true);
            P.NextLine(0.5);
        }
    };
    // Each section's figures stand under its heads on every page.
    std::optional<clsPrint::Table> table;
    // Heads h is destroyed when the lambda returns, so only the lines heads() prints fall inside
    // it; the table stays in 'table' until it is reset.
    auto section = [&](const char* title) {
        // The section's caption goes over with its heads and first row.
        P.PrintCaption(7, title, true);
        P.NextLine(1);
        Rule(P, 5, 80, 2);
        P.NextLine(1);
        table.emplace(P);
        const clsPrint::Table::Heads h(*table);
        heads();
    };

    Title(P, 5, "פירוט - סכום אינפלציוני ושבח ריאלי");
    P.NextLine(1);
    Rule(P, 2, PageWidth(P) - 2, 3);
    P.NextLine(0.5);
    section("חישוב שבח ריאלי");
    // A row taken off the one above it and the row it comes to under the
    // rule stand on one page: the result never opens a page apart from
    // what it closes.
    std::optional<clsPrint::Keep> closing;
    // A section's first row that the next is taken off stands with them too.
    auto from = [&](const char* caption, double x, Prop p) {
        // Starts a fresh keep in place of any open one, so an inflation block's first row stands
        // with the rows taken off it.
        closing.emplace(P);
        row(caption, x, p), after(Note);
    };
    auto less = [&](const char* caption, double x, Prop p) {
        // Opens a keep only when none is open, so a subtraction joins the keep that a from() row
        // already started.
        if (!closing) closing.emplace(P);
        row(caption, x, p), after(Single);
    };
    auto result = [&](const char* caption, double x, Prop p) {
        row(caption, x, p);
        // The keep ends after the result row and before its after() step, so the rule or advance
        // that follows lies outside it.
        closing.reset();
    };
    // The comma operator runs row() and then after(), in that order.
    row("שווי המכירה", 5, &clsRikuz::P3_CALC_S_SUM), after(Next);
    less("פחות - יתרת שווי הרכישה", 5, &clsRikuz::P3_B_SUM_REALI);
    result("סה\"כ שבח", 7, &clsRikuz::P3_SHEVAH), after(Next);
    less("פחות - סכום אינפלציוני", 5, &clsRikuz::P3_INFLA_B1);
    result("סה\"כ שבח ריאלי", 7, &clsRikuz::P3_REALI_B1), after(Next);
    less("קיזוז הפסד", 5, &clsRikuz::P3_HEFSED_REALI);
    result("שבח ריאלי נטו", 7, &clsRikuz::P3_REALI_TTL), after(Next);
    less("פחות - שבח ריאלי עד יום התחילה", 5, &clsRikuz::P3_REALI_NET);
    // This row does not end the keep opened by the line above, so the net real gain, the part from
    // 7/11/01 and the part from 1/01/12 stand together.
    row("יתרת השבח הריאלי (מ-7/11/01)", 7, &clsRikuz::P3_REALI_011107), after(Next);
    result("יתרת השבח הריאלי (מ-1/01/12)", 7, &clsRikuz::P3_REALI_120101), after(Double);

    table.reset();
    P.NextLine(3);
    section("חישוב סכום אינפלציוני");
    P.PrintCaption(5, "סכום אינפלציוני", true);
    P.NextLine(1);
    from("יתרת שווי מתואמת ליום המכירה", 5, &clsRikuz::P3_B_SUM_M);
    less("פחות - יתרת שווי הרכישה", 5, &clsRikuz::P3_B_SUM);
    result("סכום אינפלציוני", 7, &clsRikuz::P3_INFLA_B2), after(Double);
    // Printed only with a positive Mekadem93, as in layout(); the block ends with its own advance,
    // a double rule and a full-line gap.
    if (out_.state().Mekadem93 > 0) {
        P.NextLine(1);
        P.PrintCaption(5, "סכום אינפלציוני חייב", true);
        P.NextLine(1);
        from("יתרת שווי מתואמת 31/12/1993", 5, &clsRikuz::P3_B_SUM_M_HAY);
        less("פחות - יתרת שווי הרכישה", 5, &clsRikuz::P3_B_SUM_HAY);
        result("סכום אינפלציוני חייב", 7, &clsRikuz::P3_INFLA_B2_HAY);
        P.NextLine(1);
        sumLine(true);
        P.NextLine(1);
    }
}

}  // namespace betterment
