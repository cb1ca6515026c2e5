// The start of the annual programs on a yearly database that is not their own:
// the start is refused with the run-time message in Hebrew, naming the file,
// and the file and its folder are left as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "annual/frame/ui/MDIMain.h"
#include "annual/frame/years/ConstVarnel.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "tests/support/foreign_files.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

fs::path shippedData() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

TEST(AnnualStart, AFileThatIsNotTheProgramsOwnIsRefusedAsItStands) {
    testsupport::ensureApp();
    const fs::path previous = fs::current_path();
    for (const auto* values : {&annual::yearValues2019(), &annual::yearValues2018()}) {
        const annual::ConstVarnel k(*values);
        const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
        for (const auto& foreign : testsupport::foreignFiles()) {
            SCOPED_TRACE(name + ": " + foreign.name);
            const fs::path family = testsupport::freshTempFolder("varnel-start-");
            const fs::path program = family / "Varnel";
            fs::create_directories(program);
            fs::copy_file(shippedData() / "Madad.VLX", family / "Madad.VLX");
            foreign.make(program / name, {shippedData() / (name + ".ZRV"), "tblDetails"});
            const auto before = testsupport::folderBytes(program);
            fs::current_path(program);
            plat::sys::ScopedRecorder messages;
            {
                annual::MDIMain window(k);
                try {
                    window.Load();
                    ADD_FAILURE() << "the start went on";
                } catch (const std::exception& e) {
                    // What the program shows before it ends.
                    const std::string text = annual::runTimeErrorText(e);
                    EXPECT_NE(text.find(name + ": "), std::string::npos) << text;
                    EXPECT_FALSE(plat::sys::hasLatinWord(testsupport::withoutNames(text, name))) << text;
                }
            }
            fs::current_path(previous);
            testsupport::expectFolderAsBefore(program, before);
            fs::remove_all(family);
        }
    }
}

// A yearly file that lacks a table or a column of the layout, or is damaged:
// the message shown names the file and what it lacks.
TEST(AnnualStart, ARefusalNamesTheFileAndWhatItLacks) {
    testsupport::ensureApp();
    const fs::path previous = fs::current_path();
    for (const auto* values : {&annual::yearValues2019(), &annual::yearValues2018()}) {
        const annual::ConstVarnel k(*values);
        const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
        for (const auto& faulty :
             testsupport::faultyFiles({shippedData() / (name + ".ZRV"), "tblDetails"}, "tblDetails1", "N150")) {
            SCOPED_TRACE(name + ": " + faulty.name);
            const fs::path family = testsupport::freshTempFolder("varnel-start-");
            const fs::path program = family / "Varnel";
            fs::create_directories(program);
            fs::copy_file(shippedData() / "Madad.VLX", family / "Madad.VLX");
            faulty.make(program / name);
            fs::current_path(program);
            plat::sys::ScopedRecorder messages;
            {
                annual::MDIMain window(k);
                try {
                    window.Load();
                    ADD_FAILURE() << "the start went on";
                } catch (const std::exception& e) {
                    const std::string text = annual::runTimeErrorText(e);
                    EXPECT_NE(text.find(name + ": " + faulty.named), std::string::npos) << text;
                }
            }
            fs::current_path(previous);
            fs::remove_all(family);
        }
    }
}

}  // namespace
