// frmCZikuim: result page 6, the tax credits. Twelve rows of credit points
// (value of a point X points = credit) for each spouse, the column heads of the
// percentage rows, ten percentage rows (base, allowed, rate, credit), the
// excess credits and the total between green rules. The placing moves every
// row; the design places them one under the other.
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"
#include "taxreturn/results/ui/CreditForm.h"

namespace multiyear {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = taxreturn::resultlook;
using results::element;

using namespace taxreturn::creditform;

// A row caption ending at this right edge.
void caption(ResultForm& f, int i, int right, int top, const char* text, plat::ui::Colour colour) {
    constexpr int kWidth = 2200;
    f.add(ControlSpec{element("lblDet", i), Ctl::Label, right - kWidth, top, kWidth, kHeightRow, text,
                      look::label(colour)});
}

}  // namespace

ResultForm* CZikuimScreen::build() {
    auto* f = new ResultForm("frmCZikuim");
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 7080, 0, 1320, kHeightRow, "זיכויים ממס", look::label(look::DarkRed)});
    f->addSpouseHeads(0, 5040, 2160, true);

    int top = results::kZikuimTop;
    int i = 0;
    for (const results::ZikuimPointRow& r : results::zikuimPointRows()) {
        caption(*f, i, 8790, top, r.caption, look::Purple);
        pointSide(*f, i, true, kPointM, r.namePointsM, r.nameCreditM, top);
        if (r.creditF) pointSide(*f, i, false, kPointF, r.namePointsF, r.nameCreditF, top);
        top += results::kRowPitch;
        ++i;
    }

    top += 350;
    rateHeads(*f, top, look::label(look::DarkRed, true));
    top += 350;

    for (const results::ZikuimPercentRow& r : results::zikuimPercentRows()) {
        caption(*f, i, 8955, top, r.caption, look::Purple);
        rateSide(*f, kRateM, r.nameBaseM, r.nameAllowedM, r.nameRateM, r.nameCreditM, top);
        rateSide(*f, kRateF, r.nameBaseF, r.nameAllowedF, r.nameRateF, r.nameCreditF, top);
        top += results::kRowPitch;
        ++i;
    }

    const auto blue = look::label(look::Blue);
    caption(*f, results::kZikuimExcessDet, 8955, top, "    עודף זיכויים", look::Blue);
    label(*f, "ZIKUY_ODEF_M", kRateM.credit, top, kCreditWidth, ".", blue);
    label(*f, "ZIKUY_ODEF_F", kRateF.credit, top, kCreditWidth, ".", blue);
    top += results::kRowPitch + 50;
    f->addRule("lnSum(0)", 3600, 4800, top, 1, look::Green);
    f->addRule("lnSum(1)", -240, 960, top, 1, look::Green);
    top += 100;
    caption(*f, results::kZikuimTotalDet, 8955, top, "    סה\"כ זיכויים", look::Blue);
    label(*f, "ZIKUY_TTL_M", kRateM.credit, top, kCreditWidth, ".", blue);
    label(*f, "ZIKUY_TTL_F", kRateF.credit, top, kCreditWidth, ".", blue);
    top += 300;
    f->addRule("lnSum(2)", -240, 960, top, 2, look::Green);
    f->addRule("lnSum(3)", 3600, 4800, top, 2, look::Green);
    return f;
}

taxreturn::resultrows::Layout CZikuimScreen::layout() const {
    return results::layoutZikuim(*this, ui().year().NEKUDA);
}

}  // namespace multiyear
