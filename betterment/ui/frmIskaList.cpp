#include "betterment/ui/frmIskaList.h"

#include <QPushButton>
#include <QRadioButton>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/ShevInput.h"
#include "lib/PageTable.h"
#include "lib/ui/Guarded.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"

namespace betterment {

using plat::sys::Answer;

namespace {

constexpr int kIdColumn = 1;

// The sort buttons in the order of DealSort.
lib::ui::RecordList::Sort dealSort(const char* caption, const char* name, DealSort sort) {
    return {caption, name, {}, DealListSql(sort), DealListParams()};
}

}  // namespace

frmIskaList::frmIskaList(ShevInput& input, QWidget* parent)
    : RecordList(OpenDeals(input.folder()),
                 {{"S2_S_DATE", "תאריך מכירה", "dd/mm/yyyy", true},
                  {"S2_ISKA_ID", "מספר עסקה", {}, true},
                  {"S2_ISKA_NAME", "שם עסקה", {}, true}},
                 kIdColumn, parent),
      input_(input) {
    setObjectName("frmIskaList");
    setWindowTitle(QString::fromUtf8("רשימת עיסקאות"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(560, 340);

    dbIskaList = grid();
    dbIskaList->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(dbIskaList, &QAbstractItemView::doubleClicked, this, [this] { btnOpen_Click(); });

    btnOpen = addButton(QString::fromUtf8("&פתח"), "btnOpen");
    btnDelete = addButton(QString::fromUtf8("&מחק"), "btnDelete");
    btnExit = addButton(QString::fromUtf8("&יציאה"), "btnExit");
    btnOpen->setDefault(true);
    layOut("dbIskaList", "מיין ע\"פ",
           {dealSort("שם", "NameSort", DealSort::Name), dealSort("תאריך מכירה", "DateSort", DealSort::Date),
            dealSort("מספר עיסקה", "IDSort", DealSort::Number)},
           Qt::Vertical, {btnOpen, btnDelete, btnExit});
    NameSort = sortButton(0);
    DateSort = sortButton(1);
    IDSort = sortButton(2);
    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpen_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmIskaList::sortBy(DealSort sort) { RecordList::sortBy(static_cast<int>(sort)); }

std::string frmIskaList::currentId() const {
    const int row = dbIskaList->currentRow();
    if (row < 0 || row >= model()->rowCount()) return {};
    return lib::detail::dbText(model()->value(row, "S2_ISKA_ID"));
}

// An open that fails, for whatever reason, is told and leaves the deal on
// screen and the list as they were: nothing of it ends the program.
void frmIskaList::btnOpen_Click() {
    lib::ui::runGuarded([&] {
        if (dbIskaList->currentRow() < 0 || model()->rowCount() == 0) return;  // nothing to open
        const std::string id = currentId();
        // A deal that could not be opened has been reported and the list stays
        // open; a deal deleted meanwhile leaves it.
        switch (input_.OpenIska(id)) {
        case plat::db::Lookup::Found: accept(); return;
        case plat::db::Lookup::Absent:
            refreshNear(dbIskaList->currentRow());  // the file may be held meanwhile: told as any failure here
            return;
        case plat::db::Lookup::CouldNotLook: return;
        }
    });
}

void frmIskaList::btnDelete_Click() {
    if (dbIskaList->currentRow() < 0 || model()->rowCount() == 0) return;
    if (plat::sys::show("?האם את/ה בטוח/ה שברצונך למחוק את העיסקה", "גטק", plat::sys::Icon::Question,
                        plat::sys::Buttons::YesNo) != Answer::Yes)
        return;
    try {
        // Another program holding the file: wait, then ask whether to try again.
        const std::string id = currentId();
        plat::db::runWhileBusy([&] { DeleteIska(input_.folder(), id); }, "גטק");
    } catch (const std::exception& e) {
        plat::sys::show(plat::db::isReadOnly(e) ? plat::db::readOnlyText(e) : lib::errorText(e), "גטק",
                        plat::sys::Icon::Critical);
    }
    RecordList::sortBy(currentSort());
}

}  // namespace betterment
