#include "betterment/results/ui/ResultControls.h"

#include <algorithm>

#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <deque>
#include <string>
#include <vector>

#include "betterment/results/ui/ControlPlacing.h"
#include "betterment/results/ui/ControlTable.h"
#include "lib/ui/ResultForm.h"

namespace betterment {

namespace {

using plat::ui::Ctl;
using plat::ui::Look;
using namespace screenlook;

constexpr Look value = label(plat::ui::kDefault);
constexpr Look caption = label(Purple);
constexpr Look total = label(DarkBlue);
constexpr Look head = label(Maroon, 11.25, true);
constexpr Look rule{.fore = Maroon, .lineWidth = 2};

using Table = ControlTable;

// ---- the purchase-value table --------------------------------------------------------

const Table& rechishaTable() {
    static const Table t = [] {
        Table t;
        constexpr int kH = 255, kCapLeft = 8600, kCapWidth = 2190;
        // Value columns: nominal, date, index, adjusted, adjusted to 12/93.
        struct Col {
            int left, width;
        };
        constexpr Col kSum{6850, 1500}, kDate{5250, 1300}, kMdd{3550, 1400}, kM{2100, 1150}, kM93{100, 1700};
        t.add("Label49", Ctl::Label, kCapLeft, 0, kCapWidth, 300, "פרטים", head);
        t.add("Label47(0)", Ctl::Label, kSum.left, 0, kSum.width, 300, "שווי הרכישה", head);
        t.add("Label46", Ctl::Label, kDate.left, 0, kDate.width, 300, "תאריך", head);
        t.add("lblHeaderMadad", Ctl::Label, kMdd.left, 0, kMdd.width, 300, "מדד", head);
        t.add("Label40", Ctl::Label, kM.left, 0, kM.width, 300, "מתואמת", head);
        t.add("lblMet93Kot", Ctl::Label, kM93.left, 0, kM93.width, 300, "מתואמת 12/93", head);
        const int rules[] = {1950, 3400, 5100, 6700, 8500};
        for (int k = 0; k < 5; ++k) t.add(lib::element("sLine", k), Ctl::Line, rules[k], 0, 0, 6650, "", rule);

        t.add("lblMadad", Ctl::Label, kCapLeft, 250, kCapWidth, kH, "מדד המכירה לתיאום", caption);
        t.add("sP2_S_DATE", Ctl::Label, kDate.left, 250, kDate.width, kH, "", value);
        t.add("sP2_S_MDD", Ctl::Label, kMdd.left, 250, kMdd.width, kH, "", value);
        t.add("lblMDD_93", Ctl::Label, kM93.left, 250, kM93.width, kH, "", value);
        t.add("sP2_NIKUIM_LBL", Ctl::Label, kCapLeft - 400, 855, kCapWidth + 400, kH, "ניכויים לפי סעיף 39 :",
              caption);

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
        const int colLeft[] = {5500, 3700, 1900, 100};
        const int ruleFrom[] = {5600, 3800, 2000, 200};
        Look blockHead = head;
        blockHead.underline = false;
        blockHead.fore = Blue;
        Look subHead = caption;
        subHead.fore = Green;
        t.add("lblReali(5)", Ctl::Label, kCapLeft, 105, kCapWidth, 300, "חישוב שבח ריאלי", blockHead);
        t.add("lblReali(0)", Ctl::Label, kCapLeft, 3795, kCapWidth, 300, "חישוב סכום אינפלציוני", blockHead);
        t.add("lblReali(10)", Ctl::Label, kCapLeft, 4155, kCapWidth, kH, "סכום אינפלציוני", subHead);
        t.add("lblHayav(0)", Ctl::Label, kCapLeft, 5655, kCapWidth, kH, "סכום אינפלציוני חייב", subHead);
        for (int k = 0; k <= 3; ++k)
            t.add(lib::element("lblHead", k), Ctl::Label, colLeft[k], 150, 1500, 300,
                  k == 0 ? "סה\"כ" : "רכישה " + std::to_string(k), head);
        const std::string rowTotals[] = {"lblReali(11)", "lblReali(9)", "lblReali(12)", "lblReali(14)",
                                         "lblReali(15)", "lblReali(4)", "lblHayav(3)"};
        for (const RikuzRow& r : RikuzRows()) {
            const bool isTotal = std::find(std::begin(rowTotals), std::end(rowTotals), r.captionLabel) !=
                                 std::end(rowTotals);
            t.add(r.captionLabel, Ctl::Label, kCapLeft, r.top, kCapWidth, kH, r.caption, isTotal ? total : caption);
            const std::string name = std::string("s") + r.property;
            t.add(name + "_TTL", Ctl::Label, colLeft[0], r.top, 1500, kH, "", value);
            for (int i = 1; i <= 3; ++i)
                t.add(lib::element(name.c_str(), i), Ctl::Label, colLeft[i], r.top, 1500, kH, "", value);
        }
        const struct {
            const char* name;
            int at;
        } singles[] = {{"sLineR1", 1000}, {"sLineR2", 1650}, {"sLineR3", 2300},
                       {"sLineR4", 2950}, {"sLineI", 5100},  {"sLineIH", 6600}};
        for (const auto& s : singles)
            for (int k = 0; k <= 3; ++k) t.add(lib::element(s.name, k), Ctl::Line, ruleFrom[k], s.at, 1400, 0, "", rule);
        const struct {
            const char* name;
            int at;
        } doubles[] = {{"sLineRT1", 3600}, {"sLineRT2", 3650}, {"sLineIT1", 5450},
                       {"sLineIT2", 5500}, {"sLineIHT1", 6950}, {"sLineIHT2", 7000}};
        for (const auto& d : doubles) t.add(d.name, Ctl::Line, ruleFrom[0], d.at, 1400, 0, "", rule);
        return t;
    }();
    return t;
}

}  // namespace

void applyPlacing(plat::ui::FormBase& form, const lib::Layout& steps) {
    for (const lib::LabelOp& s : steps) lib::ui::ShowLabel(form.control(s.name), s.top, s.visible, s.text);
    fitLabels(form);
}

void fitLabels(QWidget& root) {
    for (QLabel* l : root.findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        const QFontMetrics fm = l->fontMetrics();
        if (l->height() >= 2 * fm.lineSpacing()) continue;  // a caption of several lines
        const int frame = l->width() - l->contentsRect().width() + 2 * l->margin() + std::max(l->indent(), 0);
        // A pixel to spare: a wrapping label breaks a line that fills it exactly.
        const int grow = fm.horizontalAdvance(l->text()) + frame + 1 - l->width();
        if (grow <= 0) continue;
        l->setWordWrap(false);
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        const int left = a & Qt::AlignRight ? l->x() - grow : a & Qt::AlignHCenter ? l->x() - grow / 2 : l->x();
        l->setGeometry(left, l->y(), l->width() + grow, l->height());
    }
}

ctlRechisha::ctlRechisha(QWidget* parent) : FormBase(kWidth, kHeight, parent) {
    setObjectName("ctlRechisha");
    build(rechishaTable().rows());
    label("sP2_MAS3_DATE")->setText(QStringLiteral("ממוצע"));
    label("sP2_MAS3_DATE")->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_ = new QScrollBar(Qt::Vertical);
    scroll_->setRange(0, 0);
    addControl("nikuyScroll", scroll_, 0, 2300, 200, 2940);
    scroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, this, &ctlRechisha::scrolled);
}

void ctlRechisha::VAR2_MAP() {
    const RechishaPlacing p = PlaceRechisha(*this);
    applyPlacing(*this, p.steps);
    for (int k = 1; k <= 10 && k <= NikuyCnt(); ++k)
        label(lib::element("sP2_N_TEXT", k))->setToolTip(QString::fromStdString(P2_N(k).Text));
    if (p.scroll.visible) {
        const QRect r = place(0, p.scroll.top, 200, p.scroll.height);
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

void ctlRechisha::scrolled(int v) {
    applyPlacing(*this, ScrollRechisha(*this, v));
    for (int k = 1; k <= 10 && k + v <= NikuyCnt(); ++k)
        label(lib::element("sP2_N_TEXT", k))->setToolTip(QString::fromStdString(P2_N(k + v).Text));
}

ctlRikuz::ctlRikuz(QWidget* parent) : FormBase(kWidth, kHeight, parent) {
    setObjectName("ctlRikuz");
    build(rikuzTable().rows());
    const QString tip = QStringLiteral("יתרת שווי הרכישה מתואמת, אך לא מעל שווי המכירה");
    label("lblReali(1)")->setToolTip(tip);
    label("lblHayav(1)")->setToolTip(tip);
}

void ctlRikuz::applyPageSteps(const lib::Layout& steps) {
    static const std::string kOwner = "sP3_Rikuz.";
    std::array<bool, 3> columns{true, true, true};
    bool rows93 = true;
    lib::Layout texts;
    for (const lib::LabelOp& s : steps) {
        if (s.name.rfind(kOwner, 0) != 0) continue;
        const std::string part = s.name.substr(kOwner.size());
        if (part == "Rows93") {
            rows93 = s.visible;
        } else if (part.rfind("Column(", 0) == 0) {
            const int i = std::stoi(part.substr(7));
            if (i >= 1 && i <= 3) columns[static_cast<size_t>(i - 1)] = s.visible;
        } else {
            texts.push_back(lib::LabelOp{part, true, std::nullopt, s.text, false});
        }
    }
    applyPlacing(*this, texts);
    applyPlacing(*this, RikuzVisibility(columns, rows93));
}

void ctlRikuz::VAR2_MAP() { applyPlacing(*this, PlaceRikuz(*this, purchaseRates, Mekadem93, gRechishaCnt)); }

}  // namespace betterment
