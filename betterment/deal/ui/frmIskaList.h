// The list of the stored deals: sorted by name, sale date or number; a deal is
// opened into the pages or deleted.
#pragma once

#include <QDialog>
#include <memory>

#include "betterment/deal/pages/DealList.h"
#include "platform/db/db.h"
#include "platform/ui/record_grid.h"

class QPushButton;
class QRadioButton;

namespace betterment {

class ShevInput;

class frmIskaList : public QDialog {
    Q_OBJECT
public:
    frmIskaList(ShevInput& input, QWidget* parent = nullptr);
    ~frmIskaList() override;

    void btnOpen_Click();
    void btnDelete_Click();
    void sortBy(DealSort sort);
    // The deal number of the current row ("" when none).
    std::string currentId() const;

    plat::ui::RecordGrid* dbIskaList = nullptr;
    QRadioButton* NameSort = nullptr;
    QRadioButton* DateSort = nullptr;
    QRadioButton* IDSort = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnExit = nullptr;

private:
    ShevInput& input_;
    DealSort sort_ = DealSort::Name;
    std::unique_ptr<plat::db::Database> db_;
    std::unique_ptr<plat::ui::RecordModel> model_;
};

}  // namespace betterment
