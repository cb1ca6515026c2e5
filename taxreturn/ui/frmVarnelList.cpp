/*
 * Shows the returns stored in the yearly database in a record list and lets the user open one into
 * the shared ReturnInput or delete one. The constructor opens the database named by the
 * ReturnInput, places the grid, the two sort buttons and three push buttons, and wires the buttons
 * to Open, Delete and close. Open and Delete both start from the selected row's identity number.
 * Open sets the main caption and closes the dialog only after the load finished without raising.
 * Delete asks first, then refreshes the grid near the row that had the cursor.
 */
#include "taxreturn/ui/frmVarnelList.h"

#include <QPushButton>
#include <QRadioButton>

#include "taxreturn/pages/YearlyDb.h"
#include "lib/ui/Guarded.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"

namespace taxreturn {

namespace {

const char* const kTitle = "רשימת נישומים";
// The two queries the sort buttons switch between; both return dID then dName, the two columns
// that selectedId and selectedName read by name.
const char* const kByName = "SELECT dID, dName FROM tblNames ORDER BY dName";
const char* const kById = "SELECT dID, dName FROM tblNames ORDER BY dID";
// Index of dName in the column list given to RecordList below.
constexpr int kNameColumn = 1;

}  // namespace

// Open calls this inside runGuarded, so a raise from OpenNishum ends in the guard and not in the
// dialog.
void openStoredReturn(ReturnInput& n, const std::string& id) { n.OpenNishum(id); }

// The ReturnInput is held by reference and must outlive the dialog; setCaption may be empty, and
// Open checks for that before calling it.
frmVarnelList::frmVarnelList(ReturnInput& n, int32_t yearVarnel,
                             std::function<void(const std::string&)> setCaption, QWidget* parent)
    : RecordList(yearlydb::Open(n.DBName()),
                 {{"dID", QStringLiteral("ת.ז"), ""}, {"dName", QStringLiteral("שם"), ""}}, kNameColumn, parent),
      n_(n),
      year_(yearVarnel),
      setCaption_(std::move(setCaption)) {
    setObjectName(QStringLiteral("frmVarnelList"));
    setWindowTitle(QString::fromUtf8(kTitle));
    setFixedSize(plat::ui::pxSize(7590, 5220));

    placeGrid("dbvarnellist", {240, 120, 7095, 3540}, "dtmVarnelList", {360, 4440, 2175, 345});
    addSorts("מיין ע\"פ", {3000, 3840, 1215, 855},
             {{"שם", "NameSort", {120, 240, 975, 195}, kByName}, {"ת.ז.", "IDSort", {240, 480, 855, 195}, kById}});

    // With autoDefault off, a push button that takes focus does not become the dialog's default,
    // so Enter does not press Open or Delete just because focus passed over it.
    auto button = [this](const QString& caption, const char* name, int left) {
        QPushButton* b = addButton(caption, name);
        b->setAutoDefault(false);
        place(b, {left, 3840, 975, 375});
        return b;
    };
    btnOpen_ = button(QStringLiteral("&פתח"), "btnOpen", 6360);
    btnDelete_ = button(QStringLiteral("&מחק"), "btnDelete", 5160);
    btnExit_ = button(QStringLiteral("&יציאה"), "btnExit", 240);

    connect(btnOpen_, &QPushButton::clicked, this, &frmVarnelList::Open);
    connect(btnDelete_, &QPushButton::clicked, this, &frmVarnelList::Delete);
    connect(btnExit_, &QPushButton::clicked, this, &QDialog::close);
}

std::string frmVarnelList::selectedId() const { return selected("dID"); }

std::string frmVarnelList::selectedName() const { return selected("dName"); }

void frmVarnelList::Open() {
    const std::string id = selectedId();
    if (id.empty()) {
        plat::sys::show("לא נבחר אף נישום לפתיחה", kTitle, plat::sys::Icon::Warning);
        return;
    }
    const std::string name = selectedName();
    // Becomes true only when openStoredReturn returns without raising.
    bool opened = false;
    lib::ui::runGuarded([&] {
        openStoredReturn(n_, id);
        opened = true;
    });
    if (!opened) return;  // the list stays open for another choice
    // For year 2019 and a selected name N, the caption is "ג.ט.ק. 2019 - N".
    if (setCaption_) setCaption_("ג.ט.ק. " + std::to_string(year_) + " - " + name);
    close();
}

// Unlike Open, an empty selection is not refused here: the question is still asked, and
// DeleteNishum then skips the database and only refreshes.
void frmVarnelList::Delete() {
    const std::string id = selectedId();
    const auto a = plat::sys::show("האם את/ה בטוח/ה שברצונך למחוק את הדו\"ח ?", kTitle, plat::sys::Icon::Question,
                                   plat::sys::Buttons::YesNo);
    if (a != plat::sys::Answer::Yes) return;
    lib::ui::runGuarded([&] { DeleteNishum(id); });
}

void frmVarnelList::DeleteNishum(const std::string& id) {
    // The row is read before the record is removed, so the refresh gets the position the deleted
    // record had.
    const int row = grid()->currentRow();
    // yearlydb::Delete gets every table of the open return, so the record is removed from each of
    // them.
    if (!id.empty()) yearlydb::Delete(n_.DBName(), id, n_.tables());
    refreshNear(row);
}

}  // namespace taxreturn
