// frmCMeyuchad: result page 5, special-rate income. Each row has its caption,
// the gross income with "less" and the set-off, the net income, "X %", the
// rate, "=" and the tax; the spouse's section with its heads follows the
// registered spouse's total.
#include "annual/results/pages/ResultPages.h"
#include "annual/results/ui/ResultScreens.h"

namespace annual {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = resultlook;

// This page passes its own size to ResultForm instead of taking the default.
constexpr int kWidth = 9000, kHeight = 7635;
// Left edges of one row's pieces from right to left; kMas 0 puts the tax at the form's left edge.
constexpr int kGross = 5640, kLess = 4680, kNikuy = 3600, kNet = 2040, kTimes = 1650, kRate = 1395, kEquals = 1200,
              kMas = 0;
constexpr int kValueWidth = 1095, kHeightRow = 195, kCaptionWidth = 2550;

// The column heads of one section, at this top.
void heads(ResultForm& f, int first, int top, const char* who, int whoLeft, int whoWidth) {
    const auto head = look::label(look::DarkRed, true);
    f.add(ControlSpec{results::element("lblHead", first), Ctl::Label, whoLeft, top, whoWidth, kHeightRow, who,
                      look::label(look::DarkRed, true, look::HeadBack)});
    f.add(ControlSpec{results::element("lblHead", first + 1), Ctl::Label, 1920, top, 1215, kHeightRow, "סכום ההכנסה",
                      head});
    f.add(ControlSpec{results::element("lblHead", first + 2), Ctl::Label, 1320, top, 480, kHeightRow, "שעור", head});
    f.add(ControlSpec{results::element("lblHead", first + 3), Ctl::Label, 210, top, 885, kHeightRow, "סכום המס", head});
}

// The total of one section at this top, with its two rules above it.
void total(ResultForm& f, int index, int top, const char* sum, const char* mas) {
    f.addRule(results::element("lnSum", 2 * index), 1920, 3120, top - 100, 1, look::Green);
    f.addRule(results::element("lnSum", 2 * index + 1), -120, 1080, top - 100, 1, look::Green);
    const auto blue = look::label(look::Blue);
    f.add(ControlSpec{results::element("lblSum", index), Ctl::Label, 6600, top, 1890, kHeightRow, "סה\"כ הכנסה ומס",
                      blue});
    f.add(ControlSpec{sum, Ctl::Label, kNet, top, kValueWidth, kHeightRow, ".", blue});
    f.add(ControlSpec{mas, Ctl::Label, kMas, top, kValueWidth, kHeightRow, ".", blue});
}

}  // namespace

ResultForm* CMeyuchadScreen::build() {
    auto* f = new ResultForm("frmCMeyuchad", kWidth, kHeight);
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 2160, 0, 3705, kHeightRow, "מס מגיע על הכנסות בשיעורי מס מיוחדים",
                       look::label(look::Blue)});
    heads(*f, 0, 240, results::kRegisteredHead, 7200, 1515);

    // Rows at their places with every row shown.
    int top = results::kMeyuchadTop;
    int k = 0;
    bool spouse = false;
    // Rows must come registered first, then spouse: the first spouse row closes the registered
    // section with its total 150 below, steps 500 down to the spouse heads and 350 more to the
    // first spouse row; spouse stays true so later spouse rows skip this. With no spouse row the
    // spouse heads are never added, yet the second total still is.
    for (const results::MeyuchadRow& r : results::meyuchadRows()) {
        if (r.spouse && !spouse) {
            spouse = true;
            total(*f, 0, top + 150, "MSUM_TTL", "MMAS_TTL");
            top += 500;
            heads(*f, 4, top, results::kSpouseHead, 7680, 1020);
            top += 350;
        }
        // Only the first row's values are 200 high; the rest are 195.
        const int h = k == 0 ? 200 : kHeightRow;
        // Row 8's caption ends 30 further right: with width 2550 its left is 6375 instead of 6345.
        const int capLeft = (k == 8 ? 8925 : 8895) - kCaptionWidth;
        const auto value = look::label();
        // k keeps counting across both sections, so lblDet, lblNikuy, lblX and lblE are numbered
        // without a break at the spouse heads.
        f->add(ControlSpec{results::element("lblDet", k), Ctl::Label, capLeft, top, kCaptionWidth, kHeightRow, r.caption,
                           look::label(look::Purple)});
        // Rows without a gross amount show only the net income, the rate and the tax.
        if (r.gross) {
            f->add(ControlSpec{r.grossName, Ctl::Label, kGross, top, kValueWidth, h, ".", value});
            f->add(ControlSpec{results::element("lblNikuy", k), Ctl::Label, kLess, top, 675, kHeightRow, "בניכוי ",
                               look::label(look::Purple)});
            f->add(ControlSpec{results::meyuchadName("NIKUY_", r), Ctl::Label, kNikuy, top, kValueWidth, h, ".", value});
        }
        f->add(ControlSpec{results::meyuchadName("NET_", r), Ctl::Label, kNet, top, kValueWidth, h, ".", value});
        f->add(ControlSpec{results::element("lblX", k), Ctl::Label, kTimes, top, 330, kHeightRow, "X %", value});
        f->add(ControlSpec{results::meyuchadName("RATE_", r), Ctl::Label, kRate, top, 255, h, ".", value});
        f->add(ControlSpec{results::element("lblE", k), Ctl::Label, kEquals, top, 120, kHeightRow, "=", value});
        f->add(ControlSpec{results::meyuchadName("MAS_", r), Ctl::Label, kMas, top, kValueWidth, h, ".", value});
        top += results::kRowPitch;
        ++k;
    }
    // The spouse section's total follows the last row at the same 150 gap as the registered total.
    total(*f, 1, top + 150, "FSUM_TTL", "FMAS_TTL");
    return f;
}

results::Layout CMeyuchadScreen::layout() const { return results::layoutMeyuchad(*this); }

}  // namespace annual
