// Whose a journal beside a database file is, told before anything plays it,
// and what stands under a file's name when it is no file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"
#include "tests/support/busy_file.h"
#include "tests/support/faulty_disk.h"
#include "tests/support/foreign_files.h"
#include "tests/support/stray_journals.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_folder.h"
#include "tests/support/waits_told.h"
#include "tests/support/writes_cut_short.h"

namespace {

namespace fs = std::filesystem;
using plat::db::Database;

struct Folder {
    fs::path dir = testsupport::freshTempFolder("varnel-journal-");
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A file of cases, as a program's template holds its layout.
fs::path makeTemplate(const fs::path& dir) {
    const fs::path tpl = dir / "cases.ZRV";
    Database::create(tpl).executeScript(
        "CREATE TABLE cases (id TEXT PRIMARY KEY, name TEXT); "
        "INSERT INTO cases VALUES ('000000018', 'כהן'), ('000000026', 'לוי'), ('000000034', 'מזרחי');");
    return tpl;
}

struct OpenPath {
    const char* name;
    std::function<Database(const fs::path&)> open;
};

const std::vector<OpenPath>& openPaths() {
    static const std::vector<OpenPath> paths{
        {"open", [](const fs::path& f) { return Database::open(f); }},
        {"open to read only", [](const fs::path& f) { return Database::open(f, true); }},
        {"open for reading", [](const fs::path& f) { return Database::openForReading(f); }},
    };
    return paths;
}

// Every way of opening, beside every kind of journal: the file's own is rolled
// back and every case is whole; any other is refused naming the file and the
// journal, and the folder is left byte for byte.
TEST(Journal, OnlyTheFilesOwnJournalIsPlayedIntoIt) {
    for (const auto& path : openPaths()) {
        for (const auto& c : testsupport::journalCases()) {
            SCOPED_TRACE(std::string(path.name) + ": " + c.name);
            Folder folder;
            const fs::path tpl = makeTemplate(folder.dir);
            const fs::path file = folder.dir / "D2019.VLX";
            fs::copy_file(tpl, file);
            c.make(file, {tpl, "cases"});
            const fs::path beside = testsupport::besideFile(file, c.suffix);
            ASSERT_TRUE(fs::exists(beside));
            const auto before = testsupport::folderBytes(folder.dir);
            const std::string besideBytes = testsupport::bytesOfFile(beside);
            const auto around = testsupport::surroundings(c);
            if (c.outcome != testsupport::JournalCase::Refused) {
                Database d = path.open(file);
                EXPECT_EQ(d.scalar("SELECT count(*) FROM cases").toLong(), 3);
                EXPECT_FALSE(d.hasTable("cut_short"));
                // Every page the save changed is as before it (an old fault of
                // the file, as it was before, is its own).
                if (d.hasTable("old_notes")) {
                    EXPECT_EQ(d.scalar("SELECT count(*) FROM old_notes").toLong(), 3);
                } else {
                    EXPECT_TRUE(d.integrityCheck());
                }
                if (c.outcome == testsupport::JournalCase::RolledBack)
                    EXPECT_FALSE(fs::exists(beside));
                else
                    EXPECT_TRUE(testsupport::bytesOfFile(beside) == besideBytes);
                continue;
            }
            try {
                path.open(file);
                ADD_FAILURE() << "opened";
            } catch (const plat::db::DbError& e) {
                EXPECT_TRUE(plat::db::isStrayLog(e)) << e.description();
                EXPECT_EQ(e.number(), 3051);
                EXPECT_NE(e.description().find(beside.string()), std::string::npos) << e.description();
                EXPECT_NE(e.description().find("יש להעביר את היומן למקום אחר"), std::string::npos) << e.description();
                // A journal may still be the file's own: the two are kept together.
                if (std::string_view(c.suffix) == "-journal") {
                    EXPECT_NE(e.description().find("להעתיק את הקובץ ואת היומן יחד למקום בטוח"), std::string::npos)
                        << e.description();
                }
                // The file is named as the user named it.
                EXPECT_NE(e.description().find(plat::sys::isolatedPath(file) + " "), std::string::npos) << e.description();
            }
            testsupport::expectFolderAsBefore(folder.dir, before);
            EXPECT_TRUE(testsupport::bytesOfFile(beside) == besideBytes);
        }
    }
}

// A journal beside a missing file is no fresh file's: laying a template out
// there, or making a new database, is refused and the journal kept.
TEST(Journal, AJournalWhereTheFileIsMissingIsNamedAndKept) {
    Folder folder;
    const fs::path tpl = makeTemplate(folder.dir);
    const fs::path file = folder.dir / "D2019.VLX";
    fs::copy_file(tpl, file);
    testsupport::cutShortSave(file, testsupport::aSaveOfManyPages("cases"));
    fs::remove(file);
    const auto before = testsupport::folderBytes(folder.dir);
    for (const auto& make : std::vector<std::function<void()>>{[&] { Database::createFromTemplate(tpl, file); },
                                                               [&] { Database::create(file); }}) {
        try {
            make();
            ADD_FAILURE() << "made beside the journal";
        } catch (const std::exception& e) {
            EXPECT_TRUE(plat::db::isStrayLog(e)) << e.what();
        }
        testsupport::expectFolderAsBefore(folder.dir, before);
    }
}

// Setting a file aside takes its own journal with it, and leaves any other
// where it is, byte for byte.
TEST(Journal, SettingAsideTakesOnlyTheFilesOwnJournal) {
    for (const auto& c : testsupport::journalCases()) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const fs::path tpl = makeTemplate(folder.dir);
        const fs::path file = folder.dir / "D2019.VLX";
        fs::copy_file(tpl, file);
        c.make(file, {tpl, "cases"});
        const fs::path journal = testsupport::besideFile(file, c.suffix), aside = folder.dir / "D2019.VLX.BAK";
        const std::string journalBytes = testsupport::bytesOfFile(journal);
        plat::db::setAside(file, aside);
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        // The file's own goes with it: the library finds it beside the file
        // set aside (a link set aside still leads to the file, beside which
        // it stays). Any other stays where it is, byte for byte, and nothing
        // stands beside the name set aside.
        const bool own = c.outcome == testsupport::JournalCase::RolledBack;
        if (own) {
            EXPECT_TRUE(testsupport::bytesOfFile(testsupport::besideFile(aside, c.suffix)) == journalBytes);
            EXPECT_FALSE(fs::exists(file.string() + c.suffix));
            EXPECT_EQ(Database::openForReading(aside).scalar("SELECT count(*) FROM cases").toLong(), 3);
        } else {
            EXPECT_TRUE(testsupport::bytesOfFile(journal) == journalBytes);
            EXPECT_FALSE(fs::exists(aside.string() + c.suffix));
        }
    }
}

// The number of the page kept first in a journal (0 when it holds none).
uint32_t firstPageOfJournal(const fs::path& journal) {
    const std::string j = testsupport::bytesOfFile(journal);
    auto at = [&](size_t i) {
        return (uint32_t{static_cast<unsigned char>(j[i])} << 24) | (uint32_t{static_cast<unsigned char>(j[i + 1])} << 16) |
               (uint32_t{static_cast<unsigned char>(j[i + 2])} << 8) | uint32_t{static_cast<unsigned char>(j[i + 3])};
    };
    if (j.size() < 28) return 0;
    const uint32_t sector = at(20);
    return j.size() >= sector + 4 ? at(sector) : 0;
}

// Every save of the family, in a transaction or a change made on its own,
// writes the file's first page into its journal before any other page, also
// where it changes other pages first and is killed after they reached the
// file: the next start tells its journal for the file's own by that page.
TEST(Journal, EverySaveKeepsTheFirstPageFirstInItsJournal) {
    struct Case {
        const char* name;
        std::function<void(Database&)> save;
    };
    // Killed in the middle of the change, once many pages were written.
    const auto stopping = [](Database& d) {
        sqlite3_create_function(
            d.handle(), "stop_here", 1, SQLITE_UTF8, nullptr,
            [](sqlite3_context* c, int, sqlite3_value** v) {
                if (sqlite3_value_int(v[0]) == 250) ::_exit(0);
                sqlite3_result_int(c, 1);
            },
            nullptr, nullptr);
        sqlite3_exec(d.handle(), "PRAGMA cache_size = 1", nullptr, nullptr, nullptr);
    };
    const std::vector<Case> cases{
        {"a save in a transaction",
         [&](Database& d) {
             stopping(d);
             d.beginTransaction();
             d.execute("UPDATE earlier_save SET x = randomblob(700) WHERE stop_here(rowid)");
         }},
        {"a change made on its own",
         [&](Database& d) {
             stopping(d);
             d.execute("UPDATE earlier_save SET x = randomblob(700) WHERE stop_here(rowid)");
         }},
        {"a row changed through a record set",
         [&](Database& d) {
             stopping(d);
             d.execute("CREATE TRIGGER stop AFTER UPDATE ON cases BEGIN "
                       "UPDATE earlier_save SET x = randomblob(700) WHERE stop_here(rowid); END");
             auto r = d.openRecordset("SELECT * FROM cases");
             r.edit();
             r.set("name", plat::Variant(std::string("כהן-לוי")));
             r.update();
         }},
        {"a row deleted through a record set",
         [&](Database& d) {
             stopping(d);
             d.execute("CREATE TRIGGER stop AFTER DELETE ON cases BEGIN "
                       "UPDATE earlier_save SET x = randomblob(700) WHERE stop_here(rowid); END");
             auto r = d.openRecordset("SELECT * FROM cases");
             r.deleteCurrent();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const fs::path file = folder.dir / "D2019.VLX";
        fs::copy_file(makeTemplate(folder.dir), file);
        testsupport::anEarlierSave(file);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                Database d = Database::open(file);
                c.save(d);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(1);  // never stopped
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
        const fs::path journal = file.string() + "-journal";
        EXPECT_EQ(firstPageOfJournal(journal), 1u);
        // It is the file's own: played, every case whole.
        Database d = Database::open(file);
        EXPECT_EQ(d.scalar("SELECT count(*) FROM cases").toLong(), 3);
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_TRUE(d.integrityCheck());
    }
}

// The first page a save writes into its journal is written back as it was: a
// save that changes no row (a start that finds nothing to do) leaves the file
// byte for byte, and whatever else a change made on its own does is kept.
TEST(Journal, ASaveThatChangesNothingLeavesTheFileByteForByte) {
    Folder folder;
    const fs::path file = folder.dir / "D2019.VLX";
    fs::copy_file(makeTemplate(folder.dir), file);
    const std::string before = testsupport::bytesOfFile(file);
    {
        Database d = Database::open(file);
        plat::db::Transaction t(d);
        d.execute("DELETE FROM cases WHERE id = ?", {plat::Variant(std::string("999999998"))});
        t.commit();
        d.execute("UPDATE cases SET name = name WHERE id = ?", {plat::Variant(std::string("999999998"))});
    }
    EXPECT_TRUE(testsupport::bytesOfFile(file) == before);
    {
        Database d = Database::open(file);
        d.execute("CREATE TEMP TABLE copied AS SELECT * FROM cases");
        EXPECT_EQ(d.scalar("SELECT count(*) FROM copied").toLong(), 3);
        d.execute("UPDATE cases SET name = 'לוי' WHERE id = '000000018'");
        d.execute("CREATE TABLE notes (x)");
    }
    Database d = Database::open(file);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM cases WHERE name = 'לוי'").toLong(), 2);
    EXPECT_TRUE(d.hasTable("notes"));
}

// A save killed at each write in turn: the first save of a file, which gives
// it its identity, and a later one of a file that has it. Every kill leaves a
// file that the next open rolls back to the file as it was before the save,
// with the identity it had (none before the first save), and never one refused
// as another's; the save made whole leaves the file its identity (the first
// gives it one).
TEST(Journal, ASaveKilledAtEveryWriteLeavesTheFileWholeWithItsIdentity) {
    for (const bool savedBefore : {false, true}) {
        SCOPED_TRACE(savedBefore ? "a later save" : "the first save");
        Folder folder;
        const fs::path tpl = makeTemplate(folder.dir);
        {
            // Pages enough for the save to write some before its end, laid out
            // without the family's saves (no identity).
            sqlite3* h = nullptr;
            ASSERT_EQ(sqlite3_open_v2(tpl.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            const int rc =
                sqlite3_exec(h,
                             "CREATE TABLE earlier_save (x); INSERT INTO earlier_save SELECT randomblob(700) FROM "
                             "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                             "SELECT i FROM n);",
                             nullptr, nullptr, nullptr);
            sqlite3_close(h);
            ASSERT_EQ(rc, SQLITE_OK);
        }
        ASSERT_EQ(plat::db::fileMarks(tpl)->identity, 0u);
        const fs::path file = folder.dir / "D2019.VLX";
        fs::copy_file(tpl, file);
        if (savedBefore) testsupport::journal_detail::saveOnce(file);
        const uint32_t identity = plat::db::fileMarks(file)->identity;
        ASSERT_EQ(identity != 0, savedBefore);
        const std::string before = testsupport::bytesOfFile(file);
        const uint32_t count = plat::db::changeCounter(file);
        // Kills after the save wrote the file's first page leave beside it the
        // journal of a save that found the file's identity as it was (none
        // before the first save, which writes the one it gives with that page).
        int firstPageWritten = 0;
        const int writes = testsupport::killedAtEveryWrite(
            testsupport::fileAndJournal(file),
            [&] {
                fs::remove(file.string() + "-journal");
                std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
            },
            [&] {
                Database d = Database::open(file);
                sqlite3_exec(d.handle(), "PRAGMA cache_size = 1", nullptr, nullptr, nullptr);
                plat::db::Transaction t(d);
                d.execute("UPDATE earlier_save SET x = randomblob(700)");
                d.execute("DELETE FROM cases WHERE id = '000000018'");
                t.commit();
            },
            [&](int) {
                if (plat::db::changeCounter(file) != count) ++firstPageWritten;
                try {
                    Database d = Database::open(file);
                    EXPECT_EQ(d.scalar("SELECT count(*) FROM cases").toLong(), 3);
                    EXPECT_TRUE(d.integrityCheck());
                    EXPECT_EQ(plat::db::fileMarks(file)->identity, identity);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
            });
        EXPECT_GT(writes, 50);
        EXPECT_GT(firstPageWritten, 0);
        // The save made whole: the file has its identity, the one it had if any.
        EXPECT_EQ(Database::open(file).scalar("SELECT count(*) FROM cases").toLong(), 2);
        if (savedBefore)
            EXPECT_EQ(plat::db::fileMarks(file)->identity, identity);
        else
            EXPECT_NE(plat::db::fileMarks(file)->identity, 0u);
    }
}

// The file's own journal beside a file that cannot be written (a disk
// mounted to be read only; a folder the user may not write, from which the
// journal cannot be removed): the refusal says both that a save was cut short
// and its journal waits beside the file, and what to do.
TEST(Journal, AFileThatCannotBeWrittenBesideItsOwnJournalIsToldAsBoth) {
    for (const auto fault : {testsupport::Fault::ReadOnlyFile, testsupport::Fault::ReadOnlyFolder}) {
        for (const auto& path : openPaths()) {
            SCOPED_TRACE(std::string(path.name) + (fault == testsupport::Fault::ReadOnlyFile ? ", read-only disk" : ", read-only folder"));
            Folder folder;
            const fs::path file = folder.dir / "D2019.VLX";
            fs::copy_file(makeTemplate(folder.dir), file);
            testsupport::journal_detail::ownJournalOfALargeSave(file, "cases");
            const fs::path journal = file.string() + "-journal";
            const std::string journalBytes = testsupport::bytesOfFile(journal);
            try {
                const testsupport::FaultyDisk disk(fault);
                path.open(file);
                ADD_FAILURE() << "opened";
            } catch (const plat::db::DbError& e) {
                EXPECT_EQ(e.number(), 3027);
                EXPECT_TRUE(plat::db::isReadOnly(e));
                const std::string& text = e.description();
                EXPECT_NE(text.find("נמצא יומן של שמירה שנקטעה: " + plat::sys::isolatedPath(journal)), std::string::npos)
                    << text;
                EXPECT_NE(text.find("(לקריאה בלבד)"), std::string::npos) << text;
                EXPECT_NE(text.find("לתת למשתמש הרשאה לכתוב בתיקייה ובקובץ"), std::string::npos) << text;
            }
            EXPECT_TRUE(testsupport::bytesOfFile(journal) == journalBytes);
            // Once the file can be written, the journal is rolled back.
            EXPECT_EQ(Database::open(file).scalar("SELECT count(*) FROM cases").toLong(), 3);
        }
    }
}

// The file's own journal that the user may not read: whose it is cannot be
// told, and the refusal says so, naming the journal and the cause; it never
// calls it another file's. (Tried by a user other than the journal's owner.)
TEST(Journal, AJournalTheUserMayNotReadIsToldAsThat) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user: the test changes to one from the superuser";
    Folder folder;
    const fs::path file = folder.dir / "D2019.VLX";
    fs::copy_file(makeTemplate(folder.dir), file);
    testsupport::journal_detail::ownJournalOfALargeSave(file, "cases");
    const fs::path journal = file.string() + "-journal";
    fs::permissions(folder.dir, fs::perms::all);
    fs::permissions(file, fs::perms::all);
    fs::permissions(journal, fs::perms::owner_read | fs::perms::owner_write);
    const auto before = testsupport::folderBytes(folder.dir);
    const std::string text = testsupport::asAnotherUser([&]() -> std::string {
        try {
            Database::open(file);
        } catch (const plat::db::DbError& e) {
            return std::to_string(e.number()) + (plat::db::isStrayLog(e) ? " stray " : " ") + e.description();
        } catch (...) {
            return "another failure";
        }
        return "opened";
    });
    EXPECT_TRUE(text.starts_with("3051 ל")) << text;
    EXPECT_NE(text.find(journal.string()), std::string::npos) << text;
    EXPECT_NE(text.find("אין למשתמש הרשאה לקרוא אותו"), std::string::npos) << text;
    EXPECT_EQ(text.find("שאינו שלו"), std::string::npos) << text;
    testsupport::expectFolderAsBefore(folder.dir, before);
    // The owner rolls it back.
    EXPECT_EQ(Database::open(file).scalar("SELECT count(*) FROM cases").toLong(), 3);
}

// A file of cases in write-ahead-log mode, its last case ('000000042') still
// in the log beside it, as a program of another version killed after its save
// leaves it (with the log's shared memory, unless `withoutSharedMemory`).
void inLogModeWithItsLog(const fs::path& file, bool withoutSharedMemory) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const int rc = sqlite3_exec(h, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(h, "INSERT INTO cases VALUES ('000000042', 'פרץ')", nullptr, nullptr, nullptr);
        ::_exit(0);  // no checkpoint, no close
    }
    ::waitpid(child, nullptr, 0);
    if (withoutSharedMemory) fs::remove(file.string() + "-shm");
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
}

// Two programs started on one file: the other one rolls the file's own
// journal back, or takes the file's log into it, just after this one found it
// and before it reads it. What was found is gone: it is no
// journal and no log of anyone's, as when the look finds none. The file opens
// by every way, whole, as the other program left it; nothing is refused, and
// the journal is never told as one the user may not read, nor as another's.
TEST(Journal, ACompanionTheOtherProgramTakesAwayAfterTheLookIsNone) {
    struct Race {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* suffix;
        const char* sql;  // what the other program does
        int look;         // after which look at the companion
        long cases;       // as the other program leaves the file
        std::vector<OpenPath> paths = openPaths();
        bool writeProtected = false;
        const char* before = nullptr;  // what the other program did with the file before the journal was left
    };
    const std::vector<Race> races{
        {"the journal rolled back and removed",
         [](const fs::path& f) { testsupport::journal_detail::ownJournalOfALargeSave(f, "cases"); }, "-journal",
         testsupport::kRollBack, 1, 3},
        // A program that keeps its journal empties it instead.
        {"the journal rolled back and emptied",
         [](const fs::path& f) { testsupport::journal_detail::ownJournalOfALargeSave(f, "cases"); }, "-journal",
         testsupport::kRollBack, 1, 3, openPaths(), false, "PRAGMA journal_mode = TRUNCATE;"},
        // The family brings a file in log mode to the journal at its first
        // change: the log is moved into the file and removed, then the file
        // is marked as kept without one.
        {"the log moved into the file and removed", [](const fs::path& f) { inLogModeWithItsLog(f, false); }, "-wal",
         "PRAGMA journal_mode = DELETE;", 1, 4},
        // A file protected from writing is read from copies of the file and its
        // log: the log goes between the two copies.
        {"the log of a file protected from writing, between the copies of the two",
         [](const fs::path& f) { inLogModeWithItsLog(f, true); }, "-wal", "PRAGMA journal_mode = DELETE;", 2, 4,
         {openPaths()[2]}, true},
    };
    for (const auto& race : races) {
        for (const auto& path : race.paths) {
            SCOPED_TRACE(std::string(path.name) + ": " + race.name);
            Folder folder;
            const fs::path file = folder.dir / "D2019.VLX";
            fs::copy_file(makeTemplate(folder.dir), file);
            {
                testsupport::AnotherProgramAfterTheLook other(race.suffix, race.sql, race.look);
                if (race.before) other.startOn(file, race.before);
                race.make(file);
                ASSERT_TRUE(fs::exists(file.string() + race.suffix));
                std::optional<testsupport::FaultyDisk> disk;
                if (race.writeProtected) disk.emplace(testsupport::Fault::ReadOnlyFile);
                try {
                    Database d = path.open(file);
                    EXPECT_EQ(d.scalar("SELECT count(*) FROM cases").toLong(), race.cases);
                    EXPECT_FALSE(d.hasTable("cut_short"));
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
                EXPECT_TRUE(other.acted());
            }
            EXPECT_FALSE(fs::exists(file.string() + "-wal"));
            EXPECT_TRUE(!fs::exists(file.string() + "-journal") || fs::file_size(file.string() + "-journal") == 0);
        }
    }
}

// The file's own journal that cannot be opened for a cause other than a
// refused permission (no descriptor left to this program): the refusal names
// the cause and asks for no permission.
TEST(Journal, AJournalThatCannotBeOpenedForAnotherCauseAsksForNoPermission) {
    Folder folder;
    const fs::path file = folder.dir / "D2019.VLX";
    fs::copy_file(makeTemplate(folder.dir), file);
    testsupport::journal_detail::ownJournalOfALargeSave(file, "cases");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        plat::db::setCompanionLookHook([](const fs::path&) {
            const int next = ::dup(0);  // the lowest descriptor free: every one below it is taken
            ::close(next);
            struct rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(next);
            ::setrlimit(RLIMIT_NOFILE, &limit);
        });
        try {
            Database::open(file);
        } catch (const plat::db::DbError& e) {
            const std::string& text = e.description();
            const bool named = text.find("(" + std::string(std::strerror(EMFILE)) + ")") != std::string::npos;
            ::_exit(e.number() == 3051 && named && text.find("הרשאה") == std::string::npos ? 0 : 3);
        }
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "3: other words, 4: opened";
    EXPECT_EQ(Database::open(file).scalar("SELECT count(*) FROM cases").toLong(), 3);
}

// Another program in the middle of a save holds its journal beside the file:
// the journal is that save's, and the file is waited for, never refused.
TEST(Journal, ASaveUnderWayInAnotherProgramIsWaitedFor) {
    Folder folder;
    const fs::path file = folder.dir / "D2019.VLX";
    fs::copy_file(makeTemplate(folder.dir), file);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        sqlite3* h = nullptr;
        sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(h, ("PRAGMA cache_size = 1; BEGIN; " + testsupport::aSaveOfManyPages("cases")).c_str(), nullptr,
                     nullptr, nullptr);
        const char done = 1;
        if (::write(ready[1], &done, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    testsupport::BusyWait wait(std::chrono::milliseconds(300));
    for (const auto& path : openPaths()) {
        SCOPED_TRACE(path.name);
        try {
            path.open(file).scalar("SELECT count(*) FROM cases");
            ADD_FAILURE() << "read in the middle of another's save";
        } catch (const std::exception& e) {
            EXPECT_TRUE(plat::db::isBusy(e)) << e.what();
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The save, cut short now, is the file's own: rolled back.
    EXPECT_EQ(Database::openForReading(file).scalar("SELECT count(*) FROM cases").toLong(), 3);
}

// Whether another program sees the lock of a save under way on the file (the
// reserved byte). Asked of a process of its own that holds no connection: a
// child made by fork would take its parent's connections for its own.
bool anotherProgramSeesASave(const fs::path& file) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        struct flock lock{};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000001;
        lock.l_len = 1;
        ::_exit(fd >= 0 && ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// This program's own save under way, with its journal beside the file: every
// look at the file (its header, its journal, a copy to read) leaves the save's
// lock in place, so that no other program takes the journal for one left by a
// save cut short and plays it, or starts a save of its own.
TEST(Journal, LookingAtAFileKeepsTheLocksOfThisProgramsSave) {
    Folder folder;
    const fs::path file = folder.dir / "D2019.VLX";
    fs::copy_file(makeTemplate(folder.dir), file);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // A save whose pages are all still in memory: the file is only reserved.
    ASSERT_EQ(sqlite3_exec(h, "BEGIN; INSERT INTO cases VALUES ('000000042', 'פרץ')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(fs::exists(file.string() + "-journal"));
    ASSERT_TRUE(anotherProgramSeesASave(file));
    std::vector<OpenPath> looks = openPaths();
    looks.push_back({"the count of changes", [](const fs::path& f) {
                         EXPECT_NE(plat::db::changeCounter(f), 0u);
                         return Database::open(f, true);
                     }});
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        look.open(file);
        EXPECT_TRUE(anotherProgramSeesASave(file));
    }
    EXPECT_EQ(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
    EXPECT_FALSE(anotherProgramSeesASave(file));
}

// A pipe, a socket or a folder under the file's name is named as what it is,
// at once (nothing waits on the pipe), and left as it is.
TEST(NotAFile, WhatStandsUnderTheNameIsNamed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* what;
    };
    const std::vector<Case> cases{
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "יש צינור בשם זה"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "יש תיקייה בשם זה"},
        {"a socket",
         [](const fs::path& p) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             ASSERT_LT(p.string().size(), sizeof a.sun_path);
             std::strcpy(a.sun_path, p.c_str());
             ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
             ::close(s);
         },
         "יש שקע תקשורת בשם זה"},
    };
    for (const auto& c : cases) {
        for (const char* spelling : {"D2019.VLX", "d2019.vlx"}) {
            SCOPED_TRACE(std::string(c.name) + " " + spelling);
            Folder folder;
            c.make(folder.dir / spelling);
            const fs::path file = folder.dir / "D2019.VLX";
            EXPECT_NE(plat::db::notAFile(file).find(c.what), std::string::npos) << plat::db::notAFile(file);
            for (const auto& path : openPaths()) {
                // Refused at once: no wait for the file is told.
                const testsupport::WaitsTold<plat::sys::FileWait> waits;
                try {
                    path.open(file);
                    ADD_FAILURE() << path.name;
                } catch (const plat::db::DbError& e) {
                    EXPECT_TRUE(plat::db::isNotAFile(e)) << e.description();
                    EXPECT_EQ(e.number(), 75);
                    EXPECT_NE(e.description().find(c.what), std::string::npos) << e.description();
                    EXPECT_NE(e.description().find((folder.dir / spelling).string()), std::string::npos)
                        << e.description();
                }
                EXPECT_EQ(waits.waits(), 0) << path.name;
            }
            EXPECT_EQ(std::distance(fs::directory_iterator(folder.dir), fs::directory_iterator()), 1);
        }
    }
    Folder folder;
    std::ofstream(folder.dir / "D2019.VLX") << "x";
    EXPECT_EQ(plat::db::notAFile(folder.dir / "D2019.VLX"), "");
    EXPECT_EQ(plat::db::notAFile(folder.dir / "missing.VLX"), "");
}

}  // namespace
