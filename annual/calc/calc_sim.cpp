// What-if questions answered by computing the return again with other values
// of the registered spouse's business income (Yegia.N150). Every answer ends
// with the typed income back in place and the return computed from it, so the
// result pages never show a trial; the outcome goes back to the dialog, which
// shows it.
#include <cstdint>

#include "annual/calc/calc_internal.h"

namespace annual {

using calc::add;
using calc::rnd;
using calc::sub;

namespace {

const char* const kRefundAbovePayments =
    "לא ניתן להגיע ליתרת החזר גבוהה מהסכומים ששולמו בפועל ע\"ח המס";
const char* const kUnreachable = "לא ניתן להגיע ליתרת התשלום הנדרשת, גם כאשר הכנסה מעסק = 0";

// Runs a solver and then puts the typed business income back and computes the
// return from it, also when the solver ends in an error.
template <class Solver>
void withTypedIncome(mdlCalc& calc, int32_t& n150, Solver solve) {
    const int32_t typed = n150;
    try {
        solve();
    } catch (...) {
        n150 = typed;
        try {
            calc.CalcVarnel();
        } catch (...) {
            // The computation has cleared the pages; the first error is the one to show.
        }
        throw;
    }
    n150 = typed;
    calc.CalcVarnel();
}

}  // namespace

std::string_view mdlCalc::SimMessage(SimOutcome outcome) {
    switch (outcome) {
        case SimOutcome::RefundAbovePayments: return kRefundAbovePayments;
        case SimOutcome::Unreachable: return kUnreachable;
        default: return {};
    }
}

// Kinds 1 and 2: the business income that gives the wanted balance (SimSum).
void mdlCalc::SimMasMagia() {
    const int32_t target = SimSum;
    SimFailed = false;
    withTypedIncome(*this, c_.in.Yegia.N150, [&] {
        CalcVarnel();
        search(true, add(target, c_.in.Tashlumim.TTL));
    });
}

// Kind 4: the business income that changes the tax due by SimSum.
void mdlCalc::SimItra() {
    const int32_t change = SimSum;
    SimFailed = false;
    withTypedIncome(*this, c_.in.Yegia.N150, [&] {
        CalcVarnel();
        const int32_t before = c_.in.Yegia.N150;
        search(false, add(change, coupleTaxDue()));
        // Also when nothing was found: the dialog then shows 999999999 as the
        // income and the difference from it.
        if (SimResult == SimOutcome::Found || SimResult == SimOutcome::NotFound) {
            SimBefore = before;
            SimHefresh = sub(SimSum, SimBefore);
        }
    });
}

// The bisection on the business income for a wanted tax due of the couple.
// Trials 1 to 99 accept only an exact hit; from the 100th a hit within 4
// shekels counts too when acceptNearHit. At most 101 trials.
void mdlCalc::search(bool acceptNearHit, int32_t wantedTaxDue) {
    auto& n150 = c_.in.Yegia.N150;
    const auto& z = c_.in.Zikuim;
    const auto& nk = c_.in.Nikuim;
    SimResult = SimOutcome::Found;
    int32_t wanted = wantedTaxDue;
    if (wanted < 0) {
        SimFailed = true;
        SimResult = SimOutcome::RefundAbovePayments;
        return;
    }
    const int32_t saved = n150;
    n150 = 0;
    CalcVarnel();
    int32_t current = coupleTaxDue();
    if (wanted < current) {
        SimFailed = true;
        SimResult = SimOutcome::Unreachable;
        n150 = saved;
        return;
    }
    bool zeroTarget = false;
    if (wanted == 0) {
        wanted = 1;
        zeroTarget = true;
    }

    // The high bound: five times the tax and the credit-bearing payments, with
    // the income and the deductions typed, and a margin.
    const int64_t credits = int64_t{wanted} - c_.out.Zikuim().ZIKUY_ODEF_M + z.N036 + z.N045 +
                            z.N268 + z.N132 + z.N037 + z.N143 + z.AcherimM;
    int32_t high = plat::checkL(5 * credits + saved + nk.N116 + nk.N118 + nk.N135 + nk.N030 +
                                nk.N005 + 100000);
    int32_t low = 0;
    int trials = 0;
    for (;;) {
        if (high < low || trials > 100) {
            SimResult = SimOutcome::NotFound;
            SimSum = SimNotFound;
            return;
        }
        n150 = rnd((static_cast<double>(high) + low) / 2);
        CalcVarnel();
        current = coupleTaxDue();
        ++trials;
        if (current == wanted) {
            if (zeroTarget) SimLowerBound();
            break;
        }
        if (acceptNearHit && trials >= 100 && current - wanted >= -4 && current - wanted <= 4) break;
        if (current < wanted)
            low = n150;
        else
            high = n150;
    }
    SimSum = n150;
}

// From a business income with a tax due of 1: the largest lower income whose
// tax due is 0 or less, one shekel at a time. The tax due need not fall
// steadily with the income (credits, the choice of mode and the joint lines
// moving between the spouses can make it jump), so no shorter search is sure
// to stop at the same income. The walk ends at the latest at 0, whose tax due
// the search has found to be 0 or less.
void mdlCalc::SimLowerBound() {
    auto& n150 = c_.in.Yegia.N150;
    do {
        n150 = sub(n150, 1);
        CalcVarnel();
    } while (coupleTaxDue() > 0);
}

// Kind 3: the balance after adding SimSum to the business income.
void mdlCalc::SimTosefet() {
    const int32_t change = SimSum;
    withTypedIncome(*this, c_.in.Yegia.N150, [&] {
        CalcVarnel();
        const int32_t before = c_.out.Main().Itra;
        c_.in.Yegia.N150 = add(c_.in.Yegia.N150, change);
        CalcVarnel();
        const int32_t after = c_.out.Main().Itra;
        SimBefore = before;
        SimSum = after;
        SimHefresh = sub(after, before);
        SimResult = SimOutcome::Found;
    });
}

}  // namespace annual
