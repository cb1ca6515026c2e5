// Rules of the period seen through whole returns: the floor of the tax due at
// the tax on rent, the levy of 2002, the separate assessment of the spouse's
// property income, the age-60 rule and the couple's undivided items.
#include <gtest/gtest.h>

#include <functional>

#include "tests/multiyear_calc/calc_fixture.h"

namespace multiyear::calctest {
namespace {

using plat::DateSerial;

// A single resident man of 2003 whose only income is at a special rate: his
// 2.25 points (4887) exceed the tax, which stays at the tax on that income.
TEST(FinalStage, CreditsNeverBringTheTaxBelowTheTaxOnRent) {
    struct Case {
        const char* what;
        int32_t Rechush::*field;
        int32_t CMeyuchad::*net, CMeyuchad::*rate, CMeyuchad::*tax;
        int32_t taxRate, taxDue;
    } cases[] = {
        // Residential rent 10,000 at 10 %: 1,000.
        {"222", &Rechush::N222, &CMeyuchad::NET_222, &CMeyuchad::RATE_222, &CMeyuchad::MAS_222, 10, 1000},
        // Gambling, lotteries and prizes 10,000 at 25 %: 2,500 (not 35 %: 3,500).
        {"227", &Rechush::N227, &CMeyuchad::NET_227, &CMeyuchad::RATE_227, &CMeyuchad::MAS_227, 25, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Return r(2003);
        r.singleMan();
        r.r().*c.field = 10000;
        r.compute();
        EXPECT_EQ(r.me().*c.net, 10000);
        EXPECT_EQ(r.me().*c.rate, c.taxRate);
        EXPECT_EQ(r.me().*c.tax, c.taxDue);
        EXPECT_EQ(r.main().MasBrutoM, c.taxDue);
        EXPECT_EQ(r.main().MasMagiaM, c.taxDue);
        EXPECT_EQ(r.cz().ZIKUY_ODEF_M, -4887);  // taxDue - 4887 - taxDue
        EXPECT_EQ(r.main().ZikuimM, 0);
        EXPECT_EQ(r.cz().ZIKUY_TTL_M, 0);
    }
}

// The levy of 2002: 0.5 % of the income from exertion above 378,000 (or of the
// whole income above 525,000).
TEST(FinalStage, LevyOnHighIncomeIn2002Only) {
    struct Case {
        const char* what;
        int32_t year;
        std::function<void(Return&)> set;
        int32_t mode, levy;
    } cases[] = {
        // 600,000 x 0.5 % = 3,000.
        {"2002", 2002, [](Return& r) { r.singleMan(); r.y().N150 = 600000; }, 1, 3000},
        {"2003", 2003, [](Return& r) { r.singleMan(); r.y().N150 = 600000; }, 1, 0},
        // Her salary is assessed with his (mode 3, her property income apart):
        // his exertion income 300,000 + her 100,000 = 400,000 > 378,000:
        // 400,000 x 0.5 % = 2,000; his 300,000 alone would bear none.
        {"2002, separate with property", 2002,
         [](Return& r) {
             r.couple(); r.kl().isTlutYes = true;
             r.y().N150 = 300000; r.y().N172 = 100000; r.r().N301 = 60000;
         },
         3, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Return r(c.year);
        c.set(r);
        r.compute();
        EXPECT_EQ(r.s().CalcMode, c.mode);
        EXPECT_EQ(r.main().NikuimM, 0);
        EXPECT_EQ(r.main().HetelM, c.levy);
        EXPECT_EQ(r.main().HetelF, 0);
        EXPECT_EQ(r.main().MasBrutoM, r.main().MasRagilM + r.main().MasMeyuchadM + r.main().HetelM);
    }
}

TEST(Modes, DependentIncomesWithPropertyOfHerOwnAreAssessedSeparately) {
    Return r(2003);
    r.couple();
    r.kl().isTlutYes = true;
    r.y().N158 = 90000;
    r.y().N172 = 60000;
    r.r().N301 = 60000;
    r.compute();
    EXPECT_EQ(r.s().CalcMode, 3);
    EXPECT_EQ(r.caption, "ג.ט.ק. 2003 - דוד לוי - חישוב נפרד רכוש");
    EXPECT_EQ(r.out.Hachnasot().TTLM, 150000);  // her salary with his
    EXPECT_EQ(r.out.Hachnasot().TTLF, 60000);   // her property income alone
    EXPECT_EQ(r.out.Hachnasot().N172, 60000);   // her line still shown
    EXPECT_EQ(r.y().N172, 60000);
    EXPECT_EQ(r.y().N158, 90000);
    EXPECT_EQ(r.hishuv().FSUM_3, 60000);  // 2003: property income only in bracket 3
}

TEST(IncomeStage, FromSixtyPropertyIncomeIsExertionIncome) {
    for (bool sixty : {false, true}) {
        Return r(2003);
        r.singleMan();
        if (sixty) r.p().BirthDateM = DateSerial(1943, 12, 31);
        else r.p().BirthDateM = DateSerial(1944, 1, 1);
        r.y().N158 = 50000;
        r.r().N201 = 30000;
        r.compute();
        const auto& h = r.hishuv();
        if (sixty) {
            EXPECT_EQ(h.MSUM_3, 0);
            EXPECT_EQ(h.MSUM_2A, 12120);
            EXPECT_EQ(h.MSUM_2B, 80000 - 62640);
        } else {
            EXPECT_EQ(h.MSUM_3, 30000);
            EXPECT_EQ(h.MSUM_2A, 0);
        }
    }
}

TEST(Entry, UndividedItemsGoWithTheLargerStoredExertionTotal) {
    for (int32_t extra : {0, 1}) {
        Return r(2003);
        r.couple();
        r.y().N158 = 70000;
        r.y().N172 = 70000 + extra;
        r.r().N059 = 20000;  // the couple's house property
        r.r().N222 = 5000;   // rent: always the registered spouse's
        r.compute();
        EXPECT_EQ(r.s().ChoiceOtherM, extra == 0 ? 20000 : 0);
        EXPECT_EQ(r.s().ChoiceOtherF, extra == 0 ? 0 : 20000);
        EXPECT_EQ(r.s().ChoiceSpecialM, 5000);
        EXPECT_EQ(r.s().ChoiceSpecialF, 0);
    }
}

}  // namespace
}  // namespace multiyear::calctest
