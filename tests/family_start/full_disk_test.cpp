// Every file a program of the family writes whole through a work file, on a
// disk with no room left: what the user is told names the full disk, in the
// words every save of the family uses for it, and nothing is left on the disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "betterment/deal/pages/ShevDb.h"
#include "form6111/core/cDB.h"
#include "form6111/core/mdlFemtar.h"
#include "lib/InputPage.h"
#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/mdlScrMain.h"
#include "multiyear/yeardb/YearDatabases.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "platform/db/db.h"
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

// Every file on the disk with its bytes, but for what filled it.
std::map<std::string, std::string> bytesOn(const testsupport::FullDisk& disk) {
    std::map<std::string, std::string> out;
    for (const std::string& name : disk.names()) {
        std::ifstream in(disk.folder() / name, std::ios::binary);
        out[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

// A start of each program whose files need no change works on a full disk as
// it does anywhere: nothing told, nothing written. (Yaldor upgrades the layout
// of its yearly files of 2005-2009 at every start, Qubrin its deal file and
// its indexes, Femtar10 opens its file of reports.)
TEST(FullDisk, AStartThatNeedsNoWriteWorksOnAFullDisk) {
    struct Start {
        const char* what;
        std::vector<std::string> templates;
        std::function<std::string(const fs::path& folder)> start;  // what the user was told
    };
    // Yaldor's templates: every year's, and the later one of 2004.
    std::vector<std::string> years;
    for (const auto& e : fs::directory_iterator(shippedFolder())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("D", 0) == 0 && name.size() >= 13 && name.substr(name.size() - 8) == ".VLX.ZRV")
            years.push_back(name);
    }
    const std::vector<Start> starts{
        {"Yaldor", years,
         [](const fs::path& folder) {
             std::string told;
             for (const std::string& p : multiyear::prepareYearDatabases(folder).problems) told += p + "\n";
             return told;
         }},
        {"Qubrin", {"Shevach.vlx.zrv"},
         [](const fs::path& folder) { return toldBy([&] { betterment::PrepareDealDatabase(folder); }); }},
        {"Femtar10", {"Femtar10.VLX.ZRV"},
         [](const fs::path& folder) { return toldBy([&] { form6111::OpenStorage(folder, "Femtar10"); }); }},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        testsupport::FullDisk disk("4m");
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        for (const std::string& t : s.templates) fs::copy_file(shippedFolder() / t, disk.folder() / t);
        lib::setSharedFolder(disk.folder());
        // The first start lays the files out, with room.
        EXPECT_EQ(s.start(disk.folder()), "");
        const auto before = bytesOn(disk);
        disk.fill();
        EXPECT_EQ(s.start(disk.folder()), "");
        EXPECT_TRUE(bytesOn(disk) == before) << "a start that needs no write wrote";
        lib::setSharedFolder({});
    }
}

// A save or a delete on a full disk, in each program's words for it, names
// the file (as the open's message does), with the family's words for a full
// disk; the file is as it was. Once room is freed, both are made.
TEST(FullDisk, ASaveOrADeleteOnAFullDiskNamesTheFile) {
    struct Program {
        const char* what;
        const char* templateFile;
        const char* file;
        const char* table;
        const char* column;  // a text of the stored rows the save changes
        std::function<std::string(const std::exception&)> told;
    };
    const std::vector<Program> programs{
        {"Varnel19", "D2019.VLX.ZRV", "D2019.VLX", "tblDetails", "LastNameM",
         [](const std::exception& e) { return lib::errorText(e); }},
        {"Varnel18", "D2018.VLX.ZRV", "D2018.VLX", "tblDetails", "LastNameM",
         [](const std::exception& e) { return lib::errorText(e); }},
        {"Yaldor", "D2007.VLX.ZRV", "D2007.VLX", "tblDetails", "LastNameM",
         [](const std::exception& e) { return lib::errorText(e); }},
        {"Qubrin", "Shevach.vlx.zrv", "Shevach.VLX", "tblMainDetails", "S2_ISKA_NAME",
         [](const std::exception& e) { return betterment::ErrorLine(e); }},
        {"Femtar10", "Femtar10.VLX.ZRV", "Femtar10.VLX", "tblDetails", "Shem",
         [](const std::exception& e) { return form6111::ErrorText("שמירה", "Save", e); }},
    };
    for (const Program& p : programs) {
        SCOPED_TRACE(p.what);
        testsupport::FullDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        const fs::path file = disk.folder() / p.file;
        fs::copy_file(shippedFolder() / p.templateFile, file);
        const std::string table = p.table;
        {
            // A stored row (the template of a return or a deal holds one).
            auto d = plat::db::Database::open(file);
            if (d.scalar("SELECT count(*) FROM " + table).toLong() == 0)
                d.execute("INSERT INTO " + table + " (" + p.column + ") VALUES ('x')");
        }
        disk.fill();
        const auto before = bytesOn(disk);
        const std::vector<std::pair<const char*, std::string>> writes{
            {"a save", "UPDATE " + table + " SET " + p.column + " = printf('%.40c', 'y')"},
            {"a delete", "DELETE FROM " + table},
        };
        for (const auto& [what, write] : writes) {
            SCOPED_TRACE(what);
            std::string told;
            try {
                auto d = plat::db::Database::open(file);
                d.execute(write);
                ADD_FAILURE() << "written on a full disk";
            } catch (const std::exception& e) {
                told = p.told(e);
            }
            EXPECT_NE(told.find("אין די מקום בדיסק"), std::string::npos) << told;
            EXPECT_NE(told.find(p.file), std::string::npos) << told;
            EXPECT_TRUE(bytesOn(disk) == before);
        }
        // Room freed: the same save and delete are made.
        disk.freeRoom();
        for (const auto& [what, write] : writes) {
            SCOPED_TRACE(what);
            auto d = plat::db::Database::open(file);
            EXPECT_NO_THROW(d.execute(write));
        }
        EXPECT_EQ(plat::db::Database::open(file).scalar("SELECT count(*) FROM " + table).toLong(), 0);
    }
}

}  // namespace
