// The interest of the balance recomputed on result page 1 to a date at which
// it is beyond the range of an amount: the page keeps its figures and its date.
#include "annual/frame/pages/NishumInput.h"
#include "main_fixture.h"
#include "tests/support/interest_refusal.h"

namespace mainwin_test {
namespace {

TEST_F(MainWindowTest, AnInterestDateBeyondTheRangeLeavesPageOneAsItWas) {
    setPageText("IDM", "123456782");
    ASSERT_TRUE(w().input().GoPage(2));
    settle();
    setPageText("N158", "2000000000");
    key(Qt::Key_F2);
    ASSERT_FALSE(w().isShown("mnuCalc"));
    ASSERT_TRUE(shown().empty()) << shown()[0].text;
    auto& page = dynamic_cast<taxreturn::CMainScreen&>(w().output().Main());
    ASSERT_GT(page.Ribit, 0);
    testsupport::expectInterestTo2099Refused(page, 2019, rec());
}

}  // namespace
}  // namespace mainwin_test
