#include "platform/db/db.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <stdlib.h>  // mkdtemp
#include <cstring>
#include <cerrno>
#include <fstream>
#include <exception>
#include <optional>
#include <utility>
#include <variant>
#include <array>
#include <algorithm>
#include <sstream>
#include <string_view>
#include <signal.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include <limits>
#include <map>
#include <unordered_map>
#include <thread>
#include <vector>

#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"

namespace plat::db {

namespace fs = std::filesystem;

namespace {

// ---- the family's database error numbers ------------------------------------
enum : int {
    ErrNotAFile = 75,  // path or file access: what stands under the name is no file
    ErrGeneral = 3000,
    ErrTableExists = 3010,
    ErrObjectExists = 3012,
    ErrNoAddNewOrEdit = 3020,
    ErrNoCurrentRecord = 3021,
    ErrDuplicateKey = 3022,
    ErrFileNotFound = 3024,
    ErrReadOnly = 3027,
    ErrNoTransaction = 3034,
    ErrDiskIo = 3043,
    ErrDiskFull = 3026,  // the disk, or the size the file may grow to, is full
    ErrBadPath = 3044,
    ErrDamaged = 3049,
    ErrCannotOpen = 3051,
    ErrTooFewParameters = 3061,
    ErrNoSuchTable = 3078,
    ErrRecordDeleted = 3167,
    ErrColumnTwice = 3191,
    ErrDatabaseExists = 3204,
    ErrLocked = 3218,
    ErrItemNotFound = 3265,
    ErrRequired = 3314,
    ErrValidation = 3317,
    ErrObjectInvalid = 3420,
    ErrConversion = 3421,
    ErrNotADatabase = 3343,
};

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

int numberFor(int extended, std::string_view msg) {
    switch (extended) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID: return ErrDuplicateKey;
        case SQLITE_CONSTRAINT_NOTNULL: return ErrRequired;
        case SQLITE_CONSTRAINT_CHECK: return ErrValidation;
        default: break;
    }
    switch (extended & 0xFF) {
        case SQLITE_CONSTRAINT: return ErrValidation;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return ErrLocked;
        case SQLITE_READONLY: return ErrReadOnly;
        case SQLITE_IOERR: return ErrDiskIo;
        case SQLITE_FULL: return ErrDiskFull;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: return ErrCannotOpen;
        case SQLITE_CORRUPT: return ErrDamaged;
        case SQLITE_NOTADB: return ErrNotADatabase;
        case SQLITE_MISMATCH: return ErrConversion;
        case SQLITE_RANGE: return ErrTooFewParameters;
        case SQLITE_ERROR:
            if (startsWith(msg, "no such table")) return ErrNoSuchTable;
            if (startsWith(msg, "no such column")) return ErrTooFewParameters;
            if (startsWith(msg, "duplicate column name")) return ErrColumnTwice;
            if (startsWith(msg, "table ") && msg.find("already exists") != std::string_view::npos)
                return ErrTableExists;
            if (msg.find("already exists") != std::string_view::npos) return ErrObjectExists;
            return ErrGeneral;
        default: return ErrGeneral;
    }
}

[[noreturn]] void raiseFrom(sqlite3* db, int rc) {
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int number = numberFor(ext, msg);
    // The file another program holds is named to the user; so is the file a
    // save or a delete found no room on the disk for, in the family's words.
    const bool named = (number == ErrLocked || number == ErrDiskFull) && db;
    const char* file = named ? sqlite3_db_filename(db, "main") : nullptr;
    if (number == ErrDiskFull) msg = sys::noRoomText(file ? fs::path(file) : fs::path());
    throw DbError(number, msg, ext, file ? fs::path(file) : fs::path());
}

[[noreturn]] void raiseOwn(int number, std::string description) { throw DbError(number, std::move(description)); }

[[noreturn]] void raiseNoCurrentRecord() { raiseOwn(ErrNoCurrentRecord, "No current record."); }
// A field not found; a column looked up by name is named, with its table where
// one is known ("Item not found in this collection: tblDetails.N150").
[[noreturn]] void raiseItemNotFound(std::string_view column = {}, std::string_view table = {}) {
    if (column.empty()) raiseOwn(ErrItemNotFound, "Item not found in this collection.");
    raiseOwn(ErrItemNotFound, "Item not found in this collection: " + (table.empty() ? std::string() : std::string(table) + ".") +
                                  std::string(column));
}

// ---- dates as ISO text ------------------------------------------------------
// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

const int64_t kSerialEpoch = daysFromCivil(1899, 12, 30);

// The day part is the whole part of the serial; the time is the fraction's
// size, also for days before 30/12/1899 (-1.5 is 29/12/1899 at noon).
std::string dateToIso(Date date) {
    const double s = date.serial;
    double whole = std::trunc(s);
    auto secs = static_cast<int64_t>(std::llround(std::fabs(s - whole) * 86400.0));
    if (secs >= 86400) {
        secs = 0;
        whole += 1;
    }
    int64_t y;
    unsigned m, d;
    civilFromDays(static_cast<int64_t>(whole) + kSerialEpoch, y, m, d);
    char buf[48];
    if (secs == 0)
        std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
    else
        std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02d:%02d:%02d", static_cast<long long>(y), m, d,
                      static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
    return buf;
}

bool readDigits(std::string_view s, size_t& i, size_t count, int& out) {
    if (i + count > s.size()) return false;
    out = 0;
    for (size_t k = 0; k < count; ++k) {
        const char c = s[i + k];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    i += count;
    return true;
}

// "yyyy-mm-dd", optionally followed by " hh:mm[:ss[.fff]]" or "Thh:mm...".
std::optional<Date> isoToDate(std::string_view s) {
    size_t i = 0;
    int y, mo, d;
    if (!readDigits(s, i, 4, y) || i >= s.size() || s[i++] != '-' || !readDigits(s, i, 2, mo) ||
        i >= s.size() || s[i++] != '-' || !readDigits(s, i, 2, d))
        return std::nullopt;
    static const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mo < 1 || mo > 12 || d < 1) return std::nullopt;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > mdays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
    double secs = 0;
    if (i < s.size()) {
        if (s[i] != ' ' && s[i] != 'T') return std::nullopt;
        ++i;
        int hh, mm, ss = 0;
        if (!readDigits(s, i, 2, hh) || i >= s.size() || s[i++] != ':' || !readDigits(s, i, 2, mm))
            return std::nullopt;
        if (i < s.size() && s[i] == ':') {
            ++i;
            if (!readDigits(s, i, 2, ss)) return std::nullopt;
            if (i < s.size() && s[i] == '.') {
                ++i;
                while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
            }
        }
        if (i != s.size() || hh > 23 || mm > 59 || ss > 59) return std::nullopt;
        secs = hh * 3600.0 + mm * 60.0 + ss;
    }
    const auto day = static_cast<double>(daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) -
                                         kSerialEpoch);
    const double t = secs / 86400.0;
    return Date(day >= 0 ? day + t : day - t);
}

// ---- column kinds -----------------------------------------------------------
enum class Kind { Any, Boolean, Integer, Long, Double, String, Date };

Kind kindOfDeclared(const char* declared) {
    if (!declared || !*declared) return Kind::Any;
    const std::string t = upper(declared);
    auto has = [&](const char* w) { return t.find(w) != std::string::npos; };
    if (has("BOOL") || has("BIT") || has("YESNO") || has("LOGICAL")) return Kind::Boolean;
    if (has("DATE") || has("TIME")) return Kind::Date;
    if (has("CHAR") || has("TEXT") || has("CLOB") || has("MEMO") || has("STRING")) return Kind::String;
    if (has("SMALLINT") || has("SHORT") || has("TINYINT") || has("BYTE")) return Kind::Integer;
    if (has("INT") || has("LONG") || has("COUNTER")) return Kind::Long;
    if (has("REAL") || has("DOUB") || has("FLOA") || has("CURRENCY") || has("MONEY") || has("NUM") ||
        has("DEC") || has("SINGLE"))
        return Kind::Double;
    return Kind::Any;
}

std::string columnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

[[noreturn]] void raiseOverflow() { throw NumberedError(ErrOverflow, "Overflow"); }

std::optional<bool> textAsBool(const std::string& t) {
    const std::string l = lowerAscii(t);
    if (l == "1" || l == "-1" || l == "true" || l == "yes") return true;
    if (l == "0" || l == "false" || l == "no") return false;
    return std::nullopt;
}

Variant readValue(sqlite3_stmt* s, int i, Kind kind) {
    const int type = sqlite3_column_type(s, i);
    if (type == SQLITE_NULL) return Null{};
    // An empty text where a number, flag or date belongs (as a table loaded
    // from a text file leaves it) is no value at all.
    if (type == SQLITE_TEXT && kind != Kind::String && kind != Kind::Any && trim(columnText(s, i)).empty())
        return Null{};
    switch (kind) {
        case Kind::Any:
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(s, i);
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                    return static_cast<int32_t>(v);
                return static_cast<double>(v);
            }
            if (type == SQLITE_FLOAT) return sqlite3_column_double(s, i);
            return columnText(s, i);
        case Kind::Long:
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(s, i);
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                    raiseOverflow();
                return static_cast<int32_t>(v);
            }
            if (type == SQLITE_FLOAT) return CLng(sqlite3_column_double(s, i));
            return columnText(s, i);
        case Kind::Integer:
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(s, i);
                if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
                    raiseOverflow();
                return static_cast<int16_t>(v);
            }
            if (type == SQLITE_FLOAT) return CInt(sqlite3_column_double(s, i));
            return columnText(s, i);
        case Kind::Double:
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_column_double(s, i);
            return columnText(s, i);
        case Kind::String: return columnText(s, i);
        case Kind::Boolean:
            if (type == SQLITE_INTEGER) return sqlite3_column_int64(s, i) != 0;
            if (type == SQLITE_FLOAT) return sqlite3_column_double(s, i) != 0.0;
            {
                std::string t = columnText(s, i);
                if (auto b = textAsBool(t)) return *b;
                return t;
            }
        case Kind::Date:
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return Date(sqlite3_column_double(s, i));
            {
                std::string t = columnText(s, i);
                if (auto d = isoToDate(t)) return *d;
                return t;
            }
    }
    return Null{};
}

// A value given to a column of a table, in the column's declared type, as the
// stored files expect an assignment to a field converted.
Variant coerce(const Variant& v, Kind kind) {
    if (v.isEmpty() || v.isNull()) return Null{};
    switch (kind) {
        case Kind::Any: return v;
        case Kind::Boolean: return v.toBool();
        case Kind::Integer: return v.toInt();
        case Kind::Long: return v.toLong();
        case Kind::Double: return v.toDouble();
        case Kind::String: return v.toString();
        case Kind::Date: return v.toDate();
    }
    return v;
}

void bindValue(sqlite3* db, sqlite3_stmt* s, int index, const Variant& v) {
    int rc = SQLITE_OK;
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Empty> || std::is_same_v<T, Null>)
                rc = sqlite3_bind_null(s, index);
            else if constexpr (std::is_same_v<T, bool>)
                rc = sqlite3_bind_int(s, index, x ? 1 : 0);
            else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>)
                rc = sqlite3_bind_int64(s, index, x);
            else if constexpr (std::is_same_v<T, double>)
                rc = sqlite3_bind_double(s, index, x);
            else if constexpr (std::is_same_v<T, std::string>)
                rc = sqlite3_bind_text64(s, index, x.data(), x.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            else if constexpr (std::is_same_v<T, Date>) {
                const std::string iso = dateToIso(x);
                rc = sqlite3_bind_text(s, index, iso.c_str(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
            }
        },
        v.storage());
    if (rc != SQLITE_OK) raiseFrom(db, rc);
}

// ---- a light look at a SELECT: its table, alias and whether rows can be edited
struct Token {
    std::string text;  // unquoted for quoted identifiers
    enum Kind { Word, Quoted, Literal, Punct } kind;
    int depth;
    size_t end;
};

bool isWordByte(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

std::vector<Token> tokenize(std::string_view sql) {
    std::vector<Token> out;
    int depth = 0;
    size_t i = 0;
    const size_t n = sql.size();
    auto quoted = [&](char close, Token::Kind kind) {
        std::string text;
        ++i;
        while (i < n) {
            if (sql[i] == close) {
                if (close != ']' && i + 1 < n && sql[i + 1] == close) {
                    text += close;
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            text += sql[i++];
        }
        out.push_back({std::move(text), kind, depth, i});
    };
    while (i < n) {
        const auto c = static_cast<unsigned char>(sql[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const size_t e = sql.find("*/", i + 2);
            i = e == std::string_view::npos ? n : e + 2;
        } else if (c == '\'') {
            quoted('\'', Token::Literal);
        } else if (c == '"') {
            quoted('"', Token::Quoted);
        } else if (c == '`') {
            quoted('`', Token::Quoted);
        } else if (c == '[') {
            quoted(']', Token::Quoted);
        } else if (isWordByte(c)) {
            const size_t b = i;
            while (i < n && isWordByte(static_cast<unsigned char>(sql[i]))) ++i;
            out.push_back({std::string(sql.substr(b, i - b)), Token::Word, depth, i});
        } else {
            if (c == ')') --depth;
            out.push_back({std::string(1, static_cast<char>(c)), Token::Punct, depth, i + 1});
            if (c == '(') ++depth;
            ++i;
        }
    }
    return out;
}

struct SelectShape {
    std::string table;      // the single table rows can be added to; empty when none
    std::string qualifier;  // what names the table in the statement (its alias or name)
    bool editable = false;  // one row of the result is one row of the table
    size_t fromAt = 0;      // where the rowid column can be put in: before FROM
};

bool isKeyword(const Token& t, std::initializer_list<const char*> words) {
    if (t.kind != Token::Word) return false;
    for (const char* w : words)
        if (plat::sameNoCase(t.text, w)) return true;
    return false;
}

SelectShape shapeOf(std::string_view sql) {
    SelectShape shape;
    const auto toks = tokenize(sql);
    if (toks.empty() || !isKeyword(toks[0], {"SELECT"})) return shape;
    size_t from = 0;
    bool aggregate = false;
    for (size_t k = 1; k < toks.size(); ++k) {
        if (toks[k].depth != 0) continue;
        if (isKeyword(toks[k], {"FROM"})) {
            from = k;
            break;
        }
        if (isKeyword(toks[k], {"COUNT", "SUM", "MIN", "MAX", "AVG", "TOTAL", "GROUP_CONCAT"}) &&
            k + 1 < toks.size() && toks[k + 1].text == "(")
            aggregate = true;
    }
    if (from == 0 || from + 1 >= toks.size()) return shape;
    shape.fromAt = toks[from].end - toks[from].text.size();
    size_t j = from + 1;
    const Token& name = toks[j];
    if (name.kind != Token::Word && name.kind != Token::Quoted) return shape;
    if (name.kind == Token::Word && isKeyword(name, {"SELECT"})) return shape;
    std::string table = name.text;
    ++j;
    if (j < toks.size() && toks[j].text == ".") return shape;  // another schema: not ours
    std::string alias;
    static const std::initializer_list<const char*> clauseWords = {
        "WHERE", "ORDER", "GROUP", "LIMIT", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL",
        "OUTER", "UNION", "INTERSECT", "EXCEPT", "HAVING", "WINDOW", "ON", "USING", "INDEXED", "NOT"};
    if (j < toks.size() && isKeyword(toks[j], {"AS"}) && j + 1 < toks.size()) {
        alias = toks[j + 1].text;
        j += 2;
    } else if (j < toks.size() && (toks[j].kind == Token::Quoted ||
                                   (toks[j].kind == Token::Word && !isKeyword(toks[j], clauseWords)))) {
        alias = toks[j].text;
        ++j;
    }
    // A comma names another table only in the FROM list, not in the clauses
    // after it ("ORDER BY a, b").
    bool fromList = true;
    for (size_t k = j; k < toks.size(); ++k) {
        if (toks[k].depth != 0) continue;
        if (isKeyword(toks[k], {"WHERE", "GROUP", "ORDER", "LIMIT", "HAVING", "WINDOW"})) fromList = false;
        if ((fromList && toks[k].text == ",") ||
            isKeyword(toks[k], {"JOIN", "NATURAL", "CROSS", "UNION", "INTERSECT", "EXCEPT"}))
            return shape;  // more than one table
        if (isKeyword(toks[k], {"GROUP", "HAVING", "WINDOW"})) aggregate = true;
    }
    if (aggregate) return shape;
    shape.table = table;
    shape.qualifier = alias.empty() ? table : alias;
    const bool distinct = toks.size() > 1 && isKeyword(toks[1], {"DISTINCT", "DISTINCTROW", "ALL"});
    shape.editable = !distinct;
    return shape;
}

// "DELETE * FROM t", as the programs' statements write it, is "DELETE FROM t".
std::string normalised(const std::string& sql) {
    const auto toks = tokenize(sql);
    if (toks.size() >= 3 && isKeyword(toks[0], {"DELETE"}) && toks[1].text == "*" &&
        toks[1].kind == Token::Punct && isKeyword(toks[2], {"FROM"})) {
        std::string s = sql;
        s.erase(toks[1].end - 1, 1);
        return s;
    }
    return sql;
}

constexpr const char* kRowidColumn = "__varnel_rowid";

}  // namespace

// ---- a wait for another program's lock --------------------------------------
namespace {
// The file this thread waits for while the wait's notice runs (the program's
// events among it); empty when none. SQLite forbids using the waiting
// connection from inside its wait, and any other connection of the program
// would wait for the program's own lock: nothing is started on any connection
// of the thread until the wait is over.
thread_local std::string waitingFor;

void refuseInsideAWait() {
    if (waitingFor.empty()) return;
    raiseOwn(ErrGeneral, "התוכנית ממתינה לקובץ הנתונים " + fs::path(waitingFor).filename().string() +
                             ", שתוכנה אחרת משתמשת בו. פעולה על קובץ נתונים אינה מתחילה לפני שההמתנה "
                             "מסתיימת; הפעולה לא בוצעה ודבר לא נכתב.");
}
}  // namespace

// ---- the connection -----------------------------------------------------------
struct Database::Impl {
    sqlite3* db = nullptr;
    fs::path path;
    bool readOnly = false;
    // The file was found in write-ahead-log mode: it is brought back to the
    // rollback journal before the first change, not at the open, so that a
    // file is looked at before anything is written into it.
    bool leaveLog = false;
    // Where the connection reads copies of the file and its log: a folder of
    // its own, removed when the connection closes (empty when none).
    fs::path privateFolder;
    int depth = 0;  // open transactions (the outer one and its savepoints)
    std::unordered_map<std::string, sqlite3_stmt*> cache;
    // How long the connection waits for another program's lock, and when the
    // wait under way began.
    std::chrono::milliseconds busyWait{0};
    std::chrono::steady_clock::time_point waitStarted;
    // A failure of the wait's notice, raised by the statement that waited.
    std::exception_ptr failedInTheWait;
    // A transaction's changes reached the file (told by SQLite at each commit).
    bool committed = false;
    // The transaction under way has written the file's first page into its
    // journal (keepFirstPage); cleared when it ends. With it, the rows the
    // connection had changed then, and whether a statement since may have
    // changed anything but rows (the layout, a temporary table, the header).
    bool firstPageKept = false;
    sqlite3_int64 changesAtFirstPage = 0;
    bool otherChanges = false;

    ~Impl() { closeNow(); }

    void closeNow() {
        for (auto& [sql, stmt] : cache) sqlite3_finalize(stmt);
        cache.clear();
        if (db) {
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db);
            db = nullptr;
        }
        depth = 0;
        if (!privateFolder.empty()) {
            std::error_code ec;
            fs::remove_all(privateFolder, ec);
            privateFolder.clear();
        }
    }

    sqlite3* live() const {
        if (!db) raiseOwn(ErrObjectInvalid, "Object invalid or no longer set.");
        return db;
    }

    // A prepared statement for `sql`, kept for the next use of the same text.
    // Only one statement is accepted, so no text can smuggle in a second.
    // (A full cache is emptied here: no caller holds a kept statement while
    // preparing another.)
    // A statement that failed: what SQLite says, or what failed in its wait.
    [[noreturn]] void fail(int rc) {
        if (failedInTheWait) {
            std::exception_ptr e = std::exchange(failedInTheWait, nullptr);
            std::rethrow_exception(e);
        }
        raiseFrom(db, rc);
    }

    sqlite3_stmt* prepare(const std::string& sql, bool keep = true) {
        refuseInsideAWait();
        sqlite3* h = live();
        if (keep) {
            if (auto it = cache.find(sql); it != cache.end()) {
                if (leaveLog && !sqlite3_stmt_readonly(it->second)) beforeWriting();
                if (!sqlite3_stmt_readonly(it->second)) aboutToChange(it->second);
                return it->second;
            }
        }
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(h, sql.c_str(), static_cast<int>(sql.size()) + 1, &stmt, &tail);
        if (rc != SQLITE_OK) fail(rc);
        if (!stmt) raiseOwn(ErrGeneral, "The statement is empty.");
        if (tail && *tail) {
            sqlite3_stmt* more = nullptr;
            rc = sqlite3_prepare_v2(h, tail, -1, &more, nullptr);
            sqlite3_finalize(more);
            if (rc != SQLITE_OK || more) {
                sqlite3_finalize(stmt);
                raiseOwn(ErrGeneral, "Characters found after end of SQL statement.");
            }
        }
        if (keep) {
            if (cache.size() >= 64) {
                for (auto& [text, old] : cache) sqlite3_finalize(old);
                cache.clear();
            }
            cache.emplace(sql, stmt);
        }
        if (leaveLog && !sqlite3_stmt_readonly(stmt)) beforeWriting();
        if (!sqlite3_stmt_readonly(stmt)) aboutToChange(stmt);
        return stmt;
    }

    // Before a statement that may change the file runs.
    void aboutToChange(sqlite3_stmt* stmt);

    // A number the file's header holds, read through a pragma.
    sqlite3_int64 headerValue(const char* pragma) {
        sqlite3_stmt* read = nullptr;
        int rc = sqlite3_prepare_v2(db, pragma, -1, &read, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(read);
        const sqlite3_int64 value = rc == SQLITE_ROW ? sqlite3_column_int64(read, 0) : 0;
        sqlite3_finalize(read);
        if (rc != SQLITE_ROW) {
            followAutocommit();
            fail(rc);
        }
        return value;
    }

    // The transaction changed nothing but the first page it wrote back as it
    // was (it ran only changes of rows, and none changed a row, in any
    // database of the connection): ended without a commit, the file stays
    // byte for byte as it was (a start that saves nothing changes nothing).
    bool changedNothing() const {
        return firstPageKept && !otherChanges && sqlite3_total_changes64(db) == changesAtFirstPage;
    }

    // Before the first change of a transaction: the file's first page is
    // written into the journal before any other, by setting a field of the
    // file's header (the number kept for the user's version) to the value it
    // has. The page holds the count of the file's changes, by which the next
    // start tells that a journal left by a save cut short is the file's own
    // (judgeJournal), also where the save had written pages before its end.
    // Outside a transaction there is nothing to do: a change made on its own
    // runs in a transaction of the layer's (OwnTransaction), which calls this.
    void keepFirstPage() {
        if (firstPageKept || readOnly || !db || sqlite3_get_autocommit(db)) return;
        const sqlite3_int64 value = headerValue("PRAGMA user_version");
        // A pragma takes no bound parameters; the value is a number the file
        // itself holds, written back as it is.
        run(("PRAGMA user_version = " + std::to_string(value)).c_str());
        firstPageKept = true;
        otherChanges = false;
        changesAtFirstPage = sqlite3_total_changes64(db);
        giveIdentity();
    }

    // A file that has no identity of its own yet gets one with the first page
    // of its first save: the random number its journal was begun with (which
    // the journal keeps in its header), so that a journal of that save left
    // beside the file still proves the file's own (judgeHeldJournal). It is
    // written only into a save that goes on to change the file: a save that
    // changes nothing is not committed, and the file keeps no identity.
    void giveIdentity();

    // Called before a change outside a transaction, or before a transaction
    // that writes begins. Several programs share the files: the rollback
    // journal is used. Leaving the log needs the file to itself; when another
    // program holds it, the file is used as it is.
    void beforeWriting() {
        if (!leaveLog || !db || !sqlite3_get_autocommit(db)) return;
        leaveLog = false;
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }

    void bindAll(sqlite3_stmt* stmt, const Params& params) {
        const int wanted = sqlite3_bind_parameter_count(stmt);
        if (static_cast<size_t>(wanted) != params.size()) {
            throw DbError(ErrTooFewParameters, "Wrong number of parameters. Expected " + std::to_string(wanted) +
                                                   ", given " + std::to_string(params.size()) + ".");
        }
        for (size_t k = 0; k < params.size(); ++k) bindValue(db, stmt, static_cast<int>(k) + 1, params[k]);
    }

    // A failure may have ended the transaction inside SQLite; follow it.
    void followAutocommit() {
        if (db && depth > 0 && sqlite3_get_autocommit(db)) depth = 0;
    }

    void run(const char* sql) {
        refuseInsideAWait();
        char* err = nullptr;
        const int rc = sqlite3_exec(live(), sql, nullptr, nullptr, &err);
        sqlite3_free(err);
        if (rc != SQLITE_OK) {
            followAutocommit();
            fail(rc);
        }
    }
};

namespace {

// Resets a statement when its use ends, so it holds no lock and no values.
struct StatementUse {
    sqlite3_stmt* stmt;
    bool owned;
    ~StatementUse() {
        if (owned) {
            sqlite3_finalize(stmt);
        } else {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

struct TableColumn {
    std::string name;
    Kind kind;
};

// Whether a statement is a change of rows or of the layout (the statements
// that may run inside a transaction), by its first word.
bool firstWordIs(sqlite3_stmt* stmt, std::initializer_list<const char*> words) {
    const char* sql = sqlite3_sql(stmt);
    if (!sql) return false;
    const auto toks = tokenize(sql);
    return !toks.empty() && isKeyword(toks[0], words);
}

bool isAChange(sqlite3_stmt* stmt) {
    return firstWordIs(stmt, {"INSERT", "UPDATE", "DELETE", "REPLACE", "CREATE", "DROP", "ALTER", "WITH"});
}

// A change of rows alone, which sqlite3_total_changes64 counts.
bool changesRowsAlone(sqlite3_stmt* stmt) { return firstWordIs(stmt, {"INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"}); }

}  // namespace

void Database::Impl::aboutToChange(sqlite3_stmt* stmt) {
    keepFirstPage();
    // What changes anything but rows (the layout, a temporary table, a field
    // of the header, a rebuilt index) is always committed.
    if (!changesRowsAlone(stmt)) otherChanges = true;
}

namespace {

// A change made outside any transaction runs in a transaction of its own, as
// it would in SQLite, begun here so that its journal too holds the file's
// first page before any other (keepFirstPage). Rolled back when left without
// commit (the change failed).
class OwnTransaction {
public:
    OwnTransaction(Database::Impl& d, sqlite3_stmt* stmt) : d_(d) {
        if (d.readOnly || !d.db || !sqlite3_get_autocommit(d.db) || sqlite3_stmt_readonly(stmt) || !isAChange(stmt))
            return;
        d.firstPageKept = false;
        d.run("BEGIN IMMEDIATE");
        open_ = true;
        try {
            d.aboutToChange(stmt);
        } catch (...) {
            end("ROLLBACK");
            throw;
        }
    }
    ~OwnTransaction() {
        if (open_) end("ROLLBACK");
    }
    void commit() {
        if (!open_) return;
        // A commit that fails is rolled back on leaving.
        d_.run(d_.changedNothing() ? "ROLLBACK" : "COMMIT");
        open_ = false;
    }
    OwnTransaction(const OwnTransaction&) = delete;
    OwnTransaction& operator=(const OwnTransaction&) = delete;

private:
    void end(const char* how) {
        open_ = false;
        if (d_.db && !sqlite3_get_autocommit(d_.db)) sqlite3_exec(d_.db, how, nullptr, nullptr, nullptr);
    }
    Database::Impl& d_;
    bool open_ = false;
};

}  // namespace

// ---- the record set -----------------------------------------------------------
struct Recordset::Impl {
    std::shared_ptr<Database::Impl> db;
    std::vector<std::string> names;
    std::vector<Kind> kinds;
    std::unordered_map<std::string, size_t> index;  // lower-case name -> first column of that name
    std::vector<std::vector<Variant>> rows;
    // Stored values that no value of their column's type can hold (a number
    // beyond the range of a Long or Integer column): (row, column) -> the error
    // that reading them raises. The rest of the row reads as usual.
    std::map<std::pair<size_t, size_t>, NumberedError> unreadable;
    std::vector<int64_t> rowids;  // empty when rows cannot be edited
    size_t pos = 0;

    std::string table;
    bool haveTableColumns = false;
    std::unordered_map<std::string, TableColumn> tableColumns;  // lower-case name -> column

    enum class Mode { None, Adding, Editing } mode = Mode::None;
    std::vector<std::pair<std::string, Variant>> pending;  // canonical column name, value

    std::optional<size_t> find(std::string_view column) const {
        auto it = index.find(lowerAscii(column));
        if (it != index.end()) return it->second;
        // A qualified name ("t.col"), as the programs' queries name columns.
        const size_t dot = column.rfind('.');
        if (dot != std::string_view::npos) {
            it = index.find(lowerAscii(column.substr(dot + 1)));
            if (it != index.end()) return it->second;
        }
        return std::nullopt;
    }

    void loadTableColumns() {
        if (haveTableColumns) return;
        sqlite3_stmt* stmt = db->prepare("SELECT name, type FROM pragma_table_info(?)");
        StatementUse use{stmt, false};
        bindValue(db->db, stmt, 1, Variant(table));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string name = columnText(stmt, 0);
            const Kind k = kindOfDeclared(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
            tableColumns.emplace(lowerAscii(name), TableColumn{name, k});
        }
        if (rc != SQLITE_DONE) db->fail(rc);
        haveTableColumns = true;
    }

    const TableColumn* tableColumn(std::string_view column) {
        loadTableColumns();
        auto it = tableColumns.find(lowerAscii(column));
        if (it == tableColumns.end()) {
            const size_t dot = column.rfind('.');
            if (dot != std::string_view::npos) it = tableColumns.find(lowerAscii(column.substr(dot + 1)));
        }
        return it == tableColumns.end() ? nullptr : &it->second;
    }

    const Variant* pendingValue(std::string_view column) const {
        for (const auto& [name, value] : pending)
            if (plat::sameNoCase(name, column)) return &value;
        return nullptr;
    }

    bool editable() const { return !table.empty() && rowids.size() == rows.size() && !names.empty(); }
};

Recordset::Recordset(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

bool Recordset::eof() const { return impl_->pos >= impl_->rows.size(); }

void Recordset::moveNext() {
    if (eof()) raiseNoCurrentRecord();
    impl_->mode = Impl::Mode::None;
    impl_->pending.clear();
    ++impl_->pos;
}

void Recordset::moveFirst() {
    impl_->mode = Impl::Mode::None;
    impl_->pending.clear();
    impl_->pos = 0;
}

size_t Recordset::recordCount() const { return impl_->rows.size(); }
size_t Recordset::fieldCount() const { return impl_->names.size(); }

std::string Recordset::fieldName(size_t i) const {
    if (i >= impl_->names.size()) raiseItemNotFound();
    return impl_->names[i];
}

Variant Recordset::field(size_t i) const {
    if (i >= impl_->names.size()) raiseItemNotFound();
    if (impl_->mode != Impl::Mode::None) {
        if (const Variant* v = impl_->pendingValue(impl_->names[i])) return *v;
        if (impl_->mode == Impl::Mode::Adding) return Null{};
    }
    if (eof()) raiseNoCurrentRecord();
    if (!impl_->unreadable.empty())
        if (auto it = impl_->unreadable.find({impl_->pos, i}); it != impl_->unreadable.end()) throw it->second;
    return impl_->rows[impl_->pos][i];
}

bool Recordset::has(std::string_view column) const {
    if (impl_->find(column)) return true;
    return impl_->mode != Impl::Mode::None && impl_->tableColumn(column) != nullptr;
}

Variant Recordset::get(std::string_view column) const {
    if (auto i = impl_->find(column)) return field(*i);
    if (impl_->mode != Impl::Mode::None && impl_->tableColumn(column)) {
        if (const Variant* v = impl_->pendingValue(column)) return *v;
        if (impl_->mode == Impl::Mode::Adding) return Null{};
    }
    raiseItemNotFound(column, impl_->table);
}

void Recordset::set(std::string_view column, const Variant& value) {
    if (impl_->mode == Impl::Mode::None)
        raiseOwn(ErrNoAddNewOrEdit, "Update or CancelUpdate without AddNew or Edit.");
    const TableColumn* col = impl_->tableColumn(column);
    if (!col) raiseItemNotFound(column, impl_->table);
    Variant v = coerce(value, col->kind);
    for (auto& [name, old] : impl_->pending) {
        if (name == col->name) {
            old = std::move(v);
            return;
        }
    }
    impl_->pending.emplace_back(col->name, std::move(v));
}

void Recordset::addNew() {
    if (impl_->table.empty())
        raiseOwn(ErrReadOnly, "Cannot update. Database or object is read-only.");
    impl_->db->live();
    impl_->mode = Impl::Mode::Adding;
    impl_->pending.clear();
}

void Recordset::edit() {
    if (!impl_->editable()) raiseOwn(ErrReadOnly, "Cannot update. Database or object is read-only.");
    if (eof()) raiseNoCurrentRecord();
    impl_->db->live();
    impl_->mode = Impl::Mode::Editing;
    impl_->pending.clear();
}

void Recordset::update() {
    Impl& r = *impl_;
    if (r.mode == Impl::Mode::None)
        raiseOwn(ErrNoAddNewOrEdit, "Update or CancelUpdate without AddNew or Edit.");
    Database::Impl& d = *r.db;
    std::string sql;
    Params params;
    if (r.mode == Impl::Mode::Adding) {
        if (r.pending.empty()) {
            sql = "INSERT INTO " + quoteIdent(r.table) + " DEFAULT VALUES";
        } else {
            std::string cols, marks;
            for (const auto& [name, value] : r.pending) {
                if (!cols.empty()) {
                    cols += ", ";
                    marks += ", ";
                }
                cols += quoteIdent(name);
                marks += "?";
                params.push_back(value);
            }
            sql = "INSERT INTO " + quoteIdent(r.table) + " (" + cols + ") VALUES (" + marks + ")";
        }
    } else {
        if (eof()) raiseNoCurrentRecord();
        if (!r.pending.empty()) {
            std::string sets;
            for (const auto& [name, value] : r.pending) {
                if (!sets.empty()) sets += ", ";
                sets += quoteIdent(name) + " = ?";
                params.push_back(value);
            }
            sql = "UPDATE " + quoteIdent(r.table) + " SET " + sets + " WHERE rowid = ?";
        }
    }
    if (!sql.empty()) {
        sqlite3_stmt* stmt = d.prepare(sql, false);
        StatementUse use{stmt, true};
        for (size_t k = 0; k < params.size(); ++k) bindValue(d.db, stmt, static_cast<int>(k) + 1, params[k]);
        if (r.mode == Impl::Mode::Editing)
            sqlite3_bind_int64(stmt, static_cast<int>(params.size()) + 1, r.rowids[r.pos]);
        OwnTransaction own(d, stmt);
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            d.followAutocommit();
            d.fail(rc);
        }
        const bool changed = sqlite3_changes(d.db) != 0;
        sqlite3_reset(stmt);
        own.commit();
        if (r.mode == Impl::Mode::Editing) {
            if (!changed) raiseOwn(ErrRecordDeleted, "Record is deleted.");
            auto& row = r.rows[r.pos];
            for (const auto& [name, value] : r.pending)
                if (auto i = r.find(name)) row[*i] = value;
        }
    }
    r.mode = Impl::Mode::None;
    r.pending.clear();
}

void Recordset::cancelUpdate() {
    impl_->mode = Impl::Mode::None;
    impl_->pending.clear();
}

void Recordset::deleteCurrent() {
    Impl& r = *impl_;
    if (!r.editable()) raiseOwn(ErrReadOnly, "Cannot update. Database or object is read-only.");
    if (eof()) raiseNoCurrentRecord();
    Database::Impl& d = *r.db;
    sqlite3_stmt* stmt = d.prepare("DELETE FROM " + quoteIdent(r.table) + " WHERE rowid = ?");
    StatementUse use{stmt, false};
    sqlite3_bind_int64(stmt, 1, r.rowids[r.pos]);
    OwnTransaction own(d, stmt);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        d.followAutocommit();
        d.fail(rc);
    }
    sqlite3_reset(stmt);
    own.commit();
    r.rows.erase(r.rows.begin() + static_cast<std::ptrdiff_t>(r.pos));
    r.rowids.erase(r.rowids.begin() + static_cast<std::ptrdiff_t>(r.pos));
    r.mode = Impl::Mode::None;
    r.pending.clear();
}

const std::string& Recordset::table() const { return impl_->table; }

// ---- Database ---------------------------------------------------------------
namespace {

// The connection of a Database that may have been moved from.
Database::Impl& checked(const std::shared_ptr<Database::Impl>& impl) {
    if (!impl) raiseOwn(ErrObjectInvalid, "Object invalid or no longer set.");
    return *impl;
}

// 30 seconds, or VARNEL_BUSY_WAIT_MS of the environment (tests of whole
// programs shorten it).
int64_t initialBusyWait() {
    if (const char* env = std::getenv("VARNEL_BUSY_WAIT_MS"); env && *env) {
        char* end = nullptr;
        const long long ms = std::strtoll(env, &end, 10);
        if (end && *end == '\0' && ms >= 0) return ms;
    }
    return 30'000;
}

std::atomic<int64_t> busyWaitMs{initialBusyWait()};

std::chrono::milliseconds busyWait() { return std::chrono::milliseconds(busyWaitMs.load()); }

// Called by SQLite while another program holds the file (`count` times before
// in this wait): waits a little and tries again, until the connection's wait
// is over. The wait is told from its first moment, with the file it is for.
int waitForTheOtherProgram(void* connection, int count) {
    auto& impl = *static_cast<Database::Impl*>(connection);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) impl.waitStarted = now;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - impl.waitStarted);
    if (waited >= impl.busyWait) return 0;
    // The notice may run the program's events: nothing started from them
    // runs on a connection (refuseInsideAWait). What fails in it ends the wait
    // and is raised by the statement that waited.
    // The thread is marked as waiting only while the notice runs, and
    // unmarked however the notice ends: a mark left behind would refuse
    // every later statement of the program.
    struct Marked {
        std::string before;
        explicit Marked(const std::string& file) : before(std::exchange(waitingFor, file)) {}
        ~Marked() { waitingFor = std::move(before); }
        Marked(const Marked&) = delete;
        Marked& operator=(const Marked&) = delete;
    };
    try {
        const Marked marked(impl.path.string());
        sys::FileWait::note(impl.path.string(), waited);
    } catch (...) {
        impl.failedInTheWait = std::current_exception();
        return 0;
    }
    std::this_thread::sleep_for(std::min(std::chrono::milliseconds(20), impl.busyWait - waited));
    return 1;
}

// The URI of a file to be read as it stands: every character but the plain
// ones of a path written as %XX.
std::string asItStandsUri(const fs::path& file) {
    static const char* const hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '.' || c == '_' || c == '-' || c == '~';
        if (plain) uri += static_cast<char>(c);
        else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// ---- what lies beside the file the library opens --------------------------------
// The database library follows a link under the file's name and keeps the
// journal, the log and the log's shared memory beside the file the link leads
// to. Every rule about a file's companions looks there: beside the link they
// would be no companions of the file at all. (A link among the folders of the
// path leads to the same folder either way.)
fs::path openedFile(const fs::path& file) {
    fs::path at = file;
    for (int links = 0; links < 40; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at;
}

// A companion of the file (its "-journal", "-wal" or "-shm"), where the
// library keeps it.
fs::path companion(const fs::path& file, std::string_view suffix) {
    return fs::path(openedFile(file).string() + std::string(suffix));
}

CompanionLookHook& companionLookHook() {
    static CompanionLookHook hook;
    return hook;
}

// A companion was found where it was looked for and is about to be read.
void lookedAt(const fs::path& companion) {
    if (companionLookHook()) companionLookHook()(companion);
}

// ---- reading a database file beside the connections to it ----------------------
// A process's locks on a file go with the first of its descriptors of that
// file to close, whichever connection took them: a file opened and closed
// directly here would drop the locks this program's own connections hold on
// it, and another program could then write into a save under way. So a
// database file is opened only through SQLite's own file layer, which knows
// this process's connections to it, keeps their locks and closes the
// descriptor only once they are done.
class DatabaseFile {
public:
    explicit DatabaseFile(const fs::path& file) {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs) return;
        file_ = static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile));
        if (!file_) return;
        std::memset(file_, 0, static_cast<size_t>(vfs->szOsFile));
        // The layer keeps the name for as long as the file is open; it is
        // laid out as a connection's name, with its (empty) parameters after it.
        // The file the library opens under the name (a link followed).
        name_ = sqlite3_create_filename(openedFile(file).c_str(), "", "", 0, nullptr);
        if (!name_) return;
        int got = 0;
        open_ = vfs->xOpen(vfs, name_, file_, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &got) == SQLITE_OK;
        if (!open_ && file_->pMethods) file_->pMethods->xClose(file_);
    }
    ~DatabaseFile() {
        if (open_) {
            if (lock_ != SQLITE_LOCK_NONE) file_->pMethods->xUnlock(file_, SQLITE_LOCK_NONE);
            file_->pMethods->xClose(file_);
        }
        sqlite3_free(file_);
        sqlite3_free_filename(name_);
    }
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    bool opened() const { return open_; }
    int64_t size() const {
        sqlite3_int64 n = 0;
        return open_ && file_->pMethods->xFileSize(file_, &n) == SQLITE_OK ? n : -1;
    }
    // Reads `n` bytes at `at`; false when the file holds fewer.
    bool read(void* into, size_t n, uint64_t at) const {
        return open_ && file_->pMethods->xRead(file_, into, static_cast<int>(n), static_cast<sqlite3_int64>(at)) ==
                            SQLITE_OK;
    }
    // Holds the file as a connection reading it does, when no save is under
    // way: no connection, of this program or another, can then finish a save,
    // start one (it would first have to play the journal) or play a journal
    // into the file until this one lets go. False when a save is under way or
    // finishing: the journal beside the file is then that save's.
    bool holdAgainstSaves() {
        if (!open_ || file_->pMethods->xLock(file_, SQLITE_LOCK_SHARED) != SQLITE_OK) return false;
        lock_ = SQLITE_LOCK_SHARED;
        int reserved = 0;
        return file_->pMethods->xCheckReservedLock(file_, &reserved) == SQLITE_OK && reserved == 0;
    }

private:
    sqlite3_file* file_ = nullptr;
    sqlite3_filename name_ = nullptr;
    bool open_ = false;
    int lock_ = SQLITE_LOCK_NONE;
};

// The file's header (its first 100 bytes); none when the file is no database.
std::optional<std::array<unsigned char, 100>> headerOf(const DatabaseFile& f) {
    std::array<unsigned char, 100> head{};
    if (!f.read(head.data(), head.size(), 0) || std::memcmp(head.data(), "SQLite format 3", 16) != 0)
        return std::nullopt;
    return head;
}

std::optional<std::array<unsigned char, 100>> headerOf(const fs::path& file) {
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return headerOf(DatabaseFile(file));
}

// The file's header says it is kept in write-ahead-log mode.
bool inLogMode(const fs::path& file) {
    const auto head = headerOf(file);
    return head && ((*head)[18] == 2 || (*head)[19] == 2);
}

// ---- whose a rollback journal is ----------------------------------------------
// A save writes, before it changes a page of the file, the page as it was into
// the journal beside the file; a save cut short leaves the journal, and the
// next open plays it back into the file. The journal does not say whose it
// is: a journal of another database, or of this file before a backup was put
// back over it, would be played into the file just the same and mix two
// files into one. So a journal is looked at before anything plays it.

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Reads `n` bytes at `at`; false when the file holds fewer.
bool readAt(int fd, void* into, size_t n, uint64_t at) {
    auto* p = static_cast<char*>(into);
    while (n > 0) {
        const ssize_t got = ::pread(fd, p, n, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<size_t>(got);
        at += static_cast<uint64_t>(got);
    }
    return true;
}

struct OpenedFile {
    int fd = -1;
    explicit OpenedFile(const fs::path& p) : fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenedFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenedFile(OpenedFile&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
};

// Whether the name still leads to the file a look found there (the same file,
// not another put under the name since).
bool stillThere(const fs::path& p, const struct stat& found) {
    struct stat now{};
    return ::lstat(p.c_str(), &now) == 0 && now.st_dev == found.st_dev && now.st_ino == found.st_ino;
}

// How often a journal or a log is looked at again where another program keeps
// changing it between a look and the reading. Past that, the other program is
// at work on the file all along: the file is busy, as in the middle of its
// save.
constexpr int kLooks = 20;

[[noreturn]] void raiseChangingAtEveryLook(const fs::path& file) {
    throw DbError(ErrLocked, "database is locked", SQLITE_BUSY, file);
}

enum class JournalIs {
    None,      // no journal that any open would play
    Own,       // the file's own, left by a save cut short: rolled back
    Stranger,  // not the file's own: never played into it
};

constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

bool validPageSize(uint32_t n) { return n >= 512 && n <= 65536 && (n & (n - 1)) == 0; }

// The journal's copy of the file's first page as it was when the save began,
// with the page size the journal was written with; none when the journal
// holds no sound copy of it (a copy whose checksum fails is never played).
struct FirstPage {
    uint32_t pageSize = 0;
    std::optional<std::vector<unsigned char>> page;
    bool sound = false;  // a header that SQLite would play
    uint32_t nonce = 0;  // the random number the journal was begun with
};

// The page size a database header gives (bytes 16 and 17; 1 stands for 64 KiB).
uint32_t pageSizeIn(const unsigned char* header) {
    const uint32_t n = (uint32_t{header[16]} << 8) | header[17];
    return n == 1 ? 65536 : n;
}

// A file's identity in its header (the number kept for the application, at
// byte 68); 0 where the file has none yet.
constexpr size_t kIdentityAt = 68;

// The identity a file's first save gives it: the random number its journal
// was begun with (never 0, which stands for none).
uint32_t identityFromNonce(uint32_t nonce) { return nonce != 0 ? nonce : 0x564c5831u; }

// A journal's header: the random number it was begun with, its sector and
// its page size, as SQLite writes it when it opens the journal (the first 8
// bytes, its mark, and the count of its records are written at the save's
// first sync). None when the size of the sector or the page is no size SQLite
// writes.
struct JournalHeader {
    uint32_t nonce, sector, pageSize;
};

std::optional<JournalHeader> journalHeader(const unsigned char (&head)[28]) {
    const uint32_t sector = bigEndian32(head + 20), pageSize = bigEndian32(head + 24);
    if (!validPageSize(pageSize) || sector < 32 || sector > 65536 || (sector & (sector - 1)) != 0) return std::nullopt;
    return JournalHeader{bigEndian32(head + 12), sector, pageSize};
}

FirstPage firstPageInJournal(int fd, uint64_t size) {
    FirstPage out;
    unsigned char head[28];
    if (!readAt(fd, head, sizeof head, 0) || std::memcmp(head, kJournalMagic, 8) != 0) return out;
    const auto header = journalHeader(head);
    if (!header) return out;
    const uint32_t sector = header->sector, pageSize = header->pageSize;
    out.pageSize = pageSize;
    out.nonce = header->nonce;
    out.sound = true;
    const uint64_t record = 4 + uint64_t{pageSize} + 4;
    std::vector<unsigned char> page(pageSize);
    // Segment after segment: a header at a sector's start, then its records.
    for (uint64_t at = 0; at + sector <= size;) {
        unsigned char h[28];
        if (!readAt(fd, h, sizeof h, at) || std::memcmp(h, kJournalMagic, 8) != 0) break;
        uint32_t records = bigEndian32(h + 8);
        const uint32_t nonce = bigEndian32(h + 12);
        uint64_t pos = at + sector;
        if (records == 0xFFFFFFFFu) records = static_cast<uint32_t>((size - pos) / record);
        bool whole = true;
        for (uint32_t r = 0; r < records; ++r, pos += record) {
            unsigned char number[4], sum[4];
            if (!readAt(fd, number, 4, pos) || !readAt(fd, page.data(), pageSize, pos + 4) ||
                !readAt(fd, sum, 4, pos + 4 + pageSize)) {
                whole = false;
                break;
            }
            uint32_t checksum = nonce;
            for (int64_t i = static_cast<int64_t>(pageSize) - 200; i > 0; i -= 200) checksum += page[static_cast<size_t>(i)];
            if (checksum != bigEndian32(sum)) {  // where playing stops
                whole = false;
                break;
            }
            if (bigEndian32(number) == 1) {
                out.page = page;
                return out;
            }
        }
        if (!whole || records == 0) break;
        at = (pos + sector - 1) / sector * sector;
    }
    return out;
}

// A journal that is there but cannot be read (the user may not read it): whose
// it is cannot be told, so nothing plays it, and the user is told that, naming
// the journal and the cause; it is never called another file's. Permission is
// asked for only where it was refused.
[[noreturn]] void raiseUnreadableJournal(const fs::path& file, const fs::path& journal, int error) {
    const bool refused = error == EACCES || error == EPERM;
    const std::string cause =
        refused ? "אין למשתמש הרשאה לקרוא אותו" : std::string("לא ניתן לפתוח אותו (") + std::strerror(error) + ")";
    raiseOwn(ErrCannotOpen, "ליד הקובץ " + sys::isolatedPath(file) + " נמצא יומן של שמירה שנקטעה, " +
                                sys::isolatedPath(journal) + ", ו" + cause + ". הקובץ לא נקרא ודבר לא שונה בו; " +
                                (refused ? "יש לתת למשתמש הרשאה לקרוא ולכתוב את היומן ואת הקובץ, ולהפעיל את "
                                           "התוכנית מחדש."
                                         : "יש להפעיל את התוכנית מחדש."));
}

// A journal an open would play, opened: it is read through this one
// descriptor, whatever stands under its name since.
struct JournalFound {
    OpenedFile journal;
    uint64_t size = 0;
};

// What an open would make of the journal alone: none, when no open would play
// it; a stranger, when it is no journal at all. Otherwise the journal, opened.
//
// Until the file is held against saves, another program may finish its save,
// or roll the journal back, at any moment: it removes the journal, or empties
// it (a program that keeps its journal). A journal gone between the look that
// found it and its opening, another file under its name since, or one emptied
// before it is read, is looked at again, and what stands there then is judged
// (nothing: no journal, as when the first look finds none). Only the very
// journal the look found is told to be unreadable.
std::variant<JournalIs, JournalFound> journalToPlay(const fs::path& file, const fs::path& journal) {
    for (int look = 0; look < kLooks; ++look) {
        struct stat js{};
        if (::lstat(journal.c_str(), &js) != 0) return JournalIs::None;
        // A link, a folder or a pipe under the journal's name is no journal of
        // the file's.
        if (!S_ISREG(js.st_mode)) return JournalIs::Stranger;
        if (js.st_size == 0) return JournalIs::None;
        lookedAt(journal);
        OpenedFile j(journal);
        if (j.fd < 0) {
            const int error = errno;
            if (stillThere(journal, js)) raiseUnreadableJournal(file, journal, error);
            continue;
        }
        struct stat opened{};
        if (::fstat(j.fd, &opened) != 0 || opened.st_dev != js.st_dev || opened.st_ino != js.st_ino) continue;
        unsigned char first = 0;
        if (!readAt(j.fd, &first, 1, 0)) {
            if (::fstat(j.fd, &opened) == 0 && opened.st_size == 0) continue;
            return JournalIs::Stranger;
        }
        // A journal whose header was never written (a save stopped before it
        // had changed anything) is played by no open.
        if (first == 0) return JournalIs::None;
        return JournalFound{std::move(j), static_cast<uint64_t>(opened.st_size)};
    }
    raiseChangingAtEveryLook(file);
}

// The journal judged with the file held against saves (holdAgainstSaves): no
// save can write the journal, delete it or change the file meanwhile.
//
// Every save of the family writes the file's first page into its journal
// before any other (keepFirstPage), and SQLite itself does so before the
// journal of any save reaches the disk at its commit. That page holds the
// count of the file's changes and the file's identity: the journal keeps them
// as they were when its save began. The file holds the same page (the save had
// not written it yet), or a count one more (the save had written it: the page
// size too may then be another, where the save was a copy of another database
// into the file, which is read with the journal's own). That is the file's own
// journal, whatever else the file holds or lacks (an old fault of its own is no
// sign of another's journal), and it is played as it is: nothing is copied or
// tried first, so neither the room in the temporary folder nor the size of the
// file has a say.
//
// The count alone tells no file from another: every file laid out from one
// template starts with the same count, and two files saved as often have the
// same. So a journal whose page carries an identity is the file's only where
// the file carries the same (a copy of the file keeps it, and is told by the
// count). A journal of a save that found no identity carries none: where the
// file has one, that save gave it (it wrote the first page) and it is the
// number the journal was begun with; where neither has one (a file and a
// journal of an older version), the count alone tells, as it always did. Any
// other count is another database's, or a copy of the file from before or
// after. A journal without the first page was left by a save of another
// program that wrote pages before it came to the first; played into a file
// put back from a backup, it would mix two versions of the file, and a trial
// copy would read whole all the same: it is never played.
JournalIs judgeHeldJournal(const DatabaseFile& f, const fs::path& file, const fs::path& journal) {
    const auto toPlay = journalToPlay(file, journal);
    if (const auto* is = std::get_if<JournalIs>(&toPlay)) return *is;
    if (f.size() <= 0) return JournalIs::Stranger;  // an empty file has no save to roll back
    const auto head = headerOf(f);
    if (!head) return JournalIs::Stranger;
    const JournalFound& j = std::get<JournalFound>(toPlay);
    const FirstPage saved = firstPageInJournal(j.journal.fd, j.size);
    if (!saved.sound || !saved.page) return JournalIs::Stranger;
    const std::vector<unsigned char>& p = *saved.page;
    // The copy is the first page of a database of the journal's page size.
    if (std::memcmp(p.data(), "SQLite format 3", 16) != 0 || pageSizeIn(p.data()) != saved.pageSize)
        return JournalIs::Stranger;
    const uint32_t before = bigEndian32(p.data() + 24), now = bigEndian32(head->data() + 24);
    if (now == before) {
        std::vector<unsigned char> current(saved.pageSize);
        if (!f.read(current.data(), saved.pageSize, 0) || current != p) return JournalIs::Stranger;
        return JournalIs::Own;
    }
    if (now != before + 1) return JournalIs::Stranger;
    const uint32_t was = bigEndian32(p.data() + kIdentityAt), is = bigEndian32(head->data() + kIdentityAt);
    if (was != 0) return is == was ? JournalIs::Own : JournalIs::Stranger;
    if (is == 0) return JournalIs::Own;
    return is == identityFromNonce(saved.nonce) ? JournalIs::Own : JournalIs::Stranger;
}

// Whose the journal beside the file the library opens under `file` is.
JournalIs judgeJournal(const fs::path& file) {
    const fs::path journal = companion(file, "-journal");
    if (const auto toPlay = journalToPlay(file, journal); std::holds_alternative<JournalIs>(toPlay))
        return std::get<JournalIs>(toPlay);
    struct stat fst{};
    if (::stat(file.c_str(), &fst) != 0 || !S_ISREG(fst.st_mode))
        return JournalIs::Stranger;  // no file has no save to roll back
    if (::access(file.c_str(), R_OK) != 0) return JournalIs::None;  // refused for that when it is opened
    DatabaseFile f(file);
    // A save under way in another connection, of this program or another,
    // keeps its journal: the open waits for it as for the save.
    if (!f.opened() || !f.holdAgainstSaves()) return JournalIs::None;
    return judgeHeldJournal(f, file, journal);
}

// The file is named as the user named it; the log where it lies. A log
// beside a file not kept in write-ahead-log mode is surely another's. A
// journal judged another's may still be the file's own where a save of
// another program (which writes no first page first) was cut short: the user
// is told to keep the two together, and when moving the journal away is right.
StrayLogError strayLog(const fs::path& file, const fs::path& log, bool journal) {
    const std::string found = "ליד הקובץ " + sys::isolatedPath(file) + " נמצא יומן שאינו שלו: " + sys::isolatedPath(log);
    if (!journal)
        return StrayLogError(ErrCannotOpen,
                             found + ". הקובץ לא נקרא ודבר לא שונה בו; יש להעביר את היומן למקום אחר ולהפעיל את "
                                     "התוכנית מחדש.",
                             log);
    return StrayLogError(
        ErrCannotOpen,
        found +
            ". הקובץ לא נקרא ודבר לא שונה בו או ביומן.\n"
            "ייתכן בכל זאת שבקובץ שמירה שנקטעה וזה היומן שלה (למשל שמירה של תוכנה אחרת שפתחה את הקובץ): אז "
            "העברת היומן תשאיר את הקובץ כתוב למחצה. לכן יש לשמור את שניהם כפי שהם, ולהעתיק את הקובץ ואת היומן "
            "יחד למקום בטוח.\n"
            "רק כשידוע בוודאות שהיומן אינו של קובץ זה (הוא הועתק לכאן מקובץ אחר, או שהקובץ הוחלף בעותק או "
            "בגיבוי אחרי שהיומן נשאר לידו), יש להעביר את היומן למקום אחר ולהפעיל את התוכנית מחדש.",
        log);
}

// The file's own journal, left by a save cut short, cannot be rolled back
// because the file or its folder cannot be written (a protected folder, a
// disk mounted to be read only): the file cannot be read before it is. The
// failure keeps its number (3027) and SQLite's code.
[[noreturn]] void raiseJournalWaits(const fs::path& file, const fs::path& journal, const DbError& e) {
    throw DbError(ErrReadOnly,
                  "ליד הקובץ " + sys::isolatedPath(file) + " נמצא יומן של שמירה שנקטעה: " +
                      sys::isolatedPath(journal) +
                      ". הקובץ או התיקייה שבה הוא נמצא מוגנים מפני כתיבה (לקריאה בלבד), ולכן לא ניתן להחזיר את "
                      "הקובץ למצבו שלפני השמירה שנקטעה, ועד אז לא ניתן לקרוא אותו.\n"
                      "יש לשמור את הקובץ ואת היומן כפי שהם, לתת למשתמש הרשאה לכתוב בתיקייה ובקובץ (מדיסק "
                      "המוגן מפני כתיבה: להעתיק את שניהם יחד לתיקייה שניתן לכתוב בה), ולהפעיל את התוכנית מחדש.",
                  e.sqliteCode());
}

// A failure of the first read of a file, while a journal that an open would
// play stands beside it, that comes of the file or its folder being protected
// from writing: SQLite could not roll the journal back.
bool journalCannotBeRolledBack(const fs::path& file, const DbError& e, int systemError) {
    const int code = e.sqliteCode();
    const bool protectedFromWriting =
        code == SQLITE_READONLY_ROLLBACK || isReadOnly(e) ||
        ((code == SQLITE_IOERR_DELETE || (code & 0xFF) == SQLITE_CANTOPEN) &&
         (systemError == EACCES || systemError == EPERM || systemError == EROFS));
    if (!protectedFromWriting) return false;
    try {
        const auto toPlay = journalToPlay(file, companion(file, "-journal"));
        return std::holds_alternative<JournalFound>(toPlay);
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace

void Database::Impl::giveIdentity() {
    if (headerValue("PRAGMA main.application_id") != 0) return;
    // The journal the save has just begun, beside the file the library opens.
    // (None where the file is kept in write-ahead-log mode, or in memory: the
    // file then waits for a save with a journal.)
    sqlite3_stmt* mode = nullptr;
    bool deleted = false;
    if (sqlite3_prepare_v2(db, "PRAGMA main.journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW)
        deleted = columnText(mode, 0) == "delete";
    sqlite3_finalize(mode);
    if (!deleted) return;
    const sqlite3_filename name = sqlite3_db_filename(db, "main");
    if (!name || !*name) return;
    const char* journal = sqlite3_filename_journal(name);
    if (!journal || !*journal) return;
    const OpenedFile j{fs::path(journal)};
    unsigned char head[28];
    if (j.fd < 0 || !readAt(j.fd, head, sizeof head, 0)) return;
    const auto header = journalHeader(head);
    if (!header) return;
    const auto identity = static_cast<int32_t>(identityFromNonce(header->nonce));
    run(("PRAGMA main.application_id = " + std::to_string(identity)).c_str());
}

// A log beside a file that is not kept in write-ahead-log mode is not the
// file's own (a file is brought out of that mode only once its log is gone):
// it is another database's, left or copied there. Read through it, the file
// would be taken for the other database. So too a journal that is not the
// file's own (judgeJournal). Nothing is read or made, and the log is left as
// it is: it is not ours. Both are looked for beside the file the library
// opens (a link under the file's name followed).
//
// Another program may bring the file out of that mode between the look that
// found the log and the reading of the file's header (it moves the log into
// the file and removes it, then marks the file as kept without one): a log
// that no longer stands where the look found it is looked at again.
void refuseStrayLog(const fs::path& file) {
    const fs::path log = companion(file, "-wal");
    std::error_code ec;
    // A file whose header cannot be read is refused for that when it is opened.
    if (fs::exists(file, ec) && ::access(file.c_str(), R_OK) != 0) return;
    for (int look = 0;; ++look) {
        struct stat ls{};
        if (::lstat(log.c_str(), &ls) != 0) break;
        lookedAt(log);
        if (inLogMode(file)) break;
        if (stillThere(log, ls)) throw strayLog(file, log, false);
        if (look + 1 == kLooks) raiseChangingAtEveryLook(file);
    }
    if (judgeJournal(file) == JournalIs::Stranger) throw strayLog(file, companion(file, "-journal"), true);
}

fs::path companionOf(const fs::path& file, std::string_view suffix) { return companion(file, suffix); }

CompanionLookHook setCompanionLookHook(CompanionLookHook hook) {
    return std::exchange(companionLookHook(), std::move(hook));
}

uint32_t changeCounter(const fs::path& file) {
    const auto head = headerOf(file);
    return head ? bigEndian32(head->data() + 24) : 0;
}

std::optional<FileMarks> fileMarks(const fs::path& file) {
    const auto head = headerOf(file);
    if (!head) return std::nullopt;
    return FileMarks{pageSizeIn(head->data()), bigEndian32(head->data() + kIdentityAt)};
}

void copyMarks(sqlite3* db, const FileMarks& marks) {
    auto run = [&](const std::string& sql) {
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) raiseFrom(db, rc);
    };
    sqlite3_stmt* read = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA main.page_size", -1, &read, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(read);
    const auto pageSize = rc == SQLITE_ROW ? static_cast<uint32_t>(sqlite3_column_int64(read, 0)) : 0;
    sqlite3_finalize(read);
    if (rc != SQLITE_ROW) raiseFrom(db, rc);
    if (pageSize != marks.pageSize && validPageSize(marks.pageSize)) {
        // A file in write-ahead-log mode keeps its page size through a compaction.
        run("PRAGMA main.journal_mode = DELETE");
        run("PRAGMA main.page_size = " + std::to_string(marks.pageSize));
        run("VACUUM main");
    }
    run("PRAGMA main.application_id = " + std::to_string(static_cast<int32_t>(marks.identity)));
}

namespace {

// How a connection reads its file.
enum class Reading {
    Usual,
    // The file alone, as it stands: no lock, no journal, no log.
    AsItStands,
    // A file in write-ahead-log mode, with its log: the log's index is kept in
    // the connection's own memory instead of a shared-memory file beside it.
    // That needs the file to itself for as long as the connection lives (an
    // exclusive lock, which another program waits for as for any write), and
    // a connection that could write: it is kept from writing, and from moving
    // the log into the file when it closes.
    LogWithoutSharedMemory,
};

// Thrown where a file in write-ahead-log mode cannot be read with the log's
// index in the connection's memory because the file is protected from writing.
struct WriteProtectedLog {};

std::shared_ptr<Database::Impl> connect(const fs::path& file, int flags, bool readOnly,
                                        Reading reading = Reading::Usual) {
    // The file alone, as it stands, reads no log at all; every other way
    // would read a log beside the file over the file (and make its shared
    // memory beside it, or take an empty file's log away).
    if (reading != Reading::AsItStands) refuseStrayLog(file);
    auto impl = std::make_shared<Database::Impl>();
    impl->path = file;
    impl->readOnly = readOnly;
    sqlite3* h = nullptr;
    // An absolute name, so that no file name is ever read as a "file:" URI.
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    const bool asItStands = reading == Reading::AsItStands;
    const std::string name = asItStands ? asItStandsUri(ec ? file : absolute) : (ec ? file : absolute).string();
    const int rc = sqlite3_open_v2(name.c_str(), &h, asItStands ? flags | SQLITE_OPEN_URI : flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
        const int ext = h ? sqlite3_extended_errcode(h) : rc;
        sqlite3_close_v2(h);
        throw DbError(numberFor(ext, msg), msg, ext);
    }
    impl->db = h;
    sqlite3_extended_result_codes(h, 1);
    impl->busyWait = busyWait();
    sqlite3_busy_handler(h, waitForTheOtherProgram, impl.get());
    sqlite3_commit_hook(
        h,
        [](void* connection) {
            auto* c = static_cast<Database::Impl*>(connection);
            c->committed = true;
            c->firstPageKept = false;
            return 0;  // the commit goes on
        },
        impl.get());
    sqlite3_rollback_hook(
        h, [](void* connection) { static_cast<Database::Impl*>(connection)->firstPageKept = false; }, impl.get());
    if (reading == Reading::LogWithoutSharedMemory) {
        if (sqlite3_db_readonly(h, "main") != 0) throw WriteProtectedLog{};
        sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Both before the first read: the log is first opened by that read.
        impl->run("PRAGMA query_only = 1");
        impl->run("PRAGMA locking_mode = EXCLUSIVE");
    }
    // Reading the schema proves the file is a database at all. It is where
    // SQLite rolls back a journal left by a save cut short.
    try {
        impl->run("SELECT count(*) FROM sqlite_master");
    } catch (const DbError& e) {
        if (reading != Reading::AsItStands && journalCannotBeRolledBack(file, e, sqlite3_system_errno(h)))
            raiseJournalWaits(file, companion(file, "-journal"), e);
        throw;
    }
    // Nothing is written at the open: a file in write-ahead-log mode keeps it
    // until the first change (beforeWriting).
    impl->leaveLog = !readOnly && inLogMode(file);
    return impl;
}

bool existsNoCase(const fs::path& p) { return sys::findNoCase(p).has_value(); }

// The existing file under that name, as it is spelt on the disk; 3024 when
// there is none, 75 when what stands there is no file (notAFile).
fs::path existingFile(const fs::path& file) {
    auto found = sys::findNoCase(file);
    if (found)
        if (std::string what = notAFile(*found); !what.empty()) raiseOwn(ErrNotAFile, std::move(what));
    std::error_code ec;
    if (!found || !fs::is_regular_file(*found, ec))
        raiseOwn(ErrFileNotFound, "Could not find file '" + file.string() + "'.");
    return *found;
}

void requireFolderFor(const fs::path& file) {
    const fs::path dir = file.parent_path();
    std::error_code ec;
    if (!dir.empty() && !fs::is_directory(dir, ec))
        raiseOwn(ErrBadPath, "'" + file.string() + "' is not a valid path.");
}

}  // namespace

Database Database::open(const fs::path& file, bool readOnly) {
    const fs::path found = existingFile(file);
    Database d;
    try {
        d.impl_ = connect(found, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, readOnly);
    } catch (const DbError& e) {
        if (!readOnly || e.sqliteCode() != SQLITE_READONLY_ROLLBACK) throw;
        // A save cut short (the program killed, the power gone) left a journal
        // that has to be rolled back before the file can be read. A connection
        // that may write does that, as any later writer would; the file is then
        // read as it was before that save. Where that cannot be done the
        // read-only open reports the file as it stands; but a file another
        // program holds (its read under way) is told as busy, after the wait
        // and its notice: it can be written once the other program lets go,
        // and is no read-only file.
        try {
            connect(found, SQLITE_OPEN_READWRITE, false);
        } catch (const DbError& w) {
            if (isBusy(w)) throw;
        }
        d.impl_ = connect(found, SQLITE_OPEN_READONLY, true);
    }
    return d;
}

Database Database::openAsItStands(const fs::path& file) {
    Database d;
    d.impl_ = connect(existingFile(file), SQLITE_OPEN_READONLY, true, Reading::AsItStands);
    return d;
}

namespace {
// A companion of the file stands where the library keeps it.
bool besideExists(const fs::path& file, const char* suffix) {
    std::error_code ec;
    return fs::exists(companion(file, suffix), ec);
}

constexpr std::string_view kReadCopyPrefix = "varnel-read-";
constexpr std::string_view kReadCopyName = "copy.db";

// When the process started (clock ticks after boot, from /proc); none when
// it cannot be told (no such process, or no /proc).
std::optional<unsigned long long> startTimeOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // The program's name, in parentheses, may hold spaces: the fields are
    // counted after its closing one. The start time is the 20th of them.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    try {
        return std::stoull(field);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The name of a folder of copies says whose they are: the process that made
// them and when it started, so that a later program whose number is the same
// is not taken for it.
std::string readCopyFolderPattern() {
    const pid_t self = ::getpid();
    return std::string(kReadCopyPrefix) + std::to_string(self) + "-" + std::to_string(startTimeOf(self).value_or(0)) +
           "-XXXXXX";
}

// Copies what `read` gives (up to n bytes at a place: the count read, 0 at
// the end, -1 on a failure) into a new file that is the user's alone from its
// first byte (a copy cut short, the program killed half-way, is no one else's
// either).
void copyPrivately(const std::function<ssize_t(char*, size_t, uint64_t)>& read, const fs::path& from,
                   const fs::path& to) {
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (out < 0) raiseOwn(ErrCannotOpen, "Could not make the copy '" + to.string() + "'.");
    std::vector<char> buffer(1 << 16);
    bool whole = true, full = false;
    for (uint64_t at = 0;;) {
        const ssize_t got = read(buffer.data(), buffer.size(), at);
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        at += static_cast<uint64_t>(got);
        for (ssize_t done = 0; whole && done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                whole = false;
                full = put < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG);
            } else {
                done += put;
            }
        }
        if (!whole) break;
    }
    if (::close(out) != 0) whole = false;
    if (!whole)
        raiseOwn(full ? ErrDiskFull : ErrCannotOpen, "Could not copy '" + from.string() + "' to '" + to.string() + "'.");
}

// Thrown where the log went between the look that found it and its copy:
// another program brought the file out of write-ahead-log mode meanwhile.
struct LogTakenAway {};

// A log (no program locks it) is copied as it is read.
void copyLogPrivately(const fs::path& from, const fs::path& to) {
    const OpenedFile in(from);
    if (in.fd < 0 && errno == ENOENT) throw LogTakenAway{};
    if (in.fd < 0) raiseOwn(ErrCannotOpen, "Could not read '" + from.string() + "' to copy it.");
    copyPrivately(
        [&](char* into, size_t n, uint64_t at) {
            for (;;) {
                const ssize_t got = ::pread(in.fd, into, n, static_cast<off_t>(at));
                if (got >= 0 || errno != EINTR) return got;
            }
        },
        from, to);
}

// A database file through the file layer (DatabaseFile), up to the size it
// has when the copy begins.
void copyPrivately(const DatabaseFile& from, const fs::path& name, const fs::path& to) {
    const int64_t size = from.size();
    if (size < 0) raiseOwn(ErrCannotOpen, "Could not read '" + name.string() + "' to copy it.");
    copyPrivately(
        [&](char* into, size_t n, uint64_t at) -> ssize_t {
            const uint64_t left = static_cast<uint64_t>(size) - std::min(at, static_cast<uint64_t>(size));
            n = static_cast<size_t>(std::min<uint64_t>(n, left));
            if (n == 0) return 0;
            return from.read(into, n, at) ? static_cast<ssize_t>(n) : -1;
        },
        name, to);
}

// A copy of a file in write-ahead-log mode and of its log (where the library
// keeps it) in a folder of its own, for a reader that may neither make the
// log's shared memory beside the file nor take the file to itself (the file is
// protected from writing). The folder and the copies are the user's alone:
// they hold the taxpayers' data.
fs::path privateCopyOf(const fs::path& file) {
    const DatabaseFile f(file);
    if (!f.opened()) raiseOwn(ErrCannotOpen, "Could not read '" + file.string() + "' to copy it.");
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / readCopyFolderPattern()).string();
    if (ec || !::mkdtemp(pattern.data()))  // made readable by its owner alone
        raiseOwn(ErrCannotOpen, "No room for a copy of '" + file.string() + "' to read.");
    const fs::path folder = pattern;
    const fs::path copy = folder / kReadCopyName;
    try {
        copyPrivately(f, file, copy);
        lookedAt(companion(file, "-wal"));
        copyLogPrivately(companion(file, "-wal"), fs::path(copy.string() + "-wal"));
    } catch (...) {
        fs::remove_all(folder, ec);
        throw;
    }
    return folder;
}

// Whether a name is one that mkdtemp gives for its six last letters.
bool madeUnique(std::string_view s) {
    if (s.size() != 6) return false;
    for (const char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.size() <= 20 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the folder holds nothing but a copy and its log, as a read leaves
// them: plain files named as the copies are, and nothing else.
bool holdsOnlyCopies(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec) return false;
        const std::string name = it->path().filename().string();
        const std::string copy(kReadCopyName);
        if (name != copy && name != copy + "-wal" && name != copy + "-shm" && name != copy + "-journal") return false;
        struct stat st{};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
    }
    return !ec;
}

// Whether a connection holds the copy open: every connection to a file in
// write-ahead-log mode holds a lock on the log's shared memory for as long as
// it lives, whichever process or user it is. (Asked of the file's own
// description, so that it is told of this process's connections too, and
// never takes or drops a lock of theirs.)
bool copyInUse(const fs::path& folder) {
    const fs::path shared = folder / (std::string(kReadCopyName) + "-shm");
    const int fd = ::open(shared.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno != ENOENT;  // none: no connection has the copy open
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // the whole file
    const bool asked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0;
    ::close(fd);
    return !asked || lock.l_type != F_UNLCK;
}

// Whether a folder of the temporary folder is copies that a read of ours left
// and whose reader has ended. Only a folder whose name has the shape our reads
// give it and that holds nothing but the copy and its log can be one; any
// other is someone else's and is never taken, whatever its name begins with.
// The name says whose the copies are: the process that made them and when it
// started; it has ended when no process of that number runs, or one that
// started at another time. A folder named as the older programs named it
// (without the process) has ended when no connection holds its copy.
bool copiesOfAnEndedRead(const fs::path& folder) {
    const std::string name = folder.filename().string();
    if (!name.starts_with(kReadCopyPrefix)) return false;
    const std::string_view rest = std::string_view(name).substr(kReadCopyPrefix.size());
    if (madeUnique(rest)) return holdsOnlyCopies(folder) && !copyInUse(folder);
    const auto first = rest.find('-');
    const auto second = first == std::string_view::npos ? first : rest.find('-', first + 1);
    if (second == std::string_view::npos) return false;
    const std::string_view pidText = rest.substr(0, first), startedText = rest.substr(first + 1, second - first - 1);
    if (!allDigits(pidText) || !allDigits(startedText) || !madeUnique(rest.substr(second + 1))) return false;
    const unsigned long long pid = std::stoull(std::string(pidText)), started = std::stoull(std::string(startedText));
    if (pid == 0 || pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max())) return false;
    if (!holdsOnlyCopies(folder)) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    const auto now = startTimeOf(static_cast<pid_t>(pid));
    return started != 0 && now && *now != started;
}
}  // namespace

Database Database::openForReading(const fs::path& file) {
    const fs::path found = existingFile(sys::resolve(file));
    for (int look = 1; inLogMode(found); ++look) {
        // Opened the usual way, a file in write-ahead-log mode gets its log
        // and the log's shared memory made beside it: a file is not even
        // looked at that way before it is found to be the program's own.
        // Without its log, all it holds is in the file itself.
        if (!besideExists(found, "-wal")) return openAsItStands(found);
        // With its log but without the shared memory (a program that wrote it
        // was stopped, or the two were copied), the log is read with its index
        // in memory of our own.
        if (besideExists(found, "-shm")) break;
        Database d;
        try {
            d.impl_ = connect(found, SQLITE_OPEN_READWRITE, true, Reading::LogWithoutSharedMemory);
            return d;
        } catch (const WriteProtectedLog&) {
        }
        // The copies are read in their own folder, which goes with the
        // connection. A log taken away by another program while the two were
        // copied (the file brought out of write-ahead-log mode): the file is
        // looked at again, as that program left it.
        fs::path folder;
        try {
            folder = privateCopyOf(found);
        } catch (const LogTakenAway&) {
            if (look == kLooks) raiseChangingAtEveryLook(found);
            continue;
        }
        try {
            d.impl_ = connect(folder / kReadCopyName, SQLITE_OPEN_READONLY, true);
        } catch (...) {
            std::error_code ec;
            fs::remove_all(folder, ec);
            throw;
        }
        d.impl_->path = found;
        d.impl_->privateFolder = folder;
        return d;
    }
    // A read-only open rolls back a journal left by a save cut short.
    return open(found, /*readOnly=*/true);
}

void removeReadCopiesOfEndedPrograms() {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return;
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kReadCopyPrefix)) continue;
        struct stat st{};
        // Only the user's own folders, never a link to elsewhere.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (!copiesOfAnEndedRead(it->path())) continue;
        std::error_code rm;
        fs::remove_all(it->path(), rm);
    }
}

Database Database::create(const fs::path& file) {
    const fs::path target = sys::resolve(file);
    if (existsNoCase(target)) raiseOwn(ErrDatabaseExists, "Database already exists.");
    requireFolderFor(target);
    // A journal or log beside a file not made yet is no file's of ours.
    refuseStrayLog(target);
    Database d;
    d.impl_ = connect(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
    return d;
}

Database Database::createFromTemplate(const fs::path& templateFile, const fs::path& file) {
    const fs::path tpl = existingFile(templateFile);
    const fs::path target = sys::resolve(file);
    if (existsNoCase(target)) raiseOwn(ErrDatabaseExists, "Database already exists.");
    requireFolderFor(target);
    refuseStrayLog(target);
    try {
        sys::copyFile(tpl, target, false);
    } catch (const NumberedError& e) {
        // A disk with no room for the copy is told as a save on a full disk is.
        raiseOwn(e.number() == 58 ? ErrDatabaseExists : e.number() == 61 ? ErrDiskFull : ErrCannotOpen, e.description());
    }
    // A template installed read-only must still give a database one can write.
    std::error_code ec;
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    try {
        return open(target);
    } catch (...) {
        // A template that is no database leaves nothing behind.
        std::error_code rm;
        fs::remove(target, rm);
        throw;
    }
}

Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        if (impl_) impl_->closeNow();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

Database::~Database() {
    if (impl_) impl_->closeNow();
}

const fs::path& Database::path() const { return checked(impl_).path; }

int Database::execute(const std::string& sql, const Params& params) {
    Impl& d = checked(impl_);
    sqlite3_stmt* stmt = d.prepare(normalised(sql));
    StatementUse use{stmt, false};
    d.bindAll(stmt, params);
    OwnTransaction own(d, stmt);
    const sqlite3_int64 before = sqlite3_total_changes64(d.db);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        d.followAutocommit();
        d.fail(rc);
    }
    // A statement that changed no rows (a schema change among them) reports 0,
    // not the count of the statement before it.
    const int changed = sqlite3_total_changes64(d.db) == before ? 0 : sqlite3_changes(d.db);
    sqlite3_reset(stmt);
    own.commit();
    return changed;
}

void Database::executeScript(const std::string& sql) {
    Impl& d = checked(impl_);
    d.beforeWriting();
    // Inside a transaction the script's changes come after the first page.
    d.keepFirstPage();
    d.otherChanges = true;
    d.run(sql.c_str());
}

Recordset Database::openRecordset(const std::string& sql, const Params& params) {
    Impl& d = checked(impl_);
    auto r = std::make_unique<Recordset::Impl>();
    r->db = impl_;
    d.live();
    const SelectShape shape = shapeOf(sql);
    r->table = shape.table;

    // Where one result row is one table row, its rowid is read alongside (as
    // the last column, so "ORDER BY 1" keeps its meaning), so the row can be
    // changed or deleted later.
    sqlite3_stmt* stmt = nullptr;
    bool withRowid = false;
    if (shape.editable) {
        const std::string withId = sql.substr(0, shape.fromAt) + ", " + quoteIdent(shape.qualifier) + ".rowid AS " +
                                   quoteIdent(kRowidColumn) + " " + sql.substr(shape.fromAt);
        try {
            stmt = d.prepare(withId);
            withRowid = true;
        } catch (const DbError&) {
            stmt = nullptr;  // no rowid (a view, a table without one): read only
        }
    }
    if (!stmt) stmt = d.prepare(sql);
    StatementUse use{stmt, false};
    d.bindAll(stmt, params);

    const int count = sqlite3_column_count(stmt) - (withRowid ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        r->names.emplace_back(name ? name : "");
        r->kinds.push_back(kindOfDeclared(sqlite3_column_decltype(stmt, i)));
        r->index.emplace(lowerAscii(r->names.back()), r->names.size() - 1);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Variant> row;
        row.reserve(r->names.size());
        for (int i = 0; i < count; ++i) {
            try {
                row.push_back(readValue(stmt, i, r->kinds[static_cast<size_t>(i)]));
            } catch (const NumberedError& e) {
                // One value out of its column's range does not make the whole
                // row unreadable: reading that field raises instead.
                r->unreadable.emplace(std::make_pair(r->rows.size(), static_cast<size_t>(i)), e);
                row.emplace_back(Null{});
            }
        }
        r->rows.push_back(std::move(row));
        if (withRowid) r->rowids.push_back(sqlite3_column_int64(stmt, count));
    }
    if (rc != SQLITE_DONE) {
        d.followAutocommit();
        d.fail(rc);
    }
    if (!withRowid) r->rowids.clear();
    return Recordset(std::move(r));
}

Variant Database::scalar(const std::string& sql, const Params& params) {
    Impl& d = checked(impl_);
    sqlite3_stmt* stmt = d.prepare(sql);
    StatementUse use{stmt, false};
    d.bindAll(stmt, params);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_count(stmt) == 0) return Null{};
        return readValue(stmt, 0, kindOfDeclared(sqlite3_column_decltype(stmt, 0)));
    }
    if (rc != SQLITE_DONE) {
        d.followAutocommit();
        d.fail(rc);
    }
    return Null{};
}

void Database::beginTransaction() {
    Impl& d = checked(impl_);
    d.followAutocommit();
    if (d.depth == 0) {
        d.beforeWriting();
        d.firstPageKept = false;
        d.run(d.readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
    } else {
        d.run(("SAVEPOINT varnel_" + std::to_string(d.depth)).c_str());
    }
    ++d.depth;
}

void Database::beginReadTransaction() {
    Impl& d = checked(impl_);
    d.followAutocommit();
    if (d.depth == 0) {
        d.firstPageKept = false;
        d.run("BEGIN DEFERRED");
        // The read lock is taken by the first read; take it now, so that
        // everything read inside the scope comes from one version of the file.
        d.run("SELECT count(*) FROM sqlite_master");
    } else {
        d.run(("SAVEPOINT varnel_" + std::to_string(d.depth)).c_str());
    }
    ++d.depth;
}

void Database::commit() {
    Impl& d = checked(impl_);
    if (d.depth > 0 && d.db && sqlite3_get_autocommit(d.db)) {
        // SQLite gave the transaction up after a failure: committing it would
        // report as saved what is not.
        d.depth = 0;
        raiseOwn(ErrNoTransaction, "The transaction was rolled back after an earlier failure.");
    }
    if (d.depth == 0)
        raiseOwn(ErrNoTransaction, "You tried to commit or rollback a transaction without first beginning a transaction.");
    if (d.depth > 1) {
        d.run(("RELEASE varnel_" + std::to_string(d.depth - 1)).c_str());
        --d.depth;
        return;
    }
    if (d.changedNothing()) {
        d.run("ROLLBACK");
        d.depth = 0;
        return;
    }
    // A transaction that wrote is saved only when SQLite commits it; one
    // given up meanwhile (SQLite ended it, and the COMMIT ended another or
    // none) is not reported as saved.
    const bool wrote = sqlite3_txn_state(d.db, nullptr) == SQLITE_TXN_WRITE;
    d.committed = false;
    d.run("COMMIT");
    d.depth = 0;
    if (wrote && !d.committed)
        raiseOwn(ErrNoTransaction, "The transaction was given up before its commit: nothing of it was saved.");
}

void Database::rollback() {
    Impl& d = checked(impl_);
    d.followAutocommit();
    if (d.depth == 0) {
        raiseOwn(ErrNoTransaction, "You tried to commit or rollback a transaction without first beginning a transaction.");
    }
    if (d.depth == 1) {
        d.run("ROLLBACK");
    } else {
        const std::string name = "varnel_" + std::to_string(d.depth - 1);
        d.run(("ROLLBACK TO " + name).c_str());
        d.run(("RELEASE " + name).c_str());
    }
    --d.depth;
}

bool Database::inTransaction() const {
    if (!impl_) return false;
    impl_->followAutocommit();
    return impl_->depth > 0;
}

int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(checked(impl_).live()); }

std::vector<std::string> Database::tables() const {
    Impl& d = checked(impl_);
    std::vector<std::string> out;
    sqlite3_stmt* stmt = d.prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name COLLATE NOCASE");
    StatementUse use{stmt, false};
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) out.push_back(columnText(stmt, 0));
    if (rc != SQLITE_DONE) d.fail(rc);
    return out;
}

std::vector<ColumnInfo> Database::columns(const std::string& table) const {
    Impl& d = checked(impl_);
    if (!hasTable(table)) raiseOwn(ErrNoSuchTable, "no such table: " + table);
    std::vector<ColumnInfo> out;
    sqlite3_stmt* stmt = d.prepare("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?)");
    StatementUse use{stmt, false};
    bindValue(d.db, stmt, 1, Variant(table));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = columnText(stmt, 0);
        c.type = columnText(stmt, 1);
        c.notNull = sqlite3_column_int(stmt, 2) != 0;
        c.defaultValue = columnText(stmt, 3);
        out.push_back(std::move(c));
    }
    if (rc != SQLITE_DONE) d.fail(rc);
    return out;
}

bool Database::hasTable(const std::string& table) const {
    Impl& d = checked(impl_);
    sqlite3_stmt* stmt =
        d.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    StatementUse use{stmt, false};
    bindValue(d.db, stmt, 1, Variant(table));
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) d.fail(rc);
    return rc == SQLITE_ROW;
}

bool Database::hasColumn(const std::string& table, const std::string& column) const {
    if (!hasTable(table)) return false;
    for (const auto& c : columns(table))
        if (plat::sameNoCase(c.name, column)) return true;
    return false;
}

void Database::addColumn(const std::string& table, const std::string& column, const std::string& typeAndDefault) {
    execute("ALTER TABLE " + quoteIdent(table) + " ADD COLUMN " + quoteIdent(column) + " " + typeAndDefault);
}

void Database::dropColumn(const std::string& table, const std::string& column) {
    if (!hasColumn(table, column)) raiseItemNotFound(column, table);
    execute("ALTER TABLE " + quoteIdent(table) + " DROP COLUMN " + quoteIdent(column));
}

void Database::renameColumn(const std::string& table, const std::string& from, const std::string& to) {
    if (!hasColumn(table, from)) raiseItemNotFound(from, table);
    execute("ALTER TABLE " + quoteIdent(table) + " RENAME COLUMN " + quoteIdent(from) + " TO " + quoteIdent(to));
}

bool Database::integrityCheck() {
    try {
        sqlite3_stmt* stmt = checked(impl_).prepare("PRAGMA integrity_check", false);
        StatementUse use{stmt, true};
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) return false;
        if (columnText(stmt, 0) != "ok") return false;
        rc = sqlite3_step(stmt);
        return rc == SQLITE_DONE;
    } catch (const DbError&) {
        refuseInsideAWait();  // not looked at, which says nothing of the file
        return false;
    }
}

void Database::compact() {
    if (inTransaction()) raiseOwn(ErrGeneral, "cannot compact the database inside a transaction");
    checked(impl_).beforeWriting();
    checked(impl_).run("VACUUM");
}

void Database::compactInto(const fs::path& target) {
    if (inTransaction()) raiseOwn(ErrGeneral, "cannot compact the database inside a transaction");
    const fs::path resolved = sys::resolve(target);
    if (existsNoCase(resolved)) raiseOwn(ErrDatabaseExists, "Database already exists.");
    requireFolderFor(resolved);
    execute("VACUUM INTO ?", {Variant(resolved.string())});
}

void Database::close() {
    if (impl_) impl_->closeNow();
}

sqlite3* Database::handle() const { return impl_ ? impl_->db : nullptr; }

// ---- Transaction --------------------------------------------------------------
Transaction::Transaction(Database& db) : db_(db) { db_.beginTransaction(); }

Transaction::~Transaction() {
    if (done_) return;
    try {
        if (db_.inTransaction()) db_.rollback();
    } catch (...) {
        // Leaving through an exception already: nothing better to do.
    }
}

void Transaction::commit() {
    db_.commit();  // a commit that fails is still rolled back on leaving
    done_ = true;
}

// ---- ReadTransaction ----------------------------------------------------------
ReadTransaction::ReadTransaction(Database& db) : db_(db) { db_.beginReadTransaction(); }

ReadTransaction::~ReadTransaction() {
    try {
        if (db_.inTransaction()) db_.commit();  // nothing was written: ends the read
    } catch (...) {
        try {
            if (db_.inTransaction()) db_.rollback();
        } catch (...) {
        }
    }
}

// ---- a file another program holds -------------------------------------------
void setBusyWait(std::chrono::milliseconds wait) { busyWaitMs = wait.count() < 0 ? 0 : wait.count(); }
std::chrono::milliseconds busyWaitSetting() { return busyWait(); }

bool isBusy(const std::exception& e) {
    const auto* vb = dynamic_cast<const NumberedError*>(&e);
    return vb && vb->number() == ErrLocked;
}

bool isReadOnly(const std::exception& e) {
    const auto* db = dynamic_cast<const DbError*>(&e);
    if (!db) return false;
    if (db->number() == ErrReadOnly) return true;
    // Without the right to write in the folder no journal can be made beside the file.
    const int code = db->sqliteCode();
    return (code & 0xFF) == SQLITE_CANTOPEN && code != SQLITE_CANTOPEN && code != SQLITE_CANTOPEN_NOTEMPDIR;
}

bool isStrayLog(const std::exception& e) { return dynamic_cast<const StrayLogError*>(&e) != nullptr; }

std::string notAFile(const fs::path& file) {
    const auto found = sys::findNoCase(file);
    struct stat st{};
    // A link is taken for what it leads to; one that leads nowhere is no file.
    if (!found || ::stat(found->c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    // What it is, and the same with the definite article.
    const std::pair<const char*, const char*> what =
        S_ISDIR(st.st_mode)                          ? std::pair{"תיקייה", "התיקייה"}
        : S_ISFIFO(st.st_mode)                       ? std::pair{"צינור", "הצינור"}
        : S_ISSOCK(st.st_mode)                       ? std::pair{"שקע תקשורת", "שקע התקשורת"}
        : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? std::pair{"התקן", "ההתקן"}
                                                     : std::pair{"רכיב שאינו קובץ", "הרכיב"};
    return "במקום קובץ הנתונים " + found->filename().string() + " יש " + what.first + " בשם זה, ולא קובץ:\n" +
           sys::isolatedPath(*found) + "\nהתוכנית לא שינתה דבר. יש להעביר את " + what.second +
           " למקום אחר, ואז להפעיל את התוכנית מחדש.";
}

bool isNotAFile(const std::exception& e) {
    const auto* d = dynamic_cast<const DbError*>(&e);
    return d && d->number() == ErrNotAFile;
}

void setAside(const fs::path& file, const fs::path& aside, bool fileToo) {
    // Whose the log is, told before the file moves: only a file kept in
    // write-ahead-log mode owns the log beside it. Any other log (and the
    // shared memory that indexes it) is another database's and stays where it
    // is, untouched: moved with the file, it would be read as the file's own.
    // So too a journal: only the file's own goes with it (judgeJournal). A
    // journal that cannot be read is not told to be anyone's: nothing moves.
    std::error_code ec;
    const bool ownLog = fs::exists(fs::symlink_status(companion(file, "-wal"), ec)) && inLogMode(file);
    const bool ownJournal = judgeJournal(file) != JournalIs::Stranger;
    // A link under the file's name is set aside as it is: it still leads to
    // the file, beside which the library keeps what is the file's, so nothing
    // beside the file moves (moved beside the link, a journal would be parted
    // from its file).
    struct stat st{};
    const bool link = ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    std::vector<std::pair<fs::path, fs::path>> moved;
    try {
        if (fileToo) {
            sys::renameFile(file, aside);
            moved.emplace_back(file, aside);
        }
        for (const char* suffix : kCompanions) {
            if (fileToo && link) break;
            const fs::path from = companion(file, suffix), to(aside.string() + suffix);
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            if (std::string_view(suffix) == "-journal" ? !ownJournal : !ownLog) continue;
            sys::renameFile(from, to);
            moved.emplace_back(from, to);
        }
    } catch (...) {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) fs::rename(it->second, it->first, ec);
        throw;
    }
}

const char* const kBusyQuestion = "קובץ הנתונים תפוס על ידי תוכנה אחרת. לנסות שוב?";
const char* const kReadOnlyText =
    "קובץ הנתונים או התיקייה שבה הוא נמצא מוגנים מפני כתיבה (לקריאה בלבד), ולכן לא ניתן לשמור בו.\n"
    "יש לבטל את ההגנה מפני כתיבה ולנסות שוב.";

std::string readOnlyText(const std::exception& e) {
    // SQLite's own words are plain ASCII; the layer's are the user's language.
    const auto* d = dynamic_cast<const DbError*>(&e);
    if (d && std::any_of(d->description().begin(), d->description().end(),
                         [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return d->description();
    return kReadOnlyText;
}

std::string busyQuestion(const fs::path& file) {
    if (file.empty()) return kBusyQuestion;
    return "קובץ הנתונים " + sys::isolatedPath(file.filename()) + " תפוס על ידי תוכנה אחרת. לנסות שוב?";
}

std::string busyWaitText(const fs::path& file) {
    return "ממתין לקובץ הנתונים " + sys::isolatedPath(file.filename()) + ", שתוכנה אחרת משתמשת בו כעת...";
}

fs::path busyFile(const std::exception& e) {
    const auto* d = dynamic_cast<const DbError*>(&e);
    return d && d->number() == ErrLocked ? d->file() : fs::path();
}

bool runWhileBusy(const std::function<void()>& action, const std::string& title) {
    for (;;) {
        fs::path file;
        try {
            sys::Hourglass busy;
            action();
            return true;
        } catch (const std::exception& e) {
            if (!isBusy(e)) throw;
            file = busyFile(e);
        }
        if (sys::show(busyQuestion(file), title, sys::Icon::Question, sys::Buttons::YesNo) != sys::Answer::Yes)
            return false;
    }
}

std::string quoteIdent(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace plat::db
