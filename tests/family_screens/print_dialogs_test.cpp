// The print dialog of each program: Escape pressed on the printer list where
// the dialog opens closes it as by its cancel button and nothing is printed,
// whatever is ticked; the print button with nothing ticked tells the user to
// tick what to print, prints nothing and keeps the dialog open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "annual/results/ui/frmPrint.h"
#include "betterment/ui/frmPrint.h"
#include "form6111/core/Report.h"
#include "form6111/ui/frmPrint.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "tests/support/qt_app.h"

namespace {

// A return program with no return open: printing one would raise.
class NoReturn : public taxreturn::PrintedReturn {
public:
    taxreturn::ReturnInput* input() override { return nullptr; }
    taxreturn::ReturnOutput* output() override { return nullptr; }
    void compute() override {}
};

// The deal's print routines, each noting its document as asked for.
betterment::PrintActions recordingActions(std::vector<std::string>& printed) {
    betterment::PrintActions a;
    a.PrintIska = [&] { printed.push_back("iska"); };
    a.PrintCalc = [&] { printed.push_back("calc"); };
    a.PrintMasRechisha = [&] { printed.push_back("rechisha"); };
    a.DoPrintNispah = [&] { printed.push_back("nispah"); };
    return a;
}

// Escape on the printer list as the user presses it: to the control that has
// the focus (the line of a list whose text can be typed).
int escapeOnThePrinterList(QDialog& d, QComboBox* list) {
    if (!testsupport::showActive(&d)) return -1;
    list->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    return d.isVisible() ? -1 : d.result();
}

TEST(PrintDialogs, EscapeOnThePrinterListClosesWithoutPrinting) {
    testsupport::ensureApp();
    plat::sys::ScopedRecorder msgs;
    plat::print::RecordingJobs jobs;
    std::vector<std::string> printed;  // the deal's documents asked for

    const struct {
        const char* program;
        std::function<int()> escape;
    } dialogs[] = {
        {"Qubrin",
         [&] {
             const betterment::PrintActions a = recordingActions(printed);
             betterment::frmPrint d(a);
             for (QCheckBox* c : {d.chkDetails(), d.chkCalc(), d.chkNispah()}) c->setChecked(true);
             return escapeOnThePrinterList(d, d.cmbPrinters());
         }},
        {"Varnel and Yaldor",
         [&] {
             taxreturn::frmPrint d(std::make_unique<NoReturn>());
             for (QCheckBox* c : {d.chkDetails, d.chkCalc, d.chkBL, d.chkCurrPage}) c->setChecked(true);
             return escapeOnThePrinterList(d, d.cmbPrinters);
         }},
        {"Femtar10",
         [&] {
             form6111::Report report;
             form6111::frmPrint d(report);  // opens with every page to print
             return escapeOnThePrinterList(d, d.cmbPrinters);
         }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.program);
        EXPECT_EQ(d.escape(), QDialog::Rejected);
        EXPECT_TRUE(printed.empty());
        EXPECT_TRUE(jobs.jobs().empty());
        EXPECT_TRUE(msgs->shown().empty()) << (msgs->shown().empty() ? "" : msgs->last().text);
    }
}

// One dialog as its program opens it: the dialog, its print button pressed
// (`press`), and a way to tick one part that prints without a case open.
struct Opened {
    std::unique_ptr<QDialog> dialog;
    std::function<void()> press;
    std::function<void()> tickOne;
};

TEST(PrintDialogs, NothingTickedIsToldAndTheDialogStaysOpen) {
    testsupport::ensureApp();
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    std::vector<std::string> printed;  // the deal's documents asked for

    const struct {
        const char* program;
        std::function<Opened()> open;
    } dialogs[] = {
        {"Varnel",
         [] {
             auto d = std::make_unique<annual::frmPrint>();
             auto* p = d.get();
             return Opened{std::move(d), [p] { p->cmdPrint_Click(); }, {}};
         }},
        {"Yaldor",
         [] {
             auto d = std::make_unique<taxreturn::frmPrint>(std::make_unique<NoReturn>());
             auto* p = d.get();
             return Opened{std::move(d), [p] { p->cmdPrint_Click(); }, {}};
         }},
        {"Qubrin",
         [&] {
             const betterment::PrintActions a = recordingActions(printed);
             auto d = std::make_unique<betterment::frmPrint>(a);
             auto* p = d.get();
             return Opened{std::move(d), [p] { p->cmdPrint_Click(); }, [p] { p->chkNispah()->setChecked(true); }};
         }},
        {"Femtar10",
         [] {
             static form6111::Report report;
             auto d = std::make_unique<form6111::frmPrint>(report);
             auto* p = d.get();
             // It opens with the three ranges ticked: the user clears them.
             for (QCheckBox* c : {p->chkRev, p->chkHataama, p->chkMaazan}) c->setChecked(false);
             return Opened{std::move(d), [p] { p->cmdPrint_Click(); }, [p] { p->chkHataama->setChecked(true); }};
         }},
    };
    for (const auto& row : dialogs) {
        SCOPED_TRACE(row.program);
        plat::sys::ScopedRecorder msgs;
        plat::print::RecordingJobs jobs;
        printed.clear();
        Opened o = row.open();
        o.dialog->show();
        testsupport::settle();
        o.press();
        testsupport::settle();
        ASSERT_EQ(msgs->shown().size(), 1u);
        EXPECT_EQ(msgs->last().text, "לא נבחר מה להדפיס, סמן את החלקים שברצונך להדפיס");
        EXPECT_EQ(msgs->last().title, "הדפסה");
        EXPECT_EQ(msgs->last().icon, plat::sys::Icon::Warning);
        EXPECT_TRUE(o.dialog->isVisible());
        EXPECT_NE(o.dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(printed.empty());
        EXPECT_TRUE(jobs.jobs().empty());

        // A part ticked: the same button prints it and closes the dialog.
        if (!o.tickOne) continue;
        o.tickOne();
        o.press();
        testsupport::settle();
        EXPECT_EQ(msgs->shown().size(), 1u) << msgs->last().text;
        EXPECT_EQ(o.dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(printed.empty() && jobs.jobs().empty());
    }
}

// A part the program greys out (a return program without its computation)
// is not printed even when its box holds a tick: with nothing else ticked,
// the user is told to tick what to print and nothing is printed.
TEST(PrintDialogs, AGreyedPartThatHoldsATickIsNothingToPrint) {
    testsupport::ensureApp();
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    struct NoComputation : NoReturn {
        bool computes() const override { return false; }
    };
    plat::sys::ScopedRecorder msgs;
    plat::print::RecordingJobs jobs;
    taxreturn::frmPrint d(std::make_unique<NoComputation>());
    ASSERT_FALSE(d.chkCalc->isEnabled());
    d.chkCalc->setChecked(true);
    d.show();
    testsupport::settle();
    d.cmdPrint_Click();
    testsupport::settle();
    ASSERT_EQ(msgs->shown().size(), 1u);
    EXPECT_EQ(msgs->last().text, "לא נבחר מה להדפיס, סמן את החלקים שברצונך להדפיס");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(jobs.jobs().empty());
}

}  // namespace

