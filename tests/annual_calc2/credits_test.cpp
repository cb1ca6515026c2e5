// Credit points and the bases of the payment credits of each spouse, the
// settlement credit, and the points of new immigrants and discharged soldiers.
#include <gtest/gtest.h>

#include "tests/annual_calc2/calc2_fixture.h"

namespace annual::calc2test {
namespace {

using plat::DateSerial;

// Every ZIKUY_ expectation is this value times the points, and halves, quarters and whole points
// keep the product exact, so doubles are compared with EXPECT_EQ: 2.25 points give 5,886.
constexpr double P = 2616;  // one credit point in 2019

// An arrival on 15/03/2018 puts eight of 2019's months at a quarter and four at a sixth, 2 + 4/6.
// Thirds are not exact in binary, hence the tolerance. An arrival after 2019 or an unset date
// gives nothing.
TEST(CreditPoints, ImmigrantMonthsInTheTaxYear) {
    const struct {
        plat::Date date;
        double points;
    } cases[] = {
        {DateSerial(2018, 3, 15), 2 + 2.0 / 3},  // months 10-17 at 1/4, 18-21 at 1/6
        {DateSerial(2019, 7, 1), 1.5},
        {DateSerial(2019, 1, 31), 3},  // month 1 is 28/02/2019
        {DateSerial(2016, 1, 10), 0.5},
        {DateSerial(2020, 1, 1), 0},
        {plat::Date{}, 0},
    };
    // The cases share one Return, so each result is expected to depend only on the date passed.
    Return r;
    for (const auto& c : cases)
        EXPECT_NEAR(r.calc.NekudotOle(c.date), c.points, 1e-12) << plat::format(c.date);
}

// The table pins the edges. A discharge on 10/11/2019 leaves 1/12, and an early enough 2018
// discharge a whole point. A 24-month entitlement from 20/01/2018 gives 2, and a negative count
// gives what 12 gives on that date. Zero months or an unset date give nothing.
TEST(CreditPoints, DischargedSoldierMonthsAfterTheDischarge) {
    const struct {
        plat::Date date;
        int16_t months;
        double points;
    } cases[] = {
        {DateSerial(2019, 12, 15), 12, 0},
        {DateSerial(2019, 11, 10), 12, 1.0 / 12},
        {DateSerial(2019, 1, 31), 12, 11.0 / 12},
        {DateSerial(2018, 12, 1), 12, 1},
        {DateSerial(2018, 1, 20), 12, 1},
        {DateSerial(2018, 1, 20), 24, 2},
        {DateSerial(2018, 1, 20), -3, 1},
        {DateSerial(2017, 11, 30), 12, 11.0 / 12},
        {DateSerial(2016, 12, 5), 12, 0},
        {DateSerial(2019, 5, 1), 0, 0},
        {plat::Date{}, 30, 0},
    };
    Return r;
    for (const auto& c : cases)
        EXPECT_NEAR(r.calc.NekudotChayal(c.date, c.months), c.points, 1e-12)
            << plat::format(c.date) << " " << c.months;
}

TEST(CreditPoints, ResidentAndWomanAndChildren) {
    const struct {
        bool female, resident, single;
        int16_t kids[6];
        double n020, n260;
    } cases[] = {
        {false, true, false, {0, 0, 0, 0, 0, 0}, 2.25, 0},
        {true, true, false, {0, 0, 0, 0, 0, 0}, 2.75, 0},
        {true, false, false, {0, 0, 0, 0, 0, 0}, 0.5, 0},
        {true, true, true, {1, 0, 0, 0, 2, 1}, 2.75, 4},
        // A married man's children are his wife's points, not his.
        {false, true, false, {1, 0, 0, 0, 2, 1}, 2.25, 0},
    };
    // Each case builds its own Return so its flags and child counts cannot carry into the next.
    // Expected 020 points are 2.25 for a resident man, 2.75 for a resident woman and 0.5 for a
    // non-resident woman, and children {1,0,0,0,2,1} give a single woman 4.
    for (const auto& c : cases) {
        Return r;
        r.p().isFemale = c.female;
        r.p().isRavak = c.single;
        r.p().isNasuy = !c.single;
        r.nk().N020 = c.resident;
        auto& n = r.nk();
        n.N260_1 = c.kids[0], n.N260_2 = c.kids[1], n.N260_3 = c.kids[2];
        n.N260_4 = c.kids[3], n.N260_5 = c.kids[4], n.N260_6 = c.kids[5];
        // MakeTotal is called once all six age-group counts are in place, before the computation
        // reads them.
        n.MakeTotal();
        // Mode 1 is the one the final-stage caption names a single computation.
        r.s().CalcMode = 1;
        r.calc.CalcZikuimM();
        EXPECT_EQ(r.cz().NEKUDA_020M, c.n020);
        EXPECT_EQ(r.cz().ZIKUY_020M, P * c.n020);
        EXPECT_EQ(r.cz().NEKUDA_260M, c.n260);
    }
}

TEST(CreditPoints, SpouseItemsOnlyWhenTheCoupleIsOneComputation) {
    // A retired husband (born before the men's bound) whose wife works.
    const plat::Date bound = DateSerial(1952, 12, 31);
    const struct {
        int32_t mode;
        int birthOffset;  // days from the bound
        double n021, n021A;
    } table[] = {
        {4, -1, 1, 1.75},
        {4, 0, 0, 1.75},  // born on the bound itself: not retired
        {0, -1, 1, 0},    // the working-spouse points fall away in mode 0
        {2, -1, 0, 0},
        {3, -1, 0, 0},
    };
    for (const auto& c : table) {
        Return r;
        r.p().isNasuy = true;
        // The bound's serial plus the offset: -1 is 30/12/1952, inside the retired range, and 0 is
        // the bound itself, outside it.
        r.p().BirthDateM = plat::Date{bound.serial + c.birthOffset};
        r.nk().N020 = true;
        r.nk().N021 = true;
        // TTLF gives the wife an income of her own, making her the working spouse behind the 021
        // points.
        r.y().TTLF = 40000;
        r.s().CalcMode = c.mode;
        r.calc.CalcZikuimM();
        EXPECT_EQ(r.cz().NEKUDA_021M, c.n021) << c.mode << " " << c.birthOffset;
        EXPECT_EQ(r.cz().NEKUDA_021AM, c.n021A) << c.mode << " " << c.birthOffset;
    }
}

// Birth dates fall on 1 June, so in 2019 a year of 2002 is 17, 2003 is 16, 2001 is 18 and 2004 is
// 15. A spouse born in 2003 earns the point though the registered spouse is 39. A year of 0 leaves
// BirthDateF unset.
TEST(CreditPoints, AgedSixteenOrSeventeenGivesOnePoint) {
    const struct {
        int yearM, yearF;
        double points;
    } cases[] = {{2002, 0, 1}, {2001, 0, 0}, {2003, 2002, 1}, {1980, 2003, 1}, {2004, 0, 0}};
    for (const auto& c : cases) {
        Return r;
        r.p().BirthDateM = DateSerial(c.yearM, 6, 1);
        if (c.yearF) r.p().BirthDateF = DateSerial(c.yearF, 6, 1);
        r.s().CalcMode = 1;
        r.calc.CalcZikuimM();
        EXPECT_EQ(r.cz().NEKUDA_020AM, c.points) << c.yearM << " " << c.yearF;
    }
}

TEST(CreditPoints, DependantsGoWithTheComputationOfTheCouple) {
    const struct {
        int32_t mode;
        bool resident;
        double n023, n131;
    } cases[] = {{4, true, 6, 0}, {1, true, 6, 0}, {2, true, 4, 2}, {2, false, 0, 0}};
    // Three dependants at two points each: in modes 1 and 4 all six sit on 023, while in mode 2
    // the one at 131 keeps its two on 131 and 023 gets four. A non-resident gets none.
    for (const auto& c : cases) {
        Return r;
        r.nk().N020 = c.resident;
        r.nk().N023 = 2;
        r.nk().N131 = 1;
        r.z().N132 = 50000;  // the institution never applies to a non-resident
        r.s().CalcMode = c.mode;
        r.calc.CalcZikuimM();
        EXPECT_EQ(r.cz().NEKUDA_023, c.n023);
        EXPECT_EQ(r.cz().NEKUDA_131, c.n131);
        EXPECT_EQ(r.cz().ZIKUY_131, P * c.n131);
        // Only the non-resident case checks the payment credits, since for a resident the
        // institution's 50,000 competes with the dependants, as PaymentCredits tests.
        if (!c.resident) {
            EXPECT_EQ(r.cz().ZIKUY_023, 0);
            EXPECT_EQ(r.cz().HUTAR_132, 0);
        }
    }
}

TEST(CreditPoints, DegreeChoice) {
    const struct {
        int16_t choice;
        double points;
    } cases[] = {{0, 0}, {1, 0.5}, {4, 0.5}, {5, 1}, {6, 0}};
    for (const auto& c : cases) {
        Return r;
        // Both spouses get the same choice: 1 and 4 give half a point, 5 a whole one, and 0 and 6
        // nothing.
        r.nk().N181 = c.choice;
        r.nk().N182 = c.choice;
        r.s().CalcMode = 2;
        r.calc.CalcZikuimM();
        r.calc.CalcZikuimF();
        EXPECT_EQ(r.cz().NEKUDA_181, c.points) << c.choice;
        EXPECT_EQ(r.cz().ZIKUY_181, P * c.points);
        EXPECT_EQ(r.cz().NEKUDA_182, c.points);
    }
}

TEST(CreditPoints, SpouseInASeparateComputation) {
    const struct {
        bool registeredIsWoman;
        double n020F, n260F, n260M;
    } cases[] = {
        {false, 2.75, 7, 5},  // the wife takes every child, the husband the young ones
        {true, 2.25, 0, 7},   // the husband as spouse: the registered woman's figures stay
    };
    for (const auto& c : cases) {
        Return r;
        r.p().isNasuy = true;
        // The children are the same in both cases; only who is registered changes which column
        // receives which share.
        r.p().isFemale = c.registeredIsWoman;
        r.nk().N020 = true;
        r.nk().N260_2 = 1;
        r.nk().N260_3 = 1;
        r.nk().N260_5 = 2;
        r.nk().MakeTotal();
        r.s().CalcMode = 2;
        r.calc.CalcZikuimM();
        r.calc.CalcZikuimF();
        EXPECT_EQ(r.cz().NEKUDA_020F, c.n020F);
        EXPECT_EQ(r.cz().NEKUDA_260F, c.n260F);
        EXPECT_EQ(r.cz().NEKUDA_260M, c.n260M);
        EXPECT_EQ(r.cz().ZIKUY_260M, P * c.n260M);
    }
}

TEST(CreditPoints, SpouseWhoHelpsEarnTheIncomeAndTheItemsOfOnePoint) {
    // A married resident man. A wife who helps him earn the income, or one
    // ticked at 025, with no income of her own and the couple in one
    // computation: 1.5 points (3,924), 1.75 with children (4,578). 028 and 029
    // are one point of his (2,616), 129 one point of hers in a separate
    // computation.
    const struct {
        const char* what;
        int32_t mode;
        // Captureless lambdas convert to this function pointer, letting each row carry its own
        // extra inputs.
        void (*fill)(Return&);
        double n025, n028, n029, n129;
    } cases[] = {
        {"helps earn", 1, [](Return& r) { r.kl().isBZOzer = true; }, 1.5, 0, 0, 0},
        {"ticked at 025", 1, [](Return& r) { r.nk().N025 = true; }, 1.5, 0, 0, 0},
        {"helps earn, a child", 1,
         [](Return& r) {
             r.kl().isBZOzer = true;
             r.nk().N260_5 = 1;
             r.nk().MakeTotal();
         },
         1.75, 0, 0, 0},
        {"helps earn, her own income", 4,
         [](Return& r) {
             r.kl().isBZOzer = true;
             r.y().TTLF = 40000;
         },
         0, 0, 0, 0},
        {"helps earn, assessed separately", 2, [](Return& r) { r.kl().isBZOzer = true; }, 0, 0, 0, 0},
        {"helps earn, not resident", 1,
         [](Return& r) {
             r.kl().isBZOzer = true;
             r.nk().N020 = false;
         },
         0, 0, 0, 0},
        {"028", 1, [](Return& r) { r.nk().N028 = true; }, 0, 1, 0, 0},
        {"029", 1, [](Return& r) { r.nk().N029 = true; }, 0, 0, 1, 0},
        {"129", 2, [](Return& r) { r.nk().N129 = true; }, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        Return r;
        r.p().isNasuy = true;
        r.nk().N020 = true;
        // fill runs after the common settings so a case can override one, as the non-resident row
        // sets N020 back to false.
        c.fill(r);
        r.s().CalcMode = c.mode;
        r.calc.CalcZikuimM();
        // CalcZikuimF runs only in mode 2, where 129 belongs to the spouse's separate computation.
        if (c.mode == 2) r.calc.CalcZikuimF();
        const auto& z = r.cz();
        EXPECT_EQ(z.NEKUDA_025M, c.n025) << c.what;
        EXPECT_EQ(z.ZIKUY_025M, P * c.n025) << c.what;
        EXPECT_EQ(z.NEKUDA_028M, c.n028) << c.what;
        EXPECT_EQ(z.ZIKUY_028M, P * c.n028) << c.what;
        EXPECT_EQ(z.NEKUDA_029M, c.n029) << c.what;
        EXPECT_EQ(z.ZIKUY_029M, P * c.n029) << c.what;
        EXPECT_EQ(z.NEKUDA_129, c.n129) << c.what;
        EXPECT_EQ(z.ZIKUY_129, P * c.n129) << c.what;
    }
}

TEST(PaymentCredits, InstitutionAgainstTheDependantsKeepsTheLarger) {
    // Two dependants' points are worth 5,232; 35 % of 14,949 rounds to 5,232 too.
    const struct {
        int32_t institution;
        int32_t hutar132;
        double zikuy023;
    } cases[] = {{14949, 0, 2 * P}, {14952, 14952, 0}};
    // At 14,949 the institution's 35 % ties the dependants' 5,232 and the dependants stay. At
    // 14,952 its 5,233.2 is larger, so the whole amount goes to HUTAR_132 and ZIKUY_023 drops to
    // 0.
    for (const auto& c : cases) {
        Return r;
        r.nk().N020 = true;
        r.nk().N023 = 1;
        r.z().N132 = c.institution;
        r.s().CalcMode = 1;
        r.calc.CalcZikuimM();
        EXPECT_EQ(r.cz().HUTAR_132, c.hutar132) << c.institution;
        EXPECT_EQ(r.cz().ZIKUY_023, c.zikuy023);
        // One dependant at N023 still shows two points whichever credit wins.
        EXPECT_EQ(r.cz().NEKUDA_023, 2);
    }
}

TEST(PaymentCredits, DonationsAndShiftWorkLimits) {
    const struct {
        int32_t taxable, afterStudyFund, donation;
        int32_t salary, shift;
        int32_t hutar037, hutarShift;
    } cases[] = {
        {100000, 100000, 20000, 0, 0, 20000, 0},
        {100000, 100000, 40000, 0, 0, 30000, 0},     // 30 % of the taxable income
        {100000, 40000, 40000, 0, 0, 20000, 0},      // half the income after the study fund
        {100000, 100000, 189, 0, 0, 0, 0},           // below the smallest donation
        {0, 0, 0, 50000, 90000, 0, 75200},           // 11,280 / 0.15
        {0, 0, 0, 140000, 10000, 0, 0},              // salary alone above the ceiling
        {0, 0, 0, 120000, 20000, 0, 8760},           // shift pay above the excess
    };
    // Donation rows leave the shift inputs at 0 and shift rows the donation, so each half of the
    // table checks one limit alone.
    for (const auto& c : cases) {
        Return r;
        r.z().N037 = c.donation;
        r.y().N158 = c.salary;
        r.y().N068 = c.shift;
        r.s().CalcMode = 1;
        // Setting these working values directly lets each limit be reached on its own: 40,000
        // against 100,000 taxable stops at 30,000, but against 40,000 after the study fund at
        // 20,000.
        r.s().TaxableM = c.taxable;
        r.s().AfterStudyFundM = c.afterStudyFund;
        r.calc.CalcZikuimM();
        EXPECT_EQ(r.cz().HUTAR_037, c.hutar037) << c.donation;
        EXPECT_EQ(r.cz().HUTAR_MishmarotM, c.hutarShift) << c.salary << " " << c.shift;
    }
}

TEST(PaymentCredits, SettlementWithinTheAreaCeilingForTheMonths) {
    const struct {
        int32_t area, months, rate, income;
        int32_t base, allowed;
    } cases[] = {
        {1, 12, 7, 300000, 300000, 241800},
        {2, 6, 10, 100000, 100000, 50000},
        {2, 6, 10, 100001, 100001, 50000},  // 50,000.5 goes to the even neighbour
        {1, 12, 7, 50000, 50000, 50000},
        {1, 0, 7, 50000, 50000, 0},
        {0, 12, 12, 50000, 0, 0},  // no area: the rate chosen earlier still shows
    };
    for (const auto& c : cases) {
        Return r;
        // Both spouses get the same area, months, rate and income, so the 093 and 193 columns must
        // meet the same expectation.
        r.z().N093 = c.area;
        r.z().N093Month = c.months;
        r.z().N093Rate = c.rate;
        r.z().N193 = c.area;
        r.z().N193Month = c.months;
        r.z().N193Rate = c.rate;
        r.s().ChayavYegiaM = c.income;
        r.s().ChayavYegiaF = c.income;
        r.calc.CalcYishuvM();
        r.calc.CalcYishuvF();
        // Six of twelve months halve the allowed amount. A year of 300,000 in area 1 stops at
        // 241,800 while 50,000 stays whole, and no months allow nothing.
        EXPECT_EQ(r.cz().N093, c.base) << c.income;
        EXPECT_EQ(r.cz().HUTAR_093, c.allowed) << c.income;
        EXPECT_EQ(r.cz().RATE_093, c.rate);
        EXPECT_EQ(r.cz().N193, c.base);
        EXPECT_EQ(r.cz().HUTAR_193, c.allowed);
        EXPECT_EQ(r.cz().RATE_193, c.rate);
    }
}

}  // namespace
}  // namespace annual::calc2test
