// frmCNikuim: result page 3, allowed deductions.
#include "annual/results/pages/ResultPages.h"
#include "annual/results/ui/ResultScreens.h"

namespace annual {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = resultlook;

// Left edges of the paid and allowed columns, first the M pair, then the F pair.
constexpr int kPaidM = 4920, kAllowedM = 3480, kPaidF = 1800, kAllowedF = 360;
constexpr int kValueWidth = 1095, kValueHeight = 200, kCaptionHeight = 195;

// One caption under the rows: its place, text and colour.
struct Caption {
    int left, width;
    const char* text;
    plat::ui::Colour colour;
};

// The captions under the rows: the totals and what was taken off them.
const Caption kTotals[] = {
    {6915, 1920, "סה\"כ ניכויים מותרים", look::Blue},
    {8070, 525, "פחות:", look::Blue},
    {5370, 2835, "נוכה מהכנסה בשיעור מס מוגבל", look::Purple},
    {5415, 2790, "עודף ניכויים שלא ניתן לניכוי", look::Purple},
    {5070, 3765, "סה\"כ ניכוי מותר מהכנסה בשיעור מס רגיל", look::Blue},
};

}  // namespace

ResultForm* CNikuimScreen::build() {
    auto* f = new ResultForm("frmCNikuim");
    const auto head = look::label(look::DarkRed, true);
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 7080, 240, 1410, kCaptionHeight, "ניכויים מותרים",
                       look::label(look::DarkRed)});
    f->addSpouseHeads(240, 4020, 1155, true);
    f->add(ControlSpec{"Label35(1)", Ctl::Label, 4800, 600, 1215, 255, "סכום ששולם", head});
    f->add(ControlSpec{"Label35(3)", Ctl::Label, 3360, 600, 1215, 255, "ניכוי מותר", head});
    f->add(ControlSpec{"Label35(4)", Ctl::Label, 1680, 600, 1215, 255, "סכום ששולם", head});
    f->add(ControlSpec{"Label35(5)", Ctl::Label, 240, 600, 1215, 255, "ניכוי מותר", head});

    // Row captions take lblDet(0) upward and the totals' captions lblDet(7) to lblDet(11), so the
    // names stay distinct only while nikuimRows yields seven rows or fewer.
    int k = 0;
    int top = results::kNikuimTop;
    for (const results::NikuimRow& r : results::nikuimRows()) {
        f->add(ControlSpec{results::element("lblDet", k), Ctl::Label, r.left, top, r.width, kCaptionHeight, r.caption,
                           look::label(look::Purple)});
        f->add(ControlSpec{r.namePaidM, Ctl::Label, kPaidM, top, kValueWidth, kValueHeight, ".", look::label()});
        f->add(ControlSpec{r.nameAllowedM, Ctl::Label, kAllowedM, top, kValueWidth, kValueHeight, ".", look::label()});
        f->add(ControlSpec{r.namePaidF, Ctl::Label, kPaidF, top, kValueWidth, kValueHeight, ".", look::label()});
        f->add(ControlSpec{r.nameAllowedF, Ctl::Label, kAllowedF, top, kValueWidth, kValueHeight, ".", look::label()});
        ++k;
        top += results::kRowPitch;
    }

    // Thin rules under the two allowed columns, 100 below the row after the last deduction, with
    // the totals 400 below that row.
    f->addRule("lnSum(0)", 3360, 4560, top + 100, 1, look::Green);
    f->addRule("lnSum(1)", 240, 1440, top + 100, 1, look::Green);
    top += 400;
    // Value names for each caption in kTotals; the null pair marks the caption that has no values.
    const char* totals[][2] = {{"TTLM1", "TTLF1"}, {nullptr, nullptr}, {"TTLM2", "TTLF2"}, {"TTLM0", "TTLF0"},
                               {"TTLM3", "TTLF3"}};
    for (int t = 0; t < 5; ++t) {
        const Caption& c = kTotals[t];
        f->add(ControlSpec{results::element("lblDet", 7 + t), Ctl::Label, c.left, top, c.width, kCaptionHeight, c.text,
                           look::label(c.colour)});
        if (totals[t][0]) {
            // Captions 0 and 4 are totals in blue; caption 4's M value is 1100 wide instead of
            // 1095.
            const bool total = t == 0 || t == 4;
            const auto lk = look::label(total ? look::Blue : plat::ui::kDefault);
            f->add(ControlSpec{totals[t][0], Ctl::Label, kAllowedM, top, t == 4 ? 1100 : kValueWidth, kValueHeight, ".",
                               lk});
            f->add(ControlSpec{totals[t][1], Ctl::Label, kAllowedF, top, kValueWidth, kValueHeight, ".", lk});
        }
        // After caption 3, a rule pair 350 below it and an extra 400 gap set the final total
        // apart.
        if (t == 3) {
            f->addRule("lnSum(2)", 3360, 4560, top + 350, 1, look::Green);
            f->addRule("lnSum(3)", 240, 1440, top + 350, 1, look::Green);
            top += 400;
        }
        top += results::kRowPitch;
    }
    // After the last caption top has moved one pitch further, so these weight-2 rules stand under
    // the final total.
    f->addRule("lnSum(4)", 3360, 4560, top, 2, look::Green);
    f->addRule("lnSum(5)", 240, 1440, top, 2, look::Green);
    return f;
}

results::Layout CNikuimScreen::layout() const { return results::layoutNikuim(*this); }

}  // namespace annual
