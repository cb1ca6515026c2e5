/*
 * Builds the placing of two result controls as lists of label steps: the purchase-value table of
 * one purchase and the per-purchase summary of the real gain. PlaceRechisha walks a running top y
 * down from 1100 through the fixed rows, up to ten deduction rows, the adjustment row and the
 * total row, each shown row moving y by 350. It also returns the deduction scroll bar and the
 * total row's top. ScrollRechisha later rewrites only the deduction texts, keeping the tops
 * PlaceRechisha gave. PlaceRikuz writes the summary's heads and values from the shared RikuzRows
 * table, then appends RikuzVisibility's steps, which come last and so decide what shows.
 */
#include "betterment/results/ui/ControlPlacing.h"

#include "lib/PageTable.h"

namespace betterment {

namespace {

using lib::LabelOp;
using lib::Layout;

std::string num(double v, int decimals) { return lib::row1::Dbl2Str(v, decimals, false); }
std::string date(plat::Date d) { return lib::row1::FormatDate(d); }

// A hide step carries no top and no caption, so a hidden label keeps the form's design values.
void show(Layout& l, std::string name, std::optional<int> top = {}, std::optional<std::string> text = {}) {
    l.push_back(LabelOp{std::move(name), true, top, std::move(text)});
}
void hide(Layout& l, std::string name) { l.push_back(LabelOp{std::move(name), false, {}, {}}); }
void showIf(Layout& l, bool on, std::string name, std::optional<int> top = {}, std::optional<std::string> text = {}) {
    if (on)
        show(l, std::move(name), top, std::move(text));
    else
        hide(l, std::move(name));
}

// One row of the table: its caption label and the five value labels named
// prefix + _SUM, _DATE, _MDD, _SUM_M and the 12/93 one.
struct Row {
    const char* caption;
    std::string sum, date, mdd, sumM, sumM93;
};
// m93Suffix lets a row whose 12/93 label is named differently (the MAS72 row, "_SUM_M9") share
// this helper.
Row fixedRow(const char* caption, const char* prefix, const char* m93Suffix = "_SUM_M93") {
    const std::string p = prefix;
    return Row{caption, p + "_SUM", p + "_DATE", p + "_MDD", p + "_SUM_M", p + m93Suffix};
}

// The figures of a row, as written into its labels (a date label may keep its own text).
struct Figures {
    double sum, mdd, sumM, sumM93;
    std::optional<plat::Date> date;
};

// A row with an amount is written and placed at y, and y moves on by 350;
// a row without one is hidden and takes no place.
void placeRow(Layout& l, const Row& row, const Figures& f, bool met93, int& y, std::optional<int> top = {}) {
    // A zero amount hides all six labels, caption included, and leaves y as it was. With the
    // building amount 0, the MAS72 row therefore takes the building row's place at 1100.
    if (f.sum == 0) {
        for (const std::string& n : {std::string(row.caption), row.sum, row.date, row.mdd, row.sumM, row.sumM93})
            hide(l, n);
        return;
    }
    // An explicit top wins over y, and y then continues from it. The building row passes 1100, so
    // the table always starts there.
    const int at = top ? *top : y;
    show(l, row.caption, at);
    show(l, row.sum, at, num(f.sum, 2));
    // With no date, the caption is left unset, so the date label keeps its own text.
    show(l, row.date, at, f.date ? std::optional<std::string>(date(*f.date)) : std::nullopt);
    show(l, row.mdd, at, num(f.mdd, 1));
    show(l, row.sumM, at, num(f.sumM, 0));
    // Without the 12/93 column the label is hidden with no top; the row still moves y.
    showIf(l, met93, row.sumM93, at, num(f.sumM93, 0));
    y = at + 350;
}

// firstRowTop falls back to this when there are no deduction lines; it is read only when there are
// more than ten.
constexpr int kFirstNikuyTop = 2300;  // the design top of deduction row 1

}  // namespace

// k picks the labels (element k) and n the line whose figures fill them, so scrolling can pour
// line k + v into row k. The steps show the labels but give no top.
lib::Layout NikuyRowTexts(const clsRechisha& r, int k, int n) {
    const Nikuy& line = r.P2_N(n);
    Layout l;
    auto text = [&](const char* name, std::string t) {
        l.push_back(LabelOp{lib::element(name, k), true, {}, std::move(t)});
    };
    text("sP2_N_TEXT", line.Text);
    text("sP2_N_SUM", num(line.Sum, 2));
    text("sP2_N_DATE", date(line.NDate));
    text("sP2_N_MDD", num(line.Mdd, 1));
    text("sP2_N_SUM_M", num(line.SumM, 0));
    text("sP2_N_SUM_M93", num(line.SumM93, 0));
    return l;
}

RechishaPlacing PlaceRechisha(const clsRechisha& r) {
    // Index 0 is empty so that P2_B indexes it directly; a P2_B outside 1 to 3 gives "רכישה  :".
    static const char* const kOrdinal[] = {"", "ראשונה", "שניה", "שלישית"};
    RechishaPlacing out;
    Layout& l = out.steps;
    const bool met93 = r.isShowMet93;

    show(l, "sP2_S_MDD", {}, num(r.P2_S_MDD, 1));
    show(l, "sP2_S_DATE", {}, date(r.P2_S_DATE));
    const int b = r.P2_B;
    show(l, "sP2_B_LBL", {}, std::string("רכישה ") + (b >= 1 && b <= 3 ? kOrdinal[b] : "") + " :");
    show(l, "sP2_B_SUM", {}, num(r.P2_B_SUM, 2));
    show(l, "sP2_B_DATE", {}, date(r.P2_B_DATE));
    show(l, "sP2_B_MDD", {}, num(r.P2_B_MDD, 1));
    show(l, "sP2_B_SUM_M", {}, num(r.P2_B_SUM_M, 0));
    showIf(l, met93, "sP2_B_SUM_M93", {}, num(r.P2_B_SUM_M93, 0));
    show(l, "lblHeaderMadad", {}, r.MadadHeader);

    int y = 1100;
    placeRow(l, fixedRow("sP2_BLDG_LBL", "sP2_BLDG"),
             {r.P2_BLDG_SUM, r.P2_BLDG_MDD, r.P2_BLDG_SUM_M, r.P2_BLDG_SUM_M93, r.P2_BLDG_DATE}, met93, y, 1100);
    placeRow(l, fixedRow("sP2_MAS72_LBL", "sP2_MAS72", "_SUM_M9"),
             {r.P2_MAS72_SUM, r.P2_MAS72_MDD, r.P2_MAS72_SUM_M, r.P2_MAS72_SUM_M9, r.P2_MAS72_DATE}, met93, y);
    placeRow(l, fixedRow("sP2_MAS3_LBL", "sP2_MAS3"),
             {r.P2_MAS3_SUM, r.P2_MAS3_MDD, r.P2_MAS3_SUM_M, r.P2_MAS3_SUM_M93, std::nullopt}, met93, y);
    placeRow(l, fixedRow("sP2_MHIRA_LBL", "sP2_MHIRA"),
             {r.P2_MHIRA_SUM, r.P2_MHIRA_MDD, r.P2_MHIRA_SUM_M, r.P2_MHIRA_SUM_M93, r.P2_MHIRA_DATE}, met93, y);

    const int lines = r.NikuyCnt();
    int firstRowTop = kFirstNikuyTop;
    // All ten label rows get a step each time, so rows beyond NikuyCnt are hidden rather than left
    // over from an earlier purchase.
    for (int k = 1; k <= 10; ++k) {
        const Row row{nullptr,
                      lib::element("sP2_N_SUM", k),
                      lib::element("sP2_N_DATE", k),
                      lib::element("sP2_N_MDD", k),
                      lib::element("sP2_N_SUM_M", k),
                      lib::element("sP2_N_SUM_M93", k)};
        const std::string caption = lib::element("sP2_N_TEXT", k);
        if (k > lines) {
            for (const std::string& n : {caption, row.sum, row.date, row.mdd, row.sumM, row.sumM93}) hide(l, n);
            continue;
        }
        if (k == 1) firstRowTop = y;
        // The texts come from NikuyRowTexts; their top is set to y here. The 12/93 label follows
        // met93 like the fixed rows.
        for (LabelOp op : NikuyRowTexts(r, k, k)) {
            op.top = y;
            op.visible = met93 || op.name != row.sumM93;
            l.push_back(std::move(op));
        }
        y += 350;
    }
    // The height is ten rows less 60. Example: 13 lines leave y 3500 below the first row, so max
    // is 3 and the height 3440.
    if (lines > 10) out.scroll = NikuyScroll{true, lines - 10, firstRowTop, y - firstRowTop - 60};

    // The deductions caption shows only once y has passed 1185, that is, after at least one row.
    // With no rows at all, y is 1100 and it is hidden.
    showIf(l, 855 < y - 330, "sP2_NIKUIM_LBL");

    placeRow(l, fixedRow("sP2_PHAT_LBL", "sP2_PHAT"),
             {r.P2_PHAT_SUM, r.P2_PHAT_MDD, r.P2_PHAT_SUM_M, r.P2_PHAT_SUM_M93, r.P2_PHAT_DATE}, met93, y);

    // The total row always shows, at the y left after the adjustment row, hidden or not.
    show(l, "sP2_B_TTL_LBL", y);
    show(l, "sP2_B_TTL_SUM", y, num(r.P2_B_TTL_SUM, 2));
    show(l, "sP2_B_TTL_SUM_M", y, num(r.P2_B_TTL_SUM_M, 0));
    showIf(l, met93, "sP2_B_TTL_SUM_M93", y, num(r.P2_B_TTL_SUM_M93, 0));
    out.totalTop = y;

    showIf(l, met93, "lblMDD_93", {}, r.MDD93);
    showIf(l, met93, "lblMet93Kot");
    // The last field marks the step as a rule, so a top given to it would move both ends of the
    // line.
    l.push_back(LabelOp{"sLine(0)", met93, {}, {}, true});
    return out;
}

lib::Layout ScrollRechisha(const clsRechisha& r, int v) {
    Layout l;
    for (int k = 1; k <= 10 && k + v <= r.NikuyCnt(); ++k)
        for (LabelOp& op : NikuyRowTexts(r, k, k + v)) l.push_back(std::move(op));
    return l;
}

// ---- the per-purchase summary ------------------------------------------------------

const std::array<RikuzRow, 16>& RikuzRows() {
// The stringized property names the value labels, "s" + name + "(i)" and "s" + name + "_TTL". The
// two member pointers read the per-purchase array and its total.
#define ROW(p, cap, text, top, hay) RikuzRow{#p, &clsRikuz::p, &clsRikuz::p##_TTL, cap, text, top, hay}
    static const std::array<RikuzRow, 16> rows{
        ROW(P3_CALC_S_SUM, "lblReali(3)", "שווי המכירה", 450, false),
        ROW(P3_B_SUM_REALI, "lblReali(8)", "פחות - יתרת שווי הרכישה", 750, false),
        ROW(P3_SHEVAH, "lblReali(11)", "סה\"כ שבח", 1100, false),
        ROW(P3_INFLA_B1, "lblReali(7)", "פחות - סכום אינפלציוני", 1400, false),
        ROW(P3_REALI_B1, "lblReali(9)", "סה\"כ שבח ריאלי", 1750, false),
        ROW(P3_HEFSED_REALI, "lblReali(6)", "קיזוז הפסד", 2050, false),
        ROW(P3_REALI_TTL, "lblReali(12)", "שבח ריאלי נטו", 2400, false),
        ROW(P3_REALI_NET, "lblReali(13)", "פחות - שבח ריאלי עד יום התחילה", 2700, false),
        ROW(P3_REALI_011107, "lblReali(14)", "יתרת השבח הריאלי (מ-7/11/01)", 3050, false),
        ROW(P3_REALI_120101, "lblReali(15)", "יתרת השבח הריאלי (מ-1/01/12)", 3350, false),
        ROW(P3_B_SUM_M, "lblReali(1)", "יתרת שווי מתואמת ליום המכירה", 4500, false),
        ROW(P3_B_SUM, "lblReali(2)", "פחות - יתרת שווי הרכישה", 4850, false),
        ROW(P3_INFLA_B2, "lblReali(4)", "סכום אינפלציוני", 5200, false),
        ROW(P3_B_SUM_M_HAY, "lblHayav(1)", "יתרת שווי מתואמת 31/12/1993", 6000, true),
        ROW(P3_B_SUM_HAY, "lblHayav(2)", "פחות - יתרת שווי הרכישה", 6350, true),
        ROW(P3_INFLA_B2_HAY, "lblHayav(3)", "סכום אינפלציוני חייב", 6700, true),
    };
#undef ROW
    return rows;
}

// purchaseRates is zero-based and indexed at i - 1, while the values array is one-based and read
// at i.
lib::Layout PlaceRikuz(const clsRikuz& z, const std::array<double, 3>& purchaseRates, double mekadem93,
                       int rechishaCnt) {
    Layout l;
    for (int i = 1; i <= 3; ++i) {
        show(l, lib::element("lblHead", i), {},
             "רכישה " + std::to_string(i) + " (" + plat::generalNumber(purchaseRates[static_cast<size_t>(i - 1)]) +
                 "%)");
        // Values are written for all three columns whatever rechishaCnt is; the visibility steps
        // appended below hide the columns the deal does not have.
        for (const RikuzRow& row : RikuzRows())
            show(l, lib::element(std::string("s") + row.property, i), {}, num((z.*row.values)[i], 2));
    }
    for (const RikuzRow& row : RikuzRows())
        show(l, std::string("s") + row.property + "_TTL", {}, num((z.*row.total)(), 2));
    // rechishaCnt 2 turns on columns 1 and 2. The taxable part shows only with a positive
    // mekadem93.
    const Layout v = RikuzVisibility({rechishaCnt >= 1, rechishaCnt >= 2, rechishaCnt >= 3}, mekadem93 > 0);
    l.insert(l.end(), v.begin(), v.end());
    return l;
}

lib::Layout RikuzVisibility(const std::array<bool, 3>& columns, bool hay) {
    Layout l;
    auto visible = [&](std::string name, bool on, bool rule = false) {
        l.push_back(LabelOp{std::move(name), on, {}, {}, rule});
    };
    for (int i = 1; i <= 3; ++i) {
        const bool column = columns[static_cast<size_t>(i - 1)];
        visible(lib::element("lblHead", i), column);
        for (const RikuzRow& row : RikuzRows())
            visible(lib::element(std::string("s") + row.property, i), column && (!row.taxablePart || hay));
        for (const char* rule : {"sLineR1", "sLineR2", "sLineR3", "sLineR4", "sLineI"})
            visible(lib::element(rule, i), column, true);
        visible(lib::element("sLineIH", i), column && hay, true);
    }
    for (const RikuzRow& row : RikuzRows())
        if (row.taxablePart) visible(std::string("s") + row.property + "_TTL", hay);
    // Elements 0 to 3 of lblHayav follow hay alone, whatever the columns.
    for (int k = 0; k <= 3; ++k) visible(lib::element("lblHayav", k), hay);
    for (const char* rule : {"sLineIH(0)", "sLineIHT1", "sLineIHT2"}) visible(rule, hay, true);
    return l;
}

}  // namespace betterment
