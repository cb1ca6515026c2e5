// Files that stand where a program's own database belongs but are not its own,
// made as another program or a broken disk leaves them, and what every start
// must do with each: refuse it, keep every byte of it and make nothing beside it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/db/db.h"

namespace testsupport {

// A good file of the program, from which the ways that keep part of its
// layout start: its template, and the table that holds its cases.
struct OwnFile {
    std::filesystem::path templateFile;
    std::string mainTable;
};

struct ForeignFile {
    const char* name;
    std::function<void(const std::filesystem::path& file, const OwnFile& own)> make;
};

inline std::string bytesOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace foreign_detail {

inline void scriptInto(const std::filesystem::path& file, const std::string& sql) {
    plat::db::Database::create(file).executeScript(sql);
}

// The main table with only its first two columns, holding the template's rows
// of them (the row of a new case among them).
inline void partOfTheLayout(const std::filesystem::path& file, const OwnFile& own) {
    auto tpl = plat::db::Database::openAsItStands(own.templateFile);
    const auto columns = tpl.columns(own.mainTable);
    ASSERT_GE(columns.size(), 3u) << own.mainTable;
    const std::string a = plat::db::quoteIdent(columns[0].name), b = plat::db::quoteIdent(columns[1].name);
    auto rows = tpl.openRecordset("SELECT " + a + ", " + b + " FROM " + plat::db::quoteIdent(own.mainTable));
    auto d = plat::db::Database::create(file);
    d.execute("CREATE TABLE " + plat::db::quoteIdent(own.mainTable) + " (" + a + " " + columns[0].type + ", " + b +
              " " + columns[1].type + ")");
    for (; !rows.eof(); rows.moveNext())
        d.execute("INSERT INTO " + plat::db::quoteIdent(own.mainTable) + " VALUES (?, ?)", {rows.field(0), rows.field(1)});
}

// The template with the first page of its main table overwritten.
inline void aDamagedPage(const std::filesystem::path& file, const OwnFile& own) {
    std::string bytes = bytesOfFile(own.templateFile);
    int64_t root = 0;
    {
        auto tpl = plat::db::Database::openAsItStands(own.templateFile);
        root = static_cast<int64_t>(
            tpl.scalar("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?", {own.mainTable}).toDouble());
    }
    ASSERT_GT(root, 1) << own.mainTable;
    size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    if (pageSize == 1) pageSize = 65536;
    const size_t at = static_cast<size_t>(root - 1) * pageSize;
    ASSERT_LE(at + pageSize, bytes.size());
    for (size_t i = at; i < at + pageSize; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3F));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The program's own layout in the file, put in write-ahead-log mode, and
// another program's commit in the log beside it that drops the main table:
// what the file holds is the log's, and the log is left as a killed writer
// leaves it (with its shared memory).
inline void ownFileWithAForeignLog(const std::filesystem::path& file, const OwnFile& own) {
    std::filesystem::copy_file(own.templateFile, file);
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &h), SQLITE_OK);
        sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    const std::string sql = "DROP TABLE " + plat::db::quoteIdent(own.mainTable) +
                            "; CREATE TABLE unrelated(x); INSERT INTO unrelated VALUES (1);";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* h = nullptr;
        sqlite3_open(file.c_str(), &h);
        sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
        ::_exit(0);  // no checkpoint, no close
    }
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
}

// As ownFileWithAForeignLog, the log's shared memory gone (as a copy of the
// file with its log leaves it): opening the file the usual way would make a
// new one beside it.
inline void ownFileWithAForeignLogAlone(const std::filesystem::path& file, const OwnFile& own) {
    ownFileWithAForeignLog(file, own);
    std::filesystem::remove(file.string() + "-shm");
}

// Another program's file in write-ahead-log mode, its last commit in the log
// beside it and no shared memory.
inline void foreignFileWithItsLogAlone(const std::filesystem::path& file, const OwnFile&) {
    scriptInto(file, "PRAGMA journal_mode=WAL; CREATE TABLE unrelated(x);");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* h = nullptr;
        sqlite3_open(file.c_str(), &h);
        sqlite3_exec(h, "INSERT INTO unrelated VALUES (1);", nullptr, nullptr, nullptr);
        ::_exit(0);  // no checkpoint, no close
    }
    ::waitpid(child, nullptr, 0);
    std::filesystem::remove(file.string() + "-shm");
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
}

}  // namespace foreign_detail

// Each way a file in the program's place is not the program's own.
inline const std::vector<ForeignFile>& foreignFiles() {
    static const std::vector<ForeignFile> files{
        {"another program's file in write-ahead-log mode",
         [](const std::filesystem::path& f, const OwnFile&) {
             foreign_detail::scriptInto(
                 f, "PRAGMA journal_mode=WAL; CREATE TABLE unrelated(x); INSERT INTO unrelated VALUES (1);");
         }},
        {"another program's tables",
         [](const std::filesystem::path& f, const OwnFile&) {
             foreign_detail::scriptInto(f, "CREATE TABLE customers (name TEXT); INSERT INTO customers VALUES ('x');");
         }},
        {"the program's layout, and another program's log beside it", foreign_detail::ownFileWithAForeignLog},
        {"another program's file in write-ahead-log mode, its log beside it without shared memory",
         foreign_detail::foreignFileWithItsLogAlone},
        {"the program's layout, and another program's log beside it without shared memory",
         foreign_detail::ownFileWithAForeignLogAlone},
        {"part of the layout", foreign_detail::partOfTheLayout},
        {"a damaged page", foreign_detail::aDamagedPage},
    };
    return files;
}

// Another database's log (one table "unrelated", its last commit in the log)
// put beside `file`, as a copy of the other's files or another program leaves
// it there (with no shared memory). Returns the log.
inline std::filesystem::path putAStrayLog(const std::filesystem::path& file) {
    const std::filesystem::path other = file.parent_path() / "another-database";
    foreign_detail::foreignFileWithItsLogAlone(other, {});
    const std::filesystem::path log = file.string() + "-wal";
    std::filesystem::rename(other.string() + "-wal", log);
    std::filesystem::remove(other);
    return log;
}

// The program's own file, kept without a log as the program keeps it, and
// beside it another database's log (putAStrayLog). Returns the log.
inline std::filesystem::path ownFileWithAStrayLog(const std::filesystem::path& file, const OwnFile& own) {
    std::filesystem::copy_file(own.templateFile, file);
    return putAStrayLog(file);
}

// A file of the program's layout that lacks a table or a column of it, or that
// is damaged, and what the refusal must say after the file's name.
struct FaultyFile {
    std::string name;
    std::function<void(const std::filesystem::path& file)> make;
    std::string named;
};

// The template without `table`, without `column` of its main table, with a
// damaged page, and bytes that are no database.
inline std::vector<FaultyFile> faultyFiles(const OwnFile& own, const std::string& table, const std::string& column) {
    const auto fromTemplate = [own](const std::string& sql) {
        return [own, sql](const std::filesystem::path& f) {
            std::filesystem::copy_file(own.templateFile, f);
            plat::db::Database::open(f).executeScript(sql);
        };
    };
    return {
        {"without " + table, fromTemplate("DROP TABLE " + plat::db::quoteIdent(table)), "חסרה הטבלה " + table},
        {"without " + column,
         fromTemplate("ALTER TABLE " + plat::db::quoteIdent(own.mainTable) + " DROP COLUMN " + plat::db::quoteIdent(column)),
         "חסרה העמודה " + column + " בטבלה " + own.mainTable},
        {"a damaged page", [own](const std::filesystem::path& f) { foreign_detail::aDamagedPage(f, own); },
         "מסד הנתונים פגום"},
        {"no database", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); },
         "הקובץ אינו מסד נתונים תקין"},
    };
}

// A refusal's text without the file and the tables and columns it names,
// which keep their own spelling: what is left is Hebrew.
inline std::string withoutNames(std::string text, const std::string& file) {
    for (size_t at; (at = text.find(file)) != std::string::npos;) text.erase(at, file.size());
    for (const std::string words : {"חסרה הטבלה ", "חסרה העמודה ", "בטבלה "}) {
        for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + words.size())) {
            const size_t from = at + words.size();
            size_t to = from;
            while (to < text.size() && text[to] != ' ' && text[to] != '\n' && text[to] != ',') ++to;
            text.erase(from, to - from);
        }
    }
    return text;
}

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> folderBytes(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = bytesOfFile(e.path());
    return out;
}

// The folder as it was before the start: the refused file byte for byte, and
// nothing new beside it. (A log's shared memory, which holds no data, may
// change where it stands.)
inline void expectFolderAsBefore(const std::filesystem::path& dir, const std::map<std::string, std::string>& before) {
    const auto after = folderBytes(dir);
    for (const auto& [name, bytes] : after) {
        const auto it = before.find(name);
        if (it == before.end()) {
            ADD_FAILURE() << name << " was made";
        } else if (!name.ends_with("-shm")) {
            EXPECT_TRUE(it->second == bytes) << name << " changed";
        }
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) ADD_FAILURE() << name << " went";
}

// One file as it was, where the rest of its folder may change: byte for byte,
// with its log as it was, and no journal, log or shared memory made beside it.
struct FileState {
    std::string bytes, log;
    bool logged = false, shared = false;
};
inline FileState fileState(const std::filesystem::path& file) {
    const std::string log = file.string() + "-wal";
    return {bytesOfFile(file), bytesOfFile(log), std::filesystem::exists(log),
            std::filesystem::exists(file.string() + "-shm")};
}
inline void expectFileAsBefore(const std::filesystem::path& file, const FileState& before) {
    const FileState now = fileState(file);
    EXPECT_TRUE(now.bytes == before.bytes) << file.filename() << " changed";
    EXPECT_EQ(now.logged, before.logged) << file.filename() << "-wal";
    EXPECT_TRUE(now.log == before.log) << file.filename() << "-wal changed";
    EXPECT_EQ(now.shared, before.shared) << file.filename() << "-shm";
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal")) << file.filename() << "-journal was made";
}

}  // namespace testsupport
