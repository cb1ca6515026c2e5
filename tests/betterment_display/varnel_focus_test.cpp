// The annual return on a real display: after printing and the message of the
// PDF file, the return's page has the keyboard again.
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "platform/print/printer.h"
#include "platform/ui/ui.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "tests/annual_frame_ui/main_fixture.h"
#include "tests/betterment_display/user_at_print.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/messages_on_display.h"
#include "tests/support/real_display.h"
#include "taxreturn/ui/InputForms.h"

namespace {

// Works the print dialog (the details ticked, the print button clicked) and
// answers the message of the PDF file with Enter, each once it has the keyboard.
class UserAtPrint : public displaytest::UserAtModal {
    void work(QWidget* modal) override {
        if (qobject_cast<QMessageBox*>(modal) && !answered) {
            answered = true;
            QTimer::singleShot(0, this, [] { testsupport::realKeys({"Return"}); });
        } else if (auto* d = dynamic_cast<taxreturn::frmPrint*>(modal); d && !printed) {
            printed = true;
            if (!d->chkDetails->isChecked()) d->chkDetails->click();
            QTimer::singleShot(0, this, [d] {
                // From elsewhere: a move to where the mouse already is never ends.
                testsupport::xdotool({"mousemove", "0", "0"});
                testsupport::realClick(d->cmdPrint, d->cmdPrint->rect().center());
            });
        }
    }
};

using VarnelOnDisplay = mainwin_test::MainWindowTest;

// Three times over: print the return's pages to a PDF file and answer the
// message; Page Down and Page Up then turn the return's pages, on the real
// keyboard.
TEST_F(VarnelOnDisplay, AfterPrintingAndItsMessageTheKeysReachTheReturnsPages) {
    REQUIRE_REAL_DISPLAY();
    plat::print::setPdfFolder(program_);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    // The program's own message boxes and the keyboard given back after
    // them, as every program installs them.
    plat::ui::installUi();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    ASSERT_EQ(w().input().CurrentPage(), 1);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(
            displaytest::printThenTurnPages<UserAtPrint>([&] { return w().input().CurrentPage(); }));
    }
    plat::print::setPdfFolder({});
}

// An amount of page 2 typed into: a key after the save's message, and after a
// menu opened and closed, is added at the caret. A refused amount keeps the
// keyboard, and no other box is left selected.
TEST_F(VarnelOnDisplay, AKeyAfterTheSaveMessageOrAMenuGoesInAtTheCaret) {
    REQUIRE_REAL_DISPLAY();
    // The programs' own messages and focus return, as every program starts.
    plat::ui::installUi();
    setPageText("IDM", "123456782");
    ASSERT_TRUE(w().input().GoPage(2));
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    auto* pf = dynamic_cast<taxreturn::QtPageForm*>(w().input().Page(2).form());
    ASSERT_TRUE(pf && pf->form());
    auto* box = qobject_cast<QLineEdit*>(pf->form()->control("N158"));
    ASSERT_NE(box, nullptr);
    testsupport::expectKeysAtTheCaret(&w(), w().menuBar(), box, "5");
    const auto none = [](QLineEdit*) { return false; };
    EXPECT_EQ(testsupport::enteredWithoutKeyboard(&w(), none), std::vector<std::string>{});
    // A letter in the amount, refused as the box is left: the box keeps the
    // keyboard, and the box the Tab went to is not left selected.
    ASSERT_TRUE(testsupport::realType("x"));
    ASSERT_TRUE(testsupport::tabIntoRefusal(&w()));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(testsupport::enteredWithoutKeyboard(&w(), none), std::vector<std::string>{});
}

// A save over a stored return that changed since the screen read it, with
// Ctrl+S: the question answered No with Enter, and what the No leaves comes at
// once; both stand over the return's window, though no window had the
// keyboard when the second came.
TEST_F(VarnelOnDisplay, TheMessageAfterNoToTheReplaceQuestionStandsOverTheWindow) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installUi();
    setPageText("IDM", "123456782");
    w().move(10, 10);
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    {
        testsupport::MessagesOnDisplay user;
        ASSERT_TRUE(testsupport::realKeys({"ctrl+s"}));
        for (int i = 0; i < 50 && user.seen.empty(); ++i) testsupport::pause(100);
        ASSERT_EQ(user.seen.size(), 1u);
        ASSERT_EQ(user.seen[0].text, "הדו\"ח נשמר בהצלחה");
    }
    // Another screen saves the return meanwhile.
    {
        auto db = plat::db::Database::open(yearlyDb());
        db.execute("UPDATE tblDetails SET N150 = 5 WHERE IDM = '123456782'");
    }
    testsupport::pause(300);
    testsupport::MessagesOnDisplay user;
    ASSERT_TRUE(testsupport::realKeys({"ctrl+s"}));
    for (int i = 0; i < 50 && user.seen.size() < 2; ++i) testsupport::pause(100);
    EXPECT_FALSE(user.stuck);
    ASSERT_EQ(user.seen.size(), 2u);
    EXPECT_EQ(user.seen[1].text, "הדו\"ח שעל המסך לא נשמר, והדו\"ח השמור נשאר כפי שהיה.");
    for (const auto& m : user.seen) {
        SCOPED_TRACE(m.text);
        EXPECT_EQ(m.owner.data(), &w());
        EXPECT_TRUE(w().frameGeometry().contains(m.frame.center()))
            << m.frame.x() << "," << m.frame.y() << " " << m.frame.width() << "x" << m.frame.height();
    }
}

// Each what-if dialog as the menu opens it: the window manager shows its
// title whole.
TEST_F(VarnelOnDisplay, TheWhatIfDialogsShowTheirTitlesWhole) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installUi();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    for (const char* entry : {"mnuIncomeItra", "mnuIncomeChange", "mnuMasChange"}) {
        SCOPED_TRACE(entry);
        struct Seen {
            std::string title;
            int room = -1, needs = 0;
        } seen;
        int waited = 0;
        QTimer look;
        look.setInterval(40);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !seen.title.empty()) return;
            if (QApplication::activeWindow() != d && ++waited < 50) return;
            testsupport::pause(100);  // the frame drawn around it
            seen.title = d->windowTitle().toStdString();
            seen.room = testsupport::titleRoomOnDisplay(d);
            seen.needs = testsupport::titleTextWidth(d->windowTitle());
            d->reject();
        });
        look.start();
        trigger(entry);
        look.stop();
        ASSERT_FALSE(seen.title.empty()) << "no dialog";
        SCOPED_TRACE(seen.title);
        ASSERT_GT(seen.room, 0) << "the title bar of the window manager was not found";
        EXPECT_GE(seen.room, seen.needs + 4);
    }
}

}  // namespace
