// The report database after a save cut short, beside a stranger's journal, in
// write-ahead-log mode, and set aside twice in one second: the program starts,
// saves on, and never damages or silently drops a file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <random>

#include "fixture.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "tests/support/busy_file.h"
#include "tests/support/foreign_files.h"
#include "platform/sys/path_text.h"
#include "tests/support/stray_journals.h"
#include "tests/support/other_user.h"

namespace form6111::test {
namespace {

constexpr const char* kKey = "000000018";

// Saves the report again and again with 1010 = first, first + 1, ...; after
// each completed save writes its number to `out`. Never returns.
[[noreturn]] void saveForEver(const fs::path& dir, int out, int first, unsigned seed) {
    plat::sys::setMessages(nullptr);
    std::mt19937 pause(seed);
    auto db = std::make_unique<cDB>(dir);
    db->afterDeletes = [&] { ::usleep(pause() % 2000); };  // the deletions stand, the inserts to come
    cTTLS ttls;
    Report report(ttls);
    Program program(report, *db);
    program.ClearFields();
    report.setText("txtTZ", kKey);
    report.setText("txtTik", kKey);
    // Many amounts, so that a save writes many pages.
    for (int p = 1; p <= kPageCount; ++p)
        for (auto& group : report.page(p).boxes)
            for (auto& box : group) box = "7";
    for (int n = first;; ++n) {
        report.box(*report.find("1010")) = std::to_string(n);
        if (program.SaveNishom() != SaveOutcome::Saved) ::_exit(2);
        if (::write(out, &n, sizeof n) != sizeof n) ::_exit(3);
    }
}

int storedAmount(cDB& db) {
    auto d = db.open(true);
    return int(d.scalar("SELECT Value FROM tblFields WHERE Tik = ? AND TZ = ? AND ID = '1010'", {kKey, kKey}).toDouble());
}

// A save killed at any moment: the next start takes the file (its journal
// rolled back), the last completed save is there, and the next save succeeds.
TEST(StorageCrash, ASaveKilledAnywhereLeavesAFileThatStartsAndSavesOn) {
    const fs::path dir = freshFolder("crash");
    std::mt19937 random(std::random_device{}());
    int expected = 0, journals = 0;
    for (int round = 1; round <= 30; ++round) {
        SCOPED_TRACE(round);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const int first = round * 100000;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            saveForEver(dir, pipe[1], first, unsigned(random()));
        }
        ::close(pipe[1]);
        // The kill comes once the child is at its saves (its first one done),
        // however slowly a loaded machine starts it, so that it falls in the
        // middle of saves rather than in the child's start.
        int completed = 0;
        if (int n; ::read(pipe[0], &n, sizeof n) == sizeof n) completed = n;
        ::usleep(random() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
        for (int n; ::read(pipe[0], &n, sizeof n) == sizeof n;) completed = n;
        ::close(pipe[0]);
        if (fs::exists(dir / "Femtar10.VLX-journal")) ++journals;

        plat::sys::ScopedRecorder messages;
        auto db = OpenStorage(dir, "Femtar11");
        ASSERT_TRUE(db);
        EXPECT_TRUE(messages->shown().empty()) << messages->last().text;
        EXPECT_EQ(CheckReportFile(db->path()), FileState::Good);
        // The last completed save is there, or the one under way when killed.
        const int last = completed ? completed : expected;
        const int next = completed ? completed + 1 : first;
        if (last) {
            const int stored = storedAmount(*db);
            EXPECT_TRUE(stored == last || stored == next) << stored << " after " << last;
        }
        expected = last;
        cTTLS ttls;
        Report report(ttls);
        Program program(report, *db);
        ASSERT_TRUE(program.Open(kKey, kKey) || !expected);
        report.setText("txtTZ", kKey);
        report.setText("txtTik", kKey);
        report.box(*report.find("1010")) = std::to_string(first - 1);
        ASSERT_EQ(program.SaveNishom(), SaveOutcome::Saved);
        expected = first - 1;
        EXPECT_EQ(storedAmount(*db), expected);
        EXPECT_TRUE(db->open(true).integrityCheck());
    }
    // The kills fell inside saves often enough to leave journals behind.
    EXPECT_GT(journals, 0);
    fs::remove_all(dir);
}

// A database (in write-ahead-log mode, or not) whose writer was killed while
// it held a write under way: its journal or log stays beside it.
void killedWriter(const fs::path& file, bool log) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto d = plat::db::Database::open(file);
        if (log) {
            d.executeScript("PRAGMA journal_mode=WAL; INSERT INTO tblDeals VALUES ('logged');");
        } else {
            d.executeScript("PRAGMA cache_size=1; BEGIN; INSERT INTO tblDeals SELECT hex(randomblob(500)) "
                            "FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                            "SELECT i FROM n);");
        }
        ::_exit(0);  // no commit, no close
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

// A refused file is set aside with its journal and log; a journal with no file
// of its own is named and kept where it is, and nothing is laid out; two files
// set aside in one second get two names.
TEST(StorageCrash, AFileSetAsideTakesItsJournalAndAFreshFileStartsWithoutOne) {
    const fs::path dir = freshFolder("aside");
    const fs::path file = dir / "Femtar10.VLX";
    auto foreign = [&] { plat::db::Database::create(file).executeScript("CREATE TABLE tblDeals (ID TEXT);"); };
    auto asideFiles = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("Femtar10.VLX_", 0) == 0) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };

    // Another program's file in write-ahead-log mode, its log beside it.
    foreign();
    killedWriter(file, /*log=*/true);
    ASSERT_TRUE(fs::exists(dir / "Femtar10.VLX-wal"));
    {
        plat::sys::ScopedRecorder messages;
        messages->script(plat::sys::Answer::Yes);
        auto db = OpenStorage(dir, "Femtar11");
        ASSERT_TRUE(db);
        EXPECT_EQ(messages->shown().size(), 1u);
    }
    EXPECT_EQ(CheckReportFile(file), FileState::Good);
    for (const char* s : kCompanions) EXPECT_FALSE(fs::exists(dir / ("Femtar10.VLX" + std::string(s)))) << s;
    auto names = asideFiles();
    ASSERT_FALSE(names.empty());
    const fs::path aside = dir / names.front();
    EXPECT_TRUE(fs::exists(aside.string() + "-wal"));
    EXPECT_EQ(plat::db::Database::open(aside, true).scalar("SELECT ID FROM tblDeals").toString(), "logged");

    // A file whose save was cut short, then lost: its journal is a stranger's.
    // It is named, and stays byte for byte; nothing is laid out beside it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(familyOut() / "Femtar10.VLX.ZRV", dir / "Femtar10.VLX.ZRV");
    foreign();
    killedWriter(file, /*log=*/false);
    ASSERT_TRUE(fs::exists(dir / "Femtar10.VLX-journal"));
    fs::remove(file);
    {
        const std::string journal = bytes(dir / "Femtar10.VLX-journal");
        plat::sys::ScopedRecorder messages;
        messages->script(plat::sys::Answer::Yes);
        EXPECT_FALSE(OpenStorage(dir, "Femtar11"));
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_NE(messages->last().text.find((dir / "Femtar10.VLX-journal").string()), std::string::npos)
            << messages->last().text;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(bytes(dir / "Femtar10.VLX-journal"), journal);
        EXPECT_TRUE(asideFiles().empty());
    }
    fs::remove(dir / "Femtar10.VLX-journal");

    // Refused files set aside again and again within a second or two: each
    // under a name of its own, and never an end without a word.
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t <= now + 2; ++t) writeBytes(AsideName(file, t), "taken");
    const auto before = asideFiles().size();
    for (int i = 0; i < 2; ++i) {
        fs::remove(file);
        foreign();
        plat::sys::ScopedRecorder messages;
        messages->script(plat::sys::Answer::Yes);
        auto db = OpenStorage(dir, "Femtar11");
        ASSERT_TRUE(db) << i;
        EXPECT_EQ(CheckReportFile(file), FileState::Good);
    }
    EXPECT_EQ(asideFiles().size(), before + 2);

    // A template that is no report database: no fresh file is laid out from
    // it, and the program says so before it ends.
    fs::remove(file);
    foreign();
    fs::remove(dir / "Femtar10.VLX.ZRV");
    fs::copy_file(file, dir / "Femtar10.VLX.ZRV");
    {
        plat::sys::ScopedRecorder messages;
        messages->script(plat::sys::Answer::Yes);
        EXPECT_FALSE(OpenStorage(dir, "Femtar11"));
        ASSERT_EQ(messages->shown().size(), 2u);
        EXPECT_EQ(messages->last().text.rfind("לא ניתן ליצור קובץ נתונים ראשוני", 0), 0u) << messages->last().text;
        EXPECT_NE(messages->last().text.find(plat::sys::isolatedPath("Femtar10.VLX.ZRV") + " אינו מסד הנתונים של טופס 6111"), std::string::npos)
            << messages->last().text;
        EXPECT_FALSE(fs::exists(file));
    }
    fs::remove_all(dir);
}

// Saves a report under each key, 1010 = 7000, as the user does.
void saveReports(const fs::path& dir, const std::vector<std::string>& keys) {
    plat::sys::ScopedRecorder messages;
    cDB db(dir);
    cTTLS ttls;
    Report report(ttls);
    Program program(report, db);
    for (const auto& key : keys) {
        program.ClearFields();
        report.setText("txtTZ", key);
        report.setText("txtTik", key);
        report.box(*report.find("1010")) = "7000";
        ASSERT_EQ(program.SaveNishom(), SaveOutcome::Saved) << key;
    }
}

// The user's report file, with reports in it, and beside it each kind of
// journal (or a log's shared memory): the file's own journal, left by a save
// cut short, is rolled back and every report is there; any other is named with
// the file, nothing is offered or moved, and the folder is left byte for byte;
// shared memory that no open reads is left alone.
TEST(StorageCrash, OnlyTheReportFilesOwnJournalIsRolledBack) {
    const std::vector<std::string> keys{"000000018", "000000026", "000000034"};
    for (const auto& c : testsupport::journalCases()) {
        SCOPED_TRACE(c.name);
        const fs::path dir = freshFolder("journals");
        const fs::path file = dir / "Femtar10.VLX";
        saveReports(dir, keys);
        if (HasFatalFailure()) return;
        c.make(file, {dir / "Femtar10.VLX.ZRV", "tblDetails"});
        const fs::path beside = testsupport::besideFile(file, c.suffix);
        const std::string besideBytes = bytes(beside);
        const auto before = testsupport::folderBytes(dir);
        plat::sys::ScopedRecorder messages;
        messages->script(plat::sys::Answer::Yes);
        auto db = [&] {
            const auto around = testsupport::surroundings(c);
            return OpenStorage(dir, "Femtar11");
        }();
        if (c.outcome == testsupport::JournalCase::Refused) {
            EXPECT_FALSE(db);
            ASSERT_EQ(messages->shown().size(), 1u);
            const std::string& text = messages->last().text;
            EXPECT_NE(text.find(file.string()), std::string::npos) << text;
            EXPECT_NE(text.find(beside.string()), std::string::npos) << text;
            EXPECT_EQ(messages->last().buttons, plat::sys::Buttons::Ok);
            testsupport::expectFolderAsBefore(dir, before);
            EXPECT_EQ(bytes(beside), besideBytes);
        } else {
            ASSERT_TRUE(db);
            EXPECT_TRUE(messages->shown().empty()) << messages->last().text;
            auto d = db->open(true);
            EXPECT_EQ(d.scalar("SELECT count(*) FROM tblDetails").toLong(), 3);
            // Whole as before the save (an old fault of the file's own apart).
            if (!d.hasTable("old_notes")) {
                EXPECT_TRUE(d.integrityCheck());
            }
            EXPECT_EQ(fs::exists(beside), c.outcome == testsupport::JournalCase::LeftAlone);
            if (c.outcome == testsupport::JournalCase::LeftAlone) {
                EXPECT_EQ(bytes(beside), besideBytes);
            }
        }
        db.reset();
        fs::remove_all(dir);
    }
}

// Setting a refused file aside never takes a name beside which a stranger's
// journal stands, and a move cut short halfway is undone: the file and its
// journal are back under their own names, and the user is told in Hebrew.
TEST(StorageCrash, SettingAsideTakesOnlyAFreeNameAndUndoesAMoveCutShort) {
    struct Case {
        const char* name;
        bool journal;                                 // the refused file has a journal beside it
        std::function<void(const fs::path&)> before;  // given the file, before the start
        std::function<void(const fs::path&)> asked;   // given the name offered, while the user is asked
        bool setAside;
    };
    std::vector<fs::path> strangers;
    const std::vector<Case> cases{
        {"the offered name's journal is a stranger's", false,
         [&](const fs::path& file) {
             const std::time_t now = std::time(nullptr);
             for (std::time_t t = now; t <= now + 2; ++t) {
                 strangers.push_back(AsideName(file, t).string() + "-journal");
                 writeBytes(strangers.back(), "a stranger's journal");
             }
         },
         [](const fs::path&) {}, true},
        {"the journal's new name taken by a folder once asked", true, [](const fs::path&) {},
         [](const fs::path& aside) { fs::create_directories(aside.string() + "-journal"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        strangers.clear();
        const fs::path dir = freshFolder("aside_names");
        const fs::path file = dir / "Femtar10.VLX";
        const fs::path journal = dir / "Femtar10.VLX-journal";
        plat::db::Database::create(file).executeScript("CREATE TABLE tblDeals (ID TEXT);");
        // A journal no save left (its first byte is not a journal's): kept beside the file as it is.
        if (c.journal) writeBytes(journal, std::string(1, '\0') + "kept");
        c.before(file);
        const std::string fileBytes = bytes(file), journalBytes = c.journal ? bytes(journal) : std::string();
        std::map<fs::path, std::string> strangerBytes;
        for (const auto& p : strangers) strangerBytes[p] = bytes(p);

        struct Answers : plat::sys::MessageSink {
            std::function<void(const fs::path&)> asked;
            fs::path dir, offered;
            std::vector<plat::sys::Message> shown;
            plat::sys::Answer show(const plat::sys::Message& m) override {
                shown.push_back(m);
                if (m.buttons != plat::sys::Buttons::YesNo) return plat::sys::Answer::Ok;
                const std::string mark = "בצד בשם ";
                const size_t at = m.text.find(mark) + mark.size();
                offered = dir / plat::sys::withoutIsolates(m.text.substr(at, m.text.find('\n', at) - at));
                asked(offered);
                return plat::sys::Answer::Yes;
            }
        };
        auto answers = std::make_shared<Answers>();
        answers->asked = c.asked;
        answers->dir = dir;
        auto previous = plat::sys::setMessages(answers);
        auto db = OpenStorage(dir, "Femtar11");
        plat::sys::setMessages(previous);

        ASSERT_FALSE(answers->offered.empty());
        for (const auto& [p, b] : strangerBytes) {
            EXPECT_EQ(bytes(p), b) << p;
            EXPECT_NE(answers->offered.string() + "-journal", p.string());
        }
        EXPECT_EQ(db != nullptr, c.setAside);
        if (c.setAside) {
            EXPECT_EQ(CheckReportFile(file), FileState::Good);
            EXPECT_EQ(bytes(answers->offered), fileBytes);
        } else {
            ASSERT_EQ(answers->shown.size(), 2u);
            const std::string text = answers->shown.back().text;
            std::string hebrew = text;
            for (const std::string& name : {dir.string(), std::string("Femtar10.VLX"), std::string(".BAK")})
                for (size_t at; (at = hebrew.find(name)) != std::string::npos;) hebrew.erase(at, name.size());
            EXPECT_FALSE(plat::sys::hasLatinWord(hebrew)) << text;
            EXPECT_EQ(bytes(file), fileBytes);
            EXPECT_EQ(bytes(journal), journalBytes);
            EXPECT_FALSE(fs::exists(answers->offered));
        }
        fs::remove_all(dir);
    }
}

// A file another program holds all through the start is taken unchecked, and
// checked once it is free, before anything is written into it: a damaged one
// is then refused in Hebrew and left as it was.
TEST(StorageCrash, AFileBusyAtStartIsCheckedBeforeItIsWrittenInto) {
    using namespace std::chrono_literals;
    const fs::path dir = freshFolder("busy");
    const fs::path file = dir / "Femtar10.VLX";
    fs::copy_file(dir / "Femtar10.VLX.ZRV", file);
    {
        auto d = plat::db::Database::open(file);
        plat::db::Transaction tr(d);
        for (int i = 0; i < 400; ++i)
            d.execute("INSERT INTO tblFields (Tik, TZ, ID, Value) VALUES ('1', '1', ?, ?)", {std::to_string(i), double(i)});
        tr.commit();
    }
    std::string b = bytes(file);
    ASSERT_GT(b.size(), 6 * 4096u);
    for (size_t i = 0; i < 64; ++i) b[3 * 4096 + i] = char(0x5A);
    writeBytes(file, b);

    testsupport::BusyWait wait(100ms);
    plat::sys::ScopedRecorder messages;
    std::unique_ptr<cDB> db;
    {
        auto other = plat::db::Database::open(file);
        other.executeScript("BEGIN EXCLUSIVE");
        db = OpenStorage(dir, "Femtar11");
        other.executeScript("ROLLBACK");
    }
    ASSERT_TRUE(db);
    EXPECT_TRUE(messages->shown().empty());
    cTTLS ttls;
    Report report(ttls);
    Program program(report, *db);
    program.ClearFields();
    report.setText("txtTZ", kKey);
    report.leaveHeader("txtTZ");
    // The look-up meets the check: told, and the file number not taken.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->last().text.find("קובץ הנתונים " + plat::sys::isolatedPath("Femtar10.VLX") + " פגום."), std::string::npos) << messages->last().text;
    EXPECT_EQ(report.Tik(), "");
    messages->clear();
    db->Prepare();
    db->Detail("Tik", kKey);
    db->Detail("TZ", kKey);
    EXPECT_EQ(db->Save({}).state, cDB::SaveResult::State::Failed);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->last().text.find("קובץ הנתונים " + plat::sys::isolatedPath("Femtar10.VLX") + " פגום."), std::string::npos) << messages->last().text;
    EXPECT_EQ(bytes(file), b);
    fs::remove_all(dir);
}

// A sound report file that the user may not read (another user's, kept
// from others): the start says it cannot read it and ends, and never offers
// to set it aside; the file keeps every byte with nothing beside it. (Tried by
// a user other than the file's owner.)
TEST(StorageCrash, AReportFileTheUserMayNotReadIsNeverOfferedToBeSetAside) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user: the test changes to one from the superuser";
    const fs::path dir = freshFolder("unreadable");
    { cDB made(dir); }
    const fs::path file = dir / "Femtar10.VLX";
    ASSERT_TRUE(fs::exists(file));
    fs::permissions(dir, fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const auto before = testsupport::folderBytes(dir);
    const std::string out = testsupport::asAnotherUser([&] {
        plat::sys::ScopedRecorder messages;
        messages->script(plat::sys::Answer::Yes);  // any question is answered Yes
        std::string met = OpenStorage(dir, "Femtar11") != nullptr ? "opened" : "ended";
        for (const auto& m : messages->shown())
            met += std::string(m.buttons == plat::sys::Buttons::Ok ? "\n[told] " : "\n[asked] ") + m.text;
        return met;
    });
    EXPECT_TRUE(out.starts_with("ended\n[told] ")) << out;
    EXPECT_EQ(out.find("[asked]"), std::string::npos) << out;
    EXPECT_EQ(out.find("\n[told]", 1), out.rfind("\n[told]")) << "more than one message: " << out;
    EXPECT_NE(out.find("Femtar10.VLX"), std::string::npos) << out;
    EXPECT_NE(out.find("הקובץ נשאר כפי שהיה"), std::string::npos) << out;
    testsupport::expectFolderAsBefore(dir, before);
    fs::remove_all(dir);
}

// A file in the report file's place that is not the program's own (another
// program's, in log mode or with its log beside it, part of the layout, a
// damaged page) is refused as it stands: the user is told, declining to set it
// aside ends the program, and the file keeps every byte with nothing beside it.
TEST(StorageCrash, AFileThatIsNotTheProgramsOwnIsRefusedUntouched) {
    for (const auto& foreign : testsupport::foreignFiles()) {
        SCOPED_TRACE(foreign.name);
        const fs::path dir = freshFolder("foreign");
        const fs::path file = dir / "Femtar10.VLX";
        foreign.make(file, {dir / "Femtar10.VLX.ZRV", "tblDetails"});
        const auto before = testsupport::folderBytes(dir);
        plat::sys::ScopedRecorder messages;
        messages->script(plat::sys::Answer::No);
        EXPECT_FALSE(OpenStorage(dir, "Femtar11"));
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_NE(messages->last().text.find("Femtar10.VLX"), std::string::npos) << messages->last().text;
        testsupport::expectFolderAsBefore(dir, before);
        fs::remove_all(dir);
    }
}

// The user's own report file, with reports stored in it, and another
// database's log beside it: the refusal names the file and the log and says to
// move the log away and start again; nothing is offered or moved, and the file
// and the log keep every byte. Setting such a file aside moves only the file:
// the log stays where it was, and the file set aside holds its reports.
TEST(StorageCrash, AnotherDatabasesLogBesideTheReportFileIsNamedAndNeverMoved) {
    const fs::path dir = freshFolder("stray-log");
    const fs::path file = dir / "Femtar10.VLX";
    const std::vector<std::string> keys{"000000018", "000000026", "000000034"};
    saveReports(dir, keys);
    if (HasFatalFailure()) return;
    auto reportsIn = [](const fs::path& f) {
        return plat::db::Database::open(f, true).scalar("SELECT count(*) FROM tblDetails").toDouble();
    };
    ASSERT_EQ(reportsIn(file), 3);
    const fs::path log = testsupport::putAStrayLog(file);
    const std::string logBytes = bytes(log);
    const auto before = testsupport::folderBytes(dir);
    for (const auto answer : {plat::sys::Answer::Yes, plat::sys::Answer::No}) {
        plat::sys::ScopedRecorder messages;
        messages->script(answer);
        EXPECT_FALSE(OpenStorage(dir, "Femtar11"));
        ASSERT_EQ(messages->shown().size(), 1u);
        const std::string& text = messages->last().text;
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        EXPECT_NE(text.find(log.string()), std::string::npos) << text;
        EXPECT_NE(text.find("יש להעביר את היומן למקום אחר ולהפעיל את התוכנית מחדש"), std::string::npos) << text;
        EXPECT_EQ(text.find("התוכנית לא תכתוב לקובץ זה"), std::string::npos) << text;
        EXPECT_EQ(text.find(".BAK"), std::string::npos) << text;
        EXPECT_EQ(messages->last().buttons, plat::sys::Buttons::Ok);
        testsupport::expectFolderAsBefore(dir, before);
    }

    // Set aside, the file goes alone: the log stays as it was where it was.
    const fs::path aside = AsideName(file, std::time(nullptr));
    plat::db::setAside(file, aside);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(bytes(log), logBytes);
    for (const char* s : kCompanions) EXPECT_FALSE(fs::exists(aside.string() + s)) << s;
    EXPECT_EQ(reportsIn(aside), 3);
    EXPECT_EQ(bytes(log), logBytes);

    // Where the file is missing, the log is not the fresh file's either: it is
    // named, nothing is laid out, and the log stays as it was.
    {
        plat::sys::ScopedRecorder messages;
        messages->script(plat::sys::Answer::Yes);
        EXPECT_FALSE(OpenStorage(dir, "Femtar11"));
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_NE(messages->last().text.find(log.string()), std::string::npos) << messages->last().text;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(bytes(log), logBytes);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace form6111::test
