/*
 * Offsets row amounts against a shared balance of deductions left, then of losses left; each row
 * draws both down, so earlier rows in a chain use them first.
 */
#include "taxreturn/calc/SetOff.h"

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

using calc::minL;
using calc::sub;

void offsetRow(SetOffLeft& left, int32_t amount, int32_t& net) {
    const int32_t a = minL(left.KizuzNikuim, amount);
    const int32_t kept = sub(amount, a);
    left.KizuzNikuim = sub(left.KizuzNikuim, a);
    // Example: 30 deductions and 50 losses left against 100 give a=30, kept=70, b=50, net=20, both
    // balances 0.
    const int32_t b = minL(left.KizuzHefsed, kept);
    net = sub(kept, b);
    left.KizuzHefsed = sub(left.KizuzHefsed, b);
}

void KizuzChain(std::span<const KizuzStep> chain, int32_t rate, SetOffLeft& left,
                std::span<const int32_t> sums, std::span<int32_t> nets) {
    // Only steps whose condition holds for the rate are offset.
    for (const KizuzStep& step : chain)
        if (step.when.holds(rate)) offsetRow(left, sums[step.row], nets[step.row]);
}

}  // namespace taxreturn
