// The form of the incomes at regular rates (result page 2): a caption and the
// two spouses' values a row, and the total between green rules. Where a row's
// caption stands and how far down each row comes is the program's own.
#pragma once

#include <string>

#include "taxreturn/results/ResultRows.h"
#include "taxreturn/results/ui/ResultForms.h"

namespace taxreturn::incomeform {

constexpr int kColM = 2640, kColF = 600, kValueWidth = 1335, kValueHeight = 255, kCaptionHeight = 195;

// Where one row's caption stands, and the top of the row.
struct RowPlace {
    int left, width, top;
};

// Builds the form: place(k, row) says where row k stands; the total row
// (caption label lblDet(totalDet)) stands at totalTop.
template <class Rows, class Place>
ResultForm* build(const Rows& rows, Place place, int totalDet, const char* totalCaption, int totalTop) {
    using plat::ui::ControlSpec;
    using plat::ui::Ctl;
    namespace look = resultlook;
    auto* f = new ResultForm("frmCHacnasot");
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 5520, 240, 3030, kCaptionHeight, "הכנסות בשיעורי מס רגילים",
                       look::label(look::DarkRed)});
    f->addSpouseHeads(240, 2460, 915, true);

    int k = 0;
    for (const auto& r : rows) {
        const RowPlace at = place(k, r);
        f->add(ControlSpec{resultrows::element("lblDet", k), Ctl::Label, at.left, at.top, at.width, kCaptionHeight,
                           r.caption, look::label(look::Purple)});
        f->add(ControlSpec{r.nameM, Ctl::Label, kColM, at.top, kValueWidth, kValueHeight, ".", look::label()});
        f->add(ControlSpec{r.nameF, Ctl::Label, kColF, at.top, kValueWidth, kValueHeight, ".", look::label()});
        ++k;
    }
    f->add(ControlSpec{resultrows::element("lblDet", totalDet), Ctl::Label, 5280, totalTop, 2955, kCaptionHeight,
                       totalCaption, look::label(look::Blue)});
    f->add(ControlSpec{"TTLM", Ctl::Label, kColM, totalTop, kValueWidth, kValueHeight, ".", look::label(look::Blue)});
    f->add(ControlSpec{"TTLF", Ctl::Label, kColF, totalTop, kValueWidth, kValueHeight, ".", look::label(look::Blue)});

    f->addRule("lnSum(0)", 2640, 4080, totalTop - 100, 1, look::Green);
    f->addRule("lnSum(1)", 600, 2040, totalTop - 100, 1, look::Green);
    f->addRule("lnSum(2)", 600, 2040, totalTop + 300, 2, look::Green);
    f->addRule("lnSum(3)", 2640, 4080, totalTop + 300, 2, look::Green);
    return f;
}

}  // namespace taxreturn::incomeform
