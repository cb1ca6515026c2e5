// The registered spouse's deductions, the special-rate lines taxed in the
// brackets, losses, and the second way of allowing pension deposits.
#include <gtest/gtest.h>

#include <functional>

#include "tests/annual_calc/calc_fixture.h"

namespace annual::testing {
namespace {

// A single person without credit points, computed once.
struct Single : TestReturn {
    Single() {
        pratim.isRavak = true;
        nekudot.N020 = false;
    }
};

struct StudyFundCase {
    int32_t business, salaryWithFund, deposit, allowed;
};

// Each case starts a fresh Single, so nothing from one case's compute() carries into the next. In
// the second case 2.5 % of the 100,000 base is 2,500, so 10,000 - 2,500 = 7,500 is left, and that
// is capped at 4.5 % of the base, 4,500. A deposit of exactly 2.5 % of the base allows nothing,
// and so does a smaller one.
TEST(Deductions, StudyFundAboveTwoAndAHalfPercentOfItsBaseUpToFourAndAHalf) {
    const StudyFundCase cases[] = {
        {300000, 264000, 20000, 0},  // the salary uses up the ceiling
        {100000, 0, 10000, 4500},    // base = business income: 10,000 - 2,500, at most 4,500
        {100000, 0, 2500, 0},        // no more than 2.5 % of the base
        {100000, 0, 2000, 0},
        {300000, 100000, 9000, 4900},  // base 164,000: 9,000 - 4,100
    };
    for (const auto& c : cases) {
        Single r;
        r.yegia.N150 = c.business;
        r.nikuim.N218 = c.salaryWithFund;
        r.nikuim.N136 = c.deposit;
        r.compute();
        // The summary's Hutar136 and page N136H must carry the same allowed amount. The streamed
        // inputs identify which case failed.
        EXPECT_EQ(r.s().Hutar136, c.allowed) << c.business << " " << c.salaryWithFund << " " << c.deposit;
        EXPECT_EQ(r.out.Nikuim().N136H, c.allowed);
    }
}

TEST(Deductions, ResearchAndFilmsTogetherWithinFortyFivePercent) {
    struct Case {
        int32_t research, films, allowedResearch, allowedFilms;
    };
    // In the first two cases the allowed amounts add to 45,000, which is 45 % of the 100,000
    // business income. Research is allowed first, at most 40,000 here, and films get what is left.
    // In the last case 1,000 of films fits whole.
    const Case cases[] = {{50000, 50000, 40000, 5000}, {10000, 50000, 10000, 35000}, {0, 1000, 0, 1000}};
    for (const auto& c : cases) {
        Single r;
        r.yegia.N150 = 100000;
        r.nikuim.N005 = c.research;
        r.nikuim.N118 = c.films;
        r.compute();
        EXPECT_EQ(r.s().Hutar005, c.allowedResearch);
        EXPECT_EQ(r.s().Hutar118, c.allowedFilms);
    }
}

TEST(Deductions, DisabilityInsuranceTwoAndAHalfPercentWithinWhatWasPaid) {
    struct Case {
        int32_t selfEmployed, employee, allowed;
    };
    // The income is 60,000 + 40,000 = 100,000, and 2.5 % of it is 2,500. The first case pays 5,000
    // and is cut to 2,500. The second pays 1,000 in all and keeps all of it. N112S is always the
    // sum of both payments, whatever is allowed.
    const Case cases[] = {{5000, 0, 2500}, {600, 400, 1000}, {0, 0, 0}};
    for (const auto& c : cases) {
        Single r;
        r.yegia.N150 = 60000;
        r.yegia.N158 = 40000;
        r.nikuim.N112 = c.selfEmployed;
        r.nikuim.N206 = c.employee;
        r.compute();
        EXPECT_EQ(r.out.Nikuim().N112S, c.selfEmployed + c.employee);
        EXPECT_EQ(r.out.Nikuim().N112H, c.allowed);
    }
}

// The 80,000 business loss leaves no positive business income to take a percentage of, so the
// 3,000 paid allows nothing. The loss still offsets the 100,000 other income, leaving 20,000
// taxable.
TEST(Deductions, BusinessLossGivesNoNegativeInsuranceDeduction) {
    Single r;
    r.yegia.N150 = -80000;
    r.yegia.N201 = 100000;
    r.nikuim.N112 = 3000;
    r.compute();
    EXPECT_EQ(r.out.Nikuim().N112H, 0);
    EXPECT_EQ(r.s().TaxableM, 20000);
}

TEST(Deductions, PensionFundOlderMemberRuleFromFiftyOnFirstJanuary) {
    // Business income 100,000 and a deposit of 20,000: 11,000 by the regular
    // rule, 14,916 by the older member's.
    struct Case {
        plat::Date birth;
        int32_t allowed;
    };
    // The older member's rule starts at a birth date that makes the person fifty on the first of
    // the year. A birth one day later falls back to the regular 11,000. So does an empty Date.
    const Case cases[] = {
        {plat::DateSerial(1968, 6, 1), 14916},
        {plat::DateSerial(1969, 1, 1), 14916},
        {plat::DateSerial(1969, 1, 2), 11000},
        {plat::Date{}, 11000},
    };
    for (const auto& c : cases) {
        Single r;
        r.pratim.BirthDateM = c.birth;
        r.yegia.N150 = 100000;
        r.nikuim.N135 = 20000;
        r.compute();
        EXPECT_EQ(r.s().Hutar135, c.allowed) << c.birth.serial;
    }
}

// N204 counts entirely as business: 50,000 + 30,000 = 80,000, with no salaried part.
TEST(Deductions, FamilyCompanyIncomeHasNoSalariedPart) {
    Single r;
    r.yegia.N158 = 50000;
    r.yegia.N204 = 30000;
    r.compute();
    EXPECT_EQ(r.s().SalaryPartM, 0);
    EXPECT_EQ(r.s().BusinessPartM, 80000);
}

TEST(Deductions, NationalInsuranceFiftyTwoPercentWithinTheIncomeLeft) {
    struct Case {
        int32_t business, paid, allowed;
    };
    // 52 % of 10,000 is 5,200. In the second case 52 % of 50,000 is 26,000, which is capped at the
    // 20,000 of income left.
    const Case cases[] = {{100000, 10000, 5200}, {20000, 50000, 20000}};
    for (const auto& c : cases) {
        Single r;
        r.yegia.N150 = c.business;
        r.nikuim.N030 = c.paid;
        r.compute();
        EXPECT_EQ(r.s().Hutar030, c.allowed);
    }
}

struct RoomCase {
    int32_t salary, foreignInterest, patent, other, rate;
    int32_t n213A, n214A, otherInBrackets;
};

// A salary of 174,360 leaves no room, so all three lines stay at their special rates. A salary of
// 150,000 leaves 24,360: foreign interest fills 10,000 of it first, and patent income takes the
// remaining 14,360 of its 20,000. Above 45 % the room runs to 150,000 + 92,400 = 242,400.
TEST(Deductions, SpecialRateLinesFillTheRoomUnderTheThirdBracket) {
    const RoomCase cases[] = {
        {174360, 10000, 10000, 10000, 35, 0, 0, 0},
        {150000, 10000, 20000, 10000, 35, 10000, 14360, 0},
        {150000, 0, 0, 100000, 50, 0, 0, 92400},  // above 45 %: room up to the fourth bracket
        {150000, 0, 0, 10000, 30, 0, 0, 0},       // 30 % or less never enters the brackets
    };
    for (const auto& c : cases) {
        Single r;
        r.yegia.N158 = c.salary;
        r.rechush.N213 = c.foreignInterest;
        r.rechush.N214 = c.patent;
        r.rechush.AcheretM = c.other;
        r.rechush.AcheretRate = c.rate;
        r.compute();
        const auto& ch = r.out.Hachnasot();
        EXPECT_EQ(ch.N213A, c.n213A) << c.salary << " " << c.rate;
        EXPECT_EQ(ch.N214A, c.n214A);
        EXPECT_EQ(ch.AcheretMB1, c.otherInBrackets);
        // Each line splits into a part taxed in the brackets (A) and a special-rate part (B). The
        // two parts always add back to the amount typed.
        EXPECT_EQ(r.s().Sum213B + ch.N213A, c.foreignInterest);
        EXPECT_EQ(r.s().Sum214B + ch.N214A, c.patent);
    }
}

TEST(Deductions, FromSixtyAllRegularIncomeIsTaxedAsFromExertion) {
    // The person born at the end of the earlier year counts as sixty. Their 50,000 of property
    // income leaves the special column, so MSUM_4 is 0. The later-born person keeps the 50,000 in
    // MSUM_4.
    for (int year : {1959, 1960}) {
        Single r;
        r.pratim.BirthDateM = plat::DateSerial(year, 12, 31);
        r.yegia.N158 = 100000;
        r.yegia.N201 = 50000;
        r.compute();
        const auto& h = r.out.Hishuv();
        if (year == 1959) {
            EXPECT_EQ(r.s().HachnasaRechushM, 0);
            EXPECT_EQ(h.MSUM_3, 41400);
            EXPECT_EQ(h.MSUM_4, 0);
        } else {
            EXPECT_EQ(r.s().HachnasaRechushM, 50000);
            EXPECT_EQ(h.MSUM_4, 50000);
        }
    }
}

// The loss first wipes out the 50,000 of other regular income, and the remaining 30,000 becomes
// HefsedM. That 30,000 is taken wholly from the 30 % line, so Net212 is 0 and the 15 % line is
// left at 20,000.
TEST(Deductions, ALossReducesOtherRegularIncomeThenTheSpecialRates) {
    Single r;
    r.yegia.N150 = -80000;
    r.yegia.N201 = 50000;
    r.rechush.N211 = 20000;
    r.rechush.N212 = 30000;
    r.compute();
    EXPECT_EQ(r.s().HachnasaYegiaM, 0);
    EXPECT_EQ(r.s().HachnasaRechushM, 0);
    EXPECT_EQ(r.s().HefsedM, 30000);
    EXPECT_EQ(r.s().Net212, 0);     // 30 % before 15 %
    EXPECT_EQ(r.s().Net211, 20000);
}

// The second way of allowing the item-46 deposits, on prepared values:
// a base of 50,000, no insured salary.
struct DepositFixture : TestReturn {
    // Nothing is computed here. The summary values are set directly, so CalcHutarBituachM runs
    // alone on a base of 50,000.
    DepositFixture(int32_t deposit, int32_t employer) {
        nikuim.N135 = deposit;
        nikuim.N248 = employer;
        s().PensionBaseM = 50000;
        s().BusinessPartM = 50000;
    }
};

TEST(Deposits, NothingBelowTheMinimumTotalOfDeposits) {
    for (const char* kind : {"NIKUY", "ZIKUY"}) {
        // Before the call, Hutar135 and HUTAR_045 are set to marker values, 100 and 7. Those
        // values must survive because the total is below the minimum.
        DepositFixture r(18736, 1);  // 18,737: one shekel short
        r.s().Hutar135 = 100;
        r.out.Zikuim().HUTAR_045 = 7;
        r.calc.CalcHutarBituachM(kind);
        EXPECT_EQ(r.s().Hutar135, 100) << kind;
        EXPECT_EQ(r.out.Zikuim().HUTAR_045, 7) << kind;
    }
}

// 4,999 + 500 = 5,499 is below 5,500, so the 5,500 deduction replaces both amounts and HutarKupaBM
// drops to 0. 5,000 + 500 ties at 5,500, so nothing changes. The kind is compared
// case-sensitively.
TEST(Deposits, DeductionReplacesTheEarlierOnlyWhenLarger) {
    struct Case {
        const char* kind;
        int32_t hutar135, kupaB;
        int32_t expect135, expectKupaB;
    };
    // V = 11 % of 50,000 = 5,500 against the three earlier amounts together.
    const Case cases[] = {
        {"NIKUY", 4999, 500, 5500, 0},
        {"NIKUY", 5000, 500, 5000, 500},  // a tie changes nothing
        {"nikuy", 0, 0, 0, 0},            // another kind does nothing
    };
    for (const auto& c : cases) {
        DepositFixture r(18738, 0);
        r.s().Hutar135 = c.hutar135;
        r.s().HutarKupaBM = c.kupaB;
        r.calc.CalcHutarBituachM(c.kind);
        EXPECT_EQ(r.s().Hutar135, c.expect135) << c.kind << " " << c.hutar135;
        EXPECT_EQ(r.s().HutarKupaBM, c.expectKupaB);
    }
}

TEST(Deposits, CreditSplitReplacesTheEarlierOnlyForALargerCredit) {
    struct Case {
        int32_t pension, insurance;  // the bases the credit stage made
        int32_t expectPension, expectInsurance;
    };
    // The alternative: 2,500 at 35 % and nothing at 25 %, a credit of 875.
    const Case cases[] = {{2495, 7, 2495, 7}, {2494, 7, 2500, 0}};
    for (const auto& c : cases) {
        DepositFixture r(18738, 0);
        r.s().Hutar135 = 5500;
        r.out.Zikuim().HUTAR_045 = c.pension;
        r.out.Zikuim().HUTAR_036 = c.insurance;
        r.calc.CalcHutarBituachM("ZIKUY");
        EXPECT_EQ(r.out.Zikuim().HUTAR_045, c.expectPension) << c.pension;
        EXPECT_EQ(r.out.Zikuim().HUTAR_036, c.expectInsurance) << c.pension;
    }
}

TEST(Deposits, CreditSplitWithTheFloorOfTheCeiling) {
    struct Case {
        int32_t base, pension;
    };
    // 5 % of the base, raised to 2,040 for a small income.
    const Case cases[] = {{50000, 2500}, {20000, 2040}};
    for (const auto& c : cases) {
        DepositFixture r(18738, 0);
        r.s().PensionBaseM = c.base;
        r.s().BusinessPartM = c.base;
        r.s().Hutar135 = 5500;
        r.calc.CalcHutarBituachM("ZIKUY");
        EXPECT_EQ(r.out.Zikuim().HUTAR_045, c.pension) << c.base;
        EXPECT_EQ(r.out.Zikuim().HUTAR_036, 0);
    }
}

}  // namespace
}  // namespace annual::testing
