// The print button of each program's print dialog with nothing ticked: the
// user is told to tick what to print, nothing prints, and the dialog stays
// open; once a part is ticked the same button prints it and closes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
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
             betterment::PrintActions a;
             a.PrintIska = [&] { printed.push_back("iska"); };
             a.PrintCalc = [&] { printed.push_back("calc"); };
             a.PrintMasRechisha = [&] { printed.push_back("rechisha"); };
             a.DoPrintNispah = [&] { printed.push_back("nispah"); };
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

}  // namespace
