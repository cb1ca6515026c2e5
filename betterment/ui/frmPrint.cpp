// The print dialog. The printer chosen becomes the program's printer for the
// rest of the run, so the next opening selects it again. The parts ticked
// print one after the other while the dialog is open; the purchase tax alone
// never prints beside the full computation, which holds it. A routine reports
// its own failures; an error that still comes out of one is shown here, the
// parts after it are left, named in that message as not printed, and the
// dialog closes. A cause that fails every part (the printer's, the print
// server's, the machine's) stops the print and is told once, after the
// dialog. With nothing ticked the user is told and the dialog stays. The
// current folder is the same after printing as before. The files written are told once the dialog
// has closed, over the window it came from.
#include "betterment/ui/frmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "betterment/calc/ShevOutput.h"
#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "betterment/results/pages/Nispah.h"
#include "lib/PrintJob.h"
#include "lib/ui/PrintDialogLook.h"
#include "lib/ui/PrinterList.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "platform/ui/form.h"
#include "platform/ui/ui.h"

namespace betterment {

namespace {

using plat::ui::ControlSpec;
using plat::ui::Ctl;
using plat::ui::Look;

const char* const kTitle = "הדפסה";
const char* const kNoPrinter = "לא נבחרה מדפסת, בחר מדפסת מהרשימה";

namespace printlook = lib::ui::printlook;
using printlook::frame;
using printlook::green;
constexpr Look button{.bold = true, .points = 12, .font = "Arial"};
constexpr int kDetailsWidth = 4695 - 3240;

const ControlSpec kControls[] = {
    {"framePrinter", Ctl::Frame, 120, 120, 4695, 1335, "בחר מדפסת", frame},
    {"lbl(0)", Ctl::Label, 3600, 360, 900, 255, "שם :", green, "framePrinter"},
    {"cmbPrinters", Ctl::Combo, 120, 360, 3375, 315, "", printlook::plain, "framePrinter"},
    {"lbl(1)", Ctl::Label, 3600, 840, 900, 255, "מיקום :", green, "framePrinter"},
    // The printer's place in the plain colour of the window's text.
    {"lblPlace", Ctl::Label, 120, 840, 3375, 255, "", printlook::place(printlook::kBlack), "framePrinter"},
    {"frameRange", Ctl::Frame, 120, 1560, 4695, 1095, "הדפס את", frame},
    // The deal's details take the room their frame has on their right, so
    // that the caption keeps its size; the attachment under them keeps its
    // box's mark in line with theirs.
    {"chkDetails", Ctl::Check, 3240, 360, kDetailsWidth, 255, "פרטי העיסקה", green, "frameRange"},
    {"chkCalc", Ctl::Check, 240, 360, 2895, 255, "חישוב מס שבח כולל מס רכישה", green, "frameRange"},
    {"chkNispah", Ctl::Check, 4695 - 1455, 720, 1455, 255, "נספח למש\"ח", green, "frameRange"},
    // The purchase tax alone keeps its box under the computation's, not under
    // the computation's caption.
    {"chkRechisha", Ctl::Check, 960, 720, 2175, 255, "חישוב מס רכישה בלבד", green, "frameRange"},
    {"cmdPrint", Ctl::Button, 120, 2760, 975, 375, "הדפס", button},
    {"cmdCancel", Ctl::Button, 1200, 2760, 975, 375, "ביטול", button},
};

}  // namespace

frmPrint::frmPrint(PrintActions actions, QWidget* parent)
    : QDialog(parent), actions_(std::move(actions)), form_(printlook::buildPrintDialog(this, kWidth, kHeight, kControls)) {
    // The printer's place (the PDF folder or a queue's location) reads left to
    // right inside the right-to-left dialog: the printer list holds it between
    // left-to-right marks.
    lblPlace()->setTextFormat(Qt::PlainText);

    cmdPrint()->setDefault(true);
    new printlook::DialogKeys(form_, cmdPrint(), cmdCancel());
    cmbPrinters()->installEventFilter(this);

    printers_ = std::make_unique<lib::ui::PrinterList>(cmbPrinters(), lblPlace());

    connect(cmbPrinters(), &QComboBox::activated, this, [this](int) { cmbPrinters_Click(); });
    connect(chkCalc(), &QCheckBox::clicked, this, [this] { chkCalc_Click(); });
    connect(chkRechisha(), &QCheckBox::clicked, this, [this] { chkCalc_Click(); });
    connect(cmdPrint(), &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmPrint::~frmPrint() = default;

QComboBox* frmPrint::cmbPrinters() const { return form_->combo("cmbPrinters"); }
QLabel* frmPrint::lblPlace() const { return form_->label("lblPlace"); }
QCheckBox* frmPrint::chkDetails() const { return form_->checkBox("chkDetails"); }
QCheckBox* frmPrint::chkCalc() const { return form_->checkBox("chkCalc"); }
QCheckBox* frmPrint::chkNispah() const { return form_->checkBox("chkNispah"); }
QCheckBox* frmPrint::chkRechisha() const { return form_->checkBox("chkRechisha"); }
QPushButton* frmPrint::cmdPrint() const { return form_->button("cmdPrint"); }
QPushButton* frmPrint::cmdCancel() const { return form_->button("cmdCancel"); }

bool frmPrint::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && watched == cmbPrinters()) mdlCommon::SetKeyboard(mdlCommon::EnglishLayout);
    return QDialog::eventFilter(watched, e);
}

void frmPrint::cmbPrinters_Click() {
    printers_->clicked();
}

void frmPrint::chkCalc_Click() {
    if (chkCalc()->isChecked()) chkRechisha()->setChecked(true);
}

void frmPrint::cmdPrint_Click() {
    if (!printers_->chosen()) {
        plat::sys::msgBox(kNoPrinter, kTitle, plat::sys::Icon::Warning);
        return;
    }
    if (!printlook::somethingToPrint({chkDetails(), chkCalc(), chkRechisha(), chkNispah()})) return;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    printers_->makeCurrent();

    const bool details = chkDetails()->isChecked(), calc = chkCalc()->isChecked(),
               rechisha = chkRechisha()->isChecked(), nispah = chkNispah()->isChecked();
    // A cause that fails every part (the printer's, the print server's, the
    // machine's) stops the print, and is told once the dialog has closed.
    lib::PrintRun run;
    {
        // Busy while it prints; the files of all the parts told at once, once
        // the dialog has closed.
        plat::ui::PrintCommand printing;
        // The documents ticked, in their order; the purchase tax alone never
        // beside the full computation, which holds it.
        std::vector<std::pair<const QCheckBox*, const std::function<void()>*>> parts;
        if (details) parts.emplace_back(chkDetails(), &actions_.PrintIska);
        if (calc)
            parts.emplace_back(chkCalc(), &actions_.PrintCalc);
        else if (rechisha)
            parts.emplace_back(chkRechisha(), &actions_.PrintMasRechisha);
        if (nispah) parts.emplace_back(chkNispah(), &actions_.DoPrintNispah);
        for (size_t i = 0; i < parts.size(); ++i) {
            if (!*parts[i].second) continue;
            // An error that comes out of a document leaves the documents
            // after it: its message names it and each of them as not printed.
            const auto told = [&](const std::exception& e) {
                std::string text = "שגיאה בהדפסה:\r\n" + plat::sys::describe(e), left;
                for (size_t j = i; j < parts.size(); ++j)
                    left += (left.empty() ? "" : ", ") + printlook::partName(parts[j].first);
                if (i + 1 < parts.size()) text += "\r\n\r\nהמסמכים שלא הודפסו: " + left;
                return text;
            };
            if (run.print(printlook::partName(parts[i].first), *parts[i].second, told)) {
                if (refused_) break;  // the refusal has been told at its box
                continue;
            }
            for (size_t j = i + 1; j < parts.size(); ++j) run.leftOut(printlook::partName(parts[j].first));
            break;
        }
        std::error_code now;
        if (!folder.empty() && std::filesystem::current_path(now) != folder) std::filesystem::current_path(folder, ec);
        if (!refused_) accept();
    }
    run.tell();
}

void frmPrint::cmdCancel_Click() { reject(); }

void frmPrint::closeForRefusal() {
    refused_ = true;
    reject();
}

PrintActions DealPrintActions(ShevInput& input, ShevOutput& output) {
    PrintActions a;
    a.PrintIska = [&input] { input.PrintIska(0); };
    a.PrintCalc = [&output] { output.PrintCalc(0); };
    a.PrintMasRechisha = [&output] { output.PrintMasRechisha(); };
    a.DoPrintNispah = [&input, &output] {
        clsPrint prn(input.IS2().S2_ISKA_NAME);
        DoPrintNispah(prn, NispahSource{input.IS2(), input.IS4(), output.results(), output.state(),
                                        [&output] { output.CalcIskaShowingNotices(); }});
    };
    return a;
}

void showPrintDialog(PrintActions actions, QWidget* parent) {
    frmPrint dialog(std::move(actions), parent);
    dialog.exec();
}

}  // namespace betterment
