// The multi-year edition's year returns that cannot be read, and a year's file
// that cannot be written: the list's open and the save say so in Hebrew, the
// window keeps the return it shows, and no stored return is replaced by one
// that was never read.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/Klaliim.h"
#include "multiyear/frame/Nekudot.h"
#include "multiyear/frame/Nikuim.h"
#include "multiyear/frame/Pturot.h"
#include "multiyear/frame/Rechush.h"
#include "multiyear/frame/Tashlumim.h"
#include "multiyear/frame/Yegia.h"
#include "multiyear/frame/Zikuim.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "taxreturn/ui/frmVarnelList.h"
#include "tests/support/qt_app.h"
#include "tests/support/stored_return_faults.h"
#include "tests/support/temp_folder.h"

namespace multiyear {
namespace {

namespace fs = std::filesystem;
using testsupport::kFirst;
using testsupport::kSecond;

// Uses VARNEL_TEST_DATA when it is set and not empty, and otherwise the default compiled into the
// test.
fs::path shippedData() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

// The main window of 2003 over a program folder of its own.
class YearReturnLookup : public ::testing::Test {
protected:
    // D2003.VLX.ZRV is copied twice: under its own name as the copy that start() restores from,
    // and as D2003.VLX, which the program works in. The name file is written so that no name
    // dialog opens, and the current folder is switched before the year is started and the window
    // is built over gDBName.
    void SetUp() override {
        testsupport::ensureApp();
        programSettings();
        dir_ = testsupport::freshTempFolder("yaldor-lookup-");
        fs::create_directories(dir_ / "Varnel");
        fs::copy_file(shippedData() / "Madad.VLX", dir_ / "Madad.VLX");
        fs::copy_file(shippedData() / "D2003.VLX.ZRV", dir_ / "Varnel" / "D2003.VLX.ZRV");
        fs::copy_file(shippedData() / "D2003.VLX.ZRV", dir_ / "Varnel" / "D2003.VLX");
        std::ofstream(dir_ / "USERZRVW.NAM") << "בודק\n";
        before_ = fs::current_path();
        fs::current_path(dir_ / "Varnel");
        rec_ = std::make_unique<plat::sys::ScopedRecorder>();
        startYearHere(chooseYear("2003"));
        window_ = std::make_unique<taxreturn::MDIMain>(std::make_unique<YaldorProgram>(), gDBName);
        window_->Load();
        window_->show();
        testsupport::settle(4);
    }
    // The list is reset before the window it was parented to. Removal takes an error_code, so a
    // folder that cannot be removed does not throw from TearDown.
    void TearDown() override {
        list_.reset();
        window_.reset();
        testsupport::settle(4);
        rec_.reset();
        fs::current_path(before_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        gDBName.clear();
    }
    NishumInput& n() { return *gNishumInput; }
    // Fires the window's menu action by its object name, then lets the events settle.
    void trigger(const char* entry) {
        window_->entry(entry)->trigger();
        testsupport::settle(4);
    }

    // Builds the callbacks that the shared checks in stored_return_faults drive against this
    // window.
    testsupport::ReturnUnderTest program() {
        testsupport::ReturnUnderTest p;
        p.file = dir_ / "Varnel" / "D2003.VLX";
        // Replaces D2003.VLX whole by copying the .ZRV file to .fresh and renaming it over the
        // working file. It then saves kFirst with 100 and kSecond with 200 from the template,
        // opens kFirst on page 1 and clears the recorder, so each check sees only its own
        // messages.
        p.start = [this, file = p.file] {
            fs::copy_file(file.string() + ".ZRV", file.string() + ".fresh", fs::copy_options::overwrite_existing);
            fs::rename(file.string() + ".fresh", file);
            for (auto [id, name, figure] : {std::tuple{kFirst, "ראשונה", 100}, std::tuple{kSecond, "שנייה", 200}}) {
                NishumInput r;
                r.OpenNishum("NewInit");
                r.Pratim().IDM = id;
                r.Pratim().LastNameM = name;
                r.Yegia().N150 = figure;
                ASSERT_TRUE(r.SaveNishum());
            }
            n().GoPage(1);
            taxreturn::openStoredReturn(n(), kFirst);
            (*rec_)->clear();
        };
        // Walks the rows, making column 1 of each row current until the selected id matches, and
        // fails when no row matches.
        p.chooseInList = [this](const std::string& id) {
            list_ = std::make_unique<taxreturn::frmVarnelList>(n(), 2003, [](const std::string&) {}, window_.get());
            list_->show();
            testsupport::settle(4);
            for (int row = 0; row < list_->model()->rowCount() && list_->selectedId() != id; ++row)
                list_->grid()->setCurrentCell(row, 1);
            ASSERT_EQ(list_->selectedId(), id);
        };
        // Returns true when the list is still visible after Open was clicked; the list is
        // destroyed either way.
        p.openChosen = [this] {
            list_->btnOpen()->click();
            testsupport::settle(4);
            const bool stayed = list_->isVisible();
            list_.reset();
            return stayed;
        };
        p.deleteChosen = [this] {
            list_->btnDelete()->click();
            testsupport::settle(4);
            list_.reset();
        };
        // Reads and writes the controls of Pratim's form.
        p.box = [this](const char* control) { return n().Pratim().form()->text(control); };
        p.type = [this](const char* control, const std::string& text) { n().Pratim().form()->setText(control, text); };
        p.save = [this] { trigger("mnuVarnelSave"); };
        // Sets MailAddress to 30000 characters while page 2 is on screen.
        p.growOnAnotherPage = [this] {
            n().GoPage(2);
            n().Pratim().MailAddress = std::string(30000, 'x');
        };
        p.showFirstPage = [this] { n().GoPage(1); };
        // Returns the recorder the fixture owns, so the checks read the same messages that the
        // window shows.
        p.messages = [this]() -> plat::sys::MessageRecorder& { return **rec_; };
        p.input = [this]() -> taxreturn::ReturnInput& { return n(); };
        p.caseTables = {"tblDetails"};
        // Starts at page 0 with the column's own name. Each call gets a page number with that
        // page's table, the Pratim table for page 1 and the tax year's table from forYear for
        // pages 2 to 9.
        p.boxOfColumn = [](const std::string& column) {
            std::pair<int, std::string> box{0, column};
            const int32_t year = taxYear();
            testsupport::nameTheColumn(1, taxreturn::Pratim::table(), column, box);
            testsupport::nameTheColumn(2, Yegia::table().forYear(year), column, box);
            testsupport::nameTheColumn(3, Rechush::table().forYear(year), column, box);
            testsupport::nameTheColumn(4, Pturot::table().forYear(year), column, box);
            testsupport::nameTheColumn(5, Nikuim::table().forYear(year), column, box);
            testsupport::nameTheColumn(6, Nekudot::table().forYear(year), column, box);
            testsupport::nameTheColumn(7, Zikuim::table().forYear(year), column, box);
            testsupport::nameTheColumn(8, Tashlumim::table().forYear(year), column, box);
            testsupport::nameTheColumn(9, Klaliim::table().forYear(year), column, box);
            return box;
        };
        return p;
    }

    fs::path dir_, before_;
    std::unique_ptr<plat::sys::ScopedRecorder> rec_;
    std::unique_ptr<taxreturn::MDIMain> window_;
    // list_ is declared last, so it would be destroyed first even without the explicit reset in
    // TearDown.
    std::unique_ptr<taxreturn::frmVarnelList> list_;
};

// Each test builds a fresh set of callbacks and hands it to one shared check.
TEST_F(YearReturnLookup, AReturnThatCannotBeReadIsNeitherShownNorSavedOver) {
    auto p = program();
    testsupport::expectLookupsThatCannotLook(p);
}

TEST_F(YearReturnLookup, AValueThatCannotBeReadInAnyStoredColumnIsNamedAndKeepsTheReturnWhole) {
    auto p = program();
    testsupport::expectEveryColumnThatCannotBeReadIsNamed(p);
}

TEST_F(YearReturnLookup, AKeyWithBlanksAroundIsOneReturn) {
    auto p = program();
    testsupport::expectAKeyWithBlanksAroundIsOneReturn(p);
}

TEST_F(YearReturnLookup, ASaveThatCannotStoreSaysSoInHebrewAndChangesNothing) {
    auto p = program();
    testsupport::expectSavesThatCannotStore(p);
}

}  // namespace
}  // namespace multiyear
