// What-if questions answered by computing the return again with other values
// of the registered spouse's business income (Yegia.N150) through the solver
// engines. Every answer ends with the typed income back in place and the
// return computed from it, so the result pages never show a trial; the
// outcome goes back to the dialog, which shows it.
#include <cstdint>

#include "annual/calc/calc_internal.h"
#include "taxreturn/calc/Solver.h"

namespace annual {

std::string_view mdlCalc::SimMessage(SimOutcome outcome) { return taxreturn::SimMessage(outcome); }

// Kinds 1 and 2: the business income that gives the wanted balance (SimSum).
void mdlCalc::SimMasMagia() {
    taxreturn::SimMasMagia(*this, c_.in.Yegia.N150, [this] { return c_.in.Tashlumim.TTL; },
                           taxreturn::simStateOf(*this));
}

// Kind 4: the business income that changes the tax due by SimSum.
// Also when nothing was found: the dialog then shows 999999999 as the
// income and the difference from it.
void mdlCalc::SimItra() { taxreturn::SimItra(*this, c_.in.Yegia.N150, true, taxreturn::simStateOf(*this)); }

// The high bound of the search for the business income: five times the tax
// and the credit-bearing payments, with the income and the deductions typed,
// and a margin.
int32_t mdlCalc::searchHighBound(int32_t wanted, int32_t typed) {
    const auto& z = c_.in.Zikuim;
    const auto& nk = c_.in.Nikuim;
    const int64_t credits = int64_t{wanted} - c_.out.Zikuim().ZIKUY_ODEF_M + z.N036 + z.N045 +
                            z.N268 + z.N132 + z.N037 + z.N143 + z.AcherimM;
    return plat::checkL(5 * credits + typed + nk.N116 + nk.N118 + nk.N135 + nk.N030 + nk.N005 +
                        100000);
}

// The registered spouse's income from personal exertion, which the page keeps
// as its total and the choice of mode reads, follows each trial business income.
int32_t* mdlCalc::incomeTotal() { return &c_.in.Yegia.TTLM; }

int32_t mdlCalc::incomeTotalWith(int32_t income) const {
    const auto& y = c_.in.Yegia;
    return calc::sum({income, y.N250, y.N158, y.N068, y.N258, y.N358, y.N120, y.YegiaM});
}

// From a business income with a tax due of 1: the largest lower income whose
// tax due is 0 or less.
void mdlCalc::SimLowerBound() { taxreturn::SimLowerBound(*this, c_.in.Yegia.N150); }

// Kind 3: the balance after adding SimSum to the business income.
void mdlCalc::SimTosefet() {
    taxreturn::SimTosefet(*this, c_.in.Yegia.N150, [this] { return c_.out.Main().Itra; },
                          taxreturn::simStateOf(*this));
}

}  // namespace annual
