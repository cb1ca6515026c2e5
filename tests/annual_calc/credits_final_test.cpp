// Credit points and credits, the tax at special rates, the summary, the
// interest on the balance and the national-insurance estimate.
#include <gtest/gtest.h>

#include "tests/annual_calc/calc_fixture.h"

namespace annual::testing {
namespace {

using plat::DateSerial;

// NekudotOle is called directly for each date. An arrival after the tax year, or an empty Date,
// gives no points.
TEST(Credits, ImmigrantPointsOfTheMonthsInTheTaxYear) {
    struct Case {
        plat::Date date;
        double points;
    };
    const Case cases[] = {
        {DateSerial(2018, 3, 15), 2 + 2.0 / 3},
        {DateSerial(2019, 7, 1), 1.5},
        {DateSerial(2019, 1, 31), 3},
        {DateSerial(2016, 1, 10), 0.5},
        {DateSerial(2020, 2, 1), 0},
        {plat::Date{}, 0},
    };
    // One fixture serves every case, which relies on NekudotOle leaving behind no state that would
    // change the next answer.
    TestReturn r;
    for (const auto& c : cases)
        EXPECT_NEAR(r.calc.NekudotOle(c.date), c.points, 1e-12) << plat::format(c.date);
}

// The months argument limits the period after discharge. Zero months, an empty date, or a
// discharge in mid-December 2019 (no whole month left in the year) each give 0.
TEST(Credits, DischargedSoldierPointsOfTheMonthsAfterDischarge) {
    struct Case {
        plat::Date date;
        int16_t months;
        double points;
    };
    const Case cases[] = {
        {DateSerial(2019, 12, 15), 24, 0},
        {DateSerial(2019, 11, 10), 12, 1.0 / 12},
        {DateSerial(2019, 1, 31), 12, 11.0 / 12},
        {DateSerial(2018, 12, 1), 12, 1},
        {DateSerial(2018, 1, 20), 12, 1},
        {DateSerial(2018, 1, 20), 24, 2},
        {DateSerial(2017, 11, 30), 12, 11.0 / 12},
        {DateSerial(2016, 12, 5), 30, 0},
        {DateSerial(2019, 5, 1), 0, 0},
        {plat::Date{}, 30, 0},
    };
    TestReturn r;
    for (const auto& c : cases)
        EXPECT_NEAR(r.calc.NekudotChayal(c.date, c.months), c.points, 1e-12) << plat::format(c.date);
}

// Only ChayavYegiaM is set, so CalcYishuvM works from the registered spouse's exertion income
// after set-off. For area 2 over 6 months, 100,001 × 6 / 12 = 50,000.5 is rounded half to even to
// 50,000. Area 0 clears both base and allowance; 0 months keeps the base but allows nothing. The
// rate is copied through to RATE_093.
TEST(Credits, SettlementCreditWithinTheAreaCeilingForTheMonths) {
    struct Case {
        int32_t area, months, rate, income;
        int32_t base, allowed;
    };
    const Case cases[] = {
        {1, 12, 7, 300000, 300000, 241800},
        {2, 6, 7, 100000, 100000, 50000},
        {2, 6, 7, 100001, 100001, 50000},  // 50,000.5 to even
        {1, 12, 7, 50000, 50000, 50000},
        {0, 12, 7, 100000, 0, 0},
        {1, 0, 7, 100000, 100000, 0},
    };
    for (const auto& c : cases) {
        TestReturn r;
        r.zikuim.N093 = c.area;
        r.zikuim.N093Month = c.months;
        r.zikuim.N093Rate = c.rate;
        r.s().ChayavYegiaM = c.income;
        r.calc.CalcYishuvM();
        const auto& z = r.out.Zikuim();
        EXPECT_EQ(z.N093, c.base);
        EXPECT_EQ(z.HUTAR_093, c.allowed) << c.area << " " << c.income;
        EXPECT_EQ(z.RATE_093, c.rate);
    }
}

// Each case starts from the constructor's resident man with a salary of 50,000. A function pointer
// changes only what the case needs, and a pointer to a member picks the field of CZikuimValues to
// check.
TEST(Credits, PointsOfTheRegisteredSpouse) {
    struct Case {
        const char* name;
        void (*setup)(TestReturn&);
        double CZikuimValues::*member;
        double points;
    };
    const Case cases[] = {
        {"resident man", [](TestReturn&) {}, &CZikuimValues::NEKUDA_020M, 2.25},
        {"resident woman", [](TestReturn& r) { r.pratim.isFemale = true; }, &CZikuimValues::NEKUDA_020M, 2.75},
        {"woman not resident", [](TestReturn& r) { r.pratim.isFemale = true; r.nekudot.N020 = false; },
         &CZikuimValues::NEKUDA_020M, 0.5},
        {"single mother's children",
         [](TestReturn& r) { r.pratim.isFemale = true; r.pratim.isRavak = true; r.nekudot.N260_1 = 1;
                             r.nekudot.N260_5 = 2; r.nekudot.N260_6 = 1; },
         &CZikuimValues::NEKUDA_260M, 4},
        {"aged 17", [](TestReturn& r) { r.pratim.BirthDateM = DateSerial(2002, 4, 4); },
         &CZikuimValues::NEKUDA_020AM, 1},
        {"aged 18", [](TestReturn& r) { r.pratim.BirthDateM = DateSerial(2001, 4, 4); },
         &CZikuimValues::NEKUDA_020AM, 0},
        {"two degrees", [](TestReturn& r) { r.nekudot.N181 = 5; }, &CZikuimValues::NEKUDA_181, 1},
        {"no such degree", [](TestReturn& r) { r.nekudot.N181 = 6; }, &CZikuimValues::NEKUDA_181, 0},
        {"retired man with a spouse",
         [](TestReturn& r) { r.pratim.isNasuy = true; r.nekudot.N021 = true;
                             r.pratim.BirthDateM = DateSerial(1952, 12, 30); },
         &CZikuimValues::NEKUDA_021M, 1},
        {"born on the retirement date",
         [](TestReturn& r) { r.pratim.isNasuy = true; r.nekudot.N021 = true;
                             r.pratim.BirthDateM = DateSerial(1952, 12, 31); },
         &CZikuimValues::NEKUDA_021M, 0},
    };
    for (const auto& c : cases) {
        TestReturn r;
        r.yegia.N158 = 50000;
        c.setup(r);
        r.compute();
        const CZikuimValues& z = r.out.Zikuim();
        // Exact comparison of doubles is sound here, since every expected value (0.5, 2.25, 2.75
        // and so on) has an exact binary form.
        EXPECT_EQ(z.*c.member, c.points) << c.name;
    }
}

// With dependence, the couple is computed as mode 4 and all dependant points go to the registered
// spouse: 2 × 3 gives 6 and N131 gives 0. Without it, mode 2 splits them 4 and 2.
TEST(Credits, DependantsGoToTheRegisteredSpouseWhenTheCoupleIsOneComputation) {
    struct Case {
        bool dependence;
        int32_t mode;
        double m, f;
    };
    const Case cases[] = {{true, 4, 6, 0}, {false, 2, 4, 2}};
    for (const auto& c : cases) {
        TestReturn r;
        r.pratim.isNasuy = true;
        r.yegia.N158 = 100000;
        r.yegia.N172 = 70000;
        r.klaliim.isTlutYes = c.dependence;
        r.nekudot.N023 = 2;
        r.nekudot.N131 = 1;
        r.compute();
        // ASSERT stops the whole test on a different mode, since the split of points only means
        // something in the expected mode.
        ASSERT_EQ(r.s().CalcMode, c.mode);
        EXPECT_EQ(r.out.Zikuim().NEKUDA_023, c.m);
        EXPECT_EQ(r.out.Zikuim().NEKUDA_131, c.f);
    }
}

// 75,720 at 10 % is 7,572 and 24,280 at 14 % is 3,399.2, so the tax is 10,971. Credits are 2.25 ×
// 2,616 = 5,886, tax due 10,971 − 5,886 = 5,085, and against 6,000 paid the balance is −915.
TEST(Summary, SalaryOfASingleManToTheShekel) {
    TestReturn r;
    r.yegia.N158 = 100000;
    r.tashlumim.N042M = 6000;
    r.compute();
    const auto& m = r.main();
    EXPECT_EQ(m.HachnasotM, 100000);
    EXPECT_EQ(m.MasRagilM, 10971);  // 7,572 + 3,399.2
    EXPECT_EQ(m.MasBrutoM, 10971);
    EXPECT_EQ(m.ZikuimM, 5886);     // 2.25 points of 2,616
    EXPECT_EQ(m.MasMagiaM, 5085);
    EXPECT_EQ(m.TashlumimM, 6000);
    EXPECT_EQ(m.MasLetashlumM, -915);
    EXPECT_EQ(m.MasLetashlumTTL, -915);
}

TEST(Credits, PensionDepositsWithinSevenPercentOfTheSalaryAndFiveOfTheRest) {
    struct Case {
        int32_t salary, business, deposits;
        int32_t allowed;
    };
    // A salary of 100,000 lies under the 2019 ceiling of the salaried part (105,600),
    // so all of it is the salaried part and the business income the other part.
    // The ceiling of the deposits is 7 % of the salaried part plus 5 % of the other,
    // never below 2,040; the credit is 35 % of what is allowed.
    const Case cases[] = {
        {100000, 0, 9000, 7000},       // 7 % x 100,000 = 7,000 of the 9,000 paid
        {100000, 0, 6500, 6500},       // under the ceiling: all of it
        {100000, 20000, 9000, 8000},   // 7,000 + 5 % x 20,000 = 8,000
        {20000, 0, 5000, 2040},        // 7 % x 20,000 = 1,400, raised to the floor 2,040
    };
    for (const auto& c : cases) {
        TestReturn r;
        r.yegia.N158 = c.salary;
        r.yegia.N150 = c.business;
        r.zikuim.N045 = c.deposits;
        r.compute();
        EXPECT_EQ(r.out.Zikuim().HUTAR_045, c.allowed) << c.salary << " " << c.business << " " << c.deposits;
        // The expectation rounds through plat::CLng in the same way as the code it checks; for
        // example 0.35 × 6,500 = 2,275.
        EXPECT_EQ(r.out.Zikuim().ZIKUY_045, plat::CLng(0.35 * c.allowed)) << c.salary;
    }
}

// Credits of 5,886 against regular tax of 4,000 leave a surplus of −1,886, and the credits shown
// are capped at 4,000. The rent tax of 1,200 (10 % of 12,000) stays due and does not use up that
// surplus.
TEST(Summary, CreditsBeyondTheTaxAreSurplusAndRentTaxIsAFloor) {
    struct Case {
        int32_t rent;
        int32_t taxDue, surplus, creditsShown;
    };
    // Tax 4,000 on a salary of 40,000, credits 5,886; rent of 12,000 adds 1,200.
    const Case cases[] = {{0, 0, -1886, 4000}, {12000, 1200, -1886, 4000}};
    for (const auto& c : cases) {
        TestReturn r;
        r.yegia.N158 = 40000;
        r.rechush.N222 = c.rent;
        r.compute();
        EXPECT_EQ(r.main().MasMagiaM, c.taxDue);
        EXPECT_EQ(r.out.Zikuim().ZIKUY_ODEF_M, c.surplus);
        EXPECT_EQ(r.main().ZikuimM, c.creditsShown);
        EXPECT_EQ(r.out.Zikuim().ZIKUY_TTL_M, c.creditsShown);
    }
}

// The shown figures fit an exemption of 9,840 reduced by the amount by which salary plus interest
// exceeds 62,880. So 65,000 cuts 2,120 and 70,000 cuts 7,120, and from 72,720 on nothing is
// exempt. The taxed part pays 15 %: 7,280 gives 1,092.
TEST(SpecialRates, InterestExemptionShrinksWithTheCouplesIncome) {
    struct Case {
        int32_t salary, interest;
        int32_t net, tax;
    };
    const Case cases[] = {
        {0, 5000, 0, 0},             // 9,840 exempt
        {60000, 5000, 0, 0},         // 9,840 - 2,120 = 7,720 exempt
        {60000, 10000, 7280, 1092},  // 9,840 - 7,120 = 2,720 exempt
        {70000, 10000, 10000, 1500}, // above 72,720 nothing is exempt
    };
    for (const auto& c : cases) {
        TestReturn r;
        r.yegia.N158 = c.salary;
        r.rechush.N217 = c.interest;
        r.compute();
        const auto& me = r.out.Meyuchad();
        EXPECT_EQ(me.NET_217, c.net) << c.salary << " " << c.interest;
        EXPECT_EQ(me.NIKUY_217, c.interest - c.net);
        EXPECT_EQ(me.MAS_217, c.tax);
    }
}

TEST(SpecialRates, EachRowRoundsHalfToEven) {
    struct Case {
        int32_t income, tax;
    };
    // 15 % of 10 is 1.5, which rounds to 2; 15 % of 30 is 4.5, which rounds to 4.
    const Case cases[] = {{10, 2}, {30, 4}};  // 1.5 and 4.5 at 15 %
    for (const auto& c : cases) {
        TestReturn r;
        r.yegia.N158 = 100000;
        r.rechush.N211 = c.income;
        r.compute();
        EXPECT_EQ(r.out.Meyuchad().MAS_211, c.tax);
        EXPECT_EQ(r.out.Meyuchad().RATE_211, 15);
    }
}

// balanceM is the registered spouse's own balance and balanceTTL the couple's; ribit and ptor are
// the expected interest and waiver.
struct RibitCase {
    plat::Date date;
    int32_t balanceM, balanceTTL;
    int32_t ribit, ptor;
};

// Ribit is already net of the waiver and PtorRibit is the waived part, so Itra is the couple's
// balance plus Ribit. For example, in February 56 is split into 28 charged and 28 waived.
TEST(Interest, FourPercentLinkedAndWaivedEarlyInTheNextYear) {
    const RibitCase cases[] = {
        {DateSerial(2020, 12, 30), 10000, 10000, 400, 0},  // 365 days
        {DateSerial(2020, 1, 10), 10000, 10000, 0, 11},    // January: all waived
        {DateSerial(2020, 1, 10), 0, 10000, 11, 0},        // nothing to pay of his own: no waiver
        {DateSerial(2020, 2, 20), 10000, 10000, 28, 28},   // February: half of 56
        {DateSerial(2020, 3, 20), 10000, 10000, 66, 22},   // March: a quarter of 88
        {DateSerial(2020, 4, 20), 10000, 10000, 122, 0},  // April: nothing waived
        {DateSerial(2019, 12, 31), 10000, 10000, 0, 0},    // on the base date
        {DateSerial(2020, 12, 30), -10000, -10000, -400, 0},
        {DateSerial(2020, 5, 15), 10000, 10000, 352, 0},   // April's index: 200 + 149 + 3
        {DateSerial(2020, 5, 14), 10000, 10000, 148, 0},   // March's index: no linkage
    };
    for (const auto& c : cases) {
        TestReturn r;
        // April's index of 102 against 100 elsewhere gives linkage of 2 % (200 on 10,000) from 15
        // May on.
        r.index.byMonth[202004] = 102;
        // CalcRibit reads these balances from the main page, so the test sets them without running
        // the computation.
        r.main().MasLetashlumM = c.balanceM;
        r.main().MasLetashlumTTL = c.balanceTTL;
        r.calc.CalcRibit(c.date);
        const auto& m = r.main();
        EXPECT_EQ(m.Ribit, c.ribit) << plat::format(c.date);
        EXPECT_EQ(m.PtorRibit, c.ptor) << plat::format(c.date);
        EXPECT_EQ(m.Itra, c.balanceTTL + c.ribit);
        EXPECT_EQ(m.RibitDate, c.date);
        EXPECT_EQ(m.ItraDate, c.date);
    }
}

TEST(Interest, TheComputationRunsItForToday) {
    TestReturn r;
    r.yegia.N158 = 100000;
    r.compute();
    // The interest date comes from the fixture's clock (15 June 2020), not from the system's.
    EXPECT_EQ(r.main().RibitDate, r.today);
}

// The base split into two bands need not equal the business income. 100,000 gives 73,966 + 21,604
// = 95,570. 25,000 is raised to 30,819, all of it in the lower band.
TEST(NationalInsurance, SelfEmployedBands) {
    struct Case {
        int32_t business;
        int32_t muf, rag, ttl, c0613, c1236;
    };
    const Case cases[] = {
        {100000, 73966, 21604, 95570, 4416, 3852},
        {25000, 30819, 0, 30819, 1840, 0},  // raised to the minimum base
    };
    for (const auto& c : cases) {
        TestReturn r;
        r.yegia.N150 = c.business;
        r.compute();
        const auto& bl = r.out.BL();
        EXPECT_EQ(bl.BLM_AZMAI, c.business);
        EXPECT_EQ(bl.BLM_AZMAI_MUF, c.muf);
        EXPECT_EQ(bl.BLM_AZMAI_RAG, c.rag);
        EXPECT_EQ(bl.BLM_AZMAI_TTL, c.ttl);
        EXPECT_EQ(bl.BLM_AZMAI_0613, c.c0613);
        EXPECT_EQ(bl.BLM_AZMAI_1236, c.c1236);
        EXPECT_EQ(bl.BLM_AZMAI_TASH, c.c0613 + c.c1236);
        EXPECT_EQ(bl.BLM_TOTAL_TTL, c.ttl);
    }
}

TEST(NationalInsurance, SalaryOnlyOrAboveTheCeilingLeavesNoBase) {
    // With a salary of 600,000, no self-employed base is left whether or not 50,000 of business
    // income is added. The 10,000 of rent is recorded in BLM_HEINO, but its base total stays 0.
    for (int32_t business : {0, 50000}) {
        TestReturn r;
        r.yegia.N158 = 600000;
        r.yegia.N150 = business;
        r.yegia.N201 = 10000;
        r.compute();
        const auto& bl = r.out.BL();
        EXPECT_EQ(bl.BLM_AZMAI_TTL, 0);
        EXPECT_EQ(bl.BLM_HEINO_TTL, 0);
        EXPECT_EQ(bl.BLM_HEINO, 10000);
    }
}

}  // namespace
}  // namespace annual::testing
