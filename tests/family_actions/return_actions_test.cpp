// The annual return (Varnel19) and one year of the multi-year edition
// (Yaldor) on a real display: a birth date that does not exist left in its
// box on page 1, then each action of the page as the user does it (Page Down,
// Ctrl+S, the save chosen from the menu with the mouse, F2, Ctrl+P). The
// box's own refusal comes first, closed by Enter, Escape or a click; the
// keyboard is back in the box with its text selected, the correction typed
// next replaces it, the identity number typed before is kept and the program
// goes on. (The return programs have no toolbar: their menu stands for it.)
// Then the commands that end or replace the return (Exit by the window
// manager's close or the menu, answered Yes; New; the list) with such a value:
// the box's own refusal once; a key that arrives with the Tab that left such
// a box; the page's warnings of a box left with the keyboard in it; and the
// interest date of the computation page typed and acted on at once.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/StartYear.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "taxreturn/ui/InputForms.h"
#include "taxreturn/ui/MDIMain.h"
#include "tests/annual_frame_ui/main_fixture.h"
#include "tests/multiyear_frame_ui/family_fixture.h"
#include "platform/print/recording.h"
#include "platform/ui/masked_edit.h"
#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/ui/ResultScreens.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/real_display.h"

namespace {

using testsupport::realClick;
using testsupport::realKeys;
using testsupport::realType;

// The control `name` of input page `page` of the window.
QLineEdit* boxOf(taxreturn::MDIMain& w, int page, const char* name) {
    auto* pf = dynamic_cast<taxreturn::QtPageForm*>(w.input().Page(page).form());
    return pf && pf->form() ? qobject_cast<QLineEdit*>(pf->form()->find(name)) : nullptr;
}

// An entry of a menu chosen with the real mouse: the menu opened on the menu
// bar, the entry clicked.
bool chooseWithTheMouse(taxreturn::MDIMain& w, const char* menu, const char* entry) {
    QMenu* m = w.menu(menu);
    QMenuBar* bar = w.menuBar();
    if (!realClick(bar, bar->actionGeometry(m->menuAction()).center())) return false;
    return testsupport::waitUntil([m] { return m->isVisible(); }) && realClick(m, m->actionGeometry(w.entry(entry)).center());
}

struct Action {
    const char* name;
    std::function<bool(taxreturn::MDIMain&)> run;
};

const Action kActions[] = {
    {"Page Down", [](taxreturn::MDIMain&) { return realKeys({"Next"}); }},
    {"Ctrl+S", [](taxreturn::MDIMain&) { return realKeys({"ctrl+s"}); }},
    {"the menu's save chosen with the mouse",
     [](taxreturn::MDIMain& w) { return chooseWithTheMouse(w, "mnuVarnel", "mnuVarnelSave"); }},
    {"F2", [](taxreturn::MDIMain&) { return realKeys({"F2"}); }},
    {"Ctrl+P", [](taxreturn::MDIMain&) { return realKeys({"ctrl+p"}); }},
};

// How the user closes the refusal's message.
const QStringList kCloses[] = {{"Return"}, {"Escape"}, {"click"}};

// A dialog an action opened though it should not have (the print dialog):
// closed after a while, so that a failing case ends.
void closeDialogLeftUp(QWidget* owner) {
    QTimer::singleShot(4000, owner, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d && !qobject_cast<QMessageBox*>(d)) d->reject();
    });
}

// The identity number typed on page 1, then a birth date that does not exist,
// then every action in turn: each time the box's own refusal, the keyboard
// back in the box with the date selected, the correction typed there taken,
// and the identity number kept.
void expectEveryActionRefused(taxreturn::MDIMain& w) {
    ASSERT_EQ(w.input().CurrentPage(), 1);
    QLineEdit* id = boxOf(w, 1, "IDM");
    QLineEdit* date = boxOf(w, 1, "BirthDateM");
    ASSERT_TRUE(id && date);
    ASSERT_TRUE(realClick(id, id->contentsRect().center()));
    ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
    ASSERT_TRUE(realType("123456782"));
    int i = 0;
    for (const Action& a : kActions) {
        const QStringList& close = kCloses[i++ % 3];
        SCOPED_TRACE(std::string(a.name) + ", closed by " + close.join(' ').toStdString());
        ASSERT_TRUE(realClick(date, date->contentsRect().center()));
        ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace", "Home"}));
        ASSERT_TRUE(realType("31022015"));
        auto answered = std::make_shared<bool>(false);
        auto text = std::make_shared<QString>();
        testsupport::answerMessageWith(&w, close, answered, [text] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) *text = m->text();
        });
        closeDialogLeftUp(&w);
        ASSERT_TRUE(a.run(w));
        testsupport::actionOver();
        EXPECT_TRUE(*answered) << "no refusal came";
        EXPECT_EQ(text->toStdString(), "תאריך לא חוקי");
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.ended());
        EXPECT_EQ(w.input().CurrentPage(), 1);
        ASSERT_EQ(boxOf(w, 1, "BirthDateM"), date) << "the page was changed";
        ASSERT_TRUE(w.input().Page(1).isShown()) << "the page was left";
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->selectedText().toStdString(), "31/02/2015");
        ASSERT_TRUE(realType("28022015"));
        EXPECT_EQ(date->text().toStdString(), "28/02/2015");
        EXPECT_EQ(id->text().toStdString(), "123456782");
        if (::testing::Test::HasFailure()) return;
    }
}

// Every message the program shows while it runs, in turn: its text kept, a
// question answered Yes with a click of the real mouse on its "כן", any other
// closed with Enter.
class MessagesAnswered : public QObject {
public:
    explicit MessagesAnswered(QWidget* owner) : QObject(owner) {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }
    ~MessagesAnswered() override { testsupport::closeMessageLeftUp(); }
    // The texts of the messages that asked nothing.
    QStringList told() const {
        QStringList t;
        for (const auto& [text, asked] : shown_)
            if (!asked) t << text;
        return t;
    }
    int questions() const {
        int n = 0;
        for (const auto& m : shown_) n += m.second;
        return n;
    }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == last_ || !box->isVisible() || QApplication::activeWindow() != box) return;
        last_ = box;
        QAbstractButton* yes = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == QStringLiteral("כן")) yes = b;
        shown_.emplace_back(box->text(), yes != nullptr);
        if (yes) {
            const QPoint g = yes->mapToGlobal(yes->rect().center());
            testsupport::pointerOff(g);
            QProcess::startDetached(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(g.x()),
                                                                QString::number(g.y()), "click", "1"});
        } else {
            testsupport::sendKeysLater({"Return"});
        }
    }
    QTimer timer_;
    QPointer<QMessageBox> last_;
    std::vector<std::pair<QString, bool>> shown_;
};

// The birth date of page 1 that does not exist, typed with the keyboard left
// in its box, the identity number typed before it.
QLineEdit* leaveABadBirthDate(taxreturn::MDIMain& w) {
    QLineEdit* id = boxOf(w, 1, "IDM");
    QLineEdit* date = boxOf(w, 1, "BirthDateM");
    if (!id || !date) return nullptr;
    realClick(id, id->contentsRect().center());
    realKeys({"ctrl+a", "BackSpace"});
    realType("123456782");
    realClick(date, date->contentsRect().center());
    realKeys({"ctrl+a", "BackSpace", "Home"});
    realType("31022015");
    return date;
}

// After the box's refusal: the window editing page 1 as it was, the keyboard
// back in the box with the date selected, and the correction typed there.
void expectBackInTheBirthDate(taxreturn::MDIMain& w, QLineEdit* date) {
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.ended());
    EXPECT_TRUE(w.editingMode());
    EXPECT_EQ(w.input().CurrentPage(), 1);
    ASSERT_EQ(boxOf(w, 1, "BirthDateM"), date) << "the page was changed";
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->selectedText().toStdString(), "31/02/2015");
    ASSERT_TRUE(realType("28022015"));
    EXPECT_EQ(date->text().toStdString(), "28/02/2015");
    EXPECT_EQ(boxOf(w, 1, "IDM")->text().toStdString(), "123456782");
}

// The commands that end the return or put another in its place, with a birth
// date that does not exist left in its box: the exit's question answered Yes
// first where it asks one, then the box's own refusal, once; nothing ends or
// is replaced, and the correction typed next lands in the box.
void expectOneRefusalBeforeEndingOrReplacing(taxreturn::MDIMain& w) {
    const Action commands[] = {
        {"Alt+F4 (the window manager's close)", [](taxreturn::MDIMain&) { return realKeys({"alt+F4"}); }},
        {"the menu's exit chosen with the mouse",
         [](taxreturn::MDIMain& w) { return chooseWithTheMouse(w, "mnuVarnel", "mnuVarnelExit"); }},
        {"Ctrl+N", [](taxreturn::MDIMain&) { return realKeys({"ctrl+n"}); }},
        {"the menu's new return chosen with the mouse",
         [](taxreturn::MDIMain& w) { return chooseWithTheMouse(w, "mnuVarnel", "mnuVarnelNew"); }},
        {"the menu's list of returns chosen with the mouse",
         [](taxreturn::MDIMain& w) { return chooseWithTheMouse(w, "mnuVarnel", "mnuVarnelList"); }},
    };
    for (const Action& a : commands) {
        SCOPED_TRACE(a.name);
        QLineEdit* date = leaveABadBirthDate(w);
        ASSERT_TRUE(date);
        auto* messages = new MessagesAnswered(&w);
        closeDialogLeftUp(&w);
        ASSERT_TRUE(a.run(w));
        testsupport::actionOver();
        const bool exits = std::string(a.name).find("exit") != std::string::npos ||
                           std::string(a.name).find("close") != std::string::npos;
        EXPECT_EQ(messages->questions(), exits ? 1 : 0);
        EXPECT_EQ(messages->told(), QStringList{QStringLiteral("תאריך לא חוקי")});
        delete messages;
        expectBackInTheBirthDate(w, date);
        if (::testing::Test::HasFailure()) return;
    }
}

// Tab out of a birth date that does not exist with an action's key right
// after it, both keys waiting for the program together: the refusal of the
// box left comes once, and the action does not run on the value refused.
void expectAKeyWithTheTabRefused(taxreturn::MDIMain& w) {
    const char* const keys[] = {"F2", "ctrl+s", "Next", "ctrl+p"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        QLineEdit* date = leaveABadBirthDate(w);
        ASSERT_TRUE(date);
        auto* messages = new MessagesAnswered(&w);
        closeDialogLeftUp(&w);
        // One run of xdotool: the program takes no event until both are sent.
        ASSERT_TRUE(realKeys({"Tab", key}));
        testsupport::actionOver();
        EXPECT_EQ(messages->told(), QStringList{QStringLiteral("תאריך לא חוקי")});
        delete messages;
        expectBackInTheBirthDate(w, date);
        if (::testing::Test::HasFailure()) return;
    }
}

// The page of the return that holds the box, on screen; null when none does.
QLineEdit* showPageHolding(taxreturn::MDIMain& w, const char* name) {
    for (int page = 1; page <= 9; ++page) {
        w.goInputPage(page);
        testsupport::programAtRest();
        if (QLineEdit* box = boxOf(w, page, name)) return box;
    }
    return nullptr;
}

struct Warned {
    const char* box;
    const char* typed;
    const char* warning;  // its beginning
};

// A figure typed into a box whose page warns of it when it is left, the
// keyboard left in the box, then an action: the page's warning comes, once,
// before the action, which does not go on with it; the keyboard is back in
// the box.
void expectThePageWarningBeforeEachAction(taxreturn::MDIMain& w, std::initializer_list<Warned> boxes) {
    for (const Warned& b : boxes) {
        for (const Action& a : kActions) {
            SCOPED_TRACE(std::string(b.box) + ", then " + a.name);
            QLineEdit* box = showPageHolding(w, b.box);
            ASSERT_TRUE(box);
            const int page = w.input().CurrentPage();
            ASSERT_TRUE(realClick(box, box->contentsRect().center()));
            ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
            ASSERT_TRUE(realType(QString::fromLatin1(b.typed)));
            auto* messages = new MessagesAnswered(&w);
            closeDialogLeftUp(&w);
            ASSERT_TRUE(a.run(w));
            testsupport::actionOver();
            const QStringList told = messages->told();
            delete messages;
            ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
            EXPECT_TRUE(told[0].startsWith(QString::fromUtf8(b.warning))) << told[0].toStdString();
            EXPECT_TRUE(w.editingMode());
            EXPECT_EQ(w.input().CurrentPage(), page);
            EXPECT_EQ(QApplication::focusWidget(), boxOf(w, page, b.box));
            // The box emptied, so that the next case starts clean.
            ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// What the computation's printout says of the interest row of page 1.
std::string printedInterestRow(taxreturn::CMainScreen& page, int32_t year) {
    plat::print::RecordingSurface surface;
    taxreturn::clsPrint P(surface, taxreturn::clsPrint::Heading{"", "", year});
    P.CurrY = 10;
    page.PrintScreen(P);
    for (const auto& t : surface.recording().texts)
        if (t.text.rfind("ריבית והצמדה ליום", 0) == 0) return t.text;
    return {};
}

// The interest date of the computation's page 1, typed without Enter, then
// each action of the page: a date that exists is taken as Enter takes it (the
// interest worked out to it, its printout naming it); one that does not is
// refused with the box's own message, once, and the page stays.
void expectTheInterestDateActedOnBeforeEachAction(taxreturn::MDIMain& w, int32_t year) {
    ASSERT_TRUE(realKeys({"F2"}));
    testsupport::actionOver();
    ASSERT_FALSE(w.editingMode()) << "the return was not computed";
    auto& page = dynamic_cast<taxreturn::CMainScreen&>(w.output().Main());
    const auto dateBox = [&] { return page.form() ? page.form()->edit("RibitDate") : nullptr; };
    const auto f3Button = [&]() -> QPushButton* {
        if (!page.form()) return nullptr;
        for (QPushButton* b : page.form()->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("F3")) return b;
        return nullptr;
    };
    const Action actions[] = {
        {"Tab", [](taxreturn::MDIMain&) { return realKeys({"Tab"}); }},
        {"F3", [](taxreturn::MDIMain&) { return realKeys({"F3"}); }},
        {"the F3 button clicked",
         [&](taxreturn::MDIMain&) { return f3Button() && realClick(f3Button(), f3Button()->rect().center()); }},
        {"Ctrl+P", [](taxreturn::MDIMain&) { return realKeys({"ctrl+p"}); }},
    };
    const struct {
        const char* typed;
        const char* shown;
        bool exists;
    } dates[] = {{"15032026", "15/03/2026", true}, {"31022015", "31/02/2015", false}};
    int day = 10;
    for (const auto& d : dates) {
        for (const Action& a : actions) {
            SCOPED_TRACE(std::string(d.shown) + ", then " + a.name);
            w.goResultPage(1);
            testsupport::actionOver();
            plat::ui::MaskedEdit* box = dateBox();
            ASSERT_TRUE(box);
            // Each case from a date in force of its own, worked out by Enter.
            ASSERT_TRUE(realClick(box, box->contentsRect().center()));
            ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace", "Home"}));
            const std::string before = std::to_string(day++) + "012026";
            ASSERT_TRUE(realType(QString::fromStdString(before)));
            ASSERT_TRUE(realKeys({"Return"}));
            const plat::Date inForce = page.RibitDate;
            ASSERT_EQ(taxreturn::mdlFunction::FormatDate(inForce), before.substr(0, 2) + "/01/2026");
            ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace", "Home"}));
            ASSERT_TRUE(realType(QString::fromLatin1(d.typed)));
            auto* messages = new MessagesAnswered(&w);
            // The print dialog of Ctrl+P, looked past.
            closeDialogLeftUp(&w);
            ASSERT_TRUE(a.run(w));
            testsupport::actionOver();
            const QStringList told = messages->told();
            delete messages;
            if (d.exists) {
                EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
                EXPECT_EQ(taxreturn::mdlFunction::FormatDate(page.RibitDate), d.shown);
                EXPECT_EQ(printedInterestRow(page, year), std::string("ריבית והצמדה ליום ") + d.shown);
                if (page.form()) {
                    EXPECT_EQ(dateBox()->text8(), d.shown);
                }
            } else {
                EXPECT_EQ(told, QStringList{QStringLiteral("תאריך לא חוקי")});
                EXPECT_EQ(w.output().CurrentPage(), 1);
                ASSERT_TRUE(dateBox());
                EXPECT_EQ(QApplication::focusWidget(), dateBox());
                EXPECT_EQ(dateBox()->selectedText().toStdString(), d.shown);
                EXPECT_EQ(page.RibitDate, inForce);
                // The box emptied: it shows the date in force again.
                ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// The user's messages on the screen, the keyboard given back after them and
// the values checked before every action, as the programs start.
void asTheProgramsStart() {
    plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
    plat::ui::installFocusReturn();
    plat::ui::checkValuesBeforeActions();
}

using VarnelActions = mainwin_test::MainWindowTest;

TEST_F(VarnelActions, ABirthDateThatDoesNotExistIsRefusedBeforeEveryActionOfThePage) {
    REQUIRE_REAL_DISPLAY();
    asTheProgramsStart();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    expectEveryActionRefused(w());
    testsupport::closeMessageLeftUp();
    plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
}

struct YaldorActions : multiyear::uitest::Family {
    void TearDown() override {
        testsupport::closeMessageLeftUp();
        window.reset();
        plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
        multiyear::uitest::Family::TearDown();
    }
    std::unique_ptr<taxreturn::MDIMain> window;
};

TEST_F(YaldorActions, ABirthDateThatDoesNotExistIsRefusedBeforeEveryActionOfThePage) {
    REQUIRE_REAL_DISPLAY();
    multiyear::startYearHere(multiyear::chooseYear("2001"));
    window = std::make_unique<taxreturn::MDIMain>(std::make_unique<multiyear::YaldorProgram>(), multiyear::gDBName);
    window->Load();
    asTheProgramsStart();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(window.get()));
    expectEveryActionRefused(*window);
}

TEST_F(VarnelActions, ExitNewAndTheListRefuseABadBirthDateOnce) {
    REQUIRE_REAL_DISPLAY();
    asTheProgramsStart();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    expectOneRefusalBeforeEndingOrReplacing(w());
    plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
}

TEST_F(VarnelActions, AnActionKeyThatCameWithTheTabWaitsForTheBoxLeft) {
    REQUIRE_REAL_DISPLAY();
    asTheProgramsStart();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    expectAKeyWithTheTabRefused(w());
    plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
}

TEST_F(VarnelActions, ThePageWarnsOfABoxWithTheKeyboardBeforeEachAction) {
    REQUIRE_REAL_DISPLAY();
    asTheProgramsStart();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    expectThePageWarningBeforeEachAction(
        w(), {{"N244", "1000", "הכנסה מבוטחת גבוהה מהמשכורת"}, {"N109", "99999999", "הכנסת נכה 100% גבוהה מהתקרה"}});
    plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
}

TEST_F(VarnelActions, TheInterestDateTypedIsActedOnBeforeEachActionOfItsPage) {
    REQUIRE_REAL_DISPLAY();
    asTheProgramsStart();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    expectTheInterestDateActedOnBeforeEachAction(w(), 2019);
    plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
}

// Yaldor on one of its years, shown on the display as it starts.
void startYaldor(std::unique_ptr<taxreturn::MDIMain>& window, const char* year) {
    multiyear::startYearHere(multiyear::chooseYear(year));
    window = std::make_unique<taxreturn::MDIMain>(std::make_unique<multiyear::YaldorProgram>(), multiyear::gDBName);
    window->Load();
    asTheProgramsStart();
}

TEST_F(YaldorActions, ExitNewAndTheListRefuseABadBirthDateOnce) {
    REQUIRE_REAL_DISPLAY();
    for (const char* year : {"1999", "2003"}) {
        SCOPED_TRACE(year);
        startYaldor(window, year);
        ASSERT_TRUE(testsupport::showActiveOnDisplay(window.get()));
        expectOneRefusalBeforeEndingOrReplacing(*window);
        window.reset();
        if (HasFailure()) return;
    }
}

TEST_F(YaldorActions, AnActionKeyThatCameWithTheTabWaitsForTheBoxLeft) {
    REQUIRE_REAL_DISPLAY();
    startYaldor(window, "2002");
    ASSERT_TRUE(testsupport::showActiveOnDisplay(window.get()));
    expectAKeyWithTheTabRefused(*window);
}

TEST_F(YaldorActions, ThePageWarnsOfABoxWithTheKeyboardBeforeEachAction) {
    REQUIRE_REAL_DISPLAY();
    startYaldor(window, "2001");
    ASSERT_TRUE(testsupport::showActiveOnDisplay(window.get()));
    expectThePageWarningBeforeEachAction(
        *window, {{"N016", "1000", "סכום שלגביו לא הופרשו סוציאליות גבוה מהמשכורת"},
                  {"N109", "99999999", "הכנסת נכה 100% גבוהה מהתקרה"}});
}

TEST_F(YaldorActions, TheInterestDateTypedIsActedOnBeforeEachActionOfItsPage) {
    REQUIRE_REAL_DISPLAY();
    startYaldor(window, "2001");
    ASSERT_TRUE(testsupport::showActiveOnDisplay(window.get()));
    expectTheInterestDateActedOnBeforeEachAction(*window, 2001);
}

}  // namespace
