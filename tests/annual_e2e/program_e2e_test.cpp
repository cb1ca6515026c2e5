// The whole program on a couple's return: typed, computed, the result pages
// leafed through, a what-if question asked, and the data and computation
// printed through the print dialog to a PDF holding the tax the screen shows.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/pages/mdlFunction.h"
#include "annual/results/pages/NishumOutput.h"
#include "annual/results/ui/dlgSim.h"
#include "annual/results/ui/frmPrint.h"
#include "e2e_fixture.h"
#include "platform/print/printer.h"
#include "lib/ui/ResultForm.h"
#include "platform/ui/masked_edit.h"
#include "tests/support/scroll_bars.h"

namespace e2e_test {
namespace {

using taxreturn::mdlFunction::FormatSum;

// A married couple, both earning: he in business and on salary, she on salary.
const Typed kCouple[] = {
    {1, "IDM", "123456782"}, {1, "LastNameM", "לוי"},   {1, "FirstNameM", "דוד"},
    {1, "IDF", "000000018"}, {1, "LastNameF", "לוי"},   {1, "FirstNameF", "רחל"},
    {2, "N150", "150000"},   {2, "N158", "60000"},     {2, "N172", "190000"},
    {6, "N260_3", "1"},      {8, "N042M", "8000"},     {8, "N042F", "9000"},
    {8, "MikdamotM", "20000"},
};
const Clicked kCoupleClicks[] = {
    {1, "isMale"}, {1, "isNasuy"}, {9, "isMeAndBZ"}, {9, "isTlutNo"}};

class WholeProgram : public ProgramTest {};

TEST_F(WholeProgram, ACoupleIsComputedAskedWhatIfAndPrinted) {
    typeReturn(kCouple, kCoupleClicks);
    EXPECT_TRUE(shown().empty()) << shown().front().text;

    // Compute: result page 1 with each spouse's tax due.
    press(Qt::Key_F2);
    ASSERT_FALSE(w().editingMode());
    ASSERT_EQ(w().output().CurrentPage(), 1);
    const annual::CMain& main = w().output().Main();
    ASSERT_GT(main.MasMagiaM, 0);
    ASSERT_GT(main.MasMagiaF, 0);
    const std::string taxM = resultLabel("MasMagiaM"), taxF = resultLabel("MasMagiaF");
    const std::string balance = resultLabel("MasLetashlumTTL");
    const std::string balanceToday = resultLabel("Itra");  // with interest and linkage to today
    EXPECT_EQ(taxM, FormatSum(main.MasMagiaM));
    EXPECT_EQ(taxF, FormatSum(main.MasMagiaF));
    EXPECT_EQ(balance, FormatSum(main.MasLetashlumTTL));
    EXPECT_EQ(balanceToday, FormatSum(main.Itra));
    // Incomes from personal exertion without dependence: each spouse is
    // assessed on his own.
    EXPECT_EQ(caption(), "ג.ט.ק. 2019 - דוד לוי - חישוב נפרד");
    EXPECT_TRUE(shown().empty()) << shown().front().text;

    // Leaf through the result pages; there is none after the eighth.
    for (int page = 2; page <= 9; ++page) {
        press(Qt::Key_PageDown);
        EXPECT_EQ(w().output().CurrentPage(), std::min(page, 8));
    }
    press(Qt::Key_F2);
    ASSERT_TRUE(w().editingMode());
    EXPECT_EQ(w().input().CurrentPage(), 9);

    // What if his business income grew by 10,000: the balance today before
    // and after; cancelled, the return keeps its income.
    const bool asked = withDialog<annual::dlgSim::SimDialog>(
        [&] { trigger("mnuIncomeChange"); },
        [&](annual::dlgSim::SimDialog& d) {
            EXPECT_EQ(d.windowTitle(), "שינויים בהכנסה");
            // On a loaded machine the desktop may hand the focus over a little later.
            (void)QTest::qWaitFor([&] { return d.txtSum->hasFocus(); }, 60000);
            EXPECT_TRUE(d.txtSum->hasFocus());
            typeKeys("10000");
            press(Qt::Key_Return);  // Calculate is the default button
            EXPECT_EQ(d.lblItraSum->text().toStdString(), balanceToday);
            EXPECT_EQ(d.lblHefresh->text(), "תשלום (החזר) מס עקב תוספת (גריעת) הכנסה בסך 10,000");
            EXPECT_FALSE(d.lblHefreshSum->text().isEmpty());
            EXPECT_NE(d.lblResult->text().toStdString(), balanceToday);
            EXPECT_TRUE(d.cmdUpdate->isEnabled());
            press(Qt::Key_Escape);
        });
    ASSERT_TRUE(asked);
    EXPECT_EQ(w().input().Yegia().N150, 150000);
    EXPECT_EQ(w().input().Yegia().TTLM, 210000);
    EXPECT_TRUE(w().input().Klaliim().isShown());

    // Print the data pages and the computation on the PDF printer.
    const bool printed = withDialog<annual::frmPrint>(
        [&] { press(Qt::Key_P, Qt::ControlModifier); },
        [&](annual::frmPrint& d) {
            d.cmbPrinters->setFocus();
            press(Qt::Key_End);
            ASSERT_EQ(d.cmbPrinters->currentText(), plat::print::kPdfPrinterName);
            clickIndicator(d.chkDetails);
            clickIndicator(d.chkCalc);
            press(Qt::Key_Return);
        });
    ASSERT_TRUE(printed);
    EXPECT_TRUE(shown().empty()) << shown().front().text;
    const auto files = printedFiles();
    ASSERT_EQ(files.size(), 2u);  // one job each, data pages first
    const std::string data = pdfText(files[0]), computation = pdfText(files[1]);
    for (const char* figure : {"150: 150,000", "158: 60,000", "172: 190,000", "042: 17,000"})
        EXPECT_NE(data.find(onPaper(figure)), std::string::npos) << figure;
    EXPECT_NE(computation.find(unspaced("חישוב המס המגיע לשנת")), std::string::npos);
    // The rows of the summary: the spouse's column on the left, the registered
    // spouse's right of it, the caption at the right end.
    EXPECT_EQ(rowEndingWith(computation, "מס מגיע"), onPaper(taxF) + onPaper(taxM) + unspaced("מס מגיע"));
    EXPECT_EQ(rowEndingWith(computation, "יתרת מס משותפת לתשלום"),
              onPaper(balance) + unspaced("יתרת מס משותפת לתשלום"));
    EXPECT_EQ(data.find(onPaper(taxM)), std::string::npos);
}

// A single resident man on salary, with donations, worked by hand from the
// 2019 figures: 120,000 in the brackets, 7,572 + 4,603 + 20 % x 11,400
// (2,280) = 14,455; credits 2.25 points x 2,616 = 5,886 and 35 % x 2,000 of
// donations = 700 (within 30 % of his income); tax due 14,455 - 6,586 = 7,869;
// 12,000 withheld leaves 4,131 to refund.
const Typed kSingle[] = {
    {1, "IDM", "123456782"}, {1, "LastNameM", "כהן"}, {1, "FirstNameM", "יוסף"},
    {2, "N158", "120000"},   {7, "N037", "2000"},     {8, "N042M", "12000"},
};
const Clicked kSingleClicks[] = {{1, "isMale"}, {1, "isRavak"}, {9, "isMe"}};

TEST_F(WholeProgram, ASingleReturnShowsAndPrintsTheTaxWorkedByHand) {
    typeReturn(kSingle, kSingleClicks);
    residentThenCompute();
    EXPECT_EQ(caption(), "ג.ט.ק. 2019 - יוסף כהן - חישוב יחיד");
    EXPECT_EQ(resultLabel("MasMagiaM"), "7,869");
    EXPECT_EQ(resultLabel("MasLetashlumTTL"), "4,131-");

    const bool printed = withDialog<annual::frmPrint>(
        [&] { press(Qt::Key_P, Qt::ControlModifier); },
        [&](annual::frmPrint& d) {
            d.cmbPrinters->setFocus();
            press(Qt::Key_End);
            ASSERT_EQ(d.cmbPrinters->currentText(), plat::print::kPdfPrinterName);
            clickIndicator(d.chkCalc);
            press(Qt::Key_Return);
        });
    ASSERT_TRUE(printed);
    const auto files = printedFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string computation = pdfText(files[0]);
    EXPECT_EQ(rowEndingWith(computation, "מס מגיע"), onPaper("7,869") + unspaced("מס מגיע"));
    EXPECT_EQ(rowEndingWith(computation, "יתרת מס משותפת לתשלום"),
              onPaper("4,131-") + unspaced("יתרת מס משותפת לתשלום"));
}

// Each result page of the couple's return shows a scroll bar only where it
// does not fit the window.
TEST_F(WholeProgram, AResultPageScrollsOnlyWhereItDoesNotFit) {
    typeReturn(kCouple, kCoupleClicks);
    press(Qt::Key_F2);
    ASSERT_FALSE(w().editingMode());
    for (int page = 1; page <= 8; ++page) {
        if (page > 1) press(Qt::Key_PageDown);
        ASSERT_EQ(w().output().CurrentPage(), page);
        QTest::qWait(20);
        const lib::ui::ResultForm* shownPage = nullptr;
        for (const lib::ui::ResultForm* f : w().findChildren<lib::ui::ResultForm*>())
            if (f->isVisible()) shownPage = f;
        ASSERT_NE(shownPage, nullptr) << page;
        for (const std::string& fault : testsupport::needlessScrollBars(shownPage->window()))
            ADD_FAILURE() << "page " << page << ": " << fault;
    }
}

// A computation refused with error 6 leaves the window editing under the
// caption it had, not the one the failed pass named its mode in.
TEST_F(WholeProgram, AComputationRefusedAsTooLargeGivesBackTheEditingCaption) {
    typeReturn(kCouple, kCoupleClicks);
    const std::string editing = caption();
    w().input().Yegia().N150 = 2'000'000'000;
    w().input().Yegia().N172 = 2'000'000'000;
    press(Qt::Key_F2);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().text.rfind("שגיאה 6:", 0), 0u) << shown().back().text;
    EXPECT_TRUE(w().editingMode());
    EXPECT_EQ(caption(), editing);
}

}  // namespace
}  // namespace e2e_test
