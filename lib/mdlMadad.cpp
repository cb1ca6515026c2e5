/*
 * Keeps the single shared connection to the tables database, the folder it is found in, a check
 * that a file holds every expected table, column and a lock month, and conversion between dates
 * and the stored yyyy-mm-dd text. TableUser objects track users in gMadadUsers. Join opens the
 * connection while the count is zero, Count raises the count, and the destructor lowers it and
 * closes the connection at zero. MadadDB raises error 91 whenever no connection is open.
 */
#include "lib/mdlMadad.h"

#include <cstdio>
#include <utility>

#include "platform/sys/files.h"

namespace lib::mdlMadad {

std::optional<plat::db::Database> gMadadDB;
int16_t gMadadUsers = 0;
std::string gLockMonth;
plat::Date gLockSHDate;

namespace {

std::filesystem::path& sharedFolder() {
    static std::filesystem::path folder = "..";
    return folder;
}

}  // namespace

void SetSharedFolder(std::filesystem::path folder) { sharedFolder() = std::move(folder); }

const std::filesystem::path& SharedFolder() { return sharedFolder(); }

std::filesystem::path MadadDatabasePath() {
    return plat::sys::resolve(SharedFolder() / "Madad.VLX");
}

plat::db::Database& MadadDB() {
    if (!gMadadDB) plat::raise(91);
    return *gMadadDB;
}

namespace {
// Rises on every open, so two equal readings of MadadConnectionSerial mean no reopen happened
// between them.
uint64_t connectionSerial = 0;
}

void OpenMadadDB() {
    gMadadDB = plat::db::Database::open(MadadDatabasePath());
    ++connectionSerial;
}

uint64_t MadadConnectionSerial() { return connectionSerial; }

const std::vector<TableLayout>& TablesLayout() {
    static const std::vector<TableLayout> layout{
        {"Madad", {"Month", "Basis51", "Basis", "Madad", "Show_month", "MEKADEM"}},
        {"LockMadad", {"LockMonth"}},
        {"ShevachMdd",
         {"StartDate", "Ole05", "Meshek05", "Appt80", "Appt70", "ApptNosefetB", "Appt35", "Solo80",
          "Solo50", "Solo35", "Appt05"}},
        {"LockSHMadad", {"LockMonth"}},
        {"mas_company", {"year", "mas"}},
        {"rate_single_old", {"year", "rate_a", "rate_b", "rate_c", "rate_d", "rate_e", "rate_f"}},
        {"rate_single_not_old", {"year", "rate_a", "rate_b", "rate_c", "rate_d", "rate_e", "rate_f"}},
        {"mas_single_old", {"from_date", "mas_a", "mas_b", "mas_c", "mas_d", "mas_e", "mas_f"}},
        {"mas_single_not_old", {"from_date", "mas_a", "mas_b", "mas_c", "mas_d", "mas_e", "mas_f"}},
        {"ptor", {"from_date", "ptor_zhuyot", "ptor_zhuyot_min", "ptor_tikra"}},
    };
    return layout;
}

bool IsTablesDatabase(const std::filesystem::path& file) {
    try {
        auto db = plat::db::Database::open(file, /*readOnly=*/true);
        // The file is opened read-only, and any throw from opening or querying lands in the catch,
        // which answers false.
        if (!db.integrityCheck()) return false;
        for (const auto& table : TablesLayout()) {
            std::string name(table.name);
            if (!db.hasTable(name)) return false;
            for (auto column : table.columns)
                if (!db.hasColumn(name, std::string(column))) return false;
        }
        auto lock = db.scalar("SELECT LockMonth FROM LockMadad");
        // The lock month must be present and not blank after trimming, so a LockMadad row holding
        // only spaces fails.
        return !lock.isNull() && !lock.isEmpty() && !plat::trim(lock.toString()).empty();
    } catch (...) {
        return false;
    }
}

std::string StoredDay(plat::Date d) {
    // yyyy-mm-dd (the calendar's years have four digits at most); written out
    // by hand, for the lookups ask for a day many times in a computation.
    std::string text = "0000-00-00";
    // Writes digits right to left ending before index end, so unused places keep the template's
    // zeros: month 7 at end 7 puts '7' at index 6, giving "-07-".
    auto put = [&text](size_t end, int value) {
        for (size_t i = end; value > 0; value /= 10) text[--i] = static_cast<char>('0' + value % 10);
    };
    put(4, plat::Year(d));
    put(7, plat::Month(d));
    put(10, plat::Day(d));
    return text;
}

plat::Date DateFromStored(const plat::Variant& v) {
    if (const auto* s = std::get_if<std::string>(&v.storage())) {
        // yyyy-mm-dd, possibly followed by a time of day
        int y = 0, m = 0, d = 0;
        char tail = 0;
        // At least year, month and day must scan, and the dash checks at 4 and 7 reject one-digit
        // fields such as "2020-1-05". Impossible days fall through to toDate.
        if (s->size() >= 10 && std::sscanf(s->c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) >= 3 &&
            (*s)[4] == '-' && (*s)[7] == '-' && plat::isValidDate(y, m, d))
            return plat::DateSerial(y, m, d);
    }
    return v.toDate();
}

plat::Variant FirstValue(const std::string& sql, const std::string& column) {
    auto rs = MadadDB().openRecordset(sql);
    // An empty result becomes error 3021 instead of a read with no current row.
    if (rs.eof()) throw plat::db::DbError(3021, "No current record.");
    return rs.get(column);
}

// ---- the shared connection ---------------------------------------------------

void TableUser::Join() {
    if (gMadadUsers == 0) OpenMadadDB();
}

// Widened to 64 bits before adding, so the sum cannot wrap before checkI receives it.
void TableUser::Count() { gMadadUsers = plat::checkI(int64_t{gMadadUsers} + 1); }

void TableUser::Abandon() noexcept {
    // Closes only when no user was counted, such as when Join opened the connection but Count
    // never ran. Being noexcept, it swallows errors from closing.
    if (gMadadUsers == 0 && gMadadDB) {
        try {
            gMadadDB.reset();
        } catch (...) {
        }
    }
}

TableUser::~TableUser() {
    // Counts are balanced by construction, so the count cannot leave its range here.
    if (gMadadUsers > 0) --gMadadUsers;
    // The last user closes the connection. A later Join reopens it and raises the serial.
    if (gMadadUsers == 0 && gMadadDB) {
        try {
            gMadadDB.reset();
        } catch (...) {
        }
    }
}

}  // namespace lib::mdlMadad
