// The couple's undivided items of 1999 to 2003 are taxed once, to exactly one
// spouse: to the spouse only where the pass computes her own stage and she
// earns more from personal exertion, a loss counting as no income; and the
// joint computation sets off the spouse's study fund that the deductions page
// shows as allowed. Every figure is worked by hand below. Property income is
// stacked on the exertion income from the third bracket (30 % in every year).
// Brackets (exertion income): 1999 23,040 / 45,960 / 121,200 / 219,600 at 10
// / 20 / 30 / 45 %, then 50 %; 2000 23,280 / 46,680 / 122,880 / 222,720; 2001
// 23,400 / 46,680 / 123,000 / 222,960; 2002 28,410 / 42,630 / 124,800 /
// 226,080; 2003 25,200 / 50,520 / 62,640 / 135,600 / 241,200 at 10 / 18 / 26
// / 27 / 30 / 45 %. A credit point: 1,980, 2,004, 2,016, 2,040, 2,172.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/multiyear_calc/calc_fixture.h"

namespace multiyear::calctest {
namespace {

constexpr std::array<int32_t, 5> kYears = {1999, 2000, 2001, 2002, 2003};

struct Want {
    int32_t mode, brutoM, brutoF, dueM, dueF;
    bool operator==(const Want&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Want& w) {
    return os << "{mode " << w.mode << ", before credits " << w.brutoM << "/" << w.brutoF << ", due " << w.dueM
              << "/" << w.dueF << "}";
}

struct Case {
    const char* what;
    std::function<void(Return&)> fill;
    std::array<Want, 5> want;  // 1999 to 2003
};

void run(const Case& c) {
    for (size_t i = 0; i < kYears.size(); ++i) {
        Return r(kYears[i]);
        c.fill(r);
        r.compute();
        const auto& m = r.main();
        EXPECT_EQ((Want{r.s().CalcMode, m.MasBrutoM, m.MasBrutoF, m.MasMagiaM, m.MasMagiaF}), c.want[i])
            << c.what << ", " << kYears[i];
    }
}

void wifeRegistered(Return& r) {
    r.couple();
    r.p().FirstNameM = "שרה";
    r.p().isFemale = true;
}

// Business income B, the couple's rent (059) 100,000 and a taxable
// inflationary amount of 20,000.
void withJointItems(Return& r, int32_t business) {
    r.y().N150 = business;
    r.r().N059 = 100000;
    r.pt().Infla = 20000;
}

// Today the first three give a tax of 0 in every year, the fourth leaves the
// couple's rent untaxed.
TEST(JointItems, ALossNeverMovesThemAndTheyAreTaxedOnce) {
    const Case cases[] = {
        // The rent less the loss of 1, 99,999 at 30 % = 29,999.7 -> 30,000, and
        // 20,000 at 10 % = 2,000: 32,000 - 2.25 points (4,455, 4,509, 4,536,
        // 4,590, 4,887).
        {"single, a loss of 1",
         [](Return& r) {
             r.singleMan();
             withJointItems(r, -1);
         },
         {{{1, 32000, 0, 27545, 0}, {1, 32000, 0, 27491, 0}, {1, 32000, 0, 27464, 0},
           {1, 32000, 0, 27410, 0}, {1, 32000, 0, 27113, 0}}}},
        // The loss does not give the items to the spouse, who has no income:
        // single computation. 100,000 - 10,000 = 90,000 at 30 % = 27,000 +
        // 2,000 = 29,000 - 2.25 points. Today: joint computation, tax 0.
        {"married, the spouse without income, a loss of 10,000",
         [](Return& r) {
             r.couple();
             withJointItems(r, -10000);
         },
         {{{1, 29000, 0, 24545, 0}, {1, 29000, 0, 24491, 0}, {1, 29000, 0, 24464, 0},
           {1, 29000, 0, 24410, 0}, {1, 29000, 0, 24113, 0}}}},
        // The same, the registered spouse a woman: 2.75 points (5,445, 5,511,
        // 5,544, 5,610, 5,973).
        {"the same, the registered spouse a woman",
         [](Return& r) {
             wifeRegistered(r);
             withJointItems(r, -10000);
         },
         {{{1, 29000, 0, 23555, 0}, {1, 29000, 0, 23489, 0}, {1, 29000, 0, 23456, 0},
           {1, 29000, 0, 23390, 0}, {1, 29000, 0, 23027, 0}}}},
        // Her salary 10,000 is more than his (none), but with the couple's rent
        // 5,000 her income, 15,000, is below the ceiling of the disregarded
        // spouse (8.75 points, 17,325 in 1999): mode 0, only he is computed,
        // so the rent is his: 100,000 + 5,000 at 30 % = 31,500 - 3.25 points
        // (2.25 and one for the spouse: 6,435, 6,513, 6,552, 6,630, 7,059).
        // Today: 30,000.
        {"mode 0, the spouse earning more",
         [](Return& r) {
             r.couple();
             r.r().N201 = 100000;
             r.y().N172 = 10000;
             r.r().N059 = 5000;
         },
         {{{0, 31500, 0, 25065, 0}, {0, 31500, 0, 24987, 0}, {0, 31500, 0, 24948, 0},
           {0, 31500, 0, 24870, 0}, {0, 31500, 0, 24441, 0}}}},
    };
    for (const Case& c : cases) run(c);
}

TEST(JointItems, WithoutALossOrWithASpouseEarningMoreTheFiguresStay) {
    const Case cases[] = {
        // 100,000 at 30 % + 2,000 = 32,000 - 2.25 points.
        {"single without a loss",
         [](Return& r) {
             r.singleMan();
             withJointItems(r, 0);
         },
         {{{1, 32000, 0, 27545, 0}, {1, 32000, 0, 27491, 0}, {1, 32000, 0, 27464, 0},
           {1, 32000, 0, 27410, 0}, {1, 32000, 0, 27113, 0}}}},
        {"married, the spouse without income, no loss",
         [](Return& r) {
             r.couple();
             withJointItems(r, 0);
         },
         {{{1, 32000, 0, 27545, 0}, {1, 32000, 0, 27491, 0}, {1, 32000, 0, 27464, 0},
           {1, 32000, 0, 27410, 0}, {1, 32000, 0, 27113, 0}}}},
        // His loss 10,000, her salary 100,000: joint, 90,000 from exertion and
        // the rent 100,000 stacked on it, + 2,000; 5 points (2.25, one for the
        // spouse, 1.75 for the working wife: 9,900, 10,020, 10,080, 10,200,
        // 10,860).
        // 1999: 2,304 + 4,584 + (44,040 + 31,200) at 30 % (22,572) + 68,800 at
        //   45 % (30,960) = 60,420.
        // 2000: 2,328 + 4,680 + 76,200 at 30 % (22,860) + 67,120 at 45 %
        //   (30,204) = 60,072.
        // 2001: 2,340 + 4,656 + 76,320 at 30 % (22,896) + 67,000 at 45 %
        //   (30,150) = 60,042.
        // 2002: 2,841 + 2,844 + 82,170 at 30 % (24,651) + 65,200 at 45 %
        //   (29,340) = 59,676.
        // 2003: 2,520 + 25,320 at 18 % (4,558) + 12,120 at 26 % (3,151) +
        //   27,360 at 27 % (7,387) + 45,600 at 30 % (13,680) + 54,400 at 45 %
        //   (24,480) = 55,776.
        {"the spouse earning more than a loss",
         [](Return& r) {
             r.couple();
             withJointItems(r, -10000);
             r.y().N172 = 100000;
         },
         {{{4, 62420, 0, 52520, 0}, {4, 62072, 0, 52052, 0}, {4, 62042, 0, 51962, 0},
           {4, 61676, 0, 51476, 0}, {4, 57776, 0, 46916, 0}}}},
    };
    for (const Case& c : cases) run(c);
}

// Dependent incomes, her income only from personal exertion: joint only. His
// business 200,000; her business 20,000 and salary 10,000 with a study fund of
// 2,000 - 2.5 % x 20,000 = 1,500, at most 4.5 % x 20,000 = 900. 5 points.
TEST(JointItems, TheJointComputationSetsOffTheSpousesStudyFund) {
    const auto fill = [](Return& r, int32_t studyFund) {
        r.couple();
        r.kl().isTlutYes = true;
        r.y().N150 = 200000;
        r.y().N170 = 20000;
        r.y().N172 = 10000;
        r.n().N137 = studyFund;
    };
    const Case cases[] = {
        // 230,000 - 900 = 229,100 from exertion:
        // 1999: 2,304 + 4,584 + 22,572 + 98,400 at 45 % (44,280) + 9,500 at
        //   50 % (4,750) = 78,490.
        // 2000: 2,328 + 4,680 + 22,860 + 99,840 at 45 % (44,928) + 6,380 at
        //   50 % (3,190) = 77,986.
        // 2001: 2,340 + 4,656 + 22,896 + 99,960 at 45 % (44,982) + 6,140 at
        //   50 % (3,070) = 77,944.
        // 2002: 2,841 + 2,844 + 24,651 + 101,280 at 45 % (45,576) + 3,020 at
        //   50 % (1,510) = 77,422.
        // 2003: 2,520 + 4,558 + 3,151 + 72,960 at 27 % (19,699) + 93,500 at
        //   45 % (42,075) = 72,003.
        // Today the 900 is shown but not set off: 78,940, 78,436, 78,394,
        // 77,872, 72,408 (the case below).
        {"her study fund",
         [&](Return& r) { fill(r, 2000); },
         {{{4, 78490, 0, 68590, 0}, {4, 77986, 0, 67966, 0}, {4, 77944, 0, 67864, 0},
           {4, 77422, 0, 67222, 0}, {4, 72003, 0, 61143, 0}}}},
        // Without it, 230,000: the top bracket 900 more (1999 to 2002 at 50 %,
        // 2003 at 45 %).
        {"no study fund",
         [&](Return& r) { fill(r, 0); },
         {{{4, 78940, 0, 69040, 0}, {4, 78436, 0, 68416, 0}, {4, 78394, 0, 68314, 0},
           {4, 77872, 0, 67672, 0}, {4, 72408, 0, 61548, 0}}}},
    };
    for (const Case& c : cases) run(c);

    Return r(2003);
    fill(r, 2000);
    r.compute();
    const auto& n = r.out.Nikuim();
    EXPECT_EQ(n.N136H, 900);
    EXPECT_EQ(n.N137H, 0);
    EXPECT_EQ(n.TTLM1, 900);
    EXPECT_EQ(n.TTLM3, 900);
    EXPECT_EQ(n.TTLM2, 0);
}

}  // namespace
}  // namespace multiyear::calctest
