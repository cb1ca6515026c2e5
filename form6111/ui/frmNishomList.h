// The list of stored reports: pick one to open or to delete, sorted by name or
// by file number.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "form6111/core/Program.h"
#include "platform/db/db.h"
#include "platform/ui/record_grid.h"

class QPushButton;
class QRadioButton;

namespace form6111 {

class frmNishomList : public QDialog {
    Q_OBJECT
public:
    frmNishomList(Program& program, QWidget* parent = nullptr);
    ~frmNishomList() override;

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
    void resetPosition();

    Program& program_;
    std::unique_ptr<plat::db::Database> db_;
    std::unique_ptr<plat::ui::RecordModel> model_;
};

}  // namespace form6111
