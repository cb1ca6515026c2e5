// The form-6111 main window as the user works it: amounts typed and left,
// totals on other pages, refused entries, the display sizes, saving, leaving,
// the print dialog and the list of stored reports.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QApplication>

#include <cmath>
#include <map>
#include <optional>

#include "form6111/core/PageImage.h"
#include "form6111/core/cRes.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "form6111/ui/frmMain.h"
#include "form6111/ui/frmNishomList.h"
#include "form6111/ui/frmPrint.h"
#include "platform/print/qt_printer.h"
#include "platform/print/recording.h"
#include "tests/form6111_core/fixture.h"
#include "tests/support/busy_file.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_app.h"
#include "tests/support/save_question.h"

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

// Every box of page 1 entered and left with Tab, as a user tabbing through.
void tabThrough(PageView* page) {
    for (auto* b : page->findChildren<QLineEdit*>()) {
        if (!b->isEnabled() || b->objectName() == "txtAlutMech(10)") continue;  // the last box turns the page
        b->setFocus();
        settle();
        QTest::keyClick(b, Qt::Key_Tab);
        settle();
    }
}

// A report opened by typing its file number on page 1: every page shows it at
// once, tabbing through the boxes changes nothing, and saving stores it as it was.
TEST_F(Window, AReportOpenedByItsFileNumberIsShownAndSavedUnchanged) {
    program_->ClearFields();
    report_->setText("txtTZ", "000000018");
    report_->setText("txtTik", "000000026");
    report_->setText("txtShem", "כהן");
    report_->box(*report_->find("1010")) = "900";
    report_->box(*report_->find("3510")) = "40";
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    window_->ClearFields(false);
    PageView* p1 = window_->page(1);
    typeInto(p1->amountBox("1015"), "5");  // typed on the new report before its key
    typeInto(p1->headerBox("txtTZ"), "18");
    EXPECT_EQ(p1->headerBox("txtTik")->text(), "000000018");
    QLineEdit* tik = p1->headerBox("txtTik");
    tik->setFocus();
    settle();
    tik->selectAll();
    QTest::keyClicks(tik, "26");
    QTest::keyClick(tik, Qt::Key_Tab);
    settle();
    EXPECT_EQ(tik->text(), "000000026");
    EXPECT_EQ(p1->headerBox("txtShem")->text(), "כהן");
    EXPECT_EQ(p1->amountBox("1010")->text(), "900");
    EXPECT_EQ(p1->amountBox("1015")->text(), "");
    EXPECT_EQ(window_->page(3)->amountBox("3510")->text(), "40");
    EXPECT_EQ(caption(), "טופס 6111, כהן, תיק 000000026 (1/10)");
    tabThrough(p1);
    EXPECT_EQ(p1->headerBox("txtShem")->text(), "כהן");
    EXPECT_EQ(p1->amountBox("1010")->text(), "900");
    ASSERT_TRUE(window_->SaveNishom());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails WHERE Shem = 'כהן' AND Tik = '000000026'"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields"), 2);
    EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE ID = '1010'"), 900);
    EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE ID = '3510'"), 40);
}

// The report on the screen saved with 5,000 in box 1010; another copy of the
// program opens it and stores 7,000. The screen's Ctrl+S asks, naming the
// report and saying that the stored one is not what the screen read; Enter
// (No) leaves 7,000 stored and says so, the screen still showing 5,000; Yes
// stores the screen's 5,000. The other copy then deletes the report: the
// screen's Ctrl+S asks before storing it again, and No leaves it deleted.
TEST_F(Window, ASaveOverAReportAnotherCopyChangedOrDeletedAsksAndSaysWhatNoLeft) {
    window_->ClearFields(false);
    PageView* p1 = window_->page(1);
    typeInto(p1->headerBox("txtTZ"), "18");
    ASSERT_EQ(p1->headerBox("txtTik")->text(), "000000018");
    typeInto(p1->amountBox("1010"), "5000");
    ASSERT_TRUE(window_->SaveNishom());
    testsupport::expectSaveQuestion({
        .changeStored =
            [&] {
                cDB db(dir_);
                cTTLS ttls;
                Report report(ttls);
                Program other(report, db);
                ASSERT_TRUE(other.Open("000000018", "000000018"));
                report.box(*report.find("1010")) = "7000";
                report.leaveAmount(*report.find("1010"));
                ASSERT_EQ(other.SaveNishom(), SaveOutcome::Saved);
            },
        .deleteStored = [&] { ASSERT_TRUE(cDB(dir_).Delete("000000018", "000000018")); },
        .save = [&] { testsupport::pressSave(window_.get()); },
        .stored =
            [&] {
                if (rows("SELECT count(*) FROM tblDetails WHERE Tik = '000000018'") == 0) return std::string("(none)");
                return std::to_string(rows("SELECT Value FROM tblFields WHERE ID = '1010'"));
            },
        .onScreen = [&] { return p1->amountBox("1010")->text().toStdString(); },
        .storedByOther = "7000",
        .storedFromScreen = "5000",
        .storedWhenDeleted = "(none)",
        .shownOnScreen = "5,000",
        .question = "דוח של תיק 000000018, ת.ז. 000000018 שמור בקובץ הנתונים ולא נפתח במסך כפי שהוא שמור כעת.\n"
                    "להחליף אותו בדוח שעל המסך?\n(הדוח השמור יימחק)",
        .notSaved = "הדוח שעל המסך לא נשמר, והדוח השמור נשאר כפי שהיה.",
        .saved = "נתוני נישום נשמרו בהצלחה",
        .deletedQuestion = "דוח של תיק 000000018, ת.ז. 000000018 נמחק מקובץ הנתונים לאחר שנפתח במסך "
                           "(בתוכנה אחרת או ברשימה).\nלשמור אותו שוב כפי שהוא על המסך?",
        .deletedNotSaved = "הדוח שעל המסך לא נשמר ונשאר על המסך כפי שהוא; בקובץ הנתונים הוא נשאר מחוק.",
    });
}

// What a box fills into others shows in them at once and is saved as shown.
TEST_F(Window, FilledInNumbersAndAddressAreShownAndKept) {
    window_->ClearFields(false);
    PageView* p1 = window_->page(1);
    typeInto(p1->headerBox("txtTZ"), "18");
    EXPECT_EQ(p1->headerBox("txtTik")->text(), "000000018");
    EXPECT_EQ(p1->headerBox("txtTikMaam")->text(), "000000018");
    EXPECT_EQ(window_->page(6)->findChild<QLabel*>("lblTik(8)")->text(), "8");
    typeInto(p1->headerBox("txtKtovetEsek"), "Herzl 1");
    EXPECT_EQ(p1->headerBox("txtKtovetChesh")->text(), "Herzl 1");
    tabThrough(p1);
    EXPECT_EQ(p1->headerBox("txtTik")->text(), "000000018");
    EXPECT_EQ(p1->headerBox("txtKtovetChesh")->text(), "Herzl 1");
    ASSERT_TRUE(window_->SaveNishom());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails WHERE Tik = '000000018' AND TikMaam = '000000018' "
                   "AND KtovetChesh = 'Herzl 1'"), 1);
}

// A box too long for the form is refused on leaving, naming it, and by Save alike.
TEST_F(Window, AnAmountTooLongIsRefusedOnLeavingAndBySave) {
    QLineEdit* b = window_->page(1)->amountBox("1010");
    typeInto(b, "99999999999999");  // the box holds 13 characters while typed in
    EXPECT_EQ(b->text(), "9,999,999,999,999");
    report_->setText("txtTZ", "000000018");
    window_->refreshAll();
    ASSERT_TRUE(window_->SaveNishom());
    EXPECT_EQ(db_->open(true).scalar("SELECT Value FROM tblFields").toDouble(), 9999999999999.0);
    window_->ClearFields(false);
    ASSERT_TRUE(program_->Open("000000018", "000000018"));
    window_->refreshAll();
    EXPECT_EQ(b->text(), "9,999,999,999,999");
    b->setFocus();
    settle();
    EXPECT_EQ(b->text(), "9999999999999");  // whole while typed in
    report_->box(*report_->find("1010")) = "-9999999999999";  // as another writer could leave it
    QTest::keyClick(b, Qt::Key_Tab);
    settle();
    EXPECT_EQ(messages_->last().text, "הסכום בשדה 1010 ארוך מדי:\nניתן להזין עד 13 ספרות, ובסכום שלילי עד 12 ספרות");
    EXPECT_TRUE(b->hasFocus());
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

// A box whose leaving is refused keeps the focus; the box the user clicked
// meanwhile goes back to its plain look (an amount shown formatted again), so
// that only the box with the focus is drawn in the focus colours, also while
// the focus moves on afterwards.
TEST_F(Window, OnlyTheBoxWithTheFocusIsDrawnInTheFocusColours) {
    PageView* v1 = window_->page(1);
    const std::string focused = "#c0c0ff", plain = "#ffffff";
    auto background = [](QLineEdit* b) { return b->grab().toImage().pixelColor(1, 1).name().toStdString(); };
    QLineEdit* nik = v1->headerBox("txtTikNik");
    QLineEdit* shem = v1->headerBox("txtShem");
    QLineEdit* amount = v1->amountBox("1010");
    typeInto(amount, "1234567");
    for (QLineEdit* clicked : {shem, amount}) {
        SCOPED_TRACE(clicked->objectName().toStdString());
        nik->setFocus();
        settle();
        nik->selectAll();
        QTest::keyClicks(nik, "12345678");  // a wrong check digit for the deductions file
        messages_->clear();
        QTest::mouseClick(clicked, Qt::LeftButton);
        settle();
        ASSERT_EQ(messages_->shown().size(), 1u);
        EXPECT_NE(messages_->last().text.find("תיק ניכויים"), std::string::npos) << messages_->last().text;
        EXPECT_TRUE(nik->hasFocus());
        EXPECT_EQ(background(nik), focused);
        EXPECT_EQ(background(clicked), plain);
        EXPECT_EQ(amount->text().toStdString(), "1,234,567");
    }
    // Mended, the focus moves on: the box left and the one clicked before are plain.
    nik->selectAll();
    QTest::keyClicks(nik, "");
    nik->clear();
    report_->setText("txtTikNik", "");
    QTest::mouseClick(shem, Qt::LeftButton);
    settle();
    EXPECT_TRUE(shem->hasFocus());
    EXPECT_EQ(background(shem), focused);
    for (QLineEdit* b : {nik, amount}) EXPECT_EQ(background(b), plain) << b->objectName().toStdString();
}

// The fixed totals 6666, 100, 7000, 8888, 9000 and 9999 are drawn as the
// other totals: plain Arial in dark red, at their size.
TEST_F(Window, TheFixedTotalsArePlainArialInDarkRed) {
    for (const char* code : {"1010", "7110", "9110"}) {
        report_->box(*report_->find(code)) = "1234567";
        report_->leaveAmount(*report_->find(code));
    }
    window_->refreshAll();
    int seen = 0;
    for (int p = 1; p <= kPageCount; ++p) {
        window_->ShowPage(p);
        settle();
        for (const Total& t : page(p).totals) {
            SCOPED_TRACE(t.name);
            QLabel* l = window_->page(p)->labelOf(t.name);
            ASSERT_NE(l, nullptr);
            ASSERT_FALSE(l->text().isEmpty());
            EXPECT_FALSE(l->font().bold());
            EXPECT_EQ(l->font().family().toStdString(), "Arial");
            EXPECT_DOUBLE_EQ(l->font().pointSizeF(), (p == 5 ? 15 : 15.75) * window_->page(p)->scale());
            const QImage drawn = l->grab().toImage();
            bool red = false;
            for (int y = 0; y < drawn.height() && !red; ++y)
                for (int x = 0; x < drawn.width() && !red; ++x) red = drawn.pixelColor(x, y) == QColor(0xc0, 0, 0);
            EXPECT_TRUE(red);
            ++seen;
        }
    }
    EXPECT_EQ(seen, 6);
}

TEST_F(Window, PagesTurnAndTheCaptionFollows) {
    window_->Form_KeyDown(34, 0);
    window_->Form_KeyDown(34, 0);
    EXPECT_EQ(window_->CurrentPage(), 3);
    EXPECT_EQ(caption(), "טופס 6111, תיק 000000018 (3/10)");
    EXPECT_TRUE(window_->page(3)->isVisible());
    EXPECT_FALSE(window_->page(1)->isVisible());
    window_->action("GOTO_MH")->trigger();
    for (const char* sep : {"mnuSep1", "mnuSep2", "mnuSep3"}) EXPECT_TRUE(window_->findChild<QAction*>(sep)) << sep;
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

// The pages visible now, by number.
std::vector<int> visiblePages(frmMain& w) {
    std::vector<int> shown;
    for (int n = 1; n <= kPageCount; ++n)
        if (w.page(n)->isVisible()) shown.push_back(n);
    return shown;
}

// Clearing from any page shows page 1, and every turning command afterwards
// shows the page the caption names.
TEST_F(Window, ClearShowsPage1FromEveryPageAndTurningMovesTheShownPage) {
    for (int from = 1; from <= kPageCount; ++from) {
        SCOPED_TRACE(from);
        window_->ShowPage(from);
        messages_->script(Answer::Yes);
        window_->action("tbCLEAR")->trigger();
        settle();
        EXPECT_EQ(window_->CurrentPage(), 1);
        EXPECT_EQ(visiblePages(*window_), std::vector<int>{1});
        EXPECT_EQ(caption(), "טופס 6111 (1/10)");
        const std::pair<const char*, int> steps[] = {{"tbNEXT", 2}, {"mnuGotoNext", 3}, {"tbPREV", 2},
                                                     {"mnuGotoPrev", 1}, {"GOTO_MH", 9}, {"tbFIRST", 1},
                                                     {"mnuGotoPart(6)", 6}, {"mnuGotoFirst", 1}};
        for (const auto& [name, page] : steps) {
            window_->action(name)->trigger();
            settle();
            EXPECT_EQ(window_->CurrentPage(), page) << name;
            EXPECT_EQ(visiblePages(*window_), std::vector<int>{page}) << name;
        }
    }
}

// A paste or a drop longer than an amount box takes is refused whole with
// the box's message, never cut; one that fits is taken, its separators dropped.
TEST_F(Window, APasteOrDropTooLongForAnAmountBoxIsRefusedNotCut) {
    QLineEdit* b = window_->page(1)->amountBox("1010");
    typeInto(b, "42");
    b->setFocus();
    settle();
    b->selectAll();
    QGuiApplication::clipboard()->setText("12345678901234567890");
    b->paste();  // as the box's menu pastes
    settle();
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_EQ(messages_->last().text, "הסכום בשדה 1010 ארוך מדי:\nניתן להזין עד 13 ספרות, ובסכום שלילי עד 12 ספרות");
    EXPECT_EQ(b->text(), "42");
    EXPECT_EQ(report_->box(*report_->find("1010")), "42");

    messages_->clear();
    QMimeData data;
    data.setText("98765432109876543210");
    b->selectAll();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &enter);
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &move);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &drop);
    settle();
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_EQ(messages_->last().text, "הסכום בשדה 1010 ארוך מדי:\nניתן להזין עד 13 ספרות, ובסכום שלילי עד 12 ספרות");
    EXPECT_EQ(report_->box(*report_->find("1010")), "42");

    // A shown amount of the greatest length, pasted: taken whole.
    messages_->clear();
    b->selectAll();
    QGuiApplication::clipboard()->setText("1,234,567,890,123");
    b->paste();
    settle();
    EXPECT_TRUE(messages_->shown().empty());
    QTest::keyClick(b, Qt::Key_Tab);
    settle();
    EXPECT_EQ(b->text(), "1,234,567,890,123");
    // Typing still stops at the box's limit.
    typeInto(window_->page(1)->amountBox("1015"), "99999999999999");
    EXPECT_EQ(window_->page(1)->amountBox("1015")->text(), "9,999,999,999,999");
}

// The list's open of a report that cannot be read (another program holding
// the file, the user not waiting): the message, the list stays, and the
// report on screen is unchanged; the list itself, unread, is not shown.
TEST_F(Window, AListedReportThatCannotBeReadLeavesTheScreen) {
    using namespace std::chrono_literals;
    report_->setText("txtTZ", "000000018");
    report_->setText("txtShem", "שמור");
    report_->box(*report_->find("1010")) = "900";
    report_->box(*report_->find("1015")) = "77";
    ASSERT_TRUE(window_->SaveNishom());
    window_->ClearFields(false);
    typeInto(window_->page(1)->headerBox("txtShem"), "AB");
    typeInto(window_->page(1)->amountBox("1010"), "5");
    auto expectScreen = [&](const char* why) {
        SCOPED_TRACE(why);
        EXPECT_EQ(window_->page(1)->headerBox("txtShem")->text(), "AB");
        EXPECT_EQ(window_->page(1)->headerBox("txtTik")->text(), "");
        EXPECT_EQ(window_->page(1)->amountBox("1010")->text(), "5");
        EXPECT_EQ(window_->page(1)->amountBox("1015")->text(), "");
        EXPECT_EQ(window_->page(4)->labelOf("lblTTLRevHef")->text(), "5");
    };
    expectScreen("typed");

    // Held while the list opens a report.
    testsupport::BusyWait wait(100ms);
    {
        frmNishomList list(window_->program(), plat::db::Database::openForReading(db_->path()), window_.get());
        auto answers = std::make_shared<testsupport::BusyAnswers>();
        auto previous = plat::sys::setMessages(answers);
        auto other = db_->open();
        other.executeScript("BEGIN EXCLUSIVE");
        list.btnOpen_Click();
        other.executeScript("COMMIT");
        plat::sys::setMessages(previous);
        ASSERT_EQ(answers->shown.size(), 2u);
        EXPECT_EQ(answers->shown[1].text,
                  CouldNotReadText("000000018", "000000018", "מסד הנתונים תפוס בידי תוכנה אחרת, נא לנסות שוב"));
        EXPECT_EQ(list.result(), 0);
        window_->refreshAll();
        expectScreen("busy");
    }
    // The list itself while another program holds the file: asked, told, no list.
    {
        auto answers = std::make_shared<testsupport::BusyAnswers>();
        auto previous = plat::sys::setMessages(answers);
        auto other = db_->open();
        other.executeScript("BEGIN EXCLUSIVE");
        window_->OpenList();
        other.executeScript("COMMIT");
        plat::sys::setMessages(previous);
        ASSERT_EQ(answers->shown.size(), 2u);
        EXPECT_EQ(answers->shown[1].text, "לא ניתן לקרוא את רשימת הנישומים מקובץ הנתונים Femtar10.VLX:\n"
                                          "מסד הנתונים תפוס בידי תוכנה אחרת, נא לנסות שוב");
        expectScreen("no list");
    }
}

// Every kind of value an older file or another tool may hold, stored in each
// column of report B (the columns read from the file's own layout, so that a
// column added later is covered too). B opened from the list or by typing its
// file number either opens and is saved back as it was stored, or is not put
// on screen: the message names the box, the report on screen stays as it was,
// and saving that report leaves B as stored. What a box takes is given below
// per value; the save after an open is the check that it was taken rightly.
TEST_F(Window, EveryStoredValueOpensAsStoredOrKeepsTheScreenAndTheStoredReport) {
    constexpr const char* kA = "000000018";
    constexpr const char* kB = "000000026";
    const Page& p1 = page(1);
    // B: every text, mark and flag of page 1 filled in, and two amounts.
    program_->ClearFields();
    for (const auto& h : p1.header) report_->setText(h.name, h.maxLength ? "1234" : "ב");
    report_->setText("txtTZ", kA);
    report_->setText("txtTik", kB);
    for (const auto& m : p1.marks) {
        if (!m.detail.empty()) report_->clickMark(m.name, 1);
        for (size_t i = 0; i < m.flagDetails.size(); ++i) report_->clickMark(m.name, int(i));
    }
    report_->box(*report_->find("1010")) = "900";
    report_->box(*report_->find("1015")) = "77";
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    const fs::path stored = dir_ / "B.VLX";
    const fs::path planted = dir_ / "planted.VLX";
    fs::copy_file(db_->path(), stored);

    // A typed on a clear screen, under its own key.
    PageView* v1 = window_->page(1);
    window_->ClearFields(false);
    typeInto(v1->headerBox("txtShem"), "AB");
    typeInto(v1->headerBox("txtTZ"), "18");
    typeInto(v1->amountBox("1010"), "5");
    auto expectA = [&](const char* when) {
        SCOPED_TRACE(when);
        window_->refreshAll();
        EXPECT_EQ(v1->headerBox("txtShem")->text(), "AB");
        EXPECT_EQ(v1->headerBox("txtTZ")->text(), kA);
        EXPECT_EQ(v1->headerBox("txtTik")->text(), kA);
        EXPECT_EQ(v1->headerBox("txtTeur")->text(), "");
        EXPECT_EQ(v1->amountBox("1010")->text(), "5");
        EXPECT_EQ(v1->amountBox("1015")->text(), "");
        EXPECT_EQ(window_->page(4)->labelOf("lblTTLRevHef")->text(), "5");
        for (const auto& m : p1.marks)
            for (size_t i = 0; i < m.options.size(); ++i) EXPECT_EQ(v1->mark(m.name, int(i))->text(), "") << m.name;
        EXPECT_EQ(caption(), "טופס 6111, AB, תיק 000000018 (1/10)");
    };
    expectA("typed");

    // Each stored column and the box that shows it.
    enum class Kind { Text, Mark, Flag, Amount, Code };
    struct Column {
        std::string table, name;
        Kind kind = Kind::Text;
        std::string box;      // as the message names it
        std::string control;  // the text box or the group of marks
        int option = 0;       // a flag's place in its group
        int limit = 0;        // the most characters a text box takes (0: any)
    };
    std::vector<Column> columns;
    for (const char* table : {"tblDetails", "tblFields"})
        for (const auto& c : db_->open(true).columns(table)) {
            // The key selects the report: another value there is another report's key.
            if (c.name == "Tik" || c.name == "TZ") continue;
            Column col{table, c.name, Kind::Code, "", "", 0, 0};
            if (col.table == "tblFields") {
                col.kind = c.name == "Value" ? Kind::Amount : Kind::Code;
                col.box = c.name == "Value" ? "עמוד 1, שדה 1015" : "";  // a code names itself
            }
            for (const auto& h : p1.header)
                if (h.detail == c.name) col = {table, c.name, Kind::Text, "עמוד 1, " + h.title, h.name, 0, h.maxLength};
            for (const auto& m : p1.marks) {
                if (m.detail == c.name) col = {table, c.name, Kind::Mark, "עמוד 1, " + m.title, m.name, 0, 0};
                for (size_t i = 0; i < m.flagDetails.size(); ++i)
                    if (m.flagDetails[i] == c.name)
                        col = {table, c.name, Kind::Flag, "עמוד 1, " + m.title + " - " + m.options[i].caption, m.name,
                               int(i), 0};
            }
            ASSERT_TRUE(col.kind == Kind::Code || !col.box.empty()) << "no box shows " << c.name;
            columns.push_back(col);
        }
    ASSERT_GE(columns.size(), 25u);

    // The values, and what each kind of box takes of them; the rest it refuses:
    // - everywhere: a blob and bytes that are no UTF-8;
    // - a text box: a text longer than the box takes (a number stored in a
    //   text column is a text: "1.0e+300", "Inf", "9223372036854775807");
    // - a mark: a text, Inf, ±1e300, 2^63-1, 1.5, and -1, 12 and the large
    //   numbers, beyond its choices;
    // - a flag: anything but 0, 1 and -1 (the "true" older tools store,
    //   ticked and saved back as 1);
    // - an amount: a text, Inf, ±1e300, 2^63-1 (past 13 digits) and 1.5;
    // - a code: anything but one of the form's codes.
    // SQLite keeps a NaN as NULL, an empty column: it opens as a blank box
    // (an empty text, no choice, a clear flag, no amount) and is saved as the
    // program saves a blank (an empty text, 0, no amount row).
    const std::string kNaN = "?3";
    struct Value {
        std::string name, sql;              // sql: as stored ("?3": bound)
        bool text = false;                  // a text box takes it, when it fits
        bool mark = false;                  // a mark takes it, as no choice
        std::optional<bool> flag;           // a flag takes it: ticked or clear
        std::optional<std::string> amount;  // an amount box takes it: as shown
    };
    const auto no = std::nullopt;
    const std::vector<Value> values{
        {"a text", "'אב'", true, false, no, no},
        {"a blob", "CAST('1015' AS BLOB)", false, false, no, no},
        {"invalid UTF-8", "CAST(X'E0E1' AS TEXT)", false, false, no, no},
        {"1e300", "1e300", true, false, no, no},
        {"-1e300", "-1e300", true, false, no, no},
        {"2^63-1", "9223372036854775807", true, false, no, no},
        {"Inf", "9e999", true, false, no, no},
        {"NaN", kNaN, true, true, false, ""},
        {"1.5", "1.5", true, false, no, no},
        {"-1", "-1", true, false, true, "-1"},
        {"12", "12", true, false, no, "12"},
        {"a date in seconds", "1577836800", true, false, no, "1,577,836,800"},
        {"the last day serial", "2958465", true, false, no, "2,958,465"},
        {"one day past it", "2958466", true, false, no, "2,958,466"},
    };

    // B's row in a table: the amount row is that of 1015.
    const std::string amountRow =
        " AND rowid = " + std::to_string(db_->open(true).scalar("SELECT rowid FROM tblFields WHERE ID = '1015'").toLong());
    auto rowOf = [&](const Column& c) {
        return " WHERE Tik = ?1 AND TZ = ?2" + (c.table == "tblFields" ? amountRow : std::string());
    };
    // Puts `sql` into the column of B in `file`, a fresh copy of the stored B.
    auto plant = [&](const fs::path& file, const Column& c, const std::string& sql) {
        fs::copy_file(stored, file, fs::copy_options::overwrite_existing);
        auto db = plat::db::Database::open(file);
        db.executeScript("PRAGMA ignore_check_constraints = ON; PRAGMA synchronous = OFF");
        const std::string where = rowOf(c);
        plat::db::Params params{kB, kA};
        if (sql == kNaN) params.push_back(std::nan(""));
        if (sql == "DELETE")
            ASSERT_EQ(db.execute("DELETE FROM " + c.table + where, {kB, kA}), 1);
        else
            ASSERT_EQ(db.execute("UPDATE " + c.table + " SET " + plat::db::quoteIdent(c.name) + " = " + sql + where, params),
                      1);
    };
    // The file number typed, then the name clicked: the box the focus goes
    // to holds no number whose own check would stop the save.
    auto openByFileNumber = [&] {
        QLineEdit* tik = v1->headerBox("txtTik");
        tik->setFocus();
        settle();
        tik->selectAll();
        QTest::keyClicks(tik, "26");
        QTest::mouseClick(v1->headerBox("txtShem"), Qt::LeftButton);
        settle();
    };
    auto openFromList = [&] {
        frmNishomList list(window_->program(), plat::db::Database::openForReading(db_->path()), window_.get());
        list.sortBy(true);
        list.btnOpen_Click();
        return list.result();
    };

    // Each column with each value: what SQLite keeps, and whether the box
    // takes it (then: how B reads after a save).
    struct Trial {
        const Column* column;
        const Value* value;
        std::string type, text;       // the value as SQLite keeps it (text: as a text)
        std::optional<std::string> after;  // taken: B's rows after a save
    };
    std::vector<Trial> trials;
    for (const auto& c : columns)
        for (const auto& v : values) {
            SCOPED_TRACE(c.table + "." + c.name + " = " + v.name);
            Trial t{&c, &v, "", "", std::nullopt};
            plant(planted, c, v.sql);
            int length = 0;
            {
                auto db = plat::db::Database::open(planted, true);
                const std::string col = plat::db::quoteIdent(c.name);
                auto rs = db.openRecordset("SELECT typeof(" + col + "), length(" + col + "), CAST(" + col + " AS TEXT) FROM " +
                                               c.table + rowOf(c),
                                           {kB, kA});
                ASSERT_FALSE(rs.eof());
                t.type = rs.field(0).toString();
                length = rs.field(1).isNull() ? 0 : int(rs.field(1).toDouble());
                t.text = rs.field(2).isNull() ? std::string() : rs.field(2).toString();
            }
            // How a save writes the value back, when the box takes it: SQL,
            // or "DELETE" for no amount row.
            std::optional<std::string> back;
            switch (c.kind) {
            case Kind::Text:
                if (v.text && (c.limit == 0 || length <= c.limit)) back = v.sql == kNaN ? "''" : v.sql;
                break;
            case Kind::Mark:
                if (v.mark) back = "0";
                break;
            case Kind::Flag:
                if (v.flag) back = *v.flag ? "1" : "0";
                break;
            case Kind::Amount:
                if (v.amount) back = v.sql == kNaN ? "DELETE" : v.sql;
                break;
            case Kind::Code: break;
            }
            if (back) {
                plant(planted, c, *back);
                t.after = storedRows(planted, kB);
            }
            trials.push_back(std::move(t));
        }

    // Refused, with A on screen.
    for (const auto& t : trials) {
        if (t.after) continue;
        const Column& c = *t.column;
        SCOPED_TRACE(c.table + "." + c.name + " = " + t.value->name);
        plant(db_->path(), c, t.value->sql);
        const std::string box = c.kind == Kind::Code
                                    ? "סכום בקוד " + (t.type == "text" && plat::sys::isValidUtf8(t.text) ? t.text : "?") +
                                          ", שאין לו שדה בטופס"
                                    : c.box;
        const std::string before = storedRows(db_->path(), kB);
        auto expectTold = [&](const char* when) {
            SCOPED_TRACE(when);
            ASSERT_EQ(messages_->shown().size(), 1u);
            const std::string message = messages_->last().text;
            EXPECT_EQ(message.rfind(CouldNotReadText(kB, kA, "").substr(0, 40), 0), 0u) << message;
            EXPECT_NE(message.find("\n" + box + "\n"), std::string::npos) << message;
            std::string hebrew = message;
            for (const std::string& name : {std::string(cDB::kDBName), box})
                for (size_t at; (at = hebrew.find(name)) != std::string::npos;) hebrew.erase(at, name.size());
            EXPECT_FALSE(plat::sys::hasLatinWord(hebrew)) << message;
        };
        messages_->clear();
        EXPECT_EQ(openFromList(), 0);
        expectTold("from the list");
        expectA("after the list");
        messages_->clear();
        openByFileNumber();
        expectTold("by its file number");
        expectA("after the file number");
        // The planted file lacks A as saved by the trial before: the save
        // asks before storing it again, and Yes stores it.
        messages_->clear();
        messages_->script({Answer::Yes});
        ASSERT_TRUE(window_->SaveNishom());
        EXPECT_EQ(storedRows(db_->path(), kB), before);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails WHERE Tik = ? AND Shem = 'AB'", {kA}), 1);
        expectA("after the save");
    }

    // Taken: B opens from whatever is on screen, shows the value and is saved
    // as it was stored.
    for (const auto& t : trials) {
        if (!t.after) continue;
        const Column& c = *t.column;
        const Value& v = *t.value;
        SCOPED_TRACE(c.table + "." + c.name + " = " + v.name);
        auto expectB = [&](const char* when) {
            SCOPED_TRACE(when);
            window_->refreshAll();
            for (const auto& m : messages_->shown()) ADD_FAILURE() << m.text;
            EXPECT_EQ(v1->headerBox("txtTik")->text(), kB);
            switch (c.kind) {
            case Kind::Text: EXPECT_EQ(v1->headerBox(c.control)->text().toStdString(), t.text); break;
            case Kind::Mark:
                for (int i = 0; v1->mark(c.control, i); ++i) EXPECT_EQ(v1->mark(c.control, i)->text(), "");
                break;
            case Kind::Flag: EXPECT_EQ(v1->mark(c.control, c.option)->text(), *v.flag ? "X" : ""); break;
            case Kind::Amount: EXPECT_EQ(v1->amountBox("1015")->text().toStdString(), *v.amount); break;
            case Kind::Code: break;
            }
            ASSERT_TRUE(window_->SaveNishom()) << (messages_->shown().empty() ? "" : messages_->last().text);
            EXPECT_EQ(storedRows(db_->path(), kB), *t.after);
        };
        plant(db_->path(), c, v.sql);
        messages_->clear();
        openByFileNumber();
        expectB("by its file number");
        plant(db_->path(), c, v.sql);
        messages_->clear();
        EXPECT_EQ(openFromList(), 1);
        expectB("from the list");
    }
}

// A box taking the focus near the window's foot brings the page up by a jump:
// the foot's limit is the window's height less the toolbar's foot and the border.
TEST_F(Window, AutoScrollAtTheFoot) {
    QScrollBar* bar = window_->scrlPage();
    bar->setValue(0);
    const double toolbarFoot = plat::ui::twips(window_->centralWidget()->y());
    const double limit = plat::ui::twips(window_->height()) - (toolbarFoot + gRes().Border);
    // The box's place in the window is the toolbar's foot plus its top in the page.
    window_->TopChanged(limit - toolbarFoot);
    EXPECT_EQ(bar->value(), 0);
    window_->TopChanged(limit - toolbarFoot + 15);
    EXPECT_EQ(bar->value(), std::min(gRes().Jump, bar->maximum()));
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

// At every display size the toolbar shows all its commands (none behind its
// overflow), and the wheel over the page scrolls it as over the page's bar.
TEST_F(Window, EverySizeShowsTheWholeToolbarAndTheWheelScrollsThePage) {
    QToolBar* tb = window_->toolbar();
    for (int res : {1, 2, 3}) {
        window_->ChangeRes(res);
        settle();
        const std::string size = "size " + std::to_string(res);
        for (QAction* a : tb->actions()) {
            QWidget* w = tb->widgetForAction(a);
            ASSERT_NE(w, nullptr) << size;
            EXPECT_TRUE(w->isVisible()) << size << " " << a->objectName().toStdString();
            EXPECT_TRUE(tb->rect().contains(w->geometry())) << size << " " << a->objectName().toStdString();
        }
        auto* more = tb->findChild<QToolButton*>("qt_toolbar_ext_button");
        EXPECT_TRUE(!more || !more->isVisible()) << size;

        QScrollBar* bar = window_->scrlPage();
        auto wheel = [&](QWidget* over) {
            bar->setValue(0);
            const QPoint at = over->rect().center();
            QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(over, &e);
            return bar->value();
        };
        const int byBar = wheel(bar);
        ASSERT_GT(byBar, 0) << size;
        EXPECT_EQ(wheel(window_->page(1)), byBar) << size;
        EXPECT_EQ(wheel(window_->page(1)->amountBox("1010")), byBar) << size;
    }
}

// A Tab in a box of a group with the Tab rule leaves the box on the Tab
// itself: a refused amount keeps the focus and its message is shown once;
// page 10's capital boxes take their amount and stay in their editing state.
TEST_F(Window, ATabLeavesTheBoxesOfTheGroupsThatAskForIt) {
    window_->ShowPage(2);
    QLineEdit* box = window_->page(2)->amountBox("3190");
    box->setFocus();
    settle();
    const size_t before = messages_->shown().size();
    QTest::keyClicks(box, "1-2");
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_EQ(messages_->shown().size(), before + 1);
    EXPECT_TRUE(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, "5");
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_EQ(messages_->shown().size(), before + 1);
    EXPECT_EQ(window_->page(2)->labelOf("lblTTLHotzMech")->text(), "5");

    window_->ShowPage(10);
    settle();
    QLineEdit* hon = window_->page(10)->amountBox("9910");
    hon->setFocus();
    settle();
    QTest::keyClicks(hon, "1234567");
    QTest::keyClick(hon, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(hon->hasFocus());
    EXPECT_EQ(hon->text(), "1234567");  // back in its editing state
    EXPECT_EQ(report_->box(*report_->find("9910")), "1,234,567");
    EXPECT_EQ(window_->page(10)->labelOf("lblTTLHon")->text(), "1,234,567");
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
        // A printer that cannot open: the print stops at the first page,
        // told once with the printer's error and the pages not printed;
        // the size kept.
        const int before = gRes().rRes;
        const size_t told = messages_->shown().size();
        jobs.failOpening("no printer");
        frmPrint dlg(*report_, window_.get());
        dlg.cmdPrint_Click();
        ASSERT_EQ(messages_->shown().size(), told + 1);
        EXPECT_EQ(messages_->last().text, "עמוד 1: שגיאת מדפסת\n\nלא הודפס אף עמוד\n"
                                          "העמודים שלא הודפסו: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
        EXPECT_EQ(messages_->last().title, "Printer Error!");
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(gRes().rRes, before);
    }
}

// Every text box of page 1 that prints takes no more than prints whole inside
// its place on the form, and says so where typing stops: typed full in the
// widest Latin capitals and in Hebrew words, printed to a PDF file and read
// back from the paper, every letter of it stands inside its box, clear of the
// captions and the neighbouring boxes; so do the name and the preparer's name
// where the pages that end the report repeat them.
TEST_F(Window, EveryTextBoxTakesNoMoreThanPrintsWholeInsideItsBox) {
    struct Box {
        const char* name;
        Rect place;  // where it prints on page 1 (or, for a repeated name, on the page that repeats it)
    };
    std::vector<Box> boxes;
    for (const auto& h : page(1).header)
        if (h.maxLength == 0 && !h.numericKeys) boxes.push_back({h.name.c_str(), h.rect});
    ASSERT_EQ(boxes.size(), 7u);  // the name, description, two addresses, certificate, preparer and profession
    // A place on paper in points: the PDF printer's margin is 5 mm, and a twip of
    // the form is a twentieth of a point at the printed scale.
    struct Area {
        double left, top, right, bottom;
    };
    const double margin = 5 / 25.4 * 72;
    const auto onPaper = [&](Rect r) {
        const Rect p = cRes::placeAt(r, kPrintScale);
        return Area{margin + p.left / 20.0, margin + p.top / 20.0, margin + (p.left + p.width) / 20.0,
                    margin + (p.top + p.height) / 20.0};
    };
    // The letters of a text, blanks left out, each with its count.
    const auto letters = [](const QString& t) {
        std::map<char32_t, int> n;
        for (char32_t c : t.toStdU32String())
            if (c != U' ') ++n[c];
        return n;
    };
    plat::print::setPdfFolder(dir_);
    for (const QString& words : {QString("W"), QString("כהן-אברהמי יהושע בן ציון ")}) {
        SCOPED_TRACE(words.toStdString());
        window_->ClearFields(false);
        settle();
        PageView* p1 = window_->page(1);
        // The certificate's box is open to a computerised bookkeeping.
        auto* computerised = p1->findChild<QLabel*>("lblSoftware(1)");
        ASSERT_NE(computerised, nullptr);
        QTest::mouseClick(computerised, Qt::LeftButton);
        settle();
        std::map<std::string, QString> typed;
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.name);
            QLineEdit* box = p1->headerBox(b.name);
            box->setFocus();
            settle();
            QString all;
            while (all.size() < 160) all += words;
            all.truncate(160);
            // Key by key, as the user types it, Hebrew letters as well, until
            // a letter does not go in.
            for (const QChar c : all) {
                const QString before = box->text();
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &press);
                QApplication::sendEvent(box, &release);
                if (box->text() == before) break;
            }
            // Typing stopped before the end, and the box said why.
            const QString kept = box->text();
            EXPECT_LT(kept.size(), all.size());
            EXPECT_GT(kept.size(), 15);
            // Blanks take no room: past the last letter that fits, only they go in.
            QString stem = kept;
            while (stem.endsWith(' ')) stem.chop(1);
            EXPECT_TRUE(all.startsWith(stem)) << kept.toStdString();
            qsizetype nextLetter = stem.size();
            while (nextLetter < all.size() && all[nextLetter] == ' ') ++nextLetter;
            const auto h = std::find_if(page(1).header.begin(), page(1).header.end(),
                                        [&](const HeaderBox& x) { return x.name == b.name; });
            EXPECT_EQ(QToolTip::text().toStdString(), PageView::fullBoxMessage(h->title));
            EXPECT_TRUE(printsWhole(b.name, kept.toStdString()));
            EXPECT_FALSE(printsWhole(b.name, all.left(nextLetter + 1).toStdString()));
            QTest::keyClick(box, Qt::Key_Tab);
            settle();
            EXPECT_EQ(report_->text(b.name), kept.toStdString());
            typed[b.name] = kept;
        }
        EXPECT_EQ(report_->page(4).shem, typed["txtShem"].toStdString());
        EXPECT_EQ(report_->page(10).mesayea, typed["txtShemMesayea"].toStdString());
        // Where each text is printed, and where nothing else of it may stand.
        struct Placed {
            int page;
            std::string box;
            QString text;
            Area area;
        };
        std::vector<Placed> places;
        for (const Box& b : boxes) places.push_back({1, b.name, typed[b.name], onPaper(b.place)});
        for (int n : {4, 5, 10}) {
            // A repeated name stands a little above the middle of its place.
            const auto raised = [](Rect r) { return Rect{r.left, r.top - 30, r.width, r.height}; };
            places.push_back({n, "txtShem", typed["txtShem"], onPaper(raised(shemRect()))});
            places.push_back({n, "txtShemMesayea", typed["txtShemMesayea"], onPaper(raised(mesayeaRect()))});
        }
        for (int n : {1, 4, 5, 10}) {
            SCOPED_TRACE(n);
            std::filesystem::path file;
            {
                plat::print::QtSurface pdf(plat::print::PrinterInfo{plat::print::kPdfPrinterName, dir_.string(), true, ""},
                                           "6111 page " + std::to_string(n));
                PrintPage(*report_, n, pdf);
                file = pdf.outputFile();
            }
            const auto read = testsupport::pdfWords(file);
            ASSERT_FALSE(read.empty());
            for (const Placed& p : places) {
                if (p.page != n) continue;
                SCOPED_TRACE(p.box);
                // The words of the page that hold its letters stand inside its place.
                QString found;
                const auto want = letters(p.text);
                for (const auto& w : read) {
                    const QString t = QString::fromStdString(w.text);
                    const auto has = letters(t);
                    const bool ours = !t.isEmpty() && std::all_of(has.begin(), has.end(), [&](const auto& c) {
                        return want.count(c.first) != 0;
                    });
                    const double midX = (w.xMin + w.xMax) / 2, midY = (w.yMin + w.yMax) / 2;
                    const bool inside = midX > p.area.left && midX < p.area.right && midY > p.area.top &&
                                        midY < p.area.bottom;
                    if (!inside) continue;
                    EXPECT_TRUE(ours) << "\"" << w.text << "\" stands in the box";
                    found += t;
                    // Inside its box across, and its letters within the box's height.
                    EXPECT_GE(w.xMin, p.area.left - 0.5) << w.text;
                    EXPECT_LE(w.xMax, p.area.right + 0.5) << w.text;
                    EXPECT_GE(w.yMin, p.area.top - 2) << w.text;
                    EXPECT_LE(w.yMax, p.area.bottom + 2) << w.text;
                    EXPECT_GT(w.xMin, 0);
                    EXPECT_LT(w.xMax, w.pageWidth);
                }
                EXPECT_EQ(letters(found), want) << "read back: " << found.toStdString();
            }
        }
    }
    plat::print::setPdfFolder({});
}

// The business address prints as the other address too while that box is
// empty, in a narrower place: it takes no more than prints whole in both.
TEST(TextPlaces, TheBusinessAddressTakesNoMoreThanPrintsWholeAsTheOtherAddress) {
    testsupport::ensureApp();
    for (const char* letter : {"W", "ש"}) {
        SCOPED_TRACE(letter);
        // As long as the other address takes, and a narrow letter more.
        std::string fits;
        while (printsWhole("txtKtovetChesh", fits + letter)) fits += letter;
        std::string over = fits;
        while (printsWhole("txtKtovetChesh", over)) over += "i";
        EXPECT_TRUE(printsWhole("txtKtovetEsek", fits));
        EXPECT_FALSE(printsWhole("txtKtovetEsek", over));
    }
}

// A text an older file holds that is longer than its box prints: a Backspace
// in it takes one letter away and nothing else (no word that the box is
// full, the rest kept, the caret where the letter was). A paste into the
// middle of a text keeps what prints whole of it, the caret after that.
TEST_F(Window, ABackspaceInATextTooLongToPrintTakesOneLetterAndAPasteLeavesTheCaretAfterWhatItKept) {
    const auto tipGone = [] {
        QToolTip::hideText();
        (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 60000);
        return !QToolTip::isVisible();
    };
    QString tooLong;
    while (tooLong.size() < 200) tooLong += QString::fromUtf8("כהן-אברהמי ");
    ASSERT_FALSE(printsWhole("txtShem", tooLong.toStdString()));
    report_->setText("txtShem", tooLong.toStdString());
    window_->refreshAll();
    QLineEdit* b = window_->page(1)->headerBox("txtShem");
    b->setFocus();
    settle();
    ASSERT_EQ(b->text(), tooLong);
    b->deselect();
    b->setCursorPosition(10);
    ASSERT_TRUE(tipGone());
    QTest::keyClick(b, Qt::Key_Backspace);
    settle();
    QString shorter = tooLong;
    shorter.remove(9, 1);
    EXPECT_EQ(b->text(), shorter);
    EXPECT_EQ(report_->text("txtShem"), shorter.toStdString());
    EXPECT_EQ(b->cursorPosition(), 9);
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();

    // A paste between the two letters of a short text.
    const QString two = QString::fromUtf8("אב");
    b->setText(two);
    report_->setText("txtShem", two.toStdString());
    b->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(tooLong);
    ASSERT_TRUE(tipGone());
    b->paste();
    settle();
    const QString kept = b->text();
    ASSERT_GT(kept.size(), 10);
    EXPECT_TRUE(printsWhole("txtShem", kept.toStdString()));
    EXPECT_TRUE(kept.startsWith(two.left(1) + tooLong.left(kept.size() - 2))) << kept.toStdString();
    EXPECT_TRUE(kept.endsWith(two.right(1))) << kept.toStdString();
    EXPECT_EQ(b->cursorPosition(), kept.size() - 1) << "the caret stands after what was kept of the paste";
    EXPECT_TRUE(QToolTip::isVisible());
}

// The dialog at its size in Arial 9.75, every control whole in its frame.
TEST_F(Window, PrintDialogHasItsSizeAndFont) {
    frmPrint dlg(*report_, window_.get());
    dlg.show();
    settle();
    EXPECT_EQ(dlg.size(), plat::ui::pxSize(frmPrint::kWidth, frmPrint::kHeight));
    for (QWidget* w : dlg.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        const std::string n = w->objectName().toStdString();
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << n;
        EXPECT_EQ(w->font().family(), "Arial") << n;
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 9.75) << n;
        EXPECT_FALSE(w->font().bold()) << n;
        if (auto* c = qobject_cast<QCheckBox*>(w)) { EXPECT_GE(c->width(), c->sizeHint().width()) << n; }
    }
}

// A report an older file keeps under its key with blanks or a tab around it
// is the report of that key: typing the number opens it, and so does the
// list; saving it asks nothing, replaces its rows and keeps the key trimmed;
// the list's delete removes it.
TEST_F(Window, AKeyStoredWithBlanksAroundItIsTheSameReport) {
    constexpr const char* kA = "000000018";
    report_->setText("txtTZ", kA);
    report_->setText("txtShem", "שמור");
    report_->box(*report_->find("1010")) = "900";
    report_->box(*report_->find("1015")) = "77";
    ASSERT_TRUE(window_->SaveNishom());
    const fs::path saved = dir_ / "saved.VLX";
    fs::copy_file(db_->path(), saved);
    PageView* v1 = window_->page(1);

    for (const std::string spelling : {"000000018 ", " 000000018", "000000018\t", "\t000000018  "}) {
        for (const bool byList : {false, true}) {
            SCOPED_TRACE((byList ? "list, \"" : "typed, \"") + spelling + "\"");
            window_->ClearFields(false);
            fs::copy_file(saved, db_->path(), fs::copy_options::overwrite_existing);
            {
                auto db = db_->open();
                for (const char* table : {"tblDetails", "tblFields"})
                    db.execute(std::string("UPDATE ") + table + " SET Tik = ?, TZ = ?", {spelling, spelling});
            }
            messages_->clear();
            if (byList) {
                frmNishomList list(window_->program(), plat::db::Database::openForReading(db_->path()), window_.get());
                list.onOpened = [&] { window_->refreshAll(); };
                list.btnOpen_Click();
                EXPECT_EQ(list.result(), QDialog::Accepted);
            } else {
                typeInto(v1->headerBox("txtTZ"), "18");
            }
            EXPECT_TRUE(messages_->shown().empty()) << messages_->last().text;
            EXPECT_EQ(v1->headerBox("txtTik")->text(), kA);
            EXPECT_EQ(v1->headerBox("txtTZ")->text(), kA);
            EXPECT_EQ(v1->headerBox("txtShem")->text(), "שמור");
            EXPECT_EQ(v1->amountBox("1015")->text(), "77");
            EXPECT_EQ(caption(), "טופס 6111, שמור, תיק 000000018 (1/10)");

            typeInto(v1->amountBox("1010"), "901");
            messages_->clear();
            ASSERT_TRUE(window_->SaveNishom());
            ASSERT_EQ(messages_->shown().size(), 1u);
            EXPECT_EQ(messages_->last().buttons, plat::sys::Buttons::Ok);
            EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 1);
            EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails WHERE Tik = ? AND TZ = ?", {kA, kA}), 1);
            EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields"), 2);
            EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields WHERE Tik = ? AND TZ = ?", {kA, kA}), 2);
            EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE ID = '1010'"), 901);
        }
        // The list's delete of the row as stored.
        fs::copy_file(saved, db_->path(), fs::copy_options::overwrite_existing);
        {
            auto db = db_->open();
            for (const char* table : {"tblDetails", "tblFields"})
                db.execute(std::string("UPDATE ") + table + " SET Tik = ?, TZ = ?", {spelling, spelling});
        }
        frmNishomList list(window_->program(), plat::db::Database::openForReading(db_->path()), window_.get());
        messages_->script({Answer::Yes});
        list.btnDelete_Click();
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 0);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields"), 0);
    }
}

TEST_F(Window, ListOpensAndDeletesStoredReports) {
    {
        frmNishomList list(window_->program(), plat::db::Database::openForReading(db_->path()), window_.get());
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
        frmNishomList list(window_->program(), plat::db::Database::openForReading(db_->path()), window_.get());
        list.onOpened = [&] { window_->refreshAll(); };
        list.btnOpen_Click();
    }
    window_->CalcTTLS();
    EXPECT_EQ(window_->page(1)->amountBox("1010")->text(), "900");
    EXPECT_EQ(window_->page(4)->labelOf("lblTTLRevHef")->text(), "900");
    {
        frmNishomList list(window_->program(), plat::db::Database::openForReading(db_->path()), window_.get());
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
