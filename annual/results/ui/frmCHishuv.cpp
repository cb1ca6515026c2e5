// frmCHishuv: result page 4, tax by bracket. The rate labels get the year's
// rates whenever a bracket is shown.
#include "annual/results/pages/ResultPages.h"
#include "annual/results/pages/ResultPages6to8.h"
#include "annual/results/ui/ResultScreens.h"

namespace annual {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = resultlook;

// Left edges of the value columns from right to left: the M group's income, rate and tax, then the
// F group's income, rate and tax; the heads below sit a little to the right of each.
constexpr int kMsum = 7200, kShiurM = 6120, kMmas = 4680, kFsum = 3000, kShiurF = 1920, kFmas = 480;
constexpr int kValueWidth = 1095, kRateWidth = 630, kCaptionHeight = 195;

// Design texts of the rate labels; every shown bracket replaces them.
const char* const kDesignRates[] = {"10.00%", "14.00%", "23.00%", "30.00%", "33.00%", "45.00%", "48.00%"};

}  // namespace

// Builds the heads, then one row of six labels per bracket, then rules and totals placed after
// however many rows there are; every value label starts as ".".
ResultForm* CHishuvScreen::build() {
    auto* f = new ResultForm("frmCHishuv");
    const auto head = look::label(look::DarkRed, true);
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 2760, 480, 2985, kCaptionHeight, "מס מגיע על הכנסות בשיעור רגיל",
                       look::label(look::Blue)});
    f->addSpouseHeads(960, 5520, 1680, true);
    f->add(ControlSpec{"Label35(1)", Ctl::Label, 7080, 1440, 1215, kCaptionHeight, "סכום ההכנסה", head});
    f->add(ControlSpec{"Label35(3)", Ctl::Label, 6000, 1440, 870, kCaptionHeight, "שיעור מס", head});
    f->add(ControlSpec{"Label35(4)", Ctl::Label, 4890, 1440, 885, kCaptionHeight, "סכום המס", head});
    f->add(ControlSpec{"Label35(6)", Ctl::Label, 2880, 1440, 1215, kCaptionHeight, "סכום ההכנסה", head});
    f->add(ControlSpec{"Label35(5)", Ctl::Label, 1800, 1440, 870, kCaptionHeight, "שיעור מס", head});
    f->add(ControlSpec{"Label35(7)", Ctl::Label, 690, 1440, 885, kCaptionHeight, "סכום המס", head});

    // top advances by kRowPitch per bracket, so after the loop it is the top of the row below the
    // last bracket, where the rules and totals start.
    int top = results::kHishuvTop;
    int n = 0;
    for (const results::HishuvRow& r : results::hishuvRows()) {
        const int h = n < 2 ? 200 : kCaptionHeight;  // the amounts of brackets 1 and 2 stand 200 high
        f->add(ControlSpec{r.nameMsum, Ctl::Label, kMsum, top, kValueWidth, h, ".", look::label()});
        // kDesignRates holds seven texts indexed by n, so hishuvRows must yield no more than seven
        // rows.
        f->add(ControlSpec{results::element("lblShiurM", n), Ctl::Label, kShiurM, top, kRateWidth, kCaptionHeight,
                           kDesignRates[n], look::label()});
        f->add(ControlSpec{r.nameMmas, Ctl::Label, kMmas, top, kValueWidth, h, ".", look::label()});
        f->add(ControlSpec{r.nameFsum, Ctl::Label, kFsum, top, kValueWidth, h, ".", look::label()});
        f->add(ControlSpec{results::element("lblShiurF", n), Ctl::Label, kShiurF, top, kRateWidth, kCaptionHeight,
                           kDesignRates[n], look::label()});
        f->add(ControlSpec{r.nameFmas, Ctl::Label, kFmas, top, kValueWidth, h, ".", look::label()});
        top += results::kRowPitch;
        ++n;
    }

    // Left and right ends of a rule under each of the four amount columns (M income 7200, M tax
    // 4680, F income 3000, F tax 480); the rate columns get none.
    const int xs[][2] = {{7080, 8280}, {4560, 5760}, {2880, 4080}, {360, 1560}};
    // Thin rules lnSum(0) to lnSum(3) stand 50 below the row after the last bracket, above the
    // totals.
    for (int i = 0; i < 4; ++i)
        f->addRule(results::element("lnSum", i), xs[i][0], xs[i][1], top + 50, 1, look::Green);
    top += 150;
    const auto total = look::label(look::Blue);
    f->add(ControlSpec{"lblSum", Ctl::Label, 8400, top, 465, kCaptionHeight, "סה\"כ", total});
    f->add(ControlSpec{"MSUM_TTL", Ctl::Label, kMsum, top, kValueWidth, kCaptionHeight, ".", total});
    f->add(ControlSpec{"MMAS_TTL", Ctl::Label, kMmas, top, kValueWidth, kCaptionHeight, ".", total});
    f->add(ControlSpec{"FSUM_TTL", Ctl::Label, kFsum, top, kValueWidth, kCaptionHeight, ".", total});
    f->add(ControlSpec{"FMAS_TTL", Ctl::Label, kFmas, top, kValueWidth, kCaptionHeight, ".", total});
    // Weight-2 rules lnSum(4) to lnSum(7) close the totals 300 below their top; their indexes
    // follow the first four so every name stays distinct.
    for (int i = 0; i < 4; ++i)
        f->addRule(results::element("lnSum", 4 + i), xs[i][0], xs[i][1], top + 300, 2, look::Green);
    return f;
}

// The rate labels come from the constants of the year that ui() reports.
results::Layout CHishuvScreen::layout() const { return results::layoutHishuv(*this, results::yearConstants(ui().year().year)); }

}  // namespace annual
