// frmCMeyuchad: result page 5, special-rate income. Read right to left, a row
// shows its caption; the gross income, "בניכוי " and the set-off; the net, "X %",
// the rate and "="; and the tax. The spouse's block with its heads follows the
// first block's total. With every row shown the page is taller than the window
// and scrolls.
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"

namespace multiyear {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
namespace look = taxreturn::resultlook;
using results::element;
using results::meyuchadName;

constexpr int kGross = 5640, kLess = 4680, kNikuy = 3600, kNet = 2040, kTimes = 1650, kRate = 1395, kEquals = 1200,
              kMas = 0;
constexpr int kValueWidth = 1095, kHeightRow = 195;
constexpr int kCaptionRight = 8895, kCaptionWidth = 2700;

// The heads of a block: who, "סכום ההכנסה", "שעור", "סכום המס".
void heads(ResultForm& f, int first, int top, const char* who, int whoLeft, int whoWidth) {
    const auto head = look::label(look::DarkRed, true);
    f.add(ControlSpec{element("lblHead", first), Ctl::Label, whoLeft, top, whoWidth, kHeightRow, who, head});
    f.add(ControlSpec{element("lblHead", first + 1), Ctl::Label, 1920, top, 1215, kHeightRow, "סכום ההכנסה", head});
    f.add(ControlSpec{element("lblHead", first + 2), Ctl::Label, 1320, top, 480, kHeightRow, "שעור", head});
    f.add(ControlSpec{element("lblHead", first + 3), Ctl::Label, 210, top, 885, kHeightRow, "סכום המס", head});
}

// The total of a block at this top, with its two rules above it.
void total(ResultForm& f, int index, int top, const char* sum, const char* mas) {
    f.addRule(element("lnSum", 2 * index), 1920, 3120, top - 100, 1, look::Green);
    f.addRule(element("lnSum", 2 * index + 1), -120, 1080, top - 100, 1, look::Green);
    const auto blue = look::label(look::Blue);
    f.add(ControlSpec{element("lblSum", index), Ctl::Label, 6600, top, 1890, kHeightRow, "סה\"כ הכנסה ומס", blue});
    f.add(ControlSpec{sum, Ctl::Label, kNet, top, kValueWidth, kHeightRow, "99", blue});
    f.add(ControlSpec{mas, Ctl::Label, kMas, top, kValueWidth, kHeightRow, "99", blue});
}

}  // namespace

ResultForm* CMeyuchadScreen::build() {
    auto* f = new ResultForm("frmCMeyuchad");
    f->add(ControlSpec{"lblDetHead", Ctl::Label, 2160, 0, 3705, kHeightRow, "מס מגיע על הכנסות בשיעורי מס מיוחדים",
                       look::label(look::Blue)});
    heads(*f, 0, 240, taxreturn::resultrows::kRegisteredHead, 7200, 1515);

    // Designed with every row shown.
    int top = results::kMeyuchadTop;
    int i = 0;
    const auto plain = look::label();
    const auto purple = look::label(look::Purple);
    for (const results::MeyuchadRow& r : results::meyuchadRows()) {
        if (i == results::kMeyuchadSpouseRow) {
            total(*f, 0, top + 150, "MSUM_TTL", "MMAS_TTL");
            top += 500;
            heads(*f, 4, top, taxreturn::resultrows::kSpouseHead, 7680, 1020);
            top += 350;
        }
        f->add(ControlSpec{element("lblDet", i), Ctl::Label, kCaptionRight - kCaptionWidth, top, kCaptionWidth,
                           kHeightRow, r.caption, purple});
        if (r.gross) {
            f->add(ControlSpec{r.grossName, Ctl::Label, kGross, top, kValueWidth, kHeightRow, ".", plain});
            f->add(ControlSpec{element("lblNikuy", i), Ctl::Label, kLess, top, 675, kHeightRow, "בניכוי ", purple});
            f->add(ControlSpec{meyuchadName("NIKUY_", r), Ctl::Label, kNikuy, top, kValueWidth, kHeightRow, ".", plain});
        }
        f->add(ControlSpec{meyuchadName("NET_", r), Ctl::Label, kNet, top, kValueWidth, kHeightRow, ".", plain});
        f->add(ControlSpec{element("lblX", i), Ctl::Label, kTimes, top, 330, kHeightRow, "X %", plain});
        f->add(ControlSpec{meyuchadName("RATE_", r), Ctl::Label, kRate, top, 255, kHeightRow, "88", plain});
        f->add(ControlSpec{element("lblE", i), Ctl::Label, kEquals, top, 120, kHeightRow, "=", plain});
        f->add(ControlSpec{meyuchadName("MAS_", r), Ctl::Label, kMas, top, kValueWidth, kHeightRow, ".", plain});
        top += results::kRowPitch;
        ++i;
    }
    total(*f, 1, top + 150, "FSUM_TTL", "FMAS_TTL");
    return f;
}

taxreturn::resultrows::Layout CMeyuchadScreen::layout() const { return results::layoutMeyuchad(*this); }

}  // namespace multiyear
