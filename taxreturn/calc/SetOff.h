// The set-off of deductions and losses against kinds of income: a step on one
// row, and a chain of steps over a table of rows, some of which run only for
// the rate of the other income.
#pragma once

#include <climits>
#include <cstdint>
#include <span>

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

// What is left to set off as the chain goes down the rows.
struct SetOffLeft {
    int32_t KizuzNikuim = 0;  // deductions
    int32_t KizuzHefsed = 0;  // loss
};

// One step on a row: the deductions first, then the loss; `net` receives what
// is left of the row's amount.
inline void offsetRow(SetOffLeft& left, int32_t amount, int32_t& net) {
    const int32_t a = calc::minL(left.KizuzNikuim, amount);
    const int32_t kept = calc::sub(amount, a);
    left.KizuzNikuim = calc::sub(left.KizuzNikuim, a);
    const int32_t b = calc::minL(left.KizuzHefsed, kept);
    net = calc::sub(kept, b);
    left.KizuzHefsed = calc::sub(left.KizuzHefsed, b);
}

// The rates of the other income for which a row of the chain runs: above
// `above` and at most `atMost` (whole percent).
struct RateCondition {
    int64_t above = INT64_MIN;
    int64_t atMost = INT64_MAX;
    constexpr bool holds(int32_t rate) const { return rate > above && rate <= atMost; }
};
inline constexpr RateCondition kAlways{};
constexpr RateCondition rateAtLeast(int32_t r) { return {int64_t{r} - 1, INT64_MAX}; }
constexpr RateCondition rateBelow(int32_t r) { return {INT64_MIN, int64_t{r} - 1}; }
constexpr RateCondition rateAtMost(int32_t r) { return {INT64_MIN, r}; }
constexpr RateCondition rateAboveUpTo(int32_t above, int32_t atMost) { return {above, atMost}; }

// One row of a chain: the index of its amount and its net, and when it runs.
struct KizuzStep {
    int row;
    RateCondition when = kAlways;
};

// Runs the chain in the table's order for the other income's rate: each row
// that runs takes its amount from sums[row] and leaves the net in nets[row].
inline void KizuzChain(std::span<const KizuzStep> chain, int32_t rate, SetOffLeft& left,
                       std::span<const int32_t> sums, std::span<int32_t> nets) {
    for (const KizuzStep& step : chain)
        if (step.when.holds(rate)) offsetRow(left, sums[step.row], nets[step.row]);
}

}  // namespace taxreturn
