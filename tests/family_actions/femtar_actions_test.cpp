// Femtar10 on a real display: an amount its box refuses on leaving (a minus
// inside it) left in box 1010 of page 1, then each action of the page as the
// user does it (the toolbar's next page button, Page Down, Ctrl+S, the
// toolbar's save, print and list buttons, Ctrl+P). The box's own refusal
// comes first, closed by Enter, Escape or a click; the keyboard is back in
// the box with its text selected, the correction typed next replaces it, the
// name typed before is kept and the program goes on. (A figure longer than
// the box holds cannot be left in it: typing stops at its length and a paste
// beyond it is refused at once.)
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>

#include "form6111/core/cRes.h"
#include "form6111/core/mdlFemtar.h"
#include "form6111/ui/frmMain.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "tests/form6111_core/fixture.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/real_display.h"

namespace form6111::test {
namespace {

using testsupport::realClick;
using testsupport::realKeys;
using testsupport::realType;

struct FemtarActions : ::testing::Test {
    void SetUp() override {
        REQUIRE_REAL_DISPLAY();
        setScreenSize(1920, 1080);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
        plat::ui::installFocusReturn();
        plat::ui::checkValuesBeforeActions();
        dir = freshFolder("actions");
        db = std::make_unique<cDB>(dir);
        report = std::make_unique<Report>(ttls);
        window = std::make_unique<frmMain>(*report, *db);
        window->Form_Load("");
        ASSERT_TRUE(testsupport::showActiveOnDisplay(window.get()));
    }
    void TearDown() override {
        testsupport::closeMessageLeftUp();
        if (window) {
            // Leaving without saving: the exit question answered No.
            plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
            static_cast<plat::sys::MessageRecorder&>(plat::sys::messages()).script({plat::sys::Answer::No});
            window.reset();
        }
        plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
        testsupport::settle();
        if (!dir.empty()) fs::remove_all(dir);
    }
    QWidget* toolbarButton(const char* name) const {
        return window->toolbar()->widgetForAction(window->action(name));
    }
    fs::path dir;
    cTTLS ttls;
    std::unique_ptr<cDB> db;
    std::unique_ptr<Report> report;
    std::unique_ptr<frmMain> window;
};

bool clickAt(QWidget* w) { return w && realClick(w, w->rect().center()); }

struct Action {
    const char* name;
    std::function<bool(FemtarActions&)> run;
};

const Action kActions[] = {
    {"the toolbar's next page button", [](FemtarActions& t) { return clickAt(t.toolbarButton("tbNEXT")); }},
    {"Page Down", [](FemtarActions&) { return realKeys({"Next"}); }},
    {"Ctrl+S", [](FemtarActions&) { return realKeys({"ctrl+s"}); }},
    {"the toolbar's save button", [](FemtarActions& t) { return clickAt(t.toolbarButton("tbSAVE")); }},
    {"Ctrl+P", [](FemtarActions&) { return realKeys({"ctrl+p"}); }},
    {"the toolbar's print button", [](FemtarActions& t) { return clickAt(t.toolbarButton("tbPRINT")); }},
    {"the toolbar's list button", [](FemtarActions& t) { return clickAt(t.toolbarButton("tbLOAD")); }},
};

// A dialog an action opened though it should not have (the print dialog,
// the list): closed after a while, so that a failing case ends.
void closeDialogLeftUp(QWidget* owner) {
    QTimer::singleShot(4000, owner, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d && !qobject_cast<QMessageBox*>(d)) d->reject();
    });
}

// How the user closes the refusal's message.
const QStringList kCloses[] = {{"Return"}, {"Escape"}, {"click"}};

TEST_F(FemtarActions, AnAmountItsBoxRefusesIsRefusedBeforeEveryActionOfThePage) {
    PageView* p1 = window->page(1);
    QLineEdit* name = p1->headerBox("txtShem");
    QLineEdit* amount = p1->amountBox("1010");
    ASSERT_TRUE(name && amount);
    window->scrlPage()->setValue(0);
    testsupport::programAtRest();
    ASSERT_TRUE(realClick(name, name->contentsRect().center()));
    ASSERT_TRUE(realType("55"));
    window->scrlPage()->setValue(30);  // box 1010 in the middle of the window
    testsupport::programAtRest();
    int i = 0;
    for (const Action& a : kActions) {
        const QStringList& close = kCloses[i++ % 3];
        SCOPED_TRACE(std::string(a.name) + ", closed by " + close.join(' ').toStdString());
        ASSERT_TRUE(realClick(amount, amount->contentsRect().center()));
        ASSERT_TRUE(amount->hasFocus());
        ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
        ASSERT_TRUE(realType("12-3"));
        const QString before = amount->text();
        auto answered = std::make_shared<bool>(false);
        auto text = std::make_shared<QString>();
        testsupport::answerMessageWith(window.get(), close, answered, [text] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) *text = m->text();
        });
        closeDialogLeftUp(window.get());
        ASSERT_TRUE(a.run(*this));
        testsupport::actionOver();
        EXPECT_TRUE(*answered) << "no refusal came";
        EXPECT_EQ(text->toStdString(), kAmountMessage);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->CurrentPage(), 1);
        EXPECT_EQ(QApplication::focusWidget(), amount);
        EXPECT_EQ(amount->text(), before);
        EXPECT_EQ(amount->selectedText(), amount->text());
        ASSERT_TRUE(realType("1200"));
        EXPECT_EQ(amount->text().toStdString(), "1200");
        EXPECT_EQ(report->text("txtShem"), "55");
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace form6111::test
