// The list of the returns stored in the yearly database, sorted by name or by
// identity number, from which the user opens a return into the main window or
// deletes one from the database.
#pragma once

#include <functional>
#include <string>

#include "lib/ui/RecordList.h"
#include "taxreturn/pages/ReturnInput.h"

class QPushButton;
class QRadioButton;

namespace taxreturn {

// Loads the stored return `id` into the open return. A return that cannot be
// read whole (the file held by another program and the user chose not to wait,
// damaged, a stored value that cannot be read) raises here, its description in
// Hebrew, and leaves the open return as it was.
void openStoredReturn(ReturnInput& n, const std::string& id);

class frmVarnelList : public lib::ui::RecordList {
    Q_OBJECT
public:
    // `setCaption` receives the main window's caption for the opened return.
    frmVarnelList(ReturnInput& n, int32_t yearVarnel, std::function<void(const std::string&)> setCaption,
                  QWidget* parent = nullptr);

    QRadioButton* nameSort() const { return sortButton(0); }
    QRadioButton* idSort() const { return sortButton(1); }
    QPushButton* btnOpen() const { return btnOpen_; }
    QPushButton* btnDelete() const { return btnDelete_; }
    QPushButton* btnExit() const { return btnExit_; }

    // The selected return's identity number and name ("" when none).
    std::string selectedId() const;
    std::string selectedName() const;

    void Open();
    void Delete();

private:
    void DeleteNishum(const std::string& id);

    ReturnInput& n_;
    int32_t year_;
    std::function<void(const std::string&)> setCaption_;
    QPushButton* btnOpen_;
    QPushButton* btnDelete_;
    QPushButton* btnExit_;
};

}  // namespace taxreturn
