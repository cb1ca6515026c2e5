// The engines on plain numbers: merge and restore over a table of member
// pairs, the choice of mode, the national-insurance policy's year rules, the
// floor of the tax due and the income search.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <stdexcept>
#include <vector>

#include "taxreturn/calc/FinalStage.h"
#include "taxreturn/calc/Merge.h"
#include "taxreturn/calc/ModeChoice.h"
#include "taxreturn/calc/NationalInsurance.h"
#include "taxreturn/calc/Solver.h"

namespace taxreturn {
namespace {

TEST(MergeMembers, AddsKeepsClearsAndRestoresEvenAfterAnOverflow) {
    int32_t a = 10, b = 5, c = INT32_MAX, d = 1;
    int32_t keepA = 0, keepB = 0, keepC = 0;
    // a += b with b kept and cleared; c += d overflows.
    const std::array<MemberPair, 2> pairs{{{&a, &b, &keepA, &keepB}, {&c, &d, &keepC}}};
    EXPECT_THROW(MergeMembers(pairs), plat::NumberedError);
    EXPECT_EQ(a, 15);
    RestoreMembers(pairs);
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{10, 5, INT32_MAX, 1}));

    c = 7;
    MergeMembers(pairs);
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{15, 0, 8, 1}));
    RestoreMembers(pairs);
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{10, 5, 7, 1}));
}

struct Owner {
    std::vector<const char*> restored;
    void RestoreYegia() { restored.push_back("yegia"); }
    void RestoreRechush() { restored.push_back("rechush"); }
};

TEST(MergeGuard, PutsBackWhatIsStillMergedWhenThePassEndsEarly) {
    Owner o;
    try {
        MergeGuard<Owner> g(o);
        g.yegia = true;
        g.rechush = true;
        throw std::runtime_error("overflow");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(o.restored, (std::vector<const char*>{"rechush", "yegia"}));
    o.restored.clear();
    {
        MergeGuard<Owner> g(o);
        g.yegia = true;
        g.yegia = false;  // restored by the pass itself
    }
    EXPECT_TRUE(o.restored.empty());
}

// A program whose tax due depends only on the mode.
class FakePasses : public PassStep {
public:
    explicit FakePasses(std::map<int32_t, int32_t> due) : due_(std::move(due)) {}
    void runPass(int32_t mode) override {
        runs.push_back(mode);
        last_ = mode;
    }
    int32_t coupleTaxDue() const override { return due_.at(last_); }
    std::vector<int32_t> runs;

private:
    std::map<int32_t, int32_t> due_;
    int32_t last_ = -1;
};

TEST(ChooseMode, RunsThePassesOfTheRulesAndEndsInTheCheaperMode) {
    struct Case {
        const char* what;
        bool oneSpouse, dependent;
        int32_t regularM, otherF, regularF, totalF;
        int32_t dueJoint, dueSeparate;
        std::vector<int32_t> runs;
    };
    const int32_t test = 100000;
    const Case cases[] = {
        {"single", true, false, 0, 0, 0, 50000, 0, 0, {1}},
        {"no income of the spouse", false, false, 90000, 0, 0, 0, 0, 0, {1}},
        {"spouse at the floor", false, false, 90000, 0, 30000, 30000, 0, 0, {0}},
        {"independent, both above the test", false, false, 150000, 0, 150000, 150000, 0, 0, {2}},
        {"independent, joint cheaper", false, false, 90000, 0, 50000, 50000, 100, 200, {4, 2, 4}},
        {"independent, separate cheaper", false, false, 90000, 0, 50000, 50000, 200, 100, {4, 2}},
        {"independent, a tie keeps separate", false, false, 90000, 0, 50000, 50000, 100, 100, {4, 2}},
        {"dependent, other income and joined total above the test", false, true, 90000, 150000,
         150000, 150000, 0, 0, {3}},
        {"dependent, no other income of the spouse", false, true, 90000, 0, 50000, 50000, 0, 0,
         {4}},
        {"dependent, joint cheaper", false, true, 90000, 5000, 50000, 50000, 100, 200, {4, 3, 4}},
        // The test amount is a ceiling the spouse's income must pass: an income equal to it is
        // not above it, so both modes are computed and the cheaper (joint) is kept.
        {"dependent, other income exactly at the test", false, true, 90000, 100000, 150000, 150000, 100,
         200, {4, 3, 4}},
        {"dependent, joined total exactly at the test (80,000 + 20,000)", false, true, 80000, 150000,
         150000, 150000, 100, 200, {4, 3, 4}},
        {"independent, the spouse's regular income exactly at the test", false, false, 150000, 0, 100000,
         100000, 100, 200, {4, 2, 4}},
    };
    for (const auto& c : cases) {
        ChoiceValues s;
        s.ChoiceRegularM = c.regularM;
        s.ChoiceOtherF = c.otherF;
        s.ChoiceRegularF = c.regularF;
        s.TotalIncomeF = c.totalF;
        ModeRules rules{c.oneSpouse, c.dependent, test, /*spouseExertion=*/20000, 30000};
        FakePasses passes({{2, c.dueSeparate}, {3, c.dueSeparate}, {4, c.dueJoint}});
        ChooseMode(s, rules, passes);
        EXPECT_EQ(passes.runs, c.runs) << c.what;
    }
}

// Round figures: maximum 500,000, reduced band to 70,000, no grossing-up.
BLPolicy roundPolicy() {
    BLPolicy p;
    p.BLMAXIMUM = 500000;
    p.BLMINIMUM = 30000;
    p.BLMINIMUMHEINOOVED = 20000;
    p.BLHACHNASAMUFHAT = 70000;
    p.BLGILUMAZMAI = p.BLGILUMHEINOOVED = 70000;
    p.BLMEKADEMGILUMAZMAIRAGIL = p.BLMEKADEMGILUMAZMAIMUFHAT = 1;
    p.BLMEKADEMGILUMHEINORAGIL = p.BLMEKADEMGILUMHEINOMUFHAT = 1;
    p.BLRATEMUFHATAZMAI = p.BLRATEMUFHATHEINOOVED = 0.1;
    p.BLRATERAGILAZMAI = p.BLRATERAGILHEINOOVED = 0.2;
    return p;
}

TEST(BLPolicy, YearRulesOfTheEstimate) {
    const plat::Date noBirth;
    // A woman with property income only: charged like a man, unless exempt.
    for (bool exempt : {false, true}) {
        BLPolicy p = roundPolicy();
        p.womanWithoutWorkExempt = exempt;
        BLWork w;
        w.BLGender = 'F';
        const BLFigures f = BLEstimate(p, w, {.heino = {100000}}, noBirth);
        EXPECT_EQ(f.HEINO, 100000);
        EXPECT_EQ(f.heino.TTL, exempt ? 0 : 100000) << exempt;
        EXPECT_EQ(f.TOTAL_TASH, exempt ? 0 : 7000 + 6000) << exempt;
    }
    // Above the room: cut to it, or the average of the two.
    for (auto rule : {BLPolicy::AboveRoom::Cap, BLPolicy::AboveRoom::Average}) {
        BLPolicy p = roundPolicy();
        p.aboveRoom = rule;
        BLWork w;
        const BLFigures f = BLEstimate(p, w, {.azmai = {600000}}, noBirth);
        EXPECT_EQ(f.azmai.TTL, rule == BLPolicy::AboveRoom::Cap ? 500000 : 550000);
    }
    // The reduction above four fifths of the maximum: 20,000 above it at a
    // difference of 0.05 is 1,000, capped at 700 when the year caps it.
    for (bool capped : {false, true}) {
        BLPolicy p = roundPolicy();
        p.reduction = {true, 400000, 0.05, capped, 700, 800};
        BLWork w;
        const BLFigures f = BLEstimate(p, w, {.azmai = {420000}}, noBirth);
        EXPECT_EQ(f.azmai.regular, 70000 - (capped ? 700 : 1000)) << capped;
    }
}

TEST(TaxAfterCredits, NeverBelowTheFloorAndTheSurplusCreditsNegative) {
    struct Case { int32_t gross, credits, floor, due, surplus; };
    const Case cases[] = {
        {10000, 4000, 0, 6000, 0},
        {10000, 14000, 0, 0, -4000},
        {10000, 9000, 2500, 2500, -1500},
    };
    for (const auto& c : cases) {
        const TaxDue t = TaxAfterCredits(c.gross, c.credits, c.floor);
        EXPECT_EQ(t.MasMagia, c.due);
        EXPECT_EQ(t.ZIKUY_ODEF, c.surplus);
    }
}

// A return whose tax due is 10 % of the income above 20,000.
class FakeReturn : public SolverSteps {
public:
    int32_t income = 50000;
    int32_t due = 0;
    int computations = 0;
    void CalcVarnel() override {
        ++computations;
        due = income > 20000 ? (income - 20000) / 10 : 0;
    }
    int32_t coupleTaxDue() const override { return due; }
    int32_t searchHighBound(int32_t wanted, int32_t typed) override {
        return 10 * wanted + typed + 100000;
    }
};

TEST(SearchIncome, FindsTheIncomeOrSaysWhyNot) {
    struct Case { int32_t wanted; SimOutcome outcome; int32_t answer; };
    const Case cases[] = {
        {3000, SimOutcome::Found, 50000},
        {0, SimOutcome::Found, 20009},  // the largest income without tax
        {-1, SimOutcome::RefundAbovePayments, 0},
    };
    for (const auto& c : cases) {
        FakeReturn r;
        int32_t SimSum = 0;
        bool SimFailed = false;
        SimOutcome SimResult = SimOutcome::NotFound;
        withTypedIncome(r, r.income, [&] {
            SearchIncome(r, r.income, false, c.wanted, {SimSum, SimFailed, SimResult});
        });
        EXPECT_EQ(SimResult, c.outcome) << c.wanted;
        if (c.outcome == SimOutcome::Found) {
            FakeReturn check;
            check.income = SimSum;
            check.CalcVarnel();
            EXPECT_EQ(check.due, c.wanted == 0 ? 0 : c.wanted);
            if (c.wanted == 0) { EXPECT_EQ(SimSum, c.answer); }
        }
        EXPECT_EQ(SimFailed, c.outcome != SimOutcome::Found);
        // The typed income is back and computed.
        EXPECT_EQ(r.income, 50000);
        EXPECT_EQ(r.due, 3000);
    }
}

// A return whose tax reads the page's stored total (as the choice of mode
// does), which holds the income line and 7000 of other lines.
class TotalReadingReturn : public SolverSteps {
public:
    int32_t income = 50000;
    int32_t total = 57000;
    int32_t due = 0;
    bool staleTotalSeen = false;
    void CalcVarnel() override {
        if (total != income + 7000) staleTotalSeen = true;
        due = total > 27000 ? (total - 27000) / 10 : 0;
    }
    int32_t coupleTaxDue() const override { return due; }
    int32_t searchHighBound(int32_t wanted, int32_t typed) override { return 10 * wanted + typed + 100000; }
    int32_t* incomeTotal() override { return &total; }
    int32_t incomeTotalWith(int32_t v) const override { return calc::add(v, 7000); }
};

TEST(SearchIncome, EachTrialSetsTheStoredTotalAndTheTypedOneComesBack) {
    for (bool nearHit : {false, true}) {
        TotalReadingReturn r;
        int32_t SimSum = 0;
        bool SimFailed = false;
        SimOutcome SimResult = SimOutcome::NotFound;
        withTypedIncome(r, r.income, [&] {
            SearchIncome(r, r.income, nearHit, 0, {SimSum, SimFailed, SimResult});
        });
        EXPECT_EQ(SimResult, SimOutcome::Found);
        EXPECT_EQ(SimSum, 20009);  // the largest income whose total leaves no tax
        EXPECT_FALSE(r.staleTotalSeen);
        EXPECT_EQ(r.income, 50000);
        EXPECT_EQ(r.total, 57000);
        EXPECT_EQ(r.due, 3000);
    }
    // A solver that fails puts the typed total back too.
    TotalReadingReturn r;
    EXPECT_THROW(withTypedIncome(r, r.income, [&] {
                     SetTrialIncome(r, r.income, 1);
                     throw plat::NumberedError(6, "Overflow");
                 }),
                 plat::NumberedError);
    EXPECT_EQ(r.total, 57000);
    EXPECT_EQ(r.income, 50000);
}

}  // namespace
}  // namespace taxreturn
