// Qubrin on a real display: a value its box refuses (a date that does not
// exist, a figure past what the box holds) left in a box, then each action of
// the page as the user does it (a button clicked, the grid scrolled, a page
// key, F2, a toolbar button, Ctrl+S, Ctrl+P, Ctrl+N). The box's own refusal
// comes first, closed by Enter, Escape or a click; the keyboard is back in
// the box with its text selected, the correction typed next replaces it,
// nothing typed is lost and the program goes on.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <functional>
#include <memory>
#include <optional>

#include "betterment/deal/ui/ctlNikuim.h"
#include "betterment/deal/ui/zrvControls.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "tests/betterment_ui/qubrin_on_display.h"
#include "tests/support/keys_at_caret.h"

namespace betterment {
namespace {

using testsupport::pause;
using testsupport::realClick;
using testsupport::realKeys;
using testsupport::realType;

struct QubrinActions : uitest::QubrinActing {
    ctlNikuim* grid() const {
        ShevForm* f = form();
        return f ? f->findChild<ctlNikuim*>() : nullptr;
    }
};

// How the user closes the refusal's message.
const QStringList kCloses[] = {{"Return"}, {"Escape"}, {"click"}};

// One action of the page, as the user does it.
struct Action {
    const char* name;
    std::function<bool(QubrinActions&)> run;
};

bool clickAt(QWidget* w) { return w && realClick(w, w->rect().center()); }

std::vector<Action> gridActions() {
    return {
        {"a click on the add-deduction button", [](QubrinActions& t) { return clickAt(t.grid()->cmdAddNikuy); }},
        {"a click on the remove-deduction button", [](QubrinActions& t) { return clickAt(t.grid()->cmdRemoveNikuy); }},
        {"a click on the deductions' scroll bar",
         [](QubrinActions& t) {
             QScrollBar* s = t.grid()->scrlNikuim;
             return realClick(s, QPoint(s->width() / 2, s->height() - 4));
         }},
        {"the wheel over the deductions' scroll bar",
         [](QubrinActions& t) { return realClick(t.grid()->scrlNikuim, t.grid()->scrlNikuim->rect().center(), 5); }},
    };
}

std::vector<Action> pageActions() {
    return {
        {"Page Down", [](QubrinActions&) { return realKeys({"Next"}); }},
        {"Page Up", [](QubrinActions&) { return realKeys({"Prior"}); }},
        {"F2", [](QubrinActions&) { return realKeys({"F2"}); }},
        {"Ctrl+S", [](QubrinActions&) { return realKeys({"ctrl+s"}); }},
        {"Ctrl+P", [](QubrinActions&) { return realKeys({"ctrl+p"}); }},
        {"Ctrl+N", [](QubrinActions&) { return realKeys({"ctrl+n"}); }},
        {"the toolbar's save button", [](QubrinActions& t) { return clickAt(t.toolbarButton("SAVE")); }},
        {"the toolbar's first page button", [](QubrinActions& t) { return clickAt(t.toolbarButton("S2")); }},
        {"the toolbar's compute button", [](QubrinActions& t) { return clickAt(t.toolbarButton("CALC")); }},
        {"the toolbar's deal list button", [](QubrinActions& t) { return clickAt(t.toolbarButton("OPEN")); }},
        {"the toolbar's new deal button", [](QubrinActions& t) { return clickAt(t.toolbarButton("NEW")); }},
        {"the save command chosen from its menu with the mouse",
         [](QubrinActions& t) { return t.chooseFromMenu("mnuIska", "mnuIskaSave"); }},
    };
}

// Runs `act`, answering the message it brings with `close` on the real
// keyboard (or a click); the message's text, or nothing when no message came
// (or `act` could not be done).
std::optional<QString> messageAfter(QWidget* window, const QStringList& close, const std::function<bool()>& act,
                                    int wait = 1200) {
    auto answered = std::make_shared<bool>(false);
    auto text = std::make_shared<QString>();
    testsupport::answerMessageWith(window, close, answered, [text] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) *text = m->text();
    });
    if (!act()) return std::nullopt;
    pause(wait);
    if (!*answered) return std::nullopt;
    return *text;
}

// A bad value in `boxName` (on page `page`), then `action`: the refusal is the
// box's own, the keyboard back in it with its text selected, the correction
// lands, and what was typed elsewhere is kept.
void expectRefusedThenCorrected(QubrinActions& t, int page, const std::string& boxName, const QString& bad,
                                const QString& correction, const QString& corrected, const Action& action,
                                const QStringList& close, const std::string& refusalHas) {
    SCOPED_TRACE(boxName + ", then " + action.name + ", closed by " + close.join(' ').toStdString());
    t.w->input().GoPage(page);
    testsupport::settle();
    QLineEdit* b = t.box(boxName);
    ASSERT_NE(b, nullptr);
    t.typeInto(b, bad);
    const QString before = b->text();
    const std::optional<QString> text = messageAfter(t.w.get(), close, [&] { return action.run(t); });
    ASSERT_TRUE(text) << "no refusal came";
    EXPECT_NE(text->indexOf(QString::fromStdString(refusalHas)), -1) << text->toStdString();
    EXPECT_TRUE(t.w->isVisible());
    EXPECT_EQ(t.w->input().CurrentPage(), page);
    // The keyboard in the refused box, its whole text selected.
    ASSERT_EQ(t.box(boxName), b) << "the page was changed";
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(b->selectedText(), b->text());
    EXPECT_EQ(b->text(), before);
    // The correction typed next replaces it.
    ASSERT_TRUE(realType(correction));
    EXPECT_EQ(b->text(), corrected);
    const std::string name = t.w->input().CurrentPage() == 1 ? t.box("sS2_ISKA_NAME")->text().toStdString()
                                                             : t.w->input().IS2().S2_ISKA_NAME;
    EXPECT_EQ(name, "דירה בחיפה");
}

const char* kNoSuchDate = "תאריך לא תקין";

TEST_F(QubrinActions, ADeductionDateThatDoesNotExistIsRefusedBeforeEveryActionOfThePage) {
    typeDeal(false);
    testsupport::settle();
    int i = 0;
    std::vector<Action> actions = gridActions();
    for (const Action& a : pageActions()) actions.push_back(a);
    for (const Action& a : actions) {
        expectRefusedThenCorrected(*this, 2, "sS3_N_DATE(1)", "31022015", "28022015", "28/02/2015", a,
                                   kCloses[i++ % 3], kNoSuchDate);
        if (HasFatalFailure()) return;
    }
}

TEST_F(QubrinActions, ASaleDateThatDoesNotExistIsRefusedBeforeEveryActionOfThePage) {
    typeDeal(false);
    testsupport::settle();
    int i = 0;
    std::vector<Action> actions = pageActions();
    // An option of the page takes the keyboard as it is clicked.
    actions.push_back({"a click on an option of the page", [](QubrinActions& t) {
                           auto* company = qobject_cast<QAbstractButton*>(t.control("sS2_S_COMPANY"));
                           return company && realClick(company, QPoint(company->width() - 8, company->height() / 2));
                       }});
    for (const Action& a : actions) {
        if (std::string(a.name) == "Page Up") continue;  // page 1 has no page before it
        expectRefusedThenCorrected(*this, 1, "sS2_S_DATE", "31022019", "15032019", "15/03/2019", a, kCloses[i++ % 3],
                                   kNoSuchDate);
        if (HasFatalFailure()) return;
    }
}

// A deduction's amount past what the box holds is refused before the grid's
// buttons take it (they read the boxes refilled with the next rows).
TEST_F(QubrinActions, AnAmountPastWhatTheBoxHoldsIsRefusedBeforeTheGridMoves) {
    typeDeal(false);
    testsupport::settle();
    int i = 0;
    for (const Action& a : gridActions()) {
        expectRefusedThenCorrected(*this, 2, "sS3_N_SUM(1)", "999999999999999999", "1200", "1200", a,
                                   kCloses[i++ % 3], "חורג מהסכום המרבי");
        if (HasFatalFailure()) return;
    }
}

// After a button of the grid the keyboard is in a box drawn entered: the row
// of the deduction added, or the box it was in; the keys land there and a
// space adds nothing.
TEST_F(QubrinActions, AfterAGridButtonTheKeysLandInABox) {
    typeDeal(false);
    w->input().GoPage(2);
    testsupport::settle();
    ctlNikuim* g = grid();
    ASSERT_NE(g, nullptr);
    QLineEdit* date = box("sS3_N_DATE(1)");
    typeInto(date, "01012015");
    const int before = g->model().itemCount();
    ASSERT_TRUE(clickAt(g->cmdAddNikuy));
    pause(300);
    EXPECT_EQ(g->model().itemCount(), before + 1);
    QComboBox* added = g->row(g->model().itemCount() - g->model().scrollValue()).sS3_N_TEXT;
    ASSERT_TRUE(QApplication::focusWidget() == added || QApplication::focusWidget() == added->lineEdit());
    ASSERT_TRUE(realType("abc "));
    EXPECT_EQ(added->currentText(), "abc ");
    EXPECT_EQ(g->model().itemCount(), before + 1) << "the space added a deduction";
    // The remove button leaves the keyboard in the box it was in.
    QLineEdit* sum = box("sS3_N_SUM(1)");
    typeInto(sum, "5");
    ASSERT_TRUE(clickAt(g->cmdRemoveNikuy));
    pause(300);
    EXPECT_EQ(QApplication::focusWidget(), sum);
    ASSERT_TRUE(realKeys({"End"}));
    ASSERT_TRUE(realType("1"));
    EXPECT_NE(sum->text().indexOf('1'), -1);
}

// F2 refused for a sale before the purchase puts the keyboard in the
// purchase's date, selected: the correction typed there is taken.
TEST_F(QubrinActions, AComputationRefusedForASaleBeforeThePurchaseEntersThePurchaseDate) {
    typeDeal(false);
    testsupport::settle();
    typeInto(box("sS2_B1_DATE"), "01032020");
    ASSERT_TRUE(realKeys({"Tab"}));
    pause(300);
    const std::optional<QString> text = messageAfter(w.get(), {"Return"}, [] { return realKeys({"F2"}); }, 1500);
    ASSERT_TRUE(text) << "no refusal came";
    EXPECT_NE(text->indexOf(QString::fromUtf8("רכישה ראשונה")), -1) << text->toStdString();
    QLineEdit* date = box("sS2_B1_DATE");
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->selectedText(), date->text());
    ASSERT_TRUE(realType("01032005"));
    EXPECT_EQ(date->text(), "01/03/2005");
}

// A percentage past what its box holds is refused naming the percentage's
// own limit.
TEST_F(QubrinActions, APercentagePastItsBoxNamesItsOwnLimit) {
    typeDeal(false);
    testsupport::settle();
    typeInto(box("sS2_S_RATE"), "99999999999");
    const std::optional<QString> text = messageAfter(w.get(), {"Return"}, [] { return realKeys({"Tab"}); });
    ASSERT_TRUE(text) << "no refusal came";
    EXPECT_NE(text->indexOf(QString::fromUtf8("עד 100%")), -1) << text->toStdString();
    EXPECT_EQ(text->indexOf(QString::fromUtf8("2,147,483,647")), -1) << text->toStdString();
    EXPECT_EQ(QApplication::focusWidget(), box("sS2_S_RATE"));
}

}  // namespace
}  // namespace betterment
