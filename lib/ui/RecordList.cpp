/*
 * Builds a list dialog from a RecordModel over the dialog's own database and a RecordGrid that
 * shows it. The screen is then finished either with placeGrid and addSorts (twips geometry) or
 * with layOut (Qt layouts). Both paths go through sortFrame, which makes the radio buttons and
 * fills sortButtons_ and sorts_, two parallel vectors indexed by sort number. Toggling a button on
 * calls sortBy with its index, which reads the model again and puts the cursor on row 0.
 */
#include "lib/ui/RecordList.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "lib/ui/Guarded.h"
#include "platform/ui/ui.h"

namespace lib::ui {

void RecordList::place(QWidget* w, Place p) {
    w->setGeometry(plat::ui::px(p.left), plat::ui::px(p.top), plat::ui::px(p.width), plat::ui::px(p.height));
}

RecordList::RecordList(plat::db::Database db, std::vector<plat::ui::GridColumn> columns, int cursorColumn,
                       QWidget* parent)
    : QDialog(parent), db_(std::move(db)), cursorColumn_(cursorColumn) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The model and the grid are children of the dialog, and the grid is given the model before
    // anything is shown.
    model_ = new plat::ui::RecordModel(db_, std::move(columns), this);
    grid_ = new plat::ui::RecordGrid(this);
    grid_->setRecordModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
}

void RecordList::placeGrid(const char* gridName, Place grid, const char* navigatorName, Place navigator) {
    grid_->setObjectName(QString::fromLatin1(gridName));
    place(grid_, grid);
    auto* nav = new plat::ui::RecordNavigator(grid_, QString(), this);
    nav->setObjectName(QString::fromLatin1(navigatorName));
    place(nav, navigator);
}

QGroupBox* RecordList::sortFrame(const char* caption, std::initializer_list<Sort> sorts) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), this);
    for (const Sort& s : sorts) {
        auto* b = new QRadioButton(QString::fromUtf8(s.caption), box);
        b->setObjectName(QString::fromLatin1(s.name));
        sortButtons_.push_back(b);
        sorts_.push_back(s);
    }
    // The sorts must hold at least one entry: the first button and the first query are used
    // without a check.
    sortButtons_.front()->setChecked(true);
    // The first query is read directly, because setChecked ran before the connections below
    // existed, so no sortBy fires for it and current_ stays 0.
    model_->setQuery(sorts_.front().query, sorts_.front().params);
    grid_->setCurrentCell(0, cursorColumn_);
    for (size_t i = 0; i < sortButtons_.size(); ++i)
        connect(sortButtons_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) sortBy(static_cast<int>(i));
        });
    return box;
}

void RecordList::addSorts(const char* caption, Place frame, std::initializer_list<Sort> sorts) {
    QGroupBox* box = sortFrame(caption, sorts);
    place(box, frame);
    // The buttons are children of the frame, so each Sort's place is taken relative to the frame.
    for (size_t i = 0; i < sortButtons_.size(); ++i) place(sortButtons_[i], sorts_[i].place);
}

void RecordList::layOut(const char* gridName, const char* sortCaption, std::initializer_list<Sort> sorts,
                        Qt::Orientation sortLine, std::initializer_list<QWidget*> buttons) {
    grid_->setObjectName(QString::fromLatin1(gridName));
    QGroupBox* box = sortFrame(sortCaption, sorts);
    // The box layout on the group box arranges the radio buttons, so their Sort places are not
    // used on this path.
    auto* line = new QBoxLayout(sortLine == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, box);
    for (QRadioButton* b : sortButtons_) line->addWidget(b);
    auto* side = new QVBoxLayout;
    side->addWidget(box);
    for (QWidget* b : buttons) side->addWidget(b);
    side->addStretch();
    auto* all = new QHBoxLayout(this);
    // A stretch of 1 gives the grid all the spare width, while the side column keeps its preferred
    // width.
    all->addWidget(grid_, 1);
    all->addLayout(side);
}

QPushButton* RecordList::addButton(const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

void RecordList::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Called after QDialog::showEvent, so the cursor column is set on the grid once it is visible.
    grid_->setCurrentColumn(cursorColumn_);
}

void RecordList::sortBy(int i) {
    // The read runs through runGuarded, so a failure inside it goes to that helper and not out of
    // the toggled handler.
    runGuarded([&] {
        const Sort& s = sorts_[static_cast<size_t>(i)];
        current_ = i;
        model_->setQuery(s.query, s.params);
        grid_->setCurrentCell(0, cursorColumn_);
    });
}

std::string RecordList::selected(const char* field) const {
    const int row = grid_->currentRow();
    // Gives an empty string when there is no current row (-1) or the row lies past the model.
    if (row < 0 || row >= model_->rowCount()) return {};
    const plat::Variant v = model_->value(row, field);
    // Null and empty values both come back as "", the same as an empty text value.
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

void RecordList::refreshNear(int row) {
    model_->refresh();
    // Clamps row into 0..rowCount-1: with 5 rows, row 7 becomes 4 and -2 becomes 0; with no rows,
    // the inner max keeps it at 0.
    grid_->setCurrentCell(std::min(std::max(row, 0), std::max(model_->rowCount() - 1, 0)), cursorColumn_);
}

}  // namespace lib::ui
