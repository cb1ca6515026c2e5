// The tables update against a small web server of the test's own on 127.0.0.1.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "lib/MadadTable.h"
#include "lib/mdlMadad.h"
#include "tables_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/stray_journals.h"
#include "tests/support/tables_server.h"
#include "tests/support/writes_cut_short.h"

namespace tables_test {
namespace {

using lib::MadadTable;
using Failure = MadadTable::UpdateFailure;
namespace m = lib::mdlMadad;
using namespace std::chrono_literals;

using testsupport::ServerAddress;
using testsupport::TinyHttpServer;

class TablesUpdateTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        MadadTable::SetDownloadLimits(1500ms, 1500ms, 1 << 20);
    }
    void TearDown() override {
        MadadTable::SetDownloadLimits(15s, 30s, 64LL << 20);
        TablesTest::TearDown();
    }
    // The bytes of a tables database locked at `lockMonth`: the months locked
    // in the file in force with their index, and January 2020.
    std::string newTablesFile(const char* lockMonth = "202001", const char* rows = nullptr) {
        const auto file = spare_.path() / "new.vlx";
        std::filesystem::remove(file);
        {
            auto db = makeTablesDb(file, lockMonth);
            db.executeScript(rows ? rows
                                  : "INSERT INTO Madad (Month, Basis51) VALUES ('190101', 100), ('201901', 1000), "
                                    "('201903', 1030), ('202001', 2000)");
        }
        return readBytes(file);
    }
    bool noTemporaryFiles() const {
        for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
            if (e.path().filename().string().rfind("Madad.site", 0) == 0) return false;
        return true;
    }
    // The update failed and left everything as it was.
    void expectUnchanged(const MadadTable& table, const std::string& oldBytes, sqlite3* handle) {
        EXPECT_EQ(readBytes(madadFile()), oldBytes);
        EXPECT_EQ(m::gLockMonth, "201903");
        EXPECT_EQ(table.LastUpdateMonth(), "03/2019");
        ASSERT_TRUE(m::gMadadDB.has_value());
        EXPECT_EQ(m::gMadadDB->handle(), handle);
        EXPECT_TRUE(noTemporaryFiles());
    }
    double indexIn(const std::filesystem::path& file, const char* month) {
        auto db = plat::db::Database::open(file, true);
        return db.scalar("SELECT Basis51 FROM Madad WHERE Month = ?", {plat::Variant(std::string(month))}).toDouble();
    }

    TempFolder spare_;
};

TEST_F(TablesUpdateTest, FreshFileIsCopiedIntoTheLiveOne) {
    TinyHttpServer server(200, newTablesFile());
    ServerAddress at(server.address() + "/");
    // Figures typed on the index screen for open months: one the new file
    // has (its figure wins), one it lacks (kept).
    exec("INSERT INTO Madad (Month, Basis51, Basis, Madad, Show_month, MEKADEM) VALUES "
         "('202001', 1999, 'b', 19.99, '01/2020', 100), ('202002', 2010, 'b', 20.1, '02/2020', 100)");
    MadadTable table;
    ASSERT_EQ(table.GetMadad(plat::DateSerial(2020, 1, 1)), 1999);
    sqlite3* const handle = m::gMadadDB->handle();

    EXPECT_TRUE(table.UpdateMadadTable());
    EXPECT_EQ(MadadTable::LastUpdateFailure(), Failure::None);
    EXPECT_EQ(server.firstRequestLine(), "GET /downloads/Madad.vlx HTTP/1.1");
    EXPECT_EQ(m::gLockMonth, "202001");
    EXPECT_EQ(table.LastUpdateMonth(), "01/2020");
    EXPECT_EQ(m::gMadadUsers, 1);
    // The same connection reads the new tables: the file was written in place.
    EXPECT_EQ(m::gMadadDB->handle(), handle);
    EXPECT_EQ(table.GetMadad(plat::DateSerial(2020, 1, 1)), 2000);
    EXPECT_EQ(table.GetMadad(plat::DateSerial(2020, 2, 1)), 2010);
    EXPECT_TRUE(noTemporaryFiles());
    EXPECT_TRUE(m::IsTablesDatabase(madadFile()));
}

TEST_F(TablesUpdateTest, RefusedFilesLeaveEverythingAsItWas) {
    std::string lacksTable;
    {
        const auto file = spare_.path() / "lacks.vlx";
        auto db = makeTablesDb(file);
        db.execute("DROP TABLE ptor");
        db.close();
        lacksTable = readBytes(file);
    }
    struct Case {
        int status;
        std::string body;
        Failure failure;
        const char* why;
    };
    const Case cases[] = {
        {404, "not here", Failure::ServerError, "the server has no such file"},
        {500, newTablesFile(), Failure::ServerError, "a server error, whatever the body"},
        {200, "<html>maintenance</html>", Failure::NotTablesDatabase, "an HTML page"},
        {200, newTablesFile().substr(0, 2048), Failure::NotTablesDatabase, "a cut-off database"},
        {200, lacksTable, Failure::NotTablesDatabase, "a table missing"},
        {200, newTablesFile(nullptr), Failure::NotTablesDatabase, "no locked month"},
        {200, newTablesFile(""), Failure::NotTablesDatabase, "an empty locked month"},
        {200, std::string((1 << 20) + 1, 'x'), Failure::TooLarge, "larger than the limit"},
        {200,
         newTablesFile("201812", "INSERT INTO Madad (Month, Basis51) VALUES ('190101', 100), ('201812', 990)"),
         Failure::OlderLockMonth, "an older locked month"},
        {200,
         newTablesFile("202001", "INSERT INTO Madad (Month, Basis51) VALUES ('190101', 0), ('201901', 0), "
                                 "('201903', 0), ('202001', 0)"),
         Failure::BadIndex, "an index of zeros"},
        {200,
         newTablesFile("202001", "INSERT INTO Madad (Month, Basis51) VALUES ('190101', 100), ('201901', 1000), "
                                 "('201903', 1030), ('201905', 0), ('202001', 2000)"),
         Failure::BadIndex, "a locked month without an index"},
        {200,
         newTablesFile("202001", "INSERT INTO Madad (Month, Basis51) VALUES ('190101', 100), ('201901', 1000.5), "
                                 "('201903', 1030), ('202001', 2000)"),
         Failure::ChangedIndex, "a locked month with another index"},
        {200,
         newTablesFile("202001", "INSERT INTO Madad (Month, Basis51) VALUES ('190101', 100), ('202001', 2000)"),
         Failure::ChangedIndex, "a locked month missing"},
    };
    MadadTable table;
    const std::string oldBytes = readBytes(madadFile());
    sqlite3* const handle = m::gMadadDB->handle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TinyHttpServer server(c.status, c.body);
        ServerAddress at(server.address());
        EXPECT_FALSE(table.UpdateMadadTable());
        EXPECT_EQ(MadadTable::LastUpdateFailure(), c.failure);
        EXPECT_FALSE(MadadTable::FailureText(c.failure).empty());
        expectUnchanged(table, oldBytes, handle);
    }
}

TEST_F(TablesUpdateTest, AStalledServerTimesOutOrIsCancelled) {
    TinyHttpServer server(200, newTablesFile(), /*silent=*/true);
    ServerAddress at(server.address());
    MadadTable table;
    const std::string oldBytes = readBytes(madadFile());
    sqlite3* const handle = m::gMadadDB->handle();
    {
        // The stall time-out (1.5 s here) ends the wait.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(table.UpdateMadadTable());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        EXPECT_EQ(MadadTable::LastUpdateFailure(), Failure::TimedOut);
        expectUnchanged(table, oldBytes, handle);
    }
    {
        // Cancelled from another thread well within a long stall time-out.
        MadadTable::SetDownloadLimits(1500ms, 20s, 1 << 20);
        std::atomic<bool> cancel{false};
        std::atomic<int64_t> calls{0};
        const auto start = std::chrono::steady_clock::now();
        std::thread user([&] {
            std::this_thread::sleep_for(300ms);
            cancel = true;
        });
        Failure f;
        {
            MadadTable::Download d;
            f = d.Fetch(MadadTable::TablesFileAddress(), [&](int64_t, int64_t) { ++calls; }, &cancel);
        }
        user.join();
        EXPECT_EQ(f, Failure::Cancelled);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        expectUnchanged(table, oldBytes, handle);
    }
}

TEST_F(TablesUpdateTest, NoServerConfigured) {
    ::unsetenv("VARNEL_TABLES_URL");
    if (!MadadTable::TablesServerAddress().empty()) GTEST_SKIP() << "this build names a tables server";
    MadadTable table;
    EXPECT_FALSE(table.UpdateMadadTable());
    EXPECT_EQ(MadadTable::LastUpdateFailure(), Failure::NoAddress);
    EXPECT_EQ(m::gLockMonth, "201903");
}

// Only https is fetched; plain http only from this computer. A refused address
// is refused before any request.
TEST_F(TablesUpdateTest, OnlySecureAddressesAreFetched) {
    EXPECT_TRUE(MadadTable::IsAllowedAddress("https://tables.example/downloads/Madad.vlx"));
    EXPECT_TRUE(MadadTable::IsAllowedAddress("http://127.0.0.1:8080/downloads/Madad.vlx"));
    EXPECT_TRUE(MadadTable::IsAllowedAddress("http://localhost/downloads/Madad.vlx"));
    for (const char* refused : {"http://tables.example", "http://127.0.0.1.evil.example", "file:///tmp",
                                "ftp://tables.example", "http://10.0.0.1", "not an address"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(MadadTable::IsAllowedAddress(refused));
    }
    const auto local = spare_.path() / "downloads";
    std::filesystem::create_directories(local);
    {
        std::ofstream out(local / "Madad.vlx", std::ios::binary);
        out << newTablesFile();
    }
    MadadTable table;
    const std::string oldBytes = readBytes(madadFile());
    sqlite3* const handle = m::gMadadDB->handle();
    for (const std::string& address : {"file://" + spare_.path().string(), std::string("http://192.0.2.1:9")}) {
        ServerAddress at(address);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(table.UpdateMadadTable());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "no connection was tried";
        EXPECT_EQ(MadadTable::LastUpdateFailure(), Failure::NotSecure);
        expectUnchanged(table, oldBytes, handle);
    }
}

// A missing or damaged tables file is what the update repairs.
TEST_F(TablesUpdateTest, AMissingOrDamagedFileIsRepaired) {
    TinyHttpServer server(200, newTablesFile());
    ServerAddress at(server.address());
    for (const char* damage : {"missing", "garbage", "cut"}) {
        SCOPED_TRACE(damage);
        const std::string whole = readBytes(madadFile());
        std::filesystem::remove(madadFile());
        if (std::string(damage) != "missing") {
            std::ofstream out(madadFile(), std::ios::binary);
            out << (std::string(damage) == "garbage" ? std::string(4096, 'z') : whole.substr(0, whole.size() / 2));
        }
        EXPECT_THROW(MadadTable{}, std::exception);
        {
            MadadTable::Download d;
            ASSERT_EQ(d.Fetch(MadadTable::TablesFileAddress()), Failure::None);
            EXPECT_EQ(MadadTable::InstallTables(d.File()), Failure::None);
        }
        EXPECT_TRUE(noTemporaryFiles());
        MadadTable table;
        EXPECT_EQ(table.LastUpdateMonth(), "01/2020");
        EXPECT_EQ(table.GetMadad(plat::DateSerial(2020, 1, 1)), 2000);
    }
}

// The shared tables file with a journal beside it: its own (a save cut
// short) is rolled back when the tables are opened or updated; any other is
// named by both, and the file and the journal are left byte for byte.
TEST_F(TablesUpdateTest, OnlyTheTablesFilesOwnJournalIsPlayed) {
    TinyHttpServer server(200, newTablesFile());
    ServerAddress at(server.address());
    const std::string whole = readBytes(madadFile());
    // The tables file as it is shipped: laid out alike, with no identity
    // (which the first save of each file gives it).
    const std::filesystem::path shipped = spare_.path() / "shipped.vlx";
    std::ofstream(shipped, std::ios::binary) << whole.substr(0, 68) << std::string(4, '\0') << whole.substr(72);
    for (const bool update : {false, true}) {
        for (const auto& c : testsupport::journalCases()) {
            SCOPED_TRACE(std::string(update ? "the update: " : "the tables: ") + c.name);
            for (const char* s : {"", "-journal", "-shm"}) std::filesystem::remove(madadFile().string() + s);
            std::ofstream(madadFile(), std::ios::binary) << whole;
            c.make(madadFile(), {shipped, "Madad"});
            const std::filesystem::path beside = testsupport::besideFile(madadFile(), c.suffix);
            const std::string fileBytes = readBytes(madadFile()), besideBytes = readBytes(beside);
            // The new file is fetched first: the case's temporary folder is
            // in force while the tables file is opened and updated.
            std::optional<MadadTable::Download> d;
            if (update) {
                d.emplace();
                ASSERT_EQ(d->Fetch(MadadTable::TablesFileAddress()), Failure::None);
            }
            const auto around = testsupport::surroundings(c);
            try {
                if (update) {
                    EXPECT_EQ(MadadTable::InstallTables(d->File()), Failure::None);
                }
                MadadTable table;
                EXPECT_NE(c.outcome, testsupport::JournalCase::Refused);
                EXPECT_EQ(table.LastUpdateMonth(), update ? "01/2020" : "03/2019");
                EXPECT_EQ(std::filesystem::exists(beside), c.outcome == testsupport::JournalCase::LeftAlone);
            } catch (const std::exception& e) {
                EXPECT_EQ(c.outcome, testsupport::JournalCase::Refused) << e.what();
                EXPECT_TRUE(plat::db::isStrayLog(e)) << e.what();
                EXPECT_NE(std::string(e.what()).find(beside.string()), std::string::npos) << e.what();
                EXPECT_EQ(readBytes(madadFile()), fileBytes);
                EXPECT_EQ(readBytes(beside), besideBytes);
            }
            m::gMadadDB.reset();
        }
    }
    for (const char* s : {"-journal", "-shm"}) std::filesystem::remove(madadFile().string() + s);
}

// An install of a tables file of another page size than the file in force
// (an older file of 1 KiB pages; a new one of 8 KiB), killed at each write of
// the copy into the file in force in turn: every kill leaves a tables file
// that the next open rolls back or finds whole, in its own page size, with the
// tables in force before or the new ones, and the install made again puts the
// new ones in force.
TEST_F(TablesUpdateTest, AnInstallOfAnotherPageSizeKilledAtEveryWriteLeavesTheTablesWhole) {
    const std::string whole = readBytes(madadFile());
    const std::filesystem::path shipped = spare_.path() / "new.vlx", copy = spare_.path() / "install.vlx";
    const auto pageSizeTo = [](const std::filesystem::path& file, int pageSize) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const std::string sql = "PRAGMA page_size = " + std::to_string(pageSize) + "; VACUUM;";
        const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(h);
        ASSERT_EQ(rc, SQLITE_OK);
    };
    for (const auto& [inForce, installed] : std::vector<std::pair<int, int>>{{1024, 4096}, {4096, 8192}}) {
        SCOPED_TRACE("in force " + std::to_string(inForce) + ", installed " + std::to_string(installed));
        m::gMadadDB.reset();
        std::ofstream(madadFile(), std::ios::binary | std::ios::trunc) << whole;
        pageSizeTo(madadFile(), inForce);
        newTablesFile();
        pageSizeTo(shipped, installed);
        const std::string inForceBytes = readBytes(madadFile()), shippedBytes = readBytes(shipped);
        const int writes = testsupport::killedAtEveryWrite(
            testsupport::fileAndJournal(madadFile()),
            [&] {
                std::filesystem::remove(madadFile().string() + "-journal");
                std::ofstream(madadFile(), std::ios::binary | std::ios::trunc) << inForceBytes;
                std::ofstream(copy, std::ios::binary | std::ios::trunc) << shippedBytes;
            },
            [&] {
                if (MadadTable::InstallTables(copy) != Failure::None) throw std::runtime_error("refused");
            },
            [&](int) {
                try {
                    auto d = plat::db::Database::open(madadFile());
                    EXPECT_TRUE(d.integrityCheck());
                    const std::string lock = d.scalar("SELECT LockMonth FROM LockMadad").toString();
                    EXPECT_TRUE(lock == "201903" || lock == "202001") << lock;
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
                const auto marks = plat::db::fileMarks(madadFile());
                EXPECT_TRUE(marks && marks->pageSize == static_cast<uint32_t>(inForce));
                std::ofstream(copy, std::ios::binary | std::ios::trunc) << shippedBytes;
                EXPECT_EQ(MadadTable::InstallTables(copy), Failure::None);
                MadadTable table;
                EXPECT_EQ(table.LastUpdateMonth(), "01/2020");
                m::gMadadDB.reset();
            });
        EXPECT_GT(writes, 10);
    }
}

// The tables tool refuses a journal beside the tables file that is not the
// file's own as the programs do: by name (the journal and what to do), the
// file and the journal left byte for byte.
TEST_F(TablesUpdateTest, TheTablesToolNamesTheJournalItRefuses) {
    newTablesFile();
    const std::filesystem::path shipped = spare_.path() / "new.vlx", err = spare_.path() / "tool.err";
    const auto& c = testsupport::journalCases()[1];
    ASSERT_EQ(c.outcome, testsupport::JournalCase::Refused) << c.name;
    c.make(madadFile(), {madadFile(), "Madad"});
    const std::filesystem::path beside = madadFile().string() + c.suffix;
    const std::string fileBytes = readBytes(madadFile()), besideBytes = readBytes(beside);
    EXPECT_EQ(runTablesTool(shipped, folder_.path(), err), 3);
    const std::string told = readBytes(err);
    EXPECT_NE(told.find(beside.filename().string()), std::string::npos) << told;
    EXPECT_EQ(readBytes(madadFile()), fileBytes);
    EXPECT_EQ(readBytes(beside), besideBytes);
}

// Another program writes the tables file while the update copies the new one
// in: its row is in the file in force before the copy (and then carried into
// the new tables as a figure of an open month), or the copy waits for it.
TEST_F(TablesUpdateTest, AWriterDuringTheUpdateIsNeverLost) {
    TinyHttpServer server(200, newTablesFile());
    ServerAddress at(server.address());
    MadadTable table;
    MadadTable::Download d;
    ASSERT_EQ(d.Fetch(MadadTable::TablesFileAddress()), Failure::None);

    std::atomic<bool> holding{false};
    bool committed = false;
    std::thread writer([&] {
        auto db = plat::db::Database::open(madadFile());
        db.beginTransaction();
        db.execute("INSERT INTO Madad (Month, Basis51, Basis, Madad, Show_month, MEKADEM) "
                   "VALUES ('202003', 2020, 'b', 20.2, '03/2020', 100)");
        holding = true;
        std::this_thread::sleep_for(700ms);
        db.commit();
        committed = true;
    });
    while (!holding) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(MadadTable::InstallTables(d.File()), Failure::None);
    writer.join();
    EXPECT_TRUE(committed);
    EXPECT_EQ(m::gLockMonth, "202001");
    EXPECT_EQ(indexIn(madadFile(), "202003"), 2020);
    EXPECT_EQ(indexIn(madadFile(), "202001"), 2000);
}

// The tables update with the family folder on a disk without room: told as a
// full disk naming the tables file (never as a broken download or a file that
// cannot be written), the tables file whole and nothing left beside it; once
// room is freed the same update installs the tables.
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
