#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <set>

#include <chrono>
#include <fstream>
#include <thread>
#include <atomic>
#include <map>
#include <optional>
#include <functional>

#include "db_fixture.h"
#include "tests/support/busy_file.h"
#include "tests/support/waits_told.h"

namespace {

using namespace plat;
using namespace plat::db;
using dbtest::DbTest;
using dbtest::errorOf;
namespace fs = std::filesystem;

TEST_F(DbTest, ValuesRoundTripThroughTheirDeclaredTypes) {
    db().execute(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, born DATE, flag BOOLEAN, amount LONG, "
        "small SMALLINT, rate DOUBLE)");
    const struct {
        const char* column;
        Variant value;
        const char* stored;  // the stored text, as other programs see it
    } cases[] = {
        {"name", "ישראל ישראלי", "ישראל ישראלי"},
        {"name", "O'Brien", "O'Brien"},
        {"name", "דו\"ח", "דו\"ח"},
        {"name", "'; DROP TABLE t; --", "'; DROP TABLE t; --"},
        {"name", "", ""},
        {"born", DateSerial(2019, 12, 31), "2019-12-31"},
        {"born", DateSerial(1899, 12, 30), "1899-12-30"},
        {"born", Date(DateSerial(2020, 2, 29).serial + 0.75), "2020-02-29 18:00:00"},
        {"born", Date(-1.5), "1899-12-29 12:00:00"},
        {"flag", true, "1"},
        {"flag", false, "0"},
        {"amount", int32_t(2147483647), "2147483647"},
        {"amount", int32_t(-1234), "-1234"},
        {"small", int16_t(-32768), "-32768"},
        {"rate", 0.1, "0.1"},
        {"name", Null{}, nullptr},
        {"amount", Variant(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + (c.stored ? c.stored : "NULL"));
        db().execute("DELETE FROM t");
        db().execute(std::string("INSERT INTO t (id, ") + c.column + ") VALUES (1, ?)", {c.value});
        const Variant back = db().scalar(std::string("SELECT ") + c.column + " FROM t WHERE id = ?", {int32_t(1)});
        EXPECT_EQ(back, c.value.isEmpty() ? Variant(Null{}) : c.value);
        const Variant raw = db().scalar(std::string("SELECT CAST(") + c.column + " AS TEXT) FROM t");
        EXPECT_EQ(raw, c.stored ? Variant(c.stored) : Variant(Null{}));
    }
    EXPECT_TRUE(db().hasTable("t"));
}

TEST_F(DbTest, ReadingFollowsTheDeclaredTypeOrTheStoredValue) {
    db().executeScript(
        "CREATE TABLE t (l LONG, i SHORT, d CURRENCY, s VARCHAR(20), dt DATETIME, b YESNO, x);"
        "INSERT INTO t VALUES (7, 7, 7, 7, '', 1, 7);"
        "INSERT INTO t VALUES (2.5, 3.5, 'abc', 1.5, 43830, 'true', 1.5);"
        "INSERT INTO t VALUES (1, 1, 1, 'a', 'not a date', 0, 4294967296);"
        "INSERT INTO t VALUES ('', ' ', '', '', '', '', '');");
    using T = Variant::Type;
    const struct {
        const char* sql;
        Variant want;
        T type;
    } cases[] = {
        {"SELECT l FROM t WHERE rowid = 1", int32_t(7), T::Long},
        {"SELECT i FROM t WHERE rowid = 1", int16_t(7), T::Integer},
        {"SELECT d FROM t WHERE rowid = 1", 7.0, T::Double},
        {"SELECT s FROM t WHERE rowid = 1", "7", T::String},
        {"SELECT dt FROM t WHERE rowid = 1", Null{}, T::Null},
        {"SELECT b FROM t WHERE rowid = 1", true, T::Boolean},
        {"SELECT x FROM t WHERE rowid = 1", int32_t(7), T::Long},
        {"SELECT l FROM t WHERE rowid = 2", int32_t(2), T::Long},  // half to even
        {"SELECT i FROM t WHERE rowid = 2", int16_t(4), T::Integer},
        {"SELECT d FROM t WHERE rowid = 2", "abc", T::String},    // kept as stored
        {"SELECT s FROM t WHERE rowid = 2", "1.5", T::String},
        {"SELECT dt FROM t WHERE rowid = 2", DateSerial(2019, 12, 31), T::Date},
        {"SELECT b FROM t WHERE rowid = 2", true, T::Boolean},
        {"SELECT x FROM t WHERE rowid = 2", 1.5, T::Double},
        {"SELECT dt FROM t WHERE rowid = 3", "not a date", T::String},
        {"SELECT x FROM t WHERE rowid = 3", 4294967296.0, T::Double},
        {"SELECT l FROM t WHERE rowid = 4", Null{}, T::Null},  // an empty cell of a loaded table
        {"SELECT i FROM t WHERE rowid = 4", Null{}, T::Null},
        {"SELECT d FROM t WHERE rowid = 4", Null{}, T::Null},
        {"SELECT s FROM t WHERE rowid = 4", "", T::String},
        {"SELECT b FROM t WHERE rowid = 4", Null{}, T::Null},
        {"SELECT x FROM t WHERE rowid = 4", "", T::String},
        {"SELECT count(*) FROM t", int32_t(4), T::Long},
        {"SELECT 'a' || 'b'", "ab", T::String},
        {"SELECT NULL", Null{}, T::Null},
        {"SELECT l FROM t WHERE rowid = 99", Null{}, T::Null},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const Variant v = db().scalar(c.sql);
        EXPECT_EQ(v.type(), c.type);
        EXPECT_EQ(v, c.want);
    }
    // A Long column holding what no Long can: Overflow, never a wrapped figure.
    db().execute("UPDATE t SET l = 2147483648, i = 40000 WHERE rowid = 3");
    EXPECT_EQ(errorOf([&] { db().scalar("SELECT l FROM t WHERE rowid = 3"); }), 6);
    EXPECT_EQ(errorOf([&] { db().scalar("SELECT i FROM t WHERE rowid = 3"); }), 6);
    // In a record set only those fields raise; the row and the rest of it read.
    auto rs = db().openRecordset("SELECT l, i, s FROM t WHERE rowid = 3");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.get("l"); }), 6);
    EXPECT_EQ(errorOf([&] { rs.field(1); }), 6);
    EXPECT_NO_THROW(rs.get("s"));
}

TEST_F(DbTest, TransactionThatFailsHalfWayLeavesEarlierRows) {
    db().execute("CREATE TABLE t (k TEXT PRIMARY KEY, v LONG)");
    db().execute("INSERT INTO t VALUES ('a', 1)");
    const int err = errorOf([&] {
        Transaction tr(db());
        db().execute("UPDATE t SET v = 100 WHERE k = 'a'");
        db().execute("INSERT INTO t VALUES ('b', 2)");
        db().execute("INSERT INTO t VALUES ('b', 3)");  // duplicate key
        tr.commit();
    });
    EXPECT_EQ(err, 3022);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM t"), Variant(int32_t(1)));
    EXPECT_EQ(db().scalar("SELECT v FROM t WHERE k = 'a'"), Variant(int32_t(1)));

    // Nested: the inner one rolls back alone.
    db().beginTransaction();
    db().execute("INSERT INTO t VALUES ('c', 3)");
    db().beginTransaction();
    db().execute("INSERT INTO t VALUES ('d', 4)");
    db().rollback();
    db().commit();
    EXPECT_EQ(db().scalar("SELECT group_concat(k) FROM (SELECT k FROM t ORDER BY k)"), Variant("a,c"));

    EXPECT_EQ(errorOf([&] { db().commit(); }), 3034);
    EXPECT_EQ(errorOf([&] { db().rollback(); }), 3034);
}

TEST_F(DbTest, OpeningFindsTheFileAndNeverCreatesOne) {
    db().execute("CREATE TABLE t (a LONG)");
    db().close();

    Database again = Database::open(dir_ / "d2019.VLX");
    EXPECT_TRUE(again.hasTable("T"));
    EXPECT_EQ(again.path(), dir_ / "D2019.vlx");
    again.close();

    EXPECT_EQ(errorOf([&] { Database::open(dir_ / "D2018.VLX"); }), 3024);
    EXPECT_EQ(errorOf([&] { Database::open(dir_ / "no/D2018.VLX"); }), 3024);
    EXPECT_EQ(errorOf([&] { Database::open(dir_); }), 75);  // a folder: named as what it is
    EXPECT_FALSE(fs::exists(dir_ / "D2018.VLX"));
    EXPECT_FALSE(fs::exists(dir_ / "no"));

    std::ofstream(dir_ / "PNIA.TXT") << "this is a letter, not a database, and it is long enough to tell";
    EXPECT_EQ(errorOf([&] { Database::open(dir_ / "PNIA.TXT"); }), 3343);

    EXPECT_EQ(errorOf([&] { Database::create(dir_ / "D2019.VLX"); }), 3204);
}

TEST_F(DbTest, CreatingFromATemplate) {
    db().executeScript("CREATE TABLE tblDetails (IDM TEXT); INSERT INTO tblDetails VALUES ('template');");
    db().close();
    fs::rename(dir_ / "D2019.vlx", dir_ / "D2019.ZRV");
    fs::permissions(dir_ / "D2019.ZRV", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    Database made = Database::createFromTemplate(dir_ / "d2019.zrv", dir_ / "D2019.VLX");
    EXPECT_EQ(made.scalar("SELECT IDM FROM tblDetails"), Variant("template"));
    EXPECT_NE(fs::status(dir_ / "D2019.VLX").permissions() & fs::perms::owner_write, fs::perms::none);
    made.close();

    EXPECT_EQ(errorOf([&] { Database::createFromTemplate(dir_ / "D2019.ZRV", dir_ / "d2019.vlx"); }), 3204);
    EXPECT_EQ(errorOf([&] { Database::createFromTemplate(dir_ / "D2018.ZRV", dir_ / "D2018.VLX"); }), 3024);
    EXPECT_FALSE(fs::exists(dir_ / "D2018.VLX"));

    // A template that is no database leaves no copy behind.
    std::ofstream(dir_ / "Bad.ZRV") << "this is not a database file at all, only some words of text";
    EXPECT_EQ(errorOf([&] { Database::createFromTemplate(dir_ / "Bad.ZRV", dir_ / "Bad.VLX"); }), 3343);
    EXPECT_FALSE(fs::exists(dir_ / "Bad.VLX"));
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DbTest, SharedUseKeepsTheRollbackJournal) {
    db().close();
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "D2019.vlx").c_str(), &h), SQLITE_OK);
        sqlite3_exec(h, "PRAGMA journal_mode=WAL; CREATE TABLE t (a LONG);", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    // The open itself writes nothing: the file keeps its log mode until the
    // first change brings it to the rollback journal.
    auto logModeBytes = [&] {
        const std::string head = readFile(dir_ / "D2019.vlx").substr(18, 2);
        return std::make_pair(int(head[0]), int(head[1]));
    };
    Database a = Database::open(dir_ / "D2019.vlx");
    EXPECT_EQ(a.scalar("SELECT count(*) FROM t"), Variant(int32_t(0)));
    EXPECT_EQ(logModeBytes(), std::make_pair(2, 2));
    a.execute("INSERT INTO t VALUES (1)");
    EXPECT_EQ(logModeBytes(), std::make_pair(1, 1));
    EXPECT_EQ(a.scalar("PRAGMA journal_mode"), Variant("delete"));
    Database b = Database::open(dir_ / "D2019.vlx");
    EXPECT_EQ(b.scalar("SELECT a FROM t"), Variant(int32_t(1)));

    // A writer waits for another program's transaction instead of failing at
    // once: the other commits once the writer has begun to wait.
    a.beginTransaction();
    a.execute("INSERT INTO t VALUES (2)");
    std::atomic<bool> waiting{false};
    const auto before = plat::sys::FileWait::setHook([&](const std::string&, std::chrono::milliseconds) { waiting = true; });
    std::thread other([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!waiting && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        a.commit();
    });
    EXPECT_EQ(errorOf([&] { b.execute("INSERT INTO t VALUES (3)"); }), 0);
    other.join();
    plat::sys::FileWait::setHook(before);
    EXPECT_TRUE(waiting) << "the writer did not wait";
    EXPECT_EQ(b.scalar("SELECT count(*) FROM t"), Variant(int32_t(3)));

    // Past the wait, the failure is told as a busy file; one that cannot be
    // written as a read-only one.
    const auto wait = plat::db::busyWaitSetting();
    plat::db::setBusyWait(std::chrono::milliseconds(100));
    Database c = Database::open(dir_ / "D2019.vlx");
    plat::db::setBusyWait(wait);
    a.beginTransaction();
    a.execute("INSERT INTO t VALUES (4)");
    try {
        c.execute("INSERT INTO t VALUES (5)");
        ADD_FAILURE() << "no wait ran out";
    } catch (const std::exception& e) {
        EXPECT_TRUE(plat::db::isBusy(e));
        EXPECT_FALSE(plat::db::isReadOnly(e));
    }
    a.rollback();
    Database r = Database::open(dir_ / "D2019.vlx", /*readOnly=*/true);
    try {
        r.execute("INSERT INTO t VALUES (6)");
        ADD_FAILURE() << "a read-only connection wrote";
    } catch (const std::exception& e) {
        EXPECT_TRUE(plat::db::isReadOnly(e));
        EXPECT_FALSE(plat::db::isBusy(e));
    }
}

// Every wait of one connection for another program lasts its whole time: the
// user who answered "try again?" waits again as long as the first time, and a
// file let go meanwhile is written without a second question.
TEST_F(DbTest, EveryWaitOfAConnectionLastsItsWholeTime) {
    db().execute("CREATE TABLE t (a LONG)");
    testsupport::BusyWait wait(std::chrono::seconds(2));
    Database mine = Database::open(dir_ / "D2019.vlx");
    auto other = std::make_shared<testsupport::HeldByAChild>(dir_ / "D2019.vlx");
    ASSERT_TRUE(other->held());
    auto answers = std::make_shared<testsupport::BusyAnswers>();
    // Yes to the first question; the other program lets the file go as the
    // second wait begins.
    bool answered = false, released = false;
    answers->release = [&] { answered = true; };
    plat::sys::FileWait::Hook before;
    before = plat::sys::FileWait::setHook([&](const std::string& file, std::chrono::milliseconds waited) {
        if (answered && !released) {
            released = true;
            other->release();
        }
        if (before) before(file, waited);
    });
    const auto previous = plat::sys::setMessages(answers);
    const bool written = runWhileBusy([&] { mine.execute("INSERT INTO t VALUES (1)"); }, "");
    plat::sys::setMessages(previous);
    plat::sys::FileWait::setHook(before);
    EXPECT_TRUE(released) << "no second wait";
    EXPECT_TRUE(written);
    EXPECT_EQ(answers->shown.size(), 1u) << "asked again without waiting";
    EXPECT_EQ(mine.scalar("SELECT count(*) FROM t"), Variant(int32_t(1)));
}

// A failure of the wait's notice ends the wait and is raised by the waiting
// statement; the program is no longer waiting then, and its next statement runs.
TEST_F(DbTest, AFailureOfTheWaitsNoticeLeavesTheProgramWaitingForNothing) {
    db().execute("CREATE TABLE t (a LONG)");
    testsupport::BusyWait wait(std::chrono::seconds(5));
    struct NoticeFailed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    auto before = plat::sys::FileWait::setHook(
        [](const std::string&, std::chrono::milliseconds) { throw NoticeFailed("the notice failed"); });
    {
        testsupport::HeldByAChild other(dir_ / "D2019.vlx");
        ASSERT_TRUE(other.held());
        EXPECT_THROW(db().execute("INSERT INTO t VALUES (1)"), NoticeFailed);
    }
    plat::sys::FileWait::setHook(before);
    EXPECT_EQ(errorOf([&] { db().execute("INSERT INTO t VALUES (2)"); }), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM t"), Variant(int32_t(1)));
}

// A file found in write-ahead-log mode is brought to the rollback journal
// before it is changed, whichever way the change comes, so that other programs
// sharing the file find it as they expect it after every save.
TEST_F(DbTest, AFileInLogModeIsBroughtToTheJournalBeforeEveryKindOfChange) {
    db().close();
    const fs::path file = dir_ / "Shared.vlx";
    struct Case {
        const char* name;
        std::function<void(Database&)> change;
    } cases[] = {
        {"a transaction",
         [](Database& d) {
             Transaction t(d);
             d.execute("INSERT INTO t VALUES (1)");
             t.commit();
         }},
        {"a compaction", [](Database& d) { d.compact(); }},
        {"a script", [](Database& d) { d.executeScript("INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + s);
        Database::create(file).executeScript("PRAGMA journal_mode=WAL; CREATE TABLE t (a LONG);");
        ASSERT_EQ(readFile(file).substr(18, 2), std::string("\x02\x02", 2));
        {
            Database d = Database::open(file);
            c.change(d);
        }
        EXPECT_EQ(readFile(file).substr(18, 2), std::string("\x01\x01", 2));
        for (const char* s : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(file.string() + s)) << s;
    }
}

TEST_F(DbTest, StatementsAndErrors) {
    db().execute("CREATE TABLE t (k TEXT PRIMARY KEY, v LONG NOT NULL DEFAULT 0)");
    db().execute("CREATE INDEX ix_v ON t (v)");
    EXPECT_EQ(db().execute("INSERT INTO t (k) VALUES (?)", {"a"}), 1);
    EXPECT_EQ(db().execute("INSERT INTO t (k) VALUES (?)", {"b"}), 1);
    EXPECT_EQ(db().execute("UPDATE t SET v = ?", {int32_t(5)}), 2);
    EXPECT_EQ(db().execute("CREATE INDEX ix_kv ON t (k, v)"), 0);
    EXPECT_EQ(db().execute("DELETE * FROM t WHERE k = ?", {"a"}), 1);  // the form the programs write

    const struct {
        const char* sql;
        Params params;
        int error;
    } cases[] = {
        {"INSERT INTO t (k) VALUES (?)", {"b"}, 3022},
        {"INSERT INTO t (k, v) VALUES (?, NULL)", {"c"}, 3314},
        {"INSERT INTO t (k) VALUES (?)", {}, 3061},
        {"INSERT INTO t (k) VALUES (?)", {"c", "d"}, 3061},
        {"SELECT * FROM nosuch", {}, 3078},
        {"CREATE TABLE t (a LONG)", {}, 3010},
        {"CREATE INDEX ix_v ON t (v)", {}, 3012},
        {"DELETE FROM t; DROP TABLE t", {}, 3000},  // one statement at a time
        {"SELEC 1", {}, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db().execute(c.sql, c.params);
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_FALSE(e.description().empty());
        }
    }
    EXPECT_TRUE(db().hasTable("t"));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM t"), Variant(int32_t(1)));
}

TEST_F(DbTest, SchemaWork) {
    db().execute("CREATE TABLE tblDetails (IDM TEXT, N150 LONG)");
    db().execute("CREATE TABLE Another (a LONG)");
    EXPECT_EQ(db().tables(), (std::vector<std::string>{"Another", "tblDetails"}));

    db().addColumn("tbldetails", "N170", "LONG DEFAULT 0");
    db().execute("INSERT INTO tblDetails (IDM) VALUES ('1')");
    EXPECT_EQ(db().scalar("SELECT N170 FROM tblDetails"), Variant(int32_t(0)));
    EXPECT_EQ(errorOf([&] { db().addColumn("tblDetails", "n170", "LONG"); }), 3191);

    db().renameColumn("tblDetails", "n150", "N151");
    EXPECT_TRUE(db().hasColumn("TBLDETAILS", "n151"));
    EXPECT_FALSE(db().hasColumn("tblDetails", "N150"));

    db().dropColumn("tblDetails", "N170");
    const auto cols = db().columns("tblDetails");
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[1].name, "N151");
    EXPECT_EQ(cols[1].type, "LONG");

    EXPECT_EQ(errorOf([&] { db().dropColumn("tblDetails", "N999"); }), 3265);
    EXPECT_EQ(errorOf([&] { db().renameColumn("tblDetails", "N999", "x"); }), 3265);
    EXPECT_EQ(errorOf([&] { db().columns("nosuch"); }), 3078);
    EXPECT_FALSE(db().hasColumn("nosuch", "a"));
}

TEST_F(DbTest, IntegrityAndCompaction) {
    db().execute("CREATE TABLE t (a TEXT)");
    {
        Transaction tr(db());
        for (int i = 0; i < 200; ++i) db().execute("INSERT INTO t VALUES (?)", {std::string(500, 'x')});
        tr.commit();
    }
    db().execute("DELETE FROM t");
    const auto before = fs::file_size(dir_ / "D2019.vlx");
    EXPECT_TRUE(db().integrityCheck());
    db().compact();
    EXPECT_LT(fs::file_size(dir_ / "D2019.vlx"), before);

    db().compactInto(dir_ / "copy.vlx");
    EXPECT_TRUE(Database::open(dir_ / "COPY.VLX").hasTable("t"));
    EXPECT_EQ(errorOf([&] { db().compactInto(dir_ / "Copy.vlx"); }), 3204);

    db().beginTransaction();
    EXPECT_EQ(errorOf([&] { db().compact(); }), 3000);
    db().rollback();

    db().close();
    EXPECT_EQ(errorOf([&] { db().execute("SELECT 1"); }), 3420);
}

TEST_F(DbTest, DamagedFileFailsTheCheck) {
    db().execute("CREATE TABLE t (a TEXT)");
    {
        Transaction tr(db());
        for (int i = 0; i < 100; ++i) db().execute("INSERT INTO t VALUES (?)", {std::string(300, 'y')});
        tr.commit();
    }
    db().close();
    {
        std::fstream f(dir_ / "D2019.vlx", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);  // the pages after the schema
        const std::string junk(8192, '\x5A');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    Database hurt = Database::open(dir_ / "D2019.vlx");
    EXPECT_FALSE(hurt.integrityCheck());
}

}  // namespace

namespace {

// Opening a file to read it: a journal of a write cut short is rolled back
// first (a plain read-only open fails on it), and a file in write-ahead-log
// mode without its log gets nothing beside it.
TEST_F(DbTest, OpeningToReadRollsBackAJournalAndMakesNothingBeside) {
    db().close();
    const fs::path file = dir_ / "Cut.vlx";
    {
        Database d = Database::create(file);
        d.executeScript("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('kept');");
    }
    // A writer killed in the middle of a transaction whose pages reached the file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Database d = Database::open(file);
        d.executeScript("PRAGMA cache_size=1; BEGIN; DELETE FROM t; INSERT INTO t SELECT hex(randomblob(600)) FROM "
                        "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) SELECT i FROM n);");
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::exists(dir_ / "Cut.vlx-journal"));
    {
        Database d = Database::openForReading(file);
        EXPECT_EQ(d.scalar("SELECT a FROM t"), Variant("kept"));
        EXPECT_EQ(d.scalar("SELECT count(*) FROM t"), Variant(int32_t(1)));
        EXPECT_TRUE(d.integrityCheck());
    }
    EXPECT_FALSE(fs::exists(dir_ / "Cut.vlx-journal"));

    const fs::path log = dir_ / "Log.vlx";
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(log.c_str(), &h), SQLITE_OK);
        sqlite3_exec(h, "PRAGMA journal_mode=WAL; CREATE TABLE unrelated (x);", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    ASSERT_FALSE(fs::exists(dir_ / "Log.vlx-wal"));
    {
        Database d = Database::openForReading(log);
        EXPECT_TRUE(d.hasTable("unrelated"));
        EXPECT_TRUE(d.integrityCheck());
    }
    for (const char* s : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(dir_ / ("Log.vlx" + std::string(s)))) << s;
}

// A writer in write-ahead-log mode killed after its commit: the commit stays
// in the log beside the file, with the log's shared memory.
void killedLogWriter(const fs::path& file, const char* sql) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* h = nullptr;
        sqlite3_open(file.c_str(), &h);
        sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
        ::_exit(0);  // no checkpoint, no close
    }
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> bytesIn(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = readFile(e.path());
    return out;
}

// The temporary folder of a test's own for as long as it lives (TMPDIR), open
// to all as the system's is: the copies that other programs of the machine
// read meanwhile stay out of the test, and the test's out of theirs.
class OwnTempFolder {
public:
    OwnTempFolder() : dir_(testsupport::freshTempFolder("varnel_tmp_")) {
        fs::permissions(dir_, fs::perms::all | fs::perms::sticky_bit);
        if (const char* t = std::getenv("TMPDIR")) previous_ = t;
        ::setenv("TMPDIR", dir_.c_str(), 1);
    }
    ~OwnTempFolder() {
        if (previous_) ::setenv("TMPDIR", previous_->c_str(), 1);
        else ::unsetenv("TMPDIR");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;
    const fs::path& path() const { return dir_; }

private:
    fs::path dir_;
    std::optional<std::string> previous_;
};

// "Kept.vlx" in `dir`, in write-ahead-log mode, with a table "inlog" (x = 7)
// in its log beside it without the log's shared memory; the file and its log
// protected from writing, the folder open to all.
fs::path writeProtectedLogFile(const fs::path& dir) {
    const fs::path file = dir / "Kept.vlx";
    Database::create(file).executeScript("PRAGMA journal_mode=WAL; CREATE TABLE t (a TEXT);");
    killedLogWriter(file, "CREATE TABLE inlog (x); INSERT INTO inlog VALUES (7);");
    fs::remove(file.string() + "-shm");
    fs::permissions(dir, fs::perms::all);
    for (const char* s : {"", "-wal"})
        fs::permissions(file.string() + s, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return file;
}

// Opening a file to read writes nothing into it or beside it, even where it
// cannot be read: only a journal to roll back gets a connection that may write.
// A file in write-ahead-log mode with its log beside it is read through the
// log, and neither changes; a file another program holds gives up after one
// wait; a damaged one is refused as damaged. (The log's shared memory, which
// holds no data, may change where it stands.)
TEST_F(DbTest, OpeningToReadWritesNothingWhereverTheFileCannotBeRead) {
    db().close();
    using namespace std::chrono_literals;
    const auto wait = 300ms;
    const auto previous = plat::db::busyWaitSetting();
    plat::db::setBusyWait(wait);
    const fs::path file = dir_ / "Other.vlx";
    std::optional<Database> holder;
    struct Case {
        const char* name;
        std::function<void()> make;
        int error;  // 0: opens, and the log's table is read
    } cases[] = {
        {"in log mode, its log beside it",
         [&] {
             Database::create(file).executeScript("PRAGMA journal_mode=WAL; CREATE TABLE t (a TEXT);");
             killedLogWriter(file, "CREATE TABLE inlog (x); INSERT INTO inlog VALUES (1);");
         },
         0},
        {"in log mode, its log beside it without its shared memory",
         [&] {
             Database::create(file).executeScript("PRAGMA journal_mode=WAL; CREATE TABLE t (a TEXT);");
             killedLogWriter(file, "CREATE TABLE inlog (x); INSERT INTO inlog VALUES (1);");
             fs::remove(file.string() + "-shm");
         },
         0},
        {"held by another connection",
         [&] {
             Database::create(file).executeScript("CREATE TABLE t (a TEXT);");
             holder.emplace(Database::open(file));
             holder->executeScript("BEGIN EXCLUSIVE");
         },
         3218},
        {"damaged, with a later commit in its log",
         [&] {
             Database::create(file).executeScript(
                 "PRAGMA journal_mode=WAL; CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('kept');");
             killedLogWriter(file, "UPDATE t SET a = 'logged';");
             std::string bytes = readFile(file);
             for (size_t i = 100; i < 4096; ++i) bytes[i] = static_cast<char>(0xA5);  // the schema's page
             std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
         },
         3049},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + s);
        c.make();
        std::map<std::string, std::string> before;
        for (const auto& e : fs::directory_iterator(dir_)) before[e.path().filename().string()] = readFile(e.path());

        int error = 0;
        int waits = 0;
        {
            const testsupport::WaitsTold<plat::sys::FileWait> told;
            try {
                Database d = Database::openForReading(file);
                EXPECT_TRUE(d.hasTable("inlog"));
            } catch (const NumberedError& e) {
                error = e.number();
            }
            waits = told.waits();
        }
        EXPECT_EQ(error, c.error);
        if (c.error == 3218) {
            EXPECT_EQ(waits, 1);  // one wait, not one for each connection tried
        }
        holder.reset();

        std::map<std::string, std::string> after;
        for (const auto& e : fs::directory_iterator(dir_)) after[e.path().filename().string()] = readFile(e.path());
        for (auto& [name, bytes] : after)
            if (name.ends_with("-shm") && before.count(name)) bytes = before[name];
        EXPECT_TRUE(after == before) << "a file changed, went or was made";
    }
    plat::db::setBusyWait(previous);
}

// A file in write-ahead-log mode, its log beside it without shared memory,
// protected from writing in a folder that is not: it is read, log included,
// from copies of its own elsewhere, nothing is made beside it, and the copies
// go with the connection. (Read by a user whom the protection binds.)
TEST_F(DbTest, AWriteProtectedFileInLogModeIsReadFromCopiesOfItsOwn) {
    db().close();
    const OwnTempFolder temp;
    const fs::path file = writeProtectedLogFile(dir_);
    auto entries = [](const fs::path& folder, const std::string& prefix) {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().starts_with(prefix))
                out[e.path().filename().string()] = e.is_regular_file() ? readFile(e.path()) : std::string();
        return out;
    };
    const auto before = entries(dir_, "");
    const auto copiesBefore = entries(fs::temp_directory_path(), "varnel-read-");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        try {
            Database d = Database::openForReading(file);
            if (d.scalar("SELECT x FROM inlog") != Variant(int32_t(7))) ::_exit(11);
            if (fs::exists(file.string() + "-shm")) ::_exit(12);
        } catch (...) {
            ::_exit(13);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(entries(dir_, "") == before) << "a file changed, went or was made";
    EXPECT_EQ(entries(fs::temp_directory_path(), "varnel-read-").size(), copiesBefore.size()) << "the copies stayed";
}

// The copies of such a file cut short because no more may be written (a
// full disk, or the size a file may grow to reached): the read fails as a
// full disk (3026), not as a file that cannot be opened, and no copy stays.
TEST_F(DbTest, ACopyForReadingCutShortByAFullDiskIsToldAsAFullDisk) {
    db().close();
    const OwnTempFolder temp;
    const fs::path file = writeProtectedLogFile(dir_);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(60);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit one{1, 1};
        if (::setrlimit(RLIMIT_FSIZE, &one) != 0) ::_exit(11);
        try {
            Database::openForReading(file);
        } catch (const DbError& e) {
            ::_exit(e.number() == 3026 ? 0 : 12);
        } catch (...) {
            ::_exit(13);
        }
        ::_exit(14);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no reader, 11 no limit, 12 another error, 13 no database error, 14 read";
    size_t copies = 0;
    for (const auto& e : fs::directory_iterator(temp.path()))
        copies += e.path().filename().string().starts_with("varnel-read-");
    EXPECT_EQ(copies, 0u) << "a copy stayed";
}

// The copies of such a file are the user's alone from their first byte, and a
// reader killed while it holds them, or half-way through making them, leaves
// them behind only until the next start of a program of the family: a start
// keeps the copies of a reader that still runs (named by its process, or as the
// older programs named them, without it), and removes those of one that has
// ended; the user's files stay as they were.
TEST_F(DbTest, CopiesLeftByAKilledReaderGoAtTheNextStart) {
    db().close();
    const OwnTempFolder temp;
    const fs::path file = writeProtectedLogFile(dir_);
    const auto before = bytesIn(dir_);
    // As a user whom the protection binds; every child ends by a time of its own.
    auto asReader = [] {
        ::alarm(60);
        return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
    };
    auto startAsReader = [&] {
        const pid_t start = ::fork();
        if (start == 0) {
            if (!asReader()) ::_exit(10);
            plat::db::removeReadCopiesOfEndedPrograms();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(start, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    auto copiesOf = [&](pid_t reader) {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(temp.path()))
            if (e.path().filename().string().starts_with("varnel-read-" + std::to_string(reader) + "-"))
                out.push_back(e.path());
        return out;
    };
    auto expectOwnersAlone = [](const fs::path& folder) {
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(fs::status(e.path()).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write)
                << e.path();
    };

    // Killed half-way through its copy (where the size a file may grow to ends).
    const pid_t cut = ::fork();
    ASSERT_GE(cut, 0);
    if (cut == 0) {
        if (!asReader()) ::_exit(10);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, [](int) { ::_exit(20); });  // ends there, as a kill would
        try {
            Database d = Database::openForReading(file);
        } catch (...) {
        }
        ::_exit(0);
    }
    int cutStatus = 0;
    ::waitpid(cut, &cutStatus, 0);
    ASSERT_TRUE(WIFEXITED(cutStatus) && WEXITSTATUS(cutStatus) == 20) << cutStatus;
    const auto cutCopies = copiesOf(cut);
    ASSERT_EQ(cutCopies.size(), 1u);
    ASSERT_TRUE(fs::exists(cutCopies[0] / "copy.db"));
    EXPECT_LT(fs::file_size(cutCopies[0] / "copy.db"), fs::file_size(file));
    expectOwnersAlone(cutCopies[0]);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        ::close(ready[0]);
        if (!asReader()) ::_exit(10);
        try {
            Database d = Database::openForReading(file);
            if (d.scalar("SELECT x FROM inlog") != Variant(int32_t(7))) ::_exit(11);
            // And copies as the older programs named them, without the reader,
            // read as they read them.
            char name[16];
            std::snprintf(name, sizeof name, "Ab%04d", static_cast<int>(::getpid() % 10000));
            const fs::path older = fs::temp_directory_path() / ("varnel-read-" + std::string(name));
            fs::create_directory(older);
            for (const char* side : {"", "-wal"}) {
                fs::copy_file(file.string() + side, older / ("copy.db" + std::string(side)));
                fs::permissions(older / ("copy.db" + std::string(side)), fs::perms::owner_read | fs::perms::owner_write);
            }
            Database o = Database::open(older / "copy.db", true);
            if (o.scalar("SELECT x FROM inlog") != Variant(int32_t(7))) ::_exit(14);
            if (::write(ready[1], "r", 1) != 1) ::_exit(12);
            for (;;) ::pause();
        } catch (...) {
            ::_exit(13);
        }
    }
    ::close(ready[1]);
    char got = 0;
    const bool read = ::read(ready[0], &got, 1) == 1;
    ::close(ready[0]);
    if (!read) {
        ::kill(reader, SIGKILL);
        ::waitpid(reader, nullptr, 0);
        FAIL() << "the reader did not read";
    }
    std::vector<fs::path> made = copiesOf(reader);
    ASSERT_EQ(made.size(), 1u);
    expectOwnersAlone(made[0]);
    char older[16];
    std::snprintf(older, sizeof older, "Ab%04d", static_cast<int>(reader % 10000));
    made.push_back(temp.path() / ("varnel-read-" + std::string(older)));
    ASSERT_TRUE(fs::exists(made[1] / "copy.db-shm"));

    startAsReader();
    for (const auto& m : made) EXPECT_TRUE(fs::exists(m)) << m << ": the copies of a running reader went";
    EXPECT_FALSE(fs::exists(cutCopies[0])) << "the copies of a reader killed half-way stayed";

    ::kill(reader, SIGKILL);
    ::waitpid(reader, nullptr, 0);
    for (const auto& m : made) EXPECT_TRUE(fs::exists(m)) << m;
    startAsReader();
    for (const auto& m : made) EXPECT_FALSE(fs::exists(m)) << m << ": the copies stayed";
    EXPECT_TRUE(bytesIn(dir_) == before) << "a file changed, went or was made";
}

// A log beside a file that is not kept in write-ahead-log mode is another
// database's: every way of opening the file refuses it, naming the log, and
// reads nothing through it; the file and the log keep every byte, and nothing
// is made beside them (no shared memory, no journal). An empty file, or none,
// beside such a log is refused too: the log is never taken away.
TEST_F(DbTest, AnotherDatabasesLogBesideAFileIsNamedAndLeftAlone) {
    db().close();
    const fs::path other = dir_ / "Other.vlx";
    Database::create(other).executeScript("PRAGMA journal_mode=WAL; CREATE TABLE unrelated (x);");
    killedLogWriter(other, "INSERT INTO unrelated VALUES (1);");
    const std::string strayBytes = readFile(other.string() + "-wal");
    fs::remove_all(dir_ / "tpl");
    fs::create_directory(dir_ / "tpl");
    const fs::path templateFile = dir_ / "tpl" / "Own.ZRV";
    Database::create(templateFile).executeScript("CREATE TABLE own (a TEXT); INSERT INTO own VALUES ('mine');");

    const fs::path file = dir_ / "Own.vlx";
    struct Case {
        const char* name;
        const char* file;  // what stands in the file's place: "own", "empty" or nothing
        std::function<void()> open;
    } cases[] = {
        {"opened to write", "own", [&] { Database::open(file); }},
        {"opened read-only", "own", [&] { Database::open(file, true); }},
        {"opened to read", "own", [&] { Database::openForReading(file); }},
        {"an empty file opened to read", "empty", [&] { Database::openForReading(file); }},
        {"an empty file opened to write", "empty", [&] { Database::open(file); }},
        {"made new", nullptr, [&] { Database::create(file); }},
        {"made from a template", nullptr, [&] { Database::createFromTemplate(templateFile, file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + s);
        if (c.file && std::string(c.file) == "own") fs::copy_file(templateFile, file);
        if (c.file && std::string(c.file) == "empty") std::ofstream{file};
        std::ofstream(file.string() + "-wal", std::ios::binary) << strayBytes;
        const auto before = bytesIn(dir_);
        try {
            c.open();
            ADD_FAILURE() << "opened";
        } catch (const NumberedError& e) {
            EXPECT_EQ(e.number(), 3051);
            EXPECT_NE(e.description().find(file.string() + "-wal"), std::string::npos) << e.description();
        }
        EXPECT_TRUE(bytesIn(dir_) == before) << "a file changed, went or was made";
    }
    // The file's own log, beside a file in write-ahead-log mode, is read as ever.
    for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + s);
    fs::copy_file(other, file);
    std::ofstream(file.string() + "-wal", std::ios::binary) << strayBytes;
    EXPECT_EQ(Database::openForReading(file).scalar("SELECT count(*) FROM unrelated"), Variant(int32_t(1)));
}

}  // namespace
