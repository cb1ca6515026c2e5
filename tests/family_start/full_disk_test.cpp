// Every file a program of the family writes whole through a work file, on a
// disk with no room left: what the user is told names the full disk, in the
// words every save of the family uses for it, and nothing is left on the disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "betterment/deal/pages/ShevDb.h"
#include "form6111/core/cDB.h"
#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/mdlScrMain.h"
#include "multiyear/yeardb/YearDatabases.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "tests/support/full_disk.h"

namespace {

namespace fs = std::filesystem;

fs::path shippedFolder() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// What the step told the user: the messages shown, or the failure it raised
// as the program's screen tells it.
std::string toldBy(const std::function<void()>& step) {
    plat::sys::ScopedRecorder messages;
    std::string told;
    try {
        step();
    } catch (const std::exception& e) {
        told = plat::sys::describe(e);
    }
    for (const auto& m : messages->shown()) told += "\n" + m.text;
    return told;
}

TEST(FullDisk, EveryFileWrittenWholeIsToldAsNoRoomOnTheDisk) {
    struct Door {
        const char* what;
        const char* templateFile;  // put on the disk first; none: nothing
        const char* made;          // the file the step writes
        std::function<std::string(const fs::path& folder)> step;
    };
    const std::vector<Door> doors{
        {"Yaldor lays out a yearly database from its template", "D2013.VLX.ZRV", "D2013.VLX",
         [](const fs::path& folder) {
             std::string told;
             for (const std::string& p : multiyear::prepareYearDatabases(folder).problems) told += p + "\n";
             return told;
         }},
        {"Qubrin lays out its deal file from the template", "Shevach.vlx.zrv", "Shevach.VLX",
         [](const fs::path& folder) { return toldBy([&] { betterment::PrepareDealDatabase(folder); }); }},
        {"Femtar10 lays out its file of reports from the template", "Femtar10.VLX.ZRV", "Femtar10.VLX",
         [](const fs::path& folder) { return toldBy([&] { form6111::OpenStorage(folder, "Femtar10"); }); }},
        {"the user's name", nullptr, "USERZRVW.NAM",
         [](const fs::path&) { return toldBy([] { lib::NameScr::SaveName("בודק"); }); }},
        {"the cover letter", nullptr, "PNIA.TXT",
         [](const fs::path&) { return toldBy([] { lib::PniaScr::SavePnia("לכבוד\nפקיד השומה"); }); }},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.what);
        testsupport::FullDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        if (door.templateFile) fs::copy_file(shippedFolder() / door.templateFile, disk.folder() / door.templateFile);
        disk.fill();
        const std::set<std::string> before = namesIn(disk.folder());
        lib::setSharedFolder(disk.folder());
        const std::string told = door.step(disk.folder());
        lib::setSharedFolder({});
        EXPECT_NE(told.find("אין די מקום בדיסק"), std::string::npos) << told;
        // Neither a permission nor a missing installation.
        EXPECT_EQ(told.find("שגיאת גישה"), std::string::npos) << told;
        EXPECT_EQ(told.find("לא הותקן"), std::string::npos) << told;
        EXPECT_FALSE(fs::exists(disk.folder() / door.made));
        EXPECT_EQ(namesIn(disk.folder()), before) << "something was left on the disk";
    }
}

}  // namespace
