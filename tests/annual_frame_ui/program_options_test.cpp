// What a return program chooses of the shared main window: the rows of its
// menu table, the entries it has not got yet, and its question on the way out.
// The annual program stands in, with those choices changed.
#include <QAction>

#include "annual/frame/pages/NishumInput.h"
#include "main_fixture.h"
#include "platform/value/value.h"

namespace mainwin_test {
namespace {

using plat::sys::Answer;
using plat::sys::Buttons;

// The annual program without the tools of the later years, with no
// computation yet, and a question on leaving without Cancel.
class Trimmed : public annual::AnnualProgram {
public:
    using AnnualProgram::AnnualProgram;
    std::vector<taxreturn::MenuRow> menus(taxreturn::MDIMain& w) override {
        return taxreturn::withoutEntries(AnnualProgram::menus(w), {"mnuSite", "mnuToolsFemtar", "mnuUpdateTables"});
    }
    std::vector<std::string> disabledEntries() const override { return {"mnuCalcVarnel", "mnuCalcBL", "mnuIncomeMas"}; }
    ExitQuestion exitQuestion() const override { return {"האם לשמור את הדו\"ח שבעריכה ?", "יציאה", false}; }
};

class ProgramOptions : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        startWindow(std::make_unique<Trimmed>(k_));
    }
};

TEST_F(ProgramOptions, LeftOutEntriesAreGoneAndDisabledOnesDoNothing) {
    for (const char* gone : {"mnuSite", "mnuToolsFemtar", "mnuUpdateTables"})
        EXPECT_THROW(w().entry(gone), plat::NumberedError) << gone;
    EXPECT_TRUE(w().isShown("mnuToolsMadadim"));
    EXPECT_TRUE(w().isShown("mnuToolsName"));

    for (const char* off : {"mnuCalcVarnel", "mnuCalcBL", "mnuIncomeMas"}) EXPECT_FALSE(w().entry(off)->isEnabled()) << off;
    EXPECT_TRUE(w().entry("mnuIncomeItra")->isEnabled());
    // Their keys do not compute either: the window stays editing page 1.
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F11}) {
        key(k);
        EXPECT_TRUE(w().isShown("mnuCalc")) << k;
        EXPECT_TRUE(w().input().Pratim().isShown()) << k;
    }
    EXPECT_TRUE(shown().empty());
}

TEST_F(ProgramOptions, TheWayOutAsksWithoutCancel) {
    struct Case {
        Answer answer;
        const char* id;
        bool ends;
    };
    // Yes on a return that cannot be stored keeps the window: what was typed
    // is not lost without the user saying No.
    for (const Case c : {Case{Answer::No, "", true}, Case{Answer::Yes, "123456782", true}, Case{Answer::Yes, "", false}}) {
        startWindow(std::make_unique<Trimmed>(k_));
        rec().clear();
        setPageText("IDM", c.id);
        rec().script(c.answer);
        w().close();
        settle();
        ASSERT_FALSE(shown().empty());
        EXPECT_EQ(shown().front().title, "יציאה");
        EXPECT_EQ(shown().front().text, "האם לשמור את הדו\"ח שבעריכה ?");
        EXPECT_EQ(shown().front().buttons, Buttons::YesNo);
        EXPECT_EQ(w().ended(), c.ends) << c.id;
    }
}

}  // namespace
}  // namespace mainwin_test
