// Yaldor on a real display: the keyboard that comes back to a box after the
// save's message or a menu goes on where the user left it.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <memory>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/StartYear.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "taxreturn/ui/InputForms.h"
#include "taxreturn/ui/MDIMain.h"
#include "tests/multiyear_frame_ui/family_fixture.h"
#include "tests/support/keys_at_caret.h"

namespace multiyear {
namespace {

using YaldorOnDisplay = uitest::Family;

// Box 158 of page 2 of 2001 typed into: a key after the save's message, and
// after a menu opened and closed with one Escape, is added at the caret, and
// no other box is left selected.
TEST_F(YaldorOnDisplay, AKeyAfterTheSaveMessageOrAMenuGoesInAtTheCaret) {
    REQUIRE_REAL_DISPLAY();
    startYearHere(chooseYear("2001"));
    taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
    ASSERT_NO_THROW(window.Load());
    plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
    plat::ui::installFocusReturn();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&window));
    auto& n = *gNishumInput;
    n.Page(1).form()->setText("IDM", "123456782");
    ASSERT_TRUE(n.GoPage(2));
    testsupport::settle();
    auto* pf = dynamic_cast<taxreturn::QtPageForm*>(n.Page(2).form());
    ASSERT_TRUE(pf && pf->form());
    auto* box = qobject_cast<QLineEdit*>(pf->form()->find("N158"));
    ASSERT_NE(box, nullptr);
    testsupport::expectKeysAtTheCaret(&window, window.menuBar(), box, "5");
    const auto none = [](QLineEdit*) { return false; };
    EXPECT_EQ(testsupport::enteredWithoutKeyboard(&window, none), std::vector<std::string>{});
    // A letter in the amount, refused as the box is left: the box keeps the
    // keyboard, and the box the Tab went to is not left selected.
    ASSERT_TRUE(testsupport::realType("x"));
    ASSERT_TRUE(testsupport::tabIntoRefusal(&window));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(testsupport::enteredWithoutKeyboard(&window, none), std::vector<std::string>{});
    plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
}

// A page total beyond the range of an amount, met as Page Down leaves the
// payments page of 2003: while the message is up no box shows a selection;
// after it the page stays, and the keyboard is back in the box typed in, its
// text selected.
TEST_F(YaldorOnDisplay, APageTotalRefusedAtAPageKeyLeavesTheBoxTypedInEntered) {
    REQUIRE_REAL_DISPLAY();
    startYearHere(chooseYear("2003"));
    taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
    ASSERT_NO_THROW(window.Load());
    plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
    plat::ui::installFocusReturn();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&window));
    auto& n = *gNishumInput;
    constexpr int kPayments = 8;
    ASSERT_TRUE(n.GoPage(kPayments));
    testsupport::settle();
    auto* pf = dynamic_cast<taxreturn::QtPageForm*>(n.Page(kPayments).form());
    ASSERT_TRUE(pf && pf->form());
    auto* filer = qobject_cast<QLineEdit*>(pf->form()->find("N042M"));
    auto* spouse = qobject_cast<QLineEdit*>(pf->form()->find("N042F"));
    ASSERT_TRUE(filer && spouse);
    filer->setText("2,000,000,000");
    ASSERT_TRUE(testsupport::realClick(spouse, spouse->contentsRect().center()));
    ASSERT_TRUE(testsupport::realType("2000000000"));
    const auto none = [](QLineEdit*) { return false; };
    std::vector<std::string> during;
    std::string message;
    ASSERT_TRUE(testsupport::keyAndAnswer(&window, "Next", [&] {
        during = testsupport::drawnEntered(&window, none);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            message = box->text().toStdString();
    }));
    EXPECT_EQ(message, "הסכום בשדה \"042\" חורג מהטווח המותר; נא לתקן את הסכומים בדף");
    EXPECT_EQ(during, std::vector<std::string>{}) << "while the message is up";
    EXPECT_EQ(n.CurrentPage(), kPayments);
    EXPECT_TRUE(spouse->hasFocus());
    EXPECT_EQ(spouse->selectedText().toStdString(), "2,000,000,000");
    EXPECT_EQ(testsupport::enteredWithoutKeyboard(&window, none), std::vector<std::string>{});
    plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
}

}  // namespace
}  // namespace multiyear
