/*
 * Shows the stored deals of the input's folder in a grid, and re-runs the query through sortBy
 * whenever one of the three sort buttons is turned on. Open loads the current row's deal into the
 * ShevInput and closes with accept. Exit closes with reject, so the caller can tell the two
 * outcomes apart. Delete asks first, removes the deal from the folder, then re-runs the query with
 * the remembered sort_.
 */
#include "betterment/deal/ui/frmIskaList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/ShevInput.h"
#include "lib/PageTable.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"

namespace betterment {

using plat::sys::Answer;

frmIskaList::frmIskaList(ShevInput& input, QWidget* parent) : QDialog(parent), input_(input) {
    setObjectName("frmIskaList");
    setWindowTitle(QString::fromUtf8("רשימת עיסקאות"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(560, 340);

    // model_ reads through *db_, so db_ is made first; being declared first, db_ is also destroyed
    // after model_.
    db_ = std::make_unique<plat::db::Database>(OpenDeals(input_.folder()));
    model_ = std::make_unique<plat::ui::RecordModel>(
        *db_, std::vector<plat::ui::GridColumn>{{"S2_S_DATE", "תאריך מכירה", "dd/mm/yyyy", true},
                                                {"S2_ISKA_ID", "מספר עסקה", {}, true},
                                                {"S2_ISKA_NAME", "שם עסקה", {}, true}});
    dbIskaList = new plat::ui::RecordGrid(this);
    dbIskaList->setObjectName("dbIskaList");
    dbIskaList->setRecordModel(model_.get());
    dbIskaList->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbIskaList->horizontalHeader()->setStretchLastSection(true);
    // A double-click on a row acts as the Open button.
    connect(dbIskaList, &QAbstractItemView::doubleClicked, this, [this] { btnOpen_Click(); });

    auto* frame = new QGroupBox(QString::fromUtf8("מיין ע\"פ"), this);
    auto* sort = new QVBoxLayout(frame);
    NameSort = new QRadioButton(QString::fromUtf8("שם"), frame);
    DateSort = new QRadioButton(QString::fromUtf8("תאריך מכירה"), frame);
    IDSort = new QRadioButton(QString::fromUtf8("מספר עיסקה"), frame);
    NameSort->setObjectName("NameSort");
    DateSort->setObjectName("DateSort");
    IDSort->setObjectName("IDSort");
    for (QRadioButton* b : {NameSort, DateSort, IDSort}) sort->addWidget(b);
    // The button is checked before its signal is connected, so no query runs here; the sortBy call
    // at the end of the constructor fills the grid instead.
    NameSort->setChecked(true);
    connect(NameSort, &QRadioButton::toggled, this, [this](bool on) { if (on) sortBy(DealSort::Name); });
    connect(DateSort, &QRadioButton::toggled, this, [this](bool on) { if (on) sortBy(DealSort::Date); });
    connect(IDSort, &QRadioButton::toggled, this, [this](bool on) { if (on) sortBy(DealSort::Number); });

    btnOpen = new QPushButton(QString::fromUtf8("&פתח"), this);
    btnDelete = new QPushButton(QString::fromUtf8("&מחק"), this);
    btnExit = new QPushButton(QString::fromUtf8("&יציאה"), this);
    // Enter anywhere in the dialog presses Open.
    btnOpen->setDefault(true);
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
    all->addWidget(dbIskaList, 1);
    all->addLayout(side);
    sortBy(DealSort::Name);
}

// The grid lets go of the model first: model_ is destroyed right after this body, while the grid,
// a child widget, is deleted only later by the QDialog base destructor.
frmIskaList::~frmIskaList() { dbIskaList->setModel(nullptr); }

void frmIskaList::sortBy(DealSort sort) {
    sort_ = sort;
    model_->setQuery(DealListSql(sort), DealListParams());
    // Makes the first row current, in the deal-number column; with no rows the current cell is
    // left as it is.
    if (model_->rowCount() > 0) dbIskaList->setCurrentCell(0, 1);
}

std::string frmIskaList::currentId() const {
    const int row = dbIskaList->currentRow();
    // An out-of-range row, such as -1 when nothing is current, gives the empty string.
    if (row < 0 || row >= model_->rowCount()) return {};
    return lib::detail::dbText(model_->value(row, "S2_ISKA_ID"));
}

void frmIskaList::btnOpen_Click() {
    const std::string id = currentId();
    if (dbIskaList->currentRow() < 0 || model_->rowCount() == 0) return;  // nothing to open
    input_.LoadIska(id);
    accept();
}

void frmIskaList::btnDelete_Click() {
    if (dbIskaList->currentRow() < 0 || model_->rowCount() == 0) return;
    if (plat::sys::show("?האם את/ה בטוח/ה שברצונך למחוק את העיסקה", "גטק", plat::sys::Icon::Question,
                        plat::sys::Buttons::YesNo) != Answer::Yes)
        return;
    try {
        DeleteIska(input_.folder(), currentId());
    } catch (const std::exception& e) {
        plat::sys::show(lib::errorText(e), "גטק", plat::sys::Icon::Critical);
    }
    // Runs even when the deletion threw: the query is re-run under the same sort, and the first
    // row becomes current again.
    sortBy(sort_);
}

}  // namespace betterment
