// The frame of a list screen, in every program of the family: the stored rows
// in a grid over the program's database, a navigator under it, and a frame of
// two sort buttons that read the list again in another order. The screen's own
// buttons (open, delete, exit) are the program's.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/ui/record_grid.h"

class QGroupBox;
class QRadioButton;

namespace lib::ui {

class RecordList : public QDialog {
    Q_OBJECT
public:
    // A rectangle in twips, left measured from the screen's left edge.
    struct Place {
        int left, top, width, height;
    };
    // A sort button: its caption, control name, place in the frame and the
    // query it reads the list with.
    struct Sort {
        const char* caption;
        const char* name;
        Place place;
        const char* query;
    };

    // The grid shows `columns` of the first sort's query; the cursor stands in
    // column `cursorColumn`. The database is the list's own for its lifetime.
    RecordList(plat::db::Database db, std::vector<plat::ui::GridColumn> columns, int cursorColumn,
               QWidget* parent = nullptr);

    // Places the grid and its navigator (named as the program's form names them).
    void placeGrid(const char* gridName, Place grid, const char* navigatorName, Place navigator);
    // The frame of the two sort buttons; the first is checked and its query read.
    void addSorts(const char* caption, Place frame, Sort first, Sort second);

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
    void sortBy(int i);

    plat::db::Database db_;
    int cursorColumn_;
    plat::ui::RecordModel* model_;
    plat::ui::RecordGrid* grid_;
    std::vector<QRadioButton*> sortButtons_;
    std::vector<std::string> queries_;
};

}  // namespace lib::ui
