// A stored return the program cannot read, or a file it cannot write: the list's
// open and the save say so in Hebrew, the window keeps the return it shows, and
// no stored return is replaced by one that was never read.
#include <QPushButton>

#include "annual/frame/pages/NishumInput.h"
#include "annual/frame/pages/Klaliim.h"
#include "annual/frame/pages/Nekudot.h"
#include "annual/frame/pages/Nikuim.h"
#include "annual/frame/pages/Pturot.h"
#include "annual/frame/pages/Rechush.h"
#include "annual/frame/pages/Tashlumim.h"
#include "annual/frame/pages/Yegia.h"
#include "annual/frame/pages/Zikuim.h"
#include "main_fixture.h"
#include "taxreturn/ui/frmVarnelList.h"
#include "tests/support/stored_return_faults.h"

namespace mainwin_test {
namespace {

using testsupport::kFirst;
using testsupport::kSecond;

// Packages the main window as a ReturnUnderTest, so that the shared fault checks can drive the
// list, the save and page 1. list_ keeps the list window alive from the choice in the list to its
// open or delete.
class StoredReturnLookup : public MainWindowTest {
protected:
    // The yearly database is copied to pristine.VLX when this is called, so every later start()
    // begins again from the file as the window started on it.
    testsupport::ReturnUnderTest program() {
        testsupport::ReturnUnderTest p;
        p.file = yearlyDb();
        // The yearly database as the window started on it: the template's copy.
        fs::copy_file(yearlyDb(), program_ / "pristine.VLX", fs::copy_options::overwrite_existing);
        // The copy is renamed over the yearly file, so the whole copy replaces whatever an earlier
        // run left there. Then two returns are stored, kFirst with figure 100 and kSecond with
        // 200, and the window opens kFirst on page 1. The recorder is cleared so that a check sees
        // only its own messages.
        p.start = [this] {
            const fs::path fresh = program_ / "fresh.VLX";
            fs::copy_file(program_ / "pristine.VLX", fresh, fs::copy_options::overwrite_existing);
            fs::rename(fresh, yearlyDb());
            for (auto [id, name, figure] : {std::tuple{kFirst, "ראשונה", 100}, std::tuple{kSecond, "שנייה", 200}}) {
                // Each return is filled on an input of its own, apart from the window's. An ASSERT
                // failing inside this lambda leaves only the lambda, so the returns after it are
                // not stored.
                annual::NishumInput r(2019);
                r.OpenNishum("NewInit");
                r.Pratim().IDM = id;
                r.Pratim().LastNameM = name;
                r.Yegia().N150 = figure;
                ASSERT_TRUE(r.SaveNishum());
            }
            w().input().GoPage(1);
            annual::openStoredReturn(w().input(), kFirst);
            rec().clear();
        };
        // A new list is made each time. Rows are stepped in order until the selected number
        // matches; when no row has it, the loop ends and the ASSERT fails.
        p.chooseInList = [this](const std::string& id) {
            list_ = std::make_unique<annual::frmVarnelList>(w().input(), 2019, [](const std::string&) {}, &w());
            list_->show();
            settle();
            for (int row = 0; row < list_->model()->rowCount() && list_->selectedId() != id; ++row)
                list_->grid()->setCurrentCell(row, 1);
            ASSERT_EQ(list_->selectedId(), id);
        };
        // Answers whether the list stayed open, which shows that the open was refused. The list is
        // destroyed and events are settled before the check reads the window.
        p.openChosen = [this] {
            list_->btnOpen()->click();
            settle();
            const bool stayed = list_->isVisible();
            list_.reset();
            settle();
            return stayed;
        };
        // The answer to the delete question is whatever the caller scripted on the recorder
        // beforehand.
        p.deleteChosen = [this] {
            list_->btnDelete()->click();
            settle();
            list_.reset();
        };
        p.box = [this](const char* control) { return w().input().Pratim().form()->text(control); };
        p.type = [this](const char* control, const std::string& text) { setPageText(control, text); };
        p.save = [this] { trigger("mnuVarnelSave"); };
        // Page 2 is shown, then a page-1 field (Pratim) is given 30000 characters, so the window
        // holds a change that is not on the page on screen.
        p.growOnAnotherPage = [this] {
            w().input().GoPage(2);
            w().input().Pratim().MailAddress = std::string(30000, 'x');
        };
        p.showFirstPage = [this] { w().input().GoPage(1); };
        p.messages = [this]() -> plat::sys::MessageRecorder& { return rec(); };
        p.input = [this]() -> taxreturn::ReturnInput& { return w().input(); };
        p.caseTables = {"tblDetails", "tblDetails1"};
        // The box starts as page 0 with the column's own name. It is passed through the tables of
        // pages 1 to 9 in turn, each with its page number.
        p.boxOfColumn = [](const std::string& column) {
            std::pair<int, std::string> box{0, column};
            testsupport::nameTheColumn(1, taxreturn::Pratim::table(), column, box);
            testsupport::nameTheColumn(2, annual::Yegia::table(), column, box);
            testsupport::nameTheColumn(3, annual::Rechush::table(), column, box);
            testsupport::nameTheColumn(4, annual::Pturot::table(), column, box);
            testsupport::nameTheColumn(5, annual::Nikuim::table(), column, box);
            testsupport::nameTheColumn(6, annual::Nekudot::table(), column, box);
            testsupport::nameTheColumn(7, annual::Zikuim::table(), column, box);
            testsupport::nameTheColumn(8, annual::Tashlumim::table(), column, box);
            testsupport::nameTheColumn(9, annual::Klaliim::table(), column, box);
            return box;
        };
        return p;
    }
    // The list has the window as its Qt parent, so it is released before the base tears the window
    // down.
    void TearDown() override {
        list_.reset();
        MainWindowTest::TearDown();
    }
    std::unique_ptr<annual::frmVarnelList> list_;
};

// Each test below hands the packaged window to one shared check in testsupport, which drives it
// only through the callbacks that program() sets up.
TEST_F(StoredReturnLookup, AReturnThatCannotBeReadIsNeitherShownNorSavedOver) {
    auto p = program();
    testsupport::expectLookupsThatCannotLook(p);
}

TEST_F(StoredReturnLookup, AValueThatCannotBeReadInAnyStoredColumnIsNamedAndKeepsTheReturnWhole) {
    auto p = program();
    testsupport::expectEveryColumnThatCannotBeReadIsNamed(p);
}

TEST_F(StoredReturnLookup, AKeyWithBlanksAroundIsOneReturn) {
    auto p = program();
    testsupport::expectAKeyWithBlanksAroundIsOneReturn(p);
}

TEST_F(StoredReturnLookup, ASaveThatCannotStoreSaysSoInHebrewAndChangesNothing) {
    auto p = program();
    testsupport::expectSavesThatCannotStore(p);
}

// The number of another stored return typed on page 1: the save asks before
// that return is replaced; No keeps it, Yes replaces it.
TEST_F(StoredReturnLookup, SavingOverAnotherStoredReturnAsksFirst) {
    auto p = program();
    p.start();
    setPageText("IDM", kSecond);
    // No answers the question about replacing kSecond; the two messages are that question and then
    // the notice that nothing was saved.
    rec().script(plat::sys::Answer::No);
    trigger("mnuVarnelSave");
    ASSERT_EQ(shown().size(), 2u);  // the question, then that nothing was saved
    EXPECT_NE(shown()[0].text.find(kSecond), std::string::npos) << shown()[0].text;
    EXPECT_EQ(shown()[0].buttons, plat::sys::Buttons::YesNo);
    // The stored row is read through a separate input, so the check sees the database and not the
    // window.
    annual::NishumInput stored(2019);
    stored.OpenNishum(kSecond);
    EXPECT_EQ(stored.Pratim().LastNameM, "שנייה");

    // With Yes, kSecond's row now holds the shown return, whose last name came from kFirst
    // ("ראשונה").
    rec().clear();
    rec().script(plat::sys::Answer::Yes);
    trigger("mnuVarnelSave");
    EXPECT_EQ(shown().back().text, "הדו\"ח נשמר בהצלחה");
    stored.OpenNishum(kSecond);
    EXPECT_EQ(stored.Pratim().LastNameM, "ראשונה");
    // Stored under that number now, the return saves again without a question.
    rec().clear();
    trigger("mnuVarnelSave");
    // Exactly one message, the success notice, shows that no question was asked this time.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "הדו\"ח נשמר בהצלחה");
}

}  // namespace
}  // namespace mainwin_test
