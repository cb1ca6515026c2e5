// The choice of assessment mode, and what every computation leaves behind:
// the input pages as typed, the same pages from the same return, nothing
// half-done after an overflow.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/annual_calc/calc_fixture.h"

namespace annual::testing {
namespace {

const std::string kSingle = "חישוב יחיד";
const std::string kSeparate = "חישוב נפרד";
const std::string kProperty = "חישוב נפרד רכוש";
const std::string kJoint = "חישוב מאוחד";

struct ModeCase {
    const char* name;
    std::function<void(TestReturn&)> setup;
    int32_t mode;
    std::string title;
};

void married(TestReturn& r) {
    r.pratim.isNasuy = true;
    r.yegia.N158 = 100000;
}

TEST(ModeChoice, FollowsTheSpousesIncomeAndTheDeclaredDependence) {
    const ModeCase cases[] = {
        {"spouse without income", [](TestReturn& r) { married(r); }, 1, kSingle},
        {"spouse at the floor", [](TestReturn& r) { married(r); r.yegia.N172 = 22890; }, 0, kSingle},
        {"spouse one shekel above the floor: joint is cheaper",
         [](TestReturn& r) { married(r); r.yegia.N172 = 22891; }, 4, kJoint},
        {"with a child the floor is ten points",
         [](TestReturn& r) { married(r); r.nekudot.N260_5 = 1; r.yegia.N172 = 26160; }, 0, kSingle},
        {"one shekel above the floor with a child",
         [](TestReturn& r) { married(r); r.nekudot.N260_5 = 1; r.yegia.N172 = 26161; }, 4, kJoint},
        {"spouse's loss", [](TestReturn& r) { married(r); r.yegia.N170 = -5000; }, 0, kSingle},
        {"single with figures in the spouse's column",
         [](TestReturn& r) { married(r); r.pratim.isNasuy = false; r.pratim.isRavak = true;
                             r.yegia.N172 = 80000; }, 1, kSingle},
        {"widowed", [](TestReturn& r) { married(r); r.pratim.isAlman = true; r.yegia.N172 = 80000; },
         1, kSingle},
        {"equal tax keeps the separate computation",
         [](TestReturn& r) { married(r); r.yegia.N158 = 30000; r.yegia.N172 = 30000; }, 2, kSeparate},
        {"joint strictly cheaper",
         [](TestReturn& r) { married(r); r.yegia.N158 = 0; r.yegia.N150 = -40000;
                             r.yegia.N172 = 100000; }, 4, kJoint},
        {"both above the test amount: separate only",
         [](TestReturn& r) { married(r); r.yegia.N172 = 70000; }, 2, kSeparate},
        {"dependence, spouse without other income: joint only",
         [](TestReturn& r) { married(r); r.klaliim.isTlutYes = true; r.yegia.N172 = 50000; }, 4, kJoint},
        {"dependence, both above the test amount: property only",
         [](TestReturn& r) { married(r); r.klaliim.isTlutYes = true; r.yegia.N301 = 70000; }, 3,
         kProperty},
    };
    for (const auto& c : cases) {
        TestReturn r;
        c.setup(r);
        r.compute();
        EXPECT_EQ(r.s().CalcMode, c.mode) << c.name;
        EXPECT_EQ(r.caption, "ג.ט.ק. 2019 - ישראל כהן - " + c.title) << c.name;
    }
}

TEST(ModeChoice, DependentIncomesTakeTheJointComputationOnlyWhenItIsCheaper) {
    // A resident husband earning 100,000, his wife's salary 30,000 that joins
    // his in both computations, and her rent O (below 25 points, 65,400, so
    // both computations are worked and compared). Her income is above the
    // floor of 8.75 points (22,890) in every case.
    // Salaries of 130,000: 7,572 + 4,603 + 20 % x 21,400 (4,280) = 16,455.
    // The rent is stacked on them at 31 % in the joint computation, and taxed
    // alone from 31 % in hers.
    // Separate on property (mode 3): he 16,455 - 2.25 points (5,886) = 10,569;
    //   she 31 % x O - 2.75 points (7,194), never below 0.
    // Joint (mode 4): 16,455 + 31 % x O - 2.25 points - 1.75 for the working
    //   wife (10,464 in all).
    const struct {
        const char* what;
        int32_t rent;
        int32_t mode;
        int32_t dueM, dueF;
    } cases[] = {
        // 31 % x 10,000 = 3,100: joint 9,091, separate 10,569 + 0.
        {"joint cheaper", 10000, 4, 9091, 0},
        // 31 % x 30,000 = 9,300: joint 15,291, separate 10,569 + 2,106 = 12,675.
        {"separate cheaper", 30000, 3, 10569, 2106},
        // 31 % x 14,768 = 4,578.08 -> 4,578: joint 10,569, separate 10,569 + 0.
        {"equal: separate stays", 14768, 3, 10569, 0},
    };
    for (const auto& c : cases) {
        TestReturn r;
        married(r);
        r.klaliim.isTlutYes = true;
        r.yegia.N172 = 30000;
        r.yegia.N301 = c.rent;
        r.compute();
        EXPECT_EQ(r.s().CalcMode, c.mode) << c.what;
        EXPECT_EQ(r.main().MasMagiaM, c.dueM) << c.what;
        EXPECT_EQ(r.main().MasMagiaF, c.dueF) << c.what;
    }
}

TEST(ModeChoice, JointLinesGoToTheRegisteredSpouseOnATie) {
    TestReturn r;
    r.pratim.isNasuy = true;
    r.yegia.N158 = 40000;
    r.yegia.N172 = 40000;
    r.yegia.N059 = 10000;
    r.rechush.N061 = 5000;
    r.compute();
    EXPECT_EQ(r.s().TotalIncomeM, 55000);
    EXPECT_EQ(r.s().TotalIncomeF, 40000);
}

// Copies of every number of the eight result pages.
struct Pages {
    CMainValues main;
    CHachnasotValues hachnasot;
    CNikuimValues nikuim;
    CHishuvValues hishuv;
    CMeyuchadValues meyuchad;
    CZikuimValues zikuim;
    CTashlumimValues tashlumim;
    CBLValues bl;
    explicit Pages(const NishumOutput& o)
        : main(o.Main()), hachnasot(o.Hachnasot()), nikuim(o.Nikuim()), hishuv(o.Hishuv()),
          meyuchad(o.Meyuchad()), zikuim(o.Zikuim()), tashlumim(o.Tashlumim()), bl(o.BL()) {}
    bool operator==(const Pages&) const = default;
};

TEST(ModeChoice, EveryModeLeavesTheReturnAsTypedAndRepeatsItsResults) {
    const ModeCase cases[] = {
        {"single", [](TestReturn& r) { r.fillFullCouple(); r.pratim.isNasuy = false;
                                       r.pratim.isRavak = true; }, 1, kSingle},
        {"below the floor", [](TestReturn& r) { married(r); r.yegia.N172 = 10000;
                                                 r.nikuim.N245 = 5000; }, 0, kSingle},
        {"separate", [](TestReturn& r) { r.fillFullCouple(); }, 2, kSeparate},
        {"separate, property", [](TestReturn& r) { r.fillFullCouple(); r.klaliim.isTlutYes = true;
                                                    r.yegia.N301 = 70000; }, 3, kProperty},
        {"joint", [](TestReturn& r) { r.fillFullCouple(); r.klaliim.isTlutYes = true;
                                       r.yegia.N301 = r.yegia.N302 = r.yegia.N305 = 0; }, 4, kJoint},
    };
    for (const auto& c : cases) {
        TestReturn r;
        c.setup(r);
        r.totals();
        const std::string typed = r.snapshot();
        r.calc.CalcVarnel();
        ASSERT_EQ(r.s().CalcMode, c.mode) << c.name;
        EXPECT_EQ(r.snapshot(), typed) << c.name;
        const Pages first(r.out);
        r.calc.CalcVarnel();
        EXPECT_EQ(r.snapshot(), typed) << c.name;
        EXPECT_TRUE(Pages(r.out) == first) << c.name;
    }
}

TEST(ModeChoice, OverflowLeavesTheReturnAsTypedAndThePagesCleared) {
    TestReturn r;
    r.fillFullCouple();
    r.compute();
    ASSERT_NE(r.main().MasMagiaM, 0);

    // The joint lap adds the spouse's business income beyond the range of an amount.
    r.klaliim.isTlutYes = true;
    r.yegia.N301 = r.yegia.N302 = r.yegia.N305 = 0;
    r.yegia.N150 = 2000000000;
    r.yegia.N170 = 2000000000;
    r.yegia.TTLM = 2000000000;
    r.yegia.TTLF = 100000;
    const std::string typed = r.snapshot();
    try {
        r.calc.CalcVarnel();
        FAIL() << "no overflow";
    } catch (const plat::NumberedError& e) {
        EXPECT_EQ(e.number(), plat::ErrOverflow);
    }
    EXPECT_EQ(r.s().CalcMode, 4);
    EXPECT_EQ(r.snapshot(), typed);
    NishumOutput cleared;
    EXPECT_TRUE(Pages(r.out) == Pages(cleared));
}

}  // namespace
}  // namespace annual::testing
