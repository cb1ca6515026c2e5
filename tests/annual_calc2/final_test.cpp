// The final stage on prepared working values: the caption, the income and
// deduction totals, the tax by brackets, the interest exemption, the tax at
// special rates, the credits, the floor of the tax due and the balance.
#include <gtest/gtest.h>

#include "tests/annual_calc2/calc2_fixture.h"

namespace annual::calc2test {
namespace {

using plat::DateSerial;

TEST(FinalStage, CaptionNamesTheTaxpayerAndTheMode) {
    const struct {
        int32_t mode;
        const char* first;
        const char* last;
        const char* caption;
    } cases[] = {
        {0, "משה", "כהן", "ג.ט.ק. 2019 - משה כהן - חישוב יחיד"},
        {1, "משה", "כהן", "ג.ט.ק. 2019 - משה כהן - חישוב יחיד"},
        {2, "משה", "כהן", "ג.ט.ק. 2019 - משה כהן - חישוב נפרד"},
        {3, "משה", "כהן", "ג.ט.ק. 2019 - משה כהן - חישוב נפרד רכוש"},
        {4, "", "", "ג.ט.ק. 2019 -   - חישוב מאוחד"},
    };
    for (const auto& c : cases) {
        Return r;
        r.p().FirstNameM = c.first;
        r.p().LastNameM = c.last;
        r.s().CalcMode = c.mode;
        r.calc.CalcMas();
        EXPECT_EQ(r.caption, c.caption);
    }
}

TEST(FinalStage, RegularIncomeTotalsFollowTheMode) {
    // Registered spouse: business 100,000 and rent 10,000; spouse: salary
    // 60,000 and rent 5,000 (page 2 as the income stages left it).
    const struct {
        int32_t mode;
        int32_t ttlm, ttlf;
    } cases[] = {
        {1, 110000, 65000}, {2, 110000, 65000}, {3, 170000, 5000}, {4, 175000, 0}, {0, 110000, 0}};
    for (const auto& c : cases) {
        Return r;
        r.y().N150 = 100000;
        r.y().N172 = 60000;
        r.totals();
        r.out.Hachnasot().N201 = 10000;
        r.out.Hachnasot().N301 = 5000;
        r.s().CalcMode = c.mode;
        r.calc.CalcMas();
        const auto& ch = r.out.Hachnasot();
        EXPECT_EQ(ch.TTLM, c.ttlm) << c.mode;
        EXPECT_EQ(ch.TTLF, c.ttlf) << c.mode;
        EXPECT_EQ(ch.N150, 100000);
        EXPECT_EQ(ch.N172, 60000);  // each spouse's own lines stay in every mode
        EXPECT_EQ(r.main().HachnasotM, c.ttlm);
    }
}

TEST(FinalStage, DeductionColumnsAndTotals) {
    Return r;
    r.n().N112 = 700;
    r.n().N206 = 300;
    r.n().N136 = 9000;
    r.n().N113 = 50;
    r.n().N207 = 25;
    r.out.Nikuim().N112H = 800;
    r.out.Nikuim().N113H = 75;
    r.s().Hutar136 = 5000;
    r.s().Hutar030 = 2000;
    r.s().Hutar180 = 1000;
    r.s().KizuzRechushM = 3000;
    r.s().KizuzYegiaM = 4000;
    r.s().NikuyYitraM = 500;
    r.s().KizuzYegiaF = 1075;
    r.calc.CalcMas();
    const auto& cn = r.out.Nikuim();
    EXPECT_EQ(cn.N112S, 1000);
    EXPECT_EQ(cn.N112H, 800);
    EXPECT_EQ(cn.N113S, 75);
    EXPECT_EQ(cn.N136S, 9000);
    EXPECT_EQ(cn.N136H, 5000);
    EXPECT_EQ(cn.TTLM1, 7800);
    EXPECT_EQ(cn.TTLM3, 7000);
    EXPECT_EQ(cn.TTLM0, 500);
    EXPECT_EQ(cn.TTLM2, 300);
    EXPECT_EQ(cn.TTLF1, 1075);
    EXPECT_EQ(cn.TTLF3, 1075);
    EXPECT_EQ(cn.TTLF2, 0);
    EXPECT_EQ(r.main().NikuimM, 7000);
}

TEST(FinalStage, EachBracketTaxRoundsOnItsOwn) {
    Return r;
    auto& hi = r.out.Hishuv();
    hi.MSUM_1 = 75720;
    hi.MSUM_2 = 32880;
    hi.MSUM_4 = 1;  // 0.31 rounds to 0
    hi.MSUM_7 = 5;  // 2.5 goes to the even 2
    hi.FSUM_7 = 7;  // 3.5 goes to 4
    hi.FSUM_2 = 3;  // 0.42 rounds to 0
    r.calc.CalcMas();
    EXPECT_EQ(hi.MMAS_1, 7572);
    EXPECT_EQ(hi.MMAS_2, 4603);
    EXPECT_EQ(hi.MMAS_4, 0);
    EXPECT_EQ(hi.MMAS_7, 2);
    EXPECT_EQ(hi.FMAS_7, 4);
    EXPECT_EQ(hi.MMAS_TTL, 12177);
    EXPECT_EQ(hi.MSUM_TTL, 108606);
    EXPECT_EQ(hi.FMAS_TTL, 4);
    EXPECT_EQ(hi.FSUM_TTL, 10);
    EXPECT_EQ(r.main().MasRagilM, 12177);
}

TEST(FinalStage, BracketTaxRoundsToTheNearestShekelAndAHalfToTheEvenShekel) {
    // In every bracket, in both columns: an amount whose tax has a fraction
    // above a half (cut off it would be a shekel less), and exact halves on an
    // odd and on an even whole part (half up would give a shekel more on the
    // even one). 20 % of a whole amount is never a half. The amounts are
    // chosen so that the tax is a half exactly in binary as well.
    const struct {
        int bracket;  // 1..7 at 10 / 14 / 20 / 31 / 35 / 47 / 50 %
        int32_t amount, tax;
    } cases[] = {
        {1, 1017, 102},  // 101.7
        {1, 1015, 102},  // 101.5
        {1, 1025, 102},  // 102.5
        {2, 1004, 141},  // 140.56
        {2, 925, 130},   // 129.5
        {2, 975, 136},   // 136.5
        {3, 1004, 201},  // 200.8
        {4, 1002, 311},  // 310.62
        {4, 450, 140},   // 139.5
        {4, 350, 108},   // 108.5
        {5, 1002, 351},  // 350.7
        {5, 290, 102},   // 101.5
        {5, 310, 108},   // 108.5
        {6, 1002, 471},  // 470.94
        {6, 250, 118},   // 117.5
        {6, 350, 164},   // 164.5
        {7, 203, 102},   // 101.5
        {7, 201, 100},   // 100.5
    };
    using H = CHishuvValues;
    int32_t H::* const msum[] = {&H::MSUM_1, &H::MSUM_2, &H::MSUM_3, &H::MSUM_4,
                                 &H::MSUM_5, &H::MSUM_6, &H::MSUM_7};
    int32_t H::* const mmas[] = {&H::MMAS_1, &H::MMAS_2, &H::MMAS_3, &H::MMAS_4,
                                 &H::MMAS_5, &H::MMAS_6, &H::MMAS_7};
    int32_t H::* const fsum[] = {&H::FSUM_1, &H::FSUM_2, &H::FSUM_3, &H::FSUM_4,
                                 &H::FSUM_5, &H::FSUM_6, &H::FSUM_7};
    int32_t H::* const fmas[] = {&H::FMAS_1, &H::FMAS_2, &H::FMAS_3, &H::FMAS_4,
                                 &H::FMAS_5, &H::FMAS_6, &H::FMAS_7};
    for (const auto& c : cases) {
        Return r;
        auto& hi = r.out.Hishuv();
        const int i = c.bracket - 1;
        hi.*msum[i] = c.amount;
        hi.*fsum[i] = c.amount;
        r.calc.CalcMas();
        EXPECT_EQ(hi.*mmas[i], c.tax) << "bracket " << c.bracket << " " << c.amount;
        EXPECT_EQ(hi.*fmas[i], c.tax) << "bracket " << c.bracket << " " << c.amount << " (spouse)";
        EXPECT_EQ(hi.MMAS_TTL, c.tax) << "bracket " << c.bracket << " " << c.amount;
    }
}

TEST(SpecialRates, RateOverHundredTimesTheNetAmount) {
    // Rate / 100 x amount: 0.35 x 90 is just below 31.5 and rounds to 31.
    const struct {
        int32_t PassValues::*gross;
        int32_t PassValues::*net;
        int32_t amount;
        int32_t CMeyuchadRows::*mas;
        int32_t tax;
    } cases[] = {
        {&PassValues::Sum211, &PassValues::Net211, 10, &CMeyuchadRows::MAS_211, 2},
        {&PassValues::Sum211, &PassValues::Net211, 30, &CMeyuchadRows::MAS_211, 4},
        {&PassValues::Sum213B, &PassValues::Net213B, 90, &CMeyuchadRows::MAS_213B, 31},
        {&PassValues::Sum314B, &PassValues::Net314B, 5, &CMeyuchadRows::MAS_314B, 2},
        {&PassValues::SumInflaF, &PassValues::NetInflaF, 25, &CMeyuchadRows::MAS_InflaF, 2},
    };
    for (const auto& c : cases) {
        Return r;
        r.s().*c.gross = c.amount;
        r.s().*c.net = c.amount;
        r.calc.CalcMas();
        EXPECT_EQ(r.me().*c.mas, c.tax) << c.amount;
    }
}

TEST(SpecialRates, RowsWithTheirDeductionsAndTotals) {
    Return r;
    r.r().AcheretRate = 20;
    auto& s = r.s();
    s.TotalIncomeM = 200000;  // no interest exemption
    s.Sum214B = 1000, s.Net214B = 400;
    s.SumAcheretMLow = 500, s.NetAcheretMLow = 500;
    s.Sum222 = 3000;  // rent: taxed on the gross, no deduction
    s.Sum312 = 100, s.Net312 = 100;
    r.calc.CalcMas();
    const auto& me = r.me();
    EXPECT_EQ(me.N214B, 1000);
    EXPECT_EQ(me.NIKUY_214B, 600);
    EXPECT_EQ(me.NET_214B, 400);
    EXPECT_EQ(me.RATE_214B, 40);
    EXPECT_EQ(me.MAS_214B, 160);
    EXPECT_EQ(me.RATE_AcheretM, 20);
    EXPECT_EQ(me.MAS_AcheretM, 100);
    EXPECT_EQ(me.NET_222, 3000);
    EXPECT_EQ(me.MAS_222, 300);
    EXPECT_EQ(me.RATE_211, 0);  // a row without income is not written
    EXPECT_EQ(me.MMAS_TTL, 560);
    EXPECT_EQ(me.MSUM_TTL, 3900);
    EXPECT_EQ(me.FMAS_TTL, 30);
    EXPECT_EQ(me.FSUM_TTL, 100);
    EXPECT_EQ(r.main().MasMeyuchadM, 560);
}

TEST(SpecialRates, InterestExemptionUsedUpRowByRow) {
    Return r;
    auto& s = r.s();
    s.TotalIncomeM = 65000;  // 9,840 less the 2,120 above the threshold
    s.Sum217 = s.Net217 = 5000;
    s.Sum226 = s.Net226 = 2000;
    s.Sum317 = s.Net317 = 1000;
    s.Sum326 = s.Net326 = 100;
    r.calc.CalcMas();
    const auto& me = r.me();
    EXPECT_EQ(me.NIKUY_217, 5000);
    EXPECT_EQ(me.NET_217, 0);
    EXPECT_EQ(me.NET_226, 0);
    EXPECT_EQ(me.NET_317, 280);
    EXPECT_EQ(me.NIKUY_317, 720);
    EXPECT_EQ(me.MAS_317, 42);
    EXPECT_EQ(me.NET_326, 100);
    EXPECT_EQ(me.MAS_326, 20);
    EXPECT_EQ(s.Net317, 280);
}

TEST(SpecialRates, InterestExemptionByIncomeAndAge) {
    // Interest 40,000 of the registered spouse within a total of 70,000 (or
    // 200,000), the spouse without income: the exempt part shows as the row's
    // deduction.
    const struct {
        bool woman;
        int yearM, yearF;
        int32_t total;
        int32_t exempt;
    } cases[] = {
        {false, 0, 0, 70000, 2720},        // 9,840 less 7,120 above the threshold
        {false, 1954, 0, 70000, 30160},    // aged 65: 13,440, and 35 % of the interest
        {false, 1954, 1954, 70000, 33280}, // both 65: 16,560
        {true, 1957, 0, 70000, 16720},     // a woman of 62 reached pension age
        {false, 1957, 0, 70000, 2720},     // a man of 62 has not
        {false, 1957, 1959, 70000, 16720}, // unless his wife is 60
        {false, 1954, 0, 200000, 13440},   // income above the qualifying pension
        {false, 1955, 0, 73000, 0},
    };
    for (const auto& c : cases) {
        Return r;
        r.p().isFemale = c.woman;
        if (c.yearM) r.p().BirthDateM = DateSerial(c.yearM, 12, 31);
        if (c.yearF) r.p().BirthDateF = DateSerial(c.yearF, 1, 1);
        r.s().TotalIncomeM = c.total;
        r.s().Sum217 = r.s().Net217 = 40000;
        r.calc.CalcMas();
        EXPECT_EQ(r.me().NIKUY_217, c.exempt) << c.yearM << " " << c.yearF << " " << c.total;
    }
}

TEST(Summary, CreditsBeyondTheTaxAndTheRentFloor) {
    const struct {
        int32_t bracketM, rent222;
        double points;
        int32_t due, surplus, used;
    } cases[] = {
        {50000, 0, 8000, 0, -3000, 5000},
        {40000, 10000, 8000, 1000, -4000, 4000},  // the rent tax is never reduced
        {50000, 0, 3000, 2000, 0, 3000},
    };
    for (const auto& c : cases) {
        Return r;
        r.out.Hishuv().MSUM_1 = c.bracketM;
        r.s().Sum222 = c.rent222;
        r.s().TotalIncomeM = 500000;
        r.cz().ZIKUY_020M = c.points;
        r.calc.CalcMas();
        EXPECT_EQ(r.main().MasBrutoM, 5000);
        EXPECT_EQ(r.main().MasMagiaM, c.due);
        EXPECT_EQ(r.cz().ZIKUY_ODEF_M, c.surplus);
        EXPECT_EQ(r.cz().ZIKUY_TTL_M, c.used);
        EXPECT_EQ(r.main().ZikuimM, c.used);
    }
}

TEST(Summary, SpouseDueNeverBelowZeroAndTheJointBalance) {
    Return r;
    r.out.Hishuv().MSUM_1 = 100000;  // 10,000
    r.out.Hishuv().FSUM_1 = 20000;   // 2,000
    r.cz().ZIKUY_020M = 2616 * 2.25;
    r.cz().ZIKUY_020F = 2616 * 2.75;
    r.t().MikdamotM = 1000;
    r.t().N042F = 500;
    r.totals();
    r.calc.CalcMas();
    const auto& m = r.main();
    EXPECT_EQ(m.MasMagiaM, 4114);
    EXPECT_EQ(m.MasMagiaF, 0);
    EXPECT_EQ(r.cz().ZIKUY_ODEF_F, -5194);
    EXPECT_EQ(m.ZikuimF, 2000);
    EXPECT_EQ(m.TashlumimM, 1000);
    EXPECT_EQ(m.MasLetashlumM, 3114);
    EXPECT_EQ(m.MasLetashlumF, -500);
    EXPECT_EQ(m.MasLetashlumTTL, 2614);
    EXPECT_EQ(r.out.Tashlumim().TTLF, 500);
    EXPECT_EQ(m.HetelM, 0);
}

TEST(Summary, CreditPointsSummedThenRoundedOnce) {
    const struct {
        double a, b;
        int32_t credits;
    } cases[] = {{0.5, 0.5, 1}, {2.5, 0, 2}, {3.5, 0, 4}, {0.4, 0.4, 1}};
    for (const auto& c : cases) {
        Return r;
        r.out.Hishuv().MSUM_1 = 100000;
        r.cz().ZIKUY_020M = c.a;
        r.cz().ZIKUY_029M = c.b;
        r.calc.CalcMas();
        EXPECT_EQ(r.main().ZikuimM, c.credits) << c.a << " + " << c.b;
    }
}

TEST(Summary, PaymentCreditsAtTheirRates) {
    Return r;
    r.out.Hishuv().MSUM_1 = 500000;
    r.z().N036 = 1500;
    r.z().N045 = 100;
    r.z().N268 = 20;
    r.z().N140 = 3;
    r.y().N068 = 40000;
    auto& cz = r.cz();
    cz.HUTAR_036 = 1001;   // 25 %: 250.25
    cz.HUTAR_045 = 123;    // 35 %: 43.05
    cz.HUTAR_093 = 10000;  // the settlement's own rate
    cz.RATE_093 = 12;
    cz.HUTAR_AcherimM = 77;
    cz.HUTAR_MishmarotM = 30;  // 15 %: 4.5 to the even 4
    cz.HUTAR_144 = 100;         // 30 %
    r.calc.CalcMas();
    EXPECT_EQ(cz.ZIKUY_036, 250);
    EXPECT_EQ(cz.N045, 123);
    EXPECT_EQ(cz.ZIKUY_045, 43);
    EXPECT_EQ(cz.ZIKUY_093, 1200);
    EXPECT_EQ(cz.RATE_093, 12);
    EXPECT_EQ(cz.ZIKUY_AcherimM, 77);
    EXPECT_EQ(cz.MishmarotM, 40000);
    EXPECT_EQ(cz.ZIKUY_MishmarotM, 4);
    EXPECT_EQ(cz.RATE_144, 30);
    EXPECT_EQ(cz.ZIKUY_144, 30);
    EXPECT_EQ(r.main().ZikuimM, 250 + 43 + 1200 + 77 + 4);
    EXPECT_EQ(r.cz().ZIKUY_ODEF_F, -30);  // the spouse has no tax to take it
}

}  // namespace
}  // namespace annual::calc2test
