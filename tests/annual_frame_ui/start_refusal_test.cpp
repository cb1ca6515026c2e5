// The start of the annual programs on a yearly database that is not their own:
// the start is refused with the run-time message in Hebrew, and the file and
// its folder are left as they were.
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
                    EXPECT_FALSE(plat::sys::hasLatinWord(text)) << text;
                }
            }
            fs::current_path(previous);
            testsupport::expectFolderAsBefore(program, before);
            fs::remove_all(family);
        }
    }
}

// The user's own yearly database with another database's log beside it: the
// start is refused naming the log, nothing is read through it, and the file,
// the log and the folder are left as they were, with nothing made beside them.
TEST(AnnualStart, AnotherDatabasesLogBesideTheFileIsNamed) {
    testsupport::ensureApp();
    const fs::path previous = fs::current_path();
    for (const auto* values : {&annual::yearValues2019(), &annual::yearValues2018()}) {
        const annual::ConstVarnel k(*values);
        const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
        SCOPED_TRACE(name);
        const fs::path family = testsupport::freshTempFolder("varnel-start-");
        const fs::path program = family / "Varnel";
        fs::create_directories(program);
        fs::copy_file(shippedData() / "Madad.VLX", family / "Madad.VLX");
        const fs::path log = testsupport::ownFileWithAStrayLog(program / name, {shippedData() / (name + ".ZRV"), "tblDetails"});
        const auto before = testsupport::folderBytes(program);
        fs::current_path(program);
        plat::sys::ScopedRecorder messages;
        {
            annual::MDIMain window(k);
            try {
                window.Load();
                ADD_FAILURE() << "the start went on";
            } catch (const std::exception& e) {
                const std::string text = annual::runTimeErrorText(e);
                EXPECT_NE(text.find(log.filename().string()), std::string::npos) << text;
            }
        }
        fs::current_path(previous);
        testsupport::expectFolderAsBefore(program, before);
        fs::remove_all(family);
    }
}

}  // namespace
