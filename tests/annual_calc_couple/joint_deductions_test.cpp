// The joint computation deducts every amount that page 3 shows as allowed,
// once, in the lap that computes the couple's tax: the loss-of-working-capacity
// insurance of each spouse (lines 112 and 113) and the spouse's study fund
// (line 137), each allowed in the first lap on that spouse's own income.
// A deduction that the couple's income cannot take is shown as not set off.
// Brackets and points as in joint_lines_test.cpp: 2019 75,720 / 108,600 /
// 174,360 at 10 / 14 / 20 %, then 31 %; 2018 74,880 / 107,400 / 172,320.
// Tax up to the third bracket's top: 7,572 + 4,603 + 13,152 = 25,327 (2018:
// 7,488 + 4,553 + 12,984 = 25,025). The joint computation gives 2.25 points
// and 1.75 for the working wife: 4 points, 10,464 (2018: 10,368).
#include <gtest/gtest.h>

#include "tests/annual_calc_couple/couple_fixture.h"

namespace annual::coupletest {
namespace {

// His business 200,000; her business 20,000 and salary 10,000.
void couple(Return& r) {
    r.coupleHusbandRegistered();
    r.y().N150 = 200000;
    r.y().N170 = 20000;
    r.y().N172 = 10000;
}

// The same with dependent incomes and no other income of hers: only the
// joint computation runs.
void dependentCouple(Return& r) {
    couple(r);
    r.kl().isTlutYes = true;
}

// The first lap allows his insurance 2.5 % x 200,000 = 5,000 (all he paid
// of 5,000), her study fund 2,000 - 2.5 % x 20,000 = 1,500, at most 4.5 % x
// 20,000 = 900, and her insurance 2.5 % x 30,000 = 750 (of 1,000 paid).
TEST(JointDeductions, EveryAmountPageThreeAllowsIsSetOff) {
    const Case cases[] = {
        // Her oil investment 60,000 makes the joint computation the cheaper.
        // 230,000 less 60,000, 5,000 and 900 = 164,100: 25,327 - 13,152 +
        // 55,500 at 20 % (11,100) = 23,275 - 10,464 = 12,811. 2018: 7,488 +
        // 4,553 + 56,700 at 20 % (11,340) = 23,381 - 10,368 = 13,013.
        // Separate: he 195,000: 25,327 + 20,640 at 31 % (6,398) = 31,725 -
        // 5,886 = 25,839; she nothing to tax. Today: 164,100 + 5,900 =
        // 170,000, tax 24,455 (2018: 24,561), and page 3 shows 5,900 set off
        // against special-rate income the couple does not have.
        {"his insurance, her study fund and oil investment",
         [](Return& r) {
             couple(r);
             r.n().N112 = 5000;
             r.n().N137 = 2000;
             r.n().N117 = 60000;
         },
         {4, 23275, 0, 12811, 0, 65900, 65900, 0, 0}, {4, 23381, 0, 13013, 0, 65900, 65900, 0, 0}},
        // 230,000 - 5,000 = 225,000: 25,327 + 50,640 at 31 % (15,698) = 41,025
        // - 10,464 = 30,561. 2018: 25,025 + 52,680 at 31 % (16,331) = 41,356 -
        // 10,368 = 30,988. Today: 42,575 (2018: 42,906) on 230,000.
        {"his insurance alone",
         [](Return& r) {
             dependentCouple(r);
             r.n().N112 = 5000;
         },
         {4, 41025, 0, 30561, 0, 5000, 5000, 0, 0}, {4, 41356, 0, 30988, 0, 5000, 5000, 0, 0}},
        // 229,100: 25,327 + 54,740 at 31 % (16,969) = 42,296 - 10,464 =
        // 31,832. 2018: 25,025 + 56,780 at 31 % (17,602) = 42,627 - 10,368 = 32,259.
        {"her study fund alone",
         [](Return& r) {
             dependentCouple(r);
             r.n().N137 = 2000;
         },
         {4, 42296, 0, 31832, 0, 900, 900, 0, 0}, {4, 42627, 0, 32259, 0, 900, 900, 0, 0}},
        // Her insurance joins his on page 3 (the couple's, 750). 229,250:
        // 25,327 + 54,890 at 31 % (17,016) = 42,343 - 10,464 = 31,879. 2018:
        // 25,025 + 56,930 at 31 % (17,648) = 42,673 - 10,368 = 32,305. Today:
        // 42,575, and page 3 shows her 750 set off against special-rate income.
        {"her insurance alone",
         [](Return& r) {
             dependentCouple(r);
             r.n().N113 = 1000;
         },
         {4, 42343, 0, 31879, 0, 750, 750, 0, 0}, {4, 42673, 0, 32305, 0, 750, 750, 0, 0}},
        // His business 50,000 with insurance paid 2,000 (2.5 % = 1,250
        // allowed), her business 30,000 and oil investment 100,000: the couple's
        // 80,000 takes 80,000 of the 101,250; 21,250 is left over (today
        // 20,000 left over and 1,250 shown as set off against nothing).
        {"more deductions than income",
         [](Return& r) {
             r.coupleHusbandRegistered();
             r.kl().isTlutYes = true;
             r.y().N150 = 50000;
             r.n().N112 = 2000;
             r.y().N170 = 30000;
             r.n().N117 = 100000;
         },
         {4, 0, 0, 0, 0, 101250, 80000, 0, 21250}, {4, 0, 0, 0, 0, 101250, 80000, 0, 21250}},
    };
    for (const Case& c : cases) run(c);
}

// The joint computation without those lines, and the separate computation
// with them, keep their figures (each also worked by hand).
TEST(JointDeductions, OtherReturnsKeepTheirFigures) {
    const Case cases[] = {
        // 230,000 - 60,000 = 170,000: 25,327 - 13,152 + 61,400 at 20 %
        // (12,280) = 24,455 - 10,464 = 13,991. 2018: 7,488 + 4,553 + 62,600 at
        // 20 % (12,520) = 24,561 - 10,368 = 14,193.
        {"joint, her oil investment only",
         [](Return& r) {
             couple(r);
             r.n().N117 = 60000;
         },
         {4, 24455, 0, 13991, 0, 60000, 60000, 0, 0}, {4, 24561, 0, 14193, 0, 60000, 60000, 0, 0}},
        // 230,000: 25,327 + 55,640 at 31 % (17,248) = 42,575 - 10,464 =
        // 32,111. 2018: 25,025 + 57,680 at 31 % (17,881) = 42,906 - 10,368 = 32,538.
        {"joint, no deduction",
         [](Return& r) { dependentCouple(r); },
         {4, 42575, 0, 32111, 0}, {4, 42906, 0, 32538, 0}},
        // Separate (the joint 41,025 - 10,464 is dearer): he 195,000, 31,725 -
        // 5,886 = 25,839 (2018: 25,025 + 22,680 at 31 % (7,031) = 32,056 -
        // 5,832 = 26,224); she 30,000 at 10 % = 3,000, below her 2.75 points.
        {"separate, his insurance",
         [](Return& r) {
             couple(r);
             r.n().N112 = 5000;
         },
         {2, 31725, 3000, 25839, 0, 5000, 5000, 0, 0}, {2, 32056, 3000, 26224, 0, 5000, 5000, 0, 0}},
        // He 200,000: 25,327 + 25,640 at 31 % (7,948) = 33,275 - 5,886 =
        // 27,389 (2018: 25,025 + 27,680 at 31 % (8,581) = 33,606 - 5,832 =
        // 27,774); she 29,100 at 10 % = 2,910 (her insurance: 29,250, 2,925).
        {"separate, her study fund",
         [](Return& r) {
             couple(r);
             r.n().N137 = 2000;
         },
         {2, 33275, 2910, 27389, 0, 0, 0, 0, 0, 900, 900, 0, 0},
         {2, 33606, 2910, 27774, 0, 0, 0, 0, 0, 900, 900, 0, 0}},
        {"separate, her insurance",
         [](Return& r) {
             couple(r);
             r.n().N113 = 1000;
         },
         {2, 33275, 2925, 27389, 0, 0, 0, 0, 0, 750, 750, 0, 0},
         {2, 33606, 2925, 27774, 0, 0, 0, 0, 0, 750, 750, 0, 0}},
    };
    for (const Case& c : cases) run(c);
}

// The couple's insurance stands on the registered spouse's side of page 3,
// as the couple's study fund does; each claimed column shows what was typed.
// Her insurance is 2.5 % of her income after her study fund, 29,100: 727.5 ->
// 728; the couple's 5,000 + 728 = 5,728, with the study fund 900: 6,628.
TEST(JointDeductions, PageThreeShowsTheCouplesAmountsOnTheRegisteredSpousesSide) {
    Return r(2019);
    dependentCouple(r);
    r.n().N112 = 5000;
    r.n().N113 = 1000;
    r.n().N137 = 2000;
    r.compute();
    const auto& n = r.out.Nikuim();
    EXPECT_EQ(n.N112S, 5000);
    EXPECT_EQ(n.N112H, 5728);
    EXPECT_EQ(n.N113S, 1000);
    EXPECT_EQ(n.N113H, 0);
    EXPECT_EQ(n.N136H, 900);
    EXPECT_EQ(n.N137S, 2000);
    EXPECT_EQ(n.N137H, 0);
    EXPECT_EQ(n.TTLM1, 6628);
    EXPECT_EQ(n.TTLM3, 6628);
    EXPECT_EQ(r.out.Main().NikuimM, 6628);
    EXPECT_EQ(n.TTLF1, 0);
}

}  // namespace
}  // namespace annual::coupletest
