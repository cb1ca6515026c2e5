// The grid over database rows: locked rows, the per-cell edit check, each
// accepted edit written at once, and the read-only list.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <filesystem>

#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "platform/ui/record_grid.h"
#include "tests/support/qt_app.h"

using namespace plat::ui;
namespace fs = std::filesystem;

namespace {

// Each test gets its own database file, named by process id and test name. Three MADAD rows are
// inserted with 201902 first, so any ordering by Month shows up in the row numbers.
struct RecordGridOverTable : ::testing::Test {
    fs::path file;
    std::optional<plat::db::Database> db;
    void SetUp() override {
        testsupport::ensureApp();
        file = fs::temp_directory_path() /
               ("grid_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        // Clears a file left by an earlier run with the same name, so create starts from an empty
        // database; a missing file is not an error here.
        fs::remove(file);
        db = plat::db::Database::create(file);
        db->executeScript(
            "CREATE TABLE MADAD (Month TEXT, Madad REAL, Basis51 REAL, MEKADEM REAL, StartDate DATE);"
            "INSERT INTO MADAD VALUES ('201902', 100.5, 1005, 10, '2005-06-30');"
            "INSERT INTO MADAD VALUES ('201901', 100.0, 1000, 10, '2005-07-01');"
            "INSERT INTO MADAD VALUES ('201903', 101.0, 1010, 10, '2011-02-21');");
    }
    void TearDown() override {
        // The database is closed before its file is removed.
        db.reset();
        fs::remove(file);
    }
    // Reads the value straight from the table rather than through the model, so a test sees what
    // was actually written; the month is bound as a parameter.
    double stored(const char* column, const char* month) {
        return db->scalar(std::string("SELECT ") + column + " FROM MADAD WHERE Month = ?", {month}).toDouble();
    }
    // Model columns follow this list: 0 Basis51, 1 Madad, 2 Month, 3 StartDate. The tests'
    // cellText and index use these numbers, and the third string is the display format.
    std::vector<GridColumn> columns() {
        return {{"Basis51", "מדד על בסיס 9/51", "#,##0.0"},
                {"Madad", "מדד", "#,##0.0"},
                {"Month", "חודש", ""},
                {"StartDate", "תאריך", "Short Date"}};
    }
};

}  // namespace

TEST_F(RecordGridOverTable, ShowsRowsInOrderWithDisplayFormatsAndLocksRows) {
    RecordModel m(*db, columns());
    // Ordered by Month, so row 0 is 201901, row 1 is 201902 and row 2 is 201903.
    m.setTable("MADAD", "Month");
    // Months compare as fixed-width YYYYMM strings, so rows 0 and 1 are locked and row 2 is not.
    m.setRowLock([&m](int row) { return m.value(row, "Month").toString() <= "201902"; });
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.cellText(0, 2), QString("201901"));
    // Basis51 of 1000 under "#,##0.0" reads "1,000.0".
    EXPECT_EQ(m.cellText(0, 0), QString("1,000.0"));
    // Row 1 is 201902, whose stored '2005-06-30' shows under "Short Date" as 30/06/2005.
    EXPECT_EQ(m.cellText(1, 3), QString("30/06/2005"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("מדד"));
    EXPECT_FALSE(m.flags(m.index(1, 1)) & Qt::ItemIsEditable);  // the locked month itself
    EXPECT_TRUE(m.flags(m.index(2, 1)) & Qt::ItemIsEditable);   // the month after it
    EXPECT_FALSE(m.setData(m.index(1, 1), "200", Qt::EditRole));
    EXPECT_DOUBLE_EQ(stored("Madad", "201902"), 100.5);
}

TEST_F(RecordGridOverTable, EditCheckRefusesOrAdjustsAndAnAcceptedEditIsWrittenAtOnce) {
    plat::sys::ScopedRecorder rec;
    RecordModel m(*db, columns());
    m.setTable("MADAD", "Month");
    std::vector<int> refused;
    // The check gets the text by reference and may rewrite it before it is stored: a blank entry
    // becomes "0". Returning false refuses the edit.
    m.setEditCheck([&](int row, int column, QString& text) {
        if (column == 3) return true;  // the date column has no check of its own here
        if (text.trimmed().isEmpty()) text = "0";
        if (!plat::parseNumber(text.toStdString())) {
            plat::sys::show("מספר לא חוקי", "ג.ט.ק. - מדדים", plat::sys::Icon::Warning);
            refused = {row, column};
            return false;
        }
        return true;
    });
    // Recomputes Basis51 as Madad times MEKADEM, e.g. 102.5 × 10 = 1025, shown as "1,025.0".
    m.setAfterEdit([&m](int row, int) {
        m.setCell(row, "Basis51", m.value(row, "Madad").toDouble() * m.value(row, "MEKADEM").toDouble());
    });

    // The refusal shows one warning and leaves both the stored value and the shown 101.0
    // unchanged.
    EXPECT_FALSE(m.setData(m.index(2, 1), "abc", Qt::EditRole));
    EXPECT_EQ(refused, (std::vector<int>{2, 1}));
    EXPECT_EQ(rec->shown().size(), 1u);
    EXPECT_DOUBLE_EQ(stored("Madad", "201903"), 101.0);
    EXPECT_EQ(m.cellText(2, 1), QString("101.0"));

    EXPECT_TRUE(m.setData(m.index(2, 1), "102.5", Qt::EditRole));
    EXPECT_DOUBLE_EQ(stored("Madad", "201903"), 102.5);
    EXPECT_DOUBLE_EQ(stored("Basis51", "201903"), 1025);
    EXPECT_EQ(m.cellText(2, 0), QString("1,025.0"));

    // The trimmed text is empty, so the check turns it into "0"; Basis51 then becomes 0 × 10 = 0.
    EXPECT_TRUE(m.setData(m.index(2, 1), "  ", Qt::EditRole));  // a cleared cell stores 0
    EXPECT_DOUBLE_EQ(stored("Madad", "201903"), 0);
    EXPECT_DOUBLE_EQ(stored("Basis51", "201903"), 0);
    EXPECT_DOUBLE_EQ(stored("Madad", "201901"), 100.0);  // other rows untouched

    // Edits the date of row 0 (201901); refresh rereads it from the table.
    EXPECT_TRUE(m.setData(m.index(0, 3), "01/07/2005", Qt::EditRole));
    m.refresh();
    EXPECT_EQ(m.cellText(0, 3), QString("01/07/2005"));
}

TEST_F(RecordGridOverTable, ReadOnlyListRereadsAfterAChangeAndGridCanReturnToACell) {
    RecordModel m(*db, {{"Month", "חודש", ""}, {"Madad", "מדד", ""}});
    // Madad values 100.0, 100.5 and 101.0 all pass the bound 100.0. A query-backed model gives no
    // editable cells.
    m.setQuery("SELECT Month, Madad FROM MADAD WHERE Madad >= ? ORDER BY Month", {100.0});
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);

    RecordGrid grid;
    grid.setRecordModel(&m);
    grid.setCurrentCell(2, 1);
    // A handler that sends every move back to the refused cell, as the index screen does.
    QObject::connect(&grid, &RecordGrid::cellMoved, [&grid](int row, int column, int, int) {
        if (row != 2 || column != 1) grid.setCurrentCell(2, 1);
    });
    grid.setCurrentCell(0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.currentColumn(), 1);

    // The row is deleted behind the model's back; only refresh makes row 0 become 201902.
    db->execute("DELETE FROM MADAD WHERE Month = ?", {"201901"});
    m.refresh();
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.cellText(0, 0), QString("201902"));
}
