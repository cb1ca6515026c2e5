// The message interface: scripted answers, the record of what was shown, and
// the right-to-left Qt box behind it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "tests/support/qt_app.h"

using namespace plat::sys;

TEST(MessageRecorder, AnswersFromItsScriptElseTheDefaultButton) {
    struct Case {
        const char* what;
        std::vector<Answer> script;
        Buttons buttons;
        int defaultButton;
        Answer expected;
    } cases[] = {
        {"empty script, Yes/No", {}, Buttons::YesNo, 0, Answer::Yes},
        {"empty script, default is the second", {}, Buttons::YesNoCancel, 1, Answer::No},
        {"empty script, OK box", {}, Buttons::Ok, 0, Answer::Ok},
        {"scripted Cancel", {Answer::Cancel}, Buttons::YesNoCancel, 0, Answer::Cancel},
        {"scripted No", {Answer::No}, Buttons::YesNo, 0, Answer::No},
        {"scripted answer the box lacks", {Answer::Yes}, Buttons::OkCancel, 0, Answer::Ok},
        {"default out of range", {}, Buttons::OkCancel, 5, Answer::Ok},
    };
    for (const auto& c : cases) {
        ScopedRecorder rec;
        for (Answer a : c.script) rec->script(a);
        EXPECT_EQ(show("text", "title", Icon::Question, c.buttons, c.defaultButton), c.expected) << c.what;
        EXPECT_EQ(rec->pending(), 0u) << c.what;  // a scripted answer is used up either way
    }
}

TEST(MessageRecorder, KeepsEveryMessageInOrderAndTheQueueAcrossMessages) {
    ScopedRecorder rec;
    rec->script({Answer::No, Answer::Cancel});
    EXPECT_EQ(show("first", "סולרן", Icon::Question, Buttons::YesNo), Answer::No);
    msgBox("second", "שמירת דו\"ח", Icon::Warning);  // an OK box takes the next answer too
    EXPECT_EQ(show("third", "t", Icon::Information, Buttons::YesNoCancel), Answer::Yes);
    ASSERT_EQ(rec->shown().size(), 3u);
    EXPECT_EQ(rec->shown()[0].title, "סולרן");
    EXPECT_EQ(rec->shown()[1].text, "second");
    EXPECT_EQ(rec->shown()[1].icon, Icon::Warning);
    EXPECT_EQ(rec->shown()[1].buttons, Buttons::Ok);
    EXPECT_EQ(rec->last().text, "third");
}

// A loop that asks until its user says No never meets one at a recorder: the
// same question unanswered, again and again, ends the loop with an error.
// Another message in between starts the count again.
TEST(MessageRecorder, TheSameQuestionUnansweredAgainAndAgainEndsTheLoop) {
    ScopedRecorder rec;
    std::size_t asked = 0;
    EXPECT_THROW(
        while (show("לנסות שוב?", "t", Icon::Question, Buttons::YesNo) == Answer::Yes) ++asked, std::runtime_error);
    EXPECT_GT(asked, 10u);

    rec->clear();
    for (std::size_t i = 0; i < 5 * asked; ++i) {
        EXPECT_NO_THROW(show(i % 2 ? "לנסות שוב?" : "להחליף?", "t", Icon::Question, Buttons::YesNo));
        EXPECT_NO_THROW(msgBox("סכום לא חוקי"));
        EXPECT_NO_THROW(msgBox("סכום לא חוקי"));
    }
}

TEST(MessageRecorder, ScopedRecorderPutsBackThePreviousInstance) {
    ScopedRecorder outer;
    {
        ScopedRecorder inner;
        msgBox("inside");
        EXPECT_EQ(inner->shown().size(), 1u);
    }
    msgBox("outside");
    ASSERT_EQ(outer->shown().size(), 1u);
    EXPECT_EQ(outer->last().text, "outside");
}

TEST(HourglassHook, NestedGuardsShowAndHideTheCursorOnce) {
    std::vector<bool> calls;
    Hourglass::setHook([&](bool busy) { calls.push_back(busy); });
    {
        Hourglass outer;
        {
            Hourglass inner;
            EXPECT_EQ(Hourglass::depth(), 2);
        }
        EXPECT_EQ(calls, std::vector<bool>{true});
    }
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    Hourglass::setHook(nullptr);
}

TEST(QtMessageBox, HebrewButtonsRightToLeftAndEscapeByButtonSet) {
    testsupport::ensureApp();
    struct Case {
        Buttons buttons;
        std::vector<QString> texts;
        const char* escapeText;  // nullptr: the box cannot be closed without a choice
    } cases[] = {
        {Buttons::Ok, {"אישור"}, "אישור"},
        {Buttons::YesNo, {"כן", "לא"}, nullptr},
        {Buttons::YesNoCancel, {"כן", "לא", "ביטול"}, "ביטול"},
        {Buttons::OkCancel, {"אישור", "ביטול"}, "ביטול"},
    };
    for (const auto& c : cases) {
        auto box = plat::ui::buildMessageBox({"שורה 1\r\nשורה 2", "סולרן", Icon::Warning, c.buttons, 0});
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(box->text(), QString("שורה 1\nשורה 2"));
        EXPECT_EQ(box->windowTitle(), QString("סולרן"));
        QStringList texts;
        for (const auto& t : c.texts) {
            bool found = false;
            for (QAbstractButton* b : box->buttons()) found = found || b->text() == t;
            EXPECT_TRUE(found) << t.toStdString();
        }
        EXPECT_EQ(box->buttons().size(), static_cast<qsizetype>(c.texts.size()));
        EXPECT_EQ(box->defaultButton()->text(), c.texts.front());
        if (c.escapeText) {
            ASSERT_NE(box->escapeButton(), nullptr);
            EXPECT_EQ(box->escapeButton()->text(), QString(c.escapeText));
        } else {
            EXPECT_EQ(box->escapeButton(), nullptr);
        }
    }
}

// Ctrl+C on a box copies the message as the desktop's own boxes do: the
// title, the text as the program gave it (its lines as written, not as
// broken to fit the box) and the buttons in the order they are read, from
// the rightmost, between rules; whichever button has the keyboard. A path
// in the text or the title is copied as typed, without the invisible marks
// that set it apart on the screen. Nothing else is copied while the box is up.
TEST(QtMessageBox, CtrlCCopiesTheTitleTheWholeTextAndTheButtons) {
    testsupport::ensureApp();
    const QString rule = "---------------------------\n";
    const std::string longLine(60, 'x');
    const std::string path = "/home/user/מסמכים/פרטי העיסקה_20261216-101010.pdf";
    const std::string text = "שורה 1\r\nשורה 2 " + longLine + " " + longLine + " " + longLine + "\nנשמר בקובץ " +
                             plat::sys::isolatedPath(path) + ".";
    const QString copiedText = "שורה 1\nשורה 2 " + QString::fromStdString(longLine) + " " +
                               QString::fromStdString(longLine) + " " + QString::fromStdString(longLine) +
                               "\nנשמר בקובץ " + QString::fromStdString(path) + ".";
    const std::string title = "שמירת " + plat::sys::isolatedPath("D2019.VLX");
    // The buttons as the box lays them out here, from the right.
    struct Case {
        Buttons buttons;
        QString buttonsLine;
    } cases[] = {{Buttons::Ok, "אישור   "},
                 {Buttons::YesNo, "כן   לא   "},
                 {Buttons::YesNoCancel, "כן   לא   ביטול   "},
                 {Buttons::OkCancel, "אישור   ביטול   "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttonsLine.toStdString());
        auto box = plat::ui::buildMessageBox({text, title, Icon::Warning, c.buttons, 0});
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        for (QAbstractButton* b : box->buttons()) {
            SCOPED_TRACE(b->text().toStdString());
            b->setFocus();
            QApplication::clipboard()->setText("held before");
            QTest::keyClick(b, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
                      (rule + "שמירת D2019.VLX\n" + rule + copiedText + "\n" + rule + c.buttonsLine + "\n" + rule)
                          .toStdString());
            EXPECT_TRUE(box->isVisible()) << "the box stays up";
        }
        box->hide();
    }
}

TEST(QtMessageBox, AnswerIsTheButtonClicked) {
    testsupport::ensureApp();
    auto box = plat::ui::buildMessageBox({"?", "t", Icon::Question, Buttons::YesNoCancel, 1});
    EXPECT_EQ(box->defaultButton()->text(), QString("לא"));
    for (QAbstractButton* b : box->buttons())
        if (b->text() == QString("ביטול")) b->click();
    EXPECT_EQ(plat::ui::answerOf(*box), Answer::Cancel);
}

// A dialog that closes while the window manager gives the keyboard to no
// window: the window it came from takes it again, with the box that had it,
// in a program started as every program starts.
TEST(FocusReturn, AClosedDialogGivesTheKeyboardBackToItsWindow) {
    testsupport::AppFirst app;
    // The messages of the other tests stay as they were.
    const auto before = plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
    plat::ui::installUi();
    plat::sys::setMessages(before);
    QWidget top;
    auto* first = new QLineEdit(&top);
    auto* second = new QLineEdit(&top);
    second->move(0, 40);
    ASSERT_TRUE(testsupport::showActive(&top));
    second->setFocus();
    testsupport::settle();
    for (const bool messageBox : {false, true}) {
        SCOPED_TRACE(messageBox ? "message box" : "dialog");
        std::unique_ptr<QDialog> d = messageBox ? std::unique_ptr<QDialog>(new QMessageBox(&top)) : std::make_unique<QDialog>(&top);
        d->show();
        d->activateWindow();
        testsupport::settle();
        d->hide();
        // The window manager gives the keyboard to none.
        QApplication::setActiveWindow(nullptr);
        (void)QTest::qWaitFor([] { return !plat::ui::givingKeyboardBack(); }, 60000);
        testsupport::settle();
        EXPECT_EQ(QApplication::activeWindow(), &top);
        EXPECT_EQ(QApplication::focusWidget(), second);
    }
    (void)first;
}

// A message that comes while the program is busy (a print that failed half
// way) has the plain arrow over it, and the busy cursor is back once it is
// answered.
TEST(QtMessageBox, AMessageShownWhileBusyHasThePlainArrowOverIt) {
    testsupport::ensureApp();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<Qt::CursorShape> over;
    QTimer::singleShot(50, [&] {
        if (const QCursor* c = QApplication::overrideCursor()) over = c->shape();
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    plat::ui::QtMessages().show(Message{"ההדפסה נכשלה", "שגיאת הדפסה", Icon::Critical, Buttons::Ok, 0});
    const QCursor* after = QApplication::overrideCursor();
    const bool busyAfter = after && after->shape() == Qt::WaitCursor;
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(over, std::optional<Qt::CursorShape>(Qt::ArrowCursor));
    EXPECT_TRUE(busyAfter);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {

// The wait's window, if it stands on the screen.
bool waitWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "fileWaitNotice" && w->isVisible()) return true;
    return false;
}

}  // namespace

// A message that tells what a wait came to (the print server that did not
// answer, a file another program held), shown as the wait's last word has
// just come: from its first moment to its answer the plain arrow is over it
// and no window of the wait stands above it; the busy cursor of the command
// still under way is back once it is answered, and gone with the command.
TEST(QtMessageBox, AMessageAfterAWaitHasTheArrowAndNoWaitWindowAboveIt) {
    testsupport::ensureApp();
    plat::ui::installHourglassCursor();
    plat::ui::installFileWaitNotice();
    struct Look {
        std::optional<Qt::CursorShape> cursor;
        bool waitWindow = false;
    };
    const auto look = [] {
        Look l;
        if (const QCursor* c = QApplication::overrideCursor()) l.cursor = c->shape();
        else l.cursor = Qt::ArrowCursor;
        l.waitWindow = waitWindowShown();
        return l;
    };
    for (const bool file : {false, true}) {
        SCOPED_TRACE(file ? "a file held" : "the print server");
        std::optional<bool> busyAfter;
        {
            plat::sys::Hourglass command;
            for (const int ms : {0, 600, plat::ui::kFileWaitNoticeAfterMs + 200}) {
                if (file)
                    plat::sys::FileWait::note("D2019.VLX", std::chrono::milliseconds(ms));
                else
                    plat::sys::AnswerWait::note("ממתין לשרת ההדפסה...", std::chrono::milliseconds(ms));
            }
            ASSERT_TRUE(waitWindowShown()) << "the wait's window never showed";
            // At once, and past the moment the wait's end would come by itself.
            Look first, later;
            QTimer::singleShot(30, [&] { first = look(); });
            QTimer::singleShot(800, [&] {
                later = look();
                if (QWidget* box = QApplication::activeModalWidget()) box->close();
            });
            plat::ui::QtMessages().show(
                Message{"שרת ההדפסה אינו עונה", "שגיאת הדפסה", Icon::Critical, Buttons::Ok, 0});
            EXPECT_EQ(first.cursor, std::optional<Qt::CursorShape>(Qt::ArrowCursor)) << "as the message showed";
            EXPECT_EQ(later.cursor, std::optional<Qt::CursorShape>(Qt::ArrowCursor)) << "while the message was up";
            EXPECT_FALSE(first.waitWindow) << "the wait's window above the message as it showed";
            EXPECT_FALSE(later.waitWindow) << "the wait's window above the message";
            QTest::qWait(400);
            const QCursor* c = QApplication::overrideCursor();
            busyAfter = c && c->shape() == Qt::WaitCursor;
        }
        EXPECT_EQ(busyAfter, std::optional<bool>(true)) << "the command's busy cursor after the message";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "a cursor left after the command";
        EXPECT_FALSE(waitWindowShown());
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    plat::sys::Hourglass::setHook({});
    plat::sys::FileWait::setHook({});
    plat::sys::AnswerWait::setHook({});
}
