// What can keep a program from reading or writing a stored return, made
// through another connection the way another program or a broken disk would,
// and the checks every program's look-up and save must pass under each: the
// user is told in Hebrew, the screen keeps the return it had, and the file is
// left as it was.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "taxreturn/pages/ReturnInput.h"
#include "platform/sys/messages.h"
#include "tests/support/busy_file.h"

namespace testsupport {

inline std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True when the text holds a word in Latin letters besides the names of
// database files (D2019.VLX), which the messages name as they are.
inline bool latinBesidesFileNames(const std::string& text) {
    static const std::regex fileName(R"([A-Za-z0-9_]+\.(VLX|vlx|ZRV|zrv))");
    return plat::sys::hasLatinWord(std::regex_replace(text, fileName, ""));
}

// Another program holding the file with an exclusive lock (a save in the
// middle of its commit) until released: no other connection reads or writes.
class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const std::filesystem::path& file) {
        std::promise<void> started;
        std::future<void> ready = started.get_future();
        thread_ = std::thread([this, file, p = std::move(started)]() mutable {
            try {
                auto db = plat::db::Database::open(file);
                db.executeScript("BEGIN EXCLUSIVE");
                p.set_value();
                std::unique_lock<std::mutex> l(m_);
                cv_.wait(l, [this] { return released_; });
                db.executeScript("ROLLBACK");
            } catch (...) {
                p.set_exception(std::current_exception());
            }
        });
        ready.get();
    }
    ~ExclusiveHolder() { release(); }
    void release() {
        {
            std::lock_guard<std::mutex> l(m_);
            released_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
    std::thread thread_;
};

// Every page but the first overwritten: the file opens, its tables cannot be read.
inline void damagePages(const std::filesystem::path& file) {
    std::string bytes = fileBytes(file);
    ASSERT_GT(bytes.size(), 100u);
    int pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    if (pageSize == 1) pageSize = 65536;
    for (size_t i = static_cast<size_t>(pageSize); i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    // Put in place as a new file: no connection a program keeps to the file
    // reads it from what it read before.
    const std::filesystem::path damaged = file.string() + ".damaged";
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
    std::filesystem::rename(damaged, file);
}

// A statement every connection opened from now on runs first (for instance a
// small page limit, which makes the disk full for it), until the object goes.
class EveryConnectionRuns {
public:
    explicit EveryConnectionRuns(std::string sql) {
        statement() = std::move(sql);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&run));
    }
    ~EveryConnectionRuns() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&run)); }

private:
    static std::string& statement() {
        static std::string s;
        return s;
    }
    static int run(sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_exec(db, statement().c_str(), nullptr, nullptr, nullptr);
        return SQLITE_OK;
    }
};

// Puts a copy of the file in its place, so that no connection a program keeps
// to the file goes on being used (a connection opened from now on is new).
inline void replaceWithCopy(const std::filesystem::path& file) {
    const std::filesystem::path copy = file.string() + ".copy";
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(copy, file);
}

// A return program as the look-up checks drive it. K1 ("ראשונה") and K2
// ("שנייה") are stored and K1 is open on screen, page 1 shown, before each case.
struct ReturnUnderTest {
    std::filesystem::path file;                       // the yearly database
    std::function<void()> start;                      // a fresh file, K1 and K2 stored, K1 on screen
    std::function<void(const std::string&)> chooseInList;  // the list of stored returns shown, a return chosen
    std::function<void()> openChosen;                 // the list's open button, the list closed after
    std::function<std::string(const char*)> box;     // a box of page 1 as shown
    std::function<void(const char*, const std::string&)> type;  // typing into a box of page 1
    std::function<void()> save;                       // the menu's save
    // Another page shown, and the return made larger than it was stored (a
    // text of page 1 far longer than its box takes when typed).
    std::function<void()> growOnAnotherPage;
    std::function<void()> showFirstPage;
    std::function<plat::sys::MessageRecorder&()> messages;
    std::function<taxreturn::ReturnInput&()> input;   // the window's return
    std::vector<std::string> caseTables;              // the tables a return is stored in
};

// One way a file cannot be used, made by `make`; `busy` when it is another
// program holding the file (which writes nothing: the file's bytes before are
// those before the hold).
struct Fault {
    const char* name;
    std::function<void()> make;
    bool busy = false;
};

// Another program holding the file until `holder` is reset.
inline Fault heldByAnotherProgram(const std::filesystem::path& file, std::unique_ptr<ExclusiveHolder>& holder) {
    return {"held by another program, not waited for",
            [&holder, file] { holder = std::make_unique<ExclusiveHolder>(file); }, true};
}

// Makes the fault; returns the file's bytes as they must stay.
inline std::string makeFault(const Fault& f, const std::filesystem::path& file) {
    std::string before;
    if (f.busy) before = fileBytes(file);
    f.make();
    if (!f.busy) before = fileBytes(file);
    return before;
}

// A value that no box of the column's kind can take, as SQL: a text that is not
// UTF-8 (as another program might write in another encoding) in a text column,
// the text "xx" in a column of numbers, flags or dates.
inline std::string unreadableValue(const plat::db::ColumnInfo& column) {
    std::string t = column.type;
    for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const char* text : {"CHAR", "TEXT", "CLOB", "MEMO"})
        if (t.find(text) != std::string::npos) return "CAST(X'FF' AS TEXT)";
    return "'xx'";
}

inline constexpr const char* kFirst = "100000001";
inline constexpr const char* kSecond = "100000002";

inline void expectTheScreenKeptTheFirst(ReturnUnderTest& p) {
    EXPECT_EQ(p.box("IDM"), kFirst);
    EXPECT_EQ(p.box("LastNameM"), "ראשונה");
}

inline void expectHebrewOnly(ReturnUnderTest& p) {
    ASSERT_FALSE(p.messages().shown().empty());
    for (const auto& m : p.messages().shown()) {
        EXPECT_FALSE(latinBesidesFileNames(m.text)) << m.text;
        EXPECT_EQ(m.text.find("נשמר בהצלחה"), std::string::npos) << m.text;
    }
}

// A stored return that cannot be read (the file held and the user chose not
// to wait, a stored value that cannot be read, a damaged file) is neither
// shown nor saved over: its number typed on page 1 cannot be saved while it
// cannot be read, and the file keeps every byte.
inline void expectLookupsThatCannotLook(ReturnUnderTest& p) {
    using namespace std::chrono_literals;
    BusyWait wait(150ms);
    std::unique_ptr<ExclusiveHolder> holder;
    auto unreadable = [&p](const char* sql) {
        return [&p, sql] { plat::db::Database::open(p.file).execute(sql, {plat::Variant(std::string(kSecond))}); };
    };
    const Fault cases[] = {
        heldByAnotherProgram(p.file, holder),
        {"a date that is no date", unreadable("UPDATE tblDetails SET BirthDateM = 'xx' WHERE IDM = ?")},
        {"an amount beyond 32 bits", unreadable("UPDATE tblDetails SET N150 = 3000000000 WHERE IDM = ?")},
        {"a damaged file", [&p] { damagePages(p.file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.start();
        expectTheScreenKeptTheFirst(p);
        p.chooseInList(kSecond);
        const std::string before = makeFault(c, p.file);
        p.messages().clear();
        if (c.busy) p.messages().script(plat::sys::Answer::No);  // not to wait

        p.openChosen();
        expectHebrewOnly(p);
        expectTheScreenKeptTheFirst(p);

        p.messages().clear();
        if (c.busy) p.messages().script(plat::sys::Answer::No);
        p.type("IDM", kSecond);
        p.save();
        expectHebrewOnly(p);
        EXPECT_EQ(p.box("LastNameM"), "ראשונה");
        holder.reset();
        EXPECT_TRUE(fileBytes(p.file) == before) << "the file changed";
    }
}

// Every stored column of a return's tables, as the file's own layout lists
// them (the key aside, so that a column added later is taken too): a value
// there that cannot be read keeps the return off the screen, opened from the
// list, and its number typed on page 1 cannot be saved over it. The message
// names the page and the box (as the page's form names it, where it does), and
// the file keeps every byte.
inline void expectEveryColumnThatCannotBeReadIsNamed(ReturnUnderTest& p) {
    p.start();
    const std::string sound = fileBytes(p.file);
    std::vector<std::pair<std::string, plat::db::ColumnInfo>> columns;
    for (const std::string& table : p.caseTables)
        for (const auto& c : plat::db::Database::open(p.file).columns(table))
            if (c.name != "IDM") columns.emplace_back(table, c);
    // The boxes as the pages' forms name them: "דף 2, שדה 158 - משכורת".
    std::map<std::string, std::string> named;
    taxreturn::ReturnInput& in = p.input();
    for (int page = 1;; ++page) {
        try {
            in.GoPage(page);
        } catch (const plat::NumberedError&) {
            break;  // the last page was shown
        }
        for (const auto& [table, c] : columns) {
            const std::string label = in.Page(page).form()->fieldLabel(c.name);
            if (!label.empty() && !named.count(c.name)) named[c.name] = "דף " + std::to_string(page) + ", " + label;
        }
    }
    p.showFirstPage();
    const auto expectNamed = [&](const std::string& column) {
        ASSERT_FALSE(p.messages().shown().empty());
        const std::string& said = p.messages().shown().back().text;
        const auto it = named.find(column);
        EXPECT_NE(said.find(it == named.end() ? std::string("\nדף ") : "\n" + it->second), std::string::npos)
            << said;
    };
    for (const auto& [table, column] : columns) {
        SCOPED_TRACE(table + "." + column.name);
        const std::filesystem::path fresh = p.file.string() + ".fresh";
        std::ofstream(fresh, std::ios::binary | std::ios::trunc) << sound;
        std::filesystem::rename(fresh, p.file);
        plat::db::Database::open(p.file).execute("UPDATE " + table + " SET " + column.name + " = " +
                                                     unreadableValue(column) + " WHERE IDM = ?",
                                                 {plat::Variant(std::string(kSecond))});
        const std::string before = fileBytes(p.file);

        p.chooseInList(kSecond);
        p.messages().clear();
        p.openChosen();
        expectHebrewOnly(p);
        expectNamed(column.name);
        expectTheScreenKeptTheFirst(p);

        p.messages().clear();
        p.type("IDM", kSecond);
        p.save();
        expectHebrewOnly(p);
        expectNamed(column.name);
        EXPECT_EQ(p.box("LastNameM"), "ראשונה");
        EXPECT_TRUE(fileBytes(p.file) == before) << "the file changed";
        p.type("IDM", kFirst);
    }
}

// A save that cannot store the return (the file held and the user chose not to
// wait, a file that cannot be written, a damaged file, a full disk) says so in
// Hebrew with no word of SQLite's, keeps the screen and leaves the file as it was.
inline void expectSavesThatCannotStore(ReturnUnderTest& p) {
    using namespace std::chrono_literals;
    BusyWait wait(150ms);
    std::unique_ptr<ExclusiveHolder> holder;
    std::unique_ptr<EveryConnectionRuns> pragma;
    auto everyConnection = [&](const char* sql) {
        return [&, sql] {
            pragma = std::make_unique<EveryConnectionRuns>(sql);
            replaceWithCopy(p.file);
        };
    };
    const Fault cases[] = {
        heldByAnotherProgram(p.file, holder),
        {"a file that cannot be written", everyConnection("PRAGMA query_only = 1")},
        {"a damaged file", [&p] { damagePages(p.file); }},
        {"a full disk", everyConnection("PRAGMA max_page_count = 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.start();
        const std::string before = makeFault(c, p.file);
        p.messages().clear();
        if (c.busy) p.messages().script(plat::sys::Answer::No);
        p.growOnAnotherPage();
        p.save();
        p.showFirstPage();
        if (c.busy) {
            ASSERT_EQ(p.messages().shown().size(), 1u);
            EXPECT_EQ(p.messages().shown()[0].text, plat::db::kBusyQuestion);
        }
        expectHebrewOnly(p);
        expectTheScreenKeptTheFirst(p);
        holder.reset();
        pragma.reset();
        EXPECT_TRUE(fileBytes(p.file) == before) << "the file changed";
    }
}

}  // namespace testsupport
