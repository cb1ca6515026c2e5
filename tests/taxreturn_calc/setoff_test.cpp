// The set-off step and a chain of it driven by a table of rows with their
// rate conditions.
#include <gtest/gtest.h>

#include <array>

#include "taxreturn/calc/SetOff.h"

namespace taxreturn {
namespace {

TEST(OffsetRow, DeductionsFirstThenTheLoss) {
    struct Case {
        const char* what;
        int32_t deductions, loss, amount;
        int32_t net, deductionsLeft, lossLeft;
    };
    const Case cases[] = {
        {"deductions take the whole row, the loss waits", 500, 300, 400, 0, 100, 300},
        {"deductions, then the loss on what is left", 100, 150, 400, 150, 0, 0},
        {"the loss takes what the deductions left", 100, 1000, 400, 0, 0, 700},
        {"nothing to set off", 0, 0, 400, 400, 0, 0},
    };
    for (const auto& c : cases) {
        SetOffLeft left{c.deductions, c.loss};
        int32_t net = -1;
        offsetRow(left, c.amount, net);
        EXPECT_EQ(net, c.net) << c.what;
        EXPECT_EQ(left.KizuzNikuim, c.deductionsLeft) << c.what;
        EXPECT_EQ(left.KizuzHefsed, c.lossLeft) << c.what;
    }
}

// A chain of its own: rows 1 (at 20 %), 2 (other income, only at a rate
// above 25) and 3 (at 10 %), in this order.
constexpr KizuzStep kChain[] = {
    {1},
    {2, rateAboveUpTo(25, 50)},
    {3},
};

TEST(KizuzChain, EachRowTakesTheDeductionsBeforeTheLossInTheTablesOrder) {
    struct Case {
        const char* what;
        int32_t rate, deductions, loss;
        std::array<int32_t, 4> nets;
        int32_t deductionsLeft, lossLeft;
    };
    // Sums: row 1 1,000, row 2 600, row 3 800.
    const Case cases[] = {
        // Row 1: deductions 1,200 take its 1,000; row 2: the 200 deductions
        // left, then 400 of the loss; row 3: the loss's last 100, 700 left.
        {"the conditional row runs", 30, 1200, 500, {-1, 0, 0, 700}, 0, 0},
        // Row 2 is skipped and keeps its net; row 3 takes the 200 deductions
        // left and then the loss of 500: 100 left.
        {"the conditional row is skipped", 20, 1200, 500, {-1, 0, -1, 100}, 0, 0},
        // On the rate limits: at 25 the row is skipped, at 50 it runs.
        {"at the lower limit", 25, 0, 700, {-1, 300, -1, 800}, 0, 0},
        {"at the upper limit", 50, 0, 700, {-1, 300, 600, 800}, 0, 0},
        // More deductions than income: what is left stays for the caller.
        {"deductions left over", 30, 3000, 100, {-1, 0, 0, 0}, 600, 100},
    };
    const std::array<int32_t, 4> sums{0, 1000, 600, 800};
    for (const auto& c : cases) {
        SetOffLeft left{c.deductions, c.loss};
        std::array<int32_t, 4> nets{-1, -1, -1, -1};
        KizuzChain(kChain, c.rate, left, sums, nets);
        EXPECT_EQ(nets, c.nets) << c.what;
        EXPECT_EQ(left.KizuzNikuim, c.deductionsLeft) << c.what;
        EXPECT_EQ(left.KizuzHefsed, c.lossLeft) << c.what;
    }
}

}  // namespace
}  // namespace taxreturn
