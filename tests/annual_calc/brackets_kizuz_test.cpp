// Splitting over the brackets and setting deductions and losses off against
// the kinds of income, on prepared working values.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/annual_calc/calc_fixture.h"

namespace annual::testing {
namespace {

struct SplitCase {
    int32_t base;
    std::array<int32_t, 7> brackets;
};

TEST(Brackets, RegularSplitStopsAtEachBoundInTheLowerBracket) {
    const SplitCase cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0}},
        {75720, {75720, 0, 0, 0, 0, 0, 0}},
        {75721, {75720, 1, 0, 0, 0, 0, 0}},
        {174360, {75720, 32880, 65760, 0, 0, 0, 0}},
        {649560, {75720, 32880, 65760, 68040, 261960, 145200, 0}},
        {700000, {75720, 32880, 65760, 68040, 261960, 145200, 50440}},
    };
    for (const auto& c : cases) {
        TestReturn r;
        auto& s = r.s();
        s.SplitSum = c.base;
        r.calc.SplitMadregot();
        const std::array<int32_t, 7> got{s.Madrega1, s.Madrega2, s.Madrega3, s.Madrega4,
                                         s.Madrega5, s.Madrega6, s.Madrega7};
        EXPECT_EQ(got, c.brackets) << "income " << c.base;
    }
}

struct SplitACase {
    int32_t base, stacked;
    std::array<int32_t, 4> brackets;
};

TEST(Brackets, StackedAmountFallsInTheABracketsAboveTheBase) {
    const SplitACase cases[] = {
        {0, 0, {0, 0, 0, 0}},
        {100000, 50000, {50000, 0, 0, 0}},
        {240000, 10000, {2400, 7600, 0, 0}},
        {600000, 100000, {0, 0, 49560, 50440}},
        {700000, 30000, {0, 0, 0, 30000}},
        {200000, 304360, {42400, 261960, 0, 0}},  // ends exactly on SUM2A
        {100000, 600000, {142400, 261960, 145200, 50440}},
    };
    for (const auto& c : cases) {
        TestReturn r;
        auto& s = r.s();
        s.SplitSum = c.base;
        s.SplitSumA = c.stacked;
        r.calc.SplitMadregotA();
        const std::array<int32_t, 4> got{s.MadregaA1, s.MadregaA2, s.MadregaA3, s.MadregaA4};
        EXPECT_EQ(got, c.brackets) << c.base << " + " << c.stacked;
    }
}

TEST(Brackets, ABracketsJoinRegularBracketsFourToSevenOnPageFour) {
    // Salary 100,000 and rent of 50,000 from a house property, single.
    TestReturn r;
    r.pratim.isRavak = true;
    r.nekudot.N020 = false;
    r.yegia.N158 = 100000;
    r.yegia.N201 = 50000;
    r.compute();
    const auto& h = r.out.Hishuv();
    EXPECT_EQ(h.MSUM_1, 75720);
    EXPECT_EQ(h.MSUM_2, 24280);
    EXPECT_EQ(h.MSUM_3, 0);
    EXPECT_EQ(h.MSUM_4, 50000);
    // 7,572 + 3,399 (3,399.2) + 15,500.
    EXPECT_EQ(h.MMAS_TTL, 26471);
}

// The set-off works on the registered spouse's values as the pass leaves them.
struct KizuzInput {
    int32_t deductions = 0, regular = 0, exertion = 0, loss = 0, rate = 0;
    int32_t s211 = 0, s212 = 0, s213B = 0, s214B = 0, s228 = 0, s217 = 0, acheretLow = 0,
            acheretB = 0, infla = 0;
};

CalcState runKizuz(const KizuzInput& in) {
    TestReturn r;
    auto& s = r.s();
    s.SachNikuimM = in.deductions;
    s.HachnasaRechushM = in.regular;
    s.HachnasaYegiaM = in.exertion;
    s.HefsedM = in.loss;
    r.rechush.AcheretRate = in.rate;
    s.Sum211 = in.s211;
    s.Sum212 = in.s212;
    s.Sum213B = in.s213B;
    s.Sum214B = in.s214B;
    s.Sum228 = in.s228;
    s.Sum217 = in.s217;
    s.SumAcheretMLow = in.acheretLow;
    s.SumAcheretMB = in.acheretB;
    s.SumInflaM = in.infla;
    r.calc.KizuzM();
    return s;
}

TEST(Kizuz, DeductionsGoToRegularIncomeThenExertionThenTheHighestRate) {
    KizuzInput in;
    in.deductions = 100000;
    in.regular = 30000;
    in.exertion = 50000;
    in.s214B = 15000;
    in.s213B = 10000;
    const CalcState s = runKizuz(in);
    EXPECT_EQ(s.KizuzRechushM, 30000);
    EXPECT_EQ(s.ChayavRechushM, 0);
    EXPECT_EQ(s.KizuzYegiaM, 50000);
    EXPECT_EQ(s.ChayavYegiaM, 0);
    EXPECT_EQ(s.Net214B, 0);
    EXPECT_EQ(s.Net213B, 5000);
    EXPECT_EQ(s.NikuyYitraM, 0);
}

TEST(Kizuz, SmallDeductionsStayWithRegularIncome) {
    KizuzInput in;
    in.deductions = 10000;
    in.regular = 30000;
    in.exertion = 50000;
    in.s211 = 7000;
    const CalcState s = runKizuz(in);
    EXPECT_EQ(s.ChayavRechushM, 20000);
    EXPECT_EQ(s.ChayavYegiaM, 50000);
    EXPECT_EQ(s.Net211, 7000);
    EXPECT_EQ(s.NikuyYitraM, 0);
}

TEST(Kizuz, LossIsSetOffAfterTheDeductionsFromTheHighestRateDown) {
    KizuzInput in;
    in.loss = 10000;
    in.s214B = 6000;
    in.s213B = 8000;
    const CalcState s = runKizuz(in);
    EXPECT_EQ(s.Net214B, 0);
    EXPECT_EQ(s.Net213B, 4000);
    EXPECT_EQ(s.KizuzHefsed, 0);
}

TEST(Kizuz, LeftOverDeductionsAreReported) {
    KizuzInput in;
    in.deductions = 9000;
    in.s211 = 5000;
    const CalcState s = runKizuz(in);
    EXPECT_EQ(s.Net211, 0);
    EXPECT_EQ(s.NikuyYitraM, 4000);
}

TEST(Kizuz, NegativeRowIsTakenWholeAndGrowsTheDeductions) {
    KizuzInput in;
    in.deductions = 1000;
    in.s214B = -3000;
    in.s213B = 5000;
    const CalcState s = runKizuz(in);
    EXPECT_EQ(s.Net214B, 0);
    EXPECT_EQ(s.Net213B, 1000);  // 5,000 less 1,000 + 3,000
}

// The other income's place in the order follows its rate: with deductions of
// 1,000 against it and one fixed row, exactly one of the two is reduced.
struct OrderCase {
    int32_t rate;
    bool high;            // the other income above 30 % (row 12) or not (row 11)
    int32_t KizuzInput::*other;  // the fixed row it competes with
    bool otherFirst;      // the fixed row is reduced before the other income
};

TEST(Kizuz, OtherIncomeIsPlacedByItsRate) {
    const OrderCase cases[] = {
        {45, true, &KizuzInput::s214B, false},  // before the 40 % row
        {40, true, &KizuzInput::s214B, false},
        {35, true, &KizuzInput::s214B, true},   // after the 40 % row ...
        {35, true, &KizuzInput::s213B, false},  // ... and before the 35 % row
        {30, false, &KizuzInput::s212, true},   // after the 30 % row at an equal rate
        {22, false, &KizuzInput::s228, false},  // before the 20 % rows
        {22, false, &KizuzInput::s212, true},
        {20, false, &KizuzInput::s228, true},
        {20, false, &KizuzInput::s217, false},  // before the 15 % rows
        {10, false, &KizuzInput::infla, true},  // after the 10 % row
    };
    for (const auto& c : cases) {
        KizuzInput in;
        in.deductions = 1000;
        in.rate = c.rate;
        (c.high ? in.acheretB : in.acheretLow) = 5000;
        in.*c.other = 5000;
        const CalcState s = runKizuz(in);
        const int32_t otherNet = c.high ? s.NetAcheretMB : s.NetAcheretMLow;
        EXPECT_EQ(otherNet, c.otherFirst ? 5000 : 4000) << "rate " << c.rate;
    }
}

}  // namespace
}  // namespace annual::testing
