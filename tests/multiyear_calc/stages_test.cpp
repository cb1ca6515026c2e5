// Rules of the period seen through whole returns: the floor of the tax due at
// the tax on rent, the levy of 2002, the separate assessment of the spouse's
// property income, the age-60 rule and the couple's undivided items.
#include <gtest/gtest.h>

#include "tests/multiyear_calc/calc_fixture.h"

namespace multiyear::calctest {
namespace {

using plat::DateSerial;

TEST(FinalStage, CreditsNeverBringTheTaxBelowTheTaxOnRent) {
    Return r(2003);
    r.singleMan();
    r.r().N222 = 10000;
    r.compute();
    EXPECT_EQ(r.me().NET_222, 10000);
    EXPECT_EQ(r.me().RATE_222, 10);
    EXPECT_EQ(r.me().MAS_222, 1000);
    EXPECT_EQ(r.main().MasBrutoM, 1000);
    EXPECT_EQ(r.main().MasMagiaM, 1000);
    EXPECT_EQ(r.cz().ZIKUY_ODEF_M, -4887);
    EXPECT_EQ(r.main().ZikuimM, 0);
    EXPECT_EQ(r.cz().ZIKUY_TTL_M, 0);
}

TEST(FinalStage, LevyOnHighIncomeIn2002Only) {
    for (int32_t year : {2002, 2003}) {
        Return r(year);
        r.singleMan();
        r.y().N150 = 600000;
        r.compute();
        EXPECT_EQ(r.main().HetelM, year == 2002 ? 3000 : 0) << year;
        EXPECT_EQ(r.main().MasBrutoM, r.main().MasRagilM + r.main().HetelM) << year;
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
