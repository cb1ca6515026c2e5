// frmCTashlumim: result page 7, the payments on account. Three columns (the
// registered spouse, the spouse, both together) of seven payment rows and the
// totals set apart below them between green rules; nothing moves or hides.
#include "annual/results/pages/ResultPages6to8.h"
#include "annual/results/ui/ResultScreens6to8.h"

namespace annual {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = resultlook;

constexpr int kHeightRow = 195, kValueHeight = 200, kValueWidth = 1095;
constexpr int kCols[] = {4440, 2760, 1080};  // the registered spouse, the spouse, both
// The heads stand 360 above the first payment row.
constexpr int kHeadTop = 720, kFirstRow = 1080;
constexpr int kCaptionLeft = 5640, kCaptionWidth = 3240;

}  // namespace

ResultForm* CTashlumimScreen::build() {
    auto* f = new ResultForm("frmCTashlumim");
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 4800, 240, 3690, kHeightRow, results::kTashlumimTitle,
                       look::label(look::DarkRed)});
    // The two spouse heads sit 420 left of the registered column and 75 right of the spouse
    // column.
    f->addSpouseHeads(kHeadTop, kCols[0] - 420, kCols[1] + 75, false);
    // The joint column's head, 75 right of its values.
    f->add(ControlSpec{"Label35(1)", Ctl::Label, kCols[2] + 75, kHeadTop, 1020, kHeightRow, "סה\"כ",
                       look::label(look::DarkRed, false, look::HeadBack)});

    const auto rows = results::tashlumimRows();
    int top = kFirstRow;
    for (size_t n = 0; n < rows.size(); ++n) {
        const results::TashlumimRow& r = rows[n];
        // The last row of tashlumimRows is taken as the total; an empty list adds no rows.
        const bool total = n + 1 == rows.size();
        // The total is set 150 further down, with thin rules Line2(0) to Line2(2) 60 above it,
        // each from 120 into its column to its right end.
        if (total) {
            top += 150;
            for (int c = 0; c < 3; ++c)
                f->addRule(results::element("Line2", c), kCols[c] + 120, kCols[c] + kValueWidth, top - 60, 1,
                           look::Green);
        }
        const auto lk = look::label(total ? look::Blue : plat::ui::kDefault);
        // The caption's index comes from r.det, not from the row's position.
        f->add(ControlSpec{results::element("lblDet", r.det), Ctl::Label, kCaptionLeft, top, kCaptionWidth, kHeightRow,
                           r.caption, look::label(total ? look::Blue : look::Purple)});
        const char* names[] = {r.nameM, r.nameF, r.nameJoint};
        for (int c = 0; c < 3; ++c)
            f->add(ControlSpec{names[c], Ctl::Label, kCols[c], top, kValueWidth, kValueHeight, ".", lk});
        // Weight-2 rules Line2(3) to Line2(5) stand 260 below the total.
        if (total)
            for (int c = 0; c < 3; ++c)
                f->addRule(results::element("Line2", 3 + c), kCols[c] + 120, kCols[c] + kValueWidth, top + 260, 2,
                           look::Green);
        top += results::kRowPitch;
    }
    return f;
}

results::Layout CTashlumimScreen::layout() const {
    // The title is filled with the tax year that ui() reports.
    return results::layoutTashlumim(*this, ui().year().year);
}

}  // namespace annual
