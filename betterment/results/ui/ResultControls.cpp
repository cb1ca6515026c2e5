/*
 * Lays out the two composite result controls from static tables of design-unit rectangles, then
 * applies run-time placing steps to them. rechishaTable and rikuzTable are each built once, on
 * their first call, and the controls' constructors build their labels and rules from those rows.
 * Placing steps flow through applyPlacing, which sets each named label's top, visibility and text
 * and then calls fitLabels. fitLabels restores design places, spreads crowded neighbours apart and
 * grows overflowing one-line texts before the platform's fitting shrinks what remains. ctlRechisha
 * adds a scroll bar over its ten deduction rows; each scroll re-places those rows and re-cuts
 * their captions from the tooltips.
 */
#include "betterment/results/ui/ResultControls.h"

#include <algorithm>

#include <QLabel>
#include <QScrollBar>
#include <deque>
#include <string>
#include <vector>

#include "betterment/results/ui/ControlPlacing.h"
#include "betterment/results/ui/ControlTable.h"
#include "platform/ui/free_room.h"
#include "lib/ui/ResultForm.h"

namespace betterment {

namespace {

using plat::ui::Ctl;
using plat::ui::Look;
using plat::ui::labelTextRect;
using namespace screenlook;

constexpr Look value = label(plat::ui::kDefault);
constexpr Look caption = label(Purple);
constexpr Look total = label(DarkBlue);
// Headings are 11.25 points and pass true for the underline flag. rikuzTable turns that flag off
// for its block headings.
constexpr Look head = label(Maroon, 11.25, true);
constexpr Look rule{.fore = Maroon, .lineWidth = 2};

using Table = ControlTable;

// ---- the purchase-value table --------------------------------------------------------

const Table& rechishaTable() {
    // An immediately invoked lambda builds the table once, on the first call. Later calls return
    // the same object, so the returned reference stays valid for the life of the program.
    static const Table t = [] {
        Table t;
        constexpr int kH = 255, kCapLeft = 8600, kCapWidth = 2190;
        // Value columns: nominal, date, index, adjusted, adjusted to 12/93.
        struct Col {
            int left, width;
        };
        // Reading right to left from the caption at 8600, the columns span: sum 6850–8350, date
        // 5250–6550, index 3550–4950, adjusted 2100–3250 and adjusted 12/93 100–1800.
        constexpr Col kSum{6850, 1500}, kDate{5250, 1300}, kMdd{3550, 1400}, kM{2100, 1150}, kM93{100, 1700};
        t.add("Label49", Ctl::Label, kCapLeft, 0, kCapWidth, 300, "פרטים", head);
        t.add("Label47(0)", Ctl::Label, kSum.left, 0, kSum.width, 300, "שווי הרכישה", head);
        t.add("Label46", Ctl::Label, kDate.left, 0, kDate.width, 300, "תאריך", head);
        t.add("lblHeaderMadad", Ctl::Label, kMdd.left, 0, kMdd.width, 300, "מדד", head);
        t.add("Label40", Ctl::Label, kM.left, 0, kM.width, 300, "מתואמת", head);
        t.add("lblMet93Kot", Ctl::Label, kM93.left, 0, kM93.width, 300, "מתואמת 12/93", head);
        // Each vertical rule stands in the gap between two neighbouring columns. For example, 8500
        // lies between the sum's right edge (8350) and the caption (8600), 6700 between 6550 and
        // 6850, and so on down to 1950 between 1800 and 2100.
        const int rules[] = {1950, 3400, 5100, 6700, 8500};
        // A width of 0 and a height of 6650 from the top make each rule a vertical line running
        // the full height of the control (6645).
        for (int k = 0; k < 5; ++k) t.add(lib::element("sLine", k), Ctl::Line, rules[k], 0, 0, 6650, "", rule);

        // The sale's index row stands clear of the heads' underlines (and of
        // the tail of "תאריך").
        constexpr int kSaleTop = 300;
        // The sale row fills only the date, index and 12/93 columns; it has no sum label and no
        // adjusted-value label.
        t.add("lblMadad", Ctl::Label, kCapLeft, kSaleTop, kCapWidth, kH, "מדד המכירה לתיאום", caption);
        t.add("sP2_S_DATE", Ctl::Label, kDate.left, kSaleTop, kDate.width, kH, "", value);
        t.add("sP2_S_MDD", Ctl::Label, kMdd.left, kSaleTop, kMdd.width, kH, "", value);
        t.add("lblMDD_93", Ctl::Label, kM93.left, kSaleTop, kM93.width, kH, "", value);
        // This caption is moved 400 to the left and widened by 400. Its right edge stays at 10790,
        // like the other captions, while its longer text gets more room.
        t.add("sP2_NIKUIM_LBL", Ctl::Label, kCapLeft - 400, 855, kCapWidth + 400, kH, "ניכויים לפי סעיף 39 :",
              caption);

        // Adds one full row: a caption plus five value labels at the same top, each in its own
        // column. The value labels are named prefix + "_SUM", "_DATE", "_MDD", "_SUM_M" and m93.
        // m93 defaults to "_SUM_M93", and a row can pass another suffix.
        auto row = [&](const std::string& cap, const std::string& capText, const std::string& prefix, int top,
                       const char* m93 = "_SUM_M93", Look capLook = caption, Look valLook = value) {
            t.add(cap, Ctl::Label, kCapLeft, top, kCapWidth, kH, capText, capLook);
            t.add(prefix + "_SUM", Ctl::Label, kSum.left, top, kSum.width, kH, "", valLook);
            t.add(prefix + "_DATE", Ctl::Label, kDate.left, top, kDate.width, kH, "", valLook);
            t.add(prefix + "_MDD", Ctl::Label, kMdd.left, top, kMdd.width, kH, "", valLook);
            t.add(prefix + "_SUM_M", Ctl::Label, kM.left, top, kM.width, kH, "", valLook);
            t.add(prefix + m93, Ctl::Label, kM93.left, top, kM93.width, kH, "", valLook);
        };
        row("sP2_B_LBL", "", "sP2_B", 550);
        row("sP2_BLDG_LBL", "בנין קרקע פנויה", "sP2_BLDG", 1100);
        row("sP2_MAS72_LBL", "מס רכוש עד 3/72", "sP2_MAS72", 1400, "_SUM_M9");
        row("sP2_MAS3_LBL", "מ\"ר עד85 [3 ש' למכר]", "sP2_MAS3", 1700);
        row("sP2_MHIRA_LBL", "מס מכירה", "sP2_MHIRA", 2000);
        // Ten deduction rows stand 300 apart: k = 1 at 2300 and k = 10 at 5000. The last row ends
        // at 5255, just above the depreciation row at 5300. The scroll bar added in the
        // constructor covers this block from 2300.
        for (int k = 1; k <= 10; ++k) {
            const int top = 2300 + 300 * (k - 1);
            t.add(lib::element("sP2_N_TEXT", k), Ctl::Label, kCapLeft, top, kCapWidth, kH, "ניכוי", caption);
            t.add(lib::element("sP2_N_SUM", k), Ctl::Label, kSum.left, top, kSum.width, kH, "", value);
            t.add(lib::element("sP2_N_DATE", k), Ctl::Label, kDate.left, top, kDate.width, kH, "", value);
            t.add(lib::element("sP2_N_MDD", k), Ctl::Label, kMdd.left, top, kMdd.width, kH, "", value);
            t.add(lib::element("sP2_N_SUM_M", k), Ctl::Label, kM.left, top, kM.width, kH, "", value);
            t.add(lib::element("sP2_N_SUM_M93", k), Ctl::Label, kM93.left, top, kM93.width, kH, "", value);
        }
        row("sP2_PHAT_LBL", "פחת ניתן לניכוי", "sP2_PHAT", 5300);
        // The closing row uses the heading look, underline included, but at 9.75 points instead of
        // 11.25. It has no date or index cells.
        Look ttl = head;
        ttl.points = 9.75;
        t.add("sP2_B_TTL_LBL", Ctl::Label, kCapLeft, 5500, kCapWidth, kH, "יתרת שווי הרכישה", ttl);
        t.add("sP2_B_TTL_SUM", Ctl::Label, kSum.left, 5500, kSum.width, kH, "", ttl);
        t.add("sP2_B_TTL_SUM_M", Ctl::Label, kM.left, 5500, kM.width, kH, "", ttl);
        t.add("sP2_B_TTL_SUM_M93", Ctl::Label, kM93.left, 5500, kM93.width, kH, "", ttl);
        return t;
    }();
    return t;
}

// ---- the per-purchase summary ------------------------------------------------------------

const Table& rikuzTable() {
    static const Table t = [] {
        Table t;
        constexpr int kH = 255, kCapLeft = 7100, kCapWidth = 3900;
        // The total column starts at 5500 and purchases 1 to 3 at 3700, 1900 and 100, each 1500
        // wide. ruleFrom starts 100 further right, so a rule 1400 long ends on its column's right
        // edge: 5600 + 1400 = 7000 = 5500 + 1500.
        const int colLeft[] = {5500, 3700, 1900, 100};
        const int ruleFrom[] = {5600, 3800, 2000, 200};
        Look blockHead = head;
        // Block headings keep the heading size but drop the underline and use blue.
        blockHead.underline = false;
        blockHead.fore = Blue;
        Look subHead = caption;
        subHead.fore = Green;
        t.add("lblReali(5)", Ctl::Label, kCapLeft, 105, kCapWidth, 300, "חישוב שבח ריאלי", blockHead);
        t.add("lblReali(0)", Ctl::Label, kCapLeft, 3795, kCapWidth, 300, "חישוב סכום אינפלציוני", blockHead);
        t.add("lblReali(10)", Ctl::Label, kCapLeft, 4155, kCapWidth, kH, "סכום אינפלציוני", subHead);
        t.add("lblHayav(0)", Ctl::Label, kCapLeft, 5655, kCapWidth, kH, "סכום אינפלציוני חייב", subHead);
        // Index 0 heads the total column. Indices 1 to 3 head the purchases, with the purchase
        // number appended by std::to_string.
        for (int k = 0; k <= 3; ++k)
            t.add(lib::element("lblHead", k), Ctl::Label, colLeft[k], 150, 1500, 300,
                  k == 0 ? "סה\"כ" : "רכישה " + std::to_string(k), head);
        // Caption labels listed here are drawn in the total look. Every other row caption uses the
        // plain caption look.
        const std::string rowTotals[] = {"lblReali(11)", "lblReali(9)", "lblReali(12)", "lblReali(14)",
                                         "lblReali(15)", "lblReali(4)", "lblHayav(3)"};
        // Each row from RikuzRows gets three kinds of label at its top: its caption; a
        // total-column label named "s" + property + "_TTL"; and one label per purchase 1 to 3,
        // named by lib::element from the same base.
        for (const RikuzRow& r : RikuzRows()) {
            const bool isTotal = std::find(std::begin(rowTotals), std::end(rowTotals), r.captionLabel) !=
                                 std::end(rowTotals);
            t.add(r.captionLabel, Ctl::Label, kCapLeft, r.top, kCapWidth, kH, r.caption, isTotal ? total : caption);
            const std::string name = std::string("s") + r.property;
            t.add(name + "_TTL", Ctl::Label, colLeft[0], r.top, 1500, kH, "", value);
            for (int i = 1; i <= 3; ++i)
                t.add(lib::element(name.c_str(), i), Ctl::Label, colLeft[i], r.top, 1500, kH, "", value);
        }
        // The rules under the rows stand a little lower than designed, where
        // the eye parts them from the figures over them (commas included).
        constexpr int kRuleDrop = 30;
        const struct {
            const char* name;
            int at;
        } singles[] = {{"sLineR1", 1000}, {"sLineR2", 1650}, {"sLineR3", 2300},
                       {"sLineR4", 2950}, {"sLineI", 5100},  {"sLineIH", 6600}};
        // Each single rule is four lines, one under each column, lowered by kRuleDrop. For
        // example, sLineR1 is drawn at 1030.
        for (const auto& s : singles)
            for (int k = 0; k <= 3; ++k)
                t.add(lib::element(s.name, k), Ctl::Line, ruleFrom[k], s.at + kRuleDrop, 1400, 0, "", rule);
        const struct {
            const char* name;
            int at;
        } doubles[] = {{"sLineRT1", 3600}, {"sLineRT2", 3650}, {"sLineIT1", 5450},
                       {"sLineIT2", 5500}, {"sLineIHT1", 6950}, {"sLineIHT2", 7000}};
        // Double rules mark totals in the total column only. Each pair stands 50 apart, so
        // sLineRT1 and sLineRT2 land at 3630 and 3680 after the drop.
        for (const auto& d : doubles) t.add(d.name, Ctl::Line, ruleFrom[0], d.at + kRuleDrop, 1400, 0, "", rule);
        return t;
    }();
    return t;
}

}  // namespace

// Text and visibility must be set before fitting, because fitLabels measures the texts the steps
// leave. fitLabels also restores design places first, so repeated calls (one per scroll, for
// instance) do not stack growth.
void applyPlacing(plat::ui::FormBase& form, const lib::Layout& steps) {
    for (const lib::LabelOp& s : steps) lib::ui::ShowLabel(form.control(s.name), s.top, s.visible, s.text);
    fitLabels(form);
}

namespace {

// The design place of a label (its left and width in pixels), kept on it the
// first time it is fitted: each fitting starts again from there.
constexpr const char* kDesignPlace = "betterment_design_place";
// Two boxes sharing fewer pixel rows than this stand on different rows.
constexpr int kBeside = 4;
// Blank pixels the eye needs between two texts side by side to read them as
// two: boxes that leave fewer give up the rest between them (a label that
// grows stops the family's growing gap short of what stands beside it).
constexpr int kApart = 4;

// Counts the pixel rows that both boxes cover. Example: with tops 10 and 22 and bottoms 24 and 40,
// the count is 24 - 22 + 1 = 3. That is under kBeside, so the boxes count as standing on different
// rows.
bool standBeside(const QRect& a, const QRect& b) {
    return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1 >= kBeside;
}

bool shownText(const QLabel* l, const QWidget* in) {
    // A label takes part in fitting, or counts as a neighbour, only if it is visible within `in`,
    // its text is not blank and it draws no pixmap.
    return l->isVisibleTo(in) && !l->text().trimmed().isEmpty() && l->pixmap().isNull();
}

// Measuring at the design size keeps each fitting independent of any smaller size an earlier
// fitting drew the label at.
QFont designFont(const QLabel* l) {
    QFont f = l->font();
    f.setPointSizeF(plat::ui::designPoints(l));
    return f;
}

// A label shorter than two line spacings of its design font counts as a one-line label. Taller
// labels are not grown or spread apart here.
bool oneLine(const QLabel* l) { return l->height() < 2 * QFontMetrics(designFont(l)).lineSpacing(); }

}  // namespace

void fitLabels(QWidget& root) {
    // The labels of this form; a composite control on it fits its own.
    QList<QLabel*> labels;
    // Walks each descendant label up to the first FormBase or to root. Only labels whose walk ends
    // at root belong to this form, so a composite control nested inside keeps its own labels.
    for (QLabel* l : root.findChildren<QLabel*>()) {
        QWidget* owner = l->parentWidget();
        while (owner && owner != &root && !qobject_cast<plat::ui::FormBase*>(owner)) owner = owner->parentWidget();
        if (owner == &root) labels.push_back(l);
    }
    for (QLabel* l : labels) {
        const QVariant design = l->property(kDesignPlace);
        // On the first fitting, records x and width as a QPoint (the width stored in y) and leaves
        // the label as it stands.
        if (!design.isValid()) {
            l->setProperty(kDesignPlace, QPoint(l->x(), l->width()));
            continue;
        }
        const QPoint p = design.toPoint();
        // On later fittings, puts x and width back to the design place. y and height are kept,
        // because placing steps may have changed them.
        if (l->x() != p.x() || l->width() != p.y()) l->setGeometry(p.x(), l->y(), p.y(), l->height());
    }
    std::vector<QLabel*> shown;
    for (QLabel* l : labels)
        if (shownText(l, &root) && oneLine(l)) {
            // Turns word wrap off so the text stays on the single line that the widths below
            // measure.
            l->setWordWrap(false);
            shown.push_back(l);
        }
    // Two boxes side by side with too little blank between them: each gives up
    // half of what is missing on the side it shares with the other.
    std::vector<QRect> apart;
    // Every new box is worked out from the current geometries before any box changes. Each label
    // of a crowded pair therefore sees the other's original box, and both give way equally.
    for (QLabel* l : shown) {
        const QRect g = l->geometry();
        QRect to = g;
        QWidget* parent = l->parentWidget();
        // Neighbours are all direct sibling labels that show text, including multi-line ones that
        // are not fitted themselves.
        for (QLabel* o : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect other = o->geometry();
            if (o == l || !shownText(o, parent) || !standBeside(g, other)) continue;
            // The gap is the number of blank pixels between the boxes. Example: with a right edge
            // at 100 and the neighbour's left edge at 102, the gap is 1 and 3 are missing; (3 + 1)
            // / 2 = 2, so the right edge moves to 98. By the mirror rule the neighbour's left edge
            // moves to 104, leaving a gap of 5.
            if (other.left() > g.right() && other.left() - g.right() - 1 < kApart)
                to.setRight(std::min(to.right(), g.right() - (kApart - (other.left() - g.right() - 1) + 1) / 2));
            if (other.right() < g.left() && g.left() - other.right() - 1 < kApart)
                to.setLeft(std::max(to.left(), g.left() + (kApart - (g.left() - other.right() - 1) + 1) / 2));
        }
        apart.push_back(to);
    }
    for (size_t k = 0; k < shown.size(); ++k)
        if (apart[k] != shown[k]->geometry()) shown[k]->setGeometry(apart[k]);
    // A text wider than its box takes the free stretch beside it, away from
    // the edge it is aligned to, up to a gap short of the next text, rule or
    // frame; what is still too wide the forms' fitting draws smaller. The
    // labels beside are taken with their whole texts, as they will stand once
    // grown themselves.
    std::vector<QRect> grown;
    for (QLabel* l : shown) {
        // The text's width at design size, plus one. The label then asks to grow by that width + 1
        // minus its text rectangle's width. Example: an advance of 80 in a 70-pixel text rectangle
        // asks for 81 + 1 - 70 = 12 pixels.
        const int text = QFontMetrics(designFont(l)).horizontalAdvance(l->text()) + 1;
        grown.push_back(plat::ui::grownFromItsAlignment(l, text + 1 - labelTextRect(l).width(), {.wholeTexts = true}));
    }
    // As with the spacing pass, every grown box is computed against unchanged neighbours, and all
    // are applied together.
    for (size_t k = 0; k < shown.size(); ++k)
        if (grown[k] != shown[k]->geometry()) shown[k]->setGeometry(grown[k]);
    // The platform's fitting runs last, so it shrinks only what still overflows the final boxes.
    plat::ui::fitLabels(&root);
}

ctlRechisha::ctlRechisha(QWidget* parent) : FormBase(kWidth, kHeight, parent) {
    setObjectName("ctlRechisha");
    build(rechishaTable().rows());
    // The MAS3 row's date cell shows fixed text, centred, instead of a date.
    label("sP2_MAS3_DATE")->setText(QStringLiteral("ממוצע"));
    label("sP2_MAS3_DATE")->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A deduction's caption drawn smaller than its row's figures (a long
    // text) stands on their line, at the foot of its place, not at its head
    // under the heading of section 39.
    for (int k = 1; k <= 10; ++k) {
        QLabel* l = label(lib::element("sP2_N_TEXT", k));
        // Keeps the horizontal alignment from the table and replaces only the vertical part.
        l->setAlignment((l->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignBottom);
    }
    // The scroll bar starts with an empty range and hidden. VAR2_MAP sets its range and shows it
    // only when the placing asks for it.
    scroll_ = new QScrollBar(Qt::Vertical);
    scroll_->setRange(0, 0);
    // Covers the deduction rows, from 2300 to 5240 in design units.
    addControl("nikuyScroll", scroll_, 0, 2300, 200, 2940);
    scroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, this, &ctlRechisha::scrolled);
}

// Placing comes first. The full deduction texts then go into the tooltips of the first min(10,
// NikuyCnt()) caption labels, before fitDeductionCaptions, which reads the tooltips rather than
// the label texts.
void ctlRechisha::VAR2_MAP() {
    const RechishaPlacing p = PlaceRechisha(*this);
    applyPlacing(*this, p.steps);
    for (int k = 1; k <= 10 && k <= NikuyCnt(); ++k)
        label(lib::element("sP2_N_TEXT", k))->setToolTip(QString::fromStdString(P2_N(k).Text));
    fitDeductionCaptions();
    if (p.scroll.visible) {
        const QRect r = place(0, p.scroll.top, 200, p.scroll.height);
        // Signals are blocked so that resetting the range and value does not call scrolled and
        // re-place rows in the middle of layout. The bar always starts at 0.
        scroll_->blockSignals(true);
        scroll_->setRange(0, p.scroll.max);
        scroll_->setValue(0);
        scroll_->blockSignals(false);
        scroll_->setGeometry(r);
        scroll_->show();
    } else {
        scroll_->hide();
    }
}

// v is the scroll offset: caption row k shows deduction k + v. Example: v = 2 puts deduction 3 in
// row 1, and the tooltip loop stops once k + v passes NikuyCnt().
void ctlRechisha::scrolled(int v) {
    applyPlacing(*this, ScrollRechisha(*this, v));
    for (int k = 1; k <= 10 && k + v <= NikuyCnt(); ++k)
        label(lib::element("sP2_N_TEXT", k))->setToolTip(QString::fromStdString(P2_N(k + v).Text));
    fitDeductionCaptions();
}

// For each visible caption with a tooltip, measures the whole text at kLeastCaptionPoints against
// the text rectangle minus 2 pixels. Text that fits is left as placing set it; longer text is
// elided to that room. The platform refit runs only when some caption was cut.
void ctlRechisha::fitDeductionCaptions() {
    bool cut = false;
    for (int k = 1; k <= 10; ++k) {
        QLabel* l = label(lib::element("sP2_N_TEXT", k));
        if (!l->isVisibleTo(this) || l->toolTip().isEmpty()) continue;
        QFont least = l->font();
        least.setPointSizeF(kLeastCaptionPoints);
        const QFontMetrics fm(least);
        // The room is measured after fitLabels has already spread and grown the label.
        const int room = labelTextRect(l).width() - 2;
        if (fm.horizontalAdvance(l->toolTip()) <= room) continue;
        l->setText(fm.elidedText(l->toolTip(), Qt::ElideRight, room));
        cut = true;
    }
    if (cut) plat::ui::fitLabels(this);
}

ctlRikuz::ctlRikuz(QWidget* parent) : FormBase(kWidth, kHeight, parent) {
    setObjectName("ctlRikuz");
    build(rikuzTable().rows());
    const QString tip = QStringLiteral("יתרת שווי הרכישה מתואמת, אך לא מעל שווי המכירה");
    // Both captions share the same tooltip text.
    label("lblReali(1)")->setToolTip(tip);
    label("lblHayav(1)")->setToolTip(tip);
}

void ctlRikuz::applyPageSteps(const lib::Layout& steps) {
    static const std::string kOwner = "sP3_Rikuz.";
    // The purchase columns and the 12/93 rows stay shown unless a step hides them.
    std::array<bool, 3> columns{true, true, true};
    bool rows93 = true;
    lib::Layout texts;
    for (const lib::LabelOp& s : steps) {
        // Steps without the "sP3_Rikuz." prefix are ignored.
        if (s.name.rfind(kOwner, 0) != 0) continue;
        const std::string part = s.name.substr(kOwner.size());
        if (part == "Rows93") {
            rows93 = s.visible;
        } else if (part.rfind("Column(", 0) == 0) {
            // std::stoi reads the digits and stops at ")": "Column(2)" gives 2, stored at index 1.
            // Indices outside 1 to 3 are dropped, and a part with no digits after "Column(" makes
            // std::stoi throw.
            const int i = std::stoi(part.substr(7));
            if (i >= 1 && i <= 3) columns[static_cast<size_t>(i - 1)] = s.visible;
        } else {
            // Any other part becomes a step on the control's own label of that name, carrying the
            // step's text.
            texts.push_back(lib::LabelOp{part, true, std::nullopt, s.text, false});
        }
    }
    // Texts are applied first, so the visibility steps from RikuzVisibility, applied last, decide
    // what shows. Each of the two calls refits the labels.
    applyPlacing(*this, texts);
    applyPlacing(*this, RikuzVisibility(columns, rows93));
}

// Reads purchaseRates, Mekadem93 and gRechishaCnt, which the page must set before calling.
void ctlRikuz::VAR2_MAP() { applyPlacing(*this, PlaceRikuz(*this, purchaseRates, Mekadem93, gRechishaCnt)); }

}  // namespace betterment
