// frmCBL: result page 8, the national-insurance estimate. For each spouse an
// income and a contribution column; the self-employed bands, their total and
// the business-income base, the not-employed bands, their total and the
// property-income base, then the totals under green rules. Nothing moves or
// hides; the rate captions are set each time the page is shown.
#include "taxreturn/results/ui/ResultScreens.h"

namespace taxreturn {

namespace {

using plat::ui::ControlSpec;
namespace look = resultlook;

constexpr int kHeightRow = 195, kValueHeight = 200, kValueWidth = 1095;
// Right to left: the registered spouse's income and contribution, the spouse's.
constexpr int kCols[] = {4560, 3360, 2040, 840};
constexpr int kBaseM = 3960, kBaseF = 1440, kBaseClose = 660;
constexpr int kFirstRow = 1200;
constexpr int kCaptionLeft = 5760, kCaptionWidth = 3120;

}  // namespace

ResultForm* CBLScreen::build() {
    auto* f = new ResultForm("frmCBL");
    f->add(ControlSpec{"lblDetHead", plat::ui::Ctl::Label, 5400, 240, 3090, kHeightRow, resultrows::kBLTitle,
                       look::label(look::DarkRed)});
    f->addSpouseHeads(600, 3900, 1485, false);
    const auto head = look::label(look::DarkRed, true);
    const char* heads[] = {"הכנסה", "דמי ביטוח", "הכנסה", "דמי ביטוח"};
    const int headIndex[] = {1, 3, 4, 5};
    for (int c = 0; c < 4; ++c)
        f->add(ControlSpec{resultrows::element("Label35", headIndex[c]), plat::ui::Ctl::Label, kCols[c], 900, kValueWidth,
                           kHeightRow, heads[c], head});

    int top = kFirstRow;
    int close = 9;
    for (const resultrows::BLRow& r : resultrows::blRows()) {
        const auto captionLook = look::label(r.bold ? look::Blue : look::Purple);
        f->add(ControlSpec{resultrows::element("lblDet", r.det), plat::ui::Ctl::Label, kCaptionLeft, top, kCaptionWidth, kHeightRow,
                           r.caption ? r.caption : ".", captionLook});
        const auto lk = look::label(r.bold ? look::Blue : plat::ui::kDefault);
        if (r.base) {
            f->add(ControlSpec{r.nameIncomeM, plat::ui::Ctl::Label, kBaseM, top, kValueWidth, kValueHeight, ".", lk});
            f->add(ControlSpec{r.nameIncomeF, plat::ui::Ctl::Label, kBaseF, top, kValueWidth, kValueHeight, ".", lk});
            f->add(ControlSpec{resultrows::element("lblDet", close++), plat::ui::Ctl::Label, kBaseClose, top, 120, kHeightRow, ")",
                               look::label(look::Purple)});
        } else {
            const char* names[] = {r.nameIncomeM, r.nameTashM, r.nameIncomeF, r.nameTashF};
            for (int c = 0; c < 4; ++c)
                f->add(ControlSpec{names[c], plat::ui::Ctl::Label, kCols[c], top, kValueWidth, kValueHeight, ".", lk});
        }
        top += resultrows::kRowPitch;
    }

    top += 150;
    for (int c = 0; c < 4; ++c)
        f->addRule(resultrows::element("lnSum", c), kCols[c] + 120, kCols[c] + kValueWidth, top - 60, 1, look::Green);
    f->add(ControlSpec{"lblDet(8)", plat::ui::Ctl::Label, kCaptionLeft, top, kCaptionWidth, kHeightRow, resultrows::kBLTotalCaption,
                       look::label(look::Blue)});
    const char* totals[] = {"BLM_TOTAL_TTL", "BLM_TOTAL_TASH", "BLF_TOTAL_TTL", "BLF_TOTAL_TASH"};
    for (int c = 0; c < 4; ++c)
        f->add(ControlSpec{totals[c], plat::ui::Ctl::Label, kCols[c], top, kValueWidth, kValueHeight, ".", look::label(look::Blue)});
    return f;
}

resultrows::Layout CBLScreen::layout() const { return resultrows::layoutBL(*this, ui().year()); }

}  // namespace taxreturn
