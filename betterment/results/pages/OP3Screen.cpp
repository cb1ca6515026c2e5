/*
 * Lays out and prints the real-gain page: the real gain, its tax by brackets, the spread over
 * years, the inflationary amount and the building-rights exemption. layout() gathers LabelOps
 * through the local Steps helper. It stacks frames and rows by carrying a running top (t) and a
 * frame bottom (b) from section to section, so a hidden row or frame moves up everything after it.
 * Both layout() and PrintScreen choose between two bodies on S2_HS2014, read isPrisa for the
 * spread and S4_ZHUYOT for the exemption, and skip the same zero-gain rows. PrintScreen groups
 * lines with clsPrint Table, Heads and Keep objects so related lines stay on one page.
 */
#include "betterment/results/pages/OP3Screen.h"

#include <initializer_list>
#include <optional>

#include "betterment/results/pages/PrintKit.h"

namespace betterment {

namespace {

using lib::LabelOp;

// frmP3 as designed: frameShev and frmCalculation at the top, the heights of
// framePrisa and frmInflaSum.
constexpr int kShevTop = 0;
// These designed tops and heights enter the running positions: kCalcTop in frmCalculation's
// bottom, kPrisaHeight in framePrisa's bottom, and kInflaHeight in where frmPtorDira starts.
constexpr int kCalcTop = 0;
constexpr int kPrisaHeight = kPrisaFrameHeight;
constexpr int kInflaHeight = 1400;

// Index 0 is unused, so kOrdinal[i] is the word for purchase i (1 to 3).
const char* const kOrdinal[] = {"", "ראשונה", "שניה", "שלישית"};

// One tax bracket: the real gain that falls in it, its rate and its tax.
struct Bracket {
    char letter;
    double reali, rate, mas;
};

// Returns the six brackets A to F in order; a bracket's position k is also the index of lblPct(k)
// and lblEQ(k) in layout() and its line in PrintScreen.
std::array<Bracket, 6> brackets(const OP3& r) {
    return {{{'A', r.P3_REALI_A, r.P3_RATE_A, r.P3_MAS_A},
             {'B', r.P3_REALI_B, r.P3_RATE_B, r.P3_MAS_B},
             {'C', r.P3_REALI_C, r.P3_RATE_C, r.P3_MAS_C},
             {'D', r.P3_REALI_D, r.P3_RATE_D, r.P3_MAS_D},
             {'E', r.P3_REALI_E, r.P3_RATE_E, r.P3_MAS_E},
             {'F', r.P3_REALI_F, r.P3_RATE_F, r.P3_MAS_F}}};
}

// Rounds to the nearest integer, halves to even, then converts to int.
int whole(double v) { return static_cast<int>(plat::roundHalfEven(v)); }

// Builds the step list for layout(); each helper sets only the fields it names and leaves top or
// text as nullopt.
class Steps {
public:
    void text(std::string name, std::string t) { s_.push_back(LabelOp{std::move(name), true, std::nullopt, std::move(t), false}); }
    // Places a visible element at a top, with text only when one is given.
    void at(std::string name, int top, std::optional<std::string> t = std::nullopt) {
        s_.push_back(LabelOp{std::move(name), true, top, std::move(t), false});
    }
    // Sets visibility, and a top only when one is given; the text is left as it stands.
    void show(std::string name, bool visible, std::optional<int> top = std::nullopt) {
        s_.push_back(LabelOp{std::move(name), visible, top, std::nullopt, false});
    }
    // Sends the height as the text of a "<frame>.Height" step.
    void height(const std::string& frame, int h) {
        // Visible as it stands: the frame's own step says it.
        s_.push_back(LabelOp{frame + ".Height", true, std::nullopt, std::to_string(h), false});
    }
    lib::Layout& steps() { return s_; }
    // Moves the steps out, leaving the helper's list moved-from; it is called once, last.
    lib::Layout take() { return std::move(s_); }

private:
    lib::Layout s_;
};

}  // namespace

lib::Layout OP3Screen::layout() const {
    const OP3& r = out_.results().OP3;
    const bool H = out_.IS2().S2_HS2014;
    const bool prisa = out_.state().isPrisa;
    auto A = [](double v, int dec = 2) { return ScreenAmount(v, dec); };
    Steps s;

    // The real gain.
    s.text("sP3_SHEVAH", A(r.P3_SHEVAH));
    s.text("sP3_INFLA_B1", A(r.P3_INFLA_B1));
    s.text("sP3_REALI_B1", A(r.P3_REALI_B1));
    // Under S2_HS2014 the loss-offset and net-real-gain rows are hidden, and frameShev gets 1100
    // instead of 1700.
    if (!H) {
        s.show("lblReali_HEFSED_REALI", true);
        s.text("sP3_HEFSED_REALI", A(r.P3_HEFSED_REALI));
        s.show("lblReali_REALI_TTL", true);
        s.text("sP3_REALI_TTL", A(r.P3_REALI_TTL));
    } else {
        for (const char* n : {"lblReali_HEFSED_REALI", "sP3_HEFSED_REALI", "lblReali_REALI_TTL", "sP3_REALI_TTL"})
            s.show(n, false);
    }
    const int shevHeight = H ? 1100 : 1700;
    s.height("frameShev", shevHeight);
    s.show("frm_HS2014", H);
    s.show("frmCalculation", !H);
    // When S2_HS2014 is off, framePrisa gets a second step below, with its top and the isPrisa
    // flag.
    s.show("framePrisa", !H);

    // b is the bottom of the last frame placed; frmInflaSum starts 30 below it.
    int b = 0;
    if (!H) {
        // Brackets: a bracket without gain shows neither rate nor signs.
        int k = 0;
        for (const Bracket& x : brackets(r)) {
            const std::string l(1, x.letter);
            const bool gain = x.reali != 0;
            s.text("sP3_REALI_" + l, A(x.reali));
            s.text("sP3_MAS_" + l, A(x.mas));
            // A bracket's rate is filled even when hidden; its visibility, like its % and = signs,
            // follows whether the bracket has gain.
            s.steps().push_back(LabelOp{"sP3_RATE_" + l, gain, std::nullopt, A(x.rate, 1), false});
            s.show(lib::element("lblPct", k), gain);
            s.show(lib::element("lblEQ", k), gain);
            ++k;
        }
        s.text("sP3_TAVIT_TEXT", r.P3_TAVIT_TEXT);
        // The sale year's rows of a spread keep their places.
        const std::pair<const char*, double> current[] = {{"sP3_CURRENT_SUM", r.P3_CURRENT_SUM},
                                                          {"sP3_CURRENT_MAS", r.P3_CURRENT_MAS},
                                                          {"sP3_PRISA_HEFRESH", r.P3_PRISA_HEFRESH},
                                                          {"sP3_PRISA_MAS", r.P3_PRISA_MAS}};
        // The sale year's spread values and their two captions are shown only with isPrisa; they
        // keep fixed places.
        for (const auto& [name, v] : current) s.steps().push_back(LabelOp{name, prisa, std::nullopt, A(v), false});
        s.show("sP3_CURRENT_SUM_LBL", prisa);
        s.show("sP3_PRISA_HEFRESH_LBL", prisa);
        // The parts start under those fixed rows, lower when the spread is shown: 2550 instead of
        // 2300.
        int t = prisa ? 2550 : 2300;
        // The parts from 7/11/2001 and from 1/1/2012.
        auto part = [&](const char* caption, int idx, const char* reali, const char* rate, const char* mas, double vr,
                        double vt, double vm) {
            const char* names[] = {caption, reali, rate, mas};
            const std::string pct = lib::element("lblPct", idx), eq = lib::element("lblEQ", idx);
            if (vr == 0) {
                for (const char* n : names) s.show(n, false);
                s.show(pct, false);
                s.show(eq, false);
                return;
            }
            s.at(caption, t);
            s.at(reali, t, A(vr));
            s.at(rate, t, A(vt, 1));
            s.at(mas, t, A(vm));
            s.at(pct, t);
            s.at(eq, t);
            t += 250;
        };
        part("sP3_REALI_011107_LBL", 8, "sP3_REALI_011107", "sP3_RATE_011107", "sP3_MAS_011107", r.P3_REALI_011107,
             r.P3_RATE_011107, r.P3_MAS_011107);
        part("sP3_REALI_120101_LBL", 9, "sP3_REALI_120101", "sP3_RATE_120101", "sP3_MAS_120101", r.P3_REALI_120101,
             r.P3_RATE_120101, r.P3_MAS_120101);
        // The total row takes the next free top. For example, with isPrisa and both parts nonzero,
        // t goes 2550, 2800, 3050; the total sits at 3050, frmCalculation's height is 3380, b =
        // 3530 and framePrisa's top is 3545.
        s.at("sP3_TotalCaption", t);
        s.at("sP3_REALI", t, A(r.P3_REALI));
        s.at("sP3_REALI_MAS", t, A(r.P3_REALI_MAS));
        const int calcHeight = t + 330;
        s.height("frmCalculation", calcHeight);
        b = whole(calcHeight + kCalcTop + 150);
        const int prisaTop = b + 15;
        s.show("framePrisa", prisa, prisaTop);
        if (prisa) {
            s.text("sP3_PRISA_YEARS", std::to_string(r.P3_PRISA_YEARS));
            s.text("sP3_PRISA_ANUAL", A(r.P3_PRISA_ANUAL));
            for (int i = 1; i <= 3; ++i) {
                s.text(lib::element("sP3_P_YEAR", i), std::to_string(r.P3_P_YEAR[i]));
                s.text(lib::element("sP3_PRISA_SUM", i), A(r.P3_PRISA_SUM[i]));
                s.text(lib::element("sP3_P_MAS", i), A(r.P3_P_MAS[i]));
                s.text(lib::element("sP3_P_SUM_TTL", i), A(r.P3_P_SUM_TTL[i]));
                s.text(lib::element("sP3_P_MAS_TTL", i), A(r.P3_P_MAS_TTL[i]));
                s.text(lib::element("sP3_P_HEFRESH", i), A(r.P3_P_HEFRESH[i]));
            }
            s.text("sP3_P_HEFRESH_TTL", A(r.P3_P_HEFRESH_TTL));
            // With the spread shown, b becomes framePrisa's top plus kPrisaHeight plus 150;
            // without it, b stays at frmCalculation's bottom plus 150.
            b = whole(kPrisaHeight + prisaTop + 150);
        }
    } else {
        // frameShev's height here is 1100, so with kShevTop of 0 frm_HS2014 starts at 1250.
        const int top = shevHeight + kShevTop + 150;
        s.show("frm_HS2014", true, top);
        // t counts inside frm_HS2014 from 1000. Each purchase with gain takes 250; a purchase with
        // zero gain is hidden and takes no room.
        int t = 1000;
        for (int i = 1; i <= 3; ++i) {
            const std::string names[] = {lib::element("HS2014_B_Header", i),     lib::element("sP3_HS2014_Shev", i),
                                         lib::element("sP3_HS2014_Days", i),     lib::element("sP3_HS2014_HayavDays", i),
                                         lib::element("sP3_HS2014_Hayav", i),    lib::element("sP3_HS2014_PaturDays", i),
                                         lib::element("sP3_HS2014_Patur", i)};
            if (r.P3_HS2014_Shev[i] == 0) {
                for (const auto& n : names) s.show(n, false);
                continue;
            }
            s.at(names[0], t);
            s.at(names[1], t, A(r.P3_HS2014_Shev[i]));
            s.at(names[2], t, A(r.P3_HS2014_Days[i], 0));
            s.at(names[3], t, A(r.P3_HS2014_HayavDays[i], 0));
            s.at(names[4], t, A(r.P3_HS2014_Hayav[i]));
            s.at(names[5], t, A(r.P3_HS2014_PaturDays[i], 0));
            s.at(names[6], t, A(r.P3_HS2014_Patur[i]));
            t += 250;
        }
        // The totals row is shown only when there is more than one purchase.
        if (out_.gRechishaCnt() > 1) {
            s.at("HS2014_TTL_Header", t);
            s.at("sP3_HS2014_Shev_Ttl", t, A(r.P3_HS2014_Shev_Ttl));
            s.at("sP3_HS2014_Hayav_Ttl", t, A(r.P3_HS2014_Hayav_Ttl));
            s.at("sP3_HS2014_Patur_Ttl", t, A(r.P3_HS2014_Patur_Ttl));
            t += 250;
        } else {
            for (const char* n : {"HS2014_TTL_Header", "sP3_HS2014_Shev_Ttl", "sP3_HS2014_Hayav_Ttl", "sP3_HS2014_Patur_Ttl"})
                s.show(n, false);
        }
        // The remaining rows keep fixed offsets from t.
        s.at("HS2014_Ptor_Header", t);
        s.at("sP3_HS2014_PtorHayav", t + 100, A(r.P3_HS2014_PtorHayav));
        s.at("sP3_HS2014_PtorPatur", t + 100, A(r.P3_HS2014_PtorPatur));
        s.at("HS2014_Reali_Header", t + 450);
        s.at("sP3_HS2014_Shev_Reali", t + 450, A(r.P3_HS2014_Shev_Reali));
        s.at("sP3_HS2014_Hayav_Reali", t + 450, A(r.P3_HS2014_Hayav_Reali));
        s.at("sP3_HS2014_Patur_Reali", t + 450, A(r.P3_HS2014_Patur_Reali));
        s.at("HS2014_Kizuz_Header", t + 700);
        s.at("sP3_HS2014_Kizuz", t + 700, A(r.P3_HS2014_Kizuz));
        s.at("HS2014_RealiNet_Header", t + 950);
        s.at("sP3_HS2014_RealiNet", t + 950, A(r.P3_HS2014_RealiNet));
        // For example, two purchases with gain plus the totals row give t = 1750, a height of
        // 3000, and b = 3000 + 1250 + 100 = 4350.
        const int h = t + 1250;
        s.height("frm_HS2014", h);
        b = whole(h + top + 100);
    }

    // The inflationary amount.
    const int inflaTop = b + 30;
    // frmInflaSum is shown in both bodies, 30 below b.
    s.show("frmInflaSum", true, inflaTop);
    s.text("sP3_B_SUM_M", A(r.P3_B_SUM_M));
    s.text("sP3_B_SUM_M_HAY", A(r.P3_B_SUM_M_HAY));
    s.text("sP3_B_SUM", A(r.P3_B_SUM));
    s.text("sP3_B_SUM_HAYAV", A(r.P3_B_SUM_HAYAV));
    s.text("sP3_INFLA_B2", A(r.P3_INFLA_B2));
    s.text("sP3_INFLA_B2_HAY", A(r.P3_INFLA_B2_HAY));
    // P3_HEFSED_HON is already text and is set as it stands.
    s.text("sP3_HEFSED_HON", r.P3_HEFSED_HON);
    s.text("sP3_HEFSED_INFLA", A(r.P3_HEFSED_INFLA));
    s.text("sP3_HEFSED_HAYAV", A(r.P3_HEFSED_HAYAV));
    s.text("sP3_INFLA", A(r.P3_INFLA));
    s.text("sP3_INFLA_HAYAV", A(r.P3_INFLA_HAYAV));

    // The building-rights exemption.
    if (out_.IS4().S4_ZHUYOT) {
        // frmPtorDira starts 1400 + 30 + 50 below frmInflaSum's top.
        s.show("frmPtorDira", true, whole(kInflaHeight + inflaTop + 30) + 50);
        s.text("sP3_DOMA", A(r.P3_DOMA));
        s.text("sP3_PTOR", A(r.P3_PTOR));
    } else {
        s.show("frmPtorDira", false);
    }
    return s.take();
}

void OP3Screen::PrintScreen(clsPrint& P) {
    using namespace printkit;
    const OP3& r = out_.results().OP3;
    const bool prisa = out_.state().isPrisa;
    // Prints one tax line: the gain at 50, an "X" at 63, the rate one "X " width to its right
    // followed by "% =", and the tax at 75.
    auto cells = [&](double g, double rate, double m) {
        P.PrintString(50, Amt(g), false);
        P.PrintString(63, "X", false);
        P.PrintString(63 + Width(P, "X "), Amt(rate, 1) + "% =", false);
        P.PrintString(75, Amt(m), false);
    };
    // Prints underlined heads at the given x positions, then turns underlining off; it does not
    // advance the line.
    auto heads = [&](std::initializer_list<std::pair<double, const char*>> hs) {
        Underline(P, true);
        for (const auto& [x, t] : hs) P.PrintString(x, t, true);
        Underline(P, false);
    };
    auto at = [&](double x, const std::string& t, bool bold = false) { P.PrintString(x, t, bold); };

    // Without S2_HS2014, the real-gain column on the left (5 to 35) shares its lines with the
    // bracket tax columns (50 to 75).
    if (!out_.IS2().S2_HS2014) {
        Title(P, 5, "פירוט 2 - שבח ריאלי");
        Title(P, 50, "חישוב המס על שבח ריאלי");
        P.NextLine(1);
        Rule(P, 5, 48, 3);
        Rule(P, 50, PageWidth(P) - 2, 3);
        P.NextLine(0.5);
        // The tax's figures stand under their heads on every page, and its
        // total goes over with the row it closes. The gain's first row is
        // the heads' row: it waits with them (and the titles) for the row
        // under them.
        std::optional<clsPrint::Table> table(std::in_place, P);
        {
            // h ends at the closing brace, so only the heads row falls inside it.
            const clsPrint::Table::Heads h(*table);
            heads({{50, "סכום השבח"}, {63, "שיעור המס"}, {75, "סכום המס"}});
        }
        const auto br = brackets(r);
        // The four left rows share lines with brackets A to D; brackets E and F take lines of
        // their own, and only when they have gain.
        const std::pair<double, const char*> left[] = {{5, "פחות - סכום אינפלציוני (ראה להלן)"},
                                                       {7, "שבח ריאלי"},
                                                       {5, "קיזוז הפסד"},
                                                       {7, "שבח ריאלי נטו"}};
        const double leftValues[] = {r.P3_INFLA_B1, r.P3_REALI_B1, r.P3_HEFSED_REALI, r.P3_REALI_TTL};
        size_t lastRow = 3;
        for (size_t k = 4; k < 6; ++k)
            if (br[k].reali != 0) lastRow = k;
        // firstRow is the first bracket with gain, or 6 when none has gain.
        size_t firstRow = 6;
        for (size_t k = 0; k < 6 && firstRow == 6; ++k)
            if (br[k].reali != 0) firstRow = k;
        // The real gain's rows stand together, each result ("שבח ריאלי",
        // "שבח ריאלי נטו") on the page of the rows it is figured from, and
        // with them the tax's rows up to its first bracket (its title and
        // heads go over with that row). The tax's total goes over with its
        // last bracket: where that bracket stands among those rows, one keep
        // holds them all down to the total.
        const size_t gainTo = firstRow < 6 ? std::max<size_t>(3, firstRow) : 3;
        const bool toTotal = lastRow <= gainTo;
        clsPrint::Keep gain(P);
        // Created without being opened; open() starts it at lastRow.
        clsPrint::Keep closing(P, false);
        at(5, "סה\"כ שבח");
        at(35, Amt(r.P3_SHEVAH));
        P.NextLine(1);
        for (size_t k = 0; k < 6; ++k) {
            // Skips E and F when they have no gain. lastRow and gainTo never fall on a skipped
            // line, since each is either 3 or a bracket with gain.
            if (k >= 4 && br[k].reali == 0) continue;
            if (k == lastRow && !toTotal) closing.open();
            if (k < 4) {
                at(left[k].first, left[k].second);
                at(35, Amt(leftValues[k]));
            }
            if (br[k].reali != 0) cells(br[k].reali, br[k].rate, br[k].mas);
            if (k == gainTo && !toTotal) gain.close();
            P.NextLine(1);
        }
        // A single rule under the tax columns, before the sums that follow.
        Rule(P, 50, 85, 2);
        P.NextLine(0.5);
        if (prisa) {
            at(30, "שבח ומס לשנת המכירה :");
            at(50, Amt(r.P3_CURRENT_SUM));
            at(75, Amt(r.P3_CURRENT_MAS));
            P.NextLine(1);
            at(27, "הפרשי מס שבח בפריסה :");
            at(50, Amt(r.P3_PRISA_HEFRESH));
            at(75, Amt(r.P3_PRISA_MAS));
            P.NextLine(1);
        }
        // Each part row prints only with nonzero gain, matching the rows layout() hides.
        if (r.P3_REALI_011107 != 0) {
            at(19, "מס על יתרת השבח הריאלי (מ-7/11/01) :");
            cells(r.P3_REALI_011107, r.P3_RATE_011107, r.P3_MAS_011107);
            P.NextLine(1);
        }
        if (r.P3_REALI_120101 != 0) {
            at(19, "מס על יתרת השבח הריאלי (מ-1/01/12) :");
            cells(r.P3_REALI_120101, r.P3_RATE_120101, r.P3_MAS_120101);
            P.NextLine(1);
        }
        // The total line: total real gain at 50, P3_TAVIT_TEXT at 63 and total tax at 75.
        at(50, Amt(r.P3_REALI));
        at(63, r.P3_TAVIT_TEXT);
        at(75, Amt(r.P3_REALI_MAS));
        // Both keeps end after the total; when toTotal is false, gain was already closed at
        // gainTo.
        gain.close();
        closing.close();
        // Ends the table, so the spread section that follows has no repeated tax heads.
        table.reset();
        if (prisa) {
            P.NextLine(3);
            // The title and the spread's line wait for the years' table,
            // which stands on one page under its heads with its total.
            Title(P, 5, "חישוב הפרשי מס שבח בפריסה");
            P.NextLine(1);
            Rule(P, 5, 90, 3);
            P.NextLine(0.5);
            P.PrintCaption(7, "תקופת פריסה " + std::to_string(r.P3_PRISA_YEARS) + " שנים ; חלק השבח הריאלי לשנה " +
                                  Amt(r.P3_PRISA_ANUAL),
                           false);
            P.NextLine(1);
            // years holds the heads, the three year rows and the total on one page.
            const clsPrint::Keep years(P);
            heads({{7, "שנה"}, {15, "הכנסה קובעת"}, {30, "מס ללא פריסה"}, {45, "הכנסה + פריסה"}, {60, "מס + פריסה"},
                   {75, "הפרש מס שבח"}});
            // Years print from entry 3 down to entry 1.
            for (int i = 3; i >= 1; --i) {
                P.NextLine(1);
                at(7, std::to_string(r.P3_P_YEAR[i]));
                at(15, Amt(r.P3_PRISA_SUM[i]));
                at(30, Amt(r.P3_P_MAS[i]));
                at(45, Amt(r.P3_P_SUM_TTL[i]));
                at(60, Amt(r.P3_P_MAS_TTL[i]));
                at(75, Amt(r.P3_P_HEFRESH[i]));
            }
            P.NextLine(1);
            Rule(P, 75, 85, 2);
            P.NextLine(0.5);
            at(75, Amt(r.P3_P_HEFRESH_TTL));
        }
    } else {
        // The section's title goes over with its first row; the rest of
        // it breaks where the page ends, its table under its heads.
        Title(P, 5, "פירוט 2 - שבח ריאלי");
        P.NextLine(1);
        Rule(P, 5, 90, 3);
        P.NextLine(0.5);
        {
            // The real gain stands on the page of the rows it closes.
            const clsPrint::Keep gain(P);
            at(5, "סה\"כ שבח");
            at(35, Amt(r.P3_SHEVAH));
            P.NextLine(1);
            at(5, "פחות - סכום אינפלציוני (ראה להלן)");
            at(35, Amt(r.P3_INFLA_B1));
            P.NextLine(1);
            at(7, "שבח ריאלי");
            at(35, Amt(r.P3_REALI_B1));
        }
        P.NextLine(2);
        Title(P, 5, "הוראת שעה 2014 - מכירת דירת מגורים");
        P.NextLine(1);
        Rule(P, 5, 90, 3);
        P.NextLine(0.5);
        // The purchases' figures stand under their heads on every page: the
        // table goes over whole, or breaks between its rows where that would
        // leave the page's foot empty.
        const clsPrint::Table table(P);
        // block is opened along with the table and never closed explicitly; block, totals and
        // table are destroyed in reverse order of declaration when this branch ends.
        clsPrint::Keep block(P);
        {
            const clsPrint::Table::Heads h(table);
            Grow(P, 1);
            at(30, "סה\"כ שבח ריאלי", true);
            at(49, "שבח ריאלי מ 2/1/2014", true);
            at(68, "שבח ריאלי עד 1/1/2014", true);
            P.NextLine(1);
            at(49, "- חייב במס", true);
            at(68, "- פטור ממס", true);
            Grow(P, -1);
            P.NextLine(1.5);
            heads({{30, "שבח"}, {42, "ימים"}, {49, "ימים"}, {56, "שבח חייב"}, {68, "ימים"}, {75, "שבח פטור"}});
        }
        // The totals stand on the page of the last purchase they add up.
        int lastPurchase = 0;
        // lastPurchase is the last purchase with gain, or 0 when none has any; its row opens
        // totals, so the totals stand on its page.
        for (int i = 1; i <= 3; ++i)
            if (r.P3_HS2014_Shev[i] != 0) lastPurchase = i;
        // The keep starts at once when no purchase row will open it.
        clsPrint::Keep totals(P, lastPurchase == 0);
        for (int i = 1; i <= 3; ++i) {
            // Purchases without gain are skipped, as layout() hides them.
            if (r.P3_HS2014_Shev[i] == 0) continue;
            if (i == lastPurchase) totals.open();
            P.NextLine(1);
            at(5, std::string("רכישה ") + kOrdinal[i]);
            at(30, Amt(r.P3_HS2014_Shev[i]));
            at(42, Amt(r.P3_HS2014_Days[i], 0));
            at(49, Amt(r.P3_HS2014_HayavDays[i], 0));
            at(56, Amt(r.P3_HS2014_Hayav[i]));
            at(68, Amt(r.P3_HS2014_PaturDays[i], 0));
            at(75, Amt(r.P3_HS2014_Patur[i]));
        }
        // The purchases' total row prints only for more than one purchase, as in layout().
        if (out_.gRechishaCnt() > 1) {
            P.NextLine(1);
            at(5, "סה\"כ רכישות");
            at(30, Amt(r.P3_HS2014_Shev_Ttl));
            at(56, Amt(r.P3_HS2014_Hayav_Ttl));
            at(75, Amt(r.P3_HS2014_Patur_Ttl));
        }
        P.NextLine(1);
        at(5, "פטור לדירה יחידה (עד 4,500,000)");
        at(56, Amt(r.P3_HS2014_PtorHayav));
        at(75, Amt(r.P3_HS2014_PtorPatur));
        P.NextLine(1);
        at(5, "סה\"כ שבח ריאלי");
        at(30, Amt(r.P3_HS2014_Shev_Reali));
        at(56, Amt(r.P3_HS2014_Hayav_Reali));
        at(75, Amt(r.P3_HS2014_Patur_Reali));
        P.NextLine(1);
        at(5, "קיזוז הפסד");
        at(56, Amt(r.P3_HS2014_Kizuz));
        P.NextLine(1);
        at(5, "סה\"כ שבח ריאלי נטו", true);
        at(56, Amt(r.P3_HS2014_RealiNet), true);
    }

    // The inflationary amount: its caption and heads go over with its
    // rows, which stand together (each amount with those it is figured from).
    P.NextLine(3);
    P.PrintCaption(5, "פירוט 3 - סכום אינפלציוני", true);
    P.NextLine(1);
    Rule(P, 5, 90, 3);
    P.NextLine(0.5);
    // The inflation heads belong to this table until it is reset.
    std::optional<clsPrint::Table> inflation(std::in_place, P);
    {
        const clsPrint::Table::Heads h(*inflation);
        heads({{47, "סכום אינפלציוני"}, {67, "סכום אינפלציוני חייב"}});
    }
    P.NextLine(1);
    // Five rows, each with its caption indent, inflationary amount and chargeable amount; the loss
    // row's caption has P3_HEFSED_HON appended.
    const struct {
        double x;
        std::string caption;
        double a, b;
    } rows[] = {{5, "יתרת שווי הרכישה מתואמת, אך לא מעל שווי המכירה", r.P3_B_SUM_M, r.P3_B_SUM_M_HAY},
                {5, "פחות - יתרת שווי הרכישה", r.P3_B_SUM, r.P3_B_SUM_HAYAV},
                {7, "סכום אינפלציוני", r.P3_INFLA_B2, r.P3_INFLA_B2_HAY},
                {5, "קיזוז הפסד" + r.P3_HEFSED_HON, r.P3_HEFSED_INFLA, r.P3_HEFSED_HAYAV},
                {7, "סכום אינפלציוני נטו", r.P3_INFLA, r.P3_INFLA_HAYAV}};
    // first suppresses the advance before row one, since the line after the heads was already
    // taken.
    bool first = true;
    // amounts holds all five rows on one page.
    clsPrint::Keep amounts(P);
    for (const auto& row : rows) {
        if (!first) P.NextLine(1);
        first = false;
        at(row.x, row.caption);
        at(47, Amt(row.a));
        at(67, Amt(row.b));
    }
    amounts.close();
    // Ends the inflation table before the exemption section.
    inflation.reset();

    // The building-rights exemption: its title waits for the formula, and
    // the formula's line stands with the line of its result.
    if (out_.IS4().S4_ZHUYOT) {
        // Printed only with S4_ZHUYOT, the same test layout() uses for frmPtorDira.
        P.NextLine(3);
        P.PrintCaption(5, "פטור לדירה שמחירה מושפע מזכויות בניה", true);
        P.NextLine(1);
        Rule(P, 5, 90, 3);
        P.NextLine(0.5);
        // formula keeps the formula line and its result line on one page.
        const clsPrint::Keep formula(P);
        at(5, "מבנה " + Amt(r.P3_MIVNE) + " + קרקע " + Amt(r.P3_KARKA) + " X מ\"ר קיים " + Amt(r.P3_KAYEMET) +
                  " / מ\"ר מותר " + Amt(r.P3_MUTERET) + " + " + Amt(r.P3_TOSEFET, 0) + "% =");
        P.NextLine(1);
        at(5, "ערך מחושב " + Amt(r.P3_NUSHA) + "   שווי דירה דומה " + Amt(r.P3_DOMA) + "   ; פטור (הגבוה * 2) " +
                  Amt(r.P3_PTOR));
    }
}

}  // namespace betterment
