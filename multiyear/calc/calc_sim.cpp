// What-if questions answered by computing the return again with other values
// of the registered spouse's business income (Yegia.N150) through the solver
// engines. Every answer ends with the typed income and its total back in
// place and the return computed from them; a search that finds nothing says
// so rather than answering a number. The period's own rule is the high bound
// of the search.
#include "multiyear/calc/calc_internal.h"

namespace multiyear {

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

}  // namespace multiyear
