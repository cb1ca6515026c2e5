/*
 * Holds the two table screens. Both share IndexScreen, which owns a database connection to the
 * shared tables file, a record model and grid over one table, and the numeric check of each edit.
 * A subclass passes its columns, calls placeControls and then load, and supplies beforeTest and
 * locked, with afterTake and rowEntered where it needs them. The model calls testValue before
 * taking typed text and afterTake after it, and asks locked for each row. A refused value sets the
 * error flag with its cell, and cellMoved pulls the cursor back there until a number is accepted.
 */
#include "lib/ui/IndexScreens.h"

#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "lib/MadadTable.h"
#include "lib/mdlMadad.h"
#include "lib/ui/DialogLook.h"
#include "platform/sys/messages.h"
#include "platform/value/value.h"

namespace lib::ui {

namespace {
const char* const kRefusedText = "מספר לא חוקי";
const char* const kRefusedTitle = "ג.ט.ק. - מדדים";
}  // namespace

IndexScreen::IndexScreen(QWidget* parent, const QString& caption, int widthTwips, int heightTwips,
                         std::vector<plat::ui::GridColumn> columns)
    : QDialog(parent), db_(plat::db::Database::open(mdlMadad::MadadDatabasePath())) {
    fixedDialog(this, caption, widthTwips, heightTwips);
    model_ = new plat::ui::RecordModel(db_, std::move(columns), this);
    grid_ = new plat::ui::RecordGrid(this);
    exit_ = new QPushButton(QStringLiteral("יציאה"), this);
    exit_->setObjectName(QStringLiteral("btnExit"));
    // With auto-default off, the button does not become the dialog's default button, which Enter
    // would press.
    exit_->setAutoDefault(false);
    connect(exit_, &QPushButton::clicked, this, &QDialog::close);
    model_->setEditCheck([this](int row, int column, QString& text) { return testValue(row, column, text); });
    model_->setAfterEdit([this](int row, int column) { afterTake(row, column); });
}

void IndexScreen::placeControls(Place g, Place n, const QString& navigatorCaption, Place e) {
    placeTw(grid_, g.left, g.top, g.width, g.height);
    // The navigator is built on the grid, so it exists only once placeControls has run;
    // navigator() returns null before that.
    navigator_ = new plat::ui::RecordNavigator(grid_, navigatorCaption, this);
    navigator_->setObjectName(navigatorCaption);
    placeTw(navigator_, n.left, n.top, n.width, n.height);
    placeTw(exit_, e.left, e.top, e.width, e.height);
}

void IndexScreen::load(const std::string& table, const std::string& orderBy) {
    model_->setTable(table, orderBy);
    // The row lock is set after the table, since locked reads row values through the model.
    model_->setRowLock([this](int row) { return locked(row); });
    grid_->setRecordModel(model_);
    connect(grid_, &plat::ui::RecordGrid::cellMoved, this,
            [this](int row, int column, int, int) { cellMoved(row, column); });
}

// The numeric test of an edited cell. A refused value is not taken; the
// message comes once the cell's editor has closed, and the cursor is kept on
// the cell until a number is accepted there.
bool IndexScreen::testValue(int row, int column, QString& text) {
    beforeTest(row, column, text);
    if (plat::parseNumber(text.toStdString())) {
        error_ = false;
        return true;
    }
    error_ = true;
    errRow_ = row;
    errColumn_ = column;
    // The message is queued so that it appears after the editor has closed. The flag is read again
    // when the message fires, so the cursor moves back only while the refusal still stands.
    QTimer::singleShot(0, this, [this] {
        plat::sys::show(kRefusedText, kRefusedTitle, plat::sys::Icon::Warning);
        if (error_) grid_->setCurrentCell(errRow_, errColumn_);
    });
    return false;
}

void IndexScreen::cellMoved(int row, int column) {
    // While a refusal stands, a move to any other cell is undone. A move onto the refused cell
    // itself goes on to rowEntered. A negative row means there is no current row.
    if (error_ && (row != errRow_ || column != errColumn_)) {
        grid_->setCurrentCell(errRow_, errColumn_);
        return;
    }
    if (row >= 0) rowEntered(row);
}

// ---- the price index ------------------------------------------------------------

frmMadadim::frmMadadim(QWidget* parent)
    : IndexScreen(parent, QStringLiteral("טבלת מדדים"), 7110, 4920,
                  {{"Basis51", QStringLiteral("מדד על בסיס 9/51"), "#,##0.0"},
                   {"Basis", QStringLiteral("בסיס מדד"), ""},
                   {"Madad", QStringLiteral("מדד"), "#,##0.0"},
                   {"Show_month", QStringLiteral("חודש"), ""}}),
      lockMonth_(mdlMadad::gLockMonth) {
    setObjectName(QStringLiteral("frmMadadim"));
    grid()->setObjectName(QStringLiteral("dbgMadadim"));
    // placeControls comes before load, so the grid is placed before it gets its model.
    placeControls({360, 120, 6495, 4215}, {1920, 4440, 2895, 420}, QStringLiteral("dtmMadadim"),
                  {360, 4440, 1215, 375});
    load("MADAD", "month");
    // A row written here changes the index the computations have kept.
    connect(model(), &QAbstractItemModel::dataChanged, this, [] { MadadTable::ForgetMonths(); });
    // The ninth row from the end (the first row when there are fewer).
    grid()->setCurrentCell(std::max(0, model()->rowCount() - 1 - 8), 1);
}

void frmMadadim::beforeTest(int, int column, QString& text) {
    // Column 2 is the index ("Madad"). Only there does a blank become 0; a blank in another column
    // fails the number test.
    if (column == 2 && text.trimmed().isEmpty()) text = QStringLiteral("0");
}

void frmMadadim::afterTake(int row, int column) {
    // A month without an index gets 0 there, whichever of its cells was edited.
    if (column != 2 && model()->cellText(row, 2).trimmed().isEmpty())
        model()->setCell(row, "Madad", plat::Variant(0.0));
    // MEKADEM is read from the row although it is not a grid column: an index of 105.2 with a
    // factor of 2 stores 210.4 in Basis51.
    const double madad = model()->value(row, "Madad").toDouble();
    const double mekadem = model()->value(row, "MEKADEM").toDouble();
    model()->setCell(row, "Basis51", plat::Variant(madad * mekadem));
}

bool frmMadadim::locked(int row) const {
    const plat::Variant month = model()->value(row, "Month");
    // Months are yyyymm text, so a text comparison keeps time order: "202403" > "202402". A row
    // with no month, or a month at or before the lock, is read-only. lockMonth_ is copied when the
    // screen is built, so a later reload of gLockMonth does not reach an open screen.
    return month.isNull() || !(month.toString() > lockMonth_);
}

// ---- the bracket limits -----------------------------------------------------------

frmShevachMdd::frmShevachMdd(QWidget* parent)
    : IndexScreen(parent, QStringLiteral("מס שבח"), 10905, 5130,
                  {{"Ole05", QStringLiteral("עולה חדש 0.5%"), "#,##0"},
                   {"Meshek05", QStringLiteral("משק חקלאי 0.5%"), "#,##0"},
                   {"Appt80", QStringLiteral("דירה נוספת 8%"), "#,##0"},
                   {"Appt70", QStringLiteral("דירה נוספת 7%"), "#,##0"},
                   {"ApptNosefetB", QStringLiteral("דירה נוספת 6%"), "#,##0"},
                   {"Appt35", QStringLiteral("דירה נוספת 3.5%"), "#,##0"},
                   {"Solo80", QStringLiteral("דירה יחידה 8%"), "#,##0"},
                   {"Solo50", QStringLiteral("דירה יחידה 5%"), "#,##0"},
                   {"Solo35", QStringLiteral("דירה יחידה 3.5%"), "#,##0"},
                   {"Appt05", QStringLiteral("דירה יחידה פטורה"), "#,##0"},
                   {"StartDate", QStringLiteral("תאריך"), "Short Date"}}),
      lockDate_(mdlMadad::gLockSHDate) {
    setObjectName(QStringLiteral("frmShevachMdd"));
    grid()->setObjectName(QStringLiteral("dbgShevachMdd"));
    placeControls({20, 120, 10900, 4215}, {1800, 4440, 2655, 300}, QStringLiteral("dtmShevachMdd"),
                  {240, 4440, 1215, 375});
    load("SHEVACHMDD", "");
    // The last row, in column 2 (Appt80).
    grid()->setCurrentCell(std::max(0, model()->rowCount() - 1), 2);
    // rowEntered is called directly so that the two heads match the starting row; with no rows
    // there is no current row to read.
    if (model()->rowCount() > 0) rowEntered(grid()->currentRow());
}

void frmShevachMdd::beforeTest(int, int, QString& text) {
    // Here a blank in any column is turned into 0 before the number test.
    if (text.trimmed().isEmpty()) text = QStringLiteral("0");
}

namespace {
// A row's start date; none when the stored value is no date.
plat::Date startDate(const plat::ui::RecordModel& m, int row) {
    try {
        // DateFromStored raises error 13 for a value that is no date; it becomes the none date,
        // which locked treats as read-only.
        return mdlMadad::DateFromStored(m.value(row, "StartDate"));
    } catch (const std::exception&) {
        return plat::Date{};
    }
}
}  // namespace

bool frmShevachMdd::locked(int row) const {
    const plat::Date start = startDate(*model(), row);
    // A row is editable only when its start date is strictly after the lock date; a row dated on
    // the lock date itself stays locked.
    return start.isNone() || !(start > lockDate_);
}

// The exemption for a single dwelling from 1/7/2005 and the 5 % rate on an
// additional dwelling from 21/2/2011 rename their columns.
void frmShevachMdd::rowEntered(int row) {
    // kAppt05 (9) and kAppt35 (5) are the positions of Appt05 and Appt35 in the column list. A row
    // starting on 1/3/2010 gets the exempt head on Appt05 and the 3.5% head on Appt35, since that
    // date is before 21/2/2011.
    const plat::Date start = startDate(*model(), row);
    model()->setHead(kAppt05, start >= plat::DateSerial(2005, 7, 1) ? QStringLiteral("דירה יחידה פטורה")
                                                                    : QStringLiteral("דירה יחידה 0.5%"));
    model()->setHead(kAppt35, start >= plat::DateSerial(2011, 2, 21) ? QStringLiteral("דירה נוספת 5%")
                                                                     : QStringLiteral("דירה נוספת 3.5%"));
}

}  // namespace lib::ui
