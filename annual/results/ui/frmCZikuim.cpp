// frmCZikuim: result page 6, the tax credits. Thirteen rows of credit points
// (value of a point X points = credit) for each spouse, the column heads of
// the payment rows, eight payment rows (paid, allowed, rate, credit), the
// excess credits and the total between green rules. The placing moves every
// row; the design places them one under the other.
#include "annual/results/pages/ResultPages6to8.h"
#include "annual/results/ui/ResultScreens.h"
#include "annual/results/ui/ResultScreens6to8.h"
#include "taxreturn/results/ui/CreditForm.h"

namespace annual {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = resultlook;

using namespace taxreturn::creditform;

// The value of a point reaches a little further left than designed, so that
// four digits and a separator fit in the program's font.
constexpr int kValueWiden = 105;

}  // namespace

ResultForm* CZikuimScreen::build() {
    auto* f = new ResultForm("frmCZikuim");
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 7560, 0, 1320, kHeightRow, "זיכויים ממס", look::label(look::DarkRed)});
    f->addSpouseHeads(0, 4770, 1180, false);

    int top = results::kZikuimTop;
    int i = 0;
    for (const results::ZikuimPointRow& r : results::zikuimPointRows()) {
        f->add(ControlSpec{results::element("lblDet", i), Ctl::Label, 6720, top, 2280, kHeightRow, r.caption,
                           look::label(look::Purple)});
        pointSide(*f, i, true, kPointM, r.namePointsM, r.nameCreditM, top, kValueWiden);
        if (r.creditF) pointSide(*f, i, false, kPointF, r.namePointsF, r.nameCreditF, top, kValueWiden);
        top += results::kRowPitch;
        ++i;
    }

    top += 350;
    rateHeads(*f, top, look::label(look::DarkRed));
    top += 350;

    for (const results::ZikuimPaymentRow& r : results::zikuimPaymentRows()) {
        f->add(ControlSpec{results::element("lblDet", i), Ctl::Label, 7380, top, 1620, kHeightRow, r.caption,
                           look::label(look::Purple)});
        rateSide(*f, kRateM, r.nameBaseM, r.nameAllowedM, r.nameRateM, r.nameCreditM, top);
        rateSide(*f, kRateF, r.nameBaseF, r.nameAllowedF, r.nameRateF, r.nameCreditF, top);
        top += results::kRowPitch;
        ++i;
    }

    const auto blue = look::label(look::Blue);
    f->add(ControlSpec{results::element("lblDet", results::kZikuimExcessDet), Ctl::Label, 7380, top, 1620, kHeightRow,
                       "    עודף זיכויים", blue});
    label(*f, "ZIKUY_ODEF_M", kRateM.credit, top, kCreditWidth, ".", blue);
    label(*f, "ZIKUY_ODEF_F", kRateF.credit, top, kCreditWidth, ".", blue);
    top += results::kRowPitch + 50;
    f->addRule("lnSum(0)", 3600, 4800, top, 1, look::Green);
    f->addRule("lnSum(1)", -240, 960, top, 1, look::Green);
    top += 100;
    f->add(ControlSpec{results::element("lblDet", results::kZikuimTotalDet), Ctl::Label, 7380, top, 1620, kHeightRow,
                       "    סה\"כ זיכויים", blue});
    label(*f, "ZIKUY_TTL_M", kRateM.credit, top, kCreditWidth, "99", blue);
    label(*f, "ZIKUY_TTL_F", kRateF.credit, top, kCreditWidth, "99", blue);
    top += 300;
    f->addRule("lnSum(2)", -240, 960, top, 2, look::Green);
    f->addRule("lnSum(3)", 3600, 4800, top, 2, look::Green);
    return f;
}

results::Layout CZikuimScreen::layout() const { return results::layoutZikuim(*this, ui().year().NEKUDA); }

void installResultScreens1to5(NishumOutput& out, std::shared_ptr<const ResultUi> ui) {
    out.setMain(std::make_unique<CMainScreen>(ui));
    out.setHachnasot(std::make_unique<CHachnasotScreen>(ui));
    out.setNikuim(std::make_unique<CNikuimScreen>(ui));
    out.setHishuv(std::make_unique<CHishuvScreen>(ui));
    out.setMeyuchad(std::make_unique<CMeyuchadScreen>(ui));
}

void installResultScreens6to8(NishumOutput& out, std::shared_ptr<const ResultUi> ui) {
    out.setZikuim(std::make_unique<CZikuimScreen>(ui));
    out.setTashlumim(std::make_unique<CTashlumimScreen>(ui));
    out.setBL(std::make_unique<CBLScreen>(std::move(ui)));
}

void installResultScreens(NishumOutput& out, std::shared_ptr<const ResultUi> ui) {
    installResultScreens1to5(out, ui);
    installResultScreens6to8(out, std::move(ui));
}

}  // namespace annual
