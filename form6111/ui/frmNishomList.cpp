/*
 * Shows the stored reports, read from a database handed over open, as a three-column grid with
 * sorting, open, delete and exit buttons. The row selected in the grid supplies the file number
 * and ID that open and delete pass to Program. A successful open closes the dialog with accept and
 * then calls onOpened, so the main window redraws its pages.
 */
#include "form6111/ui/frmNishomList.h"

#include <QPushButton>
#include <QRadioButton>

#include "form6111/core/mdlFemtar.h"
#include "platform/ui/ui.h"

namespace form6111 {

namespace {
constexpr const char* kTitleList = "רשימת נישומים";
constexpr const char* kByName = "SELECT Shem, Tik, TZ FROM tblDetails ORDER BY Shem";
constexpr const char* kByTik = "SELECT Shem, Tik, TZ FROM tblDetails ORDER BY Tik";
}  // namespace

frmNishomList::frmNishomList(Program& program, plat::db::Database db, QWidget* parent)
    : RecordList(std::move(db),
                 {{"TZ", "ת.ז.", {}, true}, {"Tik", "מס' תיק", {}, true}, {"Shem", "שם", {}, true}}, 0, parent),
      program_(program) {
    setObjectName("frmNishomList");
    setWindowTitle(kTitleList);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(506, 300);

    dbgNishomList = grid();
    dbgNishomList->setSelectionBehavior(QAbstractItemView::SelectRows);

    btnOpen = addButton("&פתח", "btnOpen");
    btnDelete = addButton("&מחק", "btnDelete");
    btnExit = addButton("&יציאה", "btnExit");
    // Each sort choice carries its ordered query. Button 0 is by name and button 1 is by file
    // number, which is why sortBy maps true to 1.
    layOut("dbgNishomList", "מיין ע\"פ", {{"שם", "ShemSort", {}, kByName}, {"מס' תיק", "TikSort", {}, kByTik}},
           Qt::Horizontal, {btnOpen, btnDelete, btnExit});
    ShemSort = sortButton(0);
    TikSort = sortButton(1);
    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpen_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmNishomList::sortBy(bool byTik) { RecordList::sortBy(byTik ? 1 : 0); }

QString frmNishomList::cell(int column) const {
    const int row = dbgNishomList->currentRow();
    // With no row selected, or the selection past the end, the result is an empty string.
    if (row < 0 || row >= model()->rowCount()) return {};
    return model()->cellText(row, column);
}

void frmNishomList::btnOpen_Click() {
    const QString tik = cell(1), tz = cell(0);
    // An empty file number is taken to mean that nothing is selected.
    if (tik.isEmpty()) {
        MsgBoxRTL("לא נבחר אף נישום לפתיחה", plat::sys::Icon::Warning, plat::sys::Buttons::Ok, kTitleList);
        return;
    }
    // Not read: the list stays, and the report on screen with it.
    if (!program_.Open(plat::ui::ss(tik), plat::ui::ss(tz))) return;
    // The dialog closes before onOpened runs, so the main window refreshes with the list already
    // gone.
    accept();
    if (onOpened) onOpened();
}

void frmNishomList::btnDelete_Click() {
    if (MsgBoxRTL("האם את/ה בטוח/ה שברצונך למחוק את הנישום ?", plat::sys::Icon::Question, plat::sys::Buttons::YesNo,
                  kTitleList) != plat::sys::Answer::Yes)
        return;
    program_.db().Delete(plat::ui::ss(cell(1)), plat::ui::ss(cell(0)));
    // The list is reread after the delete so the removed row disappears.
    refreshNear(0);
}

}  // namespace form6111
