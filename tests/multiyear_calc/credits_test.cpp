// Credit points and the allowed amounts of the percentage credits of
// 1999-2003, worked by hand: the spouse's and the children's points by the
// mode of assessment, the young person's point, dependants against the gift
// to an institution, donations, shift work, the spouse's own credits, and
// the frontier of the Negev rates of 2003.
#include <gtest/gtest.h>

#include <functional>

#include "tests/multiyear_calc/calc_fixture.h"

namespace multiyear::calctest {
namespace {

using plat::Date;
using plat::DateSerial;

// A point is worth 2172 in 2003.
constexpr double kPoint2003 = 2172;
// The worth of a point in each year of the period.
constexpr double pointOf(int32_t year) {
    return year == 1999 ? 1980 : year == 2000 ? 2004 : year == 2001 ? 2016 : year == 2002 ? 2040 : kPoint2003;
}

// The points of each line by the mode the return is assessed in. A couple
// with both incomes above 25 points (54300) is assessed separately (mode 2);
// with dependent incomes and no property of her own, jointly (4); a wife's
// income at or below 10 points with children (21720) is disregarded (0); a
// wife without income leaves the husband alone assessed (1).
TEST(CreditPoints, SpouseAndChildrenByMode) {
    struct Case {
        const char* what;
        std::function<void(Return&)> set;
        int32_t mode;
        double p020M, p021M, p021AM, p025M, p027M, p026M, p020F, p027F;
        int32_t year = 2003;
    };
    const Case cases[] = {
        {"separate: his resident points; hers with the half point and the children",
         [](Return& r) { r.couple(); r.y().N158 = 100000; r.y().N172 = 80000; r.nk().N027 = 2; },
         2, 2.25, 0, 0, 0, 0, 0, 2.75, 2},
        {"joint with children: a spouse's point and two for her work; no children's points",
         [](Return& r) { r.couple(); r.kl().isTlutYes = true; r.y().N158 = 100000; r.y().N172 = 30000; r.nk().N027 = 2; },
         4, 2.25, 1, 2, 0, 0, 0, 0, 0},
        {"joint without children: 1.75 for her work",
         [](Return& r) { r.couple(); r.kl().isTlutYes = true; r.y().N158 = 100000; r.y().N172 = 30000; },
         4, 2.25, 1, 1.75, 0, 0, 0, 0, 0},
        {"her income disregarded: the spouse's point, none for her work",
         [](Return& r) { r.couple(); r.y().N158 = 100000; r.y().N172 = 10000; r.nk().N027 = 2; },
         0, 2.25, 1, 0, 0, 0, 0, 0, 0},
        {"housewife helping to earn, with children: 1.75",
         [](Return& r) { r.couple(); r.y().N158 = 100000; r.nk().N025 = true; r.nk().N027 = 1; r.nk().N127 = 1; },
         1, 2.25, 1, 0, 1.75, 0, 0, 0, 0},
        {"housewife helping to earn, without children: 1.5",
         [](Return& r) { r.couple(); r.y().N158 = 100000; r.nk().N025 = true; },
         1, 2.25, 1, 0, 1.5, 0, 0, 0, 0},
        {"the general page's helping spouse counts as item 48",
         [](Return& r) { r.couple(); r.y().N158 = 100000; r.kl().isBZOzer = true; },
         1, 2.25, 1, 0, 1.5, 0, 0, 0, 0},
        {"a registered woman assessed separately: the half point and the children are hers",
         [](Return& r) {
             r.couple(); r.p().isFemale = true; r.y().N158 = 100000; r.y().N172 = 80000;
             r.nk().N027 = 2; r.nk().N127 = 1;
         },
         2, 2.75, 0, 0, 0, 2.5, 0, 2.25, 0},
        {"a single father: the children and the single parent's point",
         [](Return& r) { r.singleMan(); r.y().N158 = 100000; r.nk().N027 = 1; r.nk().N127 = 1; },
         1, 2.25, 0, 0, 0, 1.5, 1, 0, 0},
        {"a woman not resident: the half point alone",
         [](Return& r) { r.singleMan(); r.nk().N020 = false; r.p().isFemale = true; r.y().N158 = 100000; },
         1, 0.5, 0, 0, 0, 0, 0, 0, 0},
        // A housewife without income: the spouse's point comes from item 47
        // alone (1 x 1980 in 1999); without it ticked there is none.
        {"1999: the spouse ticked, she without income",
         [](Return& r) { r.couple(); r.y().N158 = 100000; r.nk().N021 = true; },
         1, 2.25, 1, 0, 0, 0, 0, 0, 0, 1999},
        // Divorced: no spouse items; the child is his (1 point), but with a
        // spouse ticked he is no single parent.
        {"2001: a divorced father with a spouse ticked",
         [](Return& r) {
             r.singleMan(); r.p().isRavak = false; r.p().isGarush = true;
             r.y().N158 = 100000; r.nk().N027 = 1; r.nk().N021 = true;
         },
         1, 2.25, 0, 0, 0, 1, 0, 0, 0, 2001},
        // A married woman registered, assessed jointly: her own 2.75, the
        // spouse's point, 2 for his work with children; her two children give
        // no points in the joint mode (not 2 x 2004).
        {"2000: a married registered woman assessed jointly",
         [](Return& r) {
             r.couple(); r.p().isFemale = true; r.kl().isTlutYes = true;
             r.y().N158 = 100000; r.y().N172 = 30000; r.nk().N027 = 2;
         },
         4, 2.75, 1, 2, 0, 0, 0, 0, 0, 2000},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        c.set(r);
        r.compute();
        const auto& z = r.cz();
        EXPECT_EQ(r.s().CalcMode, c.mode) << c.what;
        EXPECT_DOUBLE_EQ(z.NEKUDA_020M, c.p020M) << c.what;
        EXPECT_DOUBLE_EQ(z.NEKUDA_021M, c.p021M) << c.what;
        EXPECT_DOUBLE_EQ(z.NEKUDA_021AM, c.p021AM) << c.what;
        EXPECT_DOUBLE_EQ(z.NEKUDA_025M, c.p025M) << c.what;
        EXPECT_DOUBLE_EQ(z.NEKUDA_027M, c.p027M) << c.what;
        EXPECT_DOUBLE_EQ(z.NEKUDA_026M, c.p026M) << c.what;
        EXPECT_DOUBLE_EQ(z.NEKUDA_020F, c.p020F) << c.what;
        EXPECT_DOUBLE_EQ(z.NEKUDA_027F, c.p027F) << c.what;
        const double point = pointOf(c.year);
        EXPECT_DOUBLE_EQ(z.ZIKUY_021M, c.p021M * point) << c.what;
        EXPECT_DOUBLE_EQ(z.ZIKUY_021AM, c.p021AM * point) << c.what;
        EXPECT_DOUBLE_EQ(z.ZIKUY_025M, c.p025M * point) << c.what;
        EXPECT_DOUBLE_EQ(z.ZIKUY_027M, c.p027M * point) << c.what;
        EXPECT_DOUBLE_EQ(z.ZIKUY_026M, c.p026M * point) << c.what;
        EXPECT_DOUBLE_EQ(z.ZIKUY_020F, c.p020F * point) << c.what;
    }
}

// One point for a young person of 16 or 17 in the tax year, by the year of
// birth of either spouse.
TEST(CreditPoints, YouthPointAtSixteenAndSeventeen) {
    struct Case { Date birthM, birthF; double points; };
    const Case cases[] = {
        {DateSerial(1987, 12, 31), Date{}, 1},  // 16 in 2003
        {DateSerial(1986, 1, 1), Date{}, 1},    // 17
        {DateSerial(1985, 6, 1), Date{}, 0},    // 18
        {DateSerial(1988, 1, 1), Date{}, 0},    // 15
        {DateSerial(1960, 1, 1), DateSerial(1986, 5, 5), 1},
        {Date{}, Date{}, 0},
    };
    for (const Case& c : cases) {
        Return r(2003);
        r.couple();
        r.p().BirthDateM = c.birthM;
        r.p().BirthDateF = c.birthF;
        r.y().N158 = 50000;
        r.compute();
        EXPECT_DOUBLE_EQ(r.cz().NEKUDA_020AM, c.points) << plat::format(c.birthM);
        EXPECT_DOUBLE_EQ(r.cz().ZIKUY_020AM, c.points * kPoint2003) << plat::format(c.birthM);
    }
}

// Two points for each incapacitated dependant of a resident; in the modes
// assessed as one all go to the registered spouse.
TEST(CreditPoints, DependantsGoToTheRegisteredSpouseUnlessSeparate) {
    struct Case { bool separate, resident; double p023, p131; };
    for (const Case& c : {Case{false, true, 4, 0}, Case{true, true, 2, 2}, Case{false, false, 0, 0}}) {
        Return r(2003);
        r.couple();
        r.nk().N020 = c.resident;
        r.y().N158 = 100000;
        r.y().N172 = c.separate ? 80000 : 30000;
        r.kl().isTlutYes = !c.separate;
        r.nk().N023 = 1;
        r.nk().N131 = 1;
        r.compute();
        EXPECT_EQ(r.s().CalcMode, c.separate ? 2 : 4);
        EXPECT_DOUBLE_EQ(r.cz().NEKUDA_023, c.p023) << c.separate << c.resident;
        EXPECT_DOUBLE_EQ(r.cz().NEKUDA_131, c.p131) << c.separate << c.resident;
        EXPECT_DOUBLE_EQ(r.cz().ZIKUY_023, c.p023 * kPoint2003) << c.separate << c.resident;
        EXPECT_DOUBLE_EQ(r.cz().ZIKUY_131, c.p131 * kPoint2003) << c.separate << c.resident;
    }
}

// Upkeep of a relative in an institution: the amount above 12.5 % of the
// taxable income (here 100000: 12500), credited at 35 % when that is more
// than the dependants' points (one dependant: 2 x 2172 = 4344); else the points stay.
TEST(Credits, InstitutionAgainstTheDependantsPoints) {
    struct Case { int16_t dependants; int32_t paid, allowed, credit; double pointsCredit; };
    const Case cases[] = {
        {0, 20000, 7500, 2625, 0},          // 7500 x 35 % = 2625 > 0
        {1, 20000, 0, 0, 4344},             // 2625 < 4344: the points
        {1, 30000, 17500, 6125, 0},         // 6125 > 4344: the gift, the points' credit dropped
        {1, 24911, 0, 0, 4344},             // 12411 x 35 % = 4343.85 -> 4344, equal: the points
        {0, 10000, 0, 0, 0},                // below 12.5 %
    };
    for (const Case& c : cases) {
        Return r(2003);
        r.singleMan();
        r.y().N158 = 100000;
        r.nk().N023 = c.dependants;
        r.z().N132 = c.paid;
        r.compute();
        EXPECT_EQ(r.cz().HUTAR_132, c.allowed) << c.paid;
        EXPECT_EQ(r.cz().ZIKUY_132, c.credit) << c.paid;
        EXPECT_EQ(r.cz().RATE_132, 35);
        EXPECT_DOUBLE_EQ(r.cz().ZIKUY_023, c.pointsCredit) << c.paid;
        EXPECT_DOUBLE_EQ(r.cz().NEKUDA_023, 2.0 * c.dependants) << c.paid;
    }
}

// Donations: at most half the income base less research and films, at most
// 30 % of the taxable income and the year's ceiling, nothing below the year's
// floor; credited at 35 %. 2003: floor 370, ceiling 2156000; 1999: ceiling 480000.
TEST(Credits, DonationsWithinTheirLimits) {
    struct Case { int32_t year, N150, N158, N005, paid, allowed, credit; };
    const Case cases[] = {
        // half 50000; 30 % of 100000 = 30000; credit 10500.
        {2003, 0, 100000, 0, 40000, 30000, 10500},
        // research 40000: half 50000 - 40000 = 10000; 30 % of 60000 = 18000.
        {2003, 100000, 0, 40000, 40000, 10000, 3500},
        {2003, 0, 100000, 0, 369, 0, 0},
        {2003, 0, 100000, 0, 370, 370, 130},  // 129.5 to the even 130
        // 1999: 30 % of 4000000 = 1200000, cut to the ceiling 480000.
        {1999, 0, 4000000, 0, 600000, 480000, 168000},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        r.singleMan();
        r.y().N150 = c.N150;
        r.y().N158 = c.N158;
        r.n().N005 = c.N005;
        r.z().N037 = c.paid;
        r.compute();
        EXPECT_EQ(r.cz().HUTAR_037, c.allowed) << c.year << " " << c.paid;
        EXPECT_EQ(r.cz().RATE_037, 35);
        EXPECT_EQ(r.cz().ZIKUY_037, c.credit) << c.year << " " << c.paid;
    }
}

// Commemoration of a fallen soldier: the whole amount, credited at 30 %.
TEST(Credits, CommemorationAtThirtyPercent) {
    Return r(2003);
    r.singleMan();
    r.y().N158 = 100000;
    r.z().N143 = 1000;
    r.compute();
    EXPECT_EQ(r.cz().HUTAR_143, 1000);
    EXPECT_EQ(r.cz().RATE_143, 30);
    EXPECT_EQ(r.cz().ZIKUY_143, 300);
}

// Shift work: the shift-work income within the ceiling of salary and shift
// work, at most the greatest credit over 15 %; credited at 15 %.
// 2003: ceiling 104880, greatest credit 9180 (9180 / 0.15 = 61200);
// 2000: 96840 and 8520 (56800).
TEST(Credits, ShiftWorkCeiling) {
    struct Case { int32_t year, salary, shifts, allowed, credit; };
    const Case cases[] = {
        {2003, 50000, 40000, 40000, 6000},  // 90000 within 104880
        {2003, 80000, 40000, 24880, 3732},  // 120000 - 104880 = 15120 over
        {2003, 0, 80000, 61200, 9180},      // the greatest credit
        {2003, 110000, 5000, 0, 0},         // salary alone above the ceiling
        {2000, 0, 70000, 56800, 8520},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        r.singleMan();
        r.y().N158 = c.salary;
        r.y().N068 = c.shifts;
        r.compute();
        EXPECT_EQ(r.cz().HUTAR_MishmarotM, c.allowed) << c.year << " " << c.salary;
        EXPECT_EQ(r.cz().MishmarotM, c.shifts) << c.year;
        EXPECT_EQ(r.cz().ZIKUY_MishmarotM, c.credit) << c.year << " " << c.salary;
    }
}

// The spouse's own credits when assessed separately, 2003. Her points: 2.25
// resident + 0.5 woman + 2 children; immigrant of 15 March 2002: months 10 to
// 17 of the stay at 1/4 and 18 to 21 at 1/6 = 2 2/3; discharged in July 2003
// after 24 months: 5/12 doubled = 10/12. 8.25 points x 2172 = 17919.
// Her deposits as an employee 5000 within 5 % of the entitling income
// (121200 x 5 % = 6060): 25 % = 1250. Donations 50000 within 30 % of 200000:
// 35 % = 17500. Commemoration 1000 at 30 % = 300. Credits 36969, all used
// against her tax on 200000.
TEST(Credits, TheSpousesOwnCreditsWhenAssessedSeparately) {
    Return r(2003);
    r.couple();
    r.y().N158 = 100000;
    r.y().N172 = 200000;
    r.nk().N027 = 2;
    r.nk().OleDateF = DateSerial(2002, 3, 15);
    r.nk().N324 = DateSerial(2003, 7, 10);
    r.nk().N124 = 24;
    r.z().N081 = 5000;
    r.z().N237 = 50000;
    r.z().N144 = 1000;
    r.compute();
    const auto& z = r.cz();
    ASSERT_EQ(r.s().CalcMode, 2);
    EXPECT_DOUBLE_EQ(z.NEKUDA_020F, 2.75);
    EXPECT_DOUBLE_EQ(z.NEKUDA_027F, 2);
    EXPECT_NEAR(z.NEKUDA_OleF, 8 * 0.25 + 4.0 / 6, 1e-12);
    EXPECT_NEAR(z.NEKUDA_324, 10.0 / 12, 1e-12);
    EXPECT_NEAR(z.ZIKUY_324, 10.0 / 12 * kPoint2003, 1e-9);
    EXPECT_EQ(z.HUTAR_086, 0);
    EXPECT_EQ(z.HUTAR_081, 5000);
    EXPECT_EQ(z.ZIKUY_081, 1250);
    EXPECT_EQ(z.HUTAR_237, 50000);
    EXPECT_EQ(z.ZIKUY_237, 17500);
    EXPECT_EQ(z.HUTAR_144, 1000);
    EXPECT_EQ(z.ZIKUY_144, 300);
    EXPECT_EQ(z.ZIKUY_ODEF_F, 0);
    EXPECT_EQ(r.main().ZikuimF, 17919 + 1250 + 17500 + 300);
    EXPECT_EQ(z.ZIKUY_TTL_F, 36969);
    EXPECT_EQ(r.main().MasMagiaF, r.main().MasBrutoF - 36969);
    // None of these is the registered spouse's.
    EXPECT_DOUBLE_EQ(z.NEKUDA_224, 0);
    EXPECT_EQ(z.HUTAR_037, 0);
}

// The spouse's shift work, and her pension deposits as an employee before
// her life insurance: the ceiling 5 % of 90000 = 4500.
TEST(Credits, TheSpousesShiftWorkAndDeposits) {
    Return r(2003);
    r.couple();
    r.y().N158 = 100000;
    r.y().N172 = 60000;
    r.y().N069 = 30000;  // 90000 within 104880
    r.z().N086 = 3000;
    r.z().N081 = 5000;
    r.compute();
    ASSERT_EQ(r.s().CalcMode, 2);
    EXPECT_EQ(r.cz().HUTAR_MishmarotF, 30000);
    EXPECT_EQ(r.cz().ZIKUY_MishmarotF, 4500);
    EXPECT_EQ(r.cz().HUTAR_086, 3000);
    EXPECT_EQ(r.cz().HUTAR_081, 1500);  // what 3000 leaves of 4500
    EXPECT_EQ(r.cz().HUTAR_MishmarotM, 0);
}

// The Negev credit of 2003: below 12 % the allowed amount (at most 131280) is
// halved. 200000 of salary: 11 % of 65640 = 7220.4 -> 7220; 13 % of 131280 =
// 17066.4 -> 17066.
TEST(Credits, NegevRatesBelowTwelvePercentAreHalvedIn2003) {
    struct Case { int16_t rate; int32_t allowed, credit; };
    for (const Case& c : {Case{11, 65640, 7220}, Case{13, 131280, 17066}, Case{8, 65640, 5251}}) {
        Return r(2003);
        r.singleMan();
        r.y().N158 = 200000;
        r.z().NegevM = c.rate;
        r.compute();
        EXPECT_EQ(r.cz().NegevM, 200000) << c.rate;
        EXPECT_EQ(r.cz().HUTAR_NegevM, c.allowed) << c.rate;
        EXPECT_EQ(r.cz().RATE_NegevM, c.rate);
        EXPECT_EQ(r.cz().ZIKUY_NegevM, c.credit) << c.rate;
    }
}

}  // namespace
}  // namespace multiyear::calctest
