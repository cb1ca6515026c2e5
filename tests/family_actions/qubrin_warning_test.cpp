// Qubrin on a real display: a box whose rule of leaving warns (the seller's
// and the buyer's identity numbers, the birth year, a sale date before 1991)
// typed into, then an action of the window at once, the keyboard still in
// the box. One rule for every action: the action stops at the warning, the
// keyboard in the box, nothing computed, asked or stored; the same action
// again goes on without the warning. What was stored is read back from the
// deal file. Then what a grossing-up offers is what the deal holds, an
// action taken in the third purchase value stays on its page, and a command
// of the main window checks its own boxes while a dialog of the program is
// the active window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "betterment/deal/pages/mdlCommon.h"
#include "betterment/ui/frmIskaList.h"
#include "tests/betterment_ui/qubrin_on_display.h"
#include "tests/family_actions/qubrin_answers.h"
#include "tests/support/keys_at_caret.h"

namespace betterment {
namespace {

using testsupport::realClick;
using testsupport::realKeys;
using uitest::clickLater;
using uitest::clickNo;
using uitest::messagesAfter;
using uitest::pressReturn;
using uitest::storedDeal;

const char* const kSaved = "העיסקה נשמרה בהצלחה !";
const char* const kAskSave = "האם לשמור";

QString q(const char* s) { return QString::fromUtf8(s); }

bool clickAt(QWidget* w) { return w && realClick(w, w->rect().center()); }

// The messages as the user read them, in turn.
std::string said(const std::vector<QString>& texts) {
    std::string s;
    for (const QString& t : texts) s += (s.empty() ? "" : " | ") + t.toStdString();
    return s;
}
std::string said(std::initializer_list<const char*> texts) {
    std::string s;
    for (const char* t : texts) s += (s.empty() ? "" : " | ") + std::string(t);
    return s;
}

struct QubrinWarnings : uitest::QubrinActing {
    int deals = 0;
    void SetUp() override {
        QubrinActing::SetUp();
        if (HasFatalFailure()) return;
        // Deal 19 stored: another deal for the list to open.
        typeDeal(false);
        testsupport::settle();
        ASSERT_EQ(messagesAfter(w.get(), [] { return realKeys({"ctrl+s"}); }), std::vector<QString>{q(kSaved)});
    }
    // The program started again after the user ended it.
    void reopen() {
        w.reset();
        testsupport::settle();
        w = std::make_unique<MDIMain>(dir);
        installShevForms(*w);
        w->Form_Load();
        ASSERT_TRUE(testsupport::showActiveOnDisplay(w.get()));
        testsupport::settle();
    }
    // Deal 19 on page 1 under a number of its own, stored nowhere yet: a
    // deal with changes not saved. Its number.
    std::string freshDeal() {
        if (!w->isVisible()) reopen();
        if (!w->editing()) w->mnuEditBack_Click();
        EXPECT_TRUE(w->input().LoadIska("19"));
        w->input().GoPage(1);
        testsupport::settle();
        const std::string id = "W" + std::to_string(++deals);
        type("sS2_ISKA_ID", QString::fromStdString(id));
        testsupport::settle();
        return id;
    }
};

// Where an action goes once the warning was given.
enum class Goes { Computes, GrossesUp, Saves, NewDeal, Ends, OpensFromTheList, Prints, TurnsThePage };

struct WindowAction {
    const char* name;
    std::function<bool(QubrinWarnings&)> run;
    Goes goes;
};

std::vector<WindowAction> windowActions() {
    return {
        {"F2", [](QubrinWarnings&) { return realKeys({"F2"}); }, Goes::Computes},
        {"Shift+F2", [](QubrinWarnings&) { return realKeys({"shift+F2"}); }, Goes::Computes},
        {"the full grossing-up chosen from its menu",
         [](QubrinWarnings& t) { return t.chooseFromMenu("mnuCalc", "mnuCalcFullSim"); }, Goes::GrossesUp},
        {"Ctrl+S", [](QubrinWarnings&) { return realKeys({"ctrl+s"}); }, Goes::Saves},
        {"the save command chosen from its menu with the mouse",
         [](QubrinWarnings& t) { return t.chooseFromMenu("mnuIska", "mnuIskaSave"); }, Goes::Saves},
        {"Ctrl+N answered Yes", [](QubrinWarnings&) { return realKeys({"ctrl+n"}); }, Goes::NewDeal},
        {"Exit chosen from its menu, answered Yes",
         [](QubrinWarnings& t) { return t.chooseFromMenu("mnuIska", "mnuExit"); }, Goes::Ends},
        // The title bar's close sends the window the close request Alt+F4 sends.
        {"Alt+F4 answered Yes", [](QubrinWarnings&) { return realKeys({"alt+F4"}); }, Goes::Ends},
        {"the deal list from the toolbar, deal 19 opened, answered Yes",
         [](QubrinWarnings& t) { return clickAt(t.toolbarButton("OPEN")); }, Goes::OpensFromTheList},
        {"Ctrl+P", [](QubrinWarnings&) { return realKeys({"ctrl+p"}); }, Goes::Prints},
        {"Page Down", [](QubrinWarnings&) { return realKeys({"Next"}); }, Goes::TurnsThePage},
    };
}

// A box of page 1 whose rule of leaving warns, and what then stands.
struct WarnedBox {
    const char* box;
    const char* typed;
    const char* warning;
    const char* computationRefuses;  // the computation's own refusal of the value, if any
    std::function<bool(const IS2Data&)> stored;
};

// In the list, deal 19 chosen and the list's Open clicked.
void openDeal19(QWidget& window) {
    auto* list = dynamic_cast<frmIskaList*>(&window);
    if (!list) return testsupport::closeMessageLeftUp(), void();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        list->dbIskaList->setCurrentCell(row, 1);
        if (list->currentId() == "19") break;
    }
    clickLater(list->btnOpen);
}

const std::vector<WarnedBox>& warnedBoxes() {
    static const std::vector<WarnedBox> boxes = {
        {"sS2_S_ID", "12", "מספר ת.ז. לא חוקי", nullptr, [](const IS2Data& d) { return d.S2_S_ID == "12"; }},
        {"sS2_B_ID", "123456", "מספר ת.ז. לא חוקי", nullptr, [](const IS2Data& d) { return d.S2_B_ID == "123456"; }},
        {"sS2_S_OLD", "123", "נא להזין שנת לידה ב 4 ספרות", nullptr,
         [](const IS2Data& d) { return d.S2_S_OLD == 123; }},
        {"sS2_S_DATE", "01011990", "נא להכניס תאריך החל מ-01/01/1991", "נא להכניס תאריך מכירה החל מ-01/01/1991",
         [](const IS2Data& d) { return d.S2_S_DATE == plat::DateSerial(1990, 1, 1); }},
    };
    return boxes;
}

// Every action after each warned box: a test for each box.
struct QubrinLeaveWarnings : QubrinWarnings, testing::WithParamInterface<size_t> {};

TEST_P(QubrinLeaveWarnings, ALeaveWarningStopsEveryActionOnceAndTheSameActionThenGoesOn) {
    // Each row on its own: a row that fails leaves the next to start afresh.
    const auto row = [this](const WarnedBox& c, const WindowAction& a) {
        const std::string id = freshDeal();
        QLineEdit* b = box(c.box);
        ASSERT_NE(b, nullptr);
        typeInto(b, q(c.typed));
        ASSERT_EQ(QApplication::focusWidget(), b) << "not typed";
        const QString typed = b->text();
        const QString warning = q(c.warning);

        // The action stops at the warning.
        std::vector<QString> texts = messagesAfter(w.get(), [&] { return a.run(*this); }, pressReturn, 1500,
                                                   false, openDeal19);
        EXPECT_EQ(said(texts), said({c.warning}));
        ASSERT_TRUE(w->isVisible()) << "the program ended";
        EXPECT_TRUE(w->editing()) << "the computation was shown";
        EXPECT_EQ(w->input().CurrentPage(), 1);
        ASSERT_EQ(box(c.box), b) << "the page was changed";
        EXPECT_EQ(QApplication::focusWidget(), b);
        EXPECT_EQ(b->text(), typed);
        EXPECT_EQ(box("sS2_ISKA_ID")->text().toStdString(), id);
        EXPECT_FALSE(storedDeal(dir, id)) << "stored at the warning";

        // The same action again goes on, with no warning.
        texts = messagesAfter(w.get(), [&] { return a.run(*this); },
                              a.goes == Goes::GrossesUp ? uitest::Answer(clickNo) : uitest::Answer(pressReturn),
                              a.goes == Goes::GrossesUp ? 4000 : 1500, false, openDeal19);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), warning), 0) << "warned again";
        const auto storedAsTyped = [&] {
            const std::optional<IS2Data> d = storedDeal(dir, id);
            ASSERT_TRUE(d) << "nothing stored";
            EXPECT_TRUE(c.stored(*d)) << "stored otherwise than typed";
        };
        const bool refused = c.computationRefuses &&
                             (a.goes == Goes::Computes || a.goes == Goes::GrossesUp || a.goes == Goes::Prints);
        if (refused) {
            // The computation's own refusal, once, at the box.
            EXPECT_EQ(said(texts), said({c.computationRefuses}));
            EXPECT_TRUE(w->editing());
            EXPECT_EQ(QApplication::focusWidget(), box(c.box));
            EXPECT_FALSE(storedDeal(dir, id));
            return;
        }
        switch (a.goes) {
        case Goes::Computes: EXPECT_FALSE(w->editing()) << "no computation shown"; break;
        case Goes::GrossesUp:
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_TRUE(texts[0].startsWith(q("סכום התמורה שחושב"))) << texts[0].toStdString();
            break;
        case Goes::Prints:  // the print dialog, closed unprinted
            EXPECT_EQ(texts.size(), 1u) << said(texts);
            EXPECT_EQ(said(texts), "");
            break;
        case Goes::TurnsThePage:
            EXPECT_EQ(said(texts), "");
            EXPECT_EQ(w->input().CurrentPage(), 2);
            break;
        case Goes::Saves:
            EXPECT_EQ(said(texts), kSaved);
            storedAsTyped();
            break;
        case Goes::NewDeal:
        case Goes::Ends:
        case Goes::OpensFromTheList:
            ASSERT_GE(texts.size(), 2u);
            if (a.goes == Goes::OpensFromTheList) texts.erase(texts.begin());  // the list
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_TRUE(texts[0].contains(q(kAskSave))) << texts[0].toStdString();
            EXPECT_EQ(texts[1], q(kSaved));
            storedAsTyped();
            if (a.goes == Goes::Ends) {
                EXPECT_FALSE(w->isVisible()) << "the program did not end";
            } else if (a.goes == Goes::NewDeal) {
                EXPECT_EQ(box("sS2_ISKA_ID")->text(), "");
            } else {
                EXPECT_EQ(box("sS2_ISKA_ID")->text(), "19");
            }
            break;
        }
    };
    const WarnedBox& c = warnedBoxes().at(GetParam());
    for (const WindowAction& a : windowActions()) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed + ", then " + a.name);
        row(c, a);
        testsupport::closeMessageLeftUp();
    }
}

INSTANTIATE_TEST_SUITE_P(EachBox, QubrinLeaveWarnings, testing::Range<size_t>(0, warnedBoxes().size()),
                         [](const testing::TestParamInfo<size_t>& i) { return std::string(warnedBoxes()[i.param].box); });

// The full and the partial grossing-up offer the sale value the deal then
// holds: answered Yes, the page shows it, the save stores it with the asset
// value that gives it, and the computation is of it. An individual born in
// 1950 sells on 01/06/2022 part of an asset of 2,000,000 bought whole on
// 01/01/2010 for 400,000: grossed up in full, the whole asset would sell for
// 2,493,137.33 (x - 2,000,000 = (x - 454,956.25) x 0.24195, the tax of its
// real gain), half of it for 1,246,568.66 to the agora, whose asset value is
// 2,493,137.32 (2,493,137.33 at 50 % gives 1,246,568.67: not the offer).
TEST_F(QubrinWarnings, TheSaleValueAGrossingUpOffersIsTheOneShownStoredAndComputed) {
    struct Case {
        const char* what;
        const char* entry;
        const char* part;
        const char* offer;  // the figure offered, where worked by hand
    } cases[] = {
        {"the full grossing-up at part sold 50", "mnuCalcFullSim", "50", "1,246,568.66"},
        {"the full grossing-up at part sold 30", "mnuCalcFullSim", "30", nullptr},
        {"the partial grossing-up at part sold 30", "mnuCalcPartSim", "30", nullptr},
        {"the partial grossing-up at part sold 33.3", "mnuCalcPartSim", "33.3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = freshDeal();
        if (HasFatalFailure()) return;
        for (const auto& [name, text] : {std::pair{"sS2_S_OLD", "1950"}, {"sS2_S_DATE", "01/06/2022"},
                                         {"sS2_B1_DATE", "01/01/2010"}, {"sS2_B1_SUM", "400000"},
                                         {"sS2_B1_RATE", "100"}, {"sS2_S_TTL", "2000000"}})
            type(name, q(text));
        type("sS2_S_RATE", q(c.part));
        testsupport::settle();
        std::vector<QString> texts =
            messagesAfter(w.get(), [&] { return chooseFromMenu("mnuCalc", c.entry); }, pressReturn, 4000);
        ASSERT_EQ(texts.size(), 1u);
        const QString head = q("סכום התמורה שחושב: ");
        ASSERT_TRUE(texts[0].startsWith(head)) << texts[0].toStdString();
        const QString offered = texts[0].mid(head.size()).section('\n', 0, 0).trimmed();
        if (c.offer) {
            EXPECT_EQ(offered, q(c.offer));
        }
        // Shown as offered, and derived from the asset value written.
        auto* sale = qobject_cast<QLabel*>(control("sS2_S_SUM"));
        ASSERT_NE(sale, nullptr);
        EXPECT_EQ(sale->text(), offered);
        const double asset = mdlCommon::Str2Dbl(box("sS2_S_TTL")->text().toStdString());
        EXPECT_EQ(mdlCommon::Dbl2Str(derived::SaleValue(asset, mdlCommon::Str2Dbl(c.part)), 2, false),
                  offered.toStdString());
        // Stored as offered.
        ASSERT_EQ(messagesAfter(w.get(), [] { return realKeys({"ctrl+s"}); }), std::vector<QString>{q(kSaved)});
        const std::optional<IS2Data> d = storedDeal(dir, id);
        ASSERT_TRUE(d);
        EXPECT_EQ(mdlCommon::Dbl2Str(d->S2_S_SUM, 2, false), offered.toStdString());
        EXPECT_DOUBLE_EQ(d->S2_S_TTL, asset);
        // Computed as offered.
        texts = messagesAfter(w.get(), [] { return realKeys({"F2"}); });
        ASSERT_FALSE(w->editing()) << "no computation shown";
        EXPECT_EQ(mdlCommon::Dbl2Str(w->output().OP1().P1_S_SUM, 2, false), offered.toStdString());
        w->mnuEditBack_Click();
    }
}

// The third purchase value's rule of leaving turns to page 2 only when the
// box is truly left: F2 or Ctrl+S typed in it acts on page 1 as it stands,
// and no other page is shown in the middle of the action.
TEST_F(QubrinWarnings, AnActionTypedInTheThirdPurchaseValueStaysOnItsPage) {
    struct Case {
        const char* key;
        bool computes;
    } cases[] = {{"ctrl+s", false}, {"F2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string id = freshDeal();
        if (HasFatalFailure()) return;
        int secondPageShown = 0;
        const QMetaObject::Connection watch =
            QObject::connect(w->button("S3"), &QAction::toggled, w.get(), [&](bool on) { secondPageShown += on; });
        QLineEdit* third = box("sS2_B3_SUM");
        typeInto(third, "50000");
        if (HasFatalFailure()) return;
        const std::vector<QString> texts = messagesAfter(w.get(), [&] { return realKeys({c.key}); });
        QObject::disconnect(watch);
        EXPECT_EQ(secondPageShown, 0) << "page 2 was shown in the middle of the action";
        if (c.computes) {
            EXPECT_FALSE(w->editing()) << "no computation shown";
            EXPECT_DOUBLE_EQ(w->input().IS2().S2_B3_SUM, 50000);
        } else {
            EXPECT_EQ(texts, std::vector<QString>{q(kSaved)});
            EXPECT_EQ(w->input().CurrentPage(), 1);
            EXPECT_EQ(QApplication::focusWidget(), third);
            const std::optional<IS2Data> d = storedDeal(dir, id);
            ASSERT_TRUE(d);
            EXPECT_DOUBLE_EQ(d->S2_B3_SUM, 50000);
        }
        // Left by Tab, the box turns to page 2, as it always has.
        if (!c.computes) {
            ASSERT_TRUE(realKeys({"Tab"}));
            testsupport::actionOver();
            EXPECT_EQ(w->input().CurrentPage(), 2);
        }
    }
}

// A command of the main window that runs while a dialog of the program is the
// active window (the deal list over it) checks the boxes of the main window:
// a sale date that does not exist, in the box with the main window's
// keyboard, is refused in the box's own words and nothing is computed.
TEST_F(QubrinWarnings, ACommandOfTheMainWindowChecksItsBoxesWhileADialogIsActive) {
    freshDeal();
    if (HasFatalFailure()) return;
    QLineEdit* date = box("sS2_S_DATE");
    typeInto(date, "01062019");
    if (HasFatalFailure()) return;
    bool listActive = false;
    // The list opened from the toolbar; while it is the active window the
    // date is made one that does not exist and the computation of the main
    // window runs; then the list is closed.
    const auto useList = [&](QWidget& list) {
        listActive = QApplication::activeWindow() == &list;
        date->setText("31/02/2019");
        QTimer::singleShot(0, &list, [this, &list] {
            w->entry("mnuCalcShevah")->trigger();
            list.close();
        });
    };
    const std::vector<QString> texts = messagesAfter(
        w.get(), [this] { return clickAt(toolbarButton("OPEN")); }, pressReturn, 2500, false, useList);
    EXPECT_TRUE(listActive) << "the list was not the active window";
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], q("רשימת עיסקאות"));
    EXPECT_TRUE(texts[1].contains(q("תאריך לא תקין"))) << texts[1].toStdString();
    EXPECT_TRUE(w->editing()) << "computed on a refused date";
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->text(), "31/02/2019");
}

}  // namespace
}  // namespace betterment
