// A figure is missing when the tables file in use lacks it, not by a list the
// program carries: the shipped tables (no index before 1/1981, no row of the
// building-rights exemption) refuse as they always did, and a tables file that
// holds those figures has the deal computed. A month the tables lack among the
// months they hold, or a figure that is no amount, is refused naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/betterment_calc/fixture.h"
#include "platform/db/db.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::Date;

namespace fs = std::filesystem;

std::string refused(const std::string& figure, const std::string& box) {
    return "חסר נתון בטבלאות המס: " + figure + ", לפי השדה \"" + box + "\". החישוב לא בוצע.";
}
const char* const kIndex = "טבלת מדדים, עמודה \"מדד על בסיס 9/51\", ";
const char* const kCeiling = "טבלה \"פטורים\", עמודה \"תקרת פטור זכויות בניה\", ";

// Bought on 20/11/1969 for 10, sold on 01/06/2010 for 2,000,000 (an individual).
Deal boughtIn1969() { return Deal(D(20, 11, 1969), 10, D(1, 6, 2010), 2000000); }

// Bought on 01/01/2005 for 1,000,000, sold on 01/06/2015 for 3,000,000, the
// building-rights exemption asked: a like dwelling without the rights is worth
// 350,000; 40 of 400 permitted square metres stand, on land worth 3,000,000
// (formula 40 x 3,000,000 / 400 = 300,000).
Deal buildingRights() {
    Deal d(D(1, 1, 2005), 1000000, D(1, 6, 2015), 3000000);
    d.s4.S4_ZHUYOT = true;
    d.s4.S4_DOMA = 350000;
    d.s4.S4_KAYEMET = 40;
    d.s4.S4_MUTERET = 400;
    return d;
}

std::string refusalOverTablesInUse(Deal& d) {
    LibTaxTables t;
    return refusalOver(d, t);
}

using ShippedLacks = ShippedTables;

TEST_F(ShippedLacks, AnIndexBefore1981AndTheBuildingRightsExemptionAreRefusedAsBefore) {
    Deal old = boughtIn1969(), rights = buildingRights();
    EXPECT_EQ(refusalOverTablesInUse(old), refused(std::string(kIndex) + "11/1969", "תאריך רכישה ראשונה"));
    EXPECT_EQ(refusalOverTablesInUse(rights), refused(std::string(kCeiling) + "01/06/2015", "תאריך מכירה"));
}

// The shipped tables with the months 1/1969 - 12/1980 and a row of the
// building-rights exemption added. THE FIGURES ADDED ARE A TEST FIXTURE, NOT
// PUBLISHED FIGURES: the index of a month is 300 + 10 for each month after
// 1/1969 (11/1969: 400; 12/1980: 1,730), and the exemption from 01/01/2000 has
// the ceiling 1,000,000, the minimum 200,000 and the dwelling ceiling
// 3,000,000. Each test changes its own copy.
class TablesWithEarlierMonths : public ::testing::Test {
protected:
    void SetUp() override {
        const char* family = std::getenv("VARNEL_TEST_DATA");
        if (!family || !*family) GTEST_SKIP() << "VARNEL_TEST_DATA is not set";
        shipped_ = fs::path(family) / "Madad.VLX";
    }
    void TearDown() override {
        lib::mdlMadad::SetSharedFolder("..");
        for (const auto& f : folders_) fs::remove_all(f);
    }
    // A fresh copy of the fixture, changed further by the statements given,
    // made the tables in use.
    void useTables(const std::vector<std::string>& changes = {}) {
        folders_.push_back(testsupport::freshTempFolder("varnel-earlier-"));
        const fs::path file = folders_.back() / "Madad.VLX";
        fs::copy_file(shipped_, file);
        auto db = plat::db::Database::open(file);
        db.execute(
            "WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 143) "
            "INSERT INTO Madad (Month, Basis51, Basis, Madad, Show_month, MEKADEM) "
            "SELECT printf('%04d%02d', 1969 + n / 12, n % 12 + 1), 300 + 10 * n, 'ספטמבר 1951', 300 + 10 * n, "
            "printf('%02d/%04d', n % 12 + 1, 1969 + n / 12), 1 FROM k");
        db.execute("INSERT INTO ptor VALUES ('2000-01-01', 1000000, 200000, 3000000)");
        for (const auto& sql : changes) db.execute(sql);
        lib::mdlMadad::SetSharedFolder(folders_.back());
    }
    fs::path shipped_;
    std::vector<fs::path> folders_;
};

TEST_F(TablesWithEarlierMonths, A1969PurchaseIsComputedOnItsMonthsIndex) {
    useTables();
    Deal d = boughtIn1969();
    ASSERT_EQ(refusalOverTablesInUse(d), "");
    // By hand. The index of 11/1969 (the fixture) is 400, of 06/2010 (shipped)
    // 31,604,397.7565, and the sale is before 31/03/2011: no known-index rule,
    // and the 12/1993 index is 15,924,861.
    //   price adjusted to the sale: 10 x 31,604,397.7565 / 400 = 790,109.94
    //   inflationary amount 790,099.94; gain 2,000,000 - 10 = 1,999,990;
    //   real gain 1,999,990 - 790,099.94 = 1,209,890.06
    //   12/1993 column: 10 x 15,924,861 / 400 = 398,121.525: the inflationary
    //   amount up to 1993, 398,111.525, is taxed 10 % = 39,811.1525
    //   20/11/1969 - 01/06/2010 is 14,803 days, 3,128 of them from 07/11/2001:
    //   1,209,890.06 x 3,128 / 14,803 = 255,660.08 at 20 % = 51,132.02;
    //   the rest, 954,229.98, at the 45 % of 2010 = 429,403.49
    //   tax 39,811.15 + 51,132.02 + 429,403.49 = 520,346.66
    EXPECT_DOUBLE_EQ(d.R().P2_B_MDD, 400);
    EXPECT_DOUBLE_EQ(d.R().P2_S_MDD, 31604397.7565);
    EXPECT_NEAR(d.R().P2_B_SUM_M, 790109.94, 0.005);
    EXPECT_NEAR(d.R().P2_B_SUM_M93, 398121.525, 1e-6);
    EXPECT_NEAR(d.p3().P3_REALI_B1, 1209890.06, 0.005);
    EXPECT_NEAR(d.out.OP1.P1_INFLA, 398111.525, 1e-6);
    EXPECT_NEAR(d.out.OP1.P1_INFLA_MAS, 39811.1525, 1e-6);
    EXPECT_NEAR(d.p3().P3_REALI_011107, 255660.08, 0.005);
    EXPECT_NEAR(d.p3().P3_MAS_011107, 51132.02, 0.005);
    EXPECT_NEAR(d.p3().P3_REALI_A, 954229.98, 0.005);
    EXPECT_NEAR(d.p3().P3_MAS_A, 429403.49, 0.005);
    EXPECT_NEAR(d.out.OP1.P1_MAS_4, 520346.66, 0.005);
}

TEST_F(TablesWithEarlierMonths, ABuildingRightsDealIsComputedOnTheExemptionsRow) {
    useTables();
    Deal d = buildingRights();
    ASSERT_EQ(refusalOverTablesInUse(d), "");
    // By hand. The greater of 350,000 and the formula's 300,000 is below the
    // fixture's ceiling of 1,000,000 and is doubled (700,000 < 1,000,000), above
    // the minimum of 200,000: 700,000 of the 3,000,000 are exempt, so 2,300,000
    // (76.67 %) are taxed and the purchase counts 766,666.67.
    //   known indices: 11/2004 27,492,710.0014, 04/2015 33,772,968.7944
    //   adjusted 766,666.67 x 33,772,968.7944 / 27,492,710.0014 = 941,799.10
    //   inflationary amount 175,132.43; gain 2,300,000 - 766,666.67 =
    //   1,533,333.33; real gain 1,358,200.90
    //   01/01/2005 - 01/06/2015 is 3,803 days: 2,556 to 01/01/2012 at 20 %
    //   (912,848.15: 182,569.63), 1,247 after at 25 % (445,352.76: 111,338.19)
    //   tax 293,907.82; the buyer's advance 7.5 % of 2,300,000 = 172,500
    EXPECT_DOUBLE_EQ(d.p3().P3_NUSHA, 300000);
    EXPECT_DOUBLE_EQ(d.p3().P3_PTOR, 700000);
    EXPECT_DOUBLE_EQ(d.out.OP1.P1_PTOR_TIKRA, 3000000);
    EXPECT_NEAR(d.out.OP1.P1_S_SUM, 2300000, 1e-6);
    EXPECT_NEAR(d.R().P2_B_SUM, 766666.67, 0.005);
    EXPECT_NEAR(d.R().P2_B_SUM_M, 941799.10, 0.005);
    EXPECT_NEAR(d.p3().P3_REALI_B1, 1358200.90, 0.005);
    EXPECT_NEAR(d.p3().P3_MAS_011107, 182569.63, 0.005);
    EXPECT_NEAR(d.p3().P3_MAS_120101, 111338.19, 0.005);
    EXPECT_NEAR(d.out.OP1.P1_MAS_4, 293907.82, 0.005);
    EXPECT_NEAR(d.out.OP1.P1_Tikun70Yitra, 121407.82, 0.005);
}

// What the tables in use lack, or hold as no amount, is refused naming it: a
// month before their first, a month taken out from among those they hold or
// held as 0, nothing, a negative or a text (never priced on the month before
// it as an index not published yet, never a division by it); an exemption
// row in force from after the sale, or one whose ceiling or minimum is no
// amount (the table's columns take no NULL).
TEST_F(TablesWithEarlierMonths, AFigureTheTablesLackOrHoldAsNoAmountIsRefusedNamingIt) {
    const std::string minimum = "טבלה \"פטורים\", עמודה \"פטור זכויות בניה מזערי\", ";
    struct Case {
        const char* what;
        std::vector<std::string> changes;
        Date buy;
        bool exemption;
        std::string refusal;
    } cases[] = {
        {"before the first month", {}, D(15, 12, 1968), false,
         refused(std::string(kIndex) + "12/1968", "תאריך רכישה ראשונה")},
        {"month taken out", {"DELETE FROM Madad WHERE Month = '197503'"}, D(10, 3, 1975), false,
         refused(std::string(kIndex) + "03/1975", "תאריך רכישה ראשונה")},
        {"index 0", {"UPDATE Madad SET Basis51 = 0 WHERE Month = '197503'"}, D(10, 3, 1975), false,
         refused(std::string(kIndex) + "03/1975", "תאריך רכישה ראשונה")},
        {"index NULL", {"UPDATE Madad SET Basis51 = NULL WHERE Month = '197503'"}, D(10, 3, 1975), false,
         refused(std::string(kIndex) + "03/1975", "תאריך רכישה ראשונה")},
        {"index negative", {"UPDATE Madad SET Basis51 = -5 WHERE Month = '197503'"}, D(10, 3, 1975), false,
         refused(std::string(kIndex) + "03/1975", "תאריך רכישה ראשונה")},
        {"index text", {"UPDATE Madad SET Basis51 = 'x' WHERE Month = '197503'"}, D(10, 3, 1975), false,
         refused(std::string(kIndex) + "03/1975", "תאריך רכישה ראשונה")},
        {"exemption from after the sale", {"UPDATE ptor SET from_date = '2016-01-01'"}, D(1, 1, 2005), true,
         refused(std::string(kCeiling) + "01/06/2015", "תאריך מכירה")},
        {"ceiling 0", {"UPDATE ptor SET ptor_zhuyot = 0"}, D(1, 1, 2005), true,
         refused(std::string(kCeiling) + "01/06/2015", "תאריך מכירה")},
        {"ceiling text", {"UPDATE ptor SET ptor_zhuyot = 'x'"}, D(1, 1, 2005), true,
         refused(std::string(kCeiling) + "01/06/2015", "תאריך מכירה")},
        {"minimum negative", {"UPDATE ptor SET ptor_zhuyot_min = -1"}, D(1, 1, 2005), true,
         refused(minimum + "01/06/2015", "תאריך מכירה")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useTables(c.changes);
        Deal d = c.exemption ? buildingRights() : Deal(c.buy, 10, D(1, 6, 2010), 2000000);
        EXPECT_EQ(refusalOverTablesInUse(d), c.refusal);
    }
}

// A stretch whose figures no source gave is refused on the shipped tables, which
// would carry an earlier row into it; a row the tables in use hold for it lifts
// it. A period whose law the table's columns cannot express stays refused
// whatever the rows. The rows added are a fixture, not published figures.
TEST_F(TablesWithEarlierMonths, AStretchTheShippedTablesLackIsLiftedByARowOfItsOwn) {
    // An individual under the age threshold, taxed by the brackets in 2010: no
    // rates of 2010 were found for him (the shipped row of 2009 is not carried).
    Deal brackets(D(1, 1, 2005), 1000000, D(1, 6, 2010), 1500000);
    brackets.s2.S2_YEHIDA = true;
    useTables();
    EXPECT_EQ(refusalOverTablesInUse(brackets),
              refused("טבלה \"שיעורי מס ליחיד\", עמודה \"שיעור המדרגה הראשונה\", 2010", "תאריך מכירה"));
    useTables({"INSERT INTO rate_single_not_old VALUES (2010, 0.3, 0.3, 0.3, 0.35, 0.4, 0.45)"});
    ASSERT_EQ(refusalOverTablesInUse(brackets), "");
    EXPECT_DOUBLE_EQ(brackets.p3().P3_RATE_A, 30);

    // A single dwelling sold on 01/06/2012: the purchase-tax update of
    // 16/01/2012 was not found; a row of that day brings its limits.
    Deal single(D(1, 1, 2005), 1000000, D(1, 6, 2012), 2000000);
    useTables();
    EXPECT_EQ(refusalOverTablesInUse(single), "");
    EXPECT_NE(single.out.OP4.P4_MISSING.find("עדכון 16/1/2012"), std::string::npos) << single.out.OP4.P4_MISSING;
    useTables({"INSERT INTO ShevachMdd (StartDate, Appt05, Solo35) VALUES ('2012-01-16', 1500000, 1800000)"});
    EXPECT_EQ(refusalOverTablesInUse(single), "");
    EXPECT_EQ(single.out.OP4.P4_MISSING, "");
    EXPECT_DOUBLE_EQ(single.out.OP4.P4_R_A, 1500000);
    EXPECT_DOUBLE_EQ(single.out.OP4.P4_R_B, 300000);

    // A dwelling other than the buyer's single one, sold on 01/06/2022: 8 % and
    // 10 %, which the five-rate ladder cannot express, whatever the rows.
    Deal additional(D(1, 1, 2005), 1000000, D(1, 6, 2022), 2000000);
    additional.s4.S4_R_D5 = true;
    useTables({"INSERT INTO ShevachMdd (StartDate, Appt35, ApptNosefetB, Appt70, Appt80) "
               "VALUES ('2022-01-16', 1000000, 2000000, 3000000, 4000000)"});
    EXPECT_EQ(refusalOverTablesInUse(additional), "");
    EXPECT_NE(additional.out.OP4.P4_MISSING.find("התוכנה אינה מחשבת מס רכישה"), std::string::npos)
        << additional.out.OP4.P4_MISSING;
}

}  // namespace
