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
#include <QTabBar>
#include <QTabWidget>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/ui/ctlNikuim.h"
#include "betterment/deal/ui/zrvControls.h"
#include "lib/mdlScrMain.h"
#include "platform/print/printer.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "platform/ui/wheel.h"
#include "tests/betterment_ui/qubrin_on_display.h"
#include "tests/family_actions/qubrin_answers.h"
#include "tests/support/keys_at_caret.h"

namespace betterment {
namespace {

using testsupport::closeMessageLeftUp;
using testsupport::realClick;
using testsupport::realKeys;
using testsupport::realType;
using uitest::Answer;
using uitest::clickNo;
using uitest::messagesAfter;
using uitest::pressReturn;
using uitest::storedDeal;

struct QubrinActions : uitest::QubrinActing {
    ctlNikuim* grid() const {
        ShevForm* f = form();
        return f ? f->findChild<ctlNikuim*>() : nullptr;
    }
    // What a box or a label of the page shows.
    std::string shownText(const char* name) const {
        if (QLineEdit* b = box(name)) return b->text().toStdString();
        auto* l = qobject_cast<QLabel*>(control(name));
        return l ? l->text().toStdString() : std::string();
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
// (or `act` could not be done). The action is waited for until it has run
// its course (testsupport::actionOver); `wait` is no longer a time.
std::optional<QString> messageAfter(QWidget* window, const QStringList& close, const std::function<bool()>& act,
                                    [[maybe_unused]] int wait = 1200) {
    auto answered = std::make_shared<bool>(false);
    auto text = std::make_shared<QString>();
    testsupport::answerMessageWith(window, close, answered, [text] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) *text = m->text();
    });
    if (!act()) return std::nullopt;
    testsupport::actionOver();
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
    testsupport::actionOver();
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
    testsupport::actionOver();
    EXPECT_EQ(QApplication::focusWidget(), sum);
    ASSERT_TRUE(realKeys({"End"}));
    ASSERT_TRUE(realType("1"));
    EXPECT_NE(sum->text().indexOf('1'), -1);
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


// ---- a figure corrected, then an action at once ------------------------------------------

// An action that reads the page, as the user does it, and where what it read
// is seen: the deal it stored, or the pages' members.
struct ReadingAction {
    const char* name;
    std::function<bool(QubrinActions&)> run;
    bool stores = false;
    Answer answer = pressReturn;
};

std::vector<ReadingAction> readingActions() {
    return {
        {"F2", [](QubrinActions&) { return realKeys({"F2"}); }},
        {"Shift+F2", [](QubrinActions&) { return realKeys({"shift+F2"}); }},
        {"the toolbar's compute button", [](QubrinActions& t) { return clickAt(t.toolbarButton("CALC")); }},
        {"full grossing-up chosen from its menu, not taken",
         [](QubrinActions& t) { return t.chooseFromMenu("mnuCalc", "mnuCalcFullSim"); }, false, clickNo},
        {"partial grossing-up chosen from its menu, not taken",
         [](QubrinActions& t) { return t.chooseFromMenu("mnuCalc", "mnuCalcPartSim"); }, false, clickNo},
        {"Ctrl+S", [](QubrinActions&) { return realKeys({"ctrl+s"}); }, true},
        {"the save command chosen from its menu with the mouse",
         [](QubrinActions& t) { return t.chooseFromMenu("mnuIska", "mnuIskaSave"); }, true},
        {"Ctrl+N answered Yes", [](QubrinActions&) { return realKeys({"ctrl+n"}); }, true},
        {"Page Down", [](QubrinActions&) { return realKeys({"Next"}); }},
        {"the toolbar's second page button", [](QubrinActions& t) { return clickAt(t.toolbarButton("S3")); }},
        {"Ctrl+P", [](QubrinActions&) { return realKeys({"ctrl+p"}); }},
    };
}

// A box of page 1 whose rule of leaving derives a figure or warns, typed
// into and acted on at once.
struct LeftByAction {
    const char* box;
    const char* typed;
    const char* shownBox;   // a box or label the rule sets, and what it shows after
    const char* shownText;
    std::function<bool(const IS2Data&)> read;  // the page as the action read it
    const char* warning;    // the rule's warning, that comes first and once
    std::vector<std::pair<const char*, const char*>> back;  // the deal's boxes as they were
};

const std::vector<LeftByAction>& leftByActions() {
    static const std::vector<LeftByAction> cases = {
        {"sS2_S_TTL", "3000000", "sS2_S_SUM", "3,000,000.00",
         [](const IS2Data& d) { return d.S2_S_TTL == 3000000 && d.S2_S_SUM == 3000000; }, nullptr,
         {{"sS2_S_TTL", "2000000"}}},
        {"sS2_S_RATE", "50", "sS2_S_SUM", "1,000,000.00",
         [](const IS2Data& d) { return d.S2_S_RATE == 50 && d.S2_S_SUM == 1000000; }, nullptr,
         {{"sS2_S_RATE", "100"}}},
        {"sS2_S_OLD", "70", "sS2_S_OLD", "1970", [](const IS2Data& d) { return d.S2_S_OLD == 1970; }, nullptr,
         {{"sS2_S_OLD", ""}}},
        {"sS2_B1_RATE", "60", "sS2_B2_RATE", "40.0",
         [](const IS2Data& d) { return d.S2_B1_RATE == 60 && d.S2_B2_RATE == 40; }, nullptr,
         {{"sS2_B1_RATE", "100"}, {"sS2_B2_RATE", ""}}},
        {"sS2_S_ID", "12345", nullptr, nullptr, {}, "מספר ת.ז. לא חוקי", {{"sS2_S_ID", ""}}},
    };
    return cases;
}

// Every reading action after each box: a test for each box.
struct QubrinActionsAfterABox : QubrinActions, testing::WithParamInterface<size_t> {};

TEST_P(QubrinActionsAfterABox, AFigureCorrectedThenActedOnAtOnceIsTheFigureTheActionReads) {
    typeDeal(false);
    testsupport::settle();
    const auto dealShown = [this] { return form() && box("sS2_ISKA_ID") && box("sS2_ISKA_ID")->text() == "19"; };
    {
        const LeftByAction& c = leftByActions().at(GetParam());
        for (const ReadingAction& a : readingActions()) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed + ", then " + a.name);
            w->input().GoPage(1);
            testsupport::settle();
            typeInto(box(c.box), QString::fromUtf8(c.typed));
            if (HasFatalFailure()) return;
            const std::vector<QString> texts = messagesAfter(w.get(), [&] { return a.run(*this); }, a.answer);
            if (c.warning) {
                const QString warning = QString::fromUtf8(c.warning);
                ASSERT_FALSE(texts.empty()) << "no warning came";
                EXPECT_EQ(texts[0], warning);
                EXPECT_EQ(std::count(texts.begin(), texts.end(), warning), 1);
            }
            // The page still shown shows what the rule derived.
            if (c.shownBox && w->editing() && w->input().CurrentPage() == 1 && dealShown()) {
                EXPECT_EQ(shownText(c.shownBox), c.shownText);
            }
            if (c.read) {
                if (a.stores) {
                    const std::optional<IS2Data> stored = storedDeal(dir);
                    ASSERT_TRUE(stored) << "nothing stored";
                    EXPECT_TRUE(c.read(*stored)) << "stored otherwise than shown";
                } else {
                    EXPECT_TRUE(c.read(w->input().IS2())) << "read otherwise than shown";
                }
            }
            // Back to the deal as the fixture typed it.
            if (!w->editing()) w->mnuEditBack_Click();
            if (a.stores && w->input().IS2().S2_ISKA_ID != "19") {
                ASSERT_EQ(w->input().OpenIska("19"), plat::db::Lookup::Found);
            }
            w->input().GoPage(1);
            testsupport::settle();
            for (const auto& [name, text] : c.back) type(name, QString::fromUtf8(text));
            testsupport::closeMessageLeftUp();
            testsupport::settle();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachBox, QubrinActionsAfterABox, testing::Range<size_t>(0, leftByActions().size()),
                         [](const testing::TestParamInfo<size_t>& i) { return std::string(leftByActions()[i.param].box); });

// Exit answered Yes stores the figure the box shows, with what it derives.
TEST_F(QubrinActions, AFigureCorrectedThenExitAnsweredYesIsTheFigureStored) {
    typeDeal(false);
    testsupport::settle();
    typeInto(box("sS2_S_TTL"), "3000000");
    const std::vector<QString> texts = messagesAfter(w.get(), [] { return realKeys({"alt+F4"}); });
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].indexOf(QString::fromUtf8("האם לשמור")), -1) << texts[0].toStdString();
    EXPECT_FALSE(w->isVisible());
    const std::optional<IS2Data> stored = storedDeal(dir);
    ASSERT_TRUE(stored) << "nothing stored";
    EXPECT_EQ(stored->S2_S_TTL, 3000000);
    EXPECT_EQ(stored->S2_S_SUM, 3000000);
}

// A warning the rule gave as the box was left is not given again by an
// action that follows, nor one given before an action when the box is then
// left.
TEST_F(QubrinActions, AWarningOfLeavingABoxComesOnce) {
    typeDeal(false);
    testsupport::settle();
    const QString warning = QString::fromUtf8("מספר ת.ז. לא חוקי");
    QLineEdit* id = box("sS2_S_ID");
    typeInto(id, "12345");
    EXPECT_EQ(messagesAfter(w.get(), [] { return realKeys({"Tab"}); }), std::vector<QString>{warning});
    EXPECT_EQ(QApplication::focusWidget(), id);
    std::vector<QString> texts = messagesAfter(w.get(), [] { return realKeys({"ctrl+s"}); });
    EXPECT_EQ(std::count(texts.begin(), texts.end(), warning), 0);
    // Typed again: warned again, before the action, then not as it is left.
    typeInto(id, "123456");
    texts = messagesAfter(w.get(), [] { return realKeys({"ctrl+s"}); });
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], warning);
    EXPECT_EQ(messagesAfter(w.get(), [] { return realKeys({"Tab"}); }), std::vector<QString>{});
}

// ---- a percentage past 100 ---------------------------------------------------------------

// A percentage past 100 is refused at its box, in its own words, before any
// action reads it, computes with it or stores it: the keyboard back in the
// box with its text selected, and the correction typed replaces it.
struct Rate {
    int page;
    const char* box;
    const char* typed;
    const char* refusal;
    std::vector<std::pair<const char*, const char*>> back;  // the deal's boxes as they were
};

const std::vector<Rate>& ratesPastAHundred() {
    static const std::vector<Rate> rates = {
        {1, "sS2_S_RATE", "150", "החלק הנמכר צריך להיות עד 100%", {{"sS2_S_RATE", "100"}}},
        {1, "sS2_B1_RATE", "120", "החלק הנרכש צריך להיות עד 100%", {{"sS2_B1_RATE", "100"}, {"sS2_B2_RATE", ""}}},
        {1, "sS2_B2_RATE", "100.5", "החלק הנרכש צריך להיות עד 100%", {{"sS2_B2_RATE", ""}}},
        {1, "sS2_TAXRATE", "150", "המס על השבח צריך להיות עד 100%", {{"sS2_TAXRATE", ""}}},
        {3, "sS4_PHAT_RATE(1)", "150", "שיעור מקסימלי יכול להיות עד 100%", {{"sS4_PHAT_RATE(1)", ""}}},
    };
    return rates;
}

// Every action after each percentage: a test for each box; the ways of
// closing the refusal taken in turn over all of them, as one table.
struct QubrinActionsAfterARate : QubrinActions, testing::WithParamInterface<size_t> {};

TEST_P(QubrinActionsAfterARate, APercentagePastAHundredIsRefusedAtItsBoxBeforeEveryAction) {
    typeDeal(false);
    testsupport::settle();
    std::vector<Action> actions = pageActions();
    actions.push_back({"Tab", [](QubrinActions&) { return realKeys({"Tab"}); }});
    size_t i = GetParam() * actions.size();
    {
        const Rate& r = ratesPastAHundred().at(GetParam());
        for (const Action& a : actions) {
            expectRefusedThenCorrected(*this, r.page, r.box, r.typed, "50", "50", a, kCloses[i++ % 3], r.refusal);
            if (HasFatalFailure()) return;
        }
        for (const auto& [name, text] : r.back) type(name, QString::fromUtf8(text));
    }
    // Nothing was stored: every save was refused.
    EXPECT_FALSE(storedDeal(dir));
}

INSTANTIATE_TEST_SUITE_P(EachBox, QubrinActionsAfterARate, testing::Range<size_t>(0, ratesPastAHundred().size()),
                         [](const testing::TestParamInfo<size_t>& i) {
                             std::string name = ratesPastAHundred()[i.param].box;
                             std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)) && ch != '_'; });
                             return name;
                         });

// ---- a save refused, or a box the page cannot take ---------------------------------------

// New answered Yes whose save is refused (the deal has no number) leaves the
// deal on screen as typed.
TEST_F(QubrinActions, NewAnsweredYesWhoseSaveIsRefusedKeepsTheDeal) {
    typeDeal(false);
    testsupport::settle();
    QLineEdit* id = box("sS2_ISKA_ID");
    typeInto(id, "");
    ASSERT_TRUE(realKeys({"BackSpace", "Tab"}));
    testsupport::actionOver();
    ASSERT_TRUE(id->text().isEmpty());
    const std::vector<QString> texts = messagesAfter(w.get(), [] { return realKeys({"ctrl+n"}); });
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].indexOf(QString::fromUtf8("האם לשמור")), -1) << texts[0].toStdString();
    EXPECT_NE(texts[1].indexOf(QString::fromUtf8("מספר עיסקה הוא שדה חובה")), -1) << texts[1].toStdString();
    EXPECT_EQ(box("sS2_ISKA_NAME")->text(), QString::fromUtf8("דירה בחיפה"));
    EXPECT_EQ(box("sS2_S_TTL")->text(), "2,000,000.00");
    EXPECT_EQ(QApplication::focusWidget(), box("sS2_ISKA_ID"));
}

// A box the page cannot take that has not the keyboard (its value set there
// by the program): the save is refused at the box and nothing is stored nor
// told saved; and the deal counts as changed, so that opening another deal
// asks first.
TEST_F(QubrinActions, ABoxThePageCannotTakeStopsTheSaveAndKeepsTheDealChanged) {
    typeDeal(false);
    testsupport::settle();
    QLineEdit* name = box("sS2_ISKA_NAME");
    QLineEdit* date = box("sS2_S_DATE");
    const auto keyboardToName = [&] {
        ASSERT_TRUE(realClick(name, name->contentsRect().center()));
        testsupport::actionOver();
        ASSERT_TRUE(name->hasFocus());
    };
    keyboardToName();
    date->setText("31/02/2019");
    std::vector<QString> texts = messagesAfter(w.get(), [] { return realKeys({"ctrl+s"}); });
    ASSERT_FALSE(texts.empty()) << "no refusal came";
    EXPECT_NE(texts[0].indexOf(QString::fromUtf8("תאריך המכירה")), -1) << texts[0].toStdString();
    for (const QString& t : texts) EXPECT_EQ(t.indexOf(QString::fromUtf8("נשמרה")), -1) << t.toStdString();
    EXPECT_FALSE(storedDeal(dir)) << "the deal was stored";
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->selectedText(), date->text());
    // Corrected, the deal is stored as 19 and as 20, and 20 stays on screen unchanged.
    ASSERT_TRUE(realType("01062019"));
    ASSERT_EQ(messagesAfter(w.get(), [] { return realKeys({"ctrl+s"}); }).size(), 1u);
    typeInto(box("sS2_ISKA_ID"), "20");
    ASSERT_TRUE(realKeys({"Tab"}));
    testsupport::actionOver();
    ASSERT_EQ(messagesAfter(w.get(), [] { return realKeys({"ctrl+s"}); }).size(), 1u);
    keyboardToName();
    date->setText("31/02/2019");
    // Deal 19 typed in the number's box: the deal on screen is not dropped unasked.
    typeInto(box("sS2_ISKA_ID"), "19");
    texts = messagesAfter(w.get(), [] { return realKeys({"Tab"}); },
                          [](QMessageBox& m) {
                              testsupport::sendKeysLater(m.text().contains(QString::fromUtf8("האם לשמור"))
                                                             ? QStringList{"Escape"}
                                                             : QStringList{"Return"});
                          });
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& t) { return t.contains(QString::fromUtf8("האם לשמור")); }))
        << "nothing was asked";
    EXPECT_EQ(box("sS2_ISKA_ID")->text(), "20");
    EXPECT_EQ(box("sS2_S_DATE")->text(), "31/02/2019");
}

// The computation (F2) or its printout refused for a sale before the
// purchase shows the purchase date's page, whatever page is shown, and puts
// the keyboard in the box, selected: the correction typed there is taken.
TEST_F(QubrinActions, AComputationOrItsPrintoutRefusedForASaleBeforeThePurchaseEntersThePurchaseDate) {
    typeDeal(false);
    testsupport::settle();
    lib::setSharedFolder(dir);
    plat::print::setPdfFolder(dir);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    struct Refused {
        const char* name;
        int fromPage;
        std::function<std::vector<QString>(QubrinActions&)> act;
    };
    const Refused cases[] = {
        {"F2", 1, [](QubrinActions& t) { return messagesAfter(t.w.get(), [] { return realKeys({"F2"}); }); }},
        {"the computation printed from page 2", 2,
         [](QubrinActions& t) {
             // The computation ticked on the print dialog and printed, with the mouse.
             auto* ticking = new QTimer(t.w.get());
             ticking->setInterval(50);
             QObject::connect(ticking, &QTimer::timeout, ticking, [ticking] {
                 auto* d = dynamic_cast<frmPrint*>(QApplication::activeModalWidget());
                 if (!d || !d->isVisible() || QApplication::activeWindow() != d) return;
                 ticking->stop();
                 realClick(d->chkCalc(), QPoint(d->chkCalc()->width() - 8, d->chkCalc()->height() / 2));
                 QTimer::singleShot(300, d, [d] { clickAt(d->cmdPrint()); });
             });
             ticking->start();
             auto texts = messagesAfter(t.w.get(), [] { return realKeys({"ctrl+p"}); }, pressReturn, 3000, true);
             delete ticking;
             return texts;
         }},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        w->input().GoPage(1);
        testsupport::settle();
        typeInto(box("sS2_B1_DATE"), "01032020");
        ASSERT_TRUE(realKeys({"Tab"}));
        testsupport::actionOver();
        w->input().GoPage(c.fromPage);
        testsupport::settle();
        const std::vector<QString> texts = c.act(*this);
        ASSERT_FALSE(texts.empty()) << "no refusal came";
        EXPECT_NE(texts.front().indexOf(QString::fromUtf8("רכישה ראשונה")), -1) << texts.front().toStdString();
        EXPECT_EQ(w->input().CurrentPage(), 1);
        QLineEdit* date = box("sS2_B1_DATE");
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->selectedText(), date->text());
        ASSERT_TRUE(realType("01032005"));
        EXPECT_EQ(date->text(), "01/03/2005");
    }
    lib::setSharedFolder({});
    plat::print::setPdfFolder({});
}

// ---- a refusal at its box on pages 2 and 3 --------------------------------------------

// A box of pages 2 and 3 that refuses a value: its page and tab of page 3
// (-1 for none), a value it refuses and words of the refusal, the correction
// typed and where the deal file keeps it ("S3_BLDG_SUM", a deduction's
// "tblNikuim.1.S3_N_SUM"), as stored.
struct Refusable {
    int page;
    int tab;
    std::string name;
    QString bad;
    const char* refusal;
    QString correction;
    std::string column;
    std::string stored;
};

const char* kPastTheBound = "חורג מהסכום";

std::vector<Refusable> refusableBoxes() {
    const QString bound = "999999999999999999";
    std::vector<Refusable> v = {
        {2, -1, "sS3_BLDG_S_DATE", "31022015", kNoSuchDate, "01012015", "S3_BLDG_S_DATE", "01/01/2015"},
        {2, -1, "sS3_BLDG_F_DATE", "31022016", kNoSuchDate, "01012016", "S3_BLDG_F_DATE", "01/01/2016"},
        {2, -1, "sS3_BLDG_SUM", bound, kPastTheBound, "1200", "S3_BLDG_SUM", "1200"},
        {2, -1, "sS3_MAS72_SUM", bound, kPastTheBound, "1300", "S3_MAS72_SUM", "1300"},
        {2, -1, "sS3_MAS3_SUM", bound, kPastTheBound, "1400", "S3_MAS3_SUM", "1400"},
        {2, -1, "sS3_N_DATE(1)", "31022015", kNoSuchDate, "01012015", "tblNikuim.1.S3_N_DATE", "01/01/2015"},
        {2, -1, "sS3_N_SUM(1)", bound, kPastTheBound, "1500", "tblNikuim.1.S3_N_SUM", "1500"},
    };
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const std::string column = i == 1 ? std::string() : "_" + n;
        v.push_back({3, -1, "sS4_PHAT_ALUT(" + n + ")", bound, kPastTheBound, "2" + QString::number(i) + "00",
                     "S4_PHAT_ALUT" + column, "2" + n + "00"});
        v.push_back({3, -1, "sS4_PHAT_DATE(" + n + ")", "3102201" + QString::number(i), kNoSuchDate,
                     "0101201" + QString::number(i), "S4_PHAT_DATE" + column, "01/01/201" + n});
        v.push_back({3, -1, "sS4_PHAT_RATE(" + n + ")", "150", "עד 100%", QString::number(i + 1), "S4_PHAT_RATE" + column,
                     std::to_string(i + 1)});
        v.push_back({3, -1, "sS4_PHAT_SUM(" + n + ")", bound, kPastTheBound, "3" + QString::number(i) + "00",
                     "S4_PHAT_SUM" + column, "3" + n + "00"});
    }
    const std::vector<Refusable> onTabs = {
        {3, 0, "sS4_R_M", bound, kPastTheBound, "4100", "S4_R_M", "4100"},
        {3, 1, "sS4_HEFSED", bound, kPastTheBound, "4200", "S4_HEFSED", "4200"},
        {3, 1, "sS4_ZIKUY", bound, kPastTheBound, "4300", "S4_ZIKUY", "4300"},
        {3, 1, "sS4_TASHLUM", bound, kPastTheBound, "4400", "S4_TASHLUM", "4400"},
        {3, 2, "sS4_KODEMET_DATE", "31022015", kNoSuchDate, "01012020", "S4_KODEMET_DATE", "01/01/2020"},
        {3, 2, "sS4_KODEMET_SUM", bound, kPastTheBound, "4500", "S4_KODEMET_SUM", "4500"},
        {3, 2, "sS4_DOMA", bound, kPastTheBound, "4600", "S4_DOMA", "4600"},
    };
    v.insert(v.end(), onTabs.begin(), onTabs.end());
    return v;
}

// The deal as the file keeps it: every column of its row, and of each
// deduction's row ("tblNikuim.<number>.<column>").
std::map<std::string, std::string> storedColumns(const std::filesystem::path& dir) {
    std::map<std::string, std::string> m;
    const auto text = [](const plat::Variant& v) { return v.isNull() ? std::string("(none)") : v.toString(); };
    plat::db::Database d = OpenDeals(dir);
    for (auto rs = d.openRecordset("SELECT * FROM tblMainDetails WHERE S2_ISKA_ID = '19'"); !rs.eof(); rs.moveNext())
        for (size_t i = 0; i < rs.fieldCount(); ++i) m[rs.fieldName(i)] = text(rs.field(i));
    for (auto rs = d.openRecordset("SELECT * FROM tblNikuim WHERE S2_ISKA_ID = '19'"); !rs.eof(); rs.moveNext()) {
        const std::string row = "tblNikuim." + rs.get("S3_N_NUM").toString() + ".";
        for (size_t i = 0; i < rs.fieldCount(); ++i) m[row + rs.fieldName(i)] = text(rs.field(i));
    }
    return m;
}

struct QubrinRefusals : QubrinActions {
    void SetUp() override {
        QubrinActions::SetUp();
        plat::ui::keepValuesFromTheWheel();
    }
    QTabWidget* tabs() const { return qobject_cast<QTabWidget*>(control("sstPahat")); }
    // A tab of page 3 shown by a click on it.
    bool clickTab(int tab) {
        QTabBar* bar = tabs() ? tabs()->tabBar() : nullptr;
        if (!bar || !realClick(bar, bar->tabRect(tab).center())) return false;
        testsupport::actionOver();
        return tabs()->currentIndex() == tab;
    }
    // A check box of the page ticked with the mouse.
    bool tick(const char* name) {
        auto* b = qobject_cast<QAbstractButton*>(control(name));
        if (!b || (!b->isChecked() && !realClick(b, QPoint(b->width() - 8, b->height() / 2)))) return false;
        testsupport::actionOver();
        return b->isChecked();
    }
};

// A value refused by a box of page 2 or 3, then the wheel over page 3's tab
// strip, then an action (Ctrl+S, F2, a page key): the wheel turns no tab and
// leaves the keyboard in the box; the action brings the box's own refusal,
// the keyboard back in the box with its text selected on the tab that holds
// it; the correction typed next is the one stored, in that box's column, and
// nothing else of the deal changes (a loss, a deduction, another box).
// The boxes with the action after each: the exemption's date (where a user
// met the tab turned by the wheel) with each action; every other box with
// one, in turn.
const Action kRefusalKeys[] = {
    {"Ctrl+S", [](QubrinActions&) { return realKeys({"ctrl+s"}); }},
    {"F2", [](QubrinActions&) { return realKeys({"F2"}); }},
    {"a page key", [](QubrinActions& t) { return realKeys({t.w->input().CurrentPage() == 3 ? "Prior" : "Next"}); }},
};
const std::vector<std::pair<Refusable, const Action*>>& refusalDoors() {
    static const std::vector<std::pair<Refusable, const Action*>> doors = [] {
        std::vector<std::pair<Refusable, const Action*>> v;
        int k = 0;
        for (const Refusable& b : refusableBoxes()) {
            if (b.name == "sS4_KODEMET_DATE") {
                // A correction of its own each time (01/01/2020, 02/01/2020, ...).
                int day = 0;
                for (const Action& a : kRefusalKeys) {
                    Refusable each = b;
                    each.correction = "0" + QString::number(++day) + "012020";
                    each.stored = "0" + std::to_string(day) + "/01/2020";
                    v.emplace_back(each, &a);
                }
            } else {
                v.emplace_back(b, &kRefusalKeys[k++ % 3]);
            }
        }
        return v;
    }();
    return doors;
}

// The doors in groups of this many, a test for each group.
constexpr size_t kDoorsInAGroup = 5;

struct QubrinRefusalGroups : QubrinRefusals, testing::WithParamInterface<size_t> {};

TEST_P(QubrinRefusalGroups, ARefusalOnPagesTwoAndThreeIsAtItsBoxAndTheCorrectionIsStoredThere) {
    typeDeal(false);
    testsupport::settle();
    // A deduction to keep (an amount in row 1), the dwelling exemption and the
    // building rights ticked, and a loss, stored first.
    w->input().GoPage(2);
    testsupport::settle();
    typeInto(box("sS3_N_SUM(1)"), "100");
    w->input().GoPage(3);
    testsupport::settle();
    ASSERT_TRUE(clickTab(2));
    ASSERT_TRUE(tick("sS4_PTOR_DIRA"));
    ASSERT_TRUE(tick("sS4_ZHUYOT"));
    ASSERT_TRUE(clickTab(1));
    typeInto(box("sS4_HEFSED"), "5000");
    ASSERT_TRUE(testsupport::saveAndAnswer(w.get()));
    ASSERT_EQ(storedColumns(dir)["S4_HEFSED"], "5000");

    const auto& all = refusalDoors();
    const size_t from = GetParam() * kDoorsInAGroup;
    const std::vector<std::pair<Refusable, const Action*>> doors(
        all.begin() + std::min(from, all.size()), all.begin() + std::min(from + kDoorsInAGroup, all.size()));
    for (const auto& [b, action] : doors) {
        SCOPED_TRACE(b.name + ", then " + action->name);
        w->input().GoPage(b.page);
        testsupport::settle();
        if (b.tab != -1) { ASSERT_TRUE(clickTab(b.tab)); }
        QLineEdit* refused = box(b.name);
        ASSERT_NE(refused, nullptr);
        const std::map<std::string, std::string> before = storedColumns(dir);
        ASSERT_NO_FATAL_FAILURE(typeInto(refused, b.bad));
        const QString bad = refused->text();
        if (b.tab != -1) {
            // The wheel both ways over each tab of the strip.
            QTabBar* bar = tabs()->tabBar();
            for (int over = 0; over < bar->count(); ++over)
                for (int button : {5, 4}) {
                    ASSERT_TRUE(realClick(bar, bar->tabRect(over).center(), button));
                    testsupport::actionOver();
                    ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a message came";
                    ASSERT_EQ(tabs()->currentIndex(), b.tab) << "the wheel over tab " << over << " turned the tab";
                    ASSERT_EQ(QApplication::focusWidget(), refused);
                }
        }
        const std::optional<QString> text = messageAfter(w.get(), {"Return"}, [&] { return action->run(*this); });
        ASSERT_TRUE(text) << "no refusal came";
        EXPECT_NE(text->indexOf(QString::fromUtf8(b.refusal)), -1) << text->toStdString();
        ASSERT_EQ(w->input().CurrentPage(), b.page);
        ASSERT_EQ(box(b.name), refused) << "the page was made again";
        if (b.tab != -1) { EXPECT_EQ(tabs()->currentIndex(), b.tab); }
        ASSERT_EQ(QApplication::focusWidget(), refused);
        EXPECT_EQ(refused->selectedText(), refused->text());
        EXPECT_EQ(refused->text(), bad);
        ASSERT_TRUE(realType(b.correction));
        ASSERT_TRUE(testsupport::saveAndAnswer(w.get()));
        // What the save changed in the file: the corrected box's column only.
        std::map<std::string, std::string> changed;
        for (const auto& [column, value] : storedColumns(dir))
            if (auto was = before.find(column); was == before.end() || was->second != value) changed[column] = value;
        EXPECT_EQ(changed, (std::map<std::string, std::string>{{b.column, b.stored}}));
        if (HasFailure()) return;  // what is on screen is no longer what the next door expects
    }
}

INSTANTIATE_TEST_SUITE_P(Doors, QubrinRefusalGroups,
                         testing::Range<size_t>(0, (refusalDoors().size() + kDoorsInAGroup - 1) / kDoorsInAGroup));

// A date that does not exist typed on page 3's tab and not left, then the
// keys that turn a tab (Ctrl+Tab, Ctrl+Shift+Tab): the box's own refusal
// first, the tab kept, the keyboard back in the box. (After another test in
// the same process the display was seen to drop the key: then nothing turns.)
TEST_F(QubrinRefusals, AKeyThatTurnsATabChecksTheBoxFirst) {
    typeDeal(false);
    w->input().GoPage(3);
    testsupport::settle();
    ASSERT_TRUE(clickTab(2));
    ASSERT_TRUE(tick("sS4_PTOR_DIRA"));
    QLineEdit* date = box("sS4_KODEMET_DATE");
    for (const char* key : {"ctrl+Tab", "ctrl+shift+Tab"}) {
        SCOPED_TRACE(key);
        ASSERT_NO_FATAL_FAILURE(typeInto(date, "31022015"));
        const std::optional<QString> text = messageAfter(w.get(), {"Return"}, [&] { return realKeys({key}); });
        // The tab is never turned past the value; where the key turns it, the
        // refusal comes first.
        EXPECT_EQ(tabs()->currentIndex(), 2);
        ASSERT_EQ(QApplication::focusWidget(), date);
        if (text) {
            EXPECT_NE(text->indexOf(QString::fromUtf8(kNoSuchDate)), -1) << text->toStdString();
            EXPECT_EQ(date->selectedText(), date->text());
        } else {
            ASSERT_NO_FATAL_FAILURE(typeInto(date, ""));
        }
        ASSERT_TRUE(realType("01012015"));
        EXPECT_EQ(date->text(), "01/01/2015");
    }
}

}  // namespace
}  // namespace betterment
