#include "betterment/results/pages/PrintKit.h"

#include "betterment/deal/pages/mdlCommon.h"

namespace betterment::printkit {

std::string Amt(double v, int decimals) { return mdlCommon::Dbl2StrSigned(v, decimals); }

void Grow(clsPrint& P, double points) {
    auto& s = P.Printer();
    s.setFontSize(s.fontSize() + points);
}

void Title(clsPrint& P, double x, const std::string& text) {
    // The title, its rule and the first two lines under it stand on one page.
    P.KeepTogether(1.5 + 2);
    Grow(P, 2);
    P.PrintString(x, text, true);
    Grow(P, -2);
}

void Underline(clsPrint& P, bool on) { P.Printer().setUnderline(on); }

void Rule(clsPrint& P, double x1, double x2, int width) {
    P.PrintLine(x1, P.CurrY, x2, P.CurrY, static_cast<int16_t>(width));
}

double PageWidth(clsPrint& P) { return P.Printer().scaleWidth(); }
double PageHeight(clsPrint& P) { return P.Printer().scaleHeight(); }
double Width(clsPrint& P, const std::string& text) { return P.Printer().textWidth(text); }

void Notice(clsPrint& P, double x, const std::string& text, double end) {
    P.Printer().setBold(true);  // measured at the weight it prints in
    for (const std::string& line : plat::print::wrappedLines(P.Printer(), text, end - x)) {
        P.PrintString(x, line, true);
        P.NextLine(1);
    }
}

}  // namespace betterment::printkit
