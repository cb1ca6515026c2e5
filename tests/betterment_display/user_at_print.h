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
// a while, and closed at last, so that the test reports it and goes on.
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
        if (++waited_ > 150) {
            stuck = true;
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            return;
        }
        if (QApplication::activeWindow() != modal && waited_ < 50) return;
        work(modal);
    }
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
    for (int i = 0; i < 20 && QApplication::activeModalWidget(); ++i) testsupport::pause(100);
    ASSERT_TRUE(user.printed);
    ASSERT_TRUE(user.answered);
    EXPECT_FALSE(user.stuck);
    testsupport::pause(600);
    ASSERT_TRUE(testsupport::realKeys({"Next"}));
    testsupport::pause(300);
    EXPECT_EQ(currentPage(), 2);
    ASSERT_TRUE(testsupport::realKeys({"Prior"}));
    testsupport::pause(300);
    EXPECT_EQ(currentPage(), 1);
}

}  // namespace displaytest
