// The list of the stored deals: sorted by name, sale date or number; a deal is
// opened into the pages or deleted.
#pragma once

#include <string>

#include "betterment/deal/pages/DealList.h"
#include "lib/ui/RecordList.h"

class QPushButton;
class QRadioButton;

namespace betterment {

class ShevInput;

class frmIskaList : public lib::ui::RecordList {
    Q_OBJECT
public:
    frmIskaList(ShevInput& input, QWidget* parent = nullptr);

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
};

}  // namespace betterment
