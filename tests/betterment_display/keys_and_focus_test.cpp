// Qubrin on a real display: the keyboard that comes back to a field after a
// message, a menu or a drop-down list closed with Escape goes on where the
// user left it, and after a refused field only the field with the keyboard
// is drawn in the focus colours.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

#include "betterment/deal/ui/ctlNikuim.h"
#include "betterment/deal/ui/zrvControls.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "tests/betterment_ui/qubrin_on_display.h"
#include "tests/support/keyboard_doors.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/open_lists.h"
#include "tests/support/tab_sweep.h"

namespace betterment {
namespace {

using testsupport::realClick;
using testsupport::realKeys;
using testsupport::realType;

struct QubrinKeys : uitest::QubrinOnDisplay {
    static bool inFocusColours(QLineEdit* b) { return b->palette().color(QPalette::Base) == QColor(255, 224, 192); }
    // The fields drawn in the focus colours or with a selection that do not
    // have the keyboard.
    std::vector<std::string> enteredElsewhere() const {
        return testsupport::enteredWithoutKeyboard(w.get(), &inFocusColours);
    }
    // The field with the keyboard drawn entered, and no other.
    void expectOnlyTheKeyboardsFieldEntered(const std::string& how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(testsupport::notDrawnEntered(&inFocusColours), "");
        EXPECT_EQ(enteredElsewhere(), std::vector<std::string>{});
    }
    // The deal list opened from the menu and closed by `key` on the real
    // keyboard once it stands active (Escape leaves it, Enter opens the deal
    // under the highlight); false when it never came.
    bool throughTheDealList(const char* key) {
        auto pressed = std::make_shared<bool>(false);
        auto* look = new QTimer(w.get());
        auto tries = std::make_shared<int>(0);
        QObject::connect(look, &QTimer::timeout, look, [look, pressed, tries, key] {
            QWidget* list = QApplication::activeModalWidget();
            if (list && list->objectName() == QLatin1String("frmIskaList") && QApplication::activeWindow() == list) {
                look->stop();
                *pressed = testsupport::sendKeysLater({key});
            } else if (++*tries > testsupport::kPatience / 50) {
                look->stop();
                if (list) list->close();
            }
        });
        look->start(50);
        w->entry("mnuIskaList")->trigger();
        testsupport::actionOver();
        return *pressed;
    }
};

// The seller's name, typed to its end: a key after the save's message, and
// after a menu opened and closed, is added at the caret.
TEST_F(QubrinKeys, AKeyAfterTheSaveMessageOrAMenuGoesInAtTheCaret) {
    typeDeal(false);
    testsupport::settle();
    QLineEdit* name = box("sS2_S_NAME");
    ASSERT_NE(name, nullptr);
    testsupport::expectKeysAtTheCaret(w.get(), w->menuBar(), name, "Y");
    EXPECT_EQ(enteredElsewhere(), std::vector<std::string>{});
    // The deal's name, and the menu "עיסקה" closed with one Escape.
    testsupport::expectKeysAtTheCaret(w.get(), w->menuBar(), box("sS2_ISKA_NAME"), "Z", false,
                                      QString::fromUtf8("עיסקה"));
    EXPECT_EQ(enteredElsewhere(), std::vector<std::string>{});
}

// The deal's name typed into: a click on a blank spot of its page and Alt
// alone leave the keyboard in it, at its caret, in the focus colours; Tab
// then goes on to the field after it, and the deal keeps the name typed.
TEST_F(QubrinKeys, ABlankClickOrALoneAltLeavesTheKeysInTheField) {
    typeDeal(false);
    testsupport::settle();
    QLineEdit* name = box("sS2_ISKA_NAME");
    ASSERT_NE(name, nullptr);
    QWidget* page = name->parentWidget();
    while (page && !page->inherits("betterment::ShevForm")) page = page->parentWidget();
    ASSERT_NE(page, nullptr);
    testsupport::expectKeysKeptThroughEachDoor(w.get(), page, name, "X", &inFocusColours);
    EXPECT_EQ(name->text(), QString::fromUtf8("דירה בחיפהX23"));
    ASSERT_TRUE(realKeys({"Tab"}));
    testsupport::actionOver();
    EXPECT_NE(QApplication::focusWidget(), box("sS2_ISKA_ID")) << "Tab went back to the deal number";
    EXPECT_NE(QApplication::focusWidget(), name);
    w->input().Map2Var();
    EXPECT_EQ(w->input().IS2().S2_ISKA_NAME, "דירה בחיפהX23");
}

// A refused field gets the keyboard back, and the field the Tab had moved to
// is drawn as it was before it was entered.
TEST_F(QubrinKeys, AfterARefusalOnlyTheRefusedFieldIsInTheFocusColours) {
    typeInto(box("sS2_S_ID"), "1234567890");
    ASSERT_TRUE(testsupport::tabIntoRefusal(w.get()));
    EXPECT_TRUE(box("sS2_S_ID")->hasFocus());
    EXPECT_EQ(enteredElsewhere(), std::vector<std::string>{});

    w->input().GoPage(2);
    testsupport::settle();
    auto* grid = qobject_cast<ctlNikuim*>(control("sS3_NIKUIM"));
    ASSERT_NE(grid, nullptr);
    typeInto(grid->row(1).sS3_N_DATE->msk, "31022020");
    ASSERT_TRUE(testsupport::tabIntoRefusal(w.get()));
    EXPECT_TRUE(grid->row(1).sS3_N_DATE->msk->hasFocus());
    EXPECT_EQ(enteredElsewhere(), std::vector<std::string>{});
}

// Whichever way the keyboard reaches a field, the field is drawn entered:
// the page keys, F2 twice (to the results and back), the deal list closed,
// a click. Only that field is.
TEST_F(QubrinKeys, TheFieldTheKeyboardReachesIsDrawnEntered) {
    typeDeal(false);
    testsupport::settle();
    ASSERT_TRUE(realClick(box("sS2_ISKA_NAME"), box("sS2_ISKA_NAME")->contentsRect().center()));
    expectOnlyTheKeyboardsFieldEntered("a click");
    for (const char* key : {"Next", "Next", "Prior", "Prior"}) {
        ASSERT_TRUE(realKeys({key}));
        testsupport::actionOver();
        expectOnlyTheKeyboardsFieldEntered(std::string(key) + " to page " + std::to_string(w->input().CurrentPage()));
    }
    ASSERT_TRUE(realKeys({"F2"}));
    testsupport::actionOver();
    ASSERT_FALSE(w->editing()) << (rec->shown().empty() ? "" : rec->last().text);
    ASSERT_TRUE(realKeys({"F2"}));
    testsupport::actionOver();
    ASSERT_TRUE(w->editing());
    expectOnlyTheKeyboardsFieldEntered("F2 twice");
    // The deal list, left with Escape.
    ASSERT_TRUE(throughTheDealList("Escape"));
    expectOnlyTheKeyboardsFieldEntered("after the deal list");
    ASSERT_TRUE(realClick(box("sS2_ISKA_NAME"), box("sS2_ISKA_NAME")->contentsRect().center()));
    expectOnlyTheKeyboardsFieldEntered("a click after the list");
}

// Each check's refusal, on leaving a field and at F2: while its message is
// up, only the refused field is marked (red), no other is drawn entered or
// shows a selection, and Ctrl+C on it copies the message; after it the keyboard is back in the refused field, in
// the focus colours with its whole text selected, so that the next key
// replaces it.
TEST_F(QubrinKeys, ARefusalShowsOnlyTheRefusedFieldEntered) {
    const struct {
        int page;
        const char* field;
        const char* typed;  // empty: the field is emptied, and the key pressed in `from`
        const char* key;
        const char* what;
        const char* from = nullptr;
    } cases[] = {
        {1, "sS2_S_ID", "1234567890", "Tab", "identity number"},
        {1, "sS2_S_TTL", "abc", "Tab", "amount"},
        {1, "sS2_S_TTL", "99999999999999", "Tab", "amount beyond the largest, shown with its commas once left"},
        {1, "sS2_S_DATE", "31022020", "Tab", "date"},
        {2, "sS3_BLDG_S_DATE", "31022020", "Tab", "the building's start date of page 2"},
        {1, "sS2_S_DATE", "", "F2", "no sale date, at the computation", "sS2_ISKA_ID"},
    };
    typeDeal(false);
    testsupport::settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->input().GoPage(c.page);
        testsupport::settle();
        QLineEdit* refused = box(c.field);
        ASSERT_NE(refused, nullptr);
        if (*c.typed) {
            typeInto(refused, QString::fromUtf8(c.typed));
        } else {
            ASSERT_TRUE(realClick(refused, refused->contentsRect().center()));
            ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
            ASSERT_TRUE(realClick(box(c.from), box(c.from)->contentsRect().center()));
        }
        std::vector<std::string> during;
        QColor refusedColour;
        QString title, message;
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
        // The page may be shown anew (at F2): its field as it is now.
        ASSERT_TRUE(testsupport::keyAndAnswer(
            w.get(), c.key,
            [&] {
                refused = box(c.field);
                during = testsupport::drawnEntered(w.get(), &inFocusColours, refused);
                refusedColour = refused->palette().color(QPalette::Base);
                if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    title = m->windowTitle();
                    message = m->text();
                }
            },
            {"ctrl+c", "Return"}));
        refused = box(c.field);
        EXPECT_FALSE(message.isEmpty());
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                  testsupport::copiedMessage(title, message).toStdString())
            << "Ctrl+C on the message";
        EXPECT_EQ(during, std::vector<std::string>{}) << "while the message is up";
        EXPECT_EQ(refusedColour, QColor(255, 0, 0)) << "while the message is up";
        EXPECT_TRUE(refused->hasFocus());
        expectOnlyTheKeyboardsFieldEntered("after the message");
        if (*c.typed) {
            EXPECT_EQ(refused->selectedText(), refused->displayText()) << "the whole text selected";
            ASSERT_TRUE(realType("1"));
            EXPECT_EQ(refused->displayText().remove(QRegularExpression("[ /_,]")), "1") << "the key replaced the text";
        }
        // Put right, so the next case starts clean.
        ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
        if (!*c.typed) { ASSERT_TRUE(realType("01062019")); }
    }
}

// The lists of the deductions page: a deduction's text, typed in or chosen
// from its list, and the purchase it goes with. One Escape on the open list
// closes the list only.
TEST_F(QubrinKeys, OneEscapeOnAnOpenListClosesOnlyTheList) {
    w->input().GoPage(2);
    testsupport::settle();
    auto* g = qobject_cast<ctlNikuim*>(control("sS3_NIKUIM"));
    ASSERT_NE(g, nullptr);
    for (QComboBox* list : {g->row(1).sS3_N_TEXT, g->row(1).sS3_N_RECHISHA}) {
        SCOPED_TRACE(list->objectName().toStdString());
        ASSERT_NO_FATAL_FAILURE(testsupport::expectOneEscapeClosesOnlyTheList(list, false));
    }
}

// Tab through every page of the deal, from its first field: each stop is a
// field drawn entered or a button; none holds the keyboard unseen (the
// deductions' scroll bar, the page's scroll area).
TEST_F(QubrinKeys, EveryTabStopOfEveryPageIsSeen) {
    typeDeal(false);
    testsupport::settle();
    const auto entered = [](QWidget* w) {
        auto* line = qobject_cast<QLineEdit*>(w);
        if (auto* list = qobject_cast<QComboBox*>(w)) return list->palette().color(QPalette::Base) == QColor(255, 224, 192);
        return line && inFocusColours(line);
    };
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        w->input().GoPage(page);
        testsupport::settle();
        ShevForm* f = form();
        ASSERT_NE(f, nullptr);
        f->focusFirst();  // as the page does when it shows
        testsupport::settle();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(testsupport::tabSweep(80, entered, [&] { return w->input().CurrentPage() != page; }),
                  std::vector<std::string>{});
    }
}


// The computation asked for from a field of page 2 with no sale date: the
// refusal turns to page 1, and the field left on page 2 is checked while the
// message is up. After the message (closed by Escape) the sale date typed
// anew, and the same deal opened from the deal list by Enter: exactly one
// field is drawn entered, the one with the keyboard, and the first key
// replaces what it shows.
TEST_F(QubrinKeys, ADealOpenedAfterARefusalThatTurnedThePageHasOneFieldEntered) {
    typeDeal(false);
    testsupport::settle();
    ASSERT_TRUE(testsupport::saveAndAnswer(w.get()));
    w->input().GoPage(1);
    testsupport::settle();
    QLineEdit* date = box("sS2_S_DATE");
    ASSERT_NE(date, nullptr);
    ASSERT_TRUE(realClick(date, date->contentsRect().center()));
    ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
    w->input().GoPage(2);
    testsupport::settle();
    QLineEdit* onPage2 = box("sS3_BLDG_S_DATE");
    ASSERT_NE(onPage2, nullptr);
    ASSERT_TRUE(realClick(onPage2, onPage2->contentsRect().center()));
    ASSERT_TRUE(onPage2->hasFocus());
    QString message;
    ASSERT_TRUE(testsupport::keyAndAnswer(
        w.get(), "F2",
        [&] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) message = m->text();
        },
        {"Escape"}));
    EXPECT_EQ(message.toStdString(), "נא להכניס תאריך מכירה");
    date = box("sS2_S_DATE");
    ASSERT_TRUE(date->hasFocus());
    expectOnlyTheKeyboardsFieldEntered("after the refusal");
    ASSERT_TRUE(realKeys({"Home"}));
    ASSERT_TRUE(realType("01062019"));
    // The deal list, its deal opened by Enter.
    ASSERT_TRUE(throughTheDealList("Return"));
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    expectOnlyTheKeyboardsFieldEntered("after the deal opened");
    // The first key replaces what the field shows.
    auto* has = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(has, nullptr);
    ASSERT_TRUE(realType("7"));
    EXPECT_EQ(has->text().toStdString(), "7");
}

}  // namespace
}  // namespace betterment
