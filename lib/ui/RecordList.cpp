#include "lib/ui/RecordList.h"

#include <QGroupBox>
#include <QHeaderView>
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

void RecordList::addSorts(const char* caption, Place frame, Sort first, Sort second) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), this);
    place(box, frame);
    for (const Sort& s : {first, second}) {
        auto* b = new QRadioButton(QString::fromUtf8(s.caption), box);
        b->setObjectName(QString::fromLatin1(s.name));
        place(b, s.place);
        const int i = static_cast<int>(sortButtons_.size());
        connect(b, &QRadioButton::clicked, this, [this, b, i] {
            if (b->isChecked()) sortBy(i);
        });
        sortButtons_.push_back(b);
        queries_.push_back(s.query);
    }
    sortButtons_.front()->setChecked(true);
    model_->setQuery(queries_.front());
    grid_->setCurrentCell(0, cursorColumn_);
}

void RecordList::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    grid_->setCurrentColumn(cursorColumn_);
}

void RecordList::sortBy(int i) {
    runGuarded([&] {
        model_->setQuery(queries_[static_cast<size_t>(i)]);
        grid_->setCurrentCell(0, cursorColumn_);
    });
}

std::string RecordList::selected(const char* field) const {
    const int row = grid_->currentRow();
    if (row < 0 || row >= model_->rowCount()) return {};
    const plat::Variant v = model_->value(row, field);
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

void RecordList::refreshNear(int row) {
    model_->refresh();
    grid_->setCurrentCell(std::min(std::max(row, 0), std::max(model_->rowCount() - 1, 0)), cursorColumn_);
}

}  // namespace lib::ui
