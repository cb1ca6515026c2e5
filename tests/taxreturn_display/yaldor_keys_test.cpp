// Yaldor on a real display: the keyboard that comes back to a box after the
// save's message, a menu or a drop-down list closed with Escape goes on where
// the user left it.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <memory>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/StartYear.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "taxreturn/ui/InputForms.h"
#include "taxreturn/ui/MDIMain.h"
#include "tests/multiyear_frame_ui/family_fixture.h"
#include "tests/support/keyboard_doors.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/open_lists.h"
#include "tests/support/tab_sweep.h"

namespace multiyear {
namespace {

// The year's window on the real display, with the program's message boxes,
// on page `page`.
class YaldorOnDisplay : public uitest::Family {
protected:
    void TearDown() override {
        window_.reset();
        plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
        uitest::Family::TearDown();
    }
    // The box `name` of the page on screen; null when the window did not come up.
    QLineEdit* openOnPage(const char* year, int page, const char* name) {
        return qobject_cast<QLineEdit*>(controlOnPage(year, page, name));
    }
    // The control `name` of the page on screen; null when the window did not come up.
    QWidget* controlOnPage(const char* year, int page, const char* name) {
        startYearHere(chooseYear(year));
        window_ = std::make_unique<taxreturn::MDIMain>(std::make_unique<YaldorProgram>(), gDBName);
        window_->Load();
        plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
        plat::ui::installFocusReturn();
        if (!testsupport::showActiveOnDisplay(window_.get())) return nullptr;
        gNishumInput->Page(1).form()->setText("IDM", "123456782");
        if (!gNishumInput->GoPage(page)) return nullptr;
        testsupport::settle();
        return onPage(page, name);
    }
    // The control `name` of the page, once the window is up.
    static QWidget* onPage(int page, const char* name) {
        auto* pf = dynamic_cast<taxreturn::QtPageForm*>(gNishumInput->Page(page).form());
        return pf && pf->form() ? pf->form()->find(name) : nullptr;
    }
    std::unique_ptr<taxreturn::MDIMain> window_;
};

// Box 158 of page 2 of 2001 typed into: a key after the save's message, and
// after a menu opened and closed with one Escape, is added at the caret, and
// no other box is left selected.
TEST_F(YaldorOnDisplay, AKeyAfterTheSaveMessageOrAMenuGoesInAtTheCaret) {
    REQUIRE_REAL_DISPLAY();
    QLineEdit* box = openOnPage("2001", 2, "N158");
    ASSERT_NE(box, nullptr);
    taxreturn::MDIMain& window = *window_;
    testsupport::expectKeysAtTheCaret(&window, window.menuBar(), box, "5");
    const auto none = [](QLineEdit*) { return false; };
    EXPECT_EQ(testsupport::enteredWithoutKeyboard(&window, none), std::vector<std::string>{});
    // A letter in the amount, refused as the box is left: the box keeps the
    // keyboard, and the box the Tab went to is not left selected.
    ASSERT_TRUE(testsupport::realType("x"));
    ASSERT_TRUE(testsupport::tabIntoRefusal(&window));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(testsupport::enteredWithoutKeyboard(&window, none), std::vector<std::string>{});
}

// The identity box of page 1 of 2001 typed into: a click on a blank spot of
// the page and Alt alone leave the keyboard in it, at its caret, with its
// focus frame; the return keeps what was typed.
TEST_F(YaldorOnDisplay, ABlankClickOrALoneAltLeavesTheKeysInTheBox) {
    REQUIRE_REAL_DISPLAY();
    QLineEdit* id = openOnPage("2001", 1, "IDM");
    ASSERT_NE(id, nullptr);
    id->clear();
    auto* pf = dynamic_cast<taxreturn::QtPageForm*>(gNishumInput->Page(1).form());
    ASSERT_TRUE(pf && pf->form());
    testsupport::expectKeysKeptThroughEachDoor(window_.get(), pf->form(), id, "111",
                                               [](QLineEdit* b) { return b->hasFocus(); });
    EXPECT_EQ(gNishumInput->Page(1).form()->text("IDM"), "11123");
}

// A page total beyond the range of an amount, met as Page Down leaves the
// payments page of 2003: while the message is up no box shows a selection;
// after it the page stays, and the keyboard is back in the box typed in, its
// text selected.
TEST_F(YaldorOnDisplay, APageTotalRefusedAtAPageKeyLeavesTheBoxTypedInEntered) {
    REQUIRE_REAL_DISPLAY();
    constexpr int kPayments = 8;
    QLineEdit* spouse = openOnPage("2003", kPayments, "N042F");
    ASSERT_NE(spouse, nullptr);
    taxreturn::MDIMain& window = *window_;
    auto& n = *gNishumInput;
    n.Page(kPayments).form()->setText("N042M", "2,000,000,000");
    ASSERT_TRUE(testsupport::realClick(spouse, spouse->contentsRect().center()));
    ASSERT_TRUE(testsupport::realType("2000000000"));
    const auto none = [](QLineEdit*) { return false; };
    std::vector<std::string> during;
    std::string message;
    ASSERT_TRUE(testsupport::keyAndAnswer(&window, "Next", [&] {
        during = testsupport::drawnEntered(&window, none);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            message = box->text().toStdString();
    }));
    EXPECT_EQ(message, "הסכום בשדה \"042\" חורג מהטווח המותר; נא לתקן את הסכומים בדף");
    EXPECT_EQ(during, std::vector<std::string>{}) << "while the message is up";
    EXPECT_EQ(n.CurrentPage(), kPayments);
    EXPECT_TRUE(spouse->hasFocus());
    EXPECT_EQ(spouse->selectedText().toStdString(), "2,000,000,000");
    EXPECT_EQ(testsupport::enteredWithoutKeyboard(&window, none), std::vector<std::string>{});
}

// A date that does not exist typed into the birth date of page 1 of 2001 and
// left with Tab: Ctrl+C on its message copies the message; once the message
// is closed (Enter, Escape or a click on its button) the keyboard is back in
// the box with the whole date selected, so that the next key replaces it.
TEST_F(YaldorOnDisplay, ARefusedDateComesBackSelectedWhole) {
    REQUIRE_REAL_DISPLAY();
    QLineEdit* date = openOnPage("2001", 1, "BirthDateM");
    ASSERT_NE(date, nullptr);
    taxreturn::MDIMain& window = *window_;
    const QStringList answers[] = {{"ctrl+c", "Return"}, {"Escape"}, {"click"}};
    for (const QStringList& answer : answers) {
        SCOPED_TRACE(answer.join(' ').toStdString());
        ASSERT_TRUE(testsupport::realClick(date, date->contentsRect().center()));
        ASSERT_TRUE(testsupport::realKeys({"ctrl+a", "BackSpace", "Home"}));
        ASSERT_TRUE(testsupport::realType("31022020"));
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
        QString title, message;
        ASSERT_TRUE(testsupport::keyAndAnswer(
            &window, "Tab",
            [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    title = box->windowTitle();
                    message = box->text();
                }
            },
            answer));
        EXPECT_EQ(message.toStdString(), "תאריך לא חוקי");
        if (answer.contains("ctrl+c")) {
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                      testsupport::copiedMessage(title, message).toStdString());
        }
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->selectedText().toStdString(), "31/02/2020");
        ASSERT_TRUE(testsupport::realType("2"));
        EXPECT_EQ(date->displayText().toStdString(), "2 /  /    ");
    }
}

// F2 on page 2 of 2001 computes the return: the computation page's interest
// date box has the keyboard, drawn entered, and the first key goes into it;
// a date there refused comes back selected whole.
// F2 there goes back to the page: a box of the page has the keyboard and is
// drawn entered (its text selected), and the first key typed goes into it.
TEST_F(YaldorOnDisplay, F2EntersABoxOfThePageItShowsAndTheFirstKeyLandsInIt) {
    REQUIRE_REAL_DISPLAY();
    QLineEdit* box = openOnPage("2001", 2, "N158");
    ASSERT_NE(box, nullptr);
    taxreturn::MDIMain& window = *window_;
    ASSERT_TRUE(testsupport::realClick(box, box->contentsRect().center()));
    ASSERT_TRUE(testsupport::realType("5"));
    ASSERT_TRUE(testsupport::realKeys({"F2"}));
    testsupport::actionOver();
    ASSERT_FALSE(gNishumInput->Page(2).isShown()) << "the return was not computed";
    testsupport::expectTheComputationPageAndBackTakeTheFirstKey(&window, [] { return gNishumInput->Page(2).isShown(); });
}

// A click into a text box of page 1 puts the caret where it landed: the key
// typed next goes in there, and nothing of the text is selected or replaced.
TEST_F(YaldorOnDisplay, AClickIntoATextBoxLeavesTheCaretWhereItLanded) {
    REQUIRE_REAL_DISPLAY();
    QLineEdit* box = openOnPage("2001", 1, "LastNameM");
    ASSERT_NE(box, nullptr);
    gNishumInput->Page(1).form()->setText("LastNameM", "abcdefghij");
    testsupport::settle();
    ASSERT_FALSE(box->hasFocus());
    // Where the eye sees the place between "e" and "f".
    QPoint between;
    const int y = box->contentsRect().center().y();
    for (int x = box->contentsRect().left(); x <= box->contentsRect().right() && between.isNull(); ++x)
        if (box->cursorPositionAt(QPoint(x, y)) == 5 && box->cursorPositionAt(QPoint(x + 2, y)) == 5)
            between = QPoint(x + 1, y);
    ASSERT_FALSE(between.isNull());
    ASSERT_TRUE(testsupport::realClick(box, between));
    testsupport::actionOver();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_FALSE(box->hasSelectedText()) << box->selectedText().toStdString();
    EXPECT_EQ(box->cursorPosition(), 5);
    ASSERT_TRUE(testsupport::realType("X"));
    EXPECT_EQ(box->text().toStdString(), "abcdeXfghij");
}

// The year list of the start screen, and the percentage lists of the credits
// page of 2001 (the settlement's and the Negev's, each spouse's). One Escape
// on the open list closes the list only; on the start screen a second Escape
// closes the screen, with the year chosen.
TEST_F(YaldorOnDisplay, OneEscapeOnAnOpenListClosesOnlyTheList) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installUi();
    {
        SCOPED_TRACE("the start screen");
        frmWelcome start(prog);
        start.Form_Load();
        ASSERT_TRUE(testsupport::showActiveOnDisplay(&start));
        testsupport::settle();
        ASSERT_NO_FATAL_FAILURE(testsupport::expectOneEscapeClosesOnlyTheList(start.cmbYear, true));
    }
    constexpr int kCredits = 7;
    ASSERT_NE(controlOnPage("2001", kCredits, "N039"), nullptr);
    for (const char* name : {"N039", "N083", "NegevM", "NegevF"}) {
        SCOPED_TRACE(name);
        auto* list = qobject_cast<QComboBox*>(onPage(kCredits, name));
        ASSERT_NE(list, nullptr);
        ASSERT_NO_FATAL_FAILURE(testsupport::expectOneEscapeClosesOnlyTheList(list, false));
    }
}

// Tab through every page of a year's return, each from the box Page Down
// puts the keyboard in: each stop is a box drawn entered, a list or a button;
// none holds the keyboard unseen.
TEST_F(YaldorOnDisplay, EveryTabStopOfEveryPageIsSeen) {
    REQUIRE_REAL_DISPLAY();
    QLineEdit* id = openOnPage("2001", 1, "IDM");
    ASSERT_NE(id, nullptr);
    ASSERT_TRUE(testsupport::realClick(id, id->contentsRect().center()));
    const auto entered = [](QWidget* x) {
        return qobject_cast<QComboBox*>(x) || testsupport::notDrawnEntered([](QLineEdit*) { return true; }).empty();
    };
    EXPECT_EQ(testsupport::tabSweepEachPage(20, 120, [] { return int(gNishumInput->CurrentPage()); }, entered),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace multiyear
