// frmCNikuim: result page 3, allowed deductions. Four amount columns, from
// right to left: the registered spouse's paid and allowed, the spouse's paid
// and allowed; then the totals and how they were used.
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"

namespace multiyear {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = taxreturn::resultlook;
using results::element;

// The column lefts pair with the heads added below: each head starts 120 left of its amounts and
// is 120 wider, so both end at one right edge (4800 + 1215 = 4920 + 1095 = 6015).
constexpr int kPaidM = 4920, kAllowedM = 3480, kPaidF = 1800, kAllowedF = 360;
constexpr int kValueWidth = 1095, kValueHeight = 200, kCaptionHeight = 195;
constexpr int kCaptionRight = 8790, kCaptionWidth = 3000;

// Adds one amount label named `name`, showing the placeholder "."; only the last total, TTLM3,
// passes a width other than kValueWidth (1100).
void amount(ResultForm& f, const char* name, int left, int top, plat::ui::Look lk, int width = kValueWidth) {
    f.add(ControlSpec{name, Ctl::Label, left, top, width, kValueHeight, ".", lk});
}

// Captions are named lblDet(det): the rows of nikuimRows() take 0 upward and the totals below take
// 8 to 12, so the names stay distinct only while the table yields at most eight rows.
void caption(ResultForm& f, int det, int left, int top, int width, const char* text, plat::ui::Colour colour) {
    f.add(ControlSpec{element("lblDet", det), Ctl::Label, left, top, width, kCaptionHeight, text, look::label(colour)});
}

}  // namespace

ResultForm* CNikuimScreen::build() {
    auto* f = new ResultForm("frmCNikuim");
    // The page title sits on the same top, 240, as the spouse heads added next.
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 7080, 240, 1410, kCaptionHeight, "ניכויים מותרים",
                       look::label(look::DarkRed)});
    f->addSpouseHeads(240, 4020, 1155, true);
    const auto head = look::label(look::DarkRed, true);
    f->add(ControlSpec{"Label35(1)", Ctl::Label, 4800, 600, 1215, 255, "סכום ששולם", head});
    f->add(ControlSpec{"Label35(3)", Ctl::Label, 3360, 600, 1215, 255, "ניכוי מותר", head});
    f->add(ControlSpec{"Label35(4)", Ctl::Label, 1680, 600, 1215, 255, "סכום ששולם", head});
    f->add(ControlSpec{"Label35(5)", Ctl::Label, 240, 600, 1215, 255, "ניכוי מותר", head});

    const auto plain = look::label();
    int k = 0;
    // Each row puts its four amounts in the fixed columns, reading the four target names from the
    // row itself.
    for (const results::NikuimRow& r : results::nikuimRows()) {
        // Rows step down by 240 from 1080: k = 0 gives 1080, k = 7 gives 2760, which still ends
        // above the rules at 3020 and the first total at 3120.
        const int top = 1080 + 240 * k;
        caption(*f, k, kCaptionRight - kCaptionWidth, top, kCaptionWidth, r.caption, look::Purple);
        amount(*f, r.namePaidM, kPaidM, top, plain);
        amount(*f, r.nameAllowedM, kAllowedM, top, plain);
        amount(*f, r.namePaidF, kPaidF, top, plain);
        amount(*f, r.nameAllowedF, kAllowedF, top, plain);
        ++k;
    }
    const auto blue = look::label(look::Blue);
    // The totals fill only the two allowed columns; caption 9 at 3360 stands alone with no amounts
    // beside it.
    caption(*f, 8, 6915, 3120, 1920, results::kNikuimTotal, look::Blue);
    amount(*f, "TTLM1", kAllowedM, 3120, blue);
    amount(*f, "TTLF1", kAllowedF, 3120, blue);
    caption(*f, 9, 8070, 3360, 525, results::kNikuimLess, look::Blue);
    caption(*f, 10, 5370, 3600, 2835, results::kNikuimLimited, look::Purple);
    amount(*f, "TTLM2", kAllowedM, 3600, plain);
    amount(*f, "TTLF2", kAllowedF, 3600, plain);
    caption(*f, 11, 5415, 3840, 2790, results::kNikuimExcess, look::Purple);
    amount(*f, "TTLM0", kAllowedM, 3840, plain);
    amount(*f, "TTLF0", kAllowedF, 3840, plain);
    caption(*f, 12, 5070, 4560, 3765, results::kNikuimRegular, look::Blue);
    amount(*f, "TTLM3", kAllowedM, 4560, blue, 1100);
    amount(*f, "TTLF3", kAllowedF, 4560, blue);

    // Each pair of rules spans one allowed column: width-1 rules above the first total (3020) and
    // above the final total (4260), and width-2 rules under the final total (4810).
    f->addRule("lnSum(0)", 3360, 4560, 3020, 1, look::Green);
    f->addRule("lnSum(1)", 240, 1440, 3020, 1, look::Green);
    f->addRule("lnSum(2)", 3360, 4560, 4260, 1, look::Green);
    f->addRule("lnSum(3)", 240, 1440, 4260, 1, look::Green);
    f->addRule("lnSum(4)", 3360, 4560, 4810, 2, look::Green);
    f->addRule("lnSum(5)", 240, 1440, 4810, 2, look::Green);
    return f;
}

taxreturn::resultrows::Layout CNikuimScreen::layout() const { return results::layoutNikuim(*this); }

}  // namespace multiyear
