#include "form6111/ui/frmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "form6111/core/PageImage.h"
#include "form6111/core/mdlFemtar.h"
#include "lib/ui/PrinterList.h"
#include "platform/print/printer.h"
#include "platform/ui/ui.h"

namespace form6111 {

using plat::ui::qs;

frmPrint::frmPrint(const Report& report, QWidget* parent) : QDialog(parent), report_(report) {
    setObjectName("frmPrint");
    setWindowTitle("הדפסה");
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* framePrinter = new QGroupBox("בחר מדפסת", this);
    auto* form = new QFormLayout(framePrinter);
    cmbPrinters = new QComboBox(framePrinter);
    cmbPrinters->setObjectName("cmbPrinters");
    lblPlace = new QLabel("XXX", framePrinter);
    lblPlace->setObjectName("lblPlace");
    form->addRow("שם :", cmbPrinters);
    form->addRow("מיקום :", lblPlace);

    auto* frameRange = new QGroupBox("הדפס את", this);
    auto* range = new QVBoxLayout(frameRange);
    chkRev = new QCheckBox("נתוני רווח והפסד", frameRange);
    chkHataama = new QCheckBox("דוח התאמה למס", frameRange);
    chkMaazan = new QCheckBox("מאזן", frameRange);
    chkPage = new QCheckBox("עמוד", frameRange);
    cmbPage = new QComboBox(frameRange);
    for (int i = 1; i <= kPageCount; ++i) cmbPage->addItem(QString::number(i));
    cmbPage->setEnabled(false);
    for (auto* c : {chkRev, chkHataama, chkMaazan}) {
        c->setChecked(true);
        range->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this](bool on) {
            if (on) chkPage->setChecked(false);
        });
    }
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(chkPage);
    pageRow->addWidget(cmbPage);
    pageRow->addStretch();
    range->addLayout(pageRow);
    connect(chkPage, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            for (auto* c : {chkRev, chkHataama, chkMaazan}) c->setChecked(false);
        cmbPage->setCurrentIndex(0);
        cmbPage->setEnabled(on);
    });

    auto* buttons = new QDialogButtonBox(this);
    cmdPrint = buttons->addButton("הדפס", QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton("ביטול", QDialogButtonBox::RejectRole);
    cmdPrint->setDefault(true);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* all = new QVBoxLayout(this);
    all->addWidget(framePrinter);
    all->addWidget(frameRange);
    all->addWidget(buttons);

    // The installed printers, the program's printer chosen.
    const auto list = plat::print::printers();
    const auto current = plat::print::currentPrinter();
    for (size_t i = 0; i < list.size(); ++i) {
        cmbPrinters->addItem(qs(list[i].deviceName));
        if (list[i].deviceName == current.deviceName) {
            cmbPrinters->setCurrentIndex(int(i));
            lblPlace->setText(lib::ui::PrinterList::shownPort(list[i].port));
        }
    }
    if (cmbPrinters->currentText() != qs(current.deviceName)) cmbPrinters->setCurrentIndex(-1);
    connect(cmbPrinters, &QComboBox::activated, this, [this, list](int i) {
        if (i >= 0 && size_t(i) < list.size()) lblPlace->setText(lib::ui::PrinterList::shownPort(list[size_t(i)].port));
    });
}

std::vector<int> frmPrint::chosenPages() const {
    std::vector<int> pages;
    if (chkRev->isChecked()) pages.insert(pages.end(), {1, 2, 3, 4});
    if (chkHataama->isChecked()) pages.push_back(5);
    if (chkMaazan->isChecked()) pages.insert(pages.end(), {6, 7, 8, 9, 10});
    if (chkPage->isChecked()) pages.push_back(cmbPage->currentText().toInt());
    return pages;
}

bool frmPrint::PrintPage(int n) {
    std::unique_ptr<plat::print::Surface> job = plat::print::openJob("טופס 6111 עמוד " + std::to_string(n));
    try {
        form6111::PrintPage(report_, n, *job);
    } catch (const std::exception& e) {
        // The printer refused this page: said, and the next pages still go.
        const auto* vb = dynamic_cast<const plat::NumberedError*>(&e);
        plat::sys::show(vb ? vb->description() : e.what(), "Printer Error!", plat::sys::Icon::None);
    }
    return true;
}

void frmPrint::cmdPrint_Click() {
    try {
        plat::ui::PdfNoticeBatch oneNotice;  // told after the hourglass ends
        plat::ui::Hourglass busy;
        const int i = cmbPrinters->currentIndex();
        if (i < 0) throw plat::NumberedError(482, "no printer chosen");
        plat::print::setCurrentPrinter(plat::ui::ss(cmbPrinters->itemText(i)));
        for (int n : chosenPages()) PrintPage(n);
    } catch (const std::exception&) {
        MsgBoxRTL("תקלה בהדפסה,\nבדוק את המדפסת ונסה שנית", plat::sys::Icon::Warning);
        return;  // the dialog stays open
    }
    accept();
}

}  // namespace form6111
