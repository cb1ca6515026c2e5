// What-if questions answered by computing the return again with other values
// of the registered spouse's business income (Yegia.N150) through the solver
// engines. Every answer ends with the typed income back in place and the
// return computed from it, so the result pages never show a trial; the
// outcome goes back to the dialog, which shows it. The program's own rule is
// the high bound of the search.
#include <cstdint>

#include "annual/calc/calc_internal.h"

namespace annual {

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

}  // namespace annual
