// The form-6111 main window as the user works it: amounts typed and left,
// totals on other pages, refused entries, the display sizes, saving, leaving,
// the print dialog and the list of stored reports.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "form6111/core/cRes.h"
#include "form6111/ui/frmMain.h"
#include "form6111/ui/frmNishomList.h"
#include "form6111/ui/frmPrint.h"
#include "platform/print/recording.h"
#include "tests/form6111_core/fixture.h"
#include "tests/support/qt_app.h"

namespace form6111::test {
namespace {

using plat::sys::Answer;

void settle() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

class Window : public StoredReports {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        StoredReports::SetUp();
        window_ = std::make_unique<frmMain>(*report_, *db_);
        window_->Form_Load("000000018");
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        settle();
    }
    void TearDown() override {
        messages_->script({Answer::No});
        window_.reset();
        settle();
        StoredReports::TearDown();
    }
    // Types into a box and leaves it with Tab, as the user does.
    void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        settle();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }
    std::string caption() const { return window_->windowTitle().toStdString(); }

    std::unique_ptr<frmMain> window_;
};

TEST_F(Window, TypedAmountsFormatAndTotalOnOtherPages) {
    EXPECT_EQ(caption(), "טופס 6111, תיק 000000018 (1/10)");
    QLineEdit* b = window_->page(1)->amountBox("1010");
    typeInto(b, "50.000a1");  // "." and letters never reach the box
    EXPECT_EQ(b->text(), "500,001");
    EXPECT_EQ(window_->page(1)->labelOf("lblTTLHachMech")->text(), "500,001");
    EXPECT_EQ(window_->page(4)->labelOf("lblTTLRevHef")->text(), "500,001");
    EXPECT_EQ(window_->page(5)->labelOf("lblTTLYisumHor")->text(), "500,001");
    EXPECT_EQ(window_->page(7)->findChild<QLabel*>("lblTik(8)")->text(), "8");
    // A picture of the window for a person to look at, when a folder is named.
    if (const QByteArray dir = qgetenv("FORM6111_SHOTS"); !dir.isEmpty()) {
        window_->grab().save(QString::fromLocal8Bit(dir) + "/page1.png");
        window_->ShowPage(5);
        window_->grab().save(QString::fromLocal8Bit(dir) + "/page5.png");
    }
}

TEST_F(Window, ARefusedAmountKeepsTheFocus) {
    QLineEdit* b = window_->page(1)->amountBox("1015");
    b->setFocus();
    settle();
    b->setText("1-2");
    report_->box(*report_->find("1015")) = "1-2";
    QTest::keyClick(b, Qt::Key_Tab);
    settle();
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_EQ(messages_->last().text, "נא להזין סכום מספרי חיובי או שלילי");
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(window_->page(1)->labelOf("lblTTLHachMech")->text(), "שגיאה !!!");
    // Save finds the box, says so and writes nothing.
    messages_->clear();
    EXPECT_FALSE(window_->SaveNishom());
    report_->setText("txtTZ", "000000018");
    window_->page(1)->refresh();
    EXPECT_FALSE(window_->SaveNishom());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 0);
}

TEST_F(Window, PagesTurnAndTheCaptionFollows) {
    window_->Form_KeyDown(34, 0);
    window_->Form_KeyDown(34, 0);
    EXPECT_EQ(window_->CurrentPage(), 3);
    EXPECT_EQ(caption(), "טופס 6111, תיק 000000018 (3/10)");
    EXPECT_TRUE(window_->page(3)->isVisible());
    EXPECT_FALSE(window_->page(1)->isVisible());
    window_->action("GOTO_MH")->trigger();
    EXPECT_EQ(window_->CurrentPage(), 9);
    window_->ShowPage(10);
    window_->Form_KeyDown(34, 0);
    EXPECT_EQ(window_->CurrentPage(), 10);
    window_->ShowPage(1);
    window_->Form_KeyDown(33, 0);
    EXPECT_EQ(window_->CurrentPage(), 1);
    // Leaving the last box of page 1 turns to page 2.
    typeInto(window_->page(1)->amountBox("1450"), "3");
    EXPECT_EQ(window_->CurrentPage(), 2);
}

TEST_F(Window, SizesPlaceEveryControlFromTheLayout) {
    auto places = [&] {
        std::vector<QRect> r;
        for (int n = 1; n <= kPageCount; ++n)
            for (auto* w : window_->page(n)->findChildren<QWidget*>()) r.push_back(w->geometry());
        return r;
    };
    window_->ChangeRes(3);
    const auto large = places();
    const QRect box3 = window_->page(2)->amountBox("2005")->geometry();
    window_->ChangeRes(2);
    EXPECT_NEAR(window_->page(2)->amountBox("2005")->width(), box3.width() * 0.75, 1);
    window_->ChangeRes(1);
    EXPECT_NEAR(window_->page(2)->amountBox("2005")->width(), box3.width() * 0.5, 1);
    window_->ChangeRes(3);
    EXPECT_EQ(places(), large);
}

TEST_F(Window, ExitWithARefusedSaveKeepsTheWindow) {
    // The identity number is missing: Yes saves nothing and the window stays.
    messages_->script({Answer::Yes});
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(messages_->last().text, "לא ניתן לשמור ללא מס' ת.ז.,\nהכנס מס' ת.ז. ושמור");
    messages_->script({Answer::Cancel});
    EXPECT_FALSE(window_->close());
    // With the key it saves and closes.
    typeInto(window_->page(1)->headerBox("txtTZ"), "18");
    EXPECT_EQ(window_->page(1)->headerBox("txtTZ")->text(), "000000018");
    messages_->script({Answer::Yes});
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 1);
    EXPECT_EQ(messages_->last().text, "נתוני נישום נשמרו בהצלחה");
}

TEST_F(Window, PrintDialogMakesOneJobPerPage) {
    plat::print::RecordingJobs jobs;
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    {
        frmPrint dlg(*report_, window_.get());
        dlg.cmdPrint_Click();
        ASSERT_EQ(jobs.jobs().size(), 10u);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(jobs.jobs()[size_t(i)]->jobName, "טופס 6111 עמוד " + std::to_string(i + 1));
    }
    {
        frmPrint dlg(*report_, window_.get());
        dlg.chkPage->setChecked(true);
        dlg.cmbPage->setCurrentIndex(6);
        EXPECT_FALSE(dlg.chkRev->isChecked());
        dlg.cmdPrint_Click();
        ASSERT_EQ(jobs.jobs().size(), 11u);
        EXPECT_EQ(jobs.last().jobName, "טופס 6111 עמוד 7");
    }
    {
        // A printer that cannot open: the message, the dialog stays, the size is kept.
        const int before = gRes().rRes;
        jobs.failOpening("no printer");
        frmPrint dlg(*report_, window_.get());
        dlg.cmdPrint_Click();
        EXPECT_EQ(messages_->last().text, "תקלה בהדפסה,\nבדוק את המדפסת ונסה שנית");
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(gRes().rRes, before);
    }
}

TEST_F(Window, ListOpensAndDeletesStoredReports) {
    {
        frmNishomList list(window_->program(), window_.get());
        list.btnOpen_Click();
        EXPECT_EQ(messages_->last().text, "לא נבחר אף נישום לפתיחה");
    }
    report_->setText("txtTZ", "000000018");
    report_->setText("txtShem", "כהן");
    report_->box(*report_->find("1010")) = "900";
    ASSERT_TRUE(window_->SaveNishom());
    window_->ClearFields(false);
    EXPECT_EQ(window_->page(1)->amountBox("1010")->text(), "");
    {
        frmNishomList list(window_->program(), window_.get());
        list.onOpened = [&] { window_->refreshAll(); };
        list.btnOpen_Click();
    }
    window_->CalcTTLS();
    EXPECT_EQ(window_->page(1)->amountBox("1010")->text(), "900");
    EXPECT_EQ(window_->page(4)->labelOf("lblTTLRevHef")->text(), "900");
    {
        frmNishomList list(window_->program(), window_.get());
        messages_->script({Answer::No});
        list.btnDelete_Click();
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 1);
        messages_->script({Answer::Yes});
        list.btnDelete_Click();
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 0);
    }
}

}  // namespace
}  // namespace form6111::test
