// The form-6111 window as a user works it on a desktop: a refused amount and
// the box clicked meanwhile, and the page's scroll place kept while a menu, a
// message box or another window has the keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "form6111/core/cRes.h"
#include "form6111/core/mdlFemtar.h"
#include "form6111/ui/frmMain.h"
#include "form6111/ui/frmNishomList.h"
#include "form6111/ui/frmPrint.h"
#include "platform/print/printer.h"
#include "platform/sys/path_text.h"
#include "platform/ui/ui.h"
#include "tests/form6111_core/fixture.h"
#include "tests/support/keyboard_doors.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/real_display.h"
#include "tests/support/tab_sweep.h"

namespace form6111::test {
namespace {

using testsupport::ClickAt;
using testsupport::clickPoint;
using testsupport::realClick;
using testsupport::realKeys;
using testsupport::realType;
using testsupport::settle;
using testsupport::showActiveOnDisplay;
using testsupport::actionOver;

// Every message shown on the screen as the program shows it, kept for the test.
class SeenMessages : public plat::sys::MessageSink {
public:
    plat::sys::Answer show(const plat::sys::Message& m) override {
        seen.push_back(m.text);
        return screen->show(m);
    }
    std::shared_ptr<plat::sys::MessageSink> screen;
    std::vector<std::string> seen;
};

class OnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_REAL_DISPLAY();
        // The window of a desktop larger than 800 x 600.
        setScreenSize(1920, 1080);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        plat::ui::installUi();
        seen_ = std::make_shared<SeenMessages>();
        seen_->screen = plat::sys::setMessages(seen_);
        dir_ = freshFolder(std::string("display_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        db_ = std::make_unique<cDB>(dir_);
        report_ = std::make_unique<Report>(ttls_);
        window_ = std::make_unique<frmMain>(*report_, *db_);
        window_->Form_Load("");
        ASSERT_TRUE(showActiveOnDisplay(window_.get()));
    }
    void TearDown() override {
        if (window_) {
            // Leaving without saving: the exit question answered by the test.
            plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
            static_cast<plat::sys::MessageRecorder&>(plat::sys::messages()).script({plat::sys::Answer::No});
            window_.reset();
        }
        settle();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // What the eye sees of a box: the colour behind its text.
    static std::string background(QLineEdit* b) { return b->grab().toImage().pixelColor(1, 1).name().toStdString(); }
    // A click into a box where it is drawn now.
    static bool clickInto(QLineEdit* b) { return realClick(b, clickPoint(b, ClickAt::Middle)); }
    // A command chosen from the window's menu with the mouse.
    bool choose(const char* menu, const std::string& item) {
        QMenuBar* bar = window_->menuBar();
        QAction* top = nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == QString::fromUtf8(menu)) top = a;
        if (!top || !realClick(bar, bar->actionGeometry(top).center())) return false;
        actionOver();
        QAction* a = window_->action(item);
        auto* popup = top->menu();
        if (!a || !popup || !popup->isVisible()) return false;
        return realClick(popup, popup->actionGeometry(a).center());
    }
    // The message box a click or a key is about to bring holds the program
    // until it is answered: `answer` runs once the box stands active on the
    // display (within ten seconds).
    void answerWhenShown(std::function<void(QMessageBox*)> answer) {
        auto* timer = new QTimer(window_.get());
        auto tries = std::make_shared<int>(0);
        timer->setInterval(50);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->isVisible() && QApplication::activeWindow() == box) {
                timer->stop();
                timer->deleteLater();
                answer(box);
            } else if (++*tries > 200) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    }
    // The modal window a key or a click is about to bring (the print dialog,
    // the reports list) is worked by `work` once it stands active on the
    // display (within ten seconds); `is` tells it.
    void workWhenShown(std::function<bool(QWidget*)> is, std::function<void(QWidget*)> work) {
        auto* timer = new QTimer(window_.get());
        auto tries = std::make_shared<int>(0);
        timer->setInterval(50);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, is, work] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && is(modal) && modal->isVisible() && QApplication::activeWindow() == modal) {
                timer->stop();
                timer->deleteLater();
                work(modal);
            } else if (++*tries > 200) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    }
    // Scrolls the page until the whole box shows, and clicks into it.
    bool reach(QLineEdit* b) {
        for (int v = 0; v <= window_->scrlPage()->maximum(); v += 5) {
            window_->scrlPage()->setValue(v);
            actionOver();
            if (b->visibleRegion().boundingRect() == b->rect()) break;
        }
        return clickInto(b);
    }
    // Whether the whole box shows in the window.
    static bool wholeInView(QLineEdit* b) { return b->visibleRegion().boundingRect() == b->rect(); }
    // A key or a click sent to the display without waiting for it: the
    // program goes on at once when the box it answers closes, as it does for
    // a user, not after a wait of the test's.
    static bool sendLater(const QStringList& xdotoolArgs) {
        return QProcess::startDetached(QStringLiteral("xdotool"), xdotoolArgs);
    }
    static bool clickLater(QWidget* w, QPoint local) {
        const QPoint g = w->mapToGlobal(local);
        return sendLater({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click", "1"});
    }
    // The button of the message box on the screen that reads `text`.
    static QPushButton* messageButton(const QString& text) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return nullptr;
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text().remove('&') == text) return b;
        return nullptr;
    }

    std::shared_ptr<SeenMessages> seen_;
    fs::path dir_;
    cTTLS ttls_;
    std::unique_ptr<cDB> db_;
    std::unique_ptr<Report> report_;
    std::unique_ptr<frmMain> window_;
};

constexpr const char* kFocused = "#c0c0ff";
constexpr const char* kPlain = "#ffffff";

// An amount refused on leaving keeps the focus; the box the user clicked to
// leave it is not entered, and once the message is answered only the box with
// the focus is drawn in the focus colours.
TEST_F(OnDisplay, ARefusedAmountLeavesOnlyItsBoxInTheFocusColours) {
    PageView* p1 = window_->page(1);
    QLineEdit* left = p1->amountBox("1010");
    QLineEdit* clicked = p1->amountBox("1015");
    window_->scrlPage()->setValue(30);  // both boxes in the middle of the window
    actionOver();
    ASSERT_TRUE(clickInto(left));
    ASSERT_TRUE(left->hasFocus());
    ASSERT_TRUE(realType("12-3"));
    bool answered = false;
    answerWhenShown([&](QMessageBox*) { answered = sendLater({"key", "--clearmodifiers", "Return"}); });
    ASSERT_TRUE(clickInto(clicked));
    actionOver();
    ASSERT_TRUE(answered);
    ASSERT_EQ(seen_->seen, std::vector<std::string>{kAmountMessage});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(left->hasFocus());
    EXPECT_EQ(background(left), kFocused);
    EXPECT_EQ(background(clicked), kPlain);
    EXPECT_EQ(seen_->seen.size(), 1u);
}

// The name typed to its end: a key after the save's message, and after a menu
// opened and closed, is added at the caret; no other box is left drawn as
// entered.
TEST_F(OnDisplay, AKeyAfterTheSaveMessageOrAMenuGoesInAtTheCaret) {
    report_->setText("txtTZ", "000000018");
    report_->setText("txtTik", "000000018");
    report_->clickMark("lblIFRS", 1);
    report_->setText("txtIFRSYear", "2019");
    report_->setText("txtShem", "כהן");
    window_->refreshAll();
    window_->scrlPage()->setValue(0);
    actionOver();
    testsupport::expectKeysAtTheCaret(window_.get(), window_->menuBar(), window_->page(1)->headerBox("txtShem"), "Y");
    // Box 1010, and the menu "קובץ" closed with one Escape.
    window_->scrlPage()->setValue(30);
    actionOver();
    testsupport::expectKeysAtTheCaret(window_.get(), window_->menuBar(), window_->page(1)->amountBox("1010"), "12",
                                      false, QString::fromUtf8("קובץ"));
    EXPECT_EQ(testsupport::enteredWithoutKeyboard(window_.get(), [](QLineEdit* b) { return background(b) == kFocused; }),
              std::vector<std::string>{});
}

// The name typed into: a click on a blank spot of the page and Alt alone
// leave the keyboard in it, at its caret, in the focus colours; the report
// keeps what was typed.
TEST_F(OnDisplay, ABlankClickOrALoneAltLeavesTheKeysInTheBox) {
    report_->setText("txtShem", "כהן");
    window_->refreshAll();
    window_->scrlPage()->setValue(0);
    actionOver();
    QLineEdit* name = window_->page(1)->headerBox("txtShem");
    testsupport::expectKeysKeptThroughEachDoor(window_.get(), window_->page(1), name, "Y",
                                               [](QLineEdit* b) { return background(b) == kFocused; });
    EXPECT_EQ(name->text(), QString::fromUtf8("כהןY23"));
}

// A box typed into, then pages turned away and back and the window maximised:
// only the box with the keyboard is drawn as entered, in the focus colours or
// with its text selected.
TEST_F(OnDisplay, AfterPageTurnsAndAMaximiseOnlyTheBoxWithTheKeyboardLooksEntered) {
    const auto enteredElsewhere = [&] {
        return testsupport::enteredWithoutKeyboard(window_.get(),
                                                   [](QLineEdit* b) { return background(b) == kFocused; });
    };
    report_->page(3).boxes.at(0).at(0) = "1234567";
    window_->refreshAll();
    // A box of page 2 typed into, then Page Down to page 3, whose first box
    // is 3510, and on.
    window_->ShowPage(2);
    actionOver();
    QLineEdit* box = window_->page(2)->amountBox(BoxRef{2, 0, 0});
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::TabFocusReason);
    actionOver();
    ASSERT_TRUE(realType("123"));
    for (const char* key : {"Next", "Next", "Prior", "Prior", "Next"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(realKeys({key}));
        actionOver();
        EXPECT_EQ(enteredElsewhere(), std::vector<std::string>{});
        // The first box of the page shown has the keyboard, drawn entered.
        EXPECT_EQ(testsupport::notDrawnEntered([](QLineEdit* b) { return background(b) == kFocused; }), "");
    }
    // Pages turned faster than the screen is drawn (a key held down).
    for (int p : {2, 3, 4, 3}) window_->ShowPage(p);
    actionOver();
    EXPECT_EQ(enteredElsewhere(), std::vector<std::string>{}) << "pages turned at once";
    window_->showMaximized();
    actionOver();
    EXPECT_EQ(enteredElsewhere(), std::vector<std::string>{}) << "maximised";
    window_->showNormal();
    actionOver();
    EXPECT_EQ(enteredElsewhere(), std::vector<std::string>{}) << "back to its size";
}

// At the large size, scrolled down with a box at the page's top holding the
// focus: a new size from the menu puts the page at the same place scaled,
// and a menu closed, a question answered or another window activated and left
// leave it where it was. The page jumps to no box meanwhile.
TEST_F(OnDisplay, TheScrollPlaceOutlivesMenusMessagesAndOtherWindows) {
    QLineEdit* shem = window_->page(1)->headerBox("txtShem");
    struct Case {
        const char* what;
        std::function<void()> act;
        int expected;
    };
    QWidget other;
    other.resize(300, 200);
    other.setWindowTitle("other");
    const Case cases[] = {
        {"the medium size from the menu",
         [&] { ASSERT_TRUE(choose("תצוגה", "mnuZoomRes(2)")); },
         int(std::nearbyint(40 * 0.75))},
        {"a menu opened and closed",
         [&] {
             QMenuBar* bar = window_->menuBar();
             ASSERT_TRUE(realClick(bar, bar->actionGeometry(bar->actions().at(1)).center()));
             actionOver();
             ASSERT_TRUE(realKeys({"Escape"}));
             ASSERT_TRUE(realKeys({"Escape"}));
         },
         40},
        {"the question of a new report answered No",
         [&] {
             bool answered = false;
             answerWhenShown([&](QMessageBox*) {
                 QPushButton* no = messageButton("לא");
                 answered = no && clickLater(no, no->rect().center());
             });
             ASSERT_TRUE(realKeys({"ctrl+n"}));
             actionOver();
             ASSERT_TRUE(answered);
         },
         40},
        {"another window activated and left",
         [&] {
             ASSERT_TRUE(showActiveOnDisplay(&other));
             other.hide();
             ASSERT_TRUE(showActiveOnDisplay(window_.get()));
         },
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window_->ChangeRes(3);
        actionOver();
        window_->scrlPage()->setValue(0);
        actionOver();
        ASSERT_TRUE(clickInto(shem));
        ASSERT_TRUE(shem->hasFocus());
        window_->scrlPage()->setValue(40);
        actionOver();
        c.act();
        actionOver();
        EXPECT_EQ(window_->scrlPage()->value(), c.expected);
        EXPECT_EQ(window_->page(1)->y(), -plat::ui::px(c.expected * 150));
        EXPECT_TRUE(shem->hasFocus());
        EXPECT_EQ(background(shem), kFocused);
    }
}


// Page Up and Page Down turn the pages again and again, at each display size:
// from a box clicked on page 5, and after a page chosen from the "עבור אל"
// menu. After each turn the keyboard is in a box of the page shown.
TEST_F(OnDisplay, PageKeysTurnPagesFromWhereverTheKeyboardIs) {
    const auto inABoxOf = [&](int n) {
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return box && window_->page(n)->isAncestorOf(box) && box->isVisible();
    };
    const auto turns = [&](const char* how) {
        SCOPED_TRACE(how);
        const struct {
            const char* key;
            int page;
        } steps[] = {{"Prior", 4}, {"Prior", 3}, {"Next", 4}, {"Next", 5}, {"Next", 6}};
        for (const auto& step : steps) {
            ASSERT_TRUE(realKeys({step.key}));
            actionOver();
            EXPECT_EQ(window_->CurrentPage(), step.page) << step.key;
            EXPECT_TRUE(inABoxOf(step.page)) << step.key << " to page " << step.page;
        }
    };
    for (int size = 1; size <= 3; ++size) {
        SCOPED_TRACE(size);
        window_->ChangeRes(size);
        window_->ShowPage(5);
        actionOver();
        QLineEdit* box = window_->page(5)->amountBox("170");
        ASSERT_TRUE(box->isVisible());
        ASSERT_TRUE(clickInto(box));
        ASSERT_TRUE(box->hasFocus());
        turns("from a box clicked");
        ASSERT_TRUE(choose("עבור אל", "mnuGotoPart(5)"));
        actionOver();
        ASSERT_EQ(window_->CurrentPage(), 5);
        EXPECT_TRUE(inABoxOf(5));
        turns("after the menu");
    }
}

// Each check's refusal, on leaving a box and at the save: while its message
// is up only the refused box is marked (red), no other box is drawn entered
// (the one the Tab went to included); after it the keyboard is back in the
// refused box, in the focus colours with its whole text selected.
TEST_F(OnDisplay, ARefusalShowsOnlyTheRefusedBoxEntered) {
    PageView* p1 = window_->page(1);
    const auto entered = [](QLineEdit* b) { return background(b) == kFocused; };
    const struct {
        const char* box;
        const char* typed;
        const char* key;  // the key that brings the refusal
        std::string message;
    } cases[] = {
        {"txtMsOsekMesayea", "WWW", "Tab", kNumericMessage},
        {"1010", "12-3", "Tab", kAmountMessage},
        {"txtTZ", "123456789", "Tab", CheckDigitMessage("ת.ז.")},
        // The save refused for want of an identity number, from a box of
        // the page: the identity box is the refused one.
        {"txtTZ", "", "ctrl+s", "לא ניתן לשמור ללא מס' ת.ז.,\nהכנס מס' ת.ז. ושמור"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box + std::string(" ") + c.key);
        QLineEdit* refused = std::string(c.box).starts_with("txt") ? p1->headerBox(c.box) : p1->amountBox(c.box);
        ASSERT_NE(refused, nullptr);
        if (!*c.typed) {
            report_->setText("txtTZ", "");
            report_->setText("txtTik", "000000018");
            window_->refreshAll();
        }
        QLineEdit* from = *c.typed ? refused : p1->amountBox("1015");
        ASSERT_TRUE(reach(from));
        ASSERT_TRUE(from->hasFocus());
        ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
        if (*c.typed) ASSERT_TRUE(realType(c.typed));
        else ASSERT_TRUE(realType("5"));
        seen_->seen.clear();
        std::vector<std::string> during;
        std::string refusedLook;
        QString title;
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
        ASSERT_TRUE(testsupport::keyAndAnswer(
            window_.get(), c.key,
            [&] {
                during = testsupport::drawnEntered(window_.get(), entered);
                refusedLook = background(refused);
                if (auto* m = QApplication::activeModalWidget()) title = m->windowTitle();
            },
            {"ctrl+c", "Return"}));
        ASSERT_EQ(seen_->seen, std::vector<std::string>{c.message});
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                  testsupport::copiedMessage(title, QString::fromStdString(c.message)).toStdString())
            << "Ctrl+C on the message";
        EXPECT_EQ(during, std::vector<std::string>{}) << "while the message is up";
        EXPECT_EQ(refusedLook, "#ff0000") << "while the message is up";
        EXPECT_TRUE(refused->hasFocus());
        EXPECT_EQ(testsupport::notDrawnEntered(entered), "") << "after the message";
        EXPECT_EQ(testsupport::enteredWithoutKeyboard(window_.get(), entered), std::vector<std::string>{});
        // Put right, so the next case starts clean.
        if (*c.typed) { ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"})); }
    }
}

// The print dialog and the reports list, closed by each of their doors while
// another window stands on the desktop: after each the window is the active
// one and the box typed in has the keyboard, drawn entered with the digits
// typed (not its figure "1,234"), and the next digit goes on after them. A
// print names its files in a message only once the dialog has closed.
TEST_F(OnDisplay, AfterItsDialogsTheBoxTypedInIsEnteredAndTakesTheNextDigit) {
    plat::print::setPdfFolder(dir_);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    QWidget other;
    other.resize(300, 200);
    other.move(1400, 600);
    other.setWindowTitle("other");
    ASSERT_TRUE(showActiveOnDisplay(&other));
    ASSERT_TRUE(showActiveOnDisplay(window_.get()));
    const auto isPrint = [](QWidget* m) { return dynamic_cast<frmPrint*>(m) != nullptr; };
    const auto isList = [](QWidget* m) { return dynamic_cast<frmNishomList*>(m) != nullptr; };
    const auto key = [](const char* k) { return [k](QWidget*) { sendLater({"key", "--clearmodifiers", k}); }; };
    bool dialogBehind = false;
    // The print button clicked, and the message of the files answered by
    // Enter or by a click on its button.
    const auto printAndAnswer = [&](bool byClick) {
        return [&, byClick](QWidget* m) {
            answerWhenShown([&, byClick](QMessageBox* box) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (dynamic_cast<frmPrint*>(w) && w->isVisible()) dialogBehind = true;
                if (!byClick) {
                    // Copied first, as a user copies the folder to open it.
                    sendLater({"key", "--clearmodifiers", "ctrl+c", "Return"});
                    return;
                }
                QAbstractButton* ok = box->buttons().value(0);
                if (ok) clickLater(ok, ok->rect().center());
            });
            auto* d = static_cast<frmPrint*>(m);
            clickLater(d->cmdPrint, d->cmdPrint->rect().center());
        };
    };
    const struct {
        const char* what;
        bool list;  // the reports list from the menu, else the print dialog by Ctrl+P
        std::function<void(QWidget*)> close;
        bool prints = false;
    } cases[] = {
        {"the print dialog closed by Escape", false, key("Escape")},
        {"the print dialog closed by its cancel button", false,
         [](QWidget* m) {
             auto* d = static_cast<frmPrint*>(m);
             clickLater(d->cmdCancel, d->cmdCancel->rect().center());
         }},
        {"the print dialog closed by the window manager's close (Alt+F4)", false, key("alt+F4")},
        {"printed, the message answered by Enter", false, printAndAnswer(false), true},
        {"printed, the message answered by a click", false, printAndAnswer(true), true},
        {"the reports list closed by Escape", true, key("Escape")},
    };
    QLineEdit* box = window_->page(1)->amountBox("1010");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(reach(box));
        ASSERT_TRUE(box->hasFocus());
        ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
        ASSERT_TRUE(realKeys({"minus"}));
        ASSERT_TRUE(realType("1234"));
        seen_->seen.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
        dialogBehind = false;
        workWhenShown(c.list ? std::function<bool(QWidget*)>(isList) : isPrint, c.close);
        if (c.list)
            ASSERT_TRUE(choose("קובץ", "mnuFileOpen"));
        else
            ASSERT_TRUE(realKeys({"ctrl+p"}));
        actionOver();
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        if (c.prints) {
            ASSERT_EQ(seen_->seen.size(), 1u);
            EXPECT_TRUE(seen_->seen[0].starts_with("התדפיסים נשמרו בתיקייה")) << seen_->seen[0];
            EXPECT_FALSE(dialogBehind) << "the print dialog stood behind the message";
        }
        if (c.prints && c.what == std::string("printed, the message answered by Enter")) {
            // The folder named by the message, copied as typed: pasted into a
            // terminal or a file dialog it names the folder.
            const std::string copied = QGuiApplication::clipboard()->text().toStdString();
            EXPECT_NE(copied.find("\n" + dir_.string() + "\n"), std::string::npos) << copied;
            EXPECT_EQ(copied, plat::sys::withoutDirectionMarks(copied)) << "direction marks copied";
        }
        EXPECT_EQ(QApplication::activeWindow(), window_.get());
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(background(box), kFocused);
        EXPECT_EQ(box->text().toStdString(), "-1234");
        ASSERT_TRUE(realType("5"));
        EXPECT_EQ(box->text().toStdString(), "-12345");
    }
    plat::print::setPdfFolder({});
}

// The keys of an amount box as the new user presses them: Delete erases the
// character after the caret as Backspace erases the one before it; Shift+Tab
// from the last box of page 1 goes back to the box before it on the page,
// as from any other box, and Tab from it turns to page 2.
TEST_F(OnDisplay, DeleteErasesAndShiftTabFromThePagesLastBoxGoesBack) {
    PageView* p1 = window_->page(1);
    QLineEdit* box = p1->amountBox("1010");
    ASSERT_TRUE(reach(box));
    ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
    ASSERT_TRUE(realType("12345"));
    ASSERT_TRUE(realKeys({"Home", "Delete"}));
    EXPECT_EQ(box->text().toStdString(), "2345");
    ASSERT_TRUE(realKeys({"End", "BackSpace"}));
    EXPECT_EQ(box->text().toStdString(), "234");
    ASSERT_TRUE(realKeys({"Home", "shift+End", "Delete"}));
    EXPECT_EQ(box->text().toStdString(), "");

    const auto before = [&](QLineEdit* b) -> QWidget* {
        const auto order = p1->tabOrder();
        const auto it = std::find(order.begin(), order.end(), b);
        return it == order.begin() || it == order.end() ? nullptr : *(it - 1);
    };
    for (const char* code : {"1400", "1450"}) {
        SCOPED_TRACE(code);
        QLineEdit* from = p1->amountBox(code);
        ASSERT_NE(from, nullptr);
        ASSERT_TRUE(reach(from));
        ASSERT_TRUE(from->hasFocus());
        ASSERT_TRUE(realType("7"));
        ASSERT_TRUE(realKeys({"shift+Tab"}));
        actionOver();
        EXPECT_EQ(window_->CurrentPage(), 1);
        EXPECT_EQ(QApplication::focusWidget(), before(from));
    }
    ASSERT_TRUE(reach(p1->amountBox("1450")));
    ASSERT_TRUE(realKeys({"Tab"}));
    actionOver();
    EXPECT_EQ(window_->CurrentPage(), 2);
}

// The box with the keyboard scrolled out of the window (by the wheel, by a
// click on the scroll bar's track above or below its handle): it keeps the
// keyboard, the click selects nothing, and a key typed into it goes in at
// its caret and brings it back into view.
TEST_F(OnDisplay, AKeyTypedIntoABoxScrolledAwayBringsItIntoView) {
    report_->setText("txtShem", "כהן");
    window_->refreshAll();
    QScrollBar* bar = window_->scrlPage();
    // The track below the handle, and above it.
    const auto track = [&](bool below) {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = Qt::Vertical;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->value();
        opt.sliderValue = bar->value();
        opt.pageStep = bar->pageStep();
        opt.singleStep = bar->singleStep();
        const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
        return QPoint(bar->width() / 2, below ? (handle.bottom() + bar->height() - 20) / 2 : handle.top() / 2 + 10);
    };
    // Clicks on the track, one page a click, until the box is out of view.
    const auto clicksOnTrack = [&](QLineEdit*& b, bool below) {
        for (int i = 0; i < 6 && wholeInView(b); ++i)
            if (!realClick(bar, track(below))) return false;
        return true;
    };
    const auto wheel = [&](bool down) {
        PageView* p = window_->page(window_->CurrentPage());
        const QPoint g = p->mapToGlobal(QPoint(p->width() / 2, -p->y() + 200));
        return testsupport::xdotool({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click",
                                     "--repeat", "5", "--delay", "60", down ? "5" : "4"});
    };
    QWidget other;
    other.resize(300, 200);
    other.move(1400, 600);
    other.setWindowTitle("other");
    QLineEdit* b = nullptr;
    const struct {
        const char* what;
        int page;
        const char* box;
        int from;  // the scroll place the box is clicked at (-1: where the box shows whole)
        std::function<bool()> away;
    } cases[] = {
        {"five wheel notches down", 2, "2005", 0, [&] { return wheel(true); }},
        {"clicks on the track below the handle", 1, "txtShem", 0, [&] { return clicksOnTrack(b, true); }},
        {"another window used, then clicks on the track below the handle", 1, "txtShem", 0,
         [&] {
             if (!showActiveOnDisplay(&other)) return false;
             return clicksOnTrack(b, true);
         }},
        {"five wheel notches up", 1, "1450", -1, [&] { return wheel(false); }},
        {"clicks on the track above the handle", 1, "1450", -1, [&] { return clicksOnTrack(b, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window_->ShowPage(c.page);
        actionOver();
        PageView* p = window_->page(c.page);
        b = std::string(c.box).starts_with("txt") ? p->headerBox(c.box) : p->amountBox(c.box);
        ASSERT_NE(b, nullptr);
        if (c.from >= 0) {
            bar->setValue(c.from);
            actionOver();
            ASSERT_TRUE(clickInto(b));
        } else {
            ASSERT_TRUE(reach(b));
        }
        ASSERT_TRUE(b->hasFocus());
        ASSERT_TRUE(realKeys({"End"}));
        const QString before = b->text();
        ASSERT_TRUE(c.away());
        actionOver();
        ASSERT_FALSE(wholeInView(b)) << "the box was not scrolled away";
        EXPECT_TRUE(b->hasFocus());
        EXPECT_EQ(QApplication::activeWindow(), window_.get());
        EXPECT_FALSE(b->hasSelectedText()) << b->selectedText().toStdString();
        ASSERT_TRUE(realType("3"));
        EXPECT_EQ(b->text().toStdString(), (before + "3").toStdString());
        EXPECT_TRUE(wholeInView(b)) << "the box typed into is not in view";
        ASSERT_TRUE(realKeys({"BackSpace"}));
    }
}

// Tab through every page of the form from its first box: each stop is a box
// of the page shown, seen whole in the window and drawn entered.
TEST_F(OnDisplay, EveryTabStopOfEveryPageIsSeenEntered) {
    const auto entered = [](QWidget* w) {
        auto* b = qobject_cast<QLineEdit*>(w);
        return b && background(b) == kFocused && wholeInView(b);
    };
    for (int n = 1; n <= kPageCount; ++n) {
        SCOPED_TRACE(n);
        window_->ShowPage(n);
        actionOver();
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        const int stops = int(window_->page(n)->tabOrder().size());
        EXPECT_EQ(testsupport::tabSweep(stops + 1, entered, [&] { return window_->CurrentPage() != n; }),
                  std::vector<std::string>{});
    }
}


// A saved report open; its identity number (or its file number) cleared and
// the save refused for want of it from page 3, back on page 1 with the
// message closed by Escape; a number with a wrong check digit typed and the
// save refused again; the number typed anew and saved; then the same report
// opened from the list by the menu and Enter. Each refusal comes back with
// the number selected whole, so that the nine digits typed next replace it;
// after the open exactly one box is drawn entered, the one with the
// keyboard, selected whole, and the next keys replace what it shows.
TEST_F(OnDisplay, AReportOpenedAfterARefusedSaveHasOneBoxEnteredThatTakesTheKeys) {
    PageView* p1 = window_->page(1);
    report_->setText("txtTZ", "000000018");
    report_->setText("txtTik", "000000018");
    report_->clickMark("lblIFRS", 1);
    report_->setText("txtIFRSYear", "2019");
    report_->setText("txtShem", "55");
    window_->refreshAll();
    ASSERT_TRUE(testsupport::saveAndAnswer(window_.get()));
    const auto entered = [](QLineEdit* b) { return background(b) == kFocused; };
    // The report of that file and identity number opened from the list.
    const auto openFromTheList = [&](const QString& tik, const QString& tz) {
        bool opened = false;
        workWhenShown([](QWidget* m) { return dynamic_cast<frmNishomList*>(m) != nullptr; },
                      [&](QWidget* m) {
                          auto* list = static_cast<frmNishomList*>(m);
                          for (int r = 0; r < list->model()->rowCount(); ++r)
                              if (list->model()->cellText(r, 1) == tik && list->model()->cellText(r, 0) == tz)
                                  list->dbgNishomList->setCurrentCell(r, 0);
                          opened = sendLater({"key", "--clearmodifiers", "Return"});
                      });
        ASSERT_TRUE(choose("קובץ", "mnuFileOpen"));
        actionOver();
        ASSERT_TRUE(opened);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_EQ(QString::fromStdString(report_->Tik()), tik);
        ASSERT_EQ(QString::fromStdString(report_->TZ()), tz);
    };
    const auto refusedWholeAndReplaced = [&](QLineEdit* box, const std::string& message) {
        ASSERT_EQ(seen_->seen, std::vector<std::string>{message});
        seen_->seen.clear();
        ASSERT_EQ(window_->CurrentPage(), 1);
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(testsupport::notDrawnEntered(entered), "");
        EXPECT_EQ(testsupport::enteredWithoutKeyboard(window_.get(), entered), std::vector<std::string>{});
    };
    const struct {
        const char* box;
        const char* title;
        const char* missing;
        QString tik, tz;  // the key saved
    } cases[] = {
        {"txtTZ", "ת.ז.", "לא ניתן לשמור ללא מס' ת.ז.,\nהכנס מס' ת.ז. ושמור", "000000018", "000000026"},
        {"txtTik", "תיק", "לא ניתן לשמור ללא מס' תיק,\nהכנס מס' תיק ושמור", "000000026", "000000026"},
    };
    QString tik = "000000018", tz = "000000018";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        openFromTheList(tik, tz);
        QLineEdit* box = p1->headerBox(c.box);
        window_->scrlPage()->setValue(0);
        actionOver();
        ASSERT_TRUE(clickInto(box));
        ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(realKeys({"Next"}));
            actionOver();
        }
        ASSERT_EQ(window_->CurrentPage(), 3);
        seen_->seen.clear();
        ASSERT_TRUE(testsupport::keyAndAnswer(window_.get(), "ctrl+s", {}, {"Escape"}));
        refusedWholeAndReplaced(box, c.missing);
        ASSERT_TRUE(realType("123456789"));
        ASSERT_TRUE(testsupport::keyAndAnswer(window_.get(), "ctrl+s"));
        refusedWholeAndReplaced(box, CheckDigitMessage(c.title));
        EXPECT_EQ(box->selectedText().toStdString(), "123456789");
        ASSERT_TRUE(realType("000000026"));
        EXPECT_EQ(box->text().toStdString(), "000000026") << "the digits typed after the refusal";
        ASSERT_TRUE(testsupport::saveAndAnswer(window_.get()));
        ASSERT_EQ(seen_->seen, std::vector<std::string>{"נתוני נישום נשמרו בהצלחה"});
        openFromTheList(c.tik, c.tz);
        if (HasFatalFailure()) return;
        EXPECT_EQ(window_->CurrentPage(), 1);
        auto* has = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(has, nullptr);
        EXPECT_EQ(testsupport::notDrawnEntered(entered), "") << "after the open";
        EXPECT_EQ(testsupport::enteredWithoutKeyboard(window_.get(), entered), std::vector<std::string>{})
            << "after the open";
        ASSERT_TRUE(realType("44"));
        EXPECT_EQ(has->text().toStdString(), "44") << testsupport::boxName(has);
        tik = c.tik;
        tz = c.tz;
    }
}

}  // namespace
}  // namespace form6111::test
