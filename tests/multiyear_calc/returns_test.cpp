// Whole returns of 1999 to 2003: the brackets and credits of a single man,
// the choice of mode at the floor of a disregarded spouse's income, the
// national-insurance estimate, the Negev credit, the exemption of deposit
// interest by age, the input pages after every mode, and the what-if search.
#include <gtest/gtest.h>

#include <climits>

#include "tests/multiyear_calc/calc_fixture.h"

namespace multiyear::calctest {
namespace {

using plat::DateSerial;

// For 100000 of salary the brackets are those SplitMadregot gives for that income alone. The tax
// due is regular tax less credits: 23100 − 4455 = 18645 in 1999 and 20316 − 4887 = 15429 in 2003.
TEST(WholeReturn, SingleResidentManWithSalary) {
    struct Case {
        int32_t year;
        std::array<int32_t, 8> brackets;
        int32_t ragil, zikuim, magia;
    };
    for (const Case& c : {Case{1999, {23040, 22920, 0, 0, 54040, 0, 0, 0}, 23100, 4455, 18645},
                          Case{2003, {25200, 25320, 12120, 37360, 0, 0, 0, 0}, 20316, 4887, 15429}}) {
        Return r(c.year);
        r.singleMan();
        r.y().N158 = 100000;
        r.compute();
        const auto& h = r.hishuv();
        EXPECT_EQ((std::array{h.MSUM_1, h.MSUM_2, h.MSUM_2A, h.MSUM_2B, h.MSUM_3, h.MSUM_4, h.MSUM_4A, h.MSUM_5}),
                  c.brackets)
            << c.year;
        EXPECT_EQ(r.main().MasRagilM, c.ragil) << c.year;
        // The credits are 2.25 times the nekuda values used by the period tests: 1980 × 2.25 =
        // 4455 and 2172 × 2.25 = 4887.
        EXPECT_EQ(r.main().ZikuimM, c.zikuim) << c.year;
        EXPECT_EQ(r.main().MasMagiaM, c.magia) << c.year;
        EXPECT_EQ(r.main().MasLetashlumTTL, c.magia) << c.year;
        // A single man is computed in mode 1, and the caption carries the tax year.
        EXPECT_EQ(r.s().CalcMode, 1);
        EXPECT_EQ(r.caption, "ג.ט.ק. " + std::to_string(c.year) + " - דוד לוי - חישוב יחיד");
    }
}

TEST(WholeReturn, NationalInsurance2002OfABusinessIncome) {
    Return r(2002);
    r.singleMan();
    r.y().N150 = 500000;
    r.compute();
    const auto& b = r.bl();
    // The stored fields mirror BLEstimate's figures for the same income. Field 0613 holds the
    // reduced part and 1236 the regular part; their sum, 62254, is also the total, since nothing
    // else is charged.
    EXPECT_EQ(b.BLM_AZMAI, 500000);
    EXPECT_EQ(b.BLM_AZMAI_TTL, 448115);
    EXPECT_EQ(b.BLM_AZMAI_MUF, 41913);
    EXPECT_EQ(b.BLM_AZMAI_RAG, 406202);
    EXPECT_EQ(b.BLM_AZMAI_0613, 3906);
    EXPECT_EQ(b.BLM_AZMAI_1236, 58348);
    EXPECT_EQ(b.BLM_AZMAI_TASH, 62254);
    EXPECT_EQ(b.BLM_HEINO_TTL, 0);
    EXPECT_EQ(b.BLM_TOTAL_TASH, 62254);
}

TEST(WholeReturn, AWifeWithPropertyIncomeOnlyIsNotChargedNationalInsurance) {
    Return r(2002);
    r.couple();
    r.y().N158 = 150000;
    r.r().N301 = 60000;
    r.compute();
    const auto& b = r.bl();
    // Her 60000 of property income is recorded as non-work income, while every charged field, the
    // total included, stays 0.
    EXPECT_EQ(b.BLF_HEINO, 60000);
    EXPECT_EQ((std::array{b.BLF_HEINO_MUF, b.BLF_HEINO_RAG, b.BLF_HEINO_TTL, b.BLF_HEINO_0700, b.BLF_HEINO_1550,
                          b.BLF_HEINO_TASH, b.BLF_TOTAL_TASH}),
              (std::array{0, 0, 0, 0, 0, 0, 0}));
}

TEST(WholeReturn, SpouseIncomeAtTheFloorIsDisregarded) {
    struct Case { int32_t year; bool children; int32_t floor; };
    for (const Case& c : {Case{1999, false, 17325}, Case{1999, true, 19800}, Case{2003, false, 19005},
                          Case{2003, true, 21720}}) {
        for (int32_t extra : {0, 1}) {
            Return r(c.year);
            r.couple();
            if (c.children) r.nk().N027 = 1;
            r.y().N158 = 120000;
            // The wife's salary is set at the year's floor or one shekel above it. The result page
            // must show that floor in both cases.
            r.y().N172 = c.floor + extra;
            r.compute();
            EXPECT_EQ(r.s().SpouseIncomeFloor, c.floor) << c.year;
            if (extra == 0)
                EXPECT_EQ(r.s().CalcMode, 0) << c.year;
            else
                EXPECT_TRUE(r.s().CalcMode == 2 || r.s().CalcMode == 4) << c.year;
            // This comparison constrains only the case at the floor, where her income must be
            // absent from the main page.
            EXPECT_EQ(r.main().HachnasotF, extra == 0 ? 0 : r.main().HachnasotF);
        }
    }
}

TEST(WholeReturn, NegevCreditFromADateInTheYear) {
    Return r(2001);
    r.singleMan();
    r.y().N158 = 100000;
    r.z().NegevM = 10;
    r.z().NegevDate = DateSerial(2001, 9, 15);
    r.compute();
    // 100000 of income gives the allowed 33333 and the 3333 credit that the Negev unit test finds
    // for 15 September 2001.
    EXPECT_EQ(r.cz().NegevM, 100000);
    EXPECT_EQ(r.cz().HUTAR_NegevM, 33333);
    EXPECT_EQ(r.cz().RATE_NegevM, 10);
    EXPECT_EQ(r.cz().ZIKUY_NegevM, 3333);

    // A residence date after the tax year gives nothing.
    r.z().NegevDate = DateSerial(2005, 3, 1);
    // Recomputing the same return after changing the date replaces the earlier figures instead of
    // keeping them.
    r.compute();
    EXPECT_EQ(r.cz().HUTAR_NegevM, 0);
    EXPECT_EQ(r.cz().ZIKUY_NegevM, 0);
}

TEST(WholeReturn, FrontierSettlementTiers2002) {
    Return r(2002);
    r.singleMan();
    r.y().N150 = 300000;
    r.z().N039 = 14;
    r.compute();
    // The tiers and the 9 % second rate match FrontierCredit and FrontierSecondRate for 2002 at 14
    // %.
    EXPECT_EQ(r.cz().HUTAR_039, 184680);
    EXPECT_EQ(r.cz().HUTAR_NOSAF_039, 300000 - 184680);
    EXPECT_EQ(r.cz().RATE_039, 14);
    EXPECT_EQ(r.cz().RATE_NOSAF_039, 9);
    EXPECT_EQ(r.cz().ZIKUY_039, 25855);  // 14 % of 184680 = 25855.2
    EXPECT_EQ(r.cz().ZIKUY_NOSAF_039, 10379);  // 9 % of 115320 = 10378.8
}

TEST(WholeReturn, DepositInterestExemptionByAge) {
    struct Case { plat::Date bM, bF; int32_t ptor; };
    // Interest on deposits at 10 % of 10,000; the couple's income too large for the income part.
    for (const Case& c : {Case{DateSerial(1935, 5, 1), DateSerial(1936, 5, 1), 6360},
                          Case{DateSerial(1935, 5, 1), plat::Date{}, 4320},
                          Case{DateSerial(1960, 5, 1), DateSerial(1962, 5, 1), 0}}) {
        // In 2003, spouses aged 68 and 67 exempt 6360 of the 10000, leaving 3640 net and 364 of
        // tax at 10 %. The husband alone exempts 4320, and spouses in their forties exempt
        // nothing.
        Return r(2003);
        r.couple();
        r.p().BirthDateM = c.bM;
        r.p().BirthDateF = c.bF;
        r.y().N158 = 150000;
        r.r().N216 = 10000;
        r.compute();
        EXPECT_EQ(r.me().NIKUY_216, c.ptor);
        EXPECT_EQ(r.me().NET_216, 10000 - c.ptor);
        EXPECT_EQ(r.me().MAS_216, (10000 - c.ptor) / 10);
    }
}

// What a test compares of the input pages.
struct Typed {
    // Holds 16 income lines of both spouses, 6 property and realisation lines, and 4 other lines,
    // all compared at once by the defaulted operator.
    std::array<int32_t, 16> yegia;
    std::array<int32_t, 6> rechush;
    std::array<int32_t, 4> other;
    bool operator==(const Typed&) const = default;
};
// Copies the values, so any later change to the pages shows up as a difference.
Typed typed(Return& r) {
    const auto& y = r.y();
    return {{y.N150, y.N250, y.N158, y.N068, y.N258, y.N358, y.N120, y.YegiaM, y.N170, y.N270, y.N172, y.N069,
             y.N272, y.N372, y.N220, y.YegiaF},
            {r.r().N201, r.r().N301, r.r().N210, r.r().N310, r.pt().RealiM, r.pt().RealiF},
            {r.n().N016, r.n().N017, r.z().N036, r.z().N081}};
}

void richCouple(Return& r) {
    r.couple();
    r.y().N150 = 90000;
    r.y().N158 = 40000;
    r.y().N170 = 20000;
    r.y().N172 = 70000;
    r.r().N201 = 12000;
    r.r().N301 = 8000;
    r.r().N210 = 5000;
    r.r().N310 = 3000;
    r.pt().RealiM = 1000;
    r.pt().RealiF = 2000;
    r.n().N016 = 500;
    r.n().N017 = 700;
    r.n().N031 = 3000;
    r.n().N084 = 2000;
    r.z().N036 = 4000;
    r.z().N081 = 1500;
    // totals() runs after the lines are set, so the page totals are consistent before any
    // calculation.
    r.totals();
}

TEST(WholeReturn, EveryModeLeavesThePagesAsTypedAndTwoComputationsAgree) {
    for (int32_t mode = 0; mode <= 4; ++mode) {
        Return r(2002);
        richCouple(r);
        const Typed before = typed(r);
        r.s().CalcMode = mode;
        // Every mode must leave the typed lines untouched. Only mode 4 leaves the pass number at
        // 2.
        r.calc.CalcByMode();
        EXPECT_EQ(typed(r), before) << mode;
        EXPECT_EQ(r.s().PassNo, mode == 4 ? 2 : 0);
        const taxreturn::CMainValues first = r.main();
        const CZikuimValues credits = r.cz();
        // A second run on the same pages must give equal main and credit values, so a run cannot
        // build on what the previous run left.
        r.calc.CalcByMode();
        EXPECT_TRUE(first == static_cast<const taxreturn::CMainValues&>(r.main())) << mode;
        EXPECT_TRUE(credits == static_cast<const CZikuimValues&>(r.cz())) << mode;
    }
    // Mode 4: the spouse's lines are the registered spouse's; the deposits each on its own income.
    Return r(2002);
    richCouple(r);
    r.s().CalcMode = 2;
    r.calc.CalcByMode();
    // Mode 2 first gives each spouse's own N031 allowance, which the mode 4 run below must show
    // summed in N031H.
    const int32_t ownM = r.s().M.HutarN031, ownF = r.s().F.HutarN031;
    r.s().CalcMode = 4;
    r.calc.CalcByMode();
    EXPECT_EQ(r.out.Hachnasot().N301, 0);
    EXPECT_EQ(r.out.Hachnasot().RealiF, 0);
    EXPECT_EQ(r.out.Nikuim().N031H, ownM + ownF);
    EXPECT_EQ(r.main().HachnasotF, 0);
}

TEST(WholeReturn, AnOverflowLeavesThePagesClearedAndTheInputWhole) {
    Return r(2002);
    richCouple(r);
    r.kl().isTlutYes = true;
    // A business income ten below INT32_MAX, plus 100 on another line, makes the totals wrap, so
    // TTLM and TTLF are then set by hand.
    r.y().N150 = INT32_MAX - 10;
    r.y().N170 = 100;
    r.totals();  // wraps as typed totals would not; the computation must still stop cleanly
    r.y().TTLM = 1000;
    r.y().TTLF = 900;
    const Typed before = typed(r);
    r.s().CalcMode = 3;
    // Both entry points must throw and leave the input as typed. The outputs are then zero.
    EXPECT_THROW(r.calc.CalcByMode(), plat::NumberedError);
    EXPECT_EQ(typed(r), before);
    EXPECT_THROW(r.calc.CalcVarnel(), plat::NumberedError);
    EXPECT_EQ(typed(r), before);
    EXPECT_EQ(r.main().MasMagiaM, 0);
    EXPECT_EQ(r.out.Hachnasot().TTLM, 0);
}

TEST(WhatIf, Kind2FindsTheLargestIncomeWithoutTax) {
    Return r(1999);
    r.singleMan();
    r.totals();
    // A wanted sum of 0 on an empty 1999 return searches for the largest income with no tax, which
    // is 33797.
    r.calc.SimSum = 0;
    r.calc.SimMasMagia();
    EXPECT_EQ(r.calc.SimResult, mdlCalc::SimOutcome::Found);
    EXPECT_FALSE(r.calc.SimFailed);
    EXPECT_EQ(r.calc.SimSum, 33797);
    // The typed return is back and computed.
    EXPECT_EQ(r.y().N150, 0);
    EXPECT_EQ(r.y().TTLM, 0);
    EXPECT_EQ(r.main().MasMagiaM, 0);
}

TEST(WhatIf, Kind1WantedBalanceAndRefusals) {
    Return r(2003);
    r.singleMan();
    r.y().N150 = 100000;
    r.t().MikdamotM = 10000;
    r.totals();
    r.calc.SimSum = 5000;  // a balance of 5000 after the 10000 paid: a tax due of 15000
    r.calc.SimMasMagia();
    ASSERT_EQ(r.calc.SimResult, mdlCalc::SimOutcome::Found);
    const int32_t answer = r.calc.SimSum;
    // The search leaves N150 as typed. The answer is tried by setting it and recomputing, which
    // lands within 4 of 15000.
    EXPECT_EQ(r.y().N150, 100000);
    r.y().N150 = answer;
    r.compute();
    EXPECT_NEAR(r.main().MasMagiaM, 15000, 4);

    Return q(2003);
    q.singleMan();
    q.t().MikdamotM = 1000;
    q.totals();
    // A wanted refund of 2000 against payments of 1000 is refused: SimFailed is set and the
    // outcome is RefundAbovePayments.
    q.calc.SimSum = -2000;
    q.calc.SimMasMagia();
    EXPECT_TRUE(q.calc.SimFailed);
    EXPECT_EQ(q.calc.SimResult, mdlCalc::SimOutcome::RefundAbovePayments);
}

}  // namespace
}  // namespace multiyear::calctest
