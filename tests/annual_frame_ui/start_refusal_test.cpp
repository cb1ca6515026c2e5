// The start of the annual programs on a yearly database that is not their own:
// the start is refused with the run-time message in Hebrew, and the file and
// its folder are left as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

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

// Starts the program of `k` in a family folder of its own, with the yearly
// database that `make` puts in place: the start is refused, and the program's
// folder is left as it was. What the program shows before it ends.
std::string refusedStart(const annual::ConstVarnel& k,
                         const std::function<void(const fs::path&, const testsupport::OwnFile&)>& make) {
    testsupport::ensureApp();
    const fs::path previous = fs::current_path();
    const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
    const fs::path family = testsupport::freshTempFolder("varnel-start-");
    const fs::path program = family / "Varnel";
    fs::create_directories(program);
    fs::copy_file(shippedData() / "Madad.VLX", family / "Madad.VLX");
    make(program / name, {shippedData() / (name + ".ZRV"), "tblDetails"});
    const auto before = testsupport::folderBytes(program);
    fs::current_path(program);
    plat::sys::ScopedRecorder messages;
    std::string text;
    {
        annual::MDIMain window(k);
        try {
            window.Load();
            ADD_FAILURE() << "the start went on";
        } catch (const std::exception& e) {
            text = annual::runTimeErrorText(e);
        }
    }
    fs::current_path(previous);
    testsupport::expectFolderAsBefore(program, before);
    fs::remove_all(family);
    return text;
}

TEST(AnnualStart, AFileThatIsNotTheProgramsOwnIsRefusedAsItStands) {
    for (const auto* values : {&annual::yearValues2019(), &annual::yearValues2018()}) {
        const annual::ConstVarnel k(*values);
        for (const auto& foreign : testsupport::foreignFiles()) {
            SCOPED_TRACE(std::to_string(k.YEARVARNEL()) + ": " + foreign.name);
            const std::string text = refusedStart(k, foreign.make);
            EXPECT_FALSE(plat::sys::hasLatinWord(text)) << text;
        }
    }
}

// The user's own yearly database with another database's log beside it: the
// start is refused naming the log, nothing is read through it, and the file,
// the log and the folder are left as they were, with nothing made beside them.
TEST(AnnualStart, AnotherDatabasesLogBesideTheFileIsNamed) {
    for (const auto* values : {&annual::yearValues2019(), &annual::yearValues2018()}) {
        const annual::ConstVarnel k(*values);
        SCOPED_TRACE(k.YEARVARNEL());
        fs::path log;
        const std::string text = refusedStart(k, [&](const fs::path& file, const testsupport::OwnFile& own) {
            log = testsupport::ownFileWithAStrayLog(file, own);
        });
        EXPECT_NE(text.find(log.filename().string()), std::string::npos) << text;
    }
}

}  // namespace
