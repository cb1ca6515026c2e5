// A 2003 return in the multi-year edition as the user works it: typed into the
// pages, computed with F2, the result pages leafed through with Page Down, and
// the computation printed through the print dialog, on the recording printer
// and as a PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/YearConstants.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "lib/ui/ResultForm.h"
#include "multiyear/results/NishumOutput.h"
#include "platform/print/printer.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "taxreturn/results/ui/dlgSim.h"
#include "lib/ui/Guarded.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "tests/support/interest_refusal.h"
#include "tests/support/pdf_fonts.h"
#include "tests/support/qt_app.h"
#include "tests/support/scroll_bars.h"
#include "tests/support/temp_folder.h"

namespace multiyear {
namespace {

namespace fs = std::filesystem;
using plat::print::Recording;

fs::path shipped() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

const char* const kSummaryTax = "מס מגיע";
const char* const kIncomes = "1. הכנסות בשיעורי מס רגילים";
const char* const kDeductions = "2. ניכויים מותרים";
const char* const kBrackets = "3. מס מגיע על הכנסות בשיעור רגיל";
const char* const kSpecialRates = "4. מס מגיע על הכנסות בשיעורי מס מיוחדים";
const char* const kPayments = "6. תשלומים על חשבון המס לשנת 2003";
const char* const kBL = "חבות משוערת בדמי ביטוח לאומי";

bool holds(const Recording& job, const char* text) { return !job.find(text).empty(); }

// The texts printed on the row of the first text `label` (at or after the
// row `from`), in the order printed.
std::vector<std::string> rowOf(const Recording& job, const std::string& label, double from = 0) {
    double row = -1;
    int page = 0;
    for (const auto& t : job.texts)
        if (t.text == label && t.row >= from && row < 0) {
            row = t.row;
            page = t.page;
        }
    std::vector<std::string> out;
    for (const auto& t : job.texts)
        if (t.page == page && t.row == row) out.push_back(t.text);
    return out;
}

bool has(const std::vector<std::string>& row, const char* text) {
    return std::find(row.begin(), row.end(), text) != row.end();
}

// The 2003 family folder with the shared tables, the program's folder
// current, the PDF printer writing into the test's folder.
class Yaldor2003 : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        QApplication::setLayoutDirection(Qt::RightToLeft);
        programSettings();
        dir_ = testsupport::freshTempFolder("yaldor-e2e-");
        const fs::path prog = dir_ / "Varnel";
        fs::create_directories(prog);
        fs::copy_file(shipped() / "Madad.VLX", dir_ / "Madad.VLX");
        fs::copy_file(shipped() / (DBName(2003) + ".ZRV"), prog / DBName(2003));
        before_ = fs::current_path();
        fs::current_path(prog);
        std::ofstream(dir_ / "USERZRVW.NAM") << "בודק\n";
        pdf_ = dir_ / "printed";
        fs::create_directories(pdf_);
        plat::print::setPdfFolder(pdf_);
        plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
        messages_ = std::make_unique<plat::sys::ScopedRecorder>();

        startYearHere(chooseYear("2003"));
        window_ = std::make_unique<taxreturn::MDIMain>(std::make_unique<YaldorProgram>(), gDBName);
        window_->Load();
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        messages_.reset();
        plat::print::setPdfFolder({});
        fs::current_path(before_);
        fs::remove_all(dir_);
        gDBName.clear();
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    YaldorProgram& program() const { return static_cast<YaldorProgram&>(window_->program()); }
    NishumOutput& out() const { return program().nishumOutput(); }

    // Opens the what-if dialog of `kind` and, once it is on screen, runs `act`
    // on it; false when the dialog never showed.
    bool inWhatIf(int16_t kind, const std::function<void(taxreturn::dlgSim::SimDialog&)>& act) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = dynamic_cast<taxreturn::dlgSim::SimDialog*>(QApplication::activeModalWidget());
            if (seen || !d || !d->isVisible()) return;
            seen = true;
            poll.stop();
            act(*d);
        });
        poll.start();
        program().whatIf(kind, window_.get());
        poll.stop();
        return seen;
    }

    void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* active = QApplication::activeModalWidget();
        if (!active) active = QApplication::activeWindow();
        if (!active) active = window_.get();
        QTest::keyClick(active->window()->windowHandle(), k, m);
        QApplication::processEvents();
    }

    // The single resident man of 2003 with a salary of 100,000, typed into
    // the boxes of pages 1 and 2 (a new return is resident on page 6).
    void typeSingleMan() {
        NishumInput& n = *gNishumInput;
        lib::PageForm* p1 = n.Page(1).form();
        ASSERT_NE(p1, nullptr);
        p1->setText("IDM", "123456782");
        p1->setText("FirstNameM", "דוד");
        p1->setText("LastNameM", "לוי");
        p1->setChecked("isMale", true);
        p1->setChecked("isRavak", true);
        ASSERT_TRUE(n.GoPage(2));
        lib::PageForm* p2 = n.Page(2).form();
        ASSERT_NE(p2, nullptr);
        p2->setText("N158", "100000");
        ASSERT_TRUE(n.GoPage(1));
        EXPECT_EQ(n.Yegia().N158, 100000);
        EXPECT_TRUE(n.Nekudot().N020);
    }

    // Opens the print dialog with Ctrl+P, ticks the computation (and the
    // national-insurance page when told) and prints. False when no dialog opened.
    bool printComputation(bool withBL) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = dynamic_cast<taxreturn::frmPrint*>(QApplication::activeModalWidget());
            if (seen || !d || !d->isVisible()) return;
            seen = true;
            poll.stop();
            QPointer<QDialog> guard(d);
            EXPECT_EQ(d->cmbPrinters->currentText().toStdString(), plat::print::kPdfPrinterName);
            EXPECT_TRUE(d->chkCalc->isEnabled());
            EXPECT_TRUE(d->chkBL->isEnabled());
            d->chkCalc->setChecked(true);
            d->chkBL->setChecked(withBL);
            d->cmdPrint_Click();
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "the print dialog stayed open";
                guard->reject();
            }
        });
        poll.start();
        press(Qt::Key_P, Qt::ControlModifier);
        poll.stop();
        // The offscreen platform gives the keyboard back to no window.
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return seen;
    }

    std::vector<fs::path> printedFiles() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(pdf_))
            if (e.path().extension() == ".pdf") files.push_back(e.path());
        return files;
    }

    static std::string pdfText(const fs::path& file) {
        QProcess p;
        p.start(QStringLiteral(VARNEL_PDFTOTEXT),
                {QStringLiteral("-layout"), QString::fromStdString(file.string()), QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext could not read " << file;
            return {};
        }
        return p.readAllStandardOutput().toStdString();
    }

    fs::path dir_, before_, pdf_;
    std::unique_ptr<plat::sys::ScopedRecorder> messages_;
    std::unique_ptr<taxreturn::MDIMain> window_;
};

TEST_F(Yaldor2003, ASingleManIsComputedLeafedThroughAndPrinted) {
    typeSingleMan();

    // F2 computes and shows the summary; Page Down leafs through pages 2 to 8;
    // F2 goes back to the page being edited.
    press(Qt::Key_F2);
    ASSERT_FALSE(window_->editingMode());
    EXPECT_TRUE((*messages_)->shown().empty()) << (*messages_)->last().text;
    EXPECT_EQ(out().CurrentPage(), 1);
    EXPECT_EQ(out().Main().MasMagiaM, 15429);
    EXPECT_EQ(out().Hishuv().MMAS_TTL, 20316);
    EXPECT_EQ(window_->windowTitle().toStdString(), "ג.ט.ק. 2003 - דוד לוי - חישוב יחיד");
    for (int page = 2; page <= 8; ++page) {
        press(Qt::Key_PageDown);
        EXPECT_EQ(out().CurrentPage(), page);
    }
    press(Qt::Key_F2);
    EXPECT_TRUE(window_->editingMode());
    EXPECT_EQ(gNishumInput->CurrentPage(), 1);

    // The computation on the recording printer: pages 1 to 7 in one job.
    {
        plat::print::RecordingJobs jobs;
        ASSERT_TRUE(printComputation(false));
        ASSERT_EQ(jobs.jobs().size(), 1u);
        const Recording& job = jobs.last();
        EXPECT_TRUE(has(rowOf(job, kSummaryTax), "15,429"));
        ASSERT_TRUE(holds(job, kBrackets));
        const double brackets = job.find(kBrackets).front().row;
        EXPECT_TRUE(has(rowOf(job, "סה\"כ", brackets), "20,316"));
        EXPECT_TRUE(holds(job, kIncomes));
        for (const char* absent : {kDeductions, kSpecialRates, kPayments, kBL}) EXPECT_FALSE(holds(job, absent)) << absent;
    }

    // The same to the PDF printer.
    ASSERT_TRUE(printComputation(false));
    const auto files = printedFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string text = pdfText(files[0]);
    EXPECT_NE(text.find("15,429"), std::string::npos) << text;
    EXPECT_NE(text.find("20,316"), std::string::npos) << text;
    // The letterhead's taxpayer name is not bold in this edition (the
    // page's title is, so the reading tells the weights apart).
    const auto name = testsupport::pdfTextFace(files[0], "דוד לוי");
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->bold) << name->family;
    const auto title = testsupport::pdfTextFace(files[0], "חישוב המס המגיע לשנת");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->bold) << title->family;
    EXPECT_TRUE((*messages_)->shown().empty()) << (*messages_)->last().text;
}

// The computation and the national-insurance page ticked together print
// the computation, pages 1 to 7, in one job, and then page 8 in a job of its
// own.
TEST_F(Yaldor2003, ComputationAndNationalInsuranceTickedPrintEachAsADocumentOfItsOwn) {
    typeSingleMan();
    plat::print::RecordingJobs jobs;
    ASSERT_TRUE(printComputation(true));
    ASSERT_EQ(jobs.jobs().size(), 2u);
    const Recording& job = *jobs.jobs()[0];
    EXPECT_TRUE(holds(job, kIncomes));
    EXPECT_TRUE(holds(job, kBrackets));
    EXPECT_TRUE(holds(job, "5. זיכויים ממס"));
    EXPECT_FALSE(holds(job, kBL));
    const Recording& bl = *jobs.jobs()[1];
    EXPECT_TRUE(holds(bl, kBL));
    EXPECT_FALSE(holds(bl, kIncomes));
    EXPECT_EQ(out().Main().MasMagiaM, 15429);
    EXPECT_TRUE(window_->editingMode());
}

// Each result page shows a scroll bar only where it does not fit the window.
TEST_F(Yaldor2003, AResultPageScrollsOnlyWhereItDoesNotFit) {
    typeSingleMan();
    press(Qt::Key_F2);
    ASSERT_FALSE(window_->editingMode());
    for (int page = 1; page <= 8; ++page) {
        if (page > 1) press(Qt::Key_PageDown);
        ASSERT_EQ(out().CurrentPage(), page);
        QTest::qWait(20);
        const lib::ui::ResultForm* shown = nullptr;
        for (const lib::ui::ResultForm* f : window_->findChildren<lib::ui::ResultForm*>())
            if (f->isVisible()) shown = f;
        ASSERT_NE(shown, nullptr) << page;
        for (const std::string& fault : testsupport::needlessScrollBars(shown->window()))
            ADD_FAILURE() << "page " << page << ": " << fault;
    }
}

// A computation refused with error 6 leaves the window editing under the
// caption it had, not the caption the failed pass gave it.
TEST_F(Yaldor2003, AComputationRefusedAsTooLargeGivesBackTheEditingCaption) {
    typeSingleMan();
    const std::string editing = window_->windowTitle().toStdString();
    // Payments that no balance can hold: the pass fails at its summary.
    gNishumInput->Tashlumim().TTLM = 2'000'000'000;
    gNishumInput->Tashlumim().TTLF = 2'000'000'000;
    gNishumInput->Tashlumim().TTL = 2'000'000'000;
    press(Qt::Key_F2);
    ASSERT_FALSE((*messages_)->shown().empty());
    EXPECT_NE((*messages_)->last().text.find("המספר גדול מדי"), std::string::npos) << (*messages_)->last().text;
    EXPECT_TRUE(window_->editingMode());
    EXPECT_EQ(window_->windowTitle().toStdString(), editing);
}

// The what-if question of the business income that leaves a balance typed:
// with a salary whose tax alone is above the balance there is no answer; a
// higher balance is answered, and Update writes the income into the return.
TEST_F(Yaldor2003, TheWhatIfDialogAnswersFromTheComputation) {
    typeSingleMan();
    ASSERT_TRUE(inWhatIf(taxreturn::dlgSim::SimIncomeForBalance, [](taxreturn::dlgSim::SimDialog& d) {
        EXPECT_FALSE(d.ShowSim(10000));  // the salary's tax is already 15,429
        EXPECT_FALSE(d.cmdUpdate->isEnabled());
        ASSERT_TRUE(d.ShowSim(30000));
        EXPECT_EQ(d.lblResult->text().toStdString(), "46,620");
        d.cmdUpdate_Click();
    }));
    EXPECT_EQ(gNishumInput->Yegia().N150, 46620);
    EXPECT_EQ(gNishumInput->Yegia().TTLM, 146620);
    ASSERT_FALSE((*messages_)->shown().empty());
    EXPECT_EQ((*messages_)->shown().front().text.find("לא ניתן להגיע ליתרת התשלום הנדרשת"), 0u)
        << (*messages_)->shown().front().text;
}

// A what-if run the computation refuses (a balance of 900,000,000 wanted) is
// told as F2 tells a refusal: "שגיאה 6:" and what exceeded its bound, under
// the program's title; the return stays as typed.
TEST_F(Yaldor2003, AWhatIfRunTheComputationRefusesIsToldAsF2TellsIt) {
    typeSingleMan();
    const int32_t income = gNishumInput->Yegia().N150;
    ASSERT_TRUE(inWhatIf(taxreturn::dlgSim::SimIncomeForBalance, [&](taxreturn::dlgSim::SimDialog& d) {
        (*messages_)->clear();
        EXPECT_FALSE(d.ShowSim(900'000'000));
        EXPECT_FALSE(d.cmdUpdate->isEnabled());
        d.cmdCancel_Click();
    }));
    ASSERT_EQ((*messages_)->shown().size(), 1u);
    const plat::sys::Message& told = (*messages_)->last();
    EXPECT_EQ(told.text.rfind("שגיאה 6: ", 0), 0u) << told.text;
    EXPECT_EQ(told.title, lib::ui::programTitle());
    EXPECT_EQ(told.title, "סולרן");
    EXPECT_EQ(gNishumInput->Yegia().N150, income);
}

// The interest recomputed on page 1 to a date at which it is beyond the range
// of an amount: the page keeps its figures and its date, on screen and in print.
TEST_F(Yaldor2003, AnInterestDateBeyondTheRangeLeavesPageOneAsItWas) {
    typeSingleMan();
    ASSERT_TRUE(gNishumInput->GoPage(2));
    gNishumInput->Page(2).form()->setText("N158", "1000000000");
    press(Qt::Key_F2);
    ASSERT_TRUE((*messages_)->shown().empty()) << (*messages_)->last().text;
    ASSERT_FALSE(window_->editingMode());
    auto& page = dynamic_cast<taxreturn::CMainScreen&>(out().Main());
    ASSERT_GT(page.Ribit, 0);
    testsupport::expectInterestTo2099Refused(page, 2003, **messages_);
}

}  // namespace
}  // namespace multiyear
