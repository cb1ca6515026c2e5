// Journals beside a database file as a crash, a copy or a restored backup
// leaves them, and what every open must do with each: roll back the file's
// own (a save cut short), and refuse any other by name, keeping the file and
// the journal byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "tests/support/foreign_files.h"
#include "tests/support/writes_cut_short.h"

namespace testsupport {

// A save into `file` cut short: a program with a cache of one page (so that
// pages reach the file before the commit) runs `sql` in a transaction and is
// killed before it commits. The file and its journal are left as a crash
// leaves them.
inline void cutShortSave(const std::filesystem::path& file, const std::string& sql) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(h, ("PRAGMA cache_size = 1; BEGIN; " + sql).c_str(), nullptr, nullptr, nullptr);
        ::_exit(0);  // no commit, no rollback, no close
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-journal")) << file;
    ASSERT_GT(std::filesystem::file_size(file.string() + "-journal"), 0u) << file;
}

// A save of the family's own cut short: a program saving through the
// database layer, with a cache of one page (so that pages reach the file
// before the commit, as in a save larger than the cache), runs `sql` in a
// transaction and is killed before it commits.
inline void cutShortFamilySave(const std::filesystem::path& file, const std::string& sql) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            plat::db::Database d = plat::db::Database::open(file);
            sqlite3_exec(d.handle(), "PRAGMA cache_size = 1", nullptr, nullptr, nullptr);
            d.beginTransaction();
            d.executeScript(sql);
            ::_exit(0);  // no commit, no rollback, no close
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file;
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-journal")) << file;
    ASSERT_GT(std::filesystem::file_size(file.string() + "-journal"), 0u) << file;
}

// A completed save that put a table of many pages into the file, so that a
// later save can change many pages before it comes to the first.
inline void anEarlierSave(const std::filesystem::path& file) {
    plat::db::Database d = plat::db::Database::open(file);
    plat::db::Transaction t(d);
    d.executeScript("CREATE TABLE earlier_save (x); INSERT INTO earlier_save SELECT randomblob(700) FROM (WITH RECURSIVE "
                    "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) SELECT i FROM n);");
    t.commit();
}

// A save that changes every page of the earlier save's table in place: its
// journal holds those pages, and of itself never the first page.
inline std::string aSaveOfPagesBeforeTheFirst() { return "UPDATE earlier_save SET x = randomblob(700);"; }

// A save that writes many pages and empties the table of cases: rolled back,
// every case is there again.
inline std::string aSaveOfManyPages(const std::string& mainTable) {
    return "CREATE TABLE cut_short (x); INSERT INTO cut_short SELECT randomblob(700) FROM (WITH RECURSIVE n(i) AS "
           "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) SELECT i FROM n); DELETE FROM " +
           plat::db::quoteIdent(mainTable) + ";";
}

// Each way a journal (or a log's shared memory) can stand beside the program's file. `make` is given the
// program's own file, holding its cases, and leaves the journal beside it.
struct JournalCase {
    enum Outcome {
        RolledBack,  // the file's own: rolled back, every case whole
        Refused,     // not the file's own: named, the file and it byte for byte
        LeftAlone,   // read by no open: the file is used, it stays byte for byte
    };
    const char* name;
    std::function<void(const std::filesystem::path& file, const OwnFile& own)> make;
    Outcome outcome;
    const char* suffix = "-journal";  // what stands beside the file
    // What stands around the program while it opens the file (a temporary
    // folder full or missing), in force while the returned object lives; none
    // when nothing is needed.
    std::function<std::shared_ptr<void>()> around = nullptr;
    // The file has an old fault of its own (an index that lacks an entry),
    // which only a check of every index finds: once its journal is rolled
    // back, a program that checks its file so at every start tells that
    // fault, as it does with no journal beside the file.
    bool oldFault = false;
};

// What stands around the open of case `c`, in force while the result lives.
inline std::shared_ptr<void> surroundings(const JournalCase& c) { return c.around ? c.around() : nullptr; }

// Where the database library keeps a companion of the file: beside the file
// that a link under the file's name leads to.
inline std::filesystem::path besideFile(const std::filesystem::path& file, const char* suffix) {
    namespace fs = std::filesystem;
    fs::path at = file;
    for (int links = 0; links < 40; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at.string() + suffix;
}

namespace journal_detail {

// The journal a save cut short left beside `other`, moved beside `file`.
inline void journalOf(const std::filesystem::path& other, const std::filesystem::path& file, const std::string& sql) {
    cutShortSave(other, sql);
    std::filesystem::rename(other.string() + "-journal", file.string() + "-journal");
    std::filesystem::remove(other);
}

// The file moved into a folder of its own beside it, and a link to it left
// under its name (the folder emptied first). Returns where the file is now.
inline std::filesystem::path linkedElsewhere(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const fs::path elsewhere = file.parent_path() / "linked-file-folder";
    fs::remove_all(elsewhere);
    fs::create_directory(elsewhere);
    const fs::path target = elsewhere / file.filename();
    fs::rename(file, target);
    fs::create_symlink(fs::absolute(target), file);
    return target;
}

// The temporary folder named by TMPDIR while the object lives, and the old
// setting back after it.
class TemporaryFolderSetting {
public:
    explicit TemporaryFolderSetting(const std::filesystem::path& folder) {
        if (const char* was = std::getenv("TMPDIR")) before_ = was;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderSetting() {
        if (before_) ::setenv("TMPDIR", before_->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
    TemporaryFolderSetting(const TemporaryFolderSetting&) = delete;
    TemporaryFolderSetting& operator=(const TemporaryFolderSetting&) = delete;

private:
    std::optional<std::string> before_;
};

// A temporary folder with no room left: a file system of 64 KiB of its own
// (mounted for the test, as the suite runs with the right to), filled to the
// last byte, far smaller than any file of the program.
class FullTemporaryFolder {
public:
    FullTemporaryFolder() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "varnel-full-temp-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k,mode=1777") != 0) {
            std::cerr << "No file system of its own could be mounted for a full temporary folder ("
                      << std::strerror(errno) << "): the case runs with a temporary folder that has room.\n";
            fs::remove(folder_);
            folder_.clear();
            return;
        }
        mounted_ = true;
        std::ofstream fill(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
        }
        setting_.emplace(folder_);
    }
    ~FullTemporaryFolder() {
        setting_.reset();
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove(folder_, ec);
    }
    FullTemporaryFolder(const FullTemporaryFolder&) = delete;
    FullTemporaryFolder& operator=(const FullTemporaryFolder&) = delete;

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::optional<TemporaryFolderSetting> setting_;
};

// The file's own journal of a save of the family that wrote pages before its
// end (larger than the cache).
inline void ownJournalOfALargeSave(const std::filesystem::path& file, const std::string& mainTable) {
    anEarlierSave(file);
    cutShortFamilySave(file, aSaveOfPagesBeforeTheFirst() + "DELETE FROM " + plat::db::quoteIdent(mainTable) +
                                 "; CREATE TABLE cut_short (x);");
}

// One old fault of the file, unrelated to its cases: a table of notes whose
// index lacks the entry of one of its rows (as a program that wrote the
// table while it did not know of the index leaves it). The file reads as
// before; only a check of every index finds it.
inline void putAnIndexFault(const std::filesystem::path& file) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const int rc = sqlite3_exec(
        h,
        "CREATE TABLE old_notes (note TEXT); INSERT INTO old_notes VALUES ('א'), ('ב'), ('ג');"
        "CREATE INDEX old_notes_note ON old_notes (note) WHERE note <> 'ב';"
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_master SET sql = 'CREATE INDEX old_notes_note ON old_notes (note)' WHERE name = 'old_notes_note';"
        "PRAGMA writable_schema = OFF;",
        nullptr, nullptr, nullptr);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK);
    ASSERT_FALSE(plat::db::Database::openAsItStands(file).integrityCheck());
}

// A save of the family through the database layer, which changes the
// file's count of changes and nothing the file holds (the number kept for
// the user's version written as it is). The first such save gives the file
// its identity.
inline void saveOnce(const std::filesystem::path& file) {
    plat::db::Database d = plat::db::Database::open(file);
    plat::db::Transaction t(d);
    d.execute("PRAGMA user_version = " + std::to_string(d.scalar("PRAGMA user_version").toLong()));
    t.commit();
}

// The same save by a program that gives the file no identity (an older
// version of the family, a database browser).
inline void saveOnceOutsideTheFamily(const std::filesystem::path& file) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const int rc = sqlite3_exec(h, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK);
}

// Saves `file` or `other` until the count of `other` is `behind` less than
// the count of `file`: `other` by `saveOther`, `file` by the family.
inline void countsMeet(const std::filesystem::path& file, const std::filesystem::path& other, uint32_t behind,
                       const std::function<void(const std::filesystem::path&)>& saveOther) {
    for (int i = 0; i < 200; ++i) {
        const uint32_t f = plat::db::changeCounter(file), o = plat::db::changeCounter(other);
        if (o + behind == f) return;
        if (o + behind > f)
            saveOnce(file);
        else
            saveOther(other);
        if (::testing::Test::HasFatalFailure()) return;
    }
    FAIL() << "the counts never met";
}

// Sets a file's count of changes, as a file of another program that was saved
// as often holds it (and the version the count is valid for with it).
inline void setCount(const std::filesystem::path& file, uint32_t count) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    const char bytes[4] = {static_cast<char>(count >> 24), static_cast<char>(count >> 16), static_cast<char>(count >> 8),
                           static_cast<char>(count)};
    for (const std::streamoff at : {24, 92}) {
        f.seekp(at);
        f.write(bytes, 4);
    }
    ASSERT_TRUE(f.good()) << file;
}

// The journal of a save of the family cut short in a file laid out from the
// same template as `file`, each saved until the other's count is `behind`
// less than the file's (by the family: the other has an identity of its own),
// put beside `file`.
inline void journalOfAFileLaidOutAlike(const std::filesystem::path& file, const OwnFile& own, uint32_t behind) {
    const std::filesystem::path other = file.parent_path() / "laid-out-alike";
    std::filesystem::copy_file(own.templateFile, other, std::filesystem::copy_options::overwrite_existing);
    saveOnce(other);
    countsMeet(file, other, behind, &saveOnce);
    cutShortFamilySave(other, aSaveOfManyPages(own.mainTable));
    std::filesystem::rename(other.string() + "-journal", file.string() + "-journal");
    std::filesystem::remove(other);
}

// The journal of a save of the family cut short in `other` (a file of another
// layout, whose main table is `table`), saved to a count one less than the
// file's, put beside `file`.
inline void journalOfAnotherFileOneCountBehind(const std::filesystem::path& file, const std::filesystem::path& other,
                                               const std::string& table) {
    const uint32_t count = plat::db::changeCounter(file);
    ASSERT_GE(count, 1u);
    saveOnce(other);  // its identity
    setCount(other, count - 1);
    cutShortFamilySave(other, aSaveOfManyPages(table));
    std::filesystem::rename(other.string() + "-journal", file.string() + "-journal");
    std::filesystem::remove(other);
}

// The file's own journal of a copy of another database, of another page size,
// into the file page by page (SQLite's online backup, as a tables install
// makes it), cut short once the copy had written the file's first page: the
// file's header gives the other page size, the journal its own.
inline void ownJournalOfACopyOfAnotherPageSize(const std::filesystem::path& file, const OwnFile& own,
                                               uint32_t pageSize) {
    namespace fs = std::filesystem;
    const fs::path source = file.parent_path() / "of-another-page-size";
    fs::copy_file(file, source, fs::copy_options::overwrite_existing);
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(source.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const std::string sql = "PRAGMA journal_mode = DELETE; PRAGMA page_size = " + std::to_string(pageSize) +
                                "; VACUUM; " + aSaveOfManyPages(own.mainTable);
        const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(h);
        ASSERT_EQ(rc, SQLITE_OK);
    }
    const fs::path target = fs::canonical(file);
    ASSERT_TRUE(killedAfterTheFirstPage(fileAndJournal(target), [&] {
        sqlite3 *from = nullptr, *to = nullptr;
        sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open_v2(target.c_str(), &to, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
        if (!b) throw std::runtime_error(sqlite3_errmsg(to));
        sqlite3_backup_step(b, -1);
    }));
    fs::remove(source);
    const auto marks = plat::db::fileMarks(target);
    ASSERT_TRUE(marks && marks->pageSize == pageSize) << "the copy did not reach the file's first page";
    ASSERT_TRUE(fs::exists(target.string() + "-journal"));
}

}  // namespace journal_detail

// Another program that works on the file just after this one looked at a
// companion of it (its journal or its log) and found it, before this one
// reads it: the race of two programs started on one file. At the `look`-th
// look at the companion `suffix` (the layer's hook), while the object lives,
// this one waits while the other runs `sql` on the file (through the system's
// own file layer) and ends. It acts once. Started early (startOn), the other
// program opens the file and runs `before` on it, says it is ready, and waits
// for the look to go on; it is ended with the object if it has not acted.
//
// The two speak over a socket, word by word: the test goes on only once the
// other has said it is ready (or done), whatever the machine's speed; a word
// of failure, or an end without a word, is told as the test's failure with
// the other's own words and its exit status; and a word sent to a program
// that has ended is an error of the send (never a signal that ends the test).
class AnotherProgramAfterTheLook {
public:
    AnotherProgramAfterTheLook(std::string suffix, std::string sql, int look = 1)
        : suffix_(std::move(suffix)), sql_(std::move(sql)), look_(look) {
        before_ = plat::db::setCompanionLookHook([this](const std::filesystem::path& companion) {
            const std::string name = companion.string();
            if (acted_ || !name.ends_with(suffix_) || ++looks_ != look_) return;
            acted_ = true;
            if (child_ < 0 && !startOn(name.substr(0, name.size() - suffix_.size()))) return;
            if (child_ == 0) return;  // it failed before it was told to act: told then
            if (!tell("go")) {
                failed("it ended before it was told to act");
                return;
            }
            const std::string word = nextWord();
            if (word != "done") failed(word.empty() ? "it ended without a word" : word);
            else ended();
        });
    }
    ~AnotherProgramAfterTheLook() {
        plat::db::setCompanionLookHook(std::move(before_));
        if (talk_ >= 0) ::close(talk_);
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }
    AnotherProgramAfterTheLook(const AnotherProgramAfterTheLook&) = delete;
    AnotherProgramAfterTheLook& operator=(const AnotherProgramAfterTheLook&) = delete;

    // Starts the other program on `file`; returns once it has said it is
    // ready (true), or with its failure told (false).
    bool startOn(const std::filesystem::path& file, const std::string& before = "") {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            ADD_FAILURE() << "no socket to the other program: " << std::strerror(errno);
            return false;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::alarm(60);
            ::close(ends[0]);
            const int talk = ends[1];
            // What it prints on its error output reaches the test too.
            ::dup2(talk, STDERR_FILENO);
            const auto say = [talk](const std::string& word) {
                const std::string line = word + "\n";
                return ::send(talk, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
            };
            sqlite3* h = nullptr;
            const auto fail = [&](const char* what) {
                say(std::string("failed ") + what + ": " + (h ? sqlite3_errmsg(h) : "no connection"));
                ::_exit(1);
            };
            if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK) fail("to open the file");
            if (!before.empty() && sqlite3_exec(h, before.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                fail(("to run " + before).c_str());
            if (!say("ready")) ::_exit(2);
            char go[3] = {};
            if (::recv(talk, go, sizeof go, MSG_WAITALL) != static_cast<ssize_t>(sizeof go)) ::_exit(3);
            if (sqlite3_exec(h, sql_.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(("to run " + sql_).c_str());
            if (sqlite3_close(h) != SQLITE_OK) fail("to close the file");
            say("done");
            ::_exit(0);
        }
        ::close(ends[1]);
        if (child_ < 0) {
            ::close(ends[0]);
            ADD_FAILURE() << "the other program could not be started: " << std::strerror(errno);
            return false;
        }
        talk_ = ends[0];
        const std::string word = nextWord();
        if (word == "ready") return true;
        failed(word.empty() ? "it ended without a word" : word);
        return false;
    }

    bool acted() const { return acted_; }

private:
    // Sends a word (with its end of line) to the other program; false when
    // it cannot be sent (the other has ended).
    bool tell(const std::string& word) {
        const std::string line = word + "\n";
        return ::send(talk_, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
    }
    // The next line the other program says; what it printed before it (on its
    // error output) is kept apart. Empty when it ended without a word.
    std::string nextWord() {
        std::string line;
        for (char c; ;) {
            const ssize_t got = ::recv(talk_, &c, 1, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return line;
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line == "ready" || line == "done" || line.starts_with("failed ")) return line;
            said_ += line + "\n";  // its error output
            line.clear();
        }
    }
    // The other program is told to have failed: its words, its exit status.
    void failed(const std::string& words) {
        int status = 0;
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, &status, 0);
        }
        ADD_FAILURE() << "the other program failed: " << words << " ("
                      << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                              : "exit status " + std::to_string(WEXITSTATUS(status)))
                      << ")" << (said_.empty() ? "" : "; it said:\n" + said_);
        child_ = 0;
    }
    // The other program has ended as it should.
    void ended() {
        int status = 0;
        ::waitpid(child_, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ADD_FAILURE() << "the other program ended with status " << status << (said_.empty() ? "" : ": " + said_);
        child_ = 0;
    }

    std::string suffix_, sql_;
    int look_;
    int looks_ = 0;
    bool acted_ = false;
    pid_t child_ = -1;  // 0 once it has ended (or failed)
    int talk_ = -1;
    std::string said_;  // what it printed on its error output
    plat::db::CompanionLookHook before_;
};

// What another program does that rolls back the file's own journal: its first
// read plays the journal into the file and removes it.
inline constexpr const char* kRollBack = "SELECT count(*) FROM sqlite_master;";

inline const std::vector<JournalCase>& journalCases() {
    namespace fs = std::filesystem;
    static const std::vector<JournalCase> cases{
        {"the file's own journal, left by a save cut short",
         [](const fs::path& file, const OwnFile& own) { cutShortSave(file, aSaveOfManyPages(own.mainTable)); },
         JournalCase::RolledBack},
        {"another database's journal",
         [](const fs::path& file, const OwnFile&) {
             const fs::path other = file.parent_path() / "another-database";
             plat::db::Database::create(other).executeScript(
                 "CREATE TABLE customers (name TEXT); INSERT INTO customers VALUES ('x');");
             journal_detail::journalOf(other, file, aSaveOfManyPages("customers"));
         },
         JournalCase::Refused},
        {"another copy of the program's file with its own history, and its journal",
         [](const fs::path& file, const OwnFile& own) {
             const fs::path other = file.parent_path() / "another-copy";
             fs::copy_file(own.templateFile, other);
             plat::db::Database::open(other).executeScript("PRAGMA user_version = 7;");
             journal_detail::journalOf(other, file, aSaveOfManyPages(own.mainTable));
         },
         JournalCase::Refused},
        {"a backup put back over the file whose save was cut short",
         [](const fs::path& file, const OwnFile& own) {
             const std::string backup = bytesOfFile(file);
             // Two saves after the backup, then one cut short.
             for (const char* version : {"11", "12"})
                 plat::db::Database::open(file).executeScript(std::string("PRAGMA user_version = ") + version);
             cutShortSave(file, aSaveOfManyPages(own.mainTable));
             std::ofstream(file, std::ios::binary | std::ios::trunc) << backup;
         },
         JournalCase::Refused},
        {"a text file under the name, with a journal of the program's layout",
         [](const fs::path& file, const OwnFile& own) {
             const fs::path other = file.parent_path() / "another-copy";
             fs::copy_file(file, other);
             journal_detail::journalOf(other, file, aSaveOfManyPages(own.mainTable));
             std::ofstream(file, std::ios::binary | std::ios::trunc) << "a text the user wrote\n";
         },
         JournalCase::Refused},
        {"an empty file under the name, with a journal of the program's layout",
         [](const fs::path& file, const OwnFile& own) {
             const fs::path other = file.parent_path() / "another-copy";
             fs::copy_file(file, other);
             journal_detail::journalOf(other, file, aSaveOfManyPages(own.mainTable));
             std::ofstream(file, std::ios::binary | std::ios::trunc);
         },
         JournalCase::Refused},
        // The own journal of a save larger than the cache, which wrote pages
        // into the file before its end: played as it is, whatever the
        // temporary folder holds (nothing is copied there), and whatever old
        // fault the file has.
        {"the file's own journal of a save that wrote pages before its end",
         [](const fs::path& file, const OwnFile& own) { journal_detail::ownJournalOfALargeSave(file, own.mainTable); },
         JournalCase::RolledBack},
        {"the file's own journal of a save that wrote pages, with the temporary folder full",
         [](const fs::path& file, const OwnFile& own) { journal_detail::ownJournalOfALargeSave(file, own.mainTable); },
         JournalCase::RolledBack, "-journal",
         [] { return std::static_pointer_cast<void>(std::make_shared<journal_detail::FullTemporaryFolder>()); }},
        {"the file's own journal of a save that wrote pages, with the temporary folder missing",
         [](const fs::path& file, const OwnFile& own) { journal_detail::ownJournalOfALargeSave(file, own.mainTable); },
         JournalCase::RolledBack, "-journal",
         [] {
             return std::static_pointer_cast<void>(std::make_shared<journal_detail::TemporaryFolderSetting>(
                 std::filesystem::temp_directory_path() / "varnel-no-such-folder"));
         }},
        // Another program of the family started on the same file rolls the
        // journal back just after this one found it, before it reads it: no
        // journal, and the file as the other left it.
        {"the file's own journal, rolled back by another program between the look at it and its reading",
         [](const fs::path& file, const OwnFile& own) { journal_detail::ownJournalOfALargeSave(file, own.mainTable); },
         JournalCase::RolledBack, "-journal",
         [] {
             return std::static_pointer_cast<void>(std::make_shared<AnotherProgramAfterTheLook>("-journal", kRollBack));
         }},
        {"the file's own journal, in a file with one old index fault",
         [](const fs::path& file, const OwnFile& own) {
             journal_detail::putAnIndexFault(file);
             journal_detail::ownJournalOfALargeSave(file, own.mainTable);
         },
         JournalCase::RolledBack, "-journal", nullptr, true},
        // Another program's save cut short, which changed pages before it
        // came to the first: its journal holds no first page, and played into
        // a backup put back over the file it would mix two versions of it.
        {"a backup put back over the file, with a journal that holds no first page",
         [](const fs::path& file, const OwnFile&) {
             anEarlierSave(file);
             const std::string backup = bytesOfFile(file);
             for (const char* version : {"11", "12"})
                 plat::db::Database::open(file).executeScript(std::string("PRAGMA user_version = ") + version);
             cutShortSave(file, aSaveOfPagesBeforeTheFirst());
             std::ofstream(file, std::ios::binary | std::ios::trunc) << backup;
         },
         JournalCase::Refused},
        // A link under the file's name: the library opens the file it leads
        // to, and keeps the journal and the log beside that.
        {"a linked file, with another database's journal beside the file it leads to",
         [](const fs::path& file, const OwnFile&) {
             const fs::path target = journal_detail::linkedElsewhere(file);
             const fs::path other = target.parent_path() / "another-database";
             plat::db::Database::create(other).executeScript(
                 "CREATE TABLE customers (name TEXT); INSERT INTO customers VALUES ('x');");
             journal_detail::journalOf(other, target, aSaveOfManyPages("customers"));
         },
         JournalCase::Refused},
        {"a linked file, with another database's log beside the file it leads to",
         [](const fs::path& file, const OwnFile&) { putAStrayLog(journal_detail::linkedElsewhere(file)); },
         JournalCase::Refused, "-wal"},
        {"a linked file, with its own journal beside the file it leads to",
         [](const fs::path& file, const OwnFile& own) {
             journal_detail::ownJournalOfALargeSave(journal_detail::linkedElsewhere(file), own.mainTable);
         },
         JournalCase::RolledBack},
        // Files laid out from one template start with one count, and two
        // files saved as often have the same: the identity each file's first
        // save gave it tells another file's journal, whatever its count.
        {"the journal of a file laid out alike and saved as often",
         [](const fs::path& file, const OwnFile& own) { journal_detail::journalOfAFileLaidOutAlike(file, own, 0); },
         JournalCase::Refused},
        {"the journal of a file laid out alike and saved once less",
         [](const fs::path& file, const OwnFile& own) { journal_detail::journalOfAFileLaidOutAlike(file, own, 1); },
         JournalCase::Refused},
        // The journal of the first save of another file laid out alike
        // carries no identity yet: the file's own was given by its first save.
        {"the journal of the first save of a file laid out alike, beside a file the family saved",
         [](const fs::path& file, const OwnFile& own) {
             const fs::path other = file.parent_path() / "laid-out-alike";
             fs::copy_file(own.templateFile, other, fs::copy_options::overwrite_existing);
             journal_detail::saveOnce(file);
             journal_detail::countsMeet(file, other, 1, &journal_detail::saveOnceOutsideTheFamily);
             cutShortFamilySave(other, aSaveOfManyPages(own.mainTable));
             fs::rename(other.string() + "-journal", file.string() + "-journal");
             fs::remove(other);
         },
         JournalCase::Refused},
        // Another program's file (of another layout), saved to a count one
        // less than the file's.
        {"the journal of another program's file whose count is one less",
         [](const fs::path& file, const OwnFile&) {
             const fs::path other = file.parent_path() / "another-program";
             fs::remove(other);
             plat::db::Database::create(other).executeScript(
                 "CREATE TABLE customers (name TEXT); INSERT INTO customers VALUES ('x');");
             journal_detail::journalOfAnotherFileOneCountBehind(file, other, "customers");
         },
         JournalCase::Refused},
        // A copy of the file keeps its identity: a later copy put back beside
        // the journal of an earlier one, two saves ahead of it.
        {"a later copy of the file, two saves ahead of the journal",
         [](const fs::path& file, const OwnFile& own) {
             journal_detail::saveOnce(file);
             const fs::path earlier = file.parent_path() / "earlier-copy";
             fs::copy_file(file, earlier, fs::copy_options::overwrite_existing);
             cutShortSave(earlier, aSaveOfManyPages(own.mainTable));
             journal_detail::saveOnce(file);
             journal_detail::saveOnce(file);
             fs::rename(earlier.string() + "-journal", file.string() + "-journal");
             fs::remove(earlier);
         },
         JournalCase::Refused},
        // A copy of another database into the file page by page, of another
        // page size, cut short after it wrote the file's header.
        {"the file's own journal of a copy of 8 KiB pages into it",
         [](const fs::path& file, const OwnFile& own) {
             journal_detail::ownJournalOfACopyOfAnotherPageSize(file, own, 8192);
         },
         JournalCase::RolledBack},
        {"the file's own journal of a copy of 1 KiB pages into it",
         [](const fs::path& file, const OwnFile& own) {
             journal_detail::ownJournalOfACopyOfAnotherPageSize(file, own, 1024);
         },
         JournalCase::RolledBack},
        // The shared memory of another database's log, alone beside the
        // file: a file kept without a log never reads it.
        {"another database's shared memory",
         [](const fs::path& file, const OwnFile&) {
             std::ofstream(file.string() + "-shm", std::ios::binary) << std::string(32768, '\x5a');
         },
         JournalCase::LeftAlone, "-shm"},
        // A file with an old index fault reached through a link, or under a
        // second name of its own (a hard link): a program that checks its
        // file at every start and mends such a fault mends the file itself,
        // and what stands under each name stays as it was.
        {"a linked file with one old index fault, with its own journal beside the file it leads to",
         [](const fs::path& file, const OwnFile& own) {
             const fs::path target = journal_detail::linkedElsewhere(file);
             journal_detail::putAnIndexFault(target);
             journal_detail::ownJournalOfALargeSave(target, own.mainTable);
         },
         JournalCase::RolledBack, "-journal", nullptr, true},
        {"a file with a second name and one old index fault, with its own journal",
         [](const fs::path& file, const OwnFile& own) {
             journal_detail::putAnIndexFault(file);
             const fs::path second = file.parent_path() / "second-name-of-the-file";
             fs::remove(second);
             fs::create_hard_link(file, second);
             journal_detail::ownJournalOfALargeSave(file, own.mainTable);
         },
         JournalCase::RolledBack, "-journal", nullptr, true},
    };
    return cases;
}

}  // namespace testsupport
