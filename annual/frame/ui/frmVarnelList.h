// The list of the returns stored in the yearly database, sorted by name or by
// identity number, from which the user opens a return into the main window or
// deletes one from the database.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/db/db.h"
#include "platform/ui/record_grid.h"

class QPushButton;
class QRadioButton;

namespace annual {

class NishumInput;

// Loads the stored return `id` into the open return. The return is read once
// on the side first, so that a return that cannot be read raises here and
// leaves the open return as it was.
void openStoredReturn(NishumInput& n, const std::string& id);

class frmVarnelList : public QDialog {
    Q_OBJECT
public:
    // `setCaption` receives the main window's caption for the opened return.
    frmVarnelList(NishumInput& n, int32_t yearVarnel, std::function<void(const std::string&)> setCaption,
                  QWidget* parent = nullptr);

    plat::ui::RecordGrid* grid() const { return grid_; }
    plat::ui::RecordModel* model() const { return model_; }
    QRadioButton* nameSort() const { return nameSort_; }
    QRadioButton* idSort() const { return idSort_; }
    QPushButton* btnOpen() const { return btnOpen_; }
    QPushButton* btnDelete() const { return btnDelete_; }
    QPushButton* btnExit() const { return btnExit_; }

    // The selected return's identity number and name ("" when none).
    std::string selectedId() const;
    std::string selectedName() const;

    void Open();
    void Delete();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void sortBy(bool byName);
    void DeleteNishum(const std::string& id);

    NishumInput& n_;
    int32_t year_;
    std::function<void(const std::string&)> setCaption_;
    plat::db::Database db_;
    plat::ui::RecordModel* model_;
    plat::ui::RecordGrid* grid_;
    QRadioButton* nameSort_;
    QRadioButton* idSort_;
    QPushButton* btnOpen_;
    QPushButton* btnDelete_;
    QPushButton* btnExit_;
};

}  // namespace annual
