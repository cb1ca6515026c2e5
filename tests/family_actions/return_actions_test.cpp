// The annual return (Varnel19) and one year of the multi-year edition
// (Yaldor) on a real display: a birth date that does not exist left in its
// box on page 1, then each action of the page as the user does it (Page Down,
// Ctrl+S, the save chosen from the menu with the mouse, F2, Ctrl+P). The
// box's own refusal comes first, closed by Enter, Escape or a click; the
// keyboard is back in the box with its text selected, the correction typed
// next replaces it, the identity number typed before is kept and the program
// goes on. (The return programs have no toolbar: their menu stands for it.)
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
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
#include "tests/support/keys_at_caret.h"
#include "tests/support/real_display.h"

namespace {

using testsupport::pause;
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
    pause(300);
    return m->isVisible() && realClick(m, m->actionGeometry(w.entry(entry)).center());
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
        pause(1200);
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

}  // namespace
