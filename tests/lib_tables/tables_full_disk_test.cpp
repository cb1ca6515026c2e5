// The tables update with the family folder on a disk without room: told as a
// full disk naming the tables file (never as a broken download or a file that
// cannot be written), the tables file whole and nothing left beside it; once
// room is freed the same update installs the tables.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "lib/MadadTable.h"
#include "lib/mdlMadad.h"
#include "tables_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/tables_server.h"

namespace tables_test {
namespace {

using lib::MadadTable;
using Failure = MadadTable::UpdateFailure;
namespace m = lib::mdlMadad;
using namespace std::chrono_literals;

const std::string kNoRoom = "אין די מקום בדיסק";

class TablesOnAFullDisk : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        MadadTable::SetDownloadLimits(1500ms, 1500ms, 1 << 20);
        // New tables locked at January 2020, and open months enough to make
        // the file far larger than the one in force: its install needs room
        // the download did not.
        const auto file = spare_.path() / "new.vlx";
        auto db = makeTablesDb(file, "202001");
        db.executeScript(
            "INSERT INTO Madad (Month, Basis51) VALUES ('190101', 100), ('201901', 1000), ('201903', 1030), "
            "('202001', 2000);"
            "INSERT INTO Madad (Month, Basis51, Show_month) SELECT 210000 + i, 0, printf('%.2000c', 'x') FROM "
            "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) SELECT i FROM n);");
        db.close();
        newTables_ = readBytes(file);
    }
    void TearDown() override {
        MadadTable::SetDownloadLimits(15s, 30s, 64LL << 20);
        TablesTest::TearDown();
    }
    // A disk holding the tables file in force, the family folder.
    void onTheDisk(const testsupport::FullDisk& disk) {
        std::filesystem::copy_file(madadFile(), disk.folder() / "Madad.VLX");
        m::SetSharedFolder(disk.folder());
    }
    std::string newTables_;
    TempFolder spare_;
};

// The update from the site, with no room for the download, and with room for
// the download but not for its install; then room is freed.
TEST_F(TablesOnAFullDisk, AnUpdateFromTheSiteIsToldAsNoRoomAndDoneOnceThereIsRoom) {
    const struct {
        const char* what;
        std::uintmax_t left;  // bytes left free
    } cases[] = {
        {"no room for the download", 0},
        {"room for the download, none for its install", newTables_.size() + 8192},
    };
    ASSERT_GT(newTables_.size(), 200'000u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::FullDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        onTheDisk(disk);
        testsupport::TinyHttpServer server(200, newTables_);
        testsupport::ServerAddress at(server.address());
        {
            MadadTable table;
            disk.fill();
            disk.leave(c.left);
            const std::string before = readBytes(disk.folder() / "Madad.VLX");
            EXPECT_FALSE(table.UpdateMadadTable());
            EXPECT_EQ(MadadTable::LastUpdateFailure(), Failure::NoRoom);
            const std::string told = MadadTable::FailureText(MadadTable::LastUpdateFailure());
            EXPECT_NE(told.find(kNoRoom), std::string::npos) << told;
            EXPECT_NE(told.find("Madad.VLX"), std::string::npos) << told;
            EXPECT_TRUE(readBytes(disk.folder() / "Madad.VLX") == before);
            EXPECT_EQ(disk.names(), std::set<std::string>{"Madad.VLX"}) << "something was left on the disk";
            EXPECT_EQ(table.LastUpdateMonth(), "03/2019");

            disk.freeRoom();
            EXPECT_TRUE(table.UpdateMadadTable()) << MadadTable::FailureText(MadadTable::LastUpdateFailure());
            EXPECT_EQ(table.LastUpdateMonth(), "01/2020");
            EXPECT_EQ(disk.names(), std::set<std::string>{"Madad.VLX"});
        }
        m::SetSharedFolder(folder_.path());
    }
}

// The installer's tables tool on a full disk: refused with the cause, the
// tables file whole; installed once there is room.
TEST_F(TablesOnAFullDisk, TheTablesToolOnAFullDiskIsToldAsNoRoomAndInstallsOnceThereIsRoom) {
    testsupport::FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    std::filesystem::copy_file(madadFile(), disk.folder() / "Madad.VLX");
    const std::filesystem::path shipped = spare_.path() / "new.vlx", err = spare_.path() / "tool.err";
    const auto install = [&] { return runTablesTool(shipped, disk.folder(), err); };
    disk.fill();
    const std::string before = readBytes(disk.folder() / "Madad.VLX");
    EXPECT_EQ(install(), 3);
    const std::string told = readBytes(err);
    EXPECT_NE(told.find(kNoRoom), std::string::npos) << told;
    EXPECT_NE(told.find("Madad.VLX"), std::string::npos) << told;
    EXPECT_TRUE(readBytes(disk.folder() / "Madad.VLX") == before);
    EXPECT_EQ(disk.names(), std::set<std::string>{"Madad.VLX"}) << "something was left on the disk";

    disk.freeRoom();
    EXPECT_EQ(install(), 0) << readBytes(err);
    auto db = plat::db::Database::open(disk.folder() / "Madad.VLX", true);
    EXPECT_EQ(db.scalar("SELECT LockMonth FROM LockMadad").toString(), "202001");
}

}  // namespace
}  // namespace tables_test
