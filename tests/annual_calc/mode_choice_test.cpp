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
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::ErrOverflow);
    }
    EXPECT_EQ(r.s().CalcMode, 4);
    EXPECT_EQ(r.snapshot(), typed);
    NishumOutput cleared;
    EXPECT_TRUE(Pages(r.out) == Pages(cleared));
}

}  // namespace
}  // namespace annual::testing
