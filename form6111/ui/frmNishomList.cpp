#include "form6111/ui/frmNishomList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "form6111/core/mdlFemtar.h"
#include "platform/ui/ui.h"

namespace form6111 {

namespace {
constexpr const char* kTitleList = "רשימת נישומים";
constexpr const char* kByName = "SELECT Shem, Tik, TZ FROM tblDetails ORDER BY Shem";
constexpr const char* kByTik = "SELECT Shem, Tik, TZ FROM tblDetails ORDER BY Tik";
}  // namespace

frmNishomList::frmNishomList(Program& program, QWidget* parent) : QDialog(parent), program_(program) {
    setObjectName("frmNishomList");
    setWindowTitle(kTitleList);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(506, 300);

    db_ = std::make_unique<plat::db::Database>(program_.db().open(true));
    model_ = std::make_unique<plat::ui::RecordModel>(
        *db_, std::vector<plat::ui::GridColumn>{{"TZ", "ת.ז.", {}, true}, {"Tik", "מס' תיק", {}, true}, {"Shem", "שם", {}, true}});
    dbgNishomList = new plat::ui::RecordGrid(this);
    dbgNishomList->setObjectName("dbgNishomList");
    dbgNishomList->setRecordModel(model_.get());
    dbgNishomList->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgNishomList->horizontalHeader()->setStretchLastSection(true);

    auto* frame = new QGroupBox("מיין ע\"פ", this);
    auto* sort = new QHBoxLayout(frame);
    ShemSort = new QRadioButton("שם", frame);
    TikSort = new QRadioButton("מס' תיק", frame);
    sort->addWidget(ShemSort);
    sort->addWidget(TikSort);
    ShemSort->setChecked(true);
    connect(ShemSort, &QRadioButton::toggled, this, [this](bool on) { if (on) sortBy(false); });
    connect(TikSort, &QRadioButton::toggled, this, [this](bool on) { if (on) sortBy(true); });

    btnOpen = new QPushButton("&פתח", this);
    btnDelete = new QPushButton("&מחק", this);
    btnExit = new QPushButton("&יציאה", this);
    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpen_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(frame);
    side->addWidget(btnOpen);
    side->addWidget(btnDelete);
    side->addWidget(btnExit);
    side->addStretch();
    auto* all = new QHBoxLayout(this);
    all->addWidget(dbgNishomList, 1);
    all->addLayout(side);
    sortBy(false);
}

frmNishomList::~frmNishomList() {
    dbgNishomList->setModel(nullptr);
}

void frmNishomList::sortBy(bool byTik) {
    model_->setQuery(byTik ? kByTik : kByName);
    resetPosition();
}

void frmNishomList::resetPosition() {
    if (model_->rowCount() > 0) dbgNishomList->setCurrentCell(0, 0);
}

QString frmNishomList::cell(int column) const {
    const int row = dbgNishomList->currentRow();
    if (row < 0 || row >= model_->rowCount()) return {};
    return model_->cellText(row, column);
}

void frmNishomList::btnOpen_Click() {
    const QString tik = cell(1), tz = cell(0);
    if (tik.isEmpty()) {
        MsgBoxRTL("לא נבחר אף נישום לפתיחה", plat::sys::Icon::Warning, plat::sys::Buttons::Ok, kTitleList);
        return;
    }
    // Not read: the list stays, and the report on screen with it.
    if (!program_.Open(plat::ui::ss(tik), plat::ui::ss(tz))) return;
    accept();
    if (onOpened) onOpened();
}

void frmNishomList::btnDelete_Click() {
    if (MsgBoxRTL("האם את/ה בטוח/ה שברצונך למחוק את הנישום ?", plat::sys::Icon::Question, plat::sys::Buttons::YesNo,
                  kTitleList) != plat::sys::Answer::Yes)
        return;
    program_.db().Delete(plat::ui::ss(cell(1)), plat::ui::ss(cell(0)));
    model_->refresh();
    resetPosition();
}

}  // namespace form6111
