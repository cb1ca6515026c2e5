// The screens of the price index and of the purchase-tax bracket limits.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTest>
#include <vector>

#include "lib/MadadTable.h"
#include "lib/ShevachMddTable.h"
#include "lib/ui/IndexScreens.h"
#include "platform/sys/messages.h"
#include "platform/ui/record_grid.h"
#include "platform/ui/ui.h"
#include "tests/support/layout_check.h"
#include "ui_fixture.h"

namespace libui_test {
namespace {

using lib::ui::frmMadadim;
using lib::ui::frmShevachMdd;

QString head(const lib::ui::IndexScreen& s, int column) {
    return s.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The heads of a shown screen's grid that its columns cut (narrower than the
// head as the program's faces and style draw it).
std::vector<std::string> cutHeads(lib::ui::IndexScreen& s) {
    plat::ui::installFontSubstitutes();
    plat::ui::useRightToLeftText();
    s.show();
    QTest::qWait(20);
    std::vector<std::string> cut;
    const QHeaderView* heads = s.grid()->horizontalHeader();
    for (int c = 0; c < heads->count(); ++c)
        if (heads->sectionSize(c) < heads->sectionSizeHint(c)) cut.push_back(head(s, c).toStdString());
    return cut;
}

// What the bar under a shown screen's grid does not show whole: its
// caption's ink beyond the room inside its frame, a button over the caption,
// a button's arrow wider than the button.
std::vector<std::string> barFaults(lib::ui::IndexScreen& s) {
    plat::ui::installFontSubstitutes();
    plat::ui::useRightToLeftText();
    s.show();
    QTest::qWait(20);
    std::vector<std::string> out;
    QLabel* caption = s.navigator()->captionLabel();
    const QRect ink = testsupport::inkOf(caption);
    if (!caption->contentsRect().contains(ink))
        out.push_back("the caption \"" + caption->text().toStdString() + "\" runs out of its frame");
    for (QToolButton* b : s.navigator()->findChildren<QToolButton*>()) {
        if (b->geometry().intersects(caption->geometry()))
            out.push_back("the button \"" + b->text().toStdString() + "\" stands over the caption");
        if (b->fontMetrics().horizontalAdvance(b->text()) > b->contentsRect().width())
            out.push_back("the button \"" + b->text().toStdString() + "\" cuts its arrow");
    }
    return out;
}

bool editable(const lib::ui::IndexScreen& s, int row, int column) {
    return s.model()->flags(s.model()->index(row, column)) & Qt::ItemIsEditable;
}

// ---- the price index ---------------------------------------------------------------

// The fall-back row and twelve months of 2019, on a factor of 10; fixed up to 5/2019.
class MadadScreen : public SharedFolderTest {
protected:
    void SetUp() override {
        SharedFolderTest::SetUp();
        std::string rows =
            "INSERT INTO Madad (Month, Basis51, Basis, Madad, Show_month, MEKADEM) "
            "VALUES ('190101', 100, 'ספטמבר 1951', 100, '01/1901', 1);";
        for (int m = 1; m <= 12; ++m) {
            char month[8], show[8];
            std::snprintf(month, sizeof month, "2019%02d", m);
            std::snprintf(show, sizeof show, "%02d/2019", m);
            rows += std::string("INSERT INTO Madad VALUES ('") + month + "', " + std::to_string(1000 + m * 10) +
                    ", 'ממוצע 2018', " + std::to_string(100 + m) + ", '" + show + "', 10);";
        }
        makeTables("201905", "2008-01-16", rows);
        table_.emplace();  // loads the locked month, as the menu's table object does
    }
    void TearDown() override {
        table_.reset();
        SharedFolderTest::TearDown();
    }
    // Row of a month in the grid (month order: the fall-back row first).
    static int rowOf(int month) { return month; }
    double madad(int month) { return stored("SELECT Madad FROM Madad WHERE Month = '2019" + two(month) + "'"); }
    double basis51(int month) { return stored("SELECT Basis51 FROM Madad WHERE Month = '2019" + two(month) + "'"); }
    static std::string two(int m) { return (m < 10 ? "0" : "") + std::to_string(m); }

    std::optional<lib::MadadTable> table_;
};

TEST_F(MadadScreen, OpensOnTheNinthRowFromTheEndInTheBaseColumn) {
    {
        frmMadadim screen;
        EXPECT_EQ(screen.windowTitle(), QString("טבלת מדדים"));
        EXPECT_EQ(screen.grid()->currentRow(), 13 - 9);
        EXPECT_EQ(screen.grid()->currentColumn(), 1);
        EXPECT_EQ(head(screen, 0), QString("מדד על בסיס 9/51"));
        EXPECT_EQ(screen.model()->cellText(rowOf(1), 0), QString("1,010.0"));
        EXPECT_EQ(screen.model()->cellText(rowOf(1), 3), QString("01/2019"));
    }
    // Fewer than nine rows: the first one.
    auto db = plat::db::Database::open(madadFile());
    db.execute("DELETE FROM Madad WHERE Month > '201902'");
    frmMadadim small;
    EXPECT_EQ(small.grid()->currentRow(), 0);
}

// Every head reads whole: "מדד על בסיס 9/51" is wider than a column of the
// grid's own width.
TEST_F(MadadScreen, EveryHeadIsWhole) {
    frmMadadim screen;
    EXPECT_EQ(cutHeads(screen), std::vector<std::string>{});
}

// The bar under the grid shows its caption whole, between its buttons.
TEST_F(MadadScreen, TheBarUnderTheGridShowsItsCaptionWhole) {
    frmMadadim screen;
    EXPECT_EQ(screen.navigator()->captionLabel()->text(), QString("dtmMadadim"));
    EXPECT_EQ(barFaults(screen), std::vector<std::string>{});
}

TEST_F(MadadScreen, MonthsUpToTheLockAreReadOnly) {
    frmMadadim screen;
    EXPECT_FALSE(editable(screen, 0, 2));         // the fall-back row
    EXPECT_FALSE(editable(screen, rowOf(5), 2));  // the locked month itself
    EXPECT_TRUE(editable(screen, rowOf(6), 2));   // the month after it
    EXPECT_FALSE(screen.model()->setData(screen.model()->index(rowOf(5), 2), "999", Qt::EditRole));
    EXPECT_DOUBLE_EQ(madad(5), 105);
}

TEST_F(MadadScreen, AnEditIsWrittenAtOnceWithTheBaseIndexAndAClearedIndexStoresZero) {
    plat::sys::ScopedRecorder rec;
    frmMadadim screen;
    auto* m = screen.model();
    ASSERT_TRUE(m->setData(m->index(rowOf(6), 2), "105.5", Qt::EditRole));
    EXPECT_DOUBLE_EQ(madad(6), 105.5);
    EXPECT_DOUBLE_EQ(basis51(6), 1055);

    ASSERT_TRUE(m->setData(m->index(rowOf(7), 2), "  ", Qt::EditRole));
    EXPECT_DOUBLE_EQ(madad(7), 0);
    EXPECT_DOUBLE_EQ(basis51(7), 0);
    EXPECT_TRUE(rec->shown().empty());
    EXPECT_DOUBLE_EQ(madad(8), 108);  // other months untouched
}

TEST_F(MadadScreen, AMonthWithoutAnIndexGetsZeroWhicheverCellIsEdited) {
    plat::db::Database::open(madadFile()).execute("UPDATE Madad SET Madad = NULL WHERE Month = '201909'");
    frmMadadim screen;
    auto* m = screen.model();
    ASSERT_TRUE(m->setData(m->index(rowOf(9), 0), "5", Qt::EditRole));
    EXPECT_DOUBLE_EQ(stored("SELECT count(*) FROM Madad WHERE Month = '201909' AND Madad = 0"), 1);
    EXPECT_DOUBLE_EQ(basis51(9), 0);
}

TEST_F(MadadScreen, ALetterIsRefusedOnceAndTheCursorIsHeldOnItsCell) {
    plat::sys::ScopedRecorder rec;
    frmMadadim screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    auto* grid = screen.grid();
    grid->setCurrentCell(rowOf(6), 2);
    grid->setFocus();
    settle();

    // Typed into the cell and taken with Enter, as the user does it.
    QTest::keyClicks(grid, "x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(rec->last().text, "מספר לא חוקי");
    EXPECT_EQ(rec->last().title, "ג.ט.ק. - מדדים");
    EXPECT_EQ(rec->last().icon, plat::sys::Icon::Warning);
    EXPECT_DOUBLE_EQ(madad(6), 106);
    EXPECT_TRUE(screen.refused());

    grid->setCurrentCell(rowOf(9), 1);  // moving away brings the cell back
    settle();
    EXPECT_EQ(grid->currentRow(), rowOf(6));
    EXPECT_EQ(grid->currentColumn(), 2);

    ASSERT_TRUE(screen.model()->setData(screen.model()->index(rowOf(6), 2), "107", Qt::EditRole));
    EXPECT_FALSE(screen.refused());
    grid->setCurrentCell(rowOf(9), 1);
    settle();
    EXPECT_EQ(grid->currentRow(), rowOf(9));
    EXPECT_DOUBLE_EQ(basis51(6), 1070);
}

// ---- the bracket limits ------------------------------------------------------------

class BracketScreen : public SharedFolderTest {
protected:
    void SetUp() override {
        SharedFolderTest::SetUp();
        makeTables("201905", "2005-06-30",
                   "INSERT INTO ShevachMdd (StartDate, Ole05, Appt35, Appt05) VALUES "
                   "('2005-06-30', 1000, 500, 300), ('2005-07-01', 1100, 550, 330), "
                   "('2011-02-20', 1200, 600, 360), ('2011-02-21', 1300, 650, 390);");
        table_.emplace();
    }
    void TearDown() override {
        table_.reset();
        SharedFolderTest::TearDown();
    }
    std::optional<lib::ShevachMddTable> table_;
};

TEST_F(BracketScreen, TwoHeadsFollowTheRatesInForceAtTheCurrentRowsStartDate) {
    frmShevachMdd screen;
    EXPECT_EQ(screen.grid()->currentRow(), 3);  // opens on the last row, third column
    EXPECT_EQ(screen.grid()->currentColumn(), 2);
    struct Case {
        int row;
        const char* appt05;
        const char* appt35;
    };
    const Case cases[] = {
        {0, "דירה יחידה 0.5%", "דירה נוספת 3.5%"},   // 30/06/2005
        {1, "דירה יחידה פטורה", "דירה נוספת 3.5%"},  // 01/07/2005
        {2, "דירה יחידה פטורה", "דירה נוספת 3.5%"},  // 20/02/2011
        {3, "דירה יחידה פטורה", "דירה נוספת 5%"},    // 21/02/2011
        {0, "דירה יחידה 0.5%", "דירה נוספת 3.5%"},   // and back
    };
    for (const auto& c : cases) {
        screen.grid()->setCurrentCell(c.row, 0);
        settle();
        EXPECT_EQ(head(screen, frmShevachMdd::kAppt05), QString(c.appt05)) << c.row;
        EXPECT_EQ(head(screen, frmShevachMdd::kAppt35), QString(c.appt35)) << c.row;
    }
}

// Every head reads whole, also the heads a row of another date renames.
TEST_F(BracketScreen, EveryHeadIsWholeWhateverTheRowsDate) {
    frmShevachMdd screen;
    for (int row : {0, 3}) {
        screen.grid()->setCurrentCell(row, 0);
        settle();
        EXPECT_EQ(cutHeads(screen), std::vector<std::string>{}) << row;
    }
}

TEST_F(BracketScreen, TheBarUnderTheGridShowsItsCaptionWhole) {
    frmShevachMdd screen;
    EXPECT_EQ(barFaults(screen), std::vector<std::string>{});
}

TEST_F(BracketScreen, LockedRowsStayAClearedCellStoresZeroAndADateIsRefused) {
    plat::sys::ScopedRecorder rec;
    frmShevachMdd screen;
    auto* m = screen.model();
    EXPECT_FALSE(editable(screen, 0, 0));  // starts on the lock date
    EXPECT_TRUE(editable(screen, 1, 0));

    ASSERT_TRUE(m->setData(m->index(1, 0), "", Qt::EditRole));
    EXPECT_DOUBLE_EQ(stored("SELECT Ole05 FROM ShevachMdd WHERE StartDate = '2005-07-01'"), 0);

    EXPECT_FALSE(m->setData(m->index(1, frmShevachMdd::kStartDate), "01/08/2005", Qt::EditRole));
    settle();
    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(rec->last().text, "מספר לא חוקי");
    EXPECT_DOUBLE_EQ(stored("SELECT count(*) FROM ShevachMdd WHERE StartDate = '2005-07-01'"), 1);
    EXPECT_EQ(screen.refusedColumn(), frmShevachMdd::kStartDate);
}

}  // namespace
}  // namespace libui_test
