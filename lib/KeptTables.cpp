#include "lib/KeptTables.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <optional>

#include "lib/mdlMadad.h"
#include "platform/db/db.h"

namespace lib {

using namespace mdlMadad;

namespace {

// ---- how each kept table is read ----------------------------------------------

// A table of rows in force from a key on. `key` is what the rows are ordered
// by and told apart with; `at` is what a lookup compares with the year or day
// asked (a year as a number, a day as the first ten characters of the stored
// date), so that the answer is the one SQLite gives for
//   WHERE key = (SELECT Max(key) FROM table WHERE at <= ? [AND column <> 0])
// taking the first such row in the table's own order.
struct DatedLayout {
    const char* table;
    const char* key;
    bool byDay;
    std::vector<const char*> values;
    bool valueFlags;  // with each value, whether it is other than 0
};

const DatedLayout& layoutOf(KeptTables::Dated t) {
    static const std::array<DatedLayout, static_cast<size_t>(KeptTables::Dated::Count)> layouts{{
        {"mas_company", "year", false, {"mas"}, false},
        {"rate_single_old", "year", false, {"rate_a", "rate_b", "rate_c", "rate_d", "rate_e", "rate_f"}, false},
        {"rate_single_not_old", "year", false, {"rate_a", "rate_b", "rate_c", "rate_d", "rate_e", "rate_f"}, false},
        {"mas_single_old", "from_date", true, {"mas_a", "mas_b", "mas_c", "mas_d", "mas_e", "mas_f"}, false},
        {"mas_single_not_old", "from_date", true, {"mas_a", "mas_b", "mas_c", "mas_d", "mas_e", "mas_f"}, false},
        {"ptor", "from_date", true, {"ptor_zhuyot", "ptor_zhuyot_min", "ptor_tikra"}, false},
        {"ShevachMdd", "StartDate", true,
         {"Ole05", "Meshek05", "Appt80", "Appt70", "ApptNosefetB", "Appt35", "Solo80", "Solo50", "Solo35", "Appt05"},
         true},
    }};
    return layouts[static_cast<size_t>(t)];
}

struct DatedRow {
    // The key as compared: a day's text, or a year (none for a key that is no
    // number: it is never at or before a year asked).
    std::string day;
    std::optional<double> year;
    int64_t group = 0;  // rows holding the same key share it
    std::vector<plat::Variant> values;
    std::vector<char> nonZero;
};

struct DatedRows {
    std::vector<DatedRow> rows;  // by key, then in the table's own order

    // The first row of the group of the last row that qualifies.
    const std::vector<plat::Variant>* answer(size_t last) const {
        size_t i = last;
        while (i > 0 && rows[i - 1].group == rows[last].group) --i;
        return &rows[i].values;
    }
};

DatedRows readDated(plat::db::Database& db, const DatedLayout& l) {
    // Only the fixed names above go into the statement.
    const std::string key = l.key;
    std::string sql = "SELECT ";
    sql += l.byDay ? "substr(" + key + ", 1, 10)"
                   : "CASE WHEN typeof(" + key + ") IN ('integer', 'real') THEN " + key + " + 0.0 END";
    sql += ", dense_rank() OVER (ORDER BY " + key + ")";
    for (const char* v : l.values) sql += std::string(", ") + v;
    if (l.valueFlags)
        for (const char* v : l.values) sql += std::string(", ") + v + " <> 0";
    sql += std::string(" FROM ") + l.table + " ORDER BY " + key + ", rowid";

    DatedRows out;
    const size_t n = l.values.size();
    for (auto rs = db.openRecordset(sql); !rs.eof(); rs.moveNext()) {
        DatedRow r;
        const plat::Variant at = rs.field(0);
        if (l.byDay) {
            if (at.isNull()) continue;  // never at or before a day asked
            r.day = at.toString();
        } else if (!at.isNull()) {
            r.year = at.toDouble();
        }
        r.group = static_cast<int64_t>(rs.field(1).toDouble());
        r.values.reserve(n);
        for (size_t i = 0; i < n; ++i) r.values.push_back(rs.field(2 + i));
        if (l.valueFlags)
            for (size_t i = 0; i < n; ++i) {
                const plat::Variant f = rs.field(2 + n + i);
                r.nonZero.push_back(!f.isNull() && f.toDouble() != 0);
            }
        out.rows.push_back(std::move(r));
    }
    return out;
}

// The index table: the months with an index above 0 by month, the fall-back
// row "190101" and the latest month held.
struct IndexMonths {
    std::vector<std::pair<std::string, plat::Variant>> withIndex;
    std::optional<plat::Variant> fallBack;
    std::string lastMonth;
};

IndexMonths readMonths(plat::db::Database& db) {
    IndexMonths out;
    auto rs = db.openRecordset("SELECT Month, Basis51, Basis51 > 0 FROM Madad ORDER BY Month");
    for (; !rs.eof(); rs.moveNext()) {
        const plat::Variant month = rs.field(0);
        if (month.isNull()) continue;
        std::string m = month.toString();
        const plat::Variant above = rs.field(2);
        if (m == "190101") out.fallBack = rs.field(1);
        if (!above.isNull() && above.toDouble() != 0) out.withIndex.emplace_back(m, rs.field(1));
        out.lastMonth = std::move(m);
    }
    return out;
}

// ---- what is kept, and of which connection --------------------------------------

struct Kept {
    uint64_t connection = 0;  // the opening of the shared connection read through
    int64_t dataVersion = -1;
    int64_t ownChanges = -1;
    // The file as it stood when the data version last showed no change. While
    // it stands so (same file, size and time of last write, that time past the
    // file system's coarse clock), no program has committed to it since.
    bool fileSeen = false;
    struct stat file {};
    bool any = false;
    std::optional<IndexMonths> months;
    std::array<std::optional<DatedRows>, static_cast<size_t>(KeptTables::Dated::Count)> dated;
};

Kept& kept() {
    static Kept k;
    return k;
}

void forget(Kept& k) { k = Kept{}; }

// PRAGMA data_version of the shared connection (its statement kept by the
// connection); -1 when it cannot be read.
int64_t dataVersion(plat::db::Database& db) {
    try {
        const plat::Variant v = db.scalar("PRAGMA data_version");
        return v.isNull() ? -1 : static_cast<int64_t>(v.toDouble());
    } catch (const std::exception&) {
        return -1;
    }
}

// The database file of the connection, as it stands now.
bool fileState(sqlite3* db, struct stat& st) {
    const char* name = sqlite3_db_filename(db, "main");
    return name && *name && ::stat(name, &st) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A write time older than two seconds cannot be shared by a later write.
bool settled(const struct stat& st) { return st.st_mtim.tv_sec + 2 < ::time(nullptr); }

// What is kept of the open connection, ready for a table to be read into it:
// whatever was kept of an earlier connection, or before a change, is gone.
Kept& current() {
    auto& k = kept();
    if (k.any && k.connection != MadadConnectionSerial()) forget(k);
    return k;
}

// Reads a table into what is kept. The version is taken before the read: a
// change made while reading shows at the next check. A table read after
// another connection changed the file since the others were read starts the
// kept rows anew, so that all of them come from one state of the file.
template <class Read>
auto readInto(plat::db::Database& db, Kept& k, Read read) {
    const int64_t version = dataVersion(db);
    if (k.any && (version != k.dataVersion || sqlite3_total_changes64(db.handle()) != k.ownChanges)) forget(k);
    auto value = read();
    if (!k.any) {
        k.any = true;
        k.connection = MadadConnectionSerial();
        k.dataVersion = version;
        k.ownChanges = sqlite3_total_changes64(db.handle());
    }
    return value;
}

const IndexMonths& months() {
    auto& db = MadadDB();
    Kept& k = current();
    if (!k.months) {
        IndexMonths m = readInto(db, k, [&] { return readMonths(db); });
        k.months = std::move(m);
    }
    return *k.months;
}

const DatedRows& dated(KeptTables::Dated t) {
    auto& db = MadadDB();
    Kept& k = current();
    auto& slot = k.dated[static_cast<size_t>(t)];
    if (!slot) {
        DatedRows rows = readInto(db, k, [&] { return readDated(db, layoutOf(t)); });
        slot = std::move(rows);
    }
    return *slot;
}

}  // namespace

namespace {
// The row of the latest month at or before `month` with an index; null when none.
const std::pair<std::string, plat::Variant>* latestIndexRow(
    const std::vector<std::pair<std::string, plat::Variant>>& m, std::string_view month) {
    auto it = std::upper_bound(m.begin(), m.end(), month,
                               [](std::string_view key, const auto& row) { return key < row.first; });
    return it == m.begin() ? nullptr : &*std::prev(it);
}
}  // namespace

const plat::Variant* KeptTables::LatestIndex(std::string_view month) {
    const auto* row = latestIndexRow(months().withIndex, month);
    return row ? &row->second : nullptr;
}

std::string KeptTables::LatestIndexMonth(std::string_view month) {
    const auto* row = latestIndexRow(months().withIndex, month);
    return row ? row->first : std::string();
}

const plat::Variant& KeptTables::FallBackIndex() {
    const auto& m = months();
    if (!m.fallBack) throw plat::db::DbError(3021, "No current record.");
    return *m.fallBack;
}

const std::string& KeptTables::LastMonth() { return months().lastMonth; }

const std::vector<plat::Variant>* KeptTables::InForce(Dated table, std::string_view day, int column) {
    const DatedRows& d = dated(table);
    // The rows are few: the last that qualifies holds the greatest key.
    for (size_t i = d.rows.size(); i-- > 0;) {
        const DatedRow& r = d.rows[i];
        if (std::string_view(r.day) > day) continue;
        if (column >= 0 && !r.nonZero.at(static_cast<size_t>(column))) continue;
        return d.answer(i);
    }
    return nullptr;
}

const std::vector<plat::Variant>* KeptTables::InForce(Dated table, int year) {
    const DatedRows& d = dated(table);
    for (size_t i = d.rows.size(); i-- > 0;)
        if (d.rows[i].year && *d.rows[i].year <= year) return d.answer(i);
    return nullptr;
}

const std::vector<const char*>& KeptTables::Columns(Dated table) { return layoutOf(table).values; }

const std::string& KeptTables::LastDay(Dated table) {
    static const std::string none;
    const DatedRows& d = dated(table);
    // The rows are in key order: the last holds the greatest day.
    return d.rows.empty() ? none : d.rows.back().day;
}

std::optional<int> KeptTables::LastYear(Dated table) {
    const DatedRows& d = dated(table);
    // A key that is no number sorts after the numbers and holds no year.
    for (size_t i = d.rows.size(); i-- > 0;)
        if (d.rows[i].year) return static_cast<int>(std::floor(*d.rows[i].year));
    return std::nullopt;
}

void KeptTables::CheckForChange() {
    auto& k = kept();
    if (!k.any) return;
    if (!gMadadDB) {
        forget(k);
        return;
    }
    auto& db = *gMadadDB;
    if (k.connection != MadadConnectionSerial() || sqlite3_total_changes64(db.handle()) != k.ownChanges) {
        forget(k);
        return;
    }
    // The data version asks SQLite, which takes and drops the file's lock: a
    // look at the file first spares it while nothing has written since.
    struct stat now {};
    const bool seen = fileState(db.handle(), now);
    if (k.fileSeen && seen && sameFile(now, k.file) && settled(now)) return;
    if (dataVersion(db) != k.dataVersion) {
        forget(k);
        return;
    }
    k.fileSeen = seen;
    if (seen) k.file = now;
}

void KeptTables::Forget() { forget(kept()); }

MonthKey::MonthKey(int32_t yyyymm) {
    for (int i = 5; i >= 0; --i, yyyymm /= 10) text[i] = static_cast<char>('0' + yyyymm % 10);
    text[6] = 0;
}

int32_t monthNumber(std::string_view key) {
    int32_t m = 0;
    if (key.size() != 6) return 0;
    for (char c : key) {
        if (c < '0' || c > '9') return 0;
        m = m * 10 + (c - '0');
    }
    return m;
}

}  // namespace lib
