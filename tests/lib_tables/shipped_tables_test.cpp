// The shared tables database as the build ships it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "lib/IdkunMas.h"
#include "lib/MadadTable.h"
#include "lib/ShevachMddTable.h"
#include "lib/mdlMadad.h"
#include "platform/db/db.h"

namespace tables_test {
namespace {

namespace fs = std::filesystem;
namespace m = lib::mdlMadad;

class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* family = std::getenv("VARNEL_TEST_DATA");
        if (!family || !*family) GTEST_SKIP() << "VARNEL_TEST_DATA is not set";
        folder_ = family;
        ASSERT_TRUE(fs::exists(folder_ / "Madad.VLX")) << folder_;
    }
    void TearDown() override { m::SetSharedFolder(".."); }
    plat::db::Database open() { return plat::db::Database::open(folder_ / "Madad.VLX", true); }

    fs::path folder_;
};

TEST_F(ShippedTablesTest, HasTheWholeLayoutAndItsLocks) {
    EXPECT_TRUE(m::IsTablesDatabase(folder_ / "Madad.VLX"));
    auto db = open();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM LockMadad").toLong(), 1);
    EXPECT_EQ(db.scalar("SELECT LockMonth FROM LockMadad").toString(),
              db.scalar("SELECT Max(Month) FROM Madad WHERE Basis51 > 0").toString());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM LockSHMadad").toLong(), 1);
    EXPECT_EQ(m::DateFromStored(db.scalar("SELECT LockMonth FROM LockSHMadad")),
              m::DateFromStored(db.scalar("SELECT Max(StartDate) FROM ShevachMdd")));
    // The fall-back row holds the base month, September 1951 = 100.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT Basis51 FROM Madad WHERE Month = '190101'").toDouble(), 100);
}

TEST_F(ShippedTablesTest, IndexMonthsAreWellFormed) {
    auto db = open();
    // Every month yyyymm shown as mm/yyyy, each with Basis51 = Madad x MEKADEM to four decimals.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Madad WHERE length(Month) <> 6 OR "
                        "Show_month <> substr(Month, 5, 2) || '/' || substr(Month, 1, 4)")
                  .toLong(),
              0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Madad WHERE abs(Basis51 - Madad * MEKADEM) > 0.00005001")
                  .toLong(),
              0);
    // No month is missing between the first and the last month with an index.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Madad a WHERE a.Month > '190101' AND a.Basis51 > 0 AND "
                        "a.Month < (SELECT LockMonth FROM LockMadad) AND NOT EXISTS (SELECT 1 FROM Madad b "
                        "WHERE b.Month = CASE WHEN substr(a.Month, 5, 2) = '12' "
                        "THEN printf('%04d01', substr(a.Month, 1, 4) + 1) "
                        "ELSE printf('%s%02d', substr(a.Month, 1, 4), substr(a.Month, 5, 2) + 1) END "
                        "AND b.Basis51 > 0)")
                  .toLong(),
              0);
}

TEST_F(ShippedTablesTest, LongBaseIndexReproducesPublishedFigures) {
    // Index on the base September 1951 = 100 as published, with the decimals printed.
    struct Figure {
        int year, month;
        double published;
        int decimals;
    };
    const Figure figures[] = {
        {2019, 11, 34210628.42, 2},        {2024, 4, 38536752.88, 2},       {2025, 12, 40110811.6050605, 7},
        {2024, 1, 37851815.27, 2},         {2024, 2, 37996012.66, 2},       {2024, 3, 38212308.75, 2},
        {2024, 5, 38608851.58, 2},         {2024, 6, 38644900.92, 2},       {2024, 7, 38861197.01, 2},
        {2024, 8, 39221690.49, 2},         {2024, 9, 39149591.79, 2},       {2024, 10, 39329838.53, 2},
        {2024, 11, 39185641.14, 2},        {2024, 12, 39077493.10, 2},      {2025, 1, 39297754.61, 2},
        {2025, 2, 39297754.61, 2},         {2025, 3, 39491339.61, 2},       {2025, 4, 39917226.61, 2},
        {2025, 5, 39801075.61, 2},         {2025, 6, 39917226.61, 2},       {2025, 7, 40072094.61, 2},
        {2025, 8, 40343113.60, 2},
    };
    m::SetSharedFolder(folder_);
    lib::MadadTable table;
    for (const auto& f : figures) {
        // Half a unit of the last printed decimal, and of the fourth decimal the table keeps.
        const double tolerance = std::max(0.5 * std::pow(10.0, -f.decimals), 0.00005) + 1e-7;
        EXPECT_NEAR(table.GetMadad(plat::DateSerial(f.year, f.month, 15)), f.published, tolerance)
            << f.month << "/" << f.year;
    }
    // Before the first shipped month: the base month's 100.
    EXPECT_DOUBLE_EQ(table.GetMadad(plat::DateSerial(1975, 6, 1)), 100);
}

TEST_F(ShippedTablesTest, BracketLimitsAsPublished) {
    struct Figure {
        const char* column;
        plat::Date day;
        double limit;
    };
    const Figure figures[] = {
        {"Ole05", plat::DateSerial(2017, 6, 1), 1759310},
        {"Ole05", plat::DateSerial(2018, 6, 1), 1672385},  // as published, though below 2017's
        {"Ole05", plat::DateSerial(2019, 1, 16), 1788285},
        {"Ole05", plat::DateSerial(2022, 6, 1), 1842155},  // none published for 2022: 2021's holds
        {"Appt35", plat::DateSerial(2016, 6, 1), 1123910},
        {"Solo80", plat::DateSerial(2021, 1, 15), 17794305},
        {"Meshek05", plat::DateSerial(2030, 1, 1), 220305},
        {"Appt05", plat::DateSerial(2024, 1, 15), 1919155},  // the last day of the 2023 update
        {"Appt05", plat::DateSerial(2024, 1, 16), 1978745},
        {"Solo35", plat::DateSerial(2024, 6, 1), 2347040},
        {"Solo50", plat::DateSerial(2025, 6, 1), 6055070},   // frozen: 2024's figures
        {"Solo80", plat::DateSerial(2026, 1, 16), 20183565},
        {"Ole05", plat::DateSerial(2026, 6, 1), 1988090},    // none published since 2024: 2024's holds
    };
    m::SetSharedFolder(folder_);
    lib::ShevachMddTable table;
    for (const auto& f : figures)
        EXPECT_DOUBLE_EQ(table.GetVal(f.column, f.day), f.limit) << f.column << " " << plat::format(f.day, "dd/mm/yyyy");
}

// The last rows shipped, as the computation reads how far each table reaches.
TEST_F(ShippedTablesTest, TablesReachAsShipped) {
    m::SetSharedFolder(folder_);
    lib::ShevachMddTable table;
    EXPECT_EQ(table.LastStartDate(), plat::DateSerial(2026, 1, 16));
    lib::IdkunMas rates;
    EXPECT_EQ(rates.LastMasCompanyYear(), 2026);
    EXPECT_EQ(rates.LastRateSingleYear(true), 2025);
    EXPECT_EQ(rates.LastRateSingleYear(false), 2025);
    EXPECT_EQ(rates.LastMasSingleDate(true), plat::DateSerial(2025, 1, 1));
    EXPECT_EQ(rates.LastMasSingleDate(false), plat::DateSerial(2025, 1, 1));
    // 2024's limits and rates, and the surtax threshold.
    const auto limits = rates.GetMasSingle(plat::DateSerial(2024, 7, 1), true);
    EXPECT_EQ(limits[1], 84120);
    EXPECT_EQ(limits[5], 560280);
    EXPECT_EQ(limits[6], 721560);
    EXPECT_DOUBLE_EQ(rates.GetRateSingle(2024, false)[1], 0.31);
    EXPECT_DOUBLE_EQ(rates.GetMasCompany(2026), 0.23);
}

}  // namespace
}  // namespace tables_test
