// What can keep a program from reading or writing a stored return, made
// through another connection the way another program or a broken disk would,
// and the checks every program's look-up and save must pass under each: the
// user is told in Hebrew, the screen keeps the return it had, and the file is
// left as it was.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <deque>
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
#include "taxreturn/pages/Pratim.h"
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
    // The list's open button, the list closed after; true when the list stayed
    // open for another choice (the return was not opened).
    std::function<bool()> openChosen;
    std::function<void()> deleteChosen;               // the list's delete button (its question answered), the list closed after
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
    // The page and the box that show a stored column (a page may store a
    // member under another name: the total TTLM of page 8 as TashTTLM, while
    // page 2 has a TTLM of its own); page 0 and the column's name when unset.
    std::function<std::pair<int, std::string>(const std::string&)> boxOfColumn;
};

// The page and the member that a page table stores in `column`, by the
// member's name (the name of its box); kept as it was when the table has none.
template <class Table>
void nameTheColumn(int page, const Table& table, const std::string& column, std::pair<int, std::string>& box) {
    for (const auto& f : table.fields())
        if (column == f.column) box = {page, f.name};
}

// One way a file cannot be used, made by `make`; `busy` when it is another
// program holding the file (which writes nothing: the file's bytes before are
// those before the hold).
struct Fault {
    const char* name;
    std::function<void()> make;
    bool busy = false;
    const char* named = nullptr;  // what the message of the open names, where it names a box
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
        {"an identity number that is not UTF-8", unreadable("UPDATE tblDetails SET IDM = CAST(IDM AS BLOB) WHERE IDM = ?"),
         false, "\nדף 1, שדה ת.ז."},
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

        EXPECT_TRUE(p.openChosen()) << "the list stays for another choice";
        expectHebrewOnly(p);
        if (c.named) {
            ASSERT_FALSE(p.messages().shown().empty());
            EXPECT_NE(p.messages().shown().front().text.find(c.named), std::string::npos)
                << p.messages().shown().front().text;
        }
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

// The values written into every stored column by the table below, as SQL, and
// which kinds of column a box takes each in. A column's kind is its declared
// type: a text box (TEXT), a flag (BOOLEAN), a date box (DATE), a whole number
// of 32 bits (INTEGER) or of 16 (SMALLINT). A TEXT column keeps a number as
// its text. Where the kind alone does not say (a number a column of whole
// numbers may hold in a 32-bit member and not in a 16-bit one), either
// outcome is taken, as long as it is whole: the return refused with its box
// named, or opened and saved back unchanged.
struct StoredValue {
    const char* name;
    const char* sql;
    const char* takenBy;  // kinds whose box takes it: "T" text, "F" flag, "D" date, "I" INTEGER, "S" SMALLINT
    const char* maybe = "";  // kinds where it depends on the member
};
inline const std::vector<StoredValue>& storedValues() {
    static const std::vector<StoredValue> v{
        {"a text", "'xx'", "T"},
        {"a blob", "X'3132'", ""},
        {"invalid UTF-8", "CAST(X'FF' AS TEXT)", ""},
        {"1e300", "1e300", "T"},
        {"-1e300", "-1e300", "T"},
        {"2^63-1", "9223372036854775807", "T"},
        {"Inf", "9e999", "T"},
        {"NaN", "'NaN'", "T"},
        {"1.5", "1.5", "T"},
        {"-1", "-1", "TFDIS"},
        {"12", "12", "TDIS"},
        {"a date kept as seconds", "1577836800", "T", "I"},
        {"the day 31/12/9999", "2958465", "TD", "I"},
        {"a day after 31/12/9999", "2958466", "T", "I"},
    };
    return v;
}

inline char columnKind(const plat::db::ColumnInfo& column) {
    std::string t = column.type;
    for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (t.find("BOOL") != std::string::npos) return 'F';
    if (t.find("DATE") != std::string::npos) return 'D';
    if (t.find("SMALLINT") != std::string::npos) return 'S';
    if (t.find("INT") != std::string::npos) return 'I';
    return 'T';
}

// A row of a return as the file keeps it: quote() of each column, and the
// value the database layer reads by the column's type.
struct StoredRow {
    std::vector<std::string> quoted;
    std::vector<plat::Variant> typed;
};
inline StoredRow storedRow(plat::db::Database& db, const std::string& table,
                           const std::vector<plat::db::ColumnInfo>& columns, const std::string& id) {
    std::string q;
    for (const auto& c : columns) q += (q.empty() ? "" : ", ") + std::string("quote(") + c.name + ")";
    StoredRow row;
    auto rs = db.openRecordset("SELECT " + q + " FROM " + table + " WHERE IDM = ?", {plat::Variant(id)});
    if (rs.eof()) return row;
    for (size_t i = 0; i < columns.size(); ++i) row.quoted.push_back(rs.field(i).toString());
    auto typed = db.openRecordset("SELECT * FROM " + table + " WHERE IDM = ?", {plat::Variant(id)});
    for (const auto& c : columns) {
        try {
            row.typed.push_back(typed.get(c.name));
        } catch (const plat::NumberedError&) {
            // Made in its place, not moved from a temporary: the compiler takes
            // the move of a value holding a text for a read of its other kinds.
            row.typed.emplace_back(std::string("(no value of its type)"));
        }
    }
    return row;
}
// True when a save gave the column back as it was stored: the same value, a
// date kept as a day number now kept as its text, a flag's -1 now 1.
inline bool savedBack(char kind, const StoredRow& before, const StoredRow& after, size_t i) {
    if (before.quoted.size() <= i || after.quoted.size() <= i) return false;
    if (before.quoted[i] == after.quoted[i]) return true;
    if (kind == 'D') return before.typed[i] == after.typed[i];
    if (kind == 'F') return before.quoted[i] == "-1" && after.quoted[i] == "1";
    return false;
}

// What page 1 shows: every box's text and every option's state.
inline std::vector<std::string> firstPageShown(ReturnUnderTest& p) {
    std::vector<std::string> shown;
    lib::PageForm* f = p.input().Pratim().form();
    if (!f) return shown;
    for (const auto& field : taxreturn::Pratim::table().fields()) {
        if (field.ctl == lib::Ctl::Option)
            shown.push_back(std::string(field.name) + "=" + (f->checked(field.name) ? "1" : "0"));
        else if (field.ctl == lib::Ctl::Text || field.ctl == lib::Ctl::Date)
            shown.push_back(std::string(field.name) + "=" + f->text(field.name));
    }
    return shown;
}

// Every box of page 1 filled in the stored return `id` but its number and
// family name: each text names its box and the return, the dates and the
// flags given are set, the others cleared.
inline void fillFirstPage(const std::filesystem::path& file, const char* id, const std::string& whose, plat::Date date,
                          const std::vector<std::string>& flags) {
    auto db = plat::db::Database::open(file);
    for (const auto& f : taxreturn::Pratim::table().fields()) {
        const std::string name = f.name;
        if (name == "IDM" || name == "LastNameM" || f.stored == lib::Stored::None) continue;
        plat::Variant v;
        if (f.ctl == lib::Ctl::Text) v = plat::Variant(name + " של " + whose);
        if (f.ctl == lib::Ctl::Date) v = plat::Variant(plat::isoDate(date));
        if (f.ctl == lib::Ctl::Option)
            v = plat::Variant(int32_t{std::find(flags.begin(), flags.end(), name) != flags.end() ? 1 : 0});
        db.execute("UPDATE tblDetails SET " + std::string(f.column) + " = ? WHERE IDM = ?",
                   {v, plat::Variant(std::string(id))});
    }
}

// Every stored column of a return's tables, as the file's own layout lists
// them (the key aside, so that a column added later is taken too), each given
// every value of storedValues() in turn. A value the column's box cannot show
// and give back as stored keeps the return off the screen, opened from the
// list, and its number typed on page 1 cannot be saved over it: the message
// names the page and the box (as the page's form names it), page 1 shows what
// it showed before, and the file keeps every byte. A value the box takes
// opens the return, and a save gives the row back unchanged (a flag's -1 as
// 1) and leaves the other return as it was. Every column is named by a box.
// The stored return and its file are set up once, each case written into a
// copy of that file.
inline void expectEveryColumnThatCannotBeReadIsNamed(ReturnUnderTest& p) {
    // The table writes the file some hundred times: not to the disk's surface.
    EveryConnectionRuns unsynced("PRAGMA synchronous = OFF");
    p.start();
    fillFirstPage(p.file, kFirst, "הראשונה", plat::DateSerial(1960, 2, 1), {"isMale", "isNasuy"});
    // The second keeps its options clear: a flag of the table set beside
    // another option of its group would be one of two choices the form shows
    // as one (the later wins, as on the form).
    fillFirstPage(p.file, kSecond, "השנייה", plat::DateSerial(1970, 4, 3), {});
    p.input().OpenNishum(kFirst);
    const std::string sound = fileBytes(p.file);
    std::map<std::string, std::vector<plat::db::ColumnInfo>> layout;
    std::vector<std::pair<std::string, plat::db::ColumnInfo>> columns;
    for (const std::string& table : p.caseTables) {
        layout[table] = plat::db::Database::open(p.file).columns(table);
        for (const auto& c : layout[table])
            if (c.name != "IDM") columns.emplace_back(table, c);
    }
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
            const auto [onPage, box] = p.boxOfColumn ? p.boxOfColumn(c.name) : std::pair<int, std::string>{0, c.name};
            if (onPage != 0 && onPage != page) continue;
            const std::string label = in.Page(page).form()->fieldLabel(box);
            if (!label.empty() && !named.count(c.name)) named[c.name] = "דף " + std::to_string(page) + ", " + label;
        }
    }
    p.showFirstPage();
    for (const auto& [table, c] : columns) EXPECT_TRUE(named.count(c.name)) << table << "." << c.name << " names no box";
    // The message names the column's box on a line of its own.
    const auto expectNamed = [&](const std::string& column) {
        ASSERT_FALSE(p.messages().shown().empty());
        const std::string said = p.messages().shown().back().text + "\n";
        const auto it = named.find(column);
        EXPECT_NE(said.find(it == named.end() ? std::string("\nדף ") : "\n" + it->second + "\n"), std::string::npos)
            << column << " not named in: " << said;
    };
    // The rows of both returns, by table and key.
    using Rows = std::map<std::pair<std::string, std::string>, StoredRow>;
    const auto storedRows = [&](plat::db::Database& db) {
        Rows rows;
        for (const auto& [table, cols] : layout)
            for (const char* id : {kFirst, kSecond}) rows[{table, id}] = storedRow(db, table, cols, id);
        return rows;
    };

    const auto isNamed = [&](const std::string& said, const std::string& column) {
        const auto it = named.find(column);
        return it != named.end() && (said + "\n").find("\n" + it->second + "\n") != std::string::npos;
    };
    // The cases as a table: for each value, the columns whose box refuses it
    // are given it together in one stored return (its open names every one
    // of them), and so are those whose box takes it (a save gives each back).
    // The columns where it depends on the member are given it together too:
    // those the open names are refused, and the others are given it again in
    // a return that opens. A flag given a value its box takes is a return of
    // its own (two options of one group set at once show as one).
    struct Group {
        std::vector<std::pair<std::string, plat::db::ColumnInfo>> columns;
        bool taken = false, either = false;
    };
    for (const StoredValue& value : storedValues()) {
        SCOPED_TRACE(value.name);
        std::deque<Group> groups(3);
        groups[1].taken = true;
        groups[2].either = true;
        for (const auto& tc : columns) {
            const char kind = columnKind(tc.second);
            const bool taken = std::strchr(value.takenBy, kind) != nullptr;
            if (std::strchr(value.maybe, kind))
                groups[2].columns.push_back(tc);
            else if (taken && kind == 'F')
                groups.push_back({{tc}, true});
            else
                groups[taken ? 1 : 0].columns.push_back(tc);
        }
        for (; !groups.empty(); groups.pop_front()) {
            const Group& group = groups.front();
            // One file for the group, the value written into each of its columns.
            const std::filesystem::path fresh = p.file.string() + ".fresh";
            std::ofstream(fresh, std::ios::binary | std::ios::trunc) << sound;
            std::filesystem::rename(fresh, p.file);
            // The table's own connection to the file, for the values.
            auto db = plat::db::Database::open(p.file);
            const Rows sound = storedRows(db);
            std::vector<std::pair<std::string, plat::db::ColumnInfo>> given;
            for (const auto& [table, column] : group.columns) {
                try {
                    db.execute("UPDATE " + table + " SET " + column.name + " = " + value.sql + " WHERE IDM = ?",
                               {plat::Variant(std::string(kSecond))});
                    given.emplace_back(table, column);
                } catch (const plat::db::DbError&) {
                    // the column's own constraint refuses it: no file holds it
                }
            }
            if (given.empty()) continue;
            std::string where;
            for (const auto& [table, column] : given) where += " " + table + "." + column.name;
            SCOPED_TRACE("in" + where);
            const std::string before = fileBytes(p.file);
            const auto shownBefore = firstPageShown(p);

            p.chooseInList(kSecond);
            p.messages().clear();
            const bool stayed = p.openChosen();
            const bool opened = p.box("IDM") == kSecond;
            EXPECT_NE(stayed, opened);
            if (!group.either) {
                EXPECT_EQ(opened, group.taken) << (p.messages().shown().empty() ? "" : p.messages().last().text);
            }
            if (!opened && group.either) {
                // Those it names are refused; the others must open.
                ASSERT_FALSE(p.messages().shown().empty());
                const std::string said = p.messages().last().text;
                Group rest{{}, true};
                for (const auto& tc : given)
                    if (!isNamed(said, tc.second.name)) rest.columns.push_back(tc);
                EXPECT_LT(rest.columns.size(), given.size()) << "refused, naming none of them: " << said;
                if (!rest.columns.empty() && rest.columns.size() < given.size()) groups.push_back(std::move(rest));
                given.erase(std::remove_if(given.begin(), given.end(),
                                           [&](const auto& tc) { return !isNamed(said, tc.second.name); }),
                            given.end());
            }
            if (!opened) {
                // Refused from the list, and then by its number typed on page 1.
                expectHebrewOnly(p);
                for (const auto& tc : given) expectNamed(tc.second.name);
                EXPECT_EQ(firstPageShown(p), shownBefore);

                p.messages().clear();
                p.type("IDM", kSecond);
                p.save();
                expectHebrewOnly(p);
                for (const auto& tc : given) expectNamed(tc.second.name);
                EXPECT_EQ(p.box("LastNameM"), "ראשונה");
                EXPECT_TRUE(fileBytes(p.file) == before) << "the file changed";
                p.type("IDM", kFirst);
                continue;
            }
            // Opened: a save gives the rows back as stored, and the other
            // return keeps every value.
            const Rows stored = storedRows(db);
            p.messages().clear();
            p.save();
            ASSERT_FALSE(p.messages().shown().empty());
            EXPECT_EQ(p.messages().last().text, "הדו\"ח נשמר בהצלחה");
            const Rows saved = storedRows(db);
            for (const auto& [key, row] : saved) {
                if (key.second == std::string(kFirst)) {
                    EXPECT_EQ(row.quoted, sound.at(key).quoted) << key.first;
                    continue;
                }
                const StoredRow& was = stored.at(key);
                for (size_t i = 0; i < was.quoted.size(); ++i)
                    EXPECT_TRUE(savedBack(columnKind(layout[key.first][i]), was, row, i))
                        << key.first << "." << layout[key.first][i].name << ": " << was.quoted[i] << " -> "
                        << (row.quoted.size() > i ? row.quoted[i] : "(no row)");
            }

            // By its number: typed on page 1 of another return, the save asks
            // before it replaces the stored one (No keeps it).
            p.input().OpenNishum(kFirst);
            const std::string kept = fileBytes(p.file);
            p.messages().clear();
            p.type("IDM", kSecond);
            p.save();
            ASSERT_EQ(p.messages().shown().size(), 2u);  // the question, then that nothing was saved
            EXPECT_EQ(p.messages().shown()[0].buttons, plat::sys::Buttons::YesNo) << p.messages().shown()[0].text;
            EXPECT_TRUE(fileBytes(p.file) == kept) << "the file changed";
            p.type("IDM", kFirst);
        }
    }
}

// The rows of a table stored under any spelling of `key` (blanks and tabs
// around it), by their key as stored.
inline std::vector<std::string> keysStored(const std::filesystem::path& file, const std::string& table,
                                           const std::string& key) {
    auto db = plat::db::Database::open(file);
    auto rs = db.openRecordset("SELECT IDM FROM " + table + " WHERE trim(IDM, ' ' || char(9)) = ? ORDER BY IDM",
                               {plat::Variant(key)});
    std::vector<std::string> keys;
    for (; !rs.eof(); rs.moveNext()) keys.push_back(rs.field(0).toString());
    return keys;
}

// A key that an older file keeps with blanks or a tab around it ("k1 ") is
// the return "k1": typed on page 1 the save finds it and asks before it
// replaces it, opened from the list it opens and saves over itself; either
// way the file then holds "k1" once in each table and no second return. Where
// the file keeps the key under two spellings, the save asks before it
// replaces the one the screen did not read; the list's delete removes every
// spelling.
inline void expectAKeyWithBlanksAroundIsOneReturn(ReturnUnderTest& p) {
    const auto storeSecondAs = [&](const std::string& spelling) {
        auto db = plat::db::Database::open(p.file);
        for (const std::string& table : p.caseTables)
            db.execute("UPDATE " + table + " SET IDM = ? WHERE IDM = ?",
                       {plat::Variant(spelling), plat::Variant(std::string(kSecond))});
    };
    const auto expectOnce = [&](const char* name) {
        for (const std::string& table : p.caseTables)
            EXPECT_EQ(keysStored(p.file, table, "k1"), std::vector<std::string>{"k1"}) << table;
        auto db = plat::db::Database::open(p.file);
        EXPECT_EQ(db.scalar("SELECT LastNameM FROM tblDetails WHERE IDM = 'k1'").toString(), name);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM tblDetails").toLong(), 3) << "the template and two returns";
    };
    for (const char* spelling : {"k1 ", " k1", "k1\t"}) {
        SCOPED_TRACE("[" + std::string(spelling) + "]");
        {
            SCOPED_TRACE("typed");
            p.start();
            storeSecondAs(spelling);
            p.messages().clear();
            p.messages().script(plat::sys::Answer::Yes);
            p.type("IDM", "k1");
            p.save();
            ASSERT_EQ(p.messages().shown().size(), 2u);
            EXPECT_EQ(p.messages().shown()[0].buttons, plat::sys::Buttons::YesNo);
            EXPECT_NE(p.messages().shown()[0].text.find("k1"), std::string::npos) << p.messages().shown()[0].text;
            EXPECT_EQ(p.messages().shown()[1].text, "הדו\"ח נשמר בהצלחה");
            expectOnce("ראשונה");
        }
        {
            SCOPED_TRACE("from the list");
            p.start();
            storeSecondAs(spelling);
            p.chooseInList(spelling);
            p.messages().clear();
            EXPECT_FALSE(p.openChosen()) << (p.messages().shown().empty() ? "" : p.messages().last().text);
            EXPECT_EQ(p.box("LastNameM"), "שנייה");
            p.save();
            ASSERT_EQ(p.messages().shown().size(), 1u);
            EXPECT_EQ(p.messages().last().text, "הדו\"ח נשמר בהצלחה");
            expectOnce("שנייה");
        }
    }

    // Both spellings stored (the second beside the first, as a save before
    // keys compared this way left them): the return opened under one of them
    // is saved over the other only on the user's word.
    p.start();
    storeSecondAs("k1 ");
    {
        auto db = plat::db::Database::open(p.file);
        for (const std::string& table : p.caseTables) {
            db.execute("CREATE TEMP TABLE copied AS SELECT * FROM " + table + " WHERE IDM = ?",
                       {plat::Variant(std::string(kFirst))});
            db.execute("UPDATE copied SET IDM = 'k1'");
            db.execute("INSERT INTO " + table + " SELECT * FROM copied");
            db.execute("DROP TABLE copied");
        }
    }
    const std::string both = fileBytes(p.file);
    p.chooseInList("k1 ");
    EXPECT_FALSE(p.openChosen());
    p.messages().clear();
    p.messages().script(plat::sys::Answer::No);
    p.save();
    ASSERT_EQ(p.messages().shown().size(), 2u);  // the question, then that nothing was saved
    EXPECT_EQ(p.messages().shown()[0].buttons, plat::sys::Buttons::YesNo) << p.messages().shown()[0].text;
    EXPECT_TRUE(fileBytes(p.file) == both) << "the file changed";
    p.messages().clear();
    p.messages().script(plat::sys::Answer::Yes);
    p.save();
    EXPECT_EQ(p.messages().last().text, "הדו\"ח נשמר בהצלחה");
    expectOnce("שנייה");

    // The list's delete takes the return under whatever spelling it is kept.
    {
        auto db = plat::db::Database::open(p.file);
        for (const std::string& table : p.caseTables)
            db.execute("UPDATE " + table + " SET IDM = 'k1\t' WHERE IDM = 'k1'");
    }
    p.chooseInList("k1\t");
    p.messages().clear();
    p.messages().script(plat::sys::Answer::Yes);
    p.deleteChosen();
    for (const std::string& table : p.caseTables) EXPECT_TRUE(keysStored(p.file, table, "k1").empty()) << table;
    EXPECT_EQ(keysStored(p.file, "tblDetails", kFirst), std::vector<std::string>{kFirst});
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
            EXPECT_EQ(p.messages().shown()[0].text, plat::db::busyQuestion(p.file));
        }
        expectHebrewOnly(p);
        expectTheScreenKeptTheFirst(p);
        holder.reset();
        pragma.reset();
        EXPECT_TRUE(fileBytes(p.file) == before) << "the file changed";
    }
}

}  // namespace testsupport
