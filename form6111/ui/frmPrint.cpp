#include "form6111/ui/frmPrint.h"
#include "platform/sys/errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "form6111/core/PageImage.h"
#include "form6111/core/mdlFemtar.h"
#include "lib/PrintJob.h"
#include "lib/ui/PrintDialogLook.h"
#include "lib/ui/PrinterList.h"
#include "platform/ui/form.h"
#include "platform/print/printer.h"
#include "platform/ui/ui.h"

namespace form6111 {

using plat::ui::qs;

namespace {

using plat::ui::Ctl;

// Places in twips as the dialog shows them; those inside a frame from the
// frame. The printer above; below, the pages on the right and the buttons on
// the left.
const plat::ui::ControlSpec kControls[] = {
    {"framePrinter", Ctl::Frame, 120, 120, 6255, 1095, "בחר מדפסת"},
    {"lbl(0)", Ctl::Label, 5280, 300, 840, 255, "שם :", {}, "framePrinter"},
    {"cmbPrinters", Ctl::Combo, 120, 300, 5040, 330, "", {}, "framePrinter"},
    {"lbl(1)", Ctl::Label, 5280, 720, 840, 255, "מיקום :", {}, "framePrinter"},
    {"lblPlace", Ctl::Label, 120, 720, 5040, 255, "XXX", {.align = plat::ui::Align::Right}, "framePrinter"},
    {"frameRange", Ctl::Frame, 1680, 1320, 4695, 1455, "הדפס את"},
    {"chkRev", Ctl::Check, 2400, 300, 2175, 255, "נתוני רווח והפסד", {}, "frameRange"},
    {"chkHataama", Ctl::Check, 2400, 660, 2175, 255, "דוח התאמה למס", {}, "frameRange"},
    {"chkMaazan", Ctl::Check, 2400, 1020, 2175, 255, "מאזן", {}, "frameRange"},
    {"chkPage", Ctl::Check, 1200, 300, 1080, 255, "עמוד", {}, "frameRange"},
    {"cmbPage", Ctl::Combo, 240, 270, 900, 330, "", {}, "frameRange"},
    {"cmdPrint", Ctl::Button, 120, 1440, 1440, 420, "הדפס"},
    {"cmdCancel", Ctl::Button, 120, 2040, 1440, 420, "ביטול"},
};

}  // namespace

frmPrint::frmPrint(const Report& report, QWidget* parent) : QDialog(parent), report_(report) {
    plat::ui::FormBase* form = lib::ui::printlook::buildPrintDialog(this, kWidth, kHeight, kControls);

    cmbPrinters = form->combo("cmbPrinters");
    lblPlace = form->label("lblPlace");
    chkRev = form->checkBox("chkRev");
    chkHataama = form->checkBox("chkHataama");
    chkMaazan = form->checkBox("chkMaazan");
    chkPage = form->checkBox("chkPage");
    cmbPage = form->combo("cmbPage");
    cmdPrint = form->button("cmdPrint");
    cmdCancel = form->button("cmdCancel");
    for (int i = 1; i <= kPageCount; ++i) cmbPage->addItem(QString::number(i));
    cmbPage->setEnabled(false);
    for (auto* c : {chkRev, chkHataama, chkMaazan}) {
        c->setChecked(true);
        connect(c, &QCheckBox::toggled, this, [this](bool on) {
            if (on) chkPage->setChecked(false);
        });
    }
    connect(chkPage, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            for (auto* c : {chkRev, chkHataama, chkMaazan}) c->setChecked(false);
        cmbPage->setCurrentIndex(0);
        cmbPage->setEnabled(on);
    });

    cmdPrint->setDefault(true);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    new lib::ui::printlook::DialogKeys(form, cmdPrint, cmdCancel);

    // The installed printers, the program's printer chosen.
    printers_ = std::make_unique<lib::ui::PrinterList>(cmbPrinters, lblPlace);
    connect(cmbPrinters, &QComboBox::activated, this, [this](int) { printers_->clicked(); });
}

frmPrint::~frmPrint() = default;

std::vector<int> frmPrint::chosenPages() const {
    std::vector<int> pages;
    if (chkRev->isChecked()) pages.insert(pages.end(), {1, 2, 3, 4});
    if (chkHataama->isChecked()) pages.push_back(5);
    if (chkMaazan->isChecked()) pages.insert(pages.end(), {6, 7, 8, 9, 10});
    if (chkPage->isChecked()) pages.push_back(cmbPage->currentText().toInt());
    return pages;
}

std::optional<frmPrint::PageFault> frmPrint::PrintPage(int n) {
    try {
        std::unique_ptr<plat::print::Surface> job = plat::print::openJob("טופס 6111 עמוד " + std::to_string(n));
        form6111::PrintPage(report_, n, *job);
        return std::nullopt;
    } catch (const plat::print::PrintUnconfirmedError& e) {
        // Sent, and the server stopped answering before it confirmed the
        // page: it may still print, and the next pages would meet the same
        // server.
        return PageFault{plat::sys::describe(e), true, true};
    } catch (const plat::NumberedError& e) {
        // The printer's error (its job not opened, not written, or not taken
        // at its end; the print server gone or not answering) holds for the
        // queue or the machine: the next pages would meet it too.
        return PageFault{plat::sys::describe(e), e.number() == plat::print::kPrinterError};
    } catch (const std::exception& e) {
        return PageFault{plat::sys::describe(e), false};
    }
}

namespace {

std::string pageList(const std::vector<int>& pages) {
    std::string out;
    for (int n : pages) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

}  // namespace

std::string frmPrint::failureMessage(const std::vector<std::pair<int, std::string>>& faults,
                                     const std::vector<int>& printed, const std::vector<int>& notPrinted,
                                     const std::vector<int>& unconfirmed) {
    // Each cause once, after the pages it kept from printing.
    std::vector<std::pair<std::string, std::vector<int>>> causes;
    for (const auto& [page, cause] : faults) {
        auto it = std::find_if(causes.begin(), causes.end(), [&](const auto& c) { return c.first == cause; });
        if (it == causes.end()) it = causes.insert(causes.end(), {cause, {}});
        it->second.push_back(page);
    }
    std::string text;
    for (const auto& [cause, pages] : causes)
        text += (pages.size() == 1 ? "עמוד " : "עמודים ") + pageList(pages) + ": " + cause + "\n";
    const auto numbers = [](const std::vector<int>& pages) {
        std::vector<std::string> out;
        for (int n : pages) out.push_back(std::to_string(n));
        return out;
    };
    return text + "\n" +
           lib::printedAndNot("העמודים", "לא הודפס אף עמוד", numbers(printed), numbers(unconfirmed), numbers(notPrinted));
}

void frmPrint::cmdPrint_Click() {
    if (!lib::ui::printlook::somethingToPrint({chkRev, chkHataama, chkMaazan, chkPage})) return;
    std::vector<int> printed, notPrinted, unconfirmed;
    std::vector<std::pair<int, std::string>> faults;
    try {
        plat::ui::PrintCommand printing;
        if (!printers_->makeCurrent()) throw plat::NumberedError(482, "no printer chosen");
        const std::vector<int> pages = chosenPages();
        for (size_t i = 0; i < pages.size(); ++i) {
            const std::optional<PageFault> fault = PrintPage(pages[i]);
            if (!fault) {
                printed.push_back(pages[i]);
                continue;
            }
            faults.emplace_back(pages[i], fault->cause);
            (fault->mayStillPrint ? unconfirmed : notPrinted).push_back(pages[i]);
            // A cause of the printer stops the print at this page; one of
            // the page alone lets the next pages go.
            if (fault->forAll) {
                notPrinted.insert(notPrinted.end(), pages.begin() + static_cast<long>(i) + 1, pages.end());
                break;
            }
        }
        // The dialog closes before the message naming the files written, so
        // that the keyboard goes back to the window once it is answered.
        accept();
    } catch (const std::exception&) {
        MsgBoxRTL("תקלה בהדפסה,\nבדוק את המדפסת ונסה שנית", plat::sys::Icon::Warning);
        return;  // the dialog stays open
    }
    // One print command, one message, once the busy cursor is gone: why,
    // and which pages were printed and which not.
    if (!notPrinted.empty() || !unconfirmed.empty())
        plat::sys::show(failureMessage(faults, printed, notPrinted, unconfirmed), "Printer Error!",
                        plat::sys::Icon::None);
}

}  // namespace form6111
