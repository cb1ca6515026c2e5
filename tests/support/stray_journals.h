// Journals beside a database file as a crash, a copy or a restored backup
// leaves them, and what every open must do with each: roll back the file's
// own (a save cut short), and refuse any other by name, keeping the file and
// the journal byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "tests/support/foreign_files.h"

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
    std::error_code ec;
    ASSERT_GT(std::filesystem::file_size(file.string() + "-journal", ec), 0u) << file;
}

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
};

namespace journal_detail {

// The journal a save cut short left beside `other`, moved beside `file`.
inline void journalOf(const std::filesystem::path& other, const std::filesystem::path& file, const std::string& sql) {
    cutShortSave(other, sql);
    std::filesystem::rename(other.string() + "-journal", file.string() + "-journal");
    std::filesystem::remove(other);
}

}  // namespace journal_detail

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
        // The shared memory of another database's log, alone beside the
        // file: a file kept without a log never reads it.
        {"another database's shared memory",
         [](const fs::path& file, const OwnFile&) {
             std::ofstream(file.string() + "-shm", std::ios::binary) << std::string(32768, '\x5a');
         },
         JournalCase::LeftAlone, "-shm"},
    };
    return cases;
}

}  // namespace testsupport
