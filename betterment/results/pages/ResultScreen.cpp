#include "betterment/results/pages/ResultScreen.h"

#include <cmath>

#include "betterment/deal/pages/mdlCommon.h"
#include "betterment/results/pages/OP1Screen.h"
#include "betterment/results/pages/OP25Screen.h"
#include "betterment/results/pages/OP2Screen.h"
#include "betterment/results/pages/OP3Screen.h"
#include "betterment/results/pages/OP4Screen.h"

namespace betterment {

namespace {
ResultForms* gForms = nullptr;
}

void ResultScreen::setForms(ResultForms* forms) { gForms = forms; }
ResultForms* ResultScreen::forms() { return gForms; }

void ResultScreen::Var2Map() {
    steps_ = layout();
    // Every page of the computation on the index names the indexes taken in
    // place of ones not published yet; the purchase tax reads none.
    if (pageNo_ != 5) {
        const std::string& notice = out_.results().IndexNotice;
        steps_.push_back(lib::LabelOp{kIndexNotice, !notice.empty(), std::nullopt, notice, false});
    }
}

void ResultScreen::ShowScreen() {
    Var2Map();
    if (gForms) gForms->show(pageNo_, steps_);
}

void ResultScreen::HideScreen() {
    if (gForms) gForms->hide(pageNo_);
}

plat::Date ResultScreen::saleDateOrToday() const {
    const plat::Date d = out_.IS2().S2_S_DATE;
    if (!d.isNone()) return d;
    return out_.today ? out_.today() : mdlCommon::DateOrToday(d);
}

bool ResultScreen::regime2011() const { return out_.IS2().S2_S_DATE >= plat::DateSerial(2011, 3, 31); }

void InstallResultPages(ShevOutput& out) {
    out.setPage(1, std::make_unique<OP1Screen>(out));
    out.setPage(2, std::make_unique<OP2Screen>(out));
    out.setPage(3, std::make_unique<OP25Screen>(out));
    out.setPage(4, std::make_unique<OP3Screen>(out));
    out.setPage(5, std::make_unique<OP4Screen>(out));
}

std::string ScreenAmount(double v, int decimals) {
    // A remainder of the computation below the last place shown is no amount:
    // never "-0.00".
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;
    return mdlCommon::Dbl2Str(v, decimals, false);
}

}  // namespace betterment
