// frmCTashlumim: result page 7, the payments on account. Three columns (the
// registered spouse, the spouse, both together) of seven payment rows and the
// totals between green rules; nothing moves or hides. The head names the tax
// year.
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"

namespace multiyear {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = taxreturn::resultlook;
using results::element;

constexpr int kHeightRow = 195, kValueHeight = 255, kValueWidth = 1335;
constexpr int kCols[] = {3840, 2040, 240};  // the registered spouse, the spouse, both
constexpr int kRuleSpans[][2] = {{3720, 5160}, {1920, 3360}, {120, 1560}};

// The places of the rows, in their order: the caption's left, width and top,
// and the top of the amounts (line 66 has its caption 5 twips higher).
struct Place {
    int left, width, top, amountTop;
};
constexpr Place kPlaces[] = {{5655, 3060, 1000, 1000}, {5520, 3195, 1450, 1450}, {5280, 3435, 1995, 2000},
                             {5760, 2970, 2500, 2500}, {5520, 3195, 3000, 3000}, {6120, 2235, 3500, 3500},
                             {5520, 2835, 4000, 4000}, {5520, 2835, 4750, 4750}};

}  // namespace

ResultForm* CTashlumimScreen::build() {
    auto* f = new ResultForm("frmCTashlumim");
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 4800, 120, 3450, kHeightRow, results::kTashlumimTitle,
                       look::label(look::DarkRed)});
    f->addSpouseHeads(600, 3660, 2355, true);
    f->add(ControlSpec{"Label35(1)", Ctl::Label, 1110, 600, 465, kHeightRow, "סה\"כ",
                       look::label(look::DarkRed, true, look::HeadBack)});

    const auto rows = results::tashlumimRows();
    for (size_t n = 0; n < rows.size(); ++n) {
        const results::TashlumimRow& r = rows[n];
        // Advances and further payments are blue, caption and amounts.
        const bool blue = n == 5 || n == 6;
        const Place& place = kPlaces[n];
        f->add(ControlSpec{element("lblDet", r.det), Ctl::Label, place.left, place.top, place.width, kHeightRow,
                           r.caption, look::label(blue ? look::Blue : look::Purple)});
        const char* names[] = {r.nameM, r.nameF, r.nameJoint};
        for (int c = 0; c < 3; ++c)
            f->add(ControlSpec{names[c], Ctl::Label, kCols[c], place.amountTop, kValueWidth, kValueHeight, ".",
                               look::label(blue ? look::Blue : plat::ui::kDefault)});
    }
    for (int c = 0; c < 3; ++c) {
        f->addRule(element("Line2", c), kRuleSpans[c][0], kRuleSpans[c][1], 4600, 1, look::Green);
        f->addRule(element("Line2", 3 + c), kRuleSpans[c][0], kRuleSpans[c][1], 5000, 2, look::Green);
    }
    return f;
}

taxreturn::resultrows::Layout CTashlumimScreen::layout() const {
    return results::layoutTashlumim(*this, ui().year().year);
}

}  // namespace multiyear
