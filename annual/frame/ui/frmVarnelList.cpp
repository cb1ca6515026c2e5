/*
 * A dialog that lists the stored returns of the yearly database and lets the user open one into
 * the current return or delete one. The constructor opens `db_` from the return's database name
 * and builds a RecordModel over it, shown in a RecordGrid with a navigator. The two radio buttons
 * re-run the model's query in a different order. `Open` and `Delete` both start from `selectedId`,
 * which reads the grid's current row. `Open` loads the return through `openStoredReturn`, then
 * sets the main caption and closes. `Delete` asks first, removes the record, then refreshes and
 * reselects a nearby row.
 */
#include "annual/frame/ui/frmVarnelList.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>

#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/pages/YearlyDb.h"
#include "annual/frame/ui/MDIMain.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"

namespace annual {

namespace {

// Used both as the window title and as the caption of every message box the dialog shows.
const char* const kTitle = "רשימת נישומים";
// Both queries return dID then dName and differ only in ORDER BY, so column indexes stay the same
// whichever sort is active.
const char* const kByName = "SELECT dID, dName FROM tblNames ORDER BY dName";
const char* const kById = "SELECT dID, dName FROM tblNames ORDER BY dID";
// dName is column 1 because the model's column list below puts dID first.
constexpr int kNameColumn = 1;

// Every geometry number in this dialog is in layout units; `plat::ui::px` turns each one into
// pixels.
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(plat::ui::px(left), plat::ui::px(top), plat::ui::px(width), plat::ui::px(height));
}

}  // namespace

// The inner block destroys `trial` before `n` is touched, so if the trial open throws, `n` is
// never opened and keeps its current return.
void openStoredReturn(NishumInput& n, const std::string& id) {
    {
        NishumInput trial(n.YearVarnel());
        trial.setDBName(n.DBName());
        trial.setReportUnreadable(false);
        trial.OpenNishum(id);
    }
    n.OpenNishum(id);
}

frmVarnelList::frmVarnelList(NishumInput& n, int32_t yearVarnel,
                             std::function<void(const std::string&)> setCaption, QWidget* parent)
    : QDialog(parent),
      n_(n),
      year_(yearVarnel),
      setCaption_(std::move(setCaption)),
      db_(yearlydb::Open(n.DBName())) {
    setObjectName(QStringLiteral("frmVarnelList"));
    setWindowTitle(QString::fromUtf8(kTitle));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(plat::ui::pxSize(7590, 5220));

    // The initial by-name query matches `nameSort_` being checked further down.
    model_ = new plat::ui::RecordModel(db_, {{"dID", QStringLiteral("ת.ז"), ""}, {"dName", QStringLiteral("שם"), ""}},
                                       this);
    model_->setQuery(kByName);
    grid_ = new plat::ui::RecordGrid(this);
    grid_->setObjectName(QStringLiteral("dbvarnellist"));
    grid_->setRecordModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    place(grid_, 240, 120, 7095, 3540);

    auto* nav = new plat::ui::RecordNavigator(grid_, QString(), this);
    nav->setObjectName(QStringLiteral("dtmVarnelList"));
    place(nav, 360, 4440, 2175, 345);

    auto* frame = new QGroupBox(QStringLiteral("מיין ע\"פ"), this);
    place(frame, 3000, 3840, 1215, 855);
    nameSort_ = new QRadioButton(QStringLiteral("שם"), frame);
    nameSort_->setObjectName(QStringLiteral("NameSort"));
    place(nameSort_, 120, 240, 975, 195);
    idSort_ = new QRadioButton(QStringLiteral("ת.ז."), frame);
    idSort_->setObjectName(QStringLiteral("IDSort"));
    place(idSort_, 240, 480, 855, 195);
    // Checked to agree with the by-name query the model was given.
    nameSort_->setChecked(true);

    // Turning off auto-default keeps a focused button from becoming the dialog's default button.
    auto button = [this](const QString& caption, const char* name, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        place(b, left, 3840, 975, 375);
        return b;
    };
    btnOpen_ = button(QStringLiteral("&פתח"), "btnOpen", 6360);
    btnDelete_ = button(QStringLiteral("&מחק"), "btnDelete", 5160);
    btnExit_ = button(QStringLiteral("&יציאה"), "btnExit", 240);

    connect(nameSort_, &QRadioButton::clicked, this, [this] {
        if (nameSort_->isChecked()) sortBy(true);
    });
    connect(idSort_, &QRadioButton::clicked, this, [this] {
        if (idSort_->isChecked()) sortBy(false);
    });
    connect(btnOpen_, &QPushButton::clicked, this, &frmVarnelList::Open);
    connect(btnDelete_, &QPushButton::clicked, this, &frmVarnelList::Delete);
    connect(btnExit_, &QPushButton::clicked, this, &QDialog::close);
    // Starts on the first row, with the name column current.
    grid_->setCurrentCell(0, kNameColumn);
}

// The current column is set again after the dialog is shown.
void frmVarnelList::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    grid_->setCurrentColumn(kNameColumn);
}

void frmVarnelList::sortBy(bool byName) {
    runGuarded([&] {
        model_->setQuery(byName ? kByName : kById);
        // After a re-sort the old row index would point at a different record, so the cursor goes
        // back to row 0.
        grid_->setCurrentCell(0, kNameColumn);
    });
}

std::string frmVarnelList::selectedId() const {
    const int row = grid_->currentRow();
    // On an empty list the current row is out of range, e.g. -1, and the result is "".
    if (row < 0 || row >= model_->rowCount()) return {};
    const plat::Variant v = model_->value(row, "dID");
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

std::string frmVarnelList::selectedName() const {
    const int row = grid_->currentRow();
    if (row < 0 || row >= model_->rowCount()) return {};
    const plat::Variant v = model_->value(row, "dName");
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

void frmVarnelList::Open() {
    const std::string id = selectedId();
    if (id.empty()) {
        plat::sys::show("לא נבחר אף נישום לפתיחה", kTitle, plat::sys::Icon::Warning);
        return;
    }
    const std::string name = selectedName();
    // `opened` becomes true only once `openStoredReturn` returns normally.
    bool opened = false;
    runGuarded([&] {
        openStoredReturn(n_, id);
        opened = true;
    });
    if (!opened) return;  // the list stays open for another choice
    // For example, year 2019 and name "Cohen" give "ג.ט.ק. 2019 - Cohen".
    if (setCaption_) setCaption_("ג.ט.ק. " + std::to_string(year_) + " - " + name);
    close();
}

void frmVarnelList::Delete() {
    // The question is asked even with no selection; `DeleteNishum` then deletes nothing but still
    // refreshes.
    const std::string id = selectedId();
    const auto a = plat::sys::show("האם את/ה בטוח/ה שברצונך למחוק את הדו\"ח ?", kTitle, plat::sys::Icon::Question,
                                   plat::sys::Buttons::YesNo);
    if (a != plat::sys::Answer::Yes) return;
    runGuarded([&] { DeleteNishum(id); });
}

void frmVarnelList::DeleteNishum(const std::string& id) {
    // The row is read before the refresh so the cursor can stay at about the same position.
    const int row = grid_->currentRow();
    if (!id.empty()) yearlydb::Delete(n_.DBName(), id);
    model_->refresh();
    // The row is clamped to the new bounds: deleting row 4 of 5 leaves 4 rows, so the cursor goes
    // to row 3; an empty list gives row 0.
    grid_->setCurrentCell(std::min(std::max(row, 0), std::max(model_->rowCount() - 1, 0)), kNameColumn);
}

}  // namespace annual
