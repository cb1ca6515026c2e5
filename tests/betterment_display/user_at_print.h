// A user at a real display who prints with Ctrl+P: works the print dialog and
// answers the message of the PDF file, each once it shows and has the keyboard;
// then turns the pages with Page Down and Page Up.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/support/real_display.h"

namespace displaytest {

// Looks at the modal window every 60 ms and hands it to work() once it has the
// keyboard. A window that never gets the keyboard is worked all the same after
// the patience of a test, and closed at last, so that the test reports it and
// goes on.
class UserAtModal : public QObject {
public:
    UserAtModal() {
        timer_.setInterval(60);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }
    bool printed = false, answered = false, stuck = false;

protected:
    // Works `modal`, the print dialog or the message, as the user does.
    virtual void work(QWidget* modal) = 0;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seen_) seen_ = modal, waited_ = 0;
        if (!modal) return;
        if (++waited_ > kWaitForKeyboard + 100) {
            stuck = true;
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            return;
        }
        if (QApplication::activeWindow() != modal && waited_ < kWaitForKeyboard) return;
        work(modal);
    }
    static constexpr int kWaitForKeyboard = testsupport::kPatience / 60;  // looks
    QTimer timer_;
    QWidget* seen_ = nullptr;
    int waited_ = 0;
};

// Ctrl+P, a `User` working the print dialog and the message; then Page Down
// and Page Up on the real keyboard turn from the first page to the second and
// back, `currentPage` telling the page shown.
template <class User, class CurrentPage>
void printThenTurnPages(CurrentPage currentPage) {
    User user;
    ASSERT_TRUE(testsupport::realKeys({"ctrl+p"}));
    testsupport::waitUntil([] { return !QApplication::activeModalWidget(); });
    ASSERT_TRUE(user.printed);
    ASSERT_TRUE(user.answered);
    EXPECT_FALSE(user.stuck);
    testsupport::actionOver();
    ASSERT_TRUE(testsupport::realKeys({"Next"}));
    testsupport::actionOver();
    EXPECT_EQ(currentPage(), 2);
    ASSERT_TRUE(testsupport::realKeys({"Prior"}));
    testsupport::actionOver();
    EXPECT_EQ(currentPage(), 1);
}

}  // namespace displaytest
