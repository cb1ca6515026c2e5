// What-if questions answered by computing the return again with other values
// of the registered spouse's business income (Yegia.N150) through the solver
// engines. Every answer ends with the typed income and its total back in
// place and the return computed from them; a search that finds nothing says
// so rather than answering a number.
#include "multiyear/calc/calc_internal.h"

namespace multiyear {

std::string_view mdlCalc::SimMessage(SimOutcome outcome) { return taxreturn::SimMessage(outcome); }

// Kinds 1 and 2: the business income that gives the wanted balance (SimSum).
void mdlCalc::SimMasMagia() {
    taxreturn::SimMasMagia(*this, c_.in.Yegia.N150, [this] { return c_.in.Tashlumim.TTL; },
                           taxreturn::simStateOf(*this));
}

// Kind 4: the business income that changes the tax due by SimSum.
void mdlCalc::SimItra() { taxreturn::SimItra(*this, c_.in.Yegia.N150, false, taxreturn::simStateOf(*this)); }

// Five times the tax and the credit-bearing payments, with the income and
// the deductions typed, and a margin.
int32_t mdlCalc::searchHighBound(int32_t wanted, int32_t typed) {
    const auto& z = c_.in.Zikuim;
    const auto& n = c_.in.Nikuim;
    const int64_t credits =
        int64_t{wanted} - c_.out.Zikuim().ZIKUY_ODEF_M + z.N036 + z.N045 + z.N132 + z.N037 + z.N143 + z.AcherimM;
    return plat::checkL(5 * credits + typed + n.N116 + n.N118 + n.N031 + n.N035 + n.N135 + n.N030 + n.N005 +
                        100000);
}

int32_t* mdlCalc::incomeTotal() { return &c_.in.Yegia.TTLM; }

int32_t mdlCalc::incomeTotalWith(int32_t income) const {
    const auto& y = c_.in.Yegia;
    return calc::sum({income, y.N250, y.N158, y.N068, y.N258, y.N358, y.N120, y.YegiaM});
}

void mdlCalc::SimLowerBound() { taxreturn::SimLowerBound(*this, c_.in.Yegia.N150); }

// Kind 3: the balance after adding SimSum to the business income.
void mdlCalc::SimTosefet() {
    taxreturn::SimTosefet(*this, c_.in.Yegia.N150, [this] { return c_.out.Main().Itra; },
                          taxreturn::simStateOf(*this));
}

}  // namespace multiyear
