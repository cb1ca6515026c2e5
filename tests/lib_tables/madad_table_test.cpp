// The price-index table and the shared connection of the table objects.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include <optional>

#include "lib/IdkunMas.h"
#include "lib/MadadTable.h"
#include "lib/ShevachMddTable.h"
#include "lib/mdlMadad.h"
#include "tables_fixture.h"

namespace tables_test {
namespace {

using lib::MadadTable;
namespace m = lib::mdlMadad;
using plat::DateSerial;

class MadadTableTest : public TablesTest {};

TEST_F(MadadTableTest, GetMadadTakesTheLatestMonthWithAnIndex) {
    // Index rows: 190101 = 100 (fall-back), 1/2019 = 1000, 2/2019 none,
    // 3/2019 = 1030, 4/2019 none.
    struct Case {
        plat::Date date;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        {DateSerial(2018, 12, 31), 100, "before the first month with an index: the fall-back row"},
        {plat::Date(), 100, "no date at all: the fall-back row"},
        {DateSerial(2019, 1, 1), 1000, "first day of a month"},
        {plat::Date(DateSerial(2019, 1, 31).serial + 0.75), 1000, "last day of a month, with a time"},
        {DateSerial(2019, 2, 28), 1000, "a month without an index: the earlier one, never 3/2019"},
        {DateSerial(2019, 3, 15), 1030, "a month with an index"},
        {DateSerial(2019, 4, 1), 1030, "an open month after it"},
        {DateSerial(2031, 7, 1), 1030, "long after the table ends"},
    };
    MadadTable table;
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(table.GetMadad(c.date), c.expected) << c.why;
}

TEST_F(MadadTableTest, GetMadadWithoutFallBackRowFails) {
    // A month with an empty index counts as one without an index.
    exec("UPDATE Madad SET Basis51 = NULL WHERE Month = '201903'");
    exec("UPDATE Madad SET Basis51 = NULL WHERE Month = '190101'");
    MadadTable table;
    EXPECT_DOUBLE_EQ(table.GetMadad(DateSerial(2019, 3, 1)), 1000);
    EXPECT_THROW(table.GetMadad(DateSerial(2000, 1, 1)), plat::NumberedError);  // an empty fall-back index

    exec("DELETE FROM Madad WHERE Month = '190101'");
    EXPECT_THROW(table.GetMadad(DateSerial(2000, 1, 1)), plat::NumberedError);
}

TEST_F(MadadTableTest, KeptMonthsAreReadAgainWhenTheDatabaseChanges) {
    MadadTable table;
    const plat::Date march = DateSerial(2019, 3, 15);
    EXPECT_DOUBLE_EQ(table.GetMadad(march), 1030);

    // Another program changes the index: the month read stays kept until the
    // next computation looks for changes, which then reads it again.
    exec("UPDATE Madad SET Basis51 = 1040 WHERE Month = '201903'");
    EXPECT_DOUBLE_EQ(table.GetMadad(march), 1030);
    table.CheckForChange();
    EXPECT_DOUBLE_EQ(table.GetMadad(march), 1040);
    table.CheckForChange();  // nothing changed since
    EXPECT_DOUBLE_EQ(table.GetMadad(march), 1040);

    // A write through the shared connection itself is not counted as a change
    // by another: whoever writes so forgets the kept months.
    m::MadadDB().execute("UPDATE Madad SET Basis51 = 1050 WHERE Month = '201903'");
    MadadTable::ForgetMonths();
    EXPECT_DOUBLE_EQ(table.GetMadad(march), 1050);
}

TEST_F(MadadTableTest, AFileUntouchedSinceTheLastCheckIsNotAskedAgainButAWriteIsSeen) {
    MadadTable table;
    const plat::Date march = DateSerial(2019, 3, 15);
    EXPECT_DOUBLE_EQ(table.GetMadad(march), 1030);
    // The file's last write long past: the check looks at the file alone.
    const auto settle = [&] {
        const struct timespec old[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, madadFile().c_str(), old, 0), 0);
    };
    settle();
    table.CheckForChange();
    EXPECT_DOUBLE_EQ(table.GetMadad(march), 1030);
    table.CheckForChange();
    EXPECT_DOUBLE_EQ(table.GetMadad(march), 1030);

    // Another program's write gives the file a new time of last write.
    exec("UPDATE Madad SET Basis51 = 1060 WHERE Month = '201903'");
    table.CheckForChange();
    EXPECT_DOUBLE_EQ(table.GetMadad(march), 1060);
    // A second write at once: the file's time is too recent to tell two writes
    // apart, so the data version decides.
    exec("UPDATE Madad SET Basis51 = 1070 WHERE Month = '201903'");
    table.CheckForChange();
    EXPECT_DOUBLE_EQ(table.GetMadad(march), 1070);
}

TEST_F(MadadTableTest, LastUpdateMonthShowsTheLockMonth) {
    const std::pair<const char*, const char*> cases[] = {
        {"201912", "12/2019"},
        {"", "/"},
        {"202605", "05/2026"},
    };
    for (const auto& [stored, shown] : cases) {
        exec(std::string("UPDATE LockMadad SET LockMonth = '") + stored + "'");
        MadadTable table;
        EXPECT_EQ(m::gLockMonth, stored);
        EXPECT_EQ(table.LastUpdateMonth(), shown) << stored;
    }
}

TEST_F(MadadTableTest, OneConnectionSharedByAllTableObjects) {
    EXPECT_FALSE(m::gMadadDB.has_value());
    {
        std::optional<MadadTable> first;
        first.emplace();
        ASSERT_TRUE(m::gMadadDB.has_value());
        EXPECT_EQ(m::gMadadUsers, 1);
        EXPECT_EQ(m::gLockMonth, "201903");
        sqlite3* const handle = m::gMadadDB->handle();

        // A second index table opens nothing new but reloads the lock month.
        m::MadadDB().execute("UPDATE LockMadad SET LockMonth = '201904'");
        {
            MadadTable second;
            EXPECT_EQ(m::gMadadDB->handle(), handle);
            EXPECT_EQ(m::gMadadUsers, 2);
            EXPECT_EQ(m::gLockMonth, "201904");
            lib::ShevachMddTable brackets;
            lib::IdkunMas rates;
            EXPECT_EQ(m::gMadadUsers, 4);
            EXPECT_EQ(m::gMadadDB->handle(), handle);
        }
        EXPECT_EQ(m::gMadadUsers, 1);
        EXPECT_TRUE(m::gMadadDB.has_value());

        // The first object is not the one that must close it: the last one does.
        lib::IdkunMas rates;
        first.reset();
        EXPECT_EQ(m::gMadadUsers, 1);
        EXPECT_EQ(m::gMadadDB->handle(), handle);
    }
    EXPECT_EQ(m::gMadadUsers, 0);
    EXPECT_FALSE(m::gMadadDB.has_value());
}

TEST_F(MadadTableTest, FailedCreationCountsNothingAndLeavesNoConnection) {
    exec("DELETE FROM LockMadad");
    EXPECT_THROW(MadadTable(), plat::NumberedError);
    EXPECT_EQ(m::gMadadUsers, 0);
    EXPECT_FALSE(m::gMadadDB.has_value());

    {
        // With another object alive the connection stays as it was.
        lib::IdkunMas rates;
        sqlite3* const handle = m::gMadadDB->handle();
        EXPECT_THROW(MadadTable(), plat::NumberedError);
        EXPECT_EQ(m::gMadadUsers, 1);
        EXPECT_EQ(m::gMadadDB->handle(), handle);
    }

    std::filesystem::remove(madadFile());
    EXPECT_THROW(lib::IdkunMas(), plat::NumberedError);
    EXPECT_EQ(m::gMadadUsers, 0);
    EXPECT_FALSE(m::gMadadDB.has_value());
}

TEST_F(MadadTableTest, DatabaseNameMatchesWithoutRegardToCase) {
    std::filesystem::rename(madadFile(), folder_.path() / "madad.vlx");
    MadadTable table;
    EXPECT_DOUBLE_EQ(table.GetMadad(DateSerial(2019, 1, 1)), 1000);
}

}  // namespace
}  // namespace tables_test
