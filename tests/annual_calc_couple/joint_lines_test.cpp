// The couple's joint lines (the column of both spouses) and the capital gains
// of page 4 are taxed once, to exactly one spouse: to the spouse only where
// the pass computes her own stage and she earns more from personal exertion;
// otherwise to the registered spouse. A loss counts as no income, so it never
// moves them. Each figure is worked by hand below; brackets of 2019 are
// 75,720 / 108,600 / 174,360 / 242,400 at 10 / 14 / 20 / 31 %, then 35 %, the
// income not from personal exertion starts at 31 % (the A-brackets, 31 % up to
// 242,400), and a credit point is worth 2,616 (2018: 74,880 / 107,400 /
// 172,320 / 239,520, A-brackets 31 % up to 239,520, a point 2,592).
// Points: a resident 2.25, a woman 0.5 more (2.75), the working spouse of a
// joint computation 1.75.
#include <gtest/gtest.h>

#include "tests/annual_calc_couple/couple_fixture.h"

namespace annual::coupletest {
namespace {

// Single man: business income (line 150) B, a real gain at 25 % (taxed with
// line 212 at 30 %) of 100,000 and a taxable inflationary amount of 20,000.
void singleWithGains(Return& r, int32_t business) {
    r.singleMan();
    r.y().N150 = business;
    r.pt().Reali25 = 100000;
    r.pt().Infla = 20000;
}

// Single man: line 150 B, joint rent (059) 200,000, joint interest on
// securities (060, 15 %) 50,000 and a real gain up to 2002 (regular rate) 30,000.
void singleWithJointColumn(Return& r, int32_t business) {
    r.singleMan();
    r.y().N150 = business;
    r.y().N059 = 200000;
    r.r().N060 = 50000;
    r.pt().Reali = 30000;
}

// A married couple, the spouse without income: line 150 B, joint rent 200,000
// and a real gain at 25 % of 100,000.
void coupleWithJointLines(Return& r, int32_t business, bool wifeRegistered) {
    if (wifeRegistered)
        r.coupleWifeRegistered();
    else
        r.coupleHusbandRegistered();
    r.y().N150 = business;
    r.y().N059 = 200000;
    r.pt().Reali25 = 100000;
}

// What a loss in the registered spouse's column or a computation without the
// spouse's stage left untaxed: each case's joint lines are now taxed. Today
// the first four give a tax of 0, the others tax the couple without them.
TEST(JointLines, ALossNeverMovesThemAndTheyAreTaxedOnce) {
    const Case cases[] = {
        // -1 becomes a loss of 1 set off against the 30 % gain: 99,999 at 30 %
        // = 29,999.7 -> 30,000; 20,000 at 10 % = 2,000; 32,000 - 2.25 points.
        {"single, a loss of 1 and page 4's gains",
         [](Return& r) { singleWithGains(r, -1); },
         {1, 32000, 0, 26114, 0}, {1, 32000, 0, 26168, 0}},
        // Regular income 200,000 + 30,000 less the loss of 10,000 = 220,000,
        // all not from personal exertion: 31 % = 68,200; the interest 50,000 at
        // 15 % = 7,500; 75,700 - 2.25 points.
        {"single, a loss of 10,000 and the joint column",
         [](Return& r) { singleWithJointColumn(r, -10000); },
         {1, 75700, 0, 69814, 0}, {1, 75700, 0, 69868, 0}},
        // The loss does not give the joint lines to the spouse, so she has no
        // income: single computation. 200,000 - 10,000 = 190,000 at 31 % =
        // 58,900; the gain 100,000 at 30 % = 30,000; 88,900 - 2.25 points.
        // Today: joint computation, tax 0.
        {"married, the spouse without income, a loss of 10,000",
         [](Return& r) { coupleWithJointLines(r, -10000, false); },
         {1, 88900, 0, 83014, 0}, {1, 88900, 0, 83068, 0}},
        // The same with the registered spouse a woman: 88,900 - 2.75 points.
        {"the same, the registered spouse a woman",
         [](Return& r) { coupleWithJointLines(r, -10000, true); },
         {1, 88900, 0, 81706, 0}, {1, 88900, 0, 81772, 0}},
        // The wife's salary 15,000 is more than his (none), but with the joint
        // rent 5,000 her income, 20,000, is below the floor (8.75 points =
        // 22,890; 2018: 22,680): mode 0, where only he is computed, so the rent
        // is his: his rent 100,000 + 5,000 at 31 % = 32,550 - 2.25 points (the
        // working wife's points are not given in mode 0). Today: 31,000.
        {"mode 0, the spouse earning more",
         [](Return& r) {
             r.coupleHusbandRegistered();
             r.y().N201 = 100000;
             r.y().N172 = 15000;
             r.y().N059 = 5000;
         },
         {0, 32550, 0, 26664, 0}, {0, 32550, 0, 26718, 0}},
        // Dependent incomes: his loss 50,000, her salary 30,000 and rent
        // 80,000, joint rent 100,000 (the joint lines go with neither loss nor
        // merge to her). Separate on property (mode 3): he 30,000 - 50,000 +
        // 100,000 = 80,000 at 31 % = 24,800 - 2.25 points; she 80,000 at 31 %
        // = 24,800 - 2.75 points (7,194; 2018: 7,128). Joint: 160,000 at 31 % =
        // 49,600 - 4 points (10,464; 2018: 10,368) = 39,136 (2018: 39,232),
        // more than 18,914 + 17,606 = 36,520 (2018: 18,968 + 17,672 = 36,640).
        // Today: joint, the joint rent taxed nowhere (60,000 at 31 %).
        {"separate on property, the merged exertion income a loss",
         [](Return& r) {
             r.coupleHusbandRegistered();
             r.kl().isTlutYes = true;
             r.y().N150 = -50000;
             r.y().N172 = 30000;
             r.y().N301 = 80000;
             r.y().N059 = 100000;
         },
         {3, 24800, 24800, 18914, 17606}, {3, 24800, 24800, 18968, 17672}},
        // His loss 10,000, her rent 80,000 and no exertion income, joint rent
        // 100,000: the joint rent is his, so both regular totals, 90,000 and
        // 80,000, are above 25 points (65,400; 2018: 64,800) and only the
        // separate computation runs: he 90,000 at 31 % = 27,900 - 2.25 points;
        // she 24,800 - 2.75 points. Today: joint, the joint rent taxed nowhere.
        {"separate, the registered spouse's loss and the spouse without exertion income",
         [](Return& r) {
             r.coupleHusbandRegistered();
             r.y().N150 = -10000;
             r.y().N301 = 80000;
             r.y().N059 = 100000;
         },
         {2, 27900, 24800, 22014, 17606}, {2, 27900, 24800, 22068, 17672}},
    };
    for (const Case& c : cases) run(c);
}

// Returns whose joint lines were taxed right before: the same figures, each
// also worked by hand.
TEST(JointLines, WithoutALossOrWithASpouseEarningMoreTheFiguresStay) {
    const Case cases[] = {
        // 100,000 at 30 % + 20,000 at 10 % = 32,000 - 2.25 points.
        {"single without a loss, page 4's gains",
         [](Return& r) { singleWithGains(r, 0); },
         {1, 32000, 0, 26114, 0}, {1, 32000, 0, 26168, 0}},
        // 230,000 at 31 % = 71,300 + 7,500 = 78,800 - 2.25 points.
        {"single without a loss, the joint column",
         [](Return& r) { singleWithJointColumn(r, 0); },
         {1, 78800, 0, 72914, 0}, {1, 78800, 0, 72968, 0}},
        // 200,000 at 31 % = 62,000 + 30,000 = 92,000 - 2.25 (2.75) points.
        {"married, the spouse without income, no loss",
         [](Return& r) { coupleWithJointLines(r, 0, false); },
         {1, 92000, 0, 86114, 0}, {1, 92000, 0, 86168, 0}},
        {"the same, the registered spouse a woman",
         [](Return& r) { coupleWithJointLines(r, 0, true); },
         {1, 92000, 0, 84806, 0}, {1, 92000, 0, 84872, 0}},
        // His loss 10,000, her salary 100,000: she earns more, so the joint
        // lines are hers where she is computed alone and the couple's in the
        // joint computation. Joint: 90,000 from exertion: 7,572 + 14,280 at 14 %
        // (1,999) and the rent stacked on it, 152,400 at 31 % (47,244) and
        // 47,600 at 35 % (16,660): 73,475 + the gain 30,000 = 103,475 - 4
        // points (10,464) = 93,011. 2018: 7,488 + 15,120 at 14 % (2,117) +
        // 149,520 at 31 % (46,351) + 50,480 at 35 % (17,668) = 73,624 + 30,000
        // = 103,624 - 10,368 = 93,256. Separate: he 0; she 7,572 + 3,399 +
        // 44,144 + 20,160 + 30,000 = 105,275 - 7,194 = 98,081 (2018: 105,424 -
        // 7,128 = 98,296): the joint computation is cheaper.
        {"the spouse earning more than a loss",
         [](Return& r) {
             coupleWithJointLines(r, -10000, false);
             r.y().N172 = 100000;
         },
         {4, 103475, 0, 93011, 0}, {4, 103624, 0, 93256, 0}},
        // The same, the registered spouse a woman: 4.5 points (11,772; 2018: 11,664).
        {"the same, the registered spouse a woman",
         [](Return& r) {
             coupleWithJointLines(r, -10000, true);
             r.y().N172 = 100000;
         },
         {4, 103475, 0, 91703, 0}, {4, 103624, 0, 91960, 0}},
    };
    for (const Case& c : cases) run(c);
}

// The national-insurance estimate counts the joint lines with the same
// spouse: with his loss and no income of hers, the joint rent is his income
// not from work, not hers.
TEST(JointLines, TheNationalInsuranceEstimateCountsThemWithTheSameSpouse) {
    Return r(2019);
    coupleWithJointLines(r, -10000, false);
    r.compute();
    EXPECT_EQ(r.bl().BLM_HEINO, 200000);
    EXPECT_EQ(r.bl().BLF_HEINO, 0);
}

}  // namespace
}  // namespace annual::coupletest
