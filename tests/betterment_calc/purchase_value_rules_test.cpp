// The purchase value's index rules: a month after the index table's last is
// refused, a price paid after 1993 keeps its amount in the 12/93 column as a
// deduction of the same date does, and so does every other row of the
// purchase value; every building date takes the 1994 test.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/db/db.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::Date;

// Tables in memory whose index table ends at 12/2026, its last seven months
// still without a published index (as the shipped tables stand).
struct EndingTables : FakeTables {
    int32_t LastIndexMonth() override { return 202612; }
    std::set<int> gaps;  // months (yyyymm) inside the table without an index
    Figure<double> Index(Date d) override {
        Figure<double> f = FakeTables::Index(d);
        if (gaps.count(plat::Year(d) * 100 + plat::Month(d)))
            f.missing = MissingFigure{"Madad", "Basis51", plat::format(d, "mm/yyyy")};
        return f;
    }
};

// A sale computed when no month is named; else refused naming the month, with
// no tax of the refused computation left to show. True when refused.
bool refusedNaming(const Deal& d, const std::string& text, const char* month, const std::string& what) {
    if (!month) {
        EXPECT_EQ(text, "") << what;
        EXPECT_GT(d.out.OP1.P1_MAS_4, 0) << what;
        return false;
    }
    EXPECT_NE(text.find(month), std::string::npos) << what << ": " << text;
    EXPECT_EQ(d.out.OP1.P1_MAS_4, 0) << what;
    return true;
}

// From a sale of 31/03/2011 the index of a date is the one known at it: a day
// up to the 15th looks two months back, a later day one month back. The month
// so found must lie within the table; the refusal names the box whose date
// asked for it.
TEST(BettermentIndexEnd, AMonthAfterTheTablesLastIsRefusedNamingIt) {
    struct Case {
        Date sale;
        Date deduction;     // none: no deduction
        Date buildingEnd;   // none: no building
        const char* month;  // the month named; nullptr: computed
        const char* box;
        int gap = 0;          // a month (yyyymm) inside the table without an index
        Date secondPurchase{};  // none: one purchase
    } cases[] = {
        {D(15, 12, 2026), {}, {}, nullptr, nullptr},        // 15/10/2026: open month inside the table
        {D(31, 1, 2027), {}, {}, nullptr, nullptr},         // 31/12/2026: the last month itself
        {D(15, 2, 2027), {}, {}, nullptr, nullptr},         // 15/12/2026
        {D(16, 2, 2027), {}, {}, "01/2027", "תאריך מכירה"},  // 16/01/2027: one month after
        {D(1, 1, 2030), {}, {}, "11/2029", "תאריך מכירה"},   // 01/11/2029
        {D(31, 12, 9999), {}, {}, "11/9999", "תאריך מכירה"},  // 30/11/9999, the date box's last day
        // A deduction dated after the table.
        {D(15, 12, 2026), D(1, 3, 2027), {}, "01/2027", "ניכויים אחרים, שורה 1 - תאריך"},
        // A building from 1/1/2026 to 1/1/2029 is dated two thirds of the way
        // (731 of 1,096 days), 2/1/2028, whose known index is of 11/2027: its
        // finish asked for it.
        {D(15, 12, 2026), {}, D(1, 1, 2029), "11/2027", "בנין חדש על קרקע פנויה - גמר"},
        // A purchase whose month the tables lack: its known index is that of
        // 11/2014 (bought 01/01/2015), or of 05/2018 for a second purchase of
        // 01/07/2018; the refusal names the purchase's own box.
        {D(15, 12, 2026), {}, {}, "11/2014", "תאריך רכישה ראשונה", 201411},
        {D(15, 12, 2026), {}, {}, "05/2018", "תאריך רכישה שניה", 201805, D(1, 7, 2018)},
    };
    for (const Case& c : cases) {
        Deal d(D(1, 1, 2015), 1000000, c.sale, 2000000);
        if (!c.deduction.isNone()) {
            auto n = std::make_shared<Nikuy>();
            n->Text = "דמי תיווך";
            n->NDate = c.deduction;
            n->Sum = 10000;
            d.s3.S3_NIKUIM.S3_N(1, n);
        }
        if (!c.buildingEnd.isNone()) {
            d.s3.S3_BLDG_S_DATE = D(1, 1, 2026);
            d.s3.S3_BLDG_F_DATE = c.buildingEnd;
            d.s3.S3_BLDG_SUM = 100000;
        }
        if (!c.secondPurchase.isNone()) {
            d.s2.S2_B1_RATE = 60;
            d.s2.S2_B2_DATE = c.secondPurchase;
            d.s2.S2_B2_SUM = 500000;
            d.s2.S2_B2_RATE = 40;
        }
        EndingTables t;
        if (c.gap) t.gaps.insert(c.gap);
        const std::string text = refusalOver(d, t);
        const std::string what = plat::format(c.sale, "dd/mm/yyyy");
        if (!refusedNaming(d, text, c.month, what)) continue;
        EXPECT_EQ(text, std::string("חסר נתון בטבלאות המס: טבלת מדדים, עמודה \"מדד על בסיס 9/51\", ") + c.month +
                            (c.gap ? "" : " (הטבלה מגיעה עד 12/2026)") + ", לפי השדה \"" + c.box +
                            "\". החישוב לא בוצע.")
            << what;
        // Nothing of the refused computation is left to show.
        EXPECT_EQ(d.R().P2_S_MDD, 0) << what;
    }
}

// Tables that tell no end (a fake without it) keep the rule of the latest
// published month.
TEST(BettermentIndexEnd, NoEndKnownNoRefusal) {
    Deal d(D(1, 1, 2015), 1000000, D(1, 1, 2030), 2000000);
    EXPECT_EQ(refusalOver(d, d.fake), "");
}

using ShippedIndexEnd = ShippedTables;

TEST_F(ShippedIndexEnd, SaleAfterTheLastMonthRefusedOpenMonthTakesTheLastPublished) {
    LibTaxTables t;
    Deal late(D(1, 1, 2015), 1000000, D(1, 1, 2030), 2000000);
    const std::string text = refusalOver(late, t);
    EXPECT_EQ(text,
              "חסר נתון בטבלאות המס: טבלת מדדים, עמודה \"מדד על בסיס 9/51\", 11/2029 (הטבלה מגיעה עד 12/2026), לפי השדה "
              "\"תאריך מכירה\". החישוב לא בוצע.");
    // The last sale day whose known index lies in the table (15/12/2026), and
    // the first after it.
    Deal last(D(1, 1, 2015), 1000000, D(15, 2, 2027), 2000000);
    EXPECT_EQ(refusalOver(last, t), "");
    EXPECT_GT(last.out.OP1.P1_MAS_4, 0);
    Deal first(D(1, 1, 2015), 1000000, D(16, 2, 2027), 2000000);
    EXPECT_NE(refusalOver(first, t).find("01/2027 (הטבלה מגיעה עד 12/2026)"), std::string::npos);

    // 15/12/2026 looks up 10/2026, a month of the table with no index yet: the
    // index of the latest published month, 5/2026 (Madad.csv: 40,575,415.6005).
    Deal open(D(1, 1, 2015), 1000000, D(15, 12, 2026), 2000000);
    EXPECT_EQ(refusalOver(open, t), "");
    EXPECT_DOUBLE_EQ(open.R().P2_S_MDD, 40575415.6005);
}

// A tables file whose index table ends at 06/2024 (the shipped tables with
// the later months taken out): the last month falls inside a year, so the
// month after it is 07/2024, not a "13th month" of the year.
class IndexEndingInJune2024 : public ::testing::Test {
protected:
    void SetUp() override {
        const char* family = std::getenv("VARNEL_TEST_DATA");
        if (!family || !*family) GTEST_SKIP() << "VARNEL_TEST_DATA is not set";
        folder_ = testsupport::freshTempFolder("varnel-june2024-");
        std::filesystem::copy_file(std::filesystem::path(family) / "Madad.VLX", folder_ / "Madad.VLX");
        plat::db::Database::open(folder_ / "Madad.VLX")
            .execute("DELETE FROM Madad WHERE CAST(Month AS INTEGER) > 202406");
        lib::mdlMadad::SetSharedFolder(folder_);
    }
    void TearDown() override {
        lib::mdlMadad::SetSharedFolder("..");
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(IndexEndingInJune2024, TheMonthAfterTheLastInsideAYearIsRefused) {
    struct Case {
        Date sale;
        const char* month;  // the month named; nullptr: computed
    } cases[] = {
        {D(15, 8, 2024), nullptr},    // a day up to the 15th: the index of 15/06/2024, the last month
        {D(20, 8, 2024), "07/2024"},  // a later day: 20/07/2024, one month after the last
    };
    for (const Case& c : cases) {
        LibTaxTables t;
        ASSERT_EQ(t.LastIndexMonth(), 202406);
        Deal d(D(1, 1, 2005), 100000, c.sale, 500000);
        const std::string text = refusalOver(d, t);
        refusedNaming(d, text, c.month, plat::format(c.sale, "dd/mm/yyyy"));
    }
}

// The 12/93 column of the purchase row follows the rule of a deduction of the
// same date: an amount whose index month (after the known-index rule) lies
// after 12/1993 is not carried back to the 1993 index; an earlier one is
// carried: amount × Madad93 / its index.
TEST(Betterment1993Column, PurchaseAfter1993KeepsItsPriceAsADeductionOfTheSameDate) {
    struct Case {
        Date buy, sale;
        int indexMonth;  // yyyymm whose index the purchase date takes
        bool carried;
    } cases[] = {
        {D(1, 1, 2000), D(1, 1, 2010), 200001, false},
        {D(31, 12, 1993), D(1, 1, 2010), 199312, true},
        {D(15, 1, 1994), D(1, 6, 2012), 199311, true},   // known index of 15/11/1993
        {D(16, 2, 1994), D(1, 6, 2012), 199401, false},  // known index of 16/01/1994
    };
    for (const Case& c : cases) {
        Deal d(c.buy, 500000, c.sale, 2000000);
        d.fake.flatIndex = 25000000;
        d.fake.index[c.indexMonth] = 16000000;
        auto n = std::make_shared<Nikuy>();
        n->Text = "אגרת רכישה";
        n->NDate = c.buy;
        n->Sum = 10000;
        d.s3.S3_NIKUIM.S3_N(1, n);
        d.compute();
        const double madad93 = c.sale < D(31, 3, 2011) ? 15924861.0 : 15805360.2;
        // Carried: 500,000 × Madad93 / 16,000,000 and 10,000 × Madad93 / 16,000,000.
        const double price93 = c.carried ? 500000 * madad93 / 16000000 : 500000;
        const double deduction93 = c.carried ? 10000 * madad93 / 16000000 : 10000;
        const std::string what = plat::format(c.buy, "dd/mm/yyyy");
        EXPECT_NEAR(d.R().P2_B_SUM_M93, price93, 1e-6) << what;
        EXPECT_NEAR(d.R().P2_N(1).SumM93, deduction93, 1e-6) << what;
        EXPECT_NEAR(d.R().P2_B_TTL_SUM_M93, price93 + deduction93, 1e-6) << what;
        // The sale-index column is untouched: 500,000 × 25,000,000 / 16,000,000.
        EXPECT_NEAR(d.R().P2_B_SUM_M, 781250, 1e-6) << what;
    }
}

// Every row of the purchase value takes the rule of a deduction of its date:
// a building, the property tax to 3/72 (dated with the purchase, half of it
// adjusted) and the depreciation (dated with the purchase, or in the middle of
// its period for an asset of before 1/4/1973 under amendment 12). A row whose
// index month lies after 12/1993 keeps the amount it shows in the 12/93
// column, so that it adds no inflation before 1994 and takes none away; an
// earlier row is carried: amount x Madad93 / 16,000,000 (half of it for the
// property tax), the depreciation negative. Every other month's index is
// 25,000,000.
TEST(Betterment1993Column, EveryRowAfter1993KeepsItsAmountAsADeductionOfTheSameDate) {
    enum Row { Building, PropertyTax, Depreciation, MidPeriodDepreciation };
    struct Case {
        Row row;
        Date date;  // the building's, or the purchase's
        Date sale;
        int indexMonth;  // yyyymm whose index the row's date takes
        bool carried;
    } cases[] = {
        {Building, D(31, 12, 1993), D(1, 6, 2010), 199312, true},
        {Building, D(1, 1, 1994), D(1, 6, 2010), 199401, false},
        {Building, D(15, 1, 1994), D(1, 6, 2012), 199311, true},   // known index of 15/11/1993
        {Building, D(16, 2, 1994), D(1, 6, 2012), 199401, false},  // known index of 16/01/1994
        {PropertyTax, D(31, 12, 1993), D(1, 6, 2010), 199312, true},
        {PropertyTax, D(1, 1, 1994), D(1, 6, 2010), 199401, false},
        {Depreciation, D(31, 12, 1993), D(1, 6, 2010), 199312, true},
        {Depreciation, D(1, 1, 1994), D(1, 6, 2010), 199401, false},
        {Depreciation, D(16, 2, 1994), D(1, 6, 2012), 199401, false},
        // Bought 01/01/1970: the middle of the period to a sale of 01/06/2010
        // is 17/03/1990 (7,380.5 of 14,761 days); to a sale of 01/06/2020,
        // 18/03/1995, whose known index is of 02/1995.
        {MidPeriodDepreciation, D(1, 1, 1970), D(1, 6, 2010), 199003, true},
        {MidPeriodDepreciation, D(1, 1, 1970), D(1, 6, 2020), 199502, false},
    };
    for (const Case& c : cases) {
        const bool building = c.row == Building;
        Deal d(building ? D(1, 1, 1990) : c.date, 500000, c.sale, 2000000);
        d.fake.flatIndex = 25000000;
        d.fake.index[c.indexMonth] = 16000000;
        if (building) {
            d.s3.S3_BLDG_S_DATE = d.s3.S3_BLDG_F_DATE = c.date;
            d.s3.S3_BLDG_SUM = 10000;
        }
        if (c.row == PropertyTax) d.s3.S3_MAS72_SUM = 10000;
        if (c.row == Depreciation || c.row == MidPeriodDepreciation) d.s4.S4_PHAT_SUM(1) = 10000;
        d.s4.S4_TIKUN12 = c.row == MidPeriodDepreciation;
        d.compute();
        const double madad93 = c.sale < D(31, 3, 2011) ? 15924861.0 : 15805360.2;
        const auto& R = d.R();
        static const char* const kRow[] = {"building", "property tax to 3/72", "depreciation",
                                           "depreciation from the middle of its period"};
        const std::string what = std::string(kRow[c.row]) + " " + plat::format(c.date, "dd/mm/yyyy") + " sold " +
                                 plat::format(c.sale, "dd/mm/yyyy");
        double row93 = 0, expected = 0;
        switch (c.row) {
            case Building:
                row93 = R.P2_BLDG_SUM_M93;
                expected = c.carried ? 10000 * madad93 / 16000000 : 10000;
                break;
            case PropertyTax:
                row93 = R.P2_MAS72_SUM_M9;
                expected = c.carried ? 10000 * 0.5 * madad93 / 16000000 : 10000;
                break;
            case Depreciation:
            case MidPeriodDepreciation:
                ASSERT_EQ(R.P2_PHAT_MDD, 16000000) << what;  // the row's date took the month of the case
                row93 = R.P2_PHAT_SUM_M93;
                expected = c.carried ? -10000 * madad93 / 16000000 : -10000;
                break;
        }
        EXPECT_NEAR(row93, expected, 1e-6) << what;
        // The balance's 12/93 column adds the row as it stands.
        EXPECT_NEAR(R.P2_B_TTL_SUM_M93 - R.P2_B_SUM_M93, row93, 1e-6) << what;
    }
}

// The building row's date takes the 1994 test whether or not it has an amount:
// a date before 1994 shows the 12/93 column. The purchase (1995) and the sale
// (2005) are after 1993, so only the building can show it.
TEST(Betterment1993Column, BuildingDateBefore1994ShowsTheColumnWithOrWithoutAmount) {
    struct Case {
        Date start, finish;
        double sum;
        bool shown;
    } cases[] = {
        {D(1, 1, 1990), D(1, 1, 1993), 0, true},       // dated 2/3 of the way: 1992
        {D(1, 1, 1990), D(1, 1, 1993), 50000, true},
        {D(1, 1, 1996), D(1, 1, 1999), 0, false},      // 1998
        {D(31, 12, 1993), D(1, 1, 1990), 0, true},     // start after finish: the start
        {D(1, 1, 1994), D(1, 1, 1990), 0, false},
        {{}, {}, 0, false},                            // no building: no date
    };
    for (const Case& c : cases) {
        Deal d(D(1, 1, 1995), 100000, D(1, 1, 2005), 500000);
        d.s3.S3_BLDG_S_DATE = c.start;
        d.s3.S3_BLDG_F_DATE = c.finish;
        d.s3.S3_BLDG_SUM = c.sum;
        d.compute();
        EXPECT_EQ(d.R().isShowMet93, c.shown) << plat::format(c.start, "dd/mm/yyyy") << " " << c.sum;
    }
}

}  // namespace
