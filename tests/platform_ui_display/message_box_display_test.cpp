// The program's message boxes on a desktop with a window manager: each stands
// over the window it belongs to, also the one that follows another box at
// once (the keyboard then on its way back to the window), and the title bar
// shows each title whole.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "platform/sys/messages.h"
#include "platform/ui/message_box.h"
#include "tests/support/messages_on_display.h"
#include "tests/support/real_display.h"

namespace {

using plat::sys::Answer;
using plat::sys::Buttons;
using plat::sys::Icon;

// A program's window away from the middle of the screen, with the program's
// message boxes.
class MessagesOverTheirWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        previous_ = plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        layout->addWidget(new QLineEdit(window_.get()));
        window_->setWindowTitle(QStringLiteral("חלון"));
        window_->resize(560, 380);
        window_->move(40, 60);
    }
    void TearDown() override {
        window_.reset();
        plat::sys::setMessages(previous_);
    }

    // Whether the middle of the box stands inside the window's frame.
    ::testing::AssertionResult overTheWindow(const testsupport::SeenMessage& m) {
        if (window_->frameGeometry().contains(m.frame.center()) && m.owner == window_.get())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "\"" << m.text << "\" stands at " << m.frame.x() << "," << m.frame.y() << " "
               << m.frame.width() << "x" << m.frame.height() << (m.owner == window_.get() ? "" : ", of no window")
               << "; its window at " << window_->frameGeometry().x() << "," << window_->frameGeometry().y();
    }

    std::unique_ptr<QWidget> window_;
    std::shared_ptr<plat::sys::MessageSink> previous_;
};

// A question answered No, and at once what the No leaves: both boxes over the
// window, the second one too though no window had the keyboard when it came.
TEST_F(MessagesOverTheirWindow, AMessageRightAfterAnotherStandsOverTheWindowToo) {
    REQUIRE_REAL_DISPLAY();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(window_.get()));
    {
        testsupport::MessagesOnDisplay user;
        EXPECT_EQ(plat::sys::show("להחליף אותו?", "שמירה", Icon::Question, Buttons::YesNo, 1), Answer::No);
        plat::sys::show("לא נשמר.", "שמירה", Icon::Information);
        EXPECT_FALSE(user.stuck);
        ASSERT_EQ(user.seen.size(), 2u);
        EXPECT_TRUE(overTheWindow(user.seen[0]));
        EXPECT_TRUE(overTheWindow(user.seen[1]));
    }
    // Three in a row (read by a user of their own: the one before is gone).
    testsupport::MessagesOnDisplay again;
    for (int i = 0; i < 3; ++i) plat::sys::show("הודעה " + std::to_string(i), "שמירה", Icon::Warning);
    ASSERT_EQ(again.seen.size(), 3u);
    for (const auto& m : again.seen) EXPECT_TRUE(overTheWindow(m));
}

// A short text under a long title: the box is as wide as its title needs;
// a text wider than its title widens the box (a line too long for it is
// broken), so that the whole text shows.
TEST_F(MessagesOverTheirWindow, TheTitleBarShowsEveryTitleWholeAndTheBoxItsWholeText) {
    REQUIRE_REAL_DISPLAY();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(window_.get()));
    const struct {
        const char* text;
        const char* title;
    } cases[] = {
        {"תאריך לא חוקי", "חישוב ריבית"},
        {"סכום לא חוקי", "סולרן"},
        {"?", "קביעת ההכנסה ע\"פ יתרה לתשלום (להחזר)"},
        {"שורה ארוכה מאוד של הודעה שתופסת את רוחב התיבה כולה ויותר מזה, עד שהיא נשברת לשתי שורות", "הודעה"},
        {"סה\"כ ההכנסות מיגיעה אישית חורג מהסכום המרבי, נא לתקן את הסכומים", "סולרן"},
        {"לא ניתן לשמור ללא מספר ת.ז.\nנא להזין ת.ז. ולשמור לאחר מכן", "שמירת דו\"ח"},
    };
    testsupport::MessagesOnDisplay user;
    for (const auto& c : cases) plat::sys::show(c.text, c.title, Icon::Warning);
    ASSERT_EQ(user.seen.size(), std::size(cases));
    for (const auto& m : user.seen) {
        SCOPED_TRACE(m.title);
        ASSERT_GT(m.titleRoom, 0) << "the title bar of the window manager was not found " << m.frame.x() << "," << m.frame.y() << " " << m.frame.width() << "x" << m.frame.height();
        EXPECT_GE(m.titleRoom, m.titleWidth + 4);
        EXPECT_EQ(m.textCut, "") << m.text;
    }
}

}  // namespace
