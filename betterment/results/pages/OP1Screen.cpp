/*
 * Lays out and prints result page 1, the tax account of the computation, from the OP1 record of
 * the results, the shared values of the computation and the deal's page 1. layout() walks frmP1's
 * controls with a RowPlacer. A row that applies is placed at the running top T and pushes T down
 * by the row height w. A row that does not apply is hidden and takes no height, so the rows below
 * it move up. PrintScreen() prints the account on clsPrint as two tables: nominal and real
 * amounts, then gain and tax. Keep groups hold each total on a page with the rows it closes.
 */
#include "betterment/results/pages/OP1Screen.h"

#include <initializer_list>
#include <optional>

#include "betterment/results/pages/PrintKit.h"

namespace betterment {

namespace {

using lib::LabelOp;
using lib::RowPlacer;

// The controls of a row: captions and hints keep their text, values get theirs.
struct Val {
    // The form's control name; `text` is the value it shows.
    const char* name;
    std::string text;
};

// Steps every caption with its text left as it is (nullopt), then every value with its text, all
// shown at the same top.
void place(RowPlacer& p, int top, std::initializer_list<const char*> captions, std::initializer_list<Val> values) {
    for (const char* c : captions) p.step(LabelOp{c, true, top, std::nullopt, false});
    for (const Val& v : values) p.step(LabelOp{v.name, true, top, v.text, false});
}

void hide(RowPlacer& p, std::initializer_list<const char*> names) {
    for (const char* n : names) p.hide(n);
}

}  // namespace

// Row example: with a loss and w = 300, the gain sits at 1250, the loss at 1550 and the net gain
// at T = 1850; with no loss, the net gain sits at 1250.
lib::Layout OP1Screen::layout() const {
    const OP1& r = out_.results().OP1;
    const mdlFunctions& st = out_.state();
    const IS2Data& s2 = out_.IS2();
    // Row height w: 250 under the 2011 regime, 300 otherwise; every top below is a multiple of it
    // plus fixed gaps.
    const int w = regime2011() ? 250 : 300;
    // Sale tax rows apply only when the year of the sale date, or of today when there is none, is
    // 2000 or later.
    const bool saleTaxYears = plat::Year(saleDateOrToday()) >= 2000;
    auto A = [](double v, int dec = 2) { return ScreenAmount(v, dec); };
    RowPlacer p(1250);

    p.step(LabelOp{"lblTmura", true, std::nullopt, r.lblTmura, false});
    // The sale rate is shown only below 100, while PrintScreen prints it for any value other than
    // 100.
    if (st.MechiraRate < 100) {
        p.step(LabelOp{"CALC_TAVIT", true, std::nullopt, std::nullopt, false});
        p.step(LabelOp{"CALC_TAVIT_RATE", true, std::nullopt, A(st.MechiraRate, 3), false});
    }
    p.step(LabelOp{"sP1_S_SUM", true, std::nullopt, A(r.P1_S_SUM), false});
    p.step(LabelOp{"sP1_S_SUM_M", true, std::nullopt, A(r.P1_S_SUM_M), false});
    p.step(LabelOp{"sP1_B_SUM", true, std::nullopt, A(r.P1_B_SUM), false});
    p.step(LabelOp{"sP1_B_SUM_M", true, std::nullopt, A(r.P1_B_SUM_M), false});

    // T is the running top of the next row; each shown row or block advances it.
    int T = 1250;
    if (r.P1_HEFSED != 0) {
        place(p, 1250, {"sP1_SHEVAH_LBL"}, {{"sP1_SHEVAH", A(r.P1_SHEVAH)}, {"sP1_SHEVAH_M", A(r.P1_SHEVAH_M)}});
        place(p, 1250 + w, {"sP1_HEFSED_LBL"}, {{"sP1_HEFSED", A(r.P1_HEFSED)}, {"sP1_HEFSED_M", A(r.P1_HEFSED_M)}});
        T = 1250 + 2 * w;
    } else {
        hide(p, {"sP1_SHEVAH_LBL", "sP1_SHEVAH", "sP1_SHEVAH_M", "sP1_HEFSED_LBL", "sP1_HEFSED", "sP1_HEFSED_M"});
    }
    place(p, T, {"sP1_SHEVAHNET_LBL"},
          {{"sP1_SHEVAHNET", A(r.P1_SHEVAHNET)}, {"sP1_SHEVAHNET_M", A(r.P1_SHEVAHNET_M)}});
    // With T = 1250 and w = 250, the rule sits at 1550, the column heads at 1750, the real gain at
    // 2050, and T becomes 2300.
    place(p, T + w + 50, {"lnSUM(0)"}, {});
    place(p, T + 2 * w, {"sP1_K_SHEVAH_LBL", "sP1_K_MAS_LBL"}, {});
    place(p, T + 3 * w + 50, {"sP1_REALI_LBL"}, {{"sP1_REALI", A(r.P1_REALI)}, {"sP1_REALI_MAS", A(r.P1_REALI_MAS)}});
    // The HS2014 rate label shares the real gain's top instead of taking a row of its own.
    if (s2.S2_HS2014) place(p, T + 3 * w + 50, {"sP1_HS2014_RealiRate"}, {});
    else hide(p, {"sP1_HS2014_RealiRate"});
    T = T + 4 * w + 50;

    // A conditional row at T, one step down when shown.
    auto row = [&](bool shown, std::initializer_list<const char*> captions, std::initializer_list<Val> values) {
        if (shown) {
            place(p, T, captions, values);
            T += w;
            return;
        }
        for (const char* c : captions) p.hide(c);
        for (const Val& v : values) p.hide(v.name);
    };
    row(s2.S2_HS2014, {"sP1_RealiPaturLbl"}, {{"sP1_RealiPatur", A(r.P1_RealiPatur)}});
    row(true, {"sP1_INFLA_LBL", "sP1_INFLA_MAS_LBL"}, {{"sP1_INFLA", A(r.P1_INFLA)}, {"sP1_INFLA_MAS", A(r.P1_INFLA_MAS)}});
    row(r.P1_INFLA_PATUR != 0, {"sP1_INFLA_PATUR_LBL"}, {{"sP1_INFLA_PATUR", A(r.P1_INFLA_PATUR)}});
    row(true, {"sP1_SHEVAH_1_LBL"}, {{"sP1_SHEVAH_1", A(r.P1_SHEVAH_1)}, {"sP1_MAS_1", A(r.P1_MAS_1)}});
    row(r.P1_TIKRA_RATE != 0, {"sP1_TIKRA_LBL", "sP1_TIKRA_RATE_LBL", "sP1_TIKRA_MAS_LBL"},
        {{"sP1_TIKRA", A(r.P1_TIKRA)}, {"sP1_TIKRA_RATE", A(r.P1_TIKRA_RATE, 0)}, {"sP1_TIKRA_MAS", A(r.P1_TIKRA_MAS)}});
    // The subtotal before credits appears when any of the credit, the relief or the 2011 relief is
    // nonzero; the printout tests only the credit and the relief.
    row(r.P1_ZIKUY != 0 || r.P1_HANAHA != 0 || r.P1_HANAHA_Horaat_shaa_2011 != 0, {"sP1_MAS_2_LBL"},
        {{"sP1_MAS_2", A(r.P1_MAS_2)}});
    row(r.P1_HANAHA != 0, {"sP1_HANAHA_LBL"},
        {{"sP1_HANAHA_RATE", A(r.P1_HANAHA_RATE)}, {"sP1_HANAHA", A(r.P1_HANAHA)}});
    row(r.P1_HANAHA_Horaat_shaa_2011 != 0, {"sP1_HANAHA_Horaat_shaa_2011_LBL"},
        {{"sP1_HANAHA_RATE_Horaat_shaa_2011", A(r.P1_HANAHA_RATE_Horaat_shaa_2011)},
         {"sP1_HANAHA_Horaat_shaa_2011", A(r.P1_HANAHA_Horaat_shaa_2011)}});
    row(r.P1_ZIKUY != 0, {"sP1_ZIKUY_LBL"}, {{"sP1_ZIKUY", A(r.P1_ZIKUY)}});
    // The subtotal before the levy or exemption appears when either of them is nonzero.
    row(r.P1_KLITA != 0 || r.P1_PTOR_DIRA != 0, {"sP1_MAS_3_LBL"}, {{"sP1_MAS_3", A(r.P1_MAS_3)}});
    row(r.P1_KLITA != 0, {"sP1_KLITA_LBL"}, {{"sP1_KLITA", A(r.P1_KLITA)}});

    // The dwelling exemption with its fraction.
    if (r.P1_PTOR_DIRA != 0) {
        // The fraction stands 50 lower than designed, with its line 30 above
        // the denominator and 100 more below it, so that the numerator, the
        // line and the denominator keep a gap the eye sees from each other and
        // from the rows over and under them.
        const int R = T + 50;
        // Fraction example: with T = 3000 and w = 300, R = 3050, the numerator row sits at 2980,
        // the value at 3100, the rule at 3190, the denominator at 3220, and the next T is 3450.
        place(p, R - 70, {"sP1_PTOR_TIKRA_LBL", "sP1_KODEMET_LBL", "sP1_PTOR_DIRA_LBL_3"},
              {{"sP1_PTOR_TIKRA", A(static_cast<double>(r.P1_PTOR_TIKRA))}, {"sP1_KODEMET", A(r.P1_KODEMET)}});
        place(p, R + 50, {"sP1_PTOR_DIRA_LBL_1"}, {{"sP1_PTOR_DIRA", A(r.P1_PTOR_DIRA)}});
        place(p, R + 70, {"sP1_PTOR_DIRA_LBL_2"}, {});
        // Only this control passes true as the last flag; it is the fraction's rule.
        p.step(LabelOp{"sP1_PTOR_DIRA_LBL_4", true, R + 140, std::nullopt, true});
        place(p, R + 170, {"sP1_PTOR_DIRA_LBL_5"}, {});
        T = R + w + 100;
    } else {
        hide(p, {"sP1_PTOR_TIKRA_LBL", "sP1_PTOR_TIKRA", "sP1_KODEMET_LBL", "sP1_KODEMET", "sP1_PTOR_DIRA_LBL_3",
                 "sP1_PTOR_DIRA_LBL_1", "sP1_PTOR_DIRA", "sP1_PTOR_DIRA_LBL_2", "sP1_PTOR_DIRA_LBL_4",
                 "sP1_PTOR_DIRA_LBL_5"});
    }
    // The expropriation text shares the row with the tax due.
    row(true, {"sP1_MAS_4_SHEVAH_LBL"},
        {{"sP1_HAFKAA_TEXT", r.P1_HAFKAA_TEXT}, {"sP1_MAS_4_SHEVAH", A(r.P1_MAS_4_SHEVAH)}});
    // The sale tax and its total take two rows, so T advances by 2w.
    if (saleTaxYears) {
        place(p, T, {"sP1_M_SUM_LBL"},
              {{"sP1_M_RATE", A(r.P1_M_RATE)}, {"sP1_HAFKAA_TEXT1", r.P1_HAFKAA_TEXT1}, {"sP1_M_SUM", A(r.P1_M_SUM)}});
        place(p, T + w, {"sP1_MAS_4_LBL"}, {{"sP1_MAS_4", A(r.P1_MAS_4)}});
        T += 2 * w;
    } else {
        hide(p, {"sP1_M_SUM_LBL", "sP1_M_RATE", "sP1_HAFKAA_TEXT1", "sP1_M_SUM", "sP1_MAS_4_LBL", "sP1_MAS_4"});
    }
    place(p, T, {"sP1_TASHLUM_LBL"}, {{"sP1_TASHLUM", A(r.P1_TASHLUM)}});
    place(p, T + w, {"sP1_MAS_5_LBL"}, {{"sP1_MAS_5", A(r.P1_MAS_5)}});
    // The rule over the net proceeds keeps a gap the eye sees to the row under it.
    place(p, T + 2 * w + 100, {"lnSUM(1)"}, {});
    // The net proceeds sit 70 below the rule placed at T + 2w + 100.
    const int tmura = T + 2 * w + 170;
    place(p, tmura, {"sP1_TMURA_LBL"}, {{"sP1_TMURA", A(r.P1_TMURA)}});
    // Under the 2011 regime, the amendment-70 frame sits w + 50 below the net proceeds and its
    // four values take no top. Otherwise only the frame is stepped, hidden.
    if (regime2011()) {
        p.step(LabelOp{"frameTikun70", true, tmura + w + 50, std::nullopt, false});
        p.step(LabelOp{"sP1_Tikun70MikdamaRate", true, std::nullopt, A(r.P1_Tikun70MikdamaRate, 1), false});
        p.step(LabelOp{"sP1_Tikun70Mikdama", true, std::nullopt, A(r.P1_Tikun70Mikdama), false});
        p.step(LabelOp{"sP1_Tikun70Yitra", true, std::nullopt, A(r.P1_Tikun70Yitra), false});
        p.step(LabelOp{"sP1_Tikun70ShevechTTL", true, std::nullopt, A(r.P1_Tikun70ShevechTTL), false});
    } else {
        p.step(LabelOp{"frameTikun70", false, tmura + w + 50, std::nullopt, false});
    }
    return p.take();
}

// Captions print at x 5, or at 7 for totals, and the two amount columns print at 50 and 70.
void OP1Screen::PrintScreen(clsPrint& P) {
    using namespace printkit;
    const OP1& r = out_.results().OP1;
    const mdlFunctions& st = out_.state();
    const IS2Data& s2 = out_.IS2();
    const bool saleTaxYears = plat::Year(saleDateOrToday()) >= 2000;

    Title(P, 5, "חישוב מס שבח");
    P.NextLine(1);
    Rule(P, 2, PageWidth(P) - 2, 3);
    P.NextLine(0.5);
    // The indexes taken in place of ones not published yet, before the figures
    // computed on them.
    if (!out_.results().IndexNotice.empty()) {
        Notice(P, 5, out_.results().IndexNotice, PageWidth(P) - 5);
        P.NextLine(0.5);
    }
    // A partial sale adds a line with its rate to three decimals.
    if (st.MechiraRate != 100) {
        P.PrintString(5, "שיעור מכירה " + Amt(st.MechiraRate, 3) + "%", false);
        P.NextLine(0.5);
    }
    // The two column heads are printed underlined at the amount columns, each aligned as its
    // `true` flag gives.
    auto heads = [&](const char* a, const char* b) {
        Underline(P, true);
        P.PrintString(50, a, true);
        P.PrintString(70, b, true);
        Underline(P, false);
    };
    // The figures stand under their heads on every page.
    std::optional<clsPrint::Table> table(std::in_place, P);
    {
        // The heads are printed inside the Heads object's block, which ends before any figure row.
        const clsPrint::Table::Heads h(*table);
        heads("נומינאלי", "מתואם ריאלי");
    }
    // One printed row: caption, and the amounts of the two columns (none: "").
    auto line = [&](double x, const std::string& caption, const std::string& a, const std::string& b) {
        P.NextLine(1);
        P.PrintString(x, caption, false);
        if (!a.empty()) P.PrintString(50, a, false);
        if (!b.empty()) P.PrintString(70, b, false);
    };
    line(5, "שווי המכירה", Amt(r.P1_S_SUM), Amt(r.P1_S_SUM_M));
    {
        // The gain stands on the page of the purchase value taken off.
        const clsPrint::Keep gain(P);
        line(5, "יתרת שווי הרכישה (פירוט 1)", Amt(r.P1_B_SUM), Amt(r.P1_B_SUM_M));
        if (r.P1_HEFSED != 0) {
            line(7, "סה\"כ שבח", Amt(r.P1_SHEVAH), Amt(r.P1_SHEVAH_M));
            line(5, "קיזוז הפסדים", Amt(r.P1_HEFSED), Amt(r.P1_HEFSED_M));
        }
        line(7, "שבח נטו", Amt(r.P1_SHEVAHNET), Amt(r.P1_SHEVAHNET_M));
    }
    // The rule spans from the first column to just past the width of the real column's head.
    P.NextLine(1);
    Rule(P, 50, 73 + Width(P, "מתואם ריאלי"), 2);
    // Holding the table in an optional lets the first table end and a second one, with the gain
    // and tax heads, be built on the same engine.
    table.emplace(P);
    P.NextLine(1);
    {
        const clsPrint::Table::Heads h(*table);
        heads("שבח", "מס");
    }
    // "X" and "r% = " before the tax column.
    auto times = [&](const std::string& rate) {
        P.PrintString(70 - Width(P, " = " + rate + " X"), "X", false);
        P.PrintString(70 - Width(P, rate + " = "), rate + " = ", false);
    };
    P.NextLine(1);
    // The total stands on the page of the rows it is the sum of: the real
    // gain and the inflationary amount, with their exempt parts.
    std::optional<clsPrint::Keep> sum(std::in_place, P);
    P.PrintString(5, "שבח ריאלי נטו ומס (פירוט 2)", false);
    P.PrintString(50, Amt(r.P1_REALI), false);
    // The real gain shows the 25% rate only with HS2014; the inflationary amount always shows 10%.
    if (s2.S2_HS2014) times("25%");
    P.PrintString(70, Amt(r.P1_REALI_MAS), false);
    if (s2.S2_HS2014) line(5, "שבח ריאלי פטור", Amt(r.P1_RealiPatur), "");
    P.NextLine(1);
    P.PrintString(5, "סכום אינפלציוני חייב נטו ומס (פירוט 3)", false);
    P.PrintString(50, Amt(r.P1_INFLA), false);
    times("10%");
    P.PrintString(70, Amt(r.P1_INFLA_MAS), false);
    if (r.P1_INFLA_PATUR != 0) line(5, "סכום אינפלציוני פטור נטו", Amt(r.P1_INFLA_PATUR), "");
    line(7, "סה\"כ שבח ומס", Amt(r.P1_SHEVAH_1), Amt(r.P1_MAS_1));
    // Resetting the optional closes the keep group, so the rows that follow may break to a new
    // page.
    sum.reset();
    // The tax ceiling is printed when the computation's ceiling rate is nonzero, while the screen
    // row tests the record's rate. The rate is formatted as a general number followed by %.
    if (st.TikraRate != 0) {
        const std::string rate = plat::generalNumber(r.P1_TIKRA_RATE);
        P.NextLine(1);
        P.PrintString(5, "תיקרת מס", false);
        P.PrintString(50, Amt(r.P1_TIKRA), false);
        P.PrintString(70 - Width(P, "X " + rate + "% = "), "X", false);
        P.PrintString(70 - Width(P, rate + "% = "), rate + "% = ", false);
        P.PrintString(70, Amt(r.P1_TIKRA_MAS), false);
    }
    if (r.P1_ZIKUY != 0 || r.P1_HANAHA != 0) line(7, "שבח ומס לפני זיכויים והנחות", "", Amt(r.P1_MAS_2));
    const std::string relief = "הנחה מהמס (הוראת שעה) בשיעור: %";
    if (r.P1_HANAHA != 0) line(5, relief + Amt(r.P1_HANAHA_RATE), "", Amt(r.P1_HANAHA));
    if (r.P1_HANAHA_Horaat_shaa_2011 != 0)
        line(5, relief + Amt(r.P1_HANAHA_RATE_Horaat_shaa_2011), "", Amt(r.P1_HANAHA_Horaat_shaa_2011));
    if (r.P1_ZIKUY != 0) line(5, "זיכויים ע\"פ פקודת מס הכנסה", "", Amt(r.P1_ZIKUY));
    if (r.P1_KLITA != 0 || r.P1_PTOR_DIRA != 0) line(7, "מס שבח לפני היטל / פטור", "", Amt(r.P1_MAS_3));
    if (r.P1_KLITA != 0) line(5, "היטל קליטה", "", Amt(r.P1_KLITA));
    // Net vertical move after the 1.5-line step: -0.4 + 0.7 + 0.1 - 0.4 = 0. The amount therefore
    // prints on the line of "פטור דירה X", between the numerator above and the denominator below.
    if (r.P1_PTOR_DIRA != 0) {
        P.NextLine(1.5);
        P.PrintString(5, "פטור דירה X", false);
        const double x0 = 5 + Width(P, "פטור דירה X ");
        const std::string N = "(תקרה " + Amt(static_cast<double>(r.P1_PTOR_TIKRA)) + " - קודמת " + Amt(r.P1_KODEMET) + " )";
        P.Printer().setFontSize(8);
        P.NextLine(-0.4);
        P.PrintString(x0, N, false);
        P.NextLine(0.7);
        const double wN = Width(P, N);
        P.PrintLine(x0, P.CurrY, x0 + wN, P.CurrY, 1);
        P.NextLine(0.1);
        // The denominator is centred under the rule: x0 plus half of the numerator's width less
        // its own width.
        P.PrintString(x0 + (wN - Width(P, "שווי המכירה")) / 2, "שווי המכירה", false);
        P.Printer().setFontSize(10);
        P.NextLine(-0.4);
        P.PrintString(70, Amt(r.P1_PTOR_DIRA), false);
    }
    // The expropriation text is appended to the caption of the tax due.
    line(7, "מס שבח מגיע " + r.P1_HAFKAA_TEXT, "", Amt(r.P1_MAS_4_SHEVAH));
    if (saleTaxYears) {
        line(5, "מס מכירה : שווי המכירה X %" + Amt(r.P1_M_RATE) + " " + r.P1_HAFKAA_TEXT1, "", Amt(r.P1_M_SUM));
        line(7, "מס שבח ומס מכירה מגיעים", "", Amt(r.P1_MAS_4));
    }
    // The balance stands on the page of the payments it closes, and the net
    // consideration under it with them: no page opens with it alone.
    sum.emplace(P);
    line(5, "תשלומים על חשבון", "", Amt(r.P1_TASHLUM));
    line(5, "יתרה לתשלום", "", Amt(r.P1_MAS_5));
    P.NextLine(1);
    Rule(P, 5, 80, 2);
    P.NextLine(0.5);
    P.PrintString(7, "תמורה נטו - שווי המכירה בניכוי מס (קרן) ", false);
    P.PrintString(70, Amt(r.P1_TMURA), false);
    sum.reset();
    // The amendment-70 block prints only under the 2011 regime, with its own keep group around the
    // advance, the balance and the total.
    if (regime2011()) {
        P.NextLine(1);
        Rule(P, 5, 80, 2);
        P.NextLine(0.5);
        Underline(P, true);
        P.PrintString(7, "תשלום מס שבח ע\"פ הוראות תיקון 70", true);
        Underline(P, false);
        // The balance and the total under it go over with the advance it closes.
        sum.emplace(P);
        line(7, "מקדמות מס שבח ע\"י הרוכש בשיעור %" + Amt(r.P1_Tikun70MikdamaRate, 1), "", Amt(r.P1_Tikun70Mikdama));
        line(7, "יתרת מס שבח לשתשלום (החזר) ע\"י המוכר", "", Amt(r.P1_Tikun70Yitra));
        line(5, "סה\"כ מס שבח מגיע", "", Amt(r.P1_Tikun70ShevechTTL));
        sum.reset();
    }
}

}  // namespace betterment
