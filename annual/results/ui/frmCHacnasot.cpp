// frmCHacnasot: result page 2, incomes at regular rates.
#include "annual/results/pages/ResultPages.h"
#include "annual/results/ui/ResultScreens.h"

namespace annual {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = resultlook;

constexpr int kColM = 2640, kColF = 600, kValueWidth = 1335, kValueHeight = 255, kCaptionHeight = 195;

}  // namespace

ResultForm* CHachnasotScreen::build() {
    auto* f = new ResultForm("frmCHacnasot");
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 5520, 240, 3030, kCaptionHeight, "הכנסות בשיעורי מס רגילים",
                       look::label(look::DarkRed)});
    f->addSpouseHeads(240, 2460, 915, true);

    int k = 0;
    for (const results::HachnasotRow& r : results::hachnasotRows()) {
        const int top = results::kHachnasotTop + results::kRowPitch * k;
        f->add(ControlSpec{results::element("lblDet", k), Ctl::Label, r.left, top, r.width, kCaptionHeight, r.caption,
                           look::label(look::Purple)});
        f->add(ControlSpec{r.nameM, Ctl::Label, kColM, top, kValueWidth, kValueHeight, ".", look::label()});
        f->add(ControlSpec{r.nameF, Ctl::Label, kColF, top, kValueWidth, kValueHeight, ".", look::label()});
        ++k;
    }
    const int totalTop = results::kHachnasotTop + results::kRowPitch * k + 200;
    f->add(ControlSpec{"lblDet(16)", Ctl::Label, 5280, totalTop, 2955, kCaptionHeight,
                       "סה\"כ הכנסה בשיעורי מס רגילים", look::label(look::Blue)});
    f->add(ControlSpec{"TTLM", Ctl::Label, kColM, totalTop, kValueWidth, kValueHeight, ".", look::label(look::Blue)});
    f->add(ControlSpec{"TTLF", Ctl::Label, kColF, totalTop, kValueWidth, kValueHeight, ".", look::label(look::Blue)});

    f->addRule("lnSum(0)", 2640, 4080, totalTop - 100, 1, look::Green);
    f->addRule("lnSum(1)", 600, 2040, totalTop - 100, 1, look::Green);
    f->addRule("lnSum(2)", 600, 2040, totalTop + 300, 2, look::Green);
    f->addRule("lnSum(3)", 2640, 4080, totalTop + 300, 2, look::Green);
    return f;
}

results::Layout CHachnasotScreen::layout() const { return results::layoutHachnasot(*this); }

}  // namespace annual
