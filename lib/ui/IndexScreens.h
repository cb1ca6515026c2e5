// The two screens of the dated tables of the shared tables database
// "Madad.VLX": frmMadadim, the monthly price index, and frmShevachMdd, the
// purchase-tax bracket limits by start date. Each is a grid over its table,
// on a connection of its own; rows up to the lock (the index's locked month,
// the brackets' lock date, as loaded by the library) are read-only, and every
// accepted edit is written to the table at once. A value that is not a number
// is refused with a message, and the cursor is held on its cell until a number
// is accepted there.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/ui/record_grid.h"

class QPushButton;

namespace lib::ui {

class IndexScreen : public QDialog {
    Q_OBJECT
public:
    plat::ui::RecordGrid* grid() const { return grid_; }
    plat::ui::RecordModel* model() const { return model_; }
    plat::ui::RecordNavigator* navigator() const { return navigator_; }
    QPushButton* exitButton() const { return exit_; }

    // The error flag: a refused value, and the cell it was typed in.
    bool refused() const { return error_; }
    int refusedRow() const { return errRow_; }
    int refusedColumn() const { return errColumn_; }

protected:
    IndexScreen(QWidget* parent, const QString& caption, int widthTwips, int heightTwips,
                std::vector<plat::ui::GridColumn> columns);

    // Places the grid, the record navigator (with its caption) and the exit button (twips).
    struct Place {
        int left, top, width, height;
    };
    void placeControls(Place grid, Place navigator, const QString& navigatorCaption, Place exit);

    // Reads the rows of the table; the screen's record source.
    void load(const std::string& table, const std::string& orderBy);

    // The text of an edited cell before it is tested (a blank made "0").
    virtual void beforeTest(int row, int column, QString& text) = 0;
    // After a number has been taken into the row, before the row is written.
    virtual void afterTake(int row, int column) { (void)row, (void)column; }
    // True for a row up to the lock.
    virtual bool locked(int row) const = 0;
    // The current cell has come to this row.
    virtual void rowEntered(int row) { (void)row; }

    plat::db::Database& db() { return db_; }

private:
    bool testValue(int row, int column, QString& text);
    void cellMoved(int row, int column);

    plat::db::Database db_;
    plat::ui::RecordModel* model_ = nullptr;
    plat::ui::RecordGrid* grid_ = nullptr;
    plat::ui::RecordNavigator* navigator_ = nullptr;
    QPushButton* exit_ = nullptr;
    bool error_ = false;
    int errRow_ = -1;
    int errColumn_ = -1;
};

// The price index, table Madad in month order. Opens on the ninth row from the
// end, in the column "בסיס מדד". A cleared or missing index stores 0; every
// accepted edit sets the index on the base 9/51 to the index times the row's factor.
class frmMadadim : public IndexScreen {
    Q_OBJECT
public:
    explicit frmMadadim(QWidget* parent = nullptr);

protected:
    void beforeTest(int row, int column, QString& text) override;
    void afterTake(int row, int column) override;
    bool locked(int row) const override;

private:
    std::string lockMonth_;
};

// The purchase-tax bracket limits, table ShevachMdd. Opens on the last row in
// the third column; a cleared cell stores 0; the heads of two columns follow
// the rates in force at the current row's start date.
class frmShevachMdd : public IndexScreen {
    Q_OBJECT
public:
    explicit frmShevachMdd(QWidget* parent = nullptr);

    static constexpr int kAppt35 = 5;
    static constexpr int kAppt05 = 9;
    static constexpr int kStartDate = 10;

protected:
    void beforeTest(int row, int column, QString& text) override;
    bool locked(int row) const override;
    void rowEntered(int row) override;

private:
    plat::Date lockDate_;
};

}  // namespace lib::ui
