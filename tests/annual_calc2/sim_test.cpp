// The what-if solvers: the business income for a wanted balance or tax due,
// the balance after a change of income; what they report, and that the
// typed income and its computation are back after every answer.
#include <gtest/gtest.h>

#include "tests/annual_calc2/calc2_fixture.h"

namespace annual::calc2test {
namespace {

using plat::DateSerial;
using Outcome = mdlCalc::SimOutcome;

// A resident single man with business income 100,000 and advances of 10,000:
// tax due 5,085, balance -4,915.
void singleBusiness(Return& r) {
    r.p().FirstNameM = "דוד";
    r.p().LastNameM = "לוי";
    r.p().isRavak = true;
    r.nk().N020 = true;
    r.y().N150 = 100000;
    r.t().MikdamotM = 10000;
    r.totals();
}

// The couple's tax due with another business income, as a trial computes it.
int32_t taxDueAt(Return& r, int32_t n150) {
    const int32_t typed = r.y().N150;
    r.y().N150 = n150;
    r.calc.CalcVarnel();
    const int32_t due = r.main().MasMagiaM + r.main().MasMagiaF;
    r.y().N150 = typed;
    return due;
}

// After a solver the pages and the caption are those of the typed return.
void expectTypedReturnShown(Return& r) {
    EXPECT_EQ(r.y().N150, 100000);
    const CMainValues shown = r.main();
    const std::string caption = r.caption;
    r.calc.CalcVarnel();
    EXPECT_TRUE(shown == static_cast<const CMainValues&>(r.main()));
    EXPECT_EQ(caption, r.caption);
}

TEST(WhatIf, IncomeForAWantedBalance) {
    const struct {
        int32_t wantedBalance;
        int32_t wantedDue;
    } cases[] = {{5000, 15000}, {0, 10000}, {-4000, 6000}};
    for (const auto& c : cases) {
        Return r;
        singleBusiness(r);
        r.calc.SimSum = c.wantedBalance;
        r.calc.SimMasMagia();
        EXPECT_EQ(r.calc.SimResult, Outcome::Found) << c.wantedBalance;
        EXPECT_FALSE(r.calc.SimFailed);
        expectTypedReturnShown(r);
        EXPECT_EQ(taxDueAt(r, r.calc.SimSum), c.wantedDue) << c.wantedBalance;
    }
}

TEST(WhatIf, ZeroTaxDueFindsTheLargestIncomeWithoutTax) {
    Return r;
    singleBusiness(r);
    r.t().MikdamotM = 0;
    r.totals();
    r.calc.SimSum = 0;
    r.calc.SimMasMagia();
    ASSERT_EQ(r.calc.SimResult, Outcome::Found);
    // 58,865 at 10 % is 5,886.5, which rounds to the credit points' 5,886.
    EXPECT_EQ(r.calc.SimSum, 58865);
    expectTypedReturnShown(r);
    EXPECT_LE(taxDueAt(r, 58865), 0);
    EXPECT_GT(taxDueAt(r, 58866), 0);
}

TEST(WhatIf, RefusedTargets) {
    const struct {
        int32_t wantedBalance;
        bool withRent;
        Outcome outcome;
    } cases[] = {
        // A refund above the 10,000 paid.
        {-10001, false, Outcome::RefundAbovePayments},
        // Rent tax of 3,000 is due even with no business income.
        {-8000, true, Outcome::Unreachable},
    };
    for (const auto& c : cases) {
        Return r;
        singleBusiness(r);
        if (c.withRent) r.r().N222 = 30000;
        r.calc.SimSum = c.wantedBalance;
        r.calc.SimMasMagia();
        EXPECT_EQ(r.calc.SimResult, c.outcome);
        EXPECT_TRUE(r.calc.SimFailed);
        EXPECT_EQ(r.calc.SimSum, c.wantedBalance);  // the typed amount stays
        EXPECT_FALSE(mdlCalc::SimMessage(c.outcome).empty());
        EXPECT_EQ(r.y().N150, 100000);
        expectTypedReturnShown(r);
    }
    EXPECT_EQ(mdlCalc::SimMessage(Outcome::RefundAbovePayments),
              "לא ניתן להגיע ליתרת החזר גבוהה מהסכומים ששולמו בפועל ע\"ח המס");
    EXPECT_EQ(mdlCalc::SimMessage(Outcome::Unreachable),
              "לא ניתן להגיע ליתרת התשלום הנדרשת, גם כאשר הכנסה מעסק = 0");
}

TEST(WhatIf, BalanceAfterAChangeOfIncome) {
    const struct {
        int32_t change;
        int32_t before, after;
    } cases[] = {{0, -4915, -4915}, {10000, -4915, -3431}, {-100000, -4915, -10000}};
    for (const auto& c : cases) {
        Return r;
        singleBusiness(r);
        r.calc.SimSum = c.change;
        r.calc.SimTosefet();
        EXPECT_EQ(r.calc.SimBefore, c.before) << c.change;
        EXPECT_EQ(r.calc.SimSum, c.after) << c.change;
        EXPECT_EQ(r.calc.SimHefresh, c.after - c.before) << c.change;
        expectTypedReturnShown(r);
    }
}

TEST(WhatIf, IncomeForAChangeOfTax) {
    Return r;
    singleBusiness(r);
    r.calc.SimSum = 1000;
    r.calc.SimItra();
    ASSERT_EQ(r.calc.SimResult, Outcome::Found);
    EXPECT_EQ(r.calc.SimBefore, 100000);
    EXPECT_EQ(r.calc.SimHefresh, r.calc.SimSum - 100000);
    expectTypedReturnShown(r);
    EXPECT_EQ(taxDueAt(r, r.calc.SimSum), 5085 + 1000);
}

// A separate computation where the couple's joint rent goes to the wife, aged
// over 60 (taxed in her brackets from 10 %), while her exertion income is the
// larger, and to the husband (from 31 %) once his business income reaches
// hers: the couple's tax due jumps from 17,261 to 30,114 at 50,000.
void jumpingReturn(Return& r) {
    r.p().isNasuy = true;
    r.p().BirthDateF = DateSerial(1950, 5, 5);
    r.nk().N020 = true;
    r.y().N150 = 100000;
    r.y().N172 = 50000;
    r.y().N301 = 20000;
    r.y().N059 = 100000;
    r.totals();
}

TEST(WhatIf, ASearchThatCannotHitTheTargetHasNoAnswer) {
    Return r;
    jumpingReturn(r);
    ASSERT_EQ(taxDueAt(r, 49999), 17261);
    ASSERT_EQ(taxDueAt(r, 50000), 30114);
    r.calc.CalcVarnel();
    const int32_t typedDue = r.main().MasMagiaM + r.main().MasMagiaF;

    const struct {
        int kind;
        int32_t amount;
    } cases[] = {{4, 20000 - typedDue}, {1, 20000}, {1, 30100}};
    for (const auto& c : cases) {
        r.calc.SimSum = c.amount;
        if (c.kind == 4)
            r.calc.SimItra();
        else
            r.calc.SimMasMagia();
        EXPECT_EQ(r.calc.SimResult, Outcome::NotFound) << c.kind << " " << c.amount;
        EXPECT_EQ(r.calc.SimSum, mdlCalc::SimNotFound);
        EXPECT_FALSE(r.calc.SimFailed);
        EXPECT_EQ(r.y().N150, 100000);
        EXPECT_EQ(r.main().MasMagiaM + r.main().MasMagiaF, typedDue);
    }
}

TEST(WhatIf, TheTypedIncomeIsBackAfterAnError) {
    Return r;
    singleBusiness(r);
    // The typed return computes; 1,000 more of business income overflows.
    r.y().N158 = 2147483647 - 100000 - 500;
    ASSERT_NO_THROW(r.calc.CalcVarnel());
    r.calc.SimSum = 1000;
    EXPECT_THROW(r.calc.SimTosefet(), plat::NumberedError);
    EXPECT_EQ(r.y().N150, 100000);
}

// The choice of mode reads the registered spouse's income from personal
// exertion as the page's total gives it: every trial income moves the total
// with it, as the dialog's update does. With a small business income the
// joint computation is the cheaper; a total left at the typed 100,000 would
// force the separate one.
TEST(WhatIf, EachTrialMovesTheRegisteredSpousesTotal) {
    Return r;
    r.p().isNasuy = true;
    r.nk().N020 = true;
    r.y().N150 = 100000;
    r.y().N172 = 80000;
    r.totals();
    const int32_t typedTotal = r.y().TTLM;
    // The tax due with another business income and the total that goes with it.
    auto dueAt = [&r](int32_t n150) {
        const int32_t typed = r.y().N150, total = r.y().TTLM;
        r.y().N150 = n150;
        r.totals();
        r.calc.CalcVarnel();
        const int32_t due = r.main().MasMagiaM + r.main().MasMagiaF;
        r.y().N150 = typed;
        r.y().TTLM = total;
        return due;
    };
    const int32_t wanted = dueAt(5000);
    r.calc.SimSum = wanted;
    r.calc.SimMasMagia();
    ASSERT_EQ(r.calc.SimResult, Outcome::Found);
    EXPECT_LT(r.calc.SimSum, 20000);
    EXPECT_NEAR(dueAt(r.calc.SimSum), wanted, 4);
    EXPECT_EQ(r.y().N150, 100000);
    EXPECT_EQ(r.y().TTLM, typedTotal);
}

}  // namespace
}  // namespace annual::calc2test
