// The rules of 1999 to 2003 over the shared engines, on plain numbers: the
// floor of a disregarded spouse's income, the set-off chain, the split with
// the added portion, the national-insurance year rules, the exemption of
// deposit interest, the frontier-settlement and Negev allowances, the credit
// points that run over months and the steps of the final stage.
#include <gtest/gtest.h>

#include <array>

#include "multiyear/calc/PeriodRules.h"
#include "taxreturn/calc/Arithmetic.h"
#include "taxreturn/calc/FinalStage.h"
#include "taxreturn/calc/NationalInsurance.h"
#include "taxreturn/calc/Points.h"

namespace multiyear {
namespace {

using plat::DateSerial;

// Each year's floor is its nekuda times 8.75, or times 10 when the second argument is true. For
// example, 1980 × 8.75 = 17325 and 1980 × 10 = 19800 in 1999, and 2172 × 8.75 = 19005 in 2003.
TEST(SpouseIncomeFloor, EightAndThreeQuarterPointsOrTenWithChildren) {
    struct Case { int32_t year, nekuda, without, with; };
    for (const Case& c : {Case{1999, 1980, 17325, 19800}, Case{2000, 2004, 17535, 20040},
                          Case{2001, 2016, 17640, 20160}, Case{2002, 2040, 17850, 20400},
                          Case{2003, 2172, 19005, 21720}}) {
        EXPECT_EQ(SpouseIncomeFloor(c.nekuda, false), c.without) << c.year;
        EXPECT_EQ(SpouseIncomeFloor(c.nekuda, true), c.with) << c.year;
    }
}

// The mode choice over the engine: a spouse's income equal to the floor is
// disregarded; one shekel more goes to the chooser.
TEST(SpouseIncomeFloor, EqualIsDisregardedOneMoreGoesToTheChooser) {
    // Records the mode of each pass that ChooseMode asks for, so the test can read the order of
    // passes. A couple tax of 0 makes every pass cost the same.
    struct Passes : taxreturn::PassStep {
        std::vector<int32_t> modes;
        void runPass(int32_t mode) override { modes.push_back(mode); }
        int32_t coupleTaxDue() const override { return 0; }
    };
    for (int32_t extra : {0, 1}) {
        taxreturn::ChoiceValues s;
        // The wife's whole income is regular income, either exactly at the 1999 floor of 17325 or
        // one shekel above it, against the husband's 100000.
        s.TotalIncomeF = 17325 + extra;
        s.ChoiceRegularF = s.TotalIncomeF;
        s.ChoiceRegularM = 100000;
        taxreturn::ModeRules rules;
        rules.test = 1980 * 25;
        // The floor comes straight from the engine, so the choice is tested against the same 17325
        // that the floor test pins.
        rules.spouseIncomeFloor = SpouseIncomeFloor(1980, false);
        Passes p;
        taxreturn::ChooseMode(s, rules, p);
        // At the floor only pass 0 runs. One shekel over, pass 4 runs and then pass 2, and since
        // both cost the same the recorded sequence stays {4, 2}.
        if (extra == 0)
            EXPECT_EQ(p.modes, (std::vector<int32_t>{0}));
        else
            EXPECT_EQ(p.modes, (std::vector<int32_t>{4, 2}));  // equal tax keeps the separate pass
    }
}

// Deductions left over of 1000 against one shekel of every item: the other
// income at each rate lands at its place in the chain.
TEST(KizuzChain, OtherIncomeIsSetOffAtItsRatesPlace) {
    // Every item 100; deductions of 150 cover the first item and half the second.
    auto run = [](int32_t rate, bool over30) {
        // Every item starts at 100. The other-income item on the wrong side of 30 for the rate is
        // zeroed, so only one of the two stands in the chain.
        std::array<int32_t, KizuzItems> sums{};
        sums.fill(100);
        if (over30)
            sums[KizuzAcheretTo30] = 0;
        else
            sums[KizuzAcheretOver30] = 0;
        std::array<int32_t, KizuzItems> nets{};
        // The first member is the deductions left (KizuzNikuim) and the second the loss left
        // (KizuzHefsed). Here there is no loss, so only the 150 of deductions are set off.
        taxreturn::SetOffLeft left{150, 0};
        KizuzByRate(rate, left, sums, nets);
        return nets;
    };
    struct Case { int32_t rate; bool over30; KizuzItem whole, half; };
    // At 40 the other income over 30 comes first and N214 second. At 35, N214 comes first and the
    // other income second. At 30 and below, N214 then N210.
    for (const Case& c : {Case{40, true, KizuzAcheretOver30, KizuzN214},
                          Case{35, true, KizuzN214, KizuzAcheretOver30},
                          Case{30, false, KizuzN214, KizuzN210},
                          Case{25, false, KizuzN214, KizuzN210},
                          Case{10, false, KizuzN214, KizuzN210}}) {
        const auto nets = run(c.rate, c.over30);
        EXPECT_EQ(nets[c.whole], 0) << c.rate;
        EXPECT_EQ(nets[c.half], 50) << c.rate;
    }
    // Where exactly the other income stands: deductions enough for all the items before it.
    struct Place { int32_t rate; int32_t before; };
    // before counts the items that precede the other income at that rate: none at 40, one at 35,
    // three at 30, five at 25, seven at 15 and ten at 10.
    for (const Place& p : {Place{40, 0}, Place{35, 1}, Place{30, 3}, Place{25, 5}, Place{15, 7},
                           Place{10, 10}}) {
        const bool over30 = p.rate > 30;
        std::array<int32_t, KizuzItems> sums{};
        sums.fill(100);
        sums[over30 ? KizuzAcheretTo30 : KizuzAcheretOver30] = 0;
        std::array<int32_t, KizuzItems> nets{};
        // This gives deductions of 100 per earlier item plus 40. Each earlier item is cleared, 40
        // is set off against the other income, and 60 of its 100 remain with nothing left over.
        taxreturn::SetOffLeft left{100 * p.before + 40, 0};
        KizuzByRate(p.rate, left, sums, nets);
        EXPECT_EQ(nets[over30 ? KizuzAcheretOver30 : KizuzAcheretTo30], 60) << p.rate;
        EXPECT_EQ(left.KizuzNikuim, 0) << p.rate;
    }
}

TEST(KizuzChain, DeductionsBeforeLossOnEachItem) {
    std::array<int32_t, KizuzItems> sums{};
    sums[KizuzN214] = 100;
    sums[KizuzN210] = 100;
    sums[KizuzN208] = 100;
    std::array<int32_t, KizuzItems> nets{};
    // Rate 0 orders N214, N210 and then N208. The 150 of deductions clear N214 and half of N210;
    // the 80 of loss then take the other 50 of N210 and 30 of N208.
    taxreturn::SetOffLeft left{150, 80};
    KizuzByRate(0, left, sums, nets);
    EXPECT_EQ(nets[KizuzN214], 0);
    EXPECT_EQ(nets[KizuzN210], 0);   // 50 of the deductions, then 50 of the loss
    EXPECT_EQ(nets[KizuzN208], 70);  // the loss's last 30
    EXPECT_EQ(left.KizuzNikuim, 0);
    EXPECT_EQ(left.KizuzHefsed, 0);
}

// In 1999 the third bound is 0, so slots 2 and 3 stay empty. Income above 45960 goes to slot 4 up
// to 121200, to slot 5 up to 219600, and to slot 7 beyond that.
const BracketBounds k1999{1999, 23040, 45960, 0, 121200, 219600};
const BracketBounds k2003{2003, 25200, 50520, 62640, 135600, 241200};

TEST(SplitMadregot, BracketsOfTheYearAndTheAddedPortion) {
    using A = std::array<int32_t, 8>;
    struct Case { BracketBounds b; int32_t x, p; A m; };
    // In the 2003 row with 200000 and 50000, slots 0 to 3 fill up to 135600 and the 64400 above
    // goes to slot 5. The 50000 then adds 41200 there, up to 241200, and puts 8800 into slot 7.
    const Case cases[] = {
        {k1999, 0, 0, A{}},
        {k1999, 100000, 0, A{23040, 22920, 0, 0, 54040, 0, 0, 0}},
        {k1999, 23040, 0, A{23040, 0, 0, 0, 0, 0, 0, 0}},
        {k1999, 300000, 0, A{23040, 22920, 0, 0, 75240, 98400, 0, 80400}},
        {k2003, 100000, 0, A{25200, 25320, 12120, 37360, 0, 0, 0, 0}},
        {k2003, 135600, 0, A{25200, 25320, 12120, 72960, 0, 0, 0, 0}},
        {k2003, 135600, 1000, A{25200, 25320, 12120, 72960, 0, 1000, 0, 0}},
        {k2003, 0, 100000, A{0, 0, 0, 0, 100000, 0, 0, 0}},
        {k2003, 0, 200000, A{0, 0, 0, 0, 135600, 64400, 0, 0}},
        {k2003, 0, 300000, A{0, 0, 0, 0, 135600, 105600, 0, 58800}},
        {k1999, 20000, 150000, A{20000, 0, 0, 0, 101200, 48800, 0, 0}},
        {k2003, 200000, 50000, A{25200, 25320, 12120, 72960, 0, 64400 + 41200, 0, 8800}},
        {k2003, 250000, 7, A{25200, 25320, 12120, 72960, 0, 105600, 0, 8800 + 7}},
    };
    // Rows whose first value is 0 place the second value only in slots 4, 5 and 7. The 1999 row
    // shows the stacking: 20000 goes to slot 0, then 150000 fills slot 4 up to 121200 (101200) and
    // puts 48800 into slot 5.
    for (const Case& c : cases) {
        const A m = SplitMadregot(c.b, c.x, c.p);
        EXPECT_EQ(m, c.m) << c.b.year << " " << c.x << " " << c.p;
        // The slots are summed in 64 bits, so the check that the split neither loses nor adds a
        // shekel cannot wrap.
        int64_t total = 0;
        for (int32_t v : m) total += v;
        EXPECT_EQ(total, int64_t{c.x} + c.p);
    }
}

// The national-insurance constants of 2002.
taxreturn::BLPolicy policy2002() {
    // The constants are set field by field on a default policy. BLYEARM and BLYEARF are the tax
    // year less 65 and less 60.
    taxreturn::BLPolicy p;
    p.BLMAXIMUM = 420420;
    p.BLMINIMUM = 20958;
    p.BLMINIMUMHEINOOVED = 12579;
    p.BLHACHNASAMUFHAT = 41913;
    p.BLGILUMAZMAI = 43269;
    p.BLGILUMHEINOOVED = 42918;
    p.BLRATEMUFHATAZMAI = 0.0932;
    p.BLRATERAGILAZMAI = 0.1492;
    p.BLRATEMUFHATHEINOOVED = 0.0941;
    p.BLRATERAGILHEINOOVED = 0.152;
    p.BLRATEMUFHATZAKEN = 0.0033;
    p.BLRATERAGILZAKEN = 0.0053;
    p.BLMEKADEMGILUMAZMAIMUFHAT = 1.032344;
    p.BLMEKADEMGILUMAZMAIRAGIL = 1.052624;
    p.BLMEKADEMHIBURAZMAIRAGIL = 850;
    p.BLMEKADEMGILUMHEINOMUFHAT = 1.023972;
    p.BLMEKADEMGILUMHEINORAGIL = 1.05408;
    p.BLMEKADEMHIBURHEINORAGIL = 1262.92;
    p.BLYEARM = 2002 - 65;
    p.BLYEARF = 2002 - 60;
    // rateDifference is taken from BLRATERAGILAZMAI, so this call must come after the rates are
    // set. Its third argument is four fifths of BLMAXIMUM, which is 336336.
    BLYearRules(p, 2002, 420420.0 * 4 / 5, 0.0955);
    return p;
}

TEST(NationalInsurance2002, BusinessIncomeAboveTheMaximumIsAveragedAndTheReductionCapped) {
    taxreturn::BLWork w;
    const taxreturn::BLFigures f =
        taxreturn::BLEstimate(policy2002(), w, {.azmai = {500000}, .sachir = {}, .heino = {}, .joint = {}, .hafkadot = {}}, plat::Date{});
    // MUF equals the BLHACHNASAMUFHAT of 2002, and RAG is the rest of TTL: 448115 − 41913 =
    // 406202. TASH is reduced plus regular: 3906 + 58348 = 62254.
    EXPECT_EQ(f.azmai.TTL, 448115);
    EXPECT_EQ(f.azmai.MUF, 41913);
    EXPECT_EQ(f.azmai.RAG, 406202);
    EXPECT_EQ(f.azmai.reduced, 3906);
    EXPECT_EQ(f.azmai.regular, 58348);
    EXPECT_EQ(f.azmai.TASH, 62254);
    EXPECT_EQ(f.heino.TTL, 0);
}

TEST(NationalInsurance, YearRules) {
    struct Case { int32_t year; bool average, reduced, capped; };
    // 1999 applies none of the three rules, 2000 and 2001 only the reduction, 2002 all three, and
    // 2003 averaging and the reduction without the cap.
    for (const Case& c : {Case{1999, false, false, false}, Case{2000, false, true, false},
                          Case{2001, false, true, false}, Case{2002, true, true, true},
                          Case{2003, true, true, false}}) {
        taxreturn::BLPolicy p;
        p.BLRATERAGILAZMAI = 0.1442;
        BLYearRules(p, c.year, 1000, 0.0955);
        EXPECT_EQ(p.aboveRoom == taxreturn::BLPolicy::AboveRoom::Average, c.average) << c.year;
        EXPECT_EQ(p.reduction.applies, c.reduced) << c.year;
        EXPECT_EQ(p.reduction.capped, c.capped) << c.year;
        // The difference is the regular business rate less the fourth argument in every year, even
        // in 1999 where the reduction does not apply.
        EXPECT_NEAR(p.reduction.rateDifference, 0.1442 - 0.0955, 1e-12);
        EXPECT_TRUE(p.womanWithoutWorkExempt);
    }
}

TEST(NationalInsurance, WomanWithPropertyIncomeOnlyIsNotCharged) {
    // The same 100000 of non-work income is used for each gender. It is reported in HEINO both
    // times, but only the man is charged.
    for (char gender : {'F', 'M'}) {
        taxreturn::BLWork w;
        w.BLGender = gender;
        const taxreturn::BLFigures f =
            taxreturn::BLEstimate(policy2002(), w, {.azmai = {}, .sachir = {}, .heino = {100000}, .joint = {}, .hafkadot = {}}, plat::Date{});
        EXPECT_EQ(f.HEINO, 100000);
        if (gender == 'F') {
            EXPECT_EQ(f.heino.MUF, 0);
            EXPECT_EQ(f.heino.RAG, 0);
            EXPECT_EQ(f.heino.TTL, 0);
            EXPECT_EQ(f.heino.TASH, 0);
            EXPECT_EQ(f.TOTAL_TASH, 0);
        } else {
            // His reduced-rate slice is the first 41913, which is BLHACHNASAMUFHAT, and only the
            // remainder goes to RAG.
            EXPECT_EQ(f.heino.MUF, 41913);
            EXPECT_GT(f.heino.RAG, 0);
        }
    }
}

TEST(DepositExemption, ByIncomeAndByAge) {
    struct Case { int32_t income, larger; plat::Date bM, bF; bool woman; int32_t ptor; };
    const plat::Date none{};
    // Up to 51240 of couple income the exemption is 5280. Each shekel above takes one off (51241
    // gives 5279), so the exemption reaches 0 at 51240 + 5280 = 56520.
    const Case cases[] = {
        {51240, 51240, none, none, false, 5280},
        {51241, 51241, none, none, false, 5279},
        {56520, 56520, none, none, false, 0},
        {90000, 90000, DateSerial(1935, 5, 1), DateSerial(1936, 5, 1), false, 6360},
        {90000, 90000, DateSerial(1935, 5, 1), none, false, 4320},
        {90000, 90000, none, DateSerial(1935, 5, 1), false, 4320},
        // A man of 62, his wife of 61.
        {90000, 80000, DateSerial(1941, 1, 1), DateSerial(1942, 1, 1), false, 1022},
        {90000, 82921, DateSerial(1941, 1, 1), DateSerial(1942, 1, 1), false, 0},
        // A woman of 61 alone reaches pension age by her own age; a man of 61 does not.
        {90000, 80000, DateSerial(1942, 1, 1), none, true, 1022},
        {90000, 80000, DateSerial(1942, 1, 1), none, false, 0},
    };
    // In 2003, spouses aged 68 and 67 get 6360, and one such spouse alone gets 4320. At 62 and 61
    // the exemption follows largerWithoutInterest: 1022 at 80000 and 0 at 82921.
    for (const Case& c : cases) {
        DepositExemptionInput in;
        in.year = 2003;
        in.coupleIncome = c.income;
        in.largerWithoutInterest = c.larger;
        in.birthM = c.bM;
        in.birthF = c.bF;
        // The same 1942 birth date gives 1022 when the registered spouse is a woman and 0 when he
        // is a man.
        in.registeredIsWoman = c.woman;
        EXPECT_EQ(DepositExemption(in), c.ptor) << c.income << " " << c.larger;
    }
}

TEST(FrontierCredit, TiersByYearAndPercentage) {
    struct Case { int32_t year; int16_t pct; int32_t S, SFAR10, NOSAF, whole, net, six; FrontierFigures f; };
    // In 2002 at 14 %, the first tier takes S (184680) of the 300000 and the second tier takes the
    // rest, 115320. In 2003 at 113, the second tier is half of NOSAF (150540).
    const Case cases[] = {
        {2002, 14, 184680, 466920, 0, 0, 300000, 400000, {300000, 184680, 115320}},
        {1999, 25, 0, 460000, 0, 0, 500000, 600000, {500000, 0, 460000}},
        {2003, 113, 164160, 0, 301080, 0, 500000, 500000, {500000, 164160, 150540}},
        {2003, 5, 135600, 0, 301080, 200000, 0, 0, {200000, 67800, 0}},
        {2003, 8, 0, 0, 301080, 0, 50001, 0, {50001, 25000, 0}},
        {2000, 10, 0, 460000, 0, 0, 77000, 0, {77000, 77000, 0}},
        {2000, 7, 124080, 460000, 0, 200000, 0, 0, {200000, 124080, 0}},
        {2000, 4, 0, 460000, 0, 200000, 10, 10, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The rows set no since date. Where net is 0 and whole is 200000, qualifying is 200000. In
        // 2003 the first tier is half of S or of net (67800, 25000); at 4 % in 2000 everything is
        // 0.
        FrontierInput in{c.year, c.pct, plat::Date{}, c.S, c.SFAR10, c.NOSAF, c.whole, c.net, c.six};
        const FrontierFigures f = FrontierCredit(in);
        EXPECT_EQ(f.qualifying, c.f.qualifying) << c.year << "/" << c.pct;
        EXPECT_EQ(f.first, c.f.first) << c.year << "/" << c.pct;
        EXPECT_EQ(f.second, c.f.second) << c.year << "/" << c.pct;
    }
    // From 30 June the full amount; from 1 July nothing.
    FrontierInput in{2002, 10, DateSerial(2002, 6, 30), 0, 466920, 0, 0, 1000, 0};
    EXPECT_EQ(FrontierCredit(in).first, 1000);
    in.since = DateSerial(2002, 7, 1);
    EXPECT_EQ(FrontierCredit(in).first, 0);
    EXPECT_EQ(FrontierCredit(in).qualifying, 0);
    // 113 reads as 13, the same as 13 itself. The second-tier rate stays at 10 through 2001, then
    // falls to 9 in 2002 and 8 in 2003.
    EXPECT_EQ((std::array{FrontierRate(113), FrontierRate(13), FrontierRate(0)}), (std::array{13, 13, 0}));
    EXPECT_EQ((std::array{FrontierSecondRate(1999), FrontierSecondRate(2001), FrontierSecondRate(2002),
                          FrontierSecondRate(2003)}),
              (std::array{10, 10, 9, 8}));
}

TEST(Negev, ShareOfTheYearAndAllowedAmount) {
    // The share runs from the start month to December: September to December is 4 of the 6 months
    // counted in 2001.
    const double share = NegevShare(2001, DateSerial(2001, 9, 15));
    EXPECT_DOUBLE_EQ(share, 4.0 / 6);
    // With that share the allowed amount is 33333, and 10 % of it gives a credit of 3333.
    const int32_t allowed = NegevAllowed(2001, 10, 100000, 83750, share);
    EXPECT_EQ(allowed, 33333);
    EXPECT_EQ(taxreturn::calc::percentOf(10, allowed), 3333);

    struct Case { int32_t year; plat::Date since; double share; };
    // In 2001 the share is months over 6 and in 2002 over 12. A start before the counted months
    // gives 1, and in 2003 an empty date also gives 1.
    const Case cases[] = {
        {2001, DateSerial(2001, 6, 30), 1},
        {2001, DateSerial(2001, 7, 1), 1},
        {2001, DateSerial(2001, 12, 1), 1.0 / 6},
        {2002, DateSerial(2001, 12, 31), 1},
        {2002, DateSerial(2002, 1, 1), 1},
        {2002, DateSerial(2002, 12, 1), 1.0 / 12},
        {2003, plat::Date{}, 1},
        // A date after the tax year gives nothing (not the share of its month).
        {2003, DateSerial(2005, 3, 1), 0},
        {2001, DateSerial(2002, 1, 1), 0},
        {2000, DateSerial(1990, 1, 1), 0},
    };
    // Any date in 2000 gives 0 here, even one ten years before the tax year.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(NegevShare(c.year, c.since), c.share) << c.year;
    // A zero share makes the allowed amount 0 whatever the income and the ceiling.
    EXPECT_EQ(NegevAllowed(2003, 13, 100000, 131280, NegevShare(2003, DateSerial(2005, 1, 1))), 0);

    // 2003: below 12 % halved after the ceiling; 13 % not.
    EXPECT_EQ(NegevAllowed(2003, 8, 200000, 131280, 1), 65640);
    EXPECT_EQ(NegevAllowed(2003, 13, 200000, 131280, 1), 131280);
    // In 2002 an income below the ceiling is allowed in full, 100000 of 123000, even at 5 %.
    EXPECT_EQ(NegevAllowed(2002, 5, 100000, 123000, 1), 100000);
}

TEST(Negev, AgainstTheFrontierCreditAtTheRatesCredited) {
    // 13 % stored as 113 counts as 13: 13 x 1000 against 12 x 1000 keeps the frontier credit.
    EXPECT_FALSE(KeepNegev(12, 1000, 113, 1000));
    EXPECT_TRUE(KeepNegev(13, 1000, 113, 1000));  // equal: the Negev credit stays
    EXPECT_TRUE(KeepNegev(16, 1000, 113, 1000));
    EXPECT_FALSE(KeepNegev(5, 1000, 25, 1000));
    EXPECT_TRUE(KeepNegev(0, 0, 0, 0));
}

TEST(CreditPoints, ImmigrantAndDischargedSoldier) {
    // Immigration on 15 March of the year before: months 10 to 21 of the stay.
    EXPECT_NEAR(taxreturn::NekudotOle(DateSerial(2001, 3, 15), 2002), 8 * 0.25 + 4.0 / 6, 1e-12);
    // An empty immigration date gives no points at all.
    EXPECT_EQ(taxreturn::NekudotOle(plat::Date{}, 2002), 0);
    struct Case { plat::Date d; int16_t months; double points; };
    // For a July 2003 date, 12 months give 5/12, 24 give 10/12, 23 count like 12, and 0 give
    // nothing. A January 2001 date still gives 1/12 in 2003, and December 2000 gives none.
    const Case cases[] = {
        {DateSerial(2003, 7, 10), 12, 5.0 / 12},
        {DateSerial(2003, 7, 10), 24, 10.0 / 12},
        {DateSerial(2003, 7, 10), 23, 5.0 / 12},
        {DateSerial(2003, 7, 10), 0, 0},
        {DateSerial(2001, 1, 10), 12, 1.0 / 12},  // s = 35
        {DateSerial(2000, 12, 10), 12, 0},        // s = 36
    };
    for (const Case& c : cases)
        EXPECT_NEAR(taxreturn::NekudotChayal(c.d, c.months, 2003), c.points, 1e-12);
}

TEST(FinalStage, RoundingFloorAndCreditsThatExceedTheTax) {
    // 7.5 becomes 8, 2.5 becomes 2, and rnd of 1980.5 gives 1980: in all three cases halves go to
    // the even neighbour.
    EXPECT_EQ(taxreturn::calc::percentOf(25, 30), 8);
    EXPECT_EQ(taxreturn::calc::percentOf(25, 10), 2);
    EXPECT_EQ(taxreturn::calc::rnd(990.25 + 990.25), 1980);
    // Rent tax 1000, bracket tax 500, credits 2000.
    const taxreturn::TaxDue t = taxreturn::TaxAfterCredits(1500, 2000, 1000);
    EXPECT_EQ(t.MasMagia, 1000);
    EXPECT_EQ(t.ZIKUY_ODEF, -1500);
    EXPECT_EQ(2000 + t.ZIKUY_ODEF, 500);
}

}  // namespace
}  // namespace multiyear
