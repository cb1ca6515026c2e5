// The print dialog of the annual return. The printer chosen becomes the
// program's printer for the rest of the run. The parts ticked print as separate
// jobs, in the order data pages, computation (or else the national-insurance
// page), page on screen; the computation and the national-insurance page are
// computed afresh from the return as it stands, with the page on screen taken
// into its object first, so that a figure just typed is printed. A job that
// fails is abandoned with one message and the next part still prints.
#include "annual/results/ui/frmPrint.h"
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

#include "annual/calc/Program.h"
#include "annual/frame/pages/NishumInput.h"
#include "lib/ui/PrinterList.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"
#include "platform/value/value.h"

namespace annual {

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

NishumInput& input() { return need(program().gNishumInput, "gNishumInput"); }
NishumOutput& output() { return need(program().gNishumOutput, "gNishumOutput"); }
mdlCalc& calc() { return need(program().gCalc, "gCalc"); }

// Runs one part of the printout. A failure (of the computation or of the
// printer) has already abandoned its job when it arrives here; it is shown once
// and the dialog goes on.
void printPart(const std::function<void()>& part) {
    std::string failure;
    try {
        part();
        return;
    } catch (const plat::VbError& e) {
        failure = std::to_string(e.number()) + ": " + plat::sys::describe(e);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    plat::sys::show(failure, kPrintErrorTitle, plat::sys::Icon::Critical, plat::sys::Buttons::Ok);
}

// Takes the input page on screen into its object; false when it refuses a
// value (the page has told the user). Nothing to take while results are shown.
bool takePageOnScreen() {
    if (!editingMode()) return true;
    NishumInput* in = program().gNishumInput;
    return !in || in->Map2Var();
}

}  // namespace

frmPrint::frmPrint(QWidget* parent) : QDialog(parent) {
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

    connect(cmbPrinters, &QComboBox::activated, this, [this](int) { cmbPrinters_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmPrint::~frmPrint() = default;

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
    const bool details = chkDetails->isChecked(), computation = chkCalc->isChecked(), bl = chkBL->isChecked(),
               current = chkCurrPage->isChecked();
    if (details) printPart([] { input().PrintNishum(false); });
    if (computation) {
        printPart([] {
            calc().CalcVarnel();
            reportRibit(calc());
            output().PrintNishum(false, false);
        });
    } else if (bl) {
        printPart([] {
            calc().CalcVarnel();
            reportRibit(calc());
            output().PrintNishum(false, true);
        });
    }
    if (current) {
        printPart([] {
            if (editingMode())
                input().PrintNishum(true);
            else
                output().PrintNishum(true, false);
        });
    }
    accept();
}

void frmPrint::cmdCancel_Click() { reject(); }

void reportRibit(const mdlCalc& c) {
    if (c.RibitResult != mdlCalc::RibitStatus::Done && !c.RibitMessage.empty())
        plat::sys::show(c.RibitMessage, "סולרן", plat::sys::Icon::Warning);
}

void showPrintDialog(QWidget* parent) {
    if (!takePageOnScreen()) return;
    frmPrint dialog(parent);
    dialog.exec();
}

}  // namespace annual
