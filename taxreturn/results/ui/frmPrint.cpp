// The print dialog of the return programs. The printer chosen becomes the
// program's printer for the rest of the run. Every part ticked prints as a
// document of its own, in the order data pages, computation, national-insurance
// page, page on screen; the computation and the national-insurance page are
// printed from one computation made afresh from the return as it stands, with
// the page on screen taken into its object first, so that a figure just typed
// is printed. A job that
// fails for a cause of its own is abandoned with one message and the next
// part still prints; a cause that holds for every part (the printer's, the
// print server's, the machine's) stops the print, told once after it.
#include "taxreturn/results/ui/frmPrint.h"
#include "platform/sys/errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <functional>

#include "lib/PrintJob.h"
#include "lib/ui/PrintDialogLook.h"
#include "lib/ui/PrinterList.h"
#include "platform/ui/form.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"
#include "platform/value/value.h"
#include "taxreturn/pages/ReturnInput.h"
#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/ReturnOutput.h"

namespace taxreturn {

namespace {

using plat::ui::qs;

const char* const kTitle = "הדפסה";
const char* const kNoPrinter = "לא נבחרה מדפסת, בחר מדפסת מהרשימה";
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


namespace printlook = lib::ui::printlook;
using plat::ui::Ctl;

// Places in twips as the dialog shows them; those inside a frame from the frame.
const plat::ui::ControlSpec kControls[] = {
    {"framePrinter", Ctl::Frame, 120, 120, 4695, 1335, "בחר מדפסת", printlook::frame},
    {"lbl(0)", Ctl::Label, 3600, 360, 900, 255, "שם :", printlook::green, "framePrinter"},
    {"cmbPrinters", Ctl::Combo, 120, 360, 3375, 360, "", printlook::plain, "framePrinter"},
    {"lbl(1)", Ctl::Label, 3600, 840, 900, 255, "מיקום :", printlook::green, "framePrinter"},
    {"lblPlace", Ctl::Label, 120, 840, 3375, 255, "", printlook::place(printlook::kGreen), "framePrinter"},
    {"frameRange", Ctl::Frame, 120, 1560, 4695, 1095, "הדפס את", printlook::frame},
    {"chkDetails", Ctl::Check, 3240, 360, 1335, 255, "נתוני הדו\"ח", printlook::green, "frameRange"},
    // The boxes stand in two columns, each beside its caption: the
    // computation's box over the box of the page on screen, not over the
    // caption of the national-insurance page.
    {"chkCalc", Ctl::Check, 1200, 360, 1575, 255, "חישוב הדו\"ח", printlook::green, "frameRange"},
    {"chkBL", Ctl::Check, 2880, 720, 1695, 255, "דמי ביטוח לאומי", printlook::green, "frameRange"},
    {"chkCurrPage", Ctl::Check, 1440, 720, 1335, 255, "עמוד נוכחי", printlook::green, "frameRange"},
    {"cmdPrint", Ctl::Button, 120, 2760, 975, 495, "הדפס", printlook::plain},
    {"cmdCancel", Ctl::Button, 1200, 2760, 975, 495, "ביטול", printlook::plain},
};

}  // namespace

frmPrint::frmPrint(std::unique_ptr<PrintedReturn> printed, QWidget* parent)
    : QDialog(parent), printed_(std::move(printed)) {
    plat::ui::FormBase* form = printlook::buildPrintDialog(this, kWidth, kHeight, kControls);

    framePrinter = form->frame("framePrinter");
    cmbPrinters = form->combo("cmbPrinters");
    lblName = form->label("lbl(0)");
    lblPort = form->label("lbl(1)");
    lblPlace = form->label("lblPlace");
    lblPlace->setText(qs(kNoPlace));
    frameRange = form->frame("frameRange");
    chkDetails = form->checkBox("chkDetails");
    chkCalc = form->checkBox("chkCalc");
    chkBL = form->checkBox("chkBL");
    chkCurrPage = form->checkBox("chkCurrPage");
    cmdPrint = form->button("cmdPrint");
    cmdPrint->setDefault(true);
    cmdCancel = form->button("cmdCancel");
    cmdCancel->setAutoDefault(false);
    new printlook::DialogKeys(form, cmdPrint, cmdCancel);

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

    const bool computes = printed_->computes();
    const bool details = chkDetails->isChecked(), computation = computes && chkCalc->isChecked(),
               bl = computes && chkBL->isChecked(), current = chkCurrPage->isChecked();
    if (!printlook::somethingToPrint({chkDetails, chkCalc, chkBL, chkCurrPage})) return;

    if (!takePageOnScreen()) {
        reject();
        return;
    }
    // A cause that fails every part stops the print, and is told once the
    // dialog has closed and the busy cursor is gone.
    lib::PrintRun run;
    {
        plat::ui::PrintCommand printing;  // busy while it prints; the files of all the parts told at once
        const auto part = [&run](const QCheckBox* box, const std::function<void()>& print) {
            run.print(lib::ui::printlook::partName(box), print, printFailureText);
        };
        if (details) part(chkDetails, [this] { input().PrintNishum(false); });
        // The computation and the national-insurance page are printed from
        // one fresh computation, each as its own document. A computation that
        // fails is told once, naming both documents when both were ticked.
        bool computed = false, computeFailed = false;
        const auto fresh = [&] {
            if (computed) return;
            try {
                printed_->compute();
            } catch (...) {
                computeFailed = true;
                throw;
            }
            computed = true;
        };
        const auto computationFailure = [&](const std::exception& e) {
            std::string text = printFailureText(e);
            if (computeFailed && computation && bl)
                text += "\n\nהמסמכים שלא הודפסו: " + printlook::partName(chkCalc) + ", " + printlook::partName(chkBL);
            return text;
        };
        // A document of the computation: the computation, or its national-insurance page.
        const auto fromComputation = [&](const QCheckBox* box, bool nationalInsurance) {
            run.print(printlook::partName(box),
                      [&, nationalInsurance] {
                          fresh();
                          output().PrintNishum(false, nationalInsurance);
                      },
                      computationFailure);
        };
        if (computation) fromComputation(chkCalc, false);
        if (bl) {
            if (computeFailed)
                run.leftOut(printlook::partName(chkBL));  // told with the computation's failure
            else
                fromComputation(chkBL, true);
        }
        if (current) {
            part(chkCurrPage, [this] {
                if (editingMode())
                    input().PrintNishum(true);
                else
                    output().PrintNishum(true, false);
            });
        }
        accept();
    }
    run.tell();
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
