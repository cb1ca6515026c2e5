// The purchase-tax bracket limits and the tax-rate tables.
#include <gtest/gtest.h>

#include <ostream>

#include "lib/IdkunMas.h"
#include "lib/KeptTables.h"
#include "lib/ShevachMddTable.h"
#include "lib/mdlMadad.h"
#include "platform/db/db.h"
#include "tables_fixture.h"

namespace lib {
// Lets gtest print a failing OneBased comparison by its elements, found by argument lookup in
// namespace lib; indices run from 1 to N because OneBased is counted from 1.
template <class T, int N>
void PrintTo(const OneBased<T, N>& a, std::ostream* os) {
    for (int i = 1; i <= N; ++i) *os << (i > 1 ? ", " : "{") << a[i];
    *os << "}";
}
}  // namespace lib

namespace tables_test {
namespace {

using lib::IdkunMas;
using lib::OneBased;
using lib::ShevachMddTable;
using plat::DateSerial;

class RateTablesTest : public TablesTest {};

TEST_F(RateTablesTest, GetValTakesTheLatestRowWithAValue) {
    // Rows: 16/10/2006 Ole05 1000 Solo35 500; 16/1/2008 Ole05 0 Solo35 600;
    // 16/1/2009 Ole05 1200.5 Solo35 0.
    struct Case {
        const char* column;
        plat::Date date;
        double expected;
        const char* why;
    };
    // A case takes the latest row starting on or before the day whose value is not 0. For example,
    // Ole05 on 1/6/2008 meets the 16/1/2008 row's 0 and falls back to 1000 from 16/10/2006.
    const Case cases[] = {
        {"Ole05", DateSerial(2006, 10, 15), 0, "before the first row"},
        {"Ole05", DateSerial(2006, 10, 16), 1000, "the start day itself"},
        {"Ole05", DateSerial(2008, 6, 1), 1000, "a 0 in the row in force is passed over"},
        {"Solo35", DateSerial(2008, 6, 1), 600, "the row in force"},
        {"Solo35", DateSerial(2030, 1, 1), 600, "a 0 in the last row is passed over"},
        {"Ole05", DateSerial(2009, 1, 16), 1200, "made whole, a half to even"},
        {"Appt80", DateSerial(2030, 1, 1), 0, "a column without any value"},
        {"ole05", DateSerial(2008, 6, 1), 1000, "the column name in any case"},
    };
    ShevachMddTable table;
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(table.GetVal(c.column, c.date), c.expected) << c.why;
}

TEST_F(RateTablesTest, GetValRefusesAnythingButAValueColumn) {
    ShevachMddTable table;
    // None of these is accepted: a date column, another table's column, an empty name, or names
    // carrying further SQL text. Each must throw a NumberedError numbered 3265, and a call that
    // returns fails the test.
    for (const char* column : {"StartDate", "Basis51", "", "Ole05 FROM ShevachMdd --", "1) OR (1"}) {
        try {
            table.GetVal(column, DateSerial(2010, 1, 1));
            ADD_FAILURE() << "accepted column '" << column << "'";
        } catch (const plat::NumberedError& e) {
            EXPECT_EQ(e.number(), 3265) << column;
        }
    }
}

TEST_F(RateTablesTest, BracketTableLoadsTheLockDate) {
    ShevachMddTable table;
    // The fixture's LockSHMadad row holds 2008-01-16, and making the table loads it into
    // gLockSHDate.
    EXPECT_EQ(lib::mdlMadad::gLockSHDate, DateSerial(2008, 1, 16));
}

// How far each table reaches: its last row, whatever the order the rows were
// written in; nothing for a table without rows.
TEST_F(RateTablesTest, LastRowOfEachTable) {
    {
        // These rows are added out of order, so the last rows stay at 2005 and 2009-01-16.
        auto db = plat::db::Database::open(madadFile());
        db.execute("INSERT INTO mas_company (year, mas) VALUES (2004, 0.35)");
        db.execute("INSERT INTO ShevachMdd (StartDate, Ole05) VALUES ('2007-01-16', 1100)");
    }
    IdkunMas rates;
    EXPECT_EQ(rates.LastMasCompanyYear(), 2005);
    EXPECT_EQ(rates.LastRateSingleYear(true), 2012);
    EXPECT_EQ(rates.LastRateSingleYear(false), 2010);
    EXPECT_EQ(rates.LastMasSingleDate(true), DateSerial(2010, 1, 1));
    ShevachMddTable table;
    EXPECT_EQ(table.LastStartDate(), DateSerial(2009, 1, 16));
    {
        auto db = plat::db::Database::open(madadFile());
        db.execute("DELETE FROM mas_company");
        db.execute("DELETE FROM mas_single_not_old");
    }
    // The rows are deleted while rates lives, so the test calls Forget before asking again.
    lib::KeptTables::Forget();
    EXPECT_EQ(rates.LastMasCompanyYear(), 0);
    EXPECT_TRUE(rates.LastMasSingleDate(false).isNone());
}

TEST_F(RateTablesTest, CompanyRateByYear) {
    IdkunMas rates;
    // The latest year at or before the one asked for is used: 2004 gets 0.36 from 2003, and 2002,
    // before any row, gives 0.
    EXPECT_DOUBLE_EQ(rates.GetMasCompany(2002), 0);
    EXPECT_DOUBLE_EQ(rates.GetMasCompany(2003), 0.36);
    EXPECT_DOUBLE_EQ(rates.GetMasCompany(2004), 0.36);
    EXPECT_DOUBLE_EQ(rates.GetMasCompany(2005), 0.34);
    EXPECT_DOUBLE_EQ(rates.GetMasCompany(2030), 0.34);
}

TEST_F(RateTablesTest, SingleRatesByYearAndVariant) {
    using R = OneBased<double, 6>;
    const R none{};
    const R old2010{{0.10, 0.14, 0.23, 0.30, 0.33, 0.45}};
    const R old2012{{0.10, 0.14, 0.21, 0.30, 0.33, 0.48}};
    const R notOld2010{{0.30, 0.30, 0.30, 0.30, 0.33, 0.45}};
    IdkunMas rates;
    // 2009 comes before the 2010 rows. In 2030 the old variant has the 2012 row, while the not-old
    // variant has only the 2010 row.
    EXPECT_EQ(rates.GetRateSingle(2009, true), none);
    EXPECT_EQ(rates.GetRateSingle(2011, true), old2010);
    EXPECT_EQ(rates.GetRateSingle(2011, false), notOld2010);
    EXPECT_EQ(rates.GetRateSingle(2030, true), old2012);
    EXPECT_EQ(rates.GetRateSingle(2030, false), notOld2010);
    EXPECT_DOUBLE_EQ(rates.GetRateSingle(2011, true)[6], 0.45);  // counted from 1
}

TEST_F(RateTablesTest, SingleLimitsByDayAndVariant) {
    using L = OneBased<int32_t, 6>;
    IdkunMas rates;
    // The limits start on 2010-01-01 itself; the day before gives all zeros.
    EXPECT_EQ(rates.GetMasSingle(DateSerial(2009, 12, 31), true), L{});
    EXPECT_EQ(rates.GetMasSingle(DateSerial(2010, 1, 1), true), (L{{57240, 101640, 152640, 219000, 472080, 0}}));
    EXPECT_EQ(rates.GetMasSingle(DateSerial(2010, 1, 1), false), (L{{1, 2, 3, 4, 5, 6}}));
}

TEST_F(RateTablesTest, ExemptionsMadeWholeHalfToEven) {
    using P = OneBased<int32_t, 3>;
    IdkunMas rates;
    EXPECT_EQ(rates.GetPtor(DateSerial(2014, 1, 15)), P{});
    // The stored 2.5 and 3.5 become 2 and 4, because each half goes to the even neighbour.
    EXPECT_EQ(rates.GetPtor(DateSerial(2014, 1, 16)), (P{{2, 4, 1000000}}));
}

}  // namespace
}  // namespace tables_test
