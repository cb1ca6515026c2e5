// How far the tables the computation reads reach. A date past a table's last
// row is refused, naming the table, the column, the date or year, the last one
// the table holds and the box of the deal whose date asked for it, instead of
// being priced on that last row: the purchase-tax limits from the 16 January
// after their last update, an individual's bracket rates and limits from the
// year after their last row, the company rate from the year after its last.
#include <gtest/gtest.h>

#include <string>

#include "tests/betterment_calc/fixture.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::Date;

std::string refusedText(const std::string& figure) {
    return "חסר נתון בטבלאות המס: " + figure + ", לפי השדה \"תאריך מכירה\". החישוב לא בוצע.";
}

using ShippedReach = ShippedTables;

// A single dwelling's purchase tax from the ladder of 16/01/2024 (1,978,745 /
// 2,347,040 / 6,055,070 / 20,183,565 at 0 / 3.5 / 5 / 8 / 10 %), which the
// updates of 2025 and 2026 repeat.
TEST_F(ShippedReach, SingleDwellingOnThe2024Ladder) {
    struct Case {
        Date sale;
        double value;
        double b, c;  // brackets B (3.5 %) and C (5 %); A is 1,978,745 at 0 %
        double tax;
    } cases[] = {
        // 3,000,000 on 01/03/2025:
        //   A 1,978,745 at 0 %                          =      0
        //   B 2,347,040 - 1,978,745 = 368,295 at 3.5 %  = 12,890.325
        //   C 3,000,000 - 2,347,040 = 652,960 at 5 %    = 32,648
        //   tax 45,538.325 (the published 45,538; on the 2023 ladder it was 48,684.175)
        {D(1, 3, 2025), 3000000, 368295, 652960, 45538.325},
        // 2,500,000 on 01/06/2025: B 368,295 = 12,890.325; C 2,500,000 -
        // 2,347,040 = 152,960 at 5 % = 7,648; tax 20,538.325.
        {D(1, 6, 2025), 2500000, 368295, 152960, 20538.325},
        // The first day of the 2024 update, and the last day the table reaches
        // (15/01/2027, under the update of 16/01/2026).
        {D(16, 1, 2024), 3000000, 368295, 652960, 45538.325},
        {D(15, 1, 2027), 3000000, 368295, 652960, 45538.325},
    };
    for (const Case& c : cases) {
        LibTaxTables t;
        Deal d(D(1, 1, 2015), 1000000, c.sale, c.value);
        EXPECT_EQ(refusalOver(d, t), "");
        const OP4& p4 = d.out.OP4;
        const std::string what = plat::format(c.sale, "dd/mm/yyyy");
        EXPECT_TRUE(p4.P4_MISSING.empty()) << what << ": " << p4.P4_MISSING;
        EXPECT_EQ(p4.P4_TAVIT_TEXT, "(דירה יחידה)") << what;
        EXPECT_DOUBLE_EQ(p4.P4_R_A, 1978745) << what;
        EXPECT_DOUBLE_EQ(p4.P4_RATE_A, 0) << what;
        EXPECT_DOUBLE_EQ(p4.P4_R_B, c.b) << what;
        EXPECT_DOUBLE_EQ(p4.P4_R_C, c.c) << what;
        EXPECT_DOUBLE_EQ(p4.P4_R_D, 0) << what;
        EXPECT_NEAR(p4.P4_MAS, c.tax, 1e-6) << what;
        EXPECT_NEAR(p4.P4_MAS_RATE, c.tax, 1e-6) << what;
    }
}

TEST_F(ShippedReach, PurchaseLimitsReachTo15January2027) {
    LibTaxTables t;
    Deal d(D(1, 1, 2015), 1000000, D(16, 1, 2027), 3000000);
    EXPECT_EQ(refusalOver(d, t), "");  // the betterment tax is still computed
    EXPECT_GT(d.out.OP1.P1_MAS_4, 0);
    const OP4& p4 = d.out.OP4;
    EXPECT_EQ(p4.P4_MISSING,
              "חסר נתון בטבלאות המס: טבלה \"מס שבח\", עמודה \"דירה יחידה פטורה\", 16/01/2027 (הטבלה מגיעה עד עדכון 16/1/2026), "
              "לפי השדה \"תאריך מכירה\". מס הרכישה לא חושב.");
    EXPECT_DOUBLE_EQ(p4.P4_MAS, 0);
    EXPECT_EQ(p4.P4_TAVIT_TEXT, "(דירה יחידה)");

    // A category that reads no limit is computed as before: land at 6 %.
    Deal land(D(1, 1, 2015), 1000000, D(16, 1, 2027), 3000000);
    land.s4.S4_R_L = true;
    EXPECT_EQ(refusalOver(land, t), "");
    EXPECT_TRUE(land.out.OP4.P4_MISSING.empty()) << land.out.OP4.P4_MISSING;
    EXPECT_DOUBLE_EQ(land.out.OP4.P4_MAS, 180000);
}

// From 15/08/2024 a new immigrant's dwelling is taxed on a ladder the
// immigrant's column cannot express: the day before takes 2024's limit.
TEST_F(ShippedReach, ImmigrantsLadderOf2024EndsOn14August) {
    LibTaxTables t;
    Deal before(D(1, 1, 2015), 1000000, D(14, 8, 2024), 3000000);
    before.s4.S4_OLE = true;
    EXPECT_EQ(refusalOver(before, t), "");
    EXPECT_TRUE(before.out.OP4.P4_MISSING.empty()) << before.out.OP4.P4_MISSING;
    EXPECT_DOUBLE_EQ(before.out.OP4.P4_R_A, 1988090);
    // 1,988,090 at 0.5 % = 9,940.45; 1,011,910 at 5 % = 50,595.50.
    EXPECT_NEAR(before.out.OP4.P4_MAS, 60535.95, 1e-6);

    Deal from(D(1, 1, 2015), 1000000, D(15, 8, 2024), 3000000);
    from.s4.S4_OLE = true;
    EXPECT_EQ(refusalOver(from, t), "");
    EXPECT_NE(from.out.OP4.P4_MISSING.find("עולה חדש"), std::string::npos) << from.out.OP4.P4_MISSING;
    EXPECT_NE(from.out.OP4.P4_MISSING.find("התקופה מ-15/08/2024"), std::string::npos) << from.out.OP4.P4_MISSING;
    EXPECT_DOUBLE_EQ(from.out.OP4.P4_MAS, 0);
}

// A period whose purchase-tax law the tables' columns cannot express (an
// additional dwelling at 8 % and 10 %, a new immigrant's dwelling from
// 15/08/2024): page 5 says that the program does not compute it, why, and
// that a tables update will not change it, instead of naming a figure missing
// from the tables. The betterment tax is computed.
TEST_F(ShippedReach, APurchaseTaxTheProgramDoesNotComputeIsToldSoNotAsAMissingFigure) {
    const std::string additionalSince =
        "על דירת מגורים נוספת מוטל מאז מס של 8% עד לסכום מסוים ו-10% מעליו, ומדרגות מס הרכישה שבטבלאות אינן "
        "יכולות לבטא זאת";
    const struct Case {
        const char* what;
        Date sale;
        bool immigrant;
        std::string notice;
    } cases[] = {
        {"an additional dwelling sold in 2024", D(1, 3, 2024), false,
         "התוכנה אינה מחשבת מס רכישה בעיסקה זו: " + additionalSince +
             " (התקופה מ-28/11/2021, לפי השדה \"תאריך מכירה\"). עדכון טבלאות המס לא ישנה זאת."},
        {"an additional dwelling sold in 2016", D(1, 3, 2016), false,
         "התוכנה אינה מחשבת מס רכישה בעיסקה זו: על דירת מגורים נוספת הוטל אז מס של 8% עד לסכום מסוים ו-10% "
         "מעליו, ומדרגות מס הרכישה שבטבלאות אינן יכולות לבטא זאת (התקופה 23/06/2015 - 28/07/2020, לפי השדה "
         "\"תאריך מכירה\"). עדכון טבלאות המס לא ישנה זאת."},
        {"a new immigrant's dwelling from 15/08/2024", D(15, 8, 2024), true,
         "התוכנה אינה מחשבת מס רכישה בעיסקה זו: על דירת עולה חדש מוטל מאז מס של 0%, 0.5% ו-8% בלי הקלה מעל "
         "המדרגה העליונה, ומדרגות מס הרכישה לעולה שבטבלאות אינן יכולות לבטא זאת (התקופה מ-15/08/2024, לפי "
         "השדה \"תאריך מכירה\"). עדכון טבלאות המס לא ישנה זאת."},
        // Past the reach of the limits too, the law is what stops it.
        {"an additional dwelling sold after the last update", D(16, 1, 2027), false,
         "התוכנה אינה מחשבת מס רכישה בעיסקה זו: " + additionalSince +
             " (התקופה מ-28/11/2021, לפי השדה \"תאריך מכירה\"). עדכון טבלאות המס לא ישנה זאת."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibTaxTables t;
        Deal d(D(1, 1, 2010), 1000000, c.sale, 3000000);
        if (c.immigrant)
            d.s4.S4_OLE = true;
        else
            d.s4.S4_R_D5 = true;
        EXPECT_EQ(refusalOver(d, t), "");
        EXPECT_GT(d.out.OP1.P1_MAS_4, 0);
        EXPECT_EQ(d.out.OP4.P4_MISSING, c.notice);
        EXPECT_EQ(d.out.OP4.P4_MISSING.find("חסר נתון"), std::string::npos);
        EXPECT_DOUBLE_EQ(d.out.OP4.P4_MAS, 0);
    }
}

// An individual taxed by the brackets (the gain as his only income) on the part
// of the real gain before 7/11/2001: the rates and limits of 2025 are the last
// the tables hold.
TEST_F(ShippedReach, BracketsReachToTheEndOf2025) {
    for (bool old : {false, true}) {
        LibTaxTables t;
        const char* table = old ? "rate_single_old" : "rate_single_not_old";
        Deal last(D(1, 1, 1995), 100000, D(31, 12, 2025), 2000000);
        last.s2.S2_YEHIDA = true;
        if (old) last.s2.S2_S_OLD = 1950;
        EXPECT_EQ(refusalOver(last, t), "") << table;
        EXPECT_EQ(last.p3().P3_TAVIT_TEXT, "(יחיד)") << table;
        EXPECT_DOUBLE_EQ(last.p3().P3_RATE_F, 47) << table;
        // The 2025 limits, not 2020's: the first bracket ends at 84,120.
        EXPECT_DOUBLE_EQ(last.p3().P3_REALI_A, 84120) << table;

        Deal first(D(1, 1, 1995), 100000, D(1, 1, 2026), 2000000);
        first.s2.S2_YEHIDA = true;
        if (old) first.s2.S2_S_OLD = 1950;
        EXPECT_EQ(refusalOver(first, t),
                  refusedText(std::string("טבלה \"") + (old ? "שיעורי מס ליחיד (מבוגר)" : "שיעורי מס ליחיד") + "\", עמודה \"שיעור המדרגה הראשונה\", 2026 (הטבלה מגיעה עד 2025)"))
            << table;
        EXPECT_DOUBLE_EQ(first.p3().P3_REALI_A, 0) << table;
    }
}

TEST_F(ShippedReach, CompanyRateReachesToTheEndOf2026) {
    LibTaxTables t;
    Deal last(D(1, 1, 2015), 1000000, D(31, 12, 2026), 2000000);
    last.s2.S2_S_SINGLE = false;
    last.s2.S2_S_COMPANY = true;
    EXPECT_EQ(refusalOver(last, t), "");
    EXPECT_EQ(last.p3().P3_TAVIT_TEXT, "(חברה)");
    EXPECT_DOUBLE_EQ(last.p3().P3_RATE_A, 23);

    Deal first(D(1, 1, 2015), 1000000, D(1, 1, 2027), 2000000);
    first.s2.S2_S_SINGLE = false;
    first.s2.S2_S_COMPANY = true;
    EXPECT_EQ(refusalOver(first, t), refusedText("טבלה \"מס חברות\", עמודה \"שיעור המס\", 2027 (הטבלה מגיעה עד 2026)"));
}

// Tables in memory whose ends are set: each rule on its own.
struct EndingTables : FakeTables {
    Date lastUpdate;
    int lastCompany = 0, lastRates = 0, lastLimits = 0;
    Date LastPurchaseLimitsStart() override { return lastUpdate; }
    int LastCompanyYear() override { return lastCompany; }
    int LastRatesYear(bool) override { return lastRates; }
    int LastLimitsYear(bool) override { return lastLimits; }
};

TEST(BettermentTableReach, BracketLimitsPastTheirLastYear) {
    EndingTables t;
    t.lastLimits = 2025;  // the rates tell no end
    Deal d(D(1, 1, 2015), 1000000, D(1, 1, 2026), 2000000);
    d.s2.S2_YEHIDA = true;
    EXPECT_EQ(refusalOver(d, t), refusedText("טבלה \"מדרגות מס ליחיד\", עמודה \"תקרת המדרגה הראשונה\", 2026 (הטבלה מגיעה עד 2025)"));
    // A spread over years asks for the years before the sale as well: they
    // lie inside the tables.
    Deal spread(D(1, 1, 2015), 1000000, D(31, 12, 2025), 2000000);
    spread.s2.S2_PRISA = true;
    spread.s2.S2_YEHIDA = true;
    EXPECT_EQ(refusalOver(spread, t), "");
}

// An update in the middle of a year reaches to the next 15 January.
TEST(BettermentTableReach, PurchaseLimitsPastTheNext16January) {
    EndingTables t;
    t.lastUpdate = D(29, 7, 2020);
    t.purchase = {{"Appt05", 1744505}, {"Solo35", 2069205}};
    Deal last(D(1, 1, 2015), 1000000, D(15, 1, 2021), 2000000);
    EXPECT_EQ(refusalOver(last, t), "");
    EXPECT_TRUE(last.out.OP4.P4_MISSING.empty()) << last.out.OP4.P4_MISSING;
    EXPECT_DOUBLE_EQ(last.out.OP4.P4_R_A, 1744505);

    Deal first(D(1, 1, 2015), 1000000, D(16, 1, 2021), 2000000);
    EXPECT_EQ(refusalOver(first, t), "");
    EXPECT_EQ(first.out.OP4.P4_MISSING,
              "חסר נתון בטבלאות המס: טבלה \"מס שבח\", עמודה \"דירה יחידה פטורה\", 16/01/2021 (הטבלה מגיעה עד עדכון 29/7/2020), "
              "לפי השדה \"תאריך מכירה\". מס הרכישה לא חושב.");
}

// A gap stays refused as before; the refusal now names the box as well.
TEST(BettermentTableReach, AGapInsideTheTableNamesTheBoxToo) {
    EndingTables t;
    Deal d(D(1, 1, 2015), 1000000, D(1, 6, 2020), 2000000);
    d.s4.S4_ZHUYOT = true;
    t.ptorKnown = false;
    EXPECT_EQ(refusalOver(d, t), refusedText("טבלה \"פטורים\", עמודה \"תקרת פטור זכויות בניה\", 01/06/2020"));
}

}  // namespace
