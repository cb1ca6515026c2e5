// The frame of a list screen, in every program of the family: the stored rows
// in a grid over the program's database, and a frame of sort buttons that read
// the list again in another order. A screen is either placed in twips (the
// grid with a navigator under it) or laid out by Qt (the grid taking the room,
// beside it a column of the sort frame and the screen's buttons). The
// screen's own buttons (open, delete, exit) and what they do are the program's.
#pragma once

#include <QDialog>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/ui/record_grid.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace lib::ui {

class RecordList : public QDialog {
    Q_OBJECT
public:
    // A rectangle in twips, left measured from the screen's left edge.
    struct Place {
        int left, top, width, height;
    };
    // A sort button: its caption, control name, place in the frame (twips;
    // unused when laid out by Qt) and the query it reads the list with.
    struct Sort {
        const char* caption;
        const char* name;
        Place place;
        std::string query;
        plat::db::Params params = {};
    };

    // The grid shows `columns` of the first sort's query; the cursor stands in
    // column `cursorColumn`. The database is the list's own for its lifetime.
    RecordList(plat::db::Database db, std::vector<plat::ui::GridColumn> columns, int cursorColumn,
               QWidget* parent = nullptr);

    // Places the grid and its navigator (named as the program's form names them).
    void placeGrid(const char* gridName, Place grid, const char* navigatorName, Place navigator);
    // The frame of the sort buttons, placed in twips; the first is checked and
    // its query read. Checking a button (by the user or the program) reads the
    // list in its order.
    void addSorts(const char* caption, Place frame, std::initializer_list<Sort> sorts);

    // The screen laid out by Qt: the grid (named gridName) takes the room; beside
    // it, top-aligned, the frame of the sort buttons (one under the other, or
    // side by side: `sortLine`) and under it the screen's buttons. The first
    // sort is checked and its query read, as addSorts.
    void layOut(const char* gridName, const char* sortCaption, std::initializer_list<Sort> sorts,
                Qt::Orientation sortLine, std::initializer_list<QWidget*> buttons);
    // A button of the screen, named as the program's form names it.
    QPushButton* addButton(const QString& caption, const char* name);

    // Reads the list again in the order of sort i (0 the first), the cursor on
    // the first row; a failure is shown and the list stays as it was.
    void sortBy(int i);
    // The sort checked now.
    int currentSort() const { return current_; }

    plat::ui::RecordGrid* grid() const { return grid_; }
    plat::ui::RecordModel* model() const { return model_; }
    plat::db::Database& db() { return db_; }
    QRadioButton* sortButton(int i) const { return sortButtons_[static_cast<size_t>(i)]; }

    // The selected row's value of `field` ("" when no row or no value).
    std::string selected(const char* field) const;
    // Reads the list again and keeps the cursor near the row it stood on.
    void refreshNear(int row);

    // Places a control in twips.
    static void place(QWidget* w, Place p);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QGroupBox* sortFrame(const char* caption, std::initializer_list<Sort> sorts);

    plat::db::Database db_;
    int cursorColumn_;
    plat::ui::RecordModel* model_;
    plat::ui::RecordGrid* grid_;
    std::vector<QRadioButton*> sortButtons_;
    std::vector<Sort> sorts_;
    int current_ = 0;
};

}  // namespace lib::ui
