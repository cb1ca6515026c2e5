// Qubrin on a real display: the keyboard that comes back to a field after a
// message or a menu goes on where the user left it, and after a refused field
// only the field with the keyboard is drawn in the focus colours.
#include <QLineEdit>
#include <QMenuBar>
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
    // The fields drawn in the focus colours or with a selection that do not
    // have the keyboard.
    std::vector<std::string> enteredElsewhere() const {
        return testsupport::enteredWithoutKeyboard(
            w.get(), [](QLineEdit* b) { return b->palette().color(QPalette::Base) == QColor(255, 224, 192); });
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

}  // namespace
}  // namespace betterment
