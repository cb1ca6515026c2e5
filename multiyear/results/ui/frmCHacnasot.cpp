// frmCHacnasot: result page 2, incomes at regular rates.
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"

namespace multiyear {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = taxreturn::resultlook;
using results::element;

constexpr int kColM = 2640, kColF = 600, kValueWidth = 1335, kValueHeight = 255, kCaptionHeight = 195;
// The row captions end at the right edge 8550.
constexpr int kCaptionRight = 8550, kCaptionWidth = 4500;
constexpr int kRowTops[] = {600,  840,  1080, 1320, 1560, 1800, 2040, 2280, 2520,
                            2760, 3120, 3480, 3720, 4080, 4440, 4800, 5040};
constexpr int kTotalTop = 5400;

}  // namespace

ResultForm* CHachnasotScreen::build() {
    auto* f = new ResultForm("frmCHacnasot");
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 5520, 240, 3030, kCaptionHeight, "הכנסות בשיעורי מס רגילים",
                       look::label(look::DarkRed)});
    f->addSpouseHeads(240, 2460, 915, true);

    int k = 0;
    for (const results::HachnasotRow& r : results::hachnasotRows()) {
        const int top = kRowTops[k];
        f->add(ControlSpec{element("lblDet", k), Ctl::Label, kCaptionRight - kCaptionWidth, top, kCaptionWidth,
                           kCaptionHeight, r.caption, look::label(look::Purple)});
        f->add(ControlSpec{r.nameM, Ctl::Label, kColM, top, kValueWidth, kValueHeight, ".", look::label()});
        f->add(ControlSpec{r.nameF, Ctl::Label, kColF, top, kValueWidth, kValueHeight, ".", look::label()});
        ++k;
    }
    f->add(ControlSpec{element("lblDet", results::kHachnasotTotalDet), Ctl::Label, 5280, kTotalTop, 2955,
                       kCaptionHeight, results::kHachnasotTotal, look::label(look::Blue)});
    f->add(ControlSpec{"TTLM", Ctl::Label, kColM, kTotalTop, kValueWidth, kValueHeight, ".", look::label(look::Blue)});
    f->add(ControlSpec{"TTLF", Ctl::Label, kColF, kTotalTop, kValueWidth, kValueHeight, ".", look::label(look::Blue)});

    f->addRule("lnSum(0)", 2640, 4080, kTotalTop - 100, 1, look::Green);
    f->addRule("lnSum(1)", 600, 2040, kTotalTop - 100, 1, look::Green);
    f->addRule("lnSum(2)", 600, 2040, kTotalTop + 300, 2, look::Green);
    f->addRule("lnSum(3)", 2640, 4080, kTotalTop + 300, 2, look::Green);
    return f;
}

taxreturn::resultrows::Layout CHachnasotScreen::layout() const { return results::layoutHachnasot(*this); }

}  // namespace multiyear
