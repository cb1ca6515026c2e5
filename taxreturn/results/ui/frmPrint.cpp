// The print dialog of the return programs. The printer chosen becomes the
// program's printer for the rest of the run. The parts ticked print as separate
// jobs, in the order data pages, computation (or else the national-insurance
// page), page on screen; the computation and the national-insurance page are
// computed afresh from the return as it stands, with the page on screen taken
// into its object first, so that a figure just typed is printed. A job that
// fails is abandoned with one message and the next part still prints.
#include "taxreturn/results/ui/frmPrint.h"
#include "platform/sys/errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <functional>

#include "lib/ui/PrinterList.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"
#include "platform/value/value.h"
#include "taxreturn/pages/ReturnInput.h"
#include "taxreturn/results/ReturnOutput.h"

namespace taxreturn {

namespace {

using plat::ui::qs;

const char* const kTitle = "הדפסה";
const char* const kNoPrinter = "לא נבחרה מדפסת, בחר מדפסת מהרשימה";
const char* const kPrintErrorTitle = "שגיאת הדפסה";
const char* const kNoPlace = "XXX";

// True while an input page is on screen (the calculation menu is visible).
bool editingMode() {
    const FrameHooks& h = frameHooks();
    return h.editingMode ? h.editingMode() : true;
}

template <class T>
T& need(T* p, const char* what) {
    if (!p) plat::raise(91, std::string("Object variable not set: ") + what);
    return *p;
}


// Runs one part of the printout. A failure (of the computation or of the
// printer) has already abandoned its job when it arrives here; it is shown once
// and the dialog goes on.
void printPart(const std::function<void()>& part) {
    std::string failure;
    try {
        part();
        return;
    } catch (const plat::NumberedError& e) {
        failure = std::to_string(e.number()) + ": " + plat::sys::describe(e);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    plat::sys::show(failure, kPrintErrorTitle, plat::sys::Icon::Critical, plat::sys::Buttons::Ok);
}

}  // namespace

frmPrint::frmPrint(std::unique_ptr<PrintedReturn> printed, QWidget* parent)
    : QDialog(parent), printed_(std::move(printed)) {
    setObjectName("frmPrint");
    setWindowTitle(qs(kTitle));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    framePrinter = new QGroupBox(qs("בחר מדפסת"), this);
    framePrinter->setObjectName("framePrinter");
    lblName = new QLabel(qs("שם :"), framePrinter);
    lblName->setObjectName("lbl(0)");
    cmbPrinters = new QComboBox(framePrinter);
    cmbPrinters->setObjectName("cmbPrinters");
    cmbPrinters->setMinimumWidth(plat::ui::px(3000));
    lblPort = new QLabel(qs("מיקום :"), framePrinter);
    lblPort->setObjectName("lbl(1)");
    lblPlace = new QLabel(qs(kNoPlace), framePrinter);
    lblPlace->setObjectName("lblPlace");
    auto* printerGrid = new QGridLayout(framePrinter);
    printerGrid->addWidget(lblName, 0, 0);
    printerGrid->addWidget(cmbPrinters, 0, 1);
    printerGrid->addWidget(lblPort, 1, 0);
    printerGrid->addWidget(lblPlace, 1, 1);

    frameRange = new QGroupBox(qs("הדפס את"), this);
    frameRange->setObjectName("frameRange");
    chkDetails = new QCheckBox(qs("נתוני הדו\"ח"), frameRange);
    chkDetails->setObjectName("chkDetails");
    chkCalc = new QCheckBox(qs("חישוב הדו\"ח"), frameRange);
    chkCalc->setObjectName("chkCalc");
    chkBL = new QCheckBox(qs("דמי ביטוח לאומי"), frameRange);
    chkBL->setObjectName("chkBL");
    chkCurrPage = new QCheckBox(qs("עמוד נוכחי"), frameRange);
    chkCurrPage->setObjectName("chkCurrPage");
    auto* rangeGrid = new QGridLayout(frameRange);
    rangeGrid->addWidget(chkDetails, 0, 0);
    rangeGrid->addWidget(chkCalc, 0, 1);
    rangeGrid->addWidget(chkBL, 1, 0);
    rangeGrid->addWidget(chkCurrPage, 1, 1);

    cmdPrint = new QPushButton(qs("הדפס"), this);
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint->setDefault(true);
    cmdCancel = new QPushButton(qs("ביטול"), this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(framePrinter);
    column->addWidget(frameRange);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The machine's printers in the system's order; the program's printer is
    // selected (with equal names, the last of them).
    printers_ = std::make_unique<lib::ui::PrinterList>(cmbPrinters, lblPlace);

    // A program without its computation yet prints its data pages only.
    if (!printed_->computes()) {
        chkCalc->setEnabled(false);
        chkBL->setEnabled(false);
    }

    connect(cmbPrinters, &QComboBox::activated, this, [this](int) { cmbPrinters_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmPrint::~frmPrint() = default;

ReturnInput& frmPrint::input() { return need(printed_->input(), "gNishumInput"); }
ReturnOutput& frmPrint::output() { return need(printed_->output(), "gNishumOutput"); }

bool frmPrint::takePageOnScreen() {
    if (!editingMode()) return true;
    ReturnInput* in = printed_->input();
    return !in || in->Map2Var();
}

void frmPrint::cmbPrinters_Click() { printers_->clicked(); }

void frmPrint::cmdPrint_Click() {
    if (!printers_->makeCurrent()) {
        plat::sys::show(kNoPrinter, kTitle, plat::sys::Icon::Warning);
        return;
    }

    if (!takePageOnScreen()) {
        reject();
        return;
    }
    plat::ui::PdfNoticeBatch oneNotice;  // the files of all the parts told at once
    const bool computes = printed_->computes();
    const bool details = chkDetails->isChecked(), computation = computes && chkCalc->isChecked(),
               bl = computes && chkBL->isChecked(), current = chkCurrPage->isChecked();
    if (details) printPart([this] { input().PrintNishum(false); });
    if (computation) {
        printPart([this] {
            printed_->compute();
            output().PrintNishum(false, false);
        });
    } else if (bl) {
        printPart([this] {
            printed_->compute();
            output().PrintNishum(false, true);
        });
    }
    if (current) {
        printPart([this] {
            if (editingMode())
                input().PrintNishum(true);
            else
                output().PrintNishum(true, false);
        });
    }
    accept();
}

void frmPrint::cmdCancel_Click() { reject(); }

void reportRibit(RibitStatus status, const std::string& message) {
    if (status != RibitStatus::Done && !message.empty()) plat::sys::show(message, "סולרן", plat::sys::Icon::Warning);
}

void showPrintDialog(std::unique_ptr<PrintedReturn> printed, QWidget* parent) {
    frmPrint dialog(std::move(printed), parent);
    showPrintDialog(dialog);
}

void showPrintDialog(frmPrint& dialog) {
    if (dialog.takePageOnScreen()) dialog.exec();
}

}  // namespace taxreturn
