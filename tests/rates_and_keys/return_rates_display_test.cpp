// The return programs' percentage boxes on a real display: the minus typed on
// the real keyboard into each one (found on every page by its kind), left by
// Tab, is refused at the box; the figure typed next replaces it and is taken.
#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "annual/frame/ui/MDIMain.h"
#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/StartYear.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/ui.h"
#include "taxreturn/ui/InputForms.h"
#include "taxreturn/ui/MDIMain.h"
#include "tests/annual_frame_ui/main_fixture.h"
#include "tests/multiyear_frame_ui/family_fixture.h"
#include "tests/rates_and_keys/return_pages.h"
#include "tests/rates_and_keys/message_after.h"
#include "tests/support/real_display.h"

namespace {

using plat::ui::MaskedEdit;
using testsupport::realClick;
using testsupport::realKeys;

// The message Tab brings up as it leaves `box`; none when the keyboard left
// the box without one.
std::optional<std::string> messageOnLeaving(QLineEdit* box) {
    return ratestest::messageAfter([] { return realKeys({"Tab"}); },
                                   [box] { return QApplication::focusWidget() != box; });
}

// Every percentage box of every input page of the return in the window:
// "-2" typed on the real keys is refused at Tab, the keyboard back in the box
// with the text selected; "2" typed over it is taken. The boxes swept.
template <class Input>
std::set<std::string> minusInEveryRateBox(Input& n) {
    std::set<std::string> swept;
    ratestest::forEachInputForm(n, [&](int page, taxreturn::InputForm& f) {
        testsupport::actionOver();  // the page drawn on the display
        for (MaskedEdit* box : f.findChildren<MaskedEdit*>()) {
            if (box->kind() != MaskedEdit::Kind::Rate || !box->isVisible() || !box->isEnabled()) continue;
            const std::string name = f.nameOf(box);
            SCOPED_TRACE("page " + std::to_string(page) + ", " + name);
            swept.insert(name);
            EXPECT_TRUE(realClick(box, box->contentsRect().center()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, testsupport::kPatience));
            EXPECT_TRUE(realKeys({"ctrl+a", "minus", "2"}));
            EXPECT_EQ(box->text().toStdString(), "-2");
            const std::optional<std::string> refusal = messageOnLeaving(box);
            EXPECT_EQ(refusal.value_or("no refusal came"), "שיעור לא חוקי (מ 0 עד 100)");
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, testsupport::kPatience));
            EXPECT_EQ(box->selectedText().toStdString(), "-2");
            EXPECT_TRUE(realKeys({"2"}));
            EXPECT_EQ(box->text().toStdString(), "2");
            EXPECT_EQ(messageOnLeaving(box), std::nullopt);
            EXPECT_EQ(box->text().toStdString(), "2");
        }
    });
    return swept;
}

using VarnelRatesOnDisplay = mainwin_test::MainWindowTest;

TEST_F(VarnelRatesOnDisplay, AMinusTypedInAPercentageBoxIsRefusedThere) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installUi();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    EXPECT_EQ(minusInEveryRateBox(w().input()), std::set<std::string>{"AcheretRate"});
}

using YaldorRatesOnDisplay = multiyear::uitest::Family;

TEST_F(YaldorRatesOnDisplay, AMinusTypedInAPercentageBoxIsRefusedThere) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installUi();
    multiyear::startYearHere(multiyear::chooseYear("2003"));
    taxreturn::MDIMain window(std::make_unique<multiyear::YaldorProgram>(), multiyear::gDBName);
    window.Load();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&window));
    EXPECT_EQ(minusInEveryRateBox(*multiyear::gNishumInput), (std::set<std::string>{"AcheretRate", "N029Rate"}));
}

}  // namespace
