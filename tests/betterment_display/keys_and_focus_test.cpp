// Qubrin on a real display: the keyboard that comes back to a field after a
// message or a menu goes on where the user left it, and after a refused field
// only the field with the keyboard is drawn in the focus colours.
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <memory>

#include "betterment/deal/ui/ctlNikuim.h"
#include "betterment/deal/ui/zrvControls.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "tests/betterment_ui/forms_fixture.h"
#include "tests/support/keys_at_caret.h"

namespace betterment {
namespace {

using testsupport::pause;
using testsupport::realClick;
using testsupport::realKeys;
using testsupport::realType;

struct QubrinKeys : uitest::Forms {
    void SetUp() override {
        uitest::Forms::SetUp();
        if (HasFatalFailure()) return;
        REQUIRE_REAL_DISPLAY();
        lib::mdlMadad::SetSharedFolder(uitest::familyOut());
        plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
        plat::ui::installFocusReturn();
        ASSERT_TRUE(testsupport::showActiveOnDisplay(w.get()));
    }
    void TearDown() override {
        plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
        uitest::Forms::TearDown();
    }
    QLineEdit* box(const char* name) const {
        QWidget* c = control(name);
        if (auto* t = qobject_cast<zrvText*>(c)) return t->txt;
        if (auto* m = qobject_cast<zrvMask*>(c)) return m->msk;
        return nullptr;
    }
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
    // A field typed into as the user does, on the real keyboard.
    void typeInto(QLineEdit* b, const QString& text) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(realClick(b, b->contentsRect().center()));
        ASSERT_TRUE(b->hasFocus());
        ASSERT_TRUE(realKeys({"ctrl+a"}));
        ASSERT_TRUE(realType(text));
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
        pause(300);
        expectOnlyTheKeyboardsFieldEntered(std::string(key) + " to page " + std::to_string(w->input().CurrentPage()));
    }
    ASSERT_TRUE(realKeys({"F2"}));
    pause(500);
    ASSERT_FALSE(w->editing()) << (rec->shown().empty() ? "" : rec->last().text);
    ASSERT_TRUE(realKeys({"F2"}));
    pause(500);
    ASSERT_TRUE(w->editing());
    expectOnlyTheKeyboardsFieldEntered("F2 twice");
    // The deal list, left with Escape.
    auto closed = std::make_shared<bool>(false);
    auto* look = new QTimer(w.get());
    auto tries = std::make_shared<int>(0);
    QObject::connect(look, &QTimer::timeout, look, [look, closed, tries] {
        QWidget* list = QApplication::activeModalWidget();
        if (list && list->objectName() == QLatin1String("frmIskaList") && QApplication::activeWindow() == list) {
            look->stop();
            *closed = testsupport::sendKeysLater({"Escape"});
        } else if (++*tries > 200) {
            look->stop();
            if (list) list->close();
        }
    });
    look->start(50);
    w->entry("mnuIskaList")->trigger();
    pause(500);
    ASSERT_TRUE(*closed);
    expectOnlyTheKeyboardsFieldEntered("after the deal list");
    ASSERT_TRUE(realClick(box("sS2_ISKA_NAME"), box("sS2_ISKA_NAME")->contentsRect().center()));
    expectOnlyTheKeyboardsFieldEntered("a click after the list");
}

// Each check's refusal: while its message is up, only the refused field is
// marked (red), no other is drawn entered; after it the keyboard is back in
// the refused field, in the focus colours with its whole text selected.
TEST_F(QubrinKeys, ARefusalShowsOnlyTheRefusedFieldEntered) {
    const struct {
        const char* field;
        const char* typed;
        const char* what;
    } cases[] = {
        {"sS2_S_ID", "1234567890", "identity number"},
        {"sS2_S_TTL", "abc", "amount"},
        {"sS2_S_TTL", "99999999999999", "amount beyond the largest, shown with its commas once left"},
        {"sS2_S_DATE", "31022020", "date"},
        {"sS2_ISKA_NAME", "", "none: a name is never refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit* refused = box(c.field);
        if (!*c.typed) continue;
        typeInto(refused, QString::fromUtf8(c.typed));
        std::vector<std::string> during;
        QColor refusedColour;
        ASSERT_TRUE(testsupport::tabIntoRefusal(w.get(), [&] {
            during = testsupport::drawnEntered(w.get(), &inFocusColours);
            refusedColour = refused->palette().color(QPalette::Base);
        }));
        EXPECT_EQ(during, std::vector<std::string>{}) << "while the message is up";
        EXPECT_EQ(refusedColour, QColor(255, 0, 0)) << "while the message is up";
        EXPECT_TRUE(refused->hasFocus());
        expectOnlyTheKeyboardsFieldEntered("after the message");
        // Put right, so the next case starts clean.
        ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
    }
}

}  // namespace
}  // namespace betterment
