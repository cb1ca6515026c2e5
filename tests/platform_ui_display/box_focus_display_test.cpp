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
#include <QGroupBox>
#include <QVBoxLayout>

#include <map>
#include <vector>

#include "platform/ui/box_focus.h"
#include "platform/ui/form.h"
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
    testsupport::actionOver();
    ASSERT_TRUE(*answered);
    EXPECT_TRUE(lent);
    EXPECT_TRUE(typingWhileAsked) << "the message only borrows the keyboard";
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->cursorPosition(), 3);

    QMenuBar* bar = top.menuBar();
    ASSERT_TRUE(testsupport::realClick(bar, bar->actionGeometry(menu->menuAction()).center()));
    testsupport::actionOver();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(plat::ui::typingIn(box)) << "the menu only borrows the keyboard";
    EXPECT_EQ(box->cursorPosition(), 3);

    ASSERT_TRUE(testsupport::realKeys({"Escape"}));
    testsupport::actionOver();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(box->hasFocus()) << "one Escape gives the keyboard back";
    ASSERT_TRUE(testsupport::realType("4"));
    EXPECT_EQ(box->text().toStdString(), "1234");
    EXPECT_EQ(entered, 1) << "the keyboard only came back";
    EXPECT_EQ(left, 0);
}

// A form of boxes under a window's menu bar whose menu has a letter: a click
// on each place of the form that takes no input (its blank spot, a caption,
// a frame, a box greyed out) and Alt alone leave the keyboard in the box, at
// its caret, entered no more and left no more; Alt with the letter still
// opens the menu, and one Escape gives the keyboard back.
TEST(BoxFocusOnDisplay, AClickThatTakesNoInputOrALoneAltLeavesTheKeyboardInTheBox) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installFocusReturn();
    QMainWindow top;
    QMenu* menu = top.menuBar()->addMenu(QStringLiteral("&File"));
    menu->addAction(QStringLiteral("Save"));
    auto* form = new plat::ui::FormBase(6000, 3000);
    const plat::ui::ControlSpec table[] = {
        {"lblName", plat::ui::Ctl::Label, 4200, 240, 1500, 300, "שם :"},
        {"txtName", plat::ui::Ctl::Text, 1200, 240, 2800, 315},
        {"frame", plat::ui::Ctl::Frame, 600, 900, 4800, 1500, "פרטים"},
        {"txtGrey", plat::ui::Ctl::Text, 600, 400, 2000, 315, "", {}, "frame"},
        {"txtOther", plat::ui::Ctl::Text, 2800, 400, 1500, 315, "", {}, "frame"},
    };
    form->build(table);
    form->textBox("txtGrey")->setEnabled(false);
    form->setMinimumSize(form->designSize());
    top.setCentralWidget(form);
    QLineEdit* box = form->textBox("txtName");
    int entered = 0, left = 0;
    plat::ui::followEntering(box, [&](Qt::FocusReason) { ++entered; }, [&] { ++left; });
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&top));
    ASSERT_TRUE(testsupport::realClick(box, box->contentsRect().center()));
    ASSERT_TRUE(box->hasFocus());
    ASSERT_TRUE(testsupport::realType("ab"));
    const int enteredBefore = entered, leftBefore = left;

    QGroupBox* frame = form->frame("frame");
    QLineEdit* grey = form->textBox("txtGrey");
    const struct {
        const char* what;
        QWidget* on;
        QPoint at;
    } clicks[] = {
        {"the form's blank spot", form, QPoint(form->width() - 6, form->height() - 6)},
        {"a caption", form->label("lblName"), form->label("lblName")->rect().center()},
        {"a frame", frame, QPoint(frame->width() / 2, frame->height() - 8)},
        {"a box greyed out", grey, grey->rect().center()},
    };
    QString expected = QStringLiteral("ab");
    char key = 'c';
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::realClick(c.on, c.at));
        EXPECT_TRUE(box->hasFocus());
        ASSERT_TRUE(testsupport::realType(QString(QChar(key))));
        expected += QChar(key++);
        EXPECT_EQ(box->text(), expected);
    }
    ASSERT_TRUE(testsupport::realKeys({"Alt_L"}));
    EXPECT_TRUE(box->hasFocus()) << "a lone Alt took the keyboard";
    ASSERT_TRUE(testsupport::realType("z"));
    expected += 'z';
    EXPECT_EQ(box->text(), expected);
    EXPECT_EQ(entered, enteredBefore) << "the keyboard never left the box";
    EXPECT_EQ(left, leftBefore);

    ASSERT_TRUE(testsupport::realKeys({"alt+f"}));
    testsupport::actionOver();
    EXPECT_TRUE(menu->isVisible()) << "Alt with the menu's letter opens it";
    ASSERT_TRUE(testsupport::realKeys({"Escape"}));
    testsupport::actionOver();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(box->hasFocus());

    // A click into another box takes the keyboard there, as always.
    QLineEdit* other = form->textBox("txtOther");
    ASSERT_TRUE(testsupport::realClick(other, other->contentsRect().center()));
    EXPECT_TRUE(other->hasFocus());
}

// Two pages of one window: the box typed in on the second is left as the
// program turns back to the first to refuse a box there (its check waits for
// the keyboard to settle, and runs while the refusal's message is up). Once
// the message is closed by Escape the refused box is entered with its text
// selected whole, and from then on every box the keyboard goes to is
// entered: the refused box again, refused by a check run where the keyboard
// stays (before a save), and a box clicked into.
TEST(BoxFocusOnDisplay, ABoxLeftForARefusalOnAnotherPageHoldsNoBoxFromBeingEntered) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installFocusReturn();
    QWidget top;
    auto* lay = new QVBoxLayout(&top);
    auto* first = new QWidget(&top);
    auto* second = new QWidget(&top);
    auto* firstLay = new QVBoxLayout(first);
    auto* number = new QLineEdit(first);
    auto* name = new QLineEdit(first);
    firstLay->addWidget(number);
    firstLay->addWidget(name);
    auto* amount = new QLineEdit(second);
    (new QVBoxLayout(second))->addWidget(amount);
    lay->addWidget(first);
    lay->addWidget(second);
    std::map<QLineEdit*, int> entered;
    std::vector<QLineEdit*> leaving;
    // The boxes' checks as a form runs them: on leaving, once the keyboard has settled.
    struct Leaving : QObject {
        std::function<void(QLineEdit*)> left;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::FocusOut && !plat::ui::keyboardOnlyLent(static_cast<QFocusEvent*>(e)->reason()))
                left(static_cast<QLineEdit*>(o));
            return false;
        }
    } filter;
    filter.left = [&](QLineEdit* b) {
        plat::ui::checkOnLeaving(b, [&leaving, b] {
            leaving.push_back(b);
            return true;
        });
    };
    for (QLineEdit* b : {number, name, amount}) {
        plat::ui::followEntering(b, [&entered, b](Qt::FocusReason) {
            ++entered[b];
            plat::ui::selectWhenSettled(b);
        });
        b->installEventFilter(&filter);
    }
    const auto refuseNumber = [&] {
        auto answered = std::make_shared<bool>(false);
        testsupport::answerMessageWith(&top, {"Escape"}, answered);
        plat::ui::refuse(number, [&] { QMessageBox::warning(&top, "שמירה", "מספר חסר"); });
        testsupport::actionOver();
        return *answered;
    };
    number->setText("123");
    first->hide();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&top));
    ASSERT_TRUE(testsupport::realClick(amount, amount->contentsRect().center()));
    ASSERT_TRUE(amount->hasFocus());
    ASSERT_TRUE(testsupport::realType("5"));
    // The save refused for the first page's number: the first page shown,
    // the second hidden (the keyboard goes on to a box of the first).
    first->show();
    second->hide();
    ASSERT_TRUE(refuseNumber());
    EXPECT_EQ(leaving, std::vector<QLineEdit*>{amount}) << "the box left was checked once";
    ASSERT_TRUE(number->hasFocus());
    EXPECT_EQ(entered[number], 1);
    EXPECT_EQ(number->selectedText().toStdString(), "123");
    // Refused again where the keyboard is.
    ASSERT_TRUE(testsupport::realType("4"));
    ASSERT_TRUE(plat::ui::checkBox(number, [&] { return !refuseNumber(); }) == false);
    testsupport::actionOver();
    EXPECT_EQ(entered[number], 2);
    EXPECT_EQ(number->selectedText().toStdString(), "4") << "the refused value is not selected";
    ASSERT_TRUE(testsupport::realClick(name, name->contentsRect().center()));
    testsupport::actionOver();
    ASSERT_TRUE(name->hasFocus());
    EXPECT_EQ(entered[name], 1) << "the box clicked into was not entered";
}
