// The list of stored reports: pick one to open or to delete, sorted by name or
// by file number.
#pragma once

#include <functional>

#include "form6111/core/Program.h"
#include "lib/ui/RecordList.h"

class QPushButton;
class QRadioButton;

namespace form6111 {

class frmNishomList : public lib::ui::RecordList {
    Q_OBJECT
public:
    // The list reads `db`, the report database opened for reading.
    frmNishomList(Program& program, plat::db::Database db, QWidget* parent = nullptr);

    void btnOpen_Click();
    void btnDelete_Click();
    void sortBy(bool byTik);

    // After a report was opened into the pages (the main window shows page 1).
    std::function<void()> onOpened;

    plat::ui::RecordGrid* dbgNishomList = nullptr;
    QRadioButton* ShemSort = nullptr;
    QRadioButton* TikSort = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnExit = nullptr;

private:
    QString cell(int column) const;

    Program& program_;
};

}  // namespace form6111
