// frmCHishuv: result page 4, tax by bracket. For each spouse the income in the
// bracket, the bracket's rate (its only caption) and the tax; the rows of
// brackets 2A, 2B and 4A are there for the years that use them.
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"

namespace multiyear {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = taxreturn::resultlook;
using results::element;

// The left edges of the six value columns: the registered spouse's income, rate and tax on the
// right, then the spouse's.
constexpr int kSumM = 7200, kRateM = 6120, kMasM = 4680, kSumF = 3000, kRateF = 1920, kMasF = 480;
constexpr int kValueWidth = 1095, kHeightRow = 195, kRateWidth = 630;
// The tops of the eight bracket rows, in hishuvRows order (1, 2, 2A, 2B, 3, 4, 4A, 5).
constexpr int kRowTops[] = {1800, 2205, 2520, 2925, 3315, 3720, 4200, 4725};
constexpr int kTotalTop = 5220;

}  // namespace

ResultForm* CHishuvScreen::build() {
    auto* f = new ResultForm("frmCHishuv");
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 2760, 480, 2985, kHeightRow, "מס מגיע על הכנסות בשיעור רגיל",
                       look::label(look::Blue)});
    f->addSpouseHeads(960, 5520, 1680, true);
    const auto head = look::label(look::DarkRed, true);
    const struct {
        int element, left;
        // Each head keeps the element number listed with it, which does not follow its position:
        // element 5 stands left of element 6.
        const char* caption;
    } heads[] = {{1, 7080, "סכום ההכנסה"}, {3, 6000, "שיעור מס"}, {4, 4890, "סכום המס"},
                 {6, 2880, "סכום ההכנסה"}, {5, 1800, "שיעור מס"}, {7, 690, "סכום המס"}};
    for (const auto& h : heads)
        f->add(ControlSpec{element("Label35", h.element), Ctl::Label, h.left, 1440, 1100, kHeightRow, h.caption, head});

    // The design captions of the rates are those of 2003.
    const auto plain = look::label();
    int i = 0;
    // i is both the index into kRowTops and the bracket index (0 to 7) given to bracketRateText,
    // so hishuvRows must have no more than eight rows.
    for (const results::HishuvRow& r : results::hishuvRows()) {
        const int top = kRowTops[i];
        const std::string rate = results::bracketRateText(2003, i);
        // Each value label is named by its member's name and starts with "." as its caption.
        f->add(ControlSpec{r.nameMsum, Ctl::Label, kSumM, top, kValueWidth, kHeightRow, ".", plain});
        f->add(ControlSpec{element("lblShiurM", i), Ctl::Label, kRateM, top, kRateWidth, kHeightRow, rate, plain});
        f->add(ControlSpec{r.nameMmas, Ctl::Label, kMasM, top, kValueWidth, kHeightRow, ".", plain});
        f->add(ControlSpec{r.nameFsum, Ctl::Label, kSumF, top, kValueWidth, kHeightRow, ".", plain});
        f->add(ControlSpec{element("lblShiurF", i), Ctl::Label, kRateF, top, kRateWidth, kHeightRow, rate, plain});
        f->add(ControlSpec{r.nameFmas, Ctl::Label, kMasF, top, kValueWidth, kHeightRow, ".", plain});
        ++i;
    }
    const auto blue = look::label(look::Blue);
    f->add(ControlSpec{"lblSum", Ctl::Label, 8400, kTotalTop, 450, kHeightRow, "סה\"כ", blue});
    // The totals fill only the income and tax columns, with no rate.
    for (const auto& [name, left] : {std::pair{"MSUM_TTL", kSumM}, std::pair{"MMAS_TTL", kMasM},
                                     std::pair{"FSUM_TTL", kSumF}, std::pair{"FMAS_TTL", kMasF}})
        f->add(ControlSpec{name, Ctl::Label, left, kTotalTop, kValueWidth, kHeightRow, ".", blue});

    // Each span runs under one value column: the registered spouse's income and tax, then the
    // spouse's.
    const int spans[][2] = {{7080, 8280}, {4560, 5760}, {2880, 4080}, {360, 1560}};
    for (int n = 0; n < 4; ++n) {
        // A rule of weight 1 runs 100 above the totals (lnSum 0 to 3), and a rule of weight 2 runs
        // 300 below them (lnSum 4 to 7).
        f->addRule(element("lnSum", n), spans[n][0], spans[n][1], kTotalTop - 100, 1, look::Green);
        f->addRule(element("lnSum", 4 + n), spans[n][0], spans[n][1], kTotalTop + 300, 2, look::Green);
    }
    return f;
}

taxreturn::resultrows::Layout CHishuvScreen::layout() const {
    // Placing uses the ui's tax year, so the rates shown follow that year rather than the 2003
    // design captions.
    return results::layoutHishuv(*this, ui().year().year);
}

}  // namespace multiyear
