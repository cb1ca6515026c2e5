// The print dialog: the printer list, which jobs each choice prints and in
// what order, failures, and a real PDF document from the PDF printer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>

#include "annual/results/ui/dlgSim.h"
#include "annual/results/ui/frmPrint.h"
#include "lib/ui/PrinterList.h"
#include "tests/support/print_failures.h"
#include "fixture.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "platform/ui/masked_edit.h"

namespace {

using namespace annual;
// The annual return's dialogs, not the return programs' bases they build on.
using annual::frmPrint;
namespace dlgSim = annual::dlgSim;
using plat::print::Recording;
using plat::print::RecordingJobs;
using results2test::AsProgram;
using results2test::Return;

const char* const kDataPages = "ב. פרטים אישיים";
const char* const kComputation = "חישוב המס המגיע לשנת 2019";
const char* const kBL = "חבות משוערת בדמי ביטוח לאומי";

bool holds(const Recording& job, const char* text) { return !job.find(text).empty(); }

class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override {
        results2test::ensureApp();
        plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
        ret_.singleBusiness();
        ret_.out.GoPage(8);  // the page "on screen" while results are shown
    }
    void tick(taxreturn::frmPrint& d, bool details, bool calc, bool bl, bool current) {
        d.chkDetails->setChecked(details);
        d.chkCalc->setChecked(calc);
        d.chkBL->setChecked(bl);
        d.chkCurrPage->setChecked(current);
    }

    Return ret_;
    plat::sys::ScopedRecorder messages_;
};

TEST_F(PrintDialog, OpensWithTheProgramsPrinterAndNothingTicked) {
    frmPrint d;
    ASSERT_GE(d.cmbPrinters->count(), 1);
    EXPECT_EQ(d.cmbPrinters->currentText(), plat::print::kPdfPrinterName);
    EXPECT_EQ(d.lblPlace->text(), lib::ui::PrinterList::shownPort(plat::print::currentPrinter().port));
    for (QCheckBox* c : {d.chkDetails, d.chkCalc, d.chkBL, d.chkCurrPage}) EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(d.windowTitle(), "הדפסה");

    // A printer the print server does not have is not selected.
    testsupport::PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    plat::print::setCurrentPrinter("no such printer");
    frmPrint other;
    EXPECT_EQ(other.cmbPrinters->currentIndex(), -1);
    EXPECT_EQ(other.lblPlace->text(), "XXX");
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

TEST_F(PrintDialog, WithoutAPrinterChosenItAsksForOne) {
    RecordingJobs jobs;
    AsProgram as(ret_, false);
    frmPrint d;
    tick(d, true, true, false, false);
    d.cmbPrinters->setCurrentIndex(-1);
    d.cmdPrint_Click();
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().text, "לא נבחרה מדפסת, בחר מדפסת מהרשימה");
    EXPECT_EQ(messages_->last().title, "הדפסה");
    EXPECT_EQ(messages_->last().icon, plat::sys::Icon::Warning);
    EXPECT_TRUE(jobs.jobs().empty());
    EXPECT_EQ(d.result(), QDialog::Rejected);  // still open: nothing ended it
}

TEST_F(PrintDialog, JobsByChoice) {
    const struct {
        bool details, calc, bl, current;
        std::vector<const char*> firstTextOfJobs;  // what identifies each job, in order
    } cases[] = {
        {true, true, true, true, {kDataPages, kComputation, kBL, kBL}},
        {false, true, true, false, {kComputation, kBL}},
        {false, false, true, false, {kBL}},
        {false, false, false, true, {kBL}},
    };
    for (const auto& c : cases) {
        RecordingJobs jobs;
        AsProgram as(ret_, false);
        plat::print::setCurrentPrinter("no such printer");
        frmPrint d;
        d.cmbPrinters->setCurrentIndex(d.cmbPrinters->findText(plat::print::kPdfPrinterName));
        tick(d, c.details, c.calc, c.bl, c.current);
        d.cmdPrint_Click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(plat::print::currentPrinter().deviceName, plat::print::kPdfPrinterName);
        ASSERT_EQ(jobs.jobs().size(), c.firstTextOfJobs.size());
        for (size_t n = 0; n < c.firstTextOfJobs.size(); ++n) {
            const Recording& job = *jobs.jobs()[n];
            EXPECT_TRUE(holds(job, c.firstTextOfJobs[n])) << n;
            EXPECT_EQ(job.endDocs, 1);
        }
        // The national-insurance page is a document of its own, never in
        // the computation's.
        if (c.calc) {
            EXPECT_FALSE(holds(*jobs.jobs()[c.details ? 1 : 0], kBL));
        }
        EXPECT_TRUE(messages_->shown().empty());
        for (const auto& m : messages_->shown()) ADD_FAILURE() << m.title << " | " << m.text;
    }
}

// Print with nothing ticked says that nothing was chosen and keeps the
// dialog, printing nothing; a box ticked then prints.
TEST_F(PrintDialog, NothingTickedIsToldAndTheDialogStays) {
    RecordingJobs jobs;
    AsProgram as(ret_, false);
    frmPrint d;
    d.cmdPrint_Click();
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().text, "לא נבחר מה להדפיס, סמן את החלקים שברצונך להדפיס");
    EXPECT_EQ(messages_->last().title, "הדפסה");
    EXPECT_EQ(messages_->last().icon, plat::sys::Icon::Warning);
    EXPECT_TRUE(jobs.jobs().empty());
    EXPECT_NE(d.result(), QDialog::Accepted);
    tick(d, false, false, true, false);
    d.cmdPrint_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(jobs.jobs().size(), 1u);
    EXPECT_TRUE(holds(*jobs.jobs()[0], kBL));
    EXPECT_EQ(messages_->shown().size(), 1u);
}

TEST_F(PrintDialog, TheComputationIsFreshAndTheCurrentPageFollowsTheScreen) {
    RecordingJobs jobs;
    AsProgram as(ret_, true);  // an input page (page 1) on screen
    ret_.out.Main().MasMagiaM = 1;  // a stale figure the fresh computation replaces
    frmPrint d;
    tick(d, false, true, false, true);
    d.cmdPrint_Click();
    ASSERT_EQ(jobs.jobs().size(), 2u);
    EXPECT_TRUE(holds(*jobs.jobs()[0], "5,085"));  // the tax due of the return
    EXPECT_TRUE(holds(*jobs.jobs()[1], kDataPages));
    EXPECT_FALSE(holds(*jobs.jobs()[1], "יג. נקודות זיכוי"));  // the one page only
}

// A program whose computation is not there yet prints its data pages and the
// page on screen; the computation's boxes are disabled and, ticked anyway,
// compute and print nothing.
TEST_F(PrintDialog, WithoutAComputationOnlyTheDataPagesPrint) {
    struct NoComputation : ProgramPrinting {
        bool computes() const override { return false; }
        void compute() override { ++computed; }
        int computed = 0;
    };
    RecordingJobs jobs;
    AsProgram as(ret_, true);
    auto printed = std::make_unique<NoComputation>();
    NoComputation& program = *printed;
    taxreturn::frmPrint d(std::move(printed));
    EXPECT_FALSE(d.chkCalc->isEnabled());
    EXPECT_FALSE(d.chkBL->isEnabled());
    EXPECT_TRUE(d.chkDetails->isEnabled());
    EXPECT_TRUE(d.chkCurrPage->isEnabled());
    tick(d, true, true, true, false);
    d.cmdPrint_Click();
    EXPECT_EQ(program.computed, 0);
    ASSERT_EQ(jobs.jobs().size(), 1u);
    EXPECT_TRUE(holds(*jobs.jobs()[0], kDataPages));
    EXPECT_FALSE(holds(*jobs.jobs()[0], kComputation));
    EXPECT_TRUE(messages_->shown().empty());
}

// A computation that fails is told once, with the documents it kept from
// print named when the national-insurance page was ticked too; the other
// parts print.
TEST_F(PrintDialog, AFailedPartIsToldOnceAndTheRestPrints) {
    for (const bool bl : {false, true}) {
        SCOPED_TRACE(bl ? "the national-insurance page ticked too" : "the computation ticked");
        messages_->clear();
        RecordingJobs jobs;
        AsProgram as(ret_, false);
        // The computation overflows.
        ret_.y().N158 = std::numeric_limits<int32_t>::max();
        frmPrint d;
        tick(d, true, true, bl, true);
        d.cmdPrint_Click();
        ASSERT_EQ(messages_->shown().size(), 1u);
        EXPECT_EQ(messages_->last().title, "שגיאת הדפסה");
        const std::string& text = messages_->last().text;
        EXPECT_EQ(text.rfind("6: ", 0), 0u) << text;
        EXPECT_EQ(text.ends_with("\n\nהמסמכים שלא הודפסו: חישוב הדו\"ח, דמי ביטוח לאומי"), bl) << text;
        ASSERT_EQ(jobs.jobs().size(), 2u);  // the computation never opened a job
        EXPECT_TRUE(holds(*jobs.jobs()[0], kDataPages));
        EXPECT_TRUE(holds(*jobs.jobs()[1], kBL));  // the page on screen
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }

    // A printer that cannot be reached stops the print at its first part:
    // told once, naming the parts not printed.
    messages_->clear();
    RecordingJobs failing;
    failing.failOpening("Printer not found");
    ret_.y().N158 = 0;
    AsProgram as(ret_, false);
    frmPrint again;
    tick(again, true, false, true, false);
    again.cmdPrint_Click();
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().text,
              "לא נמצאה מדפסת,\nוודא שהמדפסת מחוברת ויש נייר להדפסה\nהודעת שגיאה: שגיאת מדפסת\n\n"
              "לא הודפס אף מסמך\nהמסמכים שלא הודפסו: נתוני הדו\"ח, דמי ביטוח לאומי");
    EXPECT_EQ(failing.jobs().size(), 0u);
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

TEST_F(PrintDialog, ThePdfPrinterMakesADocument) {
    AsProgram as(ret_, false);
    const auto folder = std::filesystem::temp_directory_path() / "varnel_print_dialog_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    plat::print::setPdfFolder(folder);
    frmPrint d;
    d.cmbPrinters->setCurrentIndex(d.cmbPrinters->findText(plat::print::kPdfPrinterName));
    tick(d, false, true, false, false);
    d.cmdPrint_Click();
    EXPECT_TRUE(messages_->shown().empty());
    const auto file = plat::print::lastPdfFile();
    ASSERT_EQ(file.parent_path(), folder);
    std::ifstream in(file, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    plat::print::setPdfFolder({});
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// Without the index table the interest cannot be worked out: printing the
// computation and the what-if of a change of income say so before anything
// is printed or shown, as the calculate command does.
TEST(InterestNotComputed, PrintingAndTheWhatIfOfAChangeSayItFirst) {
    results2test::ensureApp();
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    Return ret;
    ret.singleBusiness();
    ret.index.fail = true;
    ret.today = plat::DateSerial(2020, 6, 30);  // interest runs from the year's base date
    ret.out.GoPage(8);
    RecordingJobs jobs;

    struct Seen : plat::sys::MessageSink {
        std::function<std::string()> state;
        std::vector<std::pair<std::string, std::string>> shown;  // text, state when shown
        plat::sys::Answer show(const plat::sys::Message& m) override {
            shown.emplace_back(m.text, state());
            return plat::sys::Answer::Ok;
        }
    };
    auto seen = std::make_shared<Seen>();
    auto before = plat::sys::setMessages(seen);

    // The computation and the national-insurance page come of one
    // computation: told once, before either is printed.
    {
        AsProgram as(ret, false);
        frmPrint d;
        d.chkCalc->setChecked(true);
        d.chkBL->setChecked(true);
        seen->state = [&] { return std::to_string(jobs.jobs().size()) + " jobs"; };
        d.cmdPrint_Click();
    }
    ASSERT_EQ(ret.calc.RibitResult, mdlCalc::RibitStatus::NoIndexTable);
    const std::string told = ret.calc.RibitMessage;
    ASSERT_FALSE(told.empty());
    ASSERT_EQ(seen->shown.size(), 1u);
    EXPECT_EQ(seen->shown[0], std::make_pair(told, std::string("0 jobs")));
    EXPECT_EQ(jobs.jobs().size(), 2u);  // and both are printed

    seen->shown.clear();
    dlgSim::SimDialog sim(ret.in, ret.calc);
    ASSERT_TRUE(sim.Prepare(3));
    seen->state = [&] { return std::string(sim.lblResult->isHidden() ? "no answer" : "answer"); };
    sim.txtSum->setBoxText(QStringLiteral("1000"));
    sim.cmdCalc_Click();
    ASSERT_EQ(seen->shown.size(), 1u);
    EXPECT_EQ(seen->shown[0], std::make_pair(told, std::string("no answer")));
    EXPECT_FALSE(sim.lblResult->isHidden());
    sim.cmdCalc_Click();  // told once a dialog
    EXPECT_EQ(seen->shown.size(), 1u);
    plat::sys::setMessages(before);
}

}  // namespace
