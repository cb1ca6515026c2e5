// The columns of the credits result form (page 6) and the labels of its rows:
// a point row (value of a point X points = credit) and a row of a credit at a
// rate (base, allowed, rate, credit), for each spouse.
#pragma once

#include <QLabel>
#include <string>

#include "taxreturn/results/ResultRows.h"
#include "taxreturn/results/ui/ResultForms.h"

namespace taxreturn::creditform {

constexpr int kHeightRow = 195, kValueHeight = 200;
constexpr int kCreditWidth = 1095, kPointsWidth = 495;

// Columns of a point row: value of a point, "X", points, "=", credit.
struct PointColumns {
    int value, x, points, equals, credit;
};
constexpr PointColumns kPointM{6180, 5955, 5400, 5160, 3720};
constexpr PointColumns kPointF{2820, 2595, 2040, 1800, -120};

// Columns of a row at a rate: base (what was paid), allowed, rate, credit.
struct RateColumns {
    int base, allowed, rate, credit;
};
constexpr RateColumns kRateM{6240, 5160, 4950, 3720};
constexpr RateColumns kRateF{2400, 1320, 1110, -120};

inline void label(ResultForm& f, const std::string& name, int left, int top, int width, const char* caption,
                  plat::ui::Look lk) {
    f.add(plat::ui::ControlSpec{name, plat::ui::Ctl::Label, left, top, width, kValueHeight, caption, lk});
}

// The labels of point row i of one spouse; the value of a point reaches
// `valueWiden` twips further left than its column.
inline void pointSide(ResultForm& f, int i, bool registered, const PointColumns& c, const char* points,
                      const char* credit, int top, int valueWiden = 0) {
    using resultrows::element;
    const auto plain = resultlook::label();
    label(f, element(registered ? "NEKUDAM" : "NEKUDAF", i), c.value - valueWiden, top, kPointsWidth + valueWiden,
          ".", plain);
    label(f, element(registered ? "lblXM" : "lblXF", i), c.x, top, 135, "X", plain);
    label(f, points, c.points, top, kPointsWidth, ".", plain);
    label(f, element(registered ? "lblEM" : "lblEF", i), c.equals, top, 120, "=", plain);
    label(f, credit, c.credit, top, kCreditWidth, ".", plain);
}

// The labels of a row at a rate of one spouse; a row without a base or a
// rate has no label for it.
inline void rateSide(ResultForm& f, const RateColumns& c, const char* base, const char* allowed, const char* rate,
                     const char* credit, int top) {
    const auto plain = resultlook::label();
    if (base) label(f, base, c.base, top, kCreditWidth, ".", plain);
    label(f, allowed, c.allowed, top, kCreditWidth, ".", plain);
    if (rate) label(f, rate, c.rate, top, 225, ".", plain);
    label(f, credit, c.credit, top, kCreditWidth, ".", plain);
}

// The column heads of the rows at a rate, for both spouses: paid, allowed, %.
inline void rateHeads(ResultForm& f, int top, plat::ui::Look head) {
    const struct {
        int left, width;
        const char* caption;
    } heads[] = {{6720, 615, "תשלום"}, {5760, 495, "הותר"}, {5040, 135, "%"},
                 {2880, 615, "תשלום"}, {1920, 495, "הותר"}, {1200, 135, "%"}};
    for (int h = 0; h < 6; ++h)
        f.add(plat::ui::ControlSpec{resultrows::element("lblHead", h), plat::ui::Ctl::Label, heads[h].left, top,
                                    heads[h].width, kHeightRow, heads[h].caption, head});
}

// What a program's credit form places its own way; the rest stands alike.
struct Placing {
    int headLeft;                                // of the page's head
    int registeredHeadLeft, spouseHeadLeft;      // of the spouses' column heads
    bool underlineSpouseHeads, underlineRateHeads;
    int pointCaptionLeft, pointCaptionWidth;     // of a point row's caption
    int rateCaptionLeft, rateCaptionWidth;       // of the caption of a row at a rate
    int valueWiden;                              // see pointSide
    const char* totalShown;                      // what the total shows before it is filled
    bool autoSized = false;                      // the row captions and rate heads as wide as their texts
};

// A label as wide as its text, its right edge where it was placed.
inline void fitToText(QWidget* w) {
    auto* l = static_cast<QLabel*>(w);
    l->setWordWrap(false);
    const int width = l->fontMetrics().horizontalAdvance(l->text()) + 2;
    l->setGeometry(l->geometry().right() + 1 - width, l->y(), width, l->height());
}

// Builds the credits form: the point rows from `top` on, the heads of the rows
// at a rate and those rows, then the excess credits (lblDet(excessDet)) and
// the total (lblDet(totalDet)) between green rules.
template <class PointRows, class RateRows>
ResultForm* build(const Placing& p, int top, int rowPitch, const PointRows& points, const RateRows& rates,
                  int excessDet, int totalDet) {
    using plat::ui::ControlSpec;
    using plat::ui::Ctl;
    using resultrows::element;
    namespace look = resultlook;
    auto* f = new ResultForm("frmCZikuim");
    f->add(ControlSpec{"lblDetHead", Ctl::Label, p.headLeft, 0, 1320, kHeightRow, "זיכויים ממס",
                       look::label(look::DarkRed)});
    f->addSpouseHeads(0, p.registeredHeadLeft, p.spouseHeadLeft, p.underlineSpouseHeads);
    const auto caption = [&](int i, int left, int width, const char* text, plat::ui::Colour colour) {
        f->add(ControlSpec{element("lblDet", i), Ctl::Label, left, top, width, kHeightRow, text, look::label(colour)});
    };

    int i = 0;
    for (const auto& r : points) {
        caption(i, p.pointCaptionLeft, p.pointCaptionWidth, r.caption, look::Purple);
        pointSide(*f, i, true, kPointM, r.namePointsM, r.nameCreditM, top, p.valueWiden);
        if (r.creditF) pointSide(*f, i, false, kPointF, r.namePointsF, r.nameCreditF, top, p.valueWiden);
        top += rowPitch;
        ++i;
    }

    top += 350;
    rateHeads(*f, top, look::label(look::DarkRed, p.underlineRateHeads));
    top += 350;

    for (const auto& r : rates) {
        caption(i, p.rateCaptionLeft, p.rateCaptionWidth, r.caption, look::Purple);
        rateSide(*f, kRateM, r.nameBaseM, r.nameAllowedM, r.nameRateM, r.nameCreditM, top);
        rateSide(*f, kRateF, r.nameBaseF, r.nameAllowedF, r.nameRateF, r.nameCreditF, top);
        top += rowPitch;
        ++i;
    }

    const auto blue = look::label(look::Blue);
    caption(excessDet, p.rateCaptionLeft, p.rateCaptionWidth, "    עודף זיכויים", look::Blue);
    label(*f, "ZIKUY_ODEF_M", kRateM.credit, top, kCreditWidth, ".", blue);
    label(*f, "ZIKUY_ODEF_F", kRateF.credit, top, kCreditWidth, ".", blue);
    top += rowPitch + 50;
    f->addRule("lnSum(0)", 3600, 4800, top, 1, look::Green);
    f->addRule("lnSum(1)", -240, 960, top, 1, look::Green);
    top += 100;
    caption(totalDet, p.rateCaptionLeft, p.rateCaptionWidth, "    סה\"כ זיכויים", look::Blue);
    label(*f, "ZIKUY_TTL_M", kRateM.credit, top, kCreditWidth, p.totalShown, blue);
    label(*f, "ZIKUY_TTL_F", kRateF.credit, top, kCreditWidth, p.totalShown, blue);
    top += 300;
    f->addRule("lnSum(2)", -240, 960, top, 2, look::Green);
    f->addRule("lnSum(3)", 3600, 4800, top, 2, look::Green);
    if (p.autoSized) {
        for (int d = 0; d <= totalDet; ++d) fitToText(f->control(element("lblDet", d)));
        for (int h = 0; h < 6; ++h) fitToText(f->control(element("lblHead", h)));
    }
    return f;
}

}  // namespace taxreturn::creditform
