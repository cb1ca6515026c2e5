// Escape in the print dialog of each program, pressed on the printer list
// where the dialog opens: the dialog closes as by its cancel button and
// nothing is printed, whatever is ticked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
             betterment::PrintActions a;
             a.PrintIska = [&] { printed.push_back("iska"); };
             a.PrintCalc = [&] { printed.push_back("calc"); };
             a.PrintMasRechisha = [&] { printed.push_back("rechisha"); };
             a.DoPrintNispah = [&] { printed.push_back("nispah"); };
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

}  // namespace
