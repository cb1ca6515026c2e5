// The annual return on a real display: after printing and the message of the
// PDF file, the return's page has the keyboard again; one Escape on a page's
// open list closes the list only.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/print/printer.h"
#include "platform/ui/ui.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "tests/annual_frame_ui/main_fixture.h"
#include "tests/betterment_display/user_at_print.h"
#include "tests/support/keyboard_doors.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/messages_on_display.h"
#include "tests/support/open_lists.h"
#include "tests/support/real_display.h"
#include "tests/support/tab_sweep.h"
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
        testsupport::waitUntil([&] { return !user.seen.empty(); });
        ASSERT_EQ(user.seen.size(), 1u);
        ASSERT_EQ(user.seen[0].text, "הדו\"ח נשמר בהצלחה");
    }
    // Another screen saves the return meanwhile.
    {
        auto db = plat::db::Database::open(yearlyDb());
        db.execute("UPDATE tblDetails SET N150 = 5 WHERE IDM = '123456782'");
    }
    testsupport::actionOver();
    testsupport::MessagesOnDisplay user;
    ASSERT_TRUE(testsupport::realKeys({"ctrl+s"}));
    testsupport::waitUntil([&] { return user.seen.size() >= 2; });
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
            if (QApplication::activeWindow() != d && ++waited < testsupport::kPatience / 40) return;
            testsupport::windowManagerCaughtUp();  // the frame drawn around it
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

// The box of the input page on screen named `name`.
QLineEdit* pageBox(annual::MDIMain& window, const char* name) {
    auto& input = window.input();
    auto* pf = dynamic_cast<taxreturn::QtPageForm*>(input.Page(input.CurrentPage()).form());
    return pf && pf->form() ? qobject_cast<QLineEdit*>(pf->form()->find(name)) : nullptr;
}

const auto kNone = [](QLineEdit*) { return false; };
const auto kAny = [](QLineEdit*) { return true; };

// The box the page keys put the keyboard in is entered: its text selected
// as a Tab selects it (a masked box: the caret at its first place), and no
// other box shows a selection.
TEST_F(VarnelOnDisplay, ThePageKeysEnterTheBoxTheyPutTheKeyboardIn) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installUi();
    setPageText("IDM", "123456782");
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    QLineEdit* id = pageBox(w(), "IDM");
    ASSERT_NE(id, nullptr);
    ASSERT_TRUE(testsupport::realClick(id, id->contentsRect().center()));
    ASSERT_TRUE(testsupport::realKeys({"Next"}));
    testsupport::actionOver();
    ASSERT_EQ(w().input().CurrentPage(), 2);
    ASSERT_TRUE(testsupport::realType("5"));  // into the first box of page 2
    for (const char* key : {"Next", "Prior", "Prior"}) {
        ASSERT_TRUE(testsupport::realKeys({key}));
        testsupport::actionOver();
        SCOPED_TRACE(std::string(key) + " to page " + std::to_string(w().input().CurrentPage()));
        EXPECT_EQ(testsupport::notDrawnEntered(kAny), "");
        EXPECT_EQ(testsupport::enteredWithoutKeyboard(&w(), kNone), std::vector<std::string>{});
    }
    id = pageBox(w(), "IDM");  // page 1 shown anew
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), id);
    EXPECT_EQ(id->selectedText().toStdString(), "123456782");
}

// Each check's refusal, on leaving a box, at the save and at a page key:
// while its message is up no box shows a selection (the one the Tab went to
// included), and Ctrl+C on it copies the message; after it (closed by Enter,
// Escape or a click) the keyboard is back in the refused box, its whole text
// selected, a date's too: the next key replaces it.
TEST_F(VarnelOnDisplay, ARefusalShowsOnlyTheRefusedBoxEntered) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installUi();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    const QStringList copyAndEnter{"ctrl+c", "Return"};
    const struct {
        int page;
        const char* box;
        const char* typed;  // empty: the box is emptied, and the keys typed elsewhere
        const char* key;
        std::string message;
        const char* shown;  // the refused box's text after the message
        std::vector<std::pair<const char*, const char*>> before = {};  // boxes of the page filled first
        QStringList answer = {"ctrl+c", "Return"};  // the keys on the message, or {"click"} on its button
        const char* afterTwo = "2";  // the refused box's text once "2" is typed
    } cases[] = {
        {4, "N109", "700000", "Tab", "הכנסת נכה 100% גבוהה מהתקרה בסך 615,600 ש\"ח", "700,000"},
        {2, "N158", "12x", "Tab", "סכום לא חוקי", "12x"},
        {2, "N158", "3000000000", "Tab", "סכום לא חוקי", "3000000000"},
        {1, "BirthDateM", "31022020", "Tab", "תאריך לא חוקי", "31/02/2020", {}, copyAndEnter, "2 /  /    "},
        {1, "BirthDateM", "31022020", "Tab", "תאריך לא חוקי", "31/02/2020", {}, {"Escape"}, "2 /  /    "},
        {1, "BirthDateM", "31022020", "Tab", "תאריך לא חוקי", "31/02/2020", {}, {"click"}, "2 /  /    "},
        {1, "IDM", "", "ctrl+s", "לא ניתן לשמור ללא מספר ת.ז.\nנא להזין ת.ז. ולשמור לאחר מכן", ""},
        // The page's total of the filer's income beyond the largest amount,
        // met as Page Down leaves the page.
        {2, "N158", "5", "Next", "סה\"כ ההכנסות מיגיעה אישית חורג מהסכום המרבי, נא לתקן את הסכומים", "5",
         {{"N150", "2,000,000,000"}, {"N250", "2,000,000,000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_TRUE(w().input().GoPage(c.page));
        testsupport::settle();
        for (const auto& [name, text] : c.before) setPageText(name, text);
        QLineEdit* refused = pageBox(w(), c.box);
        ASSERT_NE(refused, nullptr);
        if (!*c.typed) {
            refused->clear();
            ASSERT_TRUE(w().input().GoPage(2));
            testsupport::settle();
        }
        QLineEdit* from = *c.typed ? refused : pageBox(w(), "N158");
        ASSERT_NE(from, nullptr);
        ASSERT_TRUE(testsupport::realClick(from, from->contentsRect().center()));
        ASSERT_TRUE(testsupport::realKeys({"ctrl+a", "BackSpace"}));
        ASSERT_TRUE(testsupport::realType(*c.typed ? c.typed : "5"));
        std::vector<std::string> during;
        std::string message;
        QString title;
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
        ASSERT_TRUE(testsupport::keyAndAnswer(
            &w(), c.key,
            [&] {
                during = testsupport::drawnEntered(&w(), kNone);
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    message = box->text().toStdString();
                    title = box->windowTitle();
                }
            },
            c.answer));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(during, std::vector<std::string>{}) << "while the message is up";
        if (c.answer.contains("ctrl+c")) {
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                      testsupport::copiedMessage(title, QString::fromStdString(c.message)).toStdString());
        }
        refused = pageBox(w(), c.box);  // the page shown anew at the save
        ASSERT_NE(refused, nullptr);
        EXPECT_TRUE(refused->hasFocus());
        EXPECT_EQ(refused->displayText().toStdString(), c.shown);
        EXPECT_EQ(testsupport::notDrawnEntered(kAny), "") << "after the message";
        EXPECT_EQ(testsupport::enteredWithoutKeyboard(&w(), kNone), std::vector<std::string>{});
        EXPECT_EQ(w().input().CurrentPage(), c.page);
        ASSERT_TRUE(testsupport::realType("2"));
        EXPECT_EQ(refused->displayText().toStdString(), c.afterTwo) << "the next key";
        // Put right, so the next case starts clean.
        ASSERT_TRUE(testsupport::realKeys({"ctrl+a", "BackSpace"}));
        for (const auto& [name, text] : c.before) setPageText(name, "");
    }
}

// Varnel19 and Varnel18 in turn, each shown on the display with the
// programs' own messages and focus rules.
void onEachYear(annual::MDIMain& w2019, const std::filesystem::path& program,
                const std::function<void(annual::MDIMain&)>& body) {
    plat::ui::installUi();
    const char* data = std::getenv("VARNEL_TEST_DATA");
    std::filesystem::copy_file(std::filesystem::path(data && *data ? data : VARNEL_TEST_DATA_DEFAULT) / "D2018.VLX.ZRV",
                               program / "D2018.VLX", std::filesystem::copy_options::overwrite_existing);
    for (int year : {2019, 2018}) {
        SCOPED_TRACE(year);
        std::unique_ptr<annual::MDIMain> own;
        if (year == 2018) {
            own = std::make_unique<annual::MDIMain>(annual::ConstVarnel{annual::yearValues2018()});
            own->Load();
        }
        annual::MDIMain& window = own ? *own : w2019;
        ASSERT_TRUE(testsupport::showActiveOnDisplay(&window));
        body(window);
    }
}

// Varnel19 and Varnel18 in turn, each on the identity box of page B, emptied.
void onEachYearsIdentityBox(annual::MDIMain& w2019, const std::filesystem::path& program,
                            const std::function<void(annual::MDIMain&, QLineEdit*)>& body) {
    onEachYear(w2019, program, [&](annual::MDIMain& window) {
        ASSERT_TRUE(window.input().GoPage(1));
        testsupport::settle();
        QLineEdit* id = pageBox(window, "IDM");
        ASSERT_NE(id, nullptr);
        id->clear();
        body(window, id);
    });
}

// F2 on page 2 computes the return: the computation page's interest date
// box has the keyboard, drawn entered (the caret at its first place), and
// the first key typed goes into it (over the date's first digit); a date
// there refused comes back selected whole. F2 there
// goes back to the page: a box of the page has the keyboard, drawn entered,
// and the first key goes into it. In Varnel19 and Varnel18, each the
// window's only one.
TEST_F(VarnelOnDisplay, F2EntersABoxOfThePageItShowsAndTheFirstKeyLandsInIt) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installUi();
    for (const annual::YearValues* year : {&annual::yearValues2019(), &annual::yearValues2018()}) {
        k_ = annual::ConstVarnel(*year);
        const std::string file = "D" + std::to_string(k_.YEARVARNEL()) + ".VLX";
        SCOPED_TRACE(file);
        if (!std::filesystem::exists(program_ / file))
            std::filesystem::copy_file(mainwin_test::shippedData() / (file + ".ZRV"), program_ / file);
        startWindow();
        ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
        ASSERT_TRUE(w().input().GoPage(2));
        testsupport::settle();
        QLineEdit* box = pageBox(w(), "N158");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(testsupport::realClick(box, box->contentsRect().center()));
        ASSERT_TRUE(testsupport::realType("5"));
        ASSERT_TRUE(testsupport::realKeys({"F2"}));
        testsupport::actionOver();
        ASSERT_FALSE(w().input().Page(2).isShown()) << "the return was not computed";
        testsupport::expectTheComputationPageAndBackTakeTheFirstKey(&w(), [&] { return w().input().Page(2).isShown(); });
    }
}

// A menu opened with the mouse and closed with one Escape gives the keyboard
// back to the identity box of page B, at its caret, in Varnel19 and Varnel18.
TEST_F(VarnelOnDisplay, OneEscapeGivesTheKeyboardBackAfterAMenu) {
    REQUIRE_REAL_DISPLAY();
    onEachYearsIdentityBox(w(), program_, [](annual::MDIMain& window, QLineEdit* id) {
        testsupport::expectKeysAtTheCaret(&window, window.menuBar(), id, "12345", false,
                                          QString::fromUtf8("מסכי עריכה"));
        EXPECT_EQ(id->text().toStdString(), "123458");
    });
}

// The identity box of page B typed into: a click on a blank spot of the page
// and Alt alone leave the keyboard in it, at its caret, in Varnel19 and
// Varnel18; what was typed is what the return keeps.
TEST_F(VarnelOnDisplay, ABlankClickOrALoneAltLeavesTheKeysInTheBox) {
    REQUIRE_REAL_DISPLAY();
    onEachYearsIdentityBox(w(), program_, [](annual::MDIMain& window, QLineEdit* id) {
        auto* pf = dynamic_cast<taxreturn::QtPageForm*>(window.input().Page(1).form());
        ASSERT_TRUE(pf && pf->form());
        testsupport::expectKeysKeptThroughEachDoor(&window, pf->form(), id, "111",
                                                   [](QLineEdit* b) { return b->hasFocus(); });
        EXPECT_EQ(id->text().toStdString(), "11123");
        EXPECT_EQ(window.input().Page(1).form()->text("IDM"), "11123");
    });
}

// Each drop-down list of the return's pages, in Varnel19 and Varnel18: the
// studies lists of the credit-points page and the settlement lists of the
// credits page. One Escape on the open list closes the list only.
TEST_F(VarnelOnDisplay, OneEscapeOnAnOpenListClosesOnlyTheList) {
    REQUIRE_REAL_DISPLAY();
    const struct {
        int page;
        const char* list;
    } kLists[] = {{6, "N181"},      {6, "N182"},     {7, "N093"},      {7, "N193"},
                  {7, "N093Rate"}, {7, "N093Month"}, {7, "N193Rate"}, {7, "N193Month"}};
    onEachYear(w(), program_, [&](annual::MDIMain& window) {
        for (const auto& l : kLists) {
            SCOPED_TRACE(l.list);
            ASSERT_TRUE(window.input().GoPage(l.page));
            testsupport::settle();
            auto* pf = dynamic_cast<taxreturn::QtPageForm*>(window.input().Page(l.page).form());
            ASSERT_TRUE(pf && pf->form());
            auto* list = qobject_cast<QComboBox*>(pf->form()->find(l.list));
            ASSERT_NE(list, nullptr);
            ASSERT_NO_FATAL_FAILURE(testsupport::expectOneEscapeClosesOnlyTheList(list, false));
        }
    });
}

// Tab through every page of the return, each from the box Page Down puts
// the keyboard in: each stop is a box drawn entered, a list or a button;
// none holds the keyboard unseen.
TEST_F(VarnelOnDisplay, EveryTabStopOfEveryPageIsSeen) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installUi();
    setPageText("IDM", "123456782");
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    QLineEdit* id = pageBox(w(), "IDM");
    ASSERT_NE(id, nullptr);
    ASSERT_TRUE(testsupport::realClick(id, id->contentsRect().center()));
    const auto entered = [](QWidget* x) { return qobject_cast<QComboBox*>(x) || testsupport::notDrawnEntered(kAny).empty(); };
    EXPECT_EQ(testsupport::tabSweepEachPage(20, 120, [&] { return int(w().input().CurrentPage()); }, entered),
              std::vector<std::string>{});
}

}  // namespace
