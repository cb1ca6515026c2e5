// A box entered by the family's rule in a window with a menu bar, on a
// desktop with a window manager: a message or a menu opened with the mouse
// only borrows the keyboard (the user is still typing in the box, whose
// caret and look stay), and one Escape closes the menu and gives the
// keyboard back at the caret.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include "platform/ui/box_focus.h"
#include "platform/ui/ui.h"
#include "tests/support/keys_at_caret.h"

TEST(BoxFocusOnDisplay, AMenuOnlyBorrowsTheKeyboardAndOneEscapeGivesItBack) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installFocusReturn();
    QMainWindow top;
    QMenu* menu = top.menuBar()->addMenu(QString::fromUtf8("קובץ"));
    menu->addAction(QString::fromUtf8("שמירה"));
    auto* middle = new QWidget(&top);
    auto* lay = new QVBoxLayout(middle);
    auto* box = new QLineEdit(middle);
    auto* other = new QLineEdit(middle);
    lay->addWidget(box);
    lay->addWidget(other);
    top.setCentralWidget(middle);
    int entered = 0, left = 0;
    plat::ui::followEntering(box, [&](Qt::FocusReason) { ++entered; }, [&] { ++left; });
    plat::ui::showTextFromStart(box);
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&top));
    ASSERT_TRUE(testsupport::realClick(box, box->contentsRect().center()));
    ASSERT_TRUE(box->hasFocus());
    ASSERT_TRUE(testsupport::realType("123"));
    ASSERT_EQ(entered, 1);

    bool typingWhileAsked = false, lent = false;
    auto answered = std::make_shared<bool>(false);
    testsupport::answerMessageWith(&top, {"Return"}, answered, [&] {
        lent = !box->hasFocus();
        typingWhileAsked = plat::ui::typingIn(box);
    });
    QMessageBox::information(&top, QString::fromUtf8("הודעה"), QString::fromUtf8("נשמר"));
    testsupport::pause(300);
    ASSERT_TRUE(*answered);
    EXPECT_TRUE(lent);
    EXPECT_TRUE(typingWhileAsked) << "the message only borrows the keyboard";
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->cursorPosition(), 3);

    QMenuBar* bar = top.menuBar();
    ASSERT_TRUE(testsupport::realClick(bar, bar->actionGeometry(menu->menuAction()).center()));
    testsupport::pause(300);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(plat::ui::typingIn(box)) << "the menu only borrows the keyboard";
    EXPECT_EQ(box->cursorPosition(), 3);

    ASSERT_TRUE(testsupport::realKeys({"Escape"}));
    testsupport::pause(300);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(box->hasFocus()) << "one Escape gives the keyboard back";
    ASSERT_TRUE(testsupport::realType("4"));
    EXPECT_EQ(box->text().toStdString(), "1234");
    EXPECT_EQ(entered, 1) << "the keyboard only came back";
    EXPECT_EQ(left, 0);
}
