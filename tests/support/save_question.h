// The save's question as a user meets it in each program's window: the case
// on the screen was read, another copy of the program (or another connection)
// then changed the stored case, and the user saves. The question comes up on
// the screen in a real message box, No is its default and Enter answers it;
// the user is told what No left; the stored case is as the other saved it and
// the screen's boxes as the user left them. Saved again and answered Yes with
// a click, the screen's case is stored. Then the other copy deletes the case
// (as its list does) and the user saves again: the question says the case was
// deleted since, No its default; Enter leaves the case deleted in the file and
// on the screen as typed, and says so; Yes stores the screen's case again.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "platform/ui/message_box.h"
#include "taxreturn/pages/ReturnInput.h"
#include "taxreturn/pages/YearlyDb.h"

namespace testsupport {

// Every message shown in a real box on the screen, each answered as a user
// answers it: Enter, which takes the box's default button, unless a click on
// a button was asked for. A box still up after three seconds fails the test
// and is closed, so that a test never waits on it.
class AnsweredOnScreen : public plat::sys::MessageSink {
public:
    plat::sys::Answer show(const plat::sys::Message& m) override {
        shown.push_back(m);
        QString click;
        if (m.buttons != plat::sys::Buttons::Ok && !clicks_.empty()) {
            click = clicks_.front();
            clicks_.pop_front();
        }
        QTimer timer;
        timer.setInterval(20);
        int ticks = 0;
        bool answered = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            if (!answered) {
                answered = true;
                if (click.isEmpty()) {
                    QWidget* to = box->focusWidget() ? box->focusWidget() : box;
                    QTest::keyClick(to, Qt::Key_Return);
                } else {
                    QPushButton* button = nullptr;
                    for (QPushButton* b : box->findChildren<QPushButton*>())
                        if (b->text().remove('&') == click) button = b;
                    if (button) QTest::mouseClick(button, Qt::LeftButton);
                }
            } else if (++ticks > 150) {
                ADD_FAILURE() << "the message stayed up: " << m.text;
                box->done(0);
            }
        });
        timer.start();
        return screen_.show(m);
    }
    // The next question is answered by a click on the button that reads `text`.
    void clickNext(const char* text) { clicks_.push_back(QString::fromUtf8(text)); }
    std::vector<plat::sys::Message> shown;

private:
    plat::ui::QtMessages screen_;
    std::deque<QString> clicks_;
};

// The messages answered on the screen for the life of the object.
struct OnScreen {
    OnScreen() : sink(std::make_shared<AnsweredOnScreen>()), before(plat::sys::setMessages(sink)) {}
    ~OnScreen() { plat::sys::setMessages(before); }
    std::shared_ptr<AnsweredOnScreen> sink;
    std::shared_ptr<plat::sys::MessageSink> before;
};

// The save key (Ctrl+S) pressed in a program's main window, once the window
// stands active again after the messages before.
inline void pressSave(QWidget* window) {
    if (!QTest::qWaitForWindowActive(window, 500)) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 60000)) << "the window never became active again";
    }
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
}

// A program's case on the screen, read (or saved) by the screen before.
struct ScreenCase {
    std::function<void()> changeStored;    // the other copy changes the stored case
    std::function<void()> deleteStored;    // the other copy deletes the stored case
    std::function<void()> save;            // the user's save, by the program's key
    std::function<std::string()> stored;   // the value of the box as stored
    std::function<std::string()> onScreen; // the box read back from the screen
    std::string storedByOther;             // stored() once the other copy saved
    std::string storedFromScreen;          // stored() once the screen's case is saved
    std::string storedWhenDeleted;         // stored() once the other copy deleted the case
    std::string shownOnScreen;             // onScreen() all along
    std::string question, notSaved, saved; // the texts the user reads
    std::string deletedQuestion, deletedNotSaved;  // ... when the case was deleted
};

namespace detail {
// The user saves, answers the question with Enter (No), saves again and
// answers Yes with a click: what each is told, and what is stored and shown.
inline void expectAskedBeforeSave(const ScreenCase& c, const std::string& question, const std::string& notSaved,
                                  const std::string& storedBefore) {
    {
        SCOPED_TRACE("Enter on the question");
        OnScreen screen;
        c.save();
        const auto& shown = screen.sink->shown;
        ASSERT_EQ(shown.size(), 2u) << (shown.empty() ? std::string() : shown.back().text);
        EXPECT_EQ(shown[0].text, question);
        EXPECT_EQ(shown[0].buttons, plat::sys::Buttons::YesNo);
        EXPECT_EQ(shown[0].defaultButton, 1);  // No
        EXPECT_EQ(shown[1].text, notSaved);
        EXPECT_EQ(shown[1].buttons, plat::sys::Buttons::Ok);
        EXPECT_EQ(c.stored(), storedBefore);
        EXPECT_EQ(c.onScreen(), c.shownOnScreen);
    }
    {
        SCOPED_TRACE("Yes clicked");
        OnScreen screen;
        screen.sink->clickNext("כן");
        c.save();
        const auto& shown = screen.sink->shown;
        ASSERT_EQ(shown.size(), 2u) << (shown.empty() ? std::string() : shown.back().text);
        EXPECT_EQ(shown[0].text, question);
        EXPECT_EQ(shown[1].text, c.saved);
        EXPECT_EQ(c.stored(), c.storedFromScreen);
        EXPECT_EQ(c.onScreen(), c.shownOnScreen);
    }
}
}  // namespace detail

inline void expectSaveQuestion(const ScreenCase& c) {
    {
        SCOPED_TRACE("changed by another");
        c.changeStored();
        ASSERT_EQ(c.stored(), c.storedByOther);
        detail::expectAskedBeforeSave(c, c.question, c.notSaved, c.storedByOther);
    }
    {
        SCOPED_TRACE("deleted by another");
        c.deleteStored();
        ASSERT_EQ(c.stored(), c.storedWhenDeleted);
        detail::expectAskedBeforeSave(c, c.deletedQuestion, c.deletedNotSaved, c.storedWhenDeleted);
    }
}

// A return of a return program (`window` its main window, `input` its
// return, `file` its yearly database) on page 1, to be saved under `id` with
// the last name "כהן"; another connection stores "לוי" as its last name.
inline ScreenCase returnOnScreen(QWidget* window, taxreturn::ReturnInput& input, const std::string& file,
                                 const std::string& id) {
    const auto lastName = [file, id] {
        const plat::Variant v = plat::db::Database::open(file).scalar(
            "SELECT LastNameM FROM tblDetails WHERE IDM = ?", {plat::Variant(id)});
        return v.isNull() ? std::string("(none)") : v.toString();
    };
    return {
        .changeStored =
            [file, id] {
                plat::db::Database::open(file).execute("UPDATE tblDetails SET LastNameM = 'לוי' WHERE IDM = ?",
                                                      {plat::Variant(id)});
            },
        .deleteStored = [file, id, &input] { taxreturn::yearlydb::Delete(file, id, input.tables()); },
        .save = [window] { pressSave(window); },
        .stored = lastName,
        .onScreen =
            [&input] {
                lib::PageForm* f = input.Page(1).form();
                return f ? f->text("LastNameM") : std::string("(page 1 not on the screen)");
            },
        .storedByOther = "לוי",
        .storedFromScreen = "כהן",
        .storedWhenDeleted = "(none)",
        .shownOnScreen = "כהן",
        .question = "דו\"ח של ת.ז. " + id +
                    " שמור בקובץ הנתונים ולא נפתח במסך כפי שהוא שמור כעת.\n"
                    "להחליף אותו בדו\"ח שעל המסך?\n(הדו\"ח השמור יימחק)",
        .notSaved = "הדו\"ח שעל המסך לא נשמר, והדו\"ח השמור נשאר כפי שהיה.",
        .saved = "הדו\"ח נשמר בהצלחה",
        .deletedQuestion = "דו\"ח של ת.ז. " + id +
                           " נמחק מקובץ הנתונים לאחר שנפתח במסך (בתוכנה אחרת או ברשימה).\n"
                           "לשמור אותו שוב כפי שהוא על המסך?",
        .deletedNotSaved = "הדו\"ח שעל המסך לא נשמר ונשאר על המסך כפי שהוא; בקובץ הנתונים הוא נשאר מחוק.",
    };
}

}  // namespace testsupport
