#include "betterment/deal/pages/ShevDb.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "betterment/deal/pages/DealValues.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "lib/CaseKey.h"
#include "lib/FileFault.h"
#include "lib/PageTable.h"
#include "platform/db/copy_into.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/path_text.h"
#include "platform/sys/work_files.h"

namespace betterment {

namespace db = plat::db;
namespace fs = std::filesystem;

const std::vector<DealColumn>& MainDetailsColumns() {
    using enum ColType;
    static const std::vector<DealColumn> c{
        {"S2_ISKA_ID", Text50, 0}, {"S2_ISKA_NAME", Text50, 0}, {"S2_GUSH", Text50, 0},
        {"S2_HELKA", Text50, 0}, {"S2_TAT", Text50, 0}, {"S2_S_NAME", Text50, 0},
        {"S2_S_ID", Text9, 0}, {"S2_S_OLD", Int16, 0}, {"S2_S_SINGLE", Bool, 0},
        {"S2_S_COMPANY", Bool, 0}, {"S2_B_NAME", Text50, 0}, {"S2_B_ID", Text9, 0},
        {"S2_S_TTL", Double, 0}, {"S2_S_RATE", Single, 0}, {"S2_S_SUM", Double, 0},
        {"S2_S_DATE", Date, 0}, {"S2_S_HAZARA", Bool, 0}, {"S2_S_SHUMA", Bool, 0},
        {"S2_S_HAFKAA", Bool, 0}, {"S2_S_PATUR", Bool, 0}, {"S2_TAXRATE", Int16, 0},
        {"S2_YEHIDA", Bool, 0}, {"S2_PRISA", Bool, 0}, {"S2_PRISA_SUM", Double, 0},
        {"S2_PRISA_SUM_2", Double, 0}, {"S2_PRISA_SUM_3", Double, 0}, {"S2_B1_DATE", Date, 0},
        {"S2_B1_SUM", Double, 0}, {"S2_B1_RATE", Single, 0}, {"S2_B2_DATE", Date, 0},
        {"S2_B2_SUM", Double, 0}, {"S2_B2_RATE", Single, 0}, {"S2_B3_DATE", Date, 0},
        {"S2_B3_SUM", Double, 0}, {"S2_B3_RATE", Single, 0}, {"S2_B_SUM", Double, 0},
        {"S3_BLDG_S_DATE", Date, 0}, {"S3_BLDG_F_DATE", Date, 0}, {"S3_BLDG_SUM", Double, 0},
        {"S3_MAS72_SUM", Double, 0}, {"S3_MAS3_SUM", Double, 0}, {"S4_PHAT_ALUT", Double, 0},
        {"S4_PHAT_DATE", Date, 0}, {"S4_PHAT_RATE", Single, 0}, {"S4_PHAT_SUM", Double, 0},
        {"S4_NOSAF_DATE", Date, 0}, {"S4_NOSAF_SUM", Double, 0}, {"S4_PTOR_DIRA", Bool, 0},
        {"S4_KODEMET_DATE", Date, 0}, {"S4_KODEMET_SUM", Double, 0}, {"S4_ZHUYOT", Bool, 0},
        {"S4_DOMA", Double, 0}, {"S4_MIVNE", Double, 0}, {"S4_KAYEMET", Int16, 0},
        {"S4_MUTERET", Int16, 0}, {"S4_TOSEFET", Int16, 0}, {"S4_HEFSED", Double, 0},
        {"S4_HEFSED_R", Bool, 0}, {"S4_HEFSED_RI", Bool, 0}, {"S4_HEFSED_H", Bool, 0},
        {"S4_ZIKUY", Double, 0}, {"S4_TASHLUM", Double, 0}, {"S4_R_D", Bool, 0},
        {"S4_R_D5", Bool, 0}, {"S4_R_B", Bool, 0}, {"S4_R_H", Bool, 0},
        {"S4_R_L", Bool, 0}, {"S4_KAROV", Bool, 0}, {"S4_R_05", Bool, 0},
        {"S4_R_P", Bool, 0}, {"S4_OLE", Bool, 0}, {"S4_R_M", Double, 0},
        {"S4_M_D", Bool, 0}, {"S4_M_M", Bool, 0}, {"S4_M_L", Bool, 0},
        {"S2_S_BNIA", Bool, 0}, {"S2_S_MUGAN", Bool, 0}, {"S4_SHIKUN", Bool, 0},
        {"S2_S_KAROV", Bool, 0}, {"S4_PHAT_ALUT_2", Double, 0}, {"S4_PHAT_DATE_2", Date, 0},
        {"S4_PHAT_RATE_2", Single, 0}, {"S4_PHAT_SUM_2", Double, 0}, {"S4_PHAT_ALUT_3", Double, 0},
        {"S4_PHAT_DATE_3", Date, 0}, {"S4_PHAT_RATE_3", Single, 0}, {"S4_PHAT_SUM_3", Double, 0},
        {"S4_TIKUN12", Bool, 0}, {"S4_NOSAF_SUM_2", Double, 0}, {"S4_NOSAF_SUM_3", Double, 0},
        {"S2_S_COMPANY_Other", Bool, 1}, {"S2_HORAAT_SHAA_2011", Bool, 1},
        {"S2_HORAAT_SHAA_KARKA", Bool, 1}, {"S2_HORAAT_SHAA_PTOR", Bool, 1},
        {"S2_HS2014", Bool, 2}, {"S2_HS2014_YEHIDA", Bool, 2}, {"S2_HS2014_NOSEFET", Bool, 2},
        {"S2_HS2016", Bool, 3},
    };
    return c;
}

namespace {
const char* typeSql(ColType t) {
    switch (t) {
    case ColType::Text50:
    case ColType::Text9: return "TEXT";
    case ColType::Int16: return "SMALLINT";
    case ColType::Bool: return "BOOLEAN";
    case ColType::Double: return "DOUBLE";
    case ColType::Single: return "SINGLE";
    case ColType::Date: return "DATETIME";
    }
    return "TEXT";
}
}  // namespace

std::string ColumnSql(const DealColumn& c) {
    std::string s = db::quoteIdent(c.name) + " " + typeSql(c.type);
    if (std::string_view(c.name) == "S2_ISKA_ID") s += " COLLATE NOCASE";
    if (c.type == ColType::Text50 || c.type == ColType::Text9)
        s += " CHECK (length(" + db::quoteIdent(c.name) + ") <= " + (c.type == ColType::Text50 ? "50" : "9") + ")";
    return s;
}

std::string CreateMainDetailsSql() {
    std::string s = "CREATE TABLE tblMainDetails (";
    bool first = true;
    for (const DealColumn& c : MainDetailsColumns()) {
        if (c.group != 0) continue;
        if (!first) s += ", ";
        s += ColumnSql(c);
        first = false;
    }
    return s + ")";
}

std::string CreateNikuimSql() {
    return "CREATE TABLE tblNikuim (S2_ISKA_ID TEXT COLLATE NOCASE CHECK (length(S2_ISKA_ID) <= 50), "
           "S3_N_NUM SMALLINT, S3_N_TEXT TEXT CHECK (length(S3_N_TEXT) <= 200), S3_N_DATE DATETIME, "
           "S3_N_SUM DOUBLE, S3_N_B BYTE)";
}

db::Database OpenDeals(const fs::path& folder) { return db::Database::open(folder / kDealDbName); }

namespace {

// A file that opens but whose pages are damaged, or that is no database.
bool isDamaged(const std::exception& e) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e)) return d->number() == 3343 || d->number() == 3049;
    return false;
}

// Reads all of the opened file: damaged pages raise 3049; another program
// holding the file raises 3218 as any read does, never "damaged".
db::Database checkedWhole(db::Database d) {
    if (d.scalar("PRAGMA integrity_check").toString() != "ok") throw db::DbError(3049, "קובץ הנתונים פגום");
    return d;
}

// The file opened only to be read and checked whole: a journal left by a save
// cut short is rolled back first, and nothing is made beside a file in
// write-ahead-log mode.
db::Database openForReading(const fs::path& file) { return checkedWhole(db::Database::openForReading(file)); }

// Why the file is not one this program may take as its deal file; empty when
// it is. A deal file holds the deal tables (or the older one-table layout) with
// the defaults of a new deal: without them every "new deal" would fail, so a
// file that lacks them is no deal file of ours, whatever else it holds.
std::string notADealFile(db::Database& d) {
    const auto lacks = [](const db::DbError& missing) {
        return "אינו קובץ עיסקאות של תוכנת מס שבח (" + lib::fileFault(missing) + ")";
    };
    const char* table = d.hasTable("tblMainDetails") ? "tblMainDetails"
                        : d.hasTable("tblDetails")   ? "tblDetails"
                                                     : nullptr;
    if (!table) return lacks(lib::missingTable("tblMainDetails"));
    if (!d.hasColumn(table, "S2_ISKA_ID")) return lacks(lib::missingColumn(table, "S2_ISKA_ID"));
    // The upgrade adds only the column groups of later versions (and the
    // deduction table): every column laid out with the table must be there
    // before it, or the file is no layout of this program at any version.
    if (std::string_view(table) == "tblMainDetails") {
        for (const DealColumn& c : MainDetailsColumns())
            if (c.group == 0 && !d.hasColumn(table, c.name)) return lacks(lib::missingColumn(table, c.name));
    }
    if (d.hasTable("tblNikuim")) {
        for (const char* c : {"S2_ISKA_ID", "S3_N_NUM", "S3_N_TEXT", "S3_N_DATE", "S3_N_SUM", "S3_N_B"})
            if (!d.hasColumn("tblNikuim", c)) return lacks(lib::missingColumn("tblNikuim", c));
    }
    if (d.scalar("SELECT 1 FROM " + std::string(table) + " WHERE S2_ISKA_ID = ? COLLATE NOCASE",
                 {plat::Variant(kDefaultsDeal)})
            .isNull())
        return "אינו קובץ עיסקאות תקין: חסרים בו נתוני ברירת המחדל של עיסקה חדשה";
    return {};
}

// The refusal of a file the start leaves as it is, naming the file; where a
// journal of a save cut short was rolled back into it first, it says so: the
// file was written, back to what it held before that save.
[[noreturn]] void refuse(int number, const fs::path& file, const std::string& why, bool rolledBack = false,
                         const std::string& after = {}) {
    const std::string named = "הקובץ " + plat::sys::isolatedPath(file) + " " + why;
    if (!rolledBack) throw db::DbError(number, named + ", ולכן לא נפתח ולא שונה." + after);
    throw db::DbError(number, named + ", ולכן לא נפתח. לפני כן הוחזרה בו לאחור שמירה שנקטעה: הקובץ הוחזר "
                                      "למצבו שלפני אותה שמירה, ומלבד זאת לא שונה בו דבר." + after);
}

// The refusal of a file still damaged after the start's repair. Where the
// repair could not write into the file's folder, it says why, and whether a
// start from a folder that can be written mends the file (the copy made in
// the temporary folder came out sound) or tries to (no copy could be made).
[[noreturn]] void refuseDamaged(const fs::path& file, const Repair& repair, bool rolledBack) {
    // A repair that found no room on the disk for its copy is told so, never
    // as a file that cannot be mended: the same file is mended once there is room.
    if (repair.outcome == Repair::NoRoom)
        refuse(3026, file, "פגום, ולא ניתן היה לתקנו כי " + plat::sys::noRoomText({}) + " לעותק המתוקן", rolledBack,
               "\nהתוכנית תתקן את הקובץ כשיהיה די מקום בדיסק: יש לפנות מקום בדיסק ולהפעיל את התוכנית מחדש.");
    if (repair.outcome != Repair::CannotWrite && repair.outcome != Repair::CannotWriteUntried)
        refuse(3049, file, "פגום ולא ניתן לתקנו", rolledBack);
    const bool disk = repair.error == EROFS;
    const std::string cause = disk ? "הדיסק שבו הוא נמצא מוגן מפני כתיבה (לקריאה בלבד)"
                                   : "אין למשתמש הרשאה לכתוב בתיקייה שבה הוא נמצא";
    const std::string advice = disk ? "יש להעתיק את התיקייה לדיסק שניתן לכתוב בו ולהפעיל את התוכנית משם."
                                    : "יש לתת למשתמש הרשאה לכתוב בתיקייה ולהפעיל את התוכנית מחדש.";
    if (repair.outcome == Repair::CannotWrite)
        refuse(3049, file, "פגום, וניתן לתקנו, אך לא כאן: " + cause, rolledBack,
               "\nהתוכנית תתקן את הקובץ כשתופעל מתיקייה שניתן לכתוב בה: " + advice);
    refuse(3049, file, "פגום, ולא ניתן היה לנסות לתקנו כי " + cause, rolledBack,
           "\nהתוכנית תנסה לתקן את הקובץ כשתופעל מתיקייה שניתן לכתוב בה: " + advice);
}

// Whether a journal that an open would play stands beside the file.
bool journalBeside(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(db::companionOf(file, "-journal"), ec);
    return !ec && size > 0;
}

std::string slotColumn(int slot, const char* part) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "S3_N%02d%s", slot, part);
    return buf;
}

// The number of a deal as stored; empty for none.
std::string storedNumber(const plat::Variant& id) {
    return id.isNull() || id.isEmpty() ? std::string() : id.toString();
}

// A number the deal list shows and the screen opens: more than blanks, and
// within its column.
bool openableNumber(const std::string& number) {
    return !lib::caseKey(number).empty() && plat::sys::utf8Characters(number) <= size_t(kDealNumberChars);
}

// Whether a deal number names a deal of the file: one stored, one of the
// older table still to be converted, or the defaults of a new deal.
bool numberTaken(db::Database& d, const std::string& number) {
    if (lib::sameCaseKey(number, kDefaultsDeal)) return true;
    const db::Params key{plat::Variant(lib::caseKey(number))};
    for (const char* table : {"tblMainDetails", "tblDetails"})
        if (d.hasTable(table) && d.hasColumn(table, "S2_ISKA_ID") &&
            !d.scalar(std::string("SELECT 1 FROM ") + table + " WHERE " + lib::caseKeyIs("S2_ISKA_ID") + " LIMIT 1",
                      key)
                 .isNull())
            return true;
    return false;
}

// A number of its own for a deal whose number cannot be opened: a long one
// cut to fit the column, a none "ללא מספר" with the first free count; where
// that is taken, a "~2", "~3"... after the cut number (cut shorter to fit).
std::string freeNumber(db::Database& d, const std::string& before) {
    const std::string wanted = lib::caseKey(before);
    for (int n = 1;; ++n) {
        std::string number;
        if (wanted.empty()) {
            number = "ללא מספר " + std::to_string(n);
        } else {
            const std::string suffix = n == 1 ? std::string() : "~" + std::to_string(n);
            number = lib::caseKey(plat::sys::utf8Left(wanted, kDealNumberChars - suffix.size())) + suffix;
        }
        if (!numberTaken(d, number)) return number;
    }
}

// Deals a file of an earlier version holds in tblMainDetails with no number,
// or one longer than the column, get one of their own. Their deductions go
// with them where they are theirs alone (no other deal had that number before
// any was renumbered); the deductions of a number several deals shared stay
// under it, given to none of them, and each of those deals tells how many.
std::vector<RenumberedDeal> numberEveryDeal(db::Database& d) {
    struct Found {
        plat::Variant rowid, id;
        std::string name;
    };
    std::vector<Found> found;
    for (auto rs = d.openRecordset("SELECT rowid, S2_ISKA_ID, S2_ISKA_NAME FROM tblMainDetails WHERE S2_ISKA_ID IS "
                                   "NULL OR " + lib::caseKeySql("S2_ISKA_ID") +
                                   " = '' OR length(S2_ISKA_ID) > ? ORDER BY rowid",
                                   {plat::Variant(int32_t{kDealNumberChars})});
         !rs.eof(); rs.moveNext())
        found.push_back({rs.field(0), rs.field(1), storedNumber(rs.field(2))});
    // Whose a number is, counted before any deal is renumbered: once one of
    // two deals without a number has its own, the other would seem to be
    // alone under none, and take both deals' deductions.
    std::vector<bool> alone;
    std::vector<int64_t> deductions;
    for (const Found& f : found) {
        alone.push_back(d.scalar("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID IS ?", {f.id}).toLong() == 1);
        deductions.push_back(d.scalar("SELECT count(*) FROM tblNikuim WHERE S2_ISKA_ID IS ?", {f.id}).toLong());
    }
    std::vector<RenumberedDeal> out;
    for (size_t i = 0; i < found.size(); ++i) {
        const Found& f = found[i];
        const std::string before = storedNumber(f.id);
        const std::string now = freeNumber(d, before);
        d.execute("UPDATE tblMainDetails SET S2_ISKA_ID = ? WHERE rowid = ?", {plat::Variant(now), f.rowid});
        if (alone[i]) d.execute("UPDATE tblNikuim SET S2_ISKA_ID = ? WHERE S2_ISKA_ID IS ?", {plat::Variant(now), f.id});
        out.push_back({before, f.name, now, alone[i] ? 0 : deductions[i]});
    }
    return out;
}

// The older one-table layout: every row of tblDetails whose deal number is not
// in tblMainDetails yet goes there, with its deduction slots as tblNikuim rows.
// Each old value is taken as the deal's boxes take it when the deal is opened:
// one they cannot read (a text in an amount's column, a flag of 12, a date
// beyond the calendar) is left empty, as is a text longer than its column, so
// that every converted deal opens and saves. A deal with no number, or one
// longer than the column, gets a number of its own (freeNumber), and is
// returned. A statement that fails is skipped.
std::vector<RenumberedDeal> convertOldLayout(db::Database& d) {
    std::vector<std::string> present;
    for (const db::ColumnInfo& c : d.columns("tblDetails")) present.push_back(c.name);
    const auto has = [&](const std::string& name) {
        return std::any_of(present.begin(), present.end(),
                           [&](const std::string& p) { return plat::sameNoCase(p, name); });
    };
    std::vector<std::string> shared;
    std::vector<StoredColumn> read;
    for (const DealColumn& c : MainDetailsColumns())
        if (c.group == 0 && has(c.name)) {
            shared.push_back(c.name);
            read.push_back(DealRowColumn(c.name));
        }
    // A deduction slot's values as a deduction row's boxes take them.
    const std::pair<const char*, StoredColumn> slotParts[] = {
        {"_TEXT", {"S3_N_TEXT", StoredKind::Text}},
        {"_DATE", {"S3_N_DATE", StoredKind::Date}},
        {"_SUM", {"S3_N_SUM", StoredKind::Number}},
        {"_B", {"S3_N_B", StoredKind::Whole, 0, 3}},
    };
    for (int slot = 1; slot <= 40; ++slot)
        for (const auto& [part, like] : slotParts)
            if (const std::string n = slotColumn(slot, part); has(n)) {
                StoredColumn c = like;
                c.name = n;
                read.push_back(std::move(c));
            }
    std::vector<RenumberedDeal> renumbered;
    if (!has("S2_ISKA_ID")) return renumbered;
    // Of several old rows under one long number, the first is the deal, as
    // with any other number.
    std::set<std::string> longNumbers;
    for (const StoredRow& old : ReadStoredRows(d, "tblDetails", read, "ORDER BY rowid", {})) {
        plat::Variant id = old.values.get("S2_ISKA_ID");
        const std::string before = storedNumber(id);
        std::string renumber;  // the deal's new number; empty: it keeps its own
        try {
            if (openableNumber(before)) {
                if (!d.scalar("SELECT 1 FROM tblMainDetails WHERE S2_ISKA_ID = ?", {id}).isNull()) continue;
            } else {
                if (!lib::caseKey(before).empty() && !longNumbers.insert(plat::lowerAscii(before)).second) continue;
                renumber = freeNumber(d, before);
                id = plat::Variant(renumber);
            }
        } catch (const std::exception&) {
            continue;
        }
        std::string cols, marks;
        db::Params values;
        for (const std::string& c : shared) {
            cols += (cols.empty() ? "" : ", ") + db::quoteIdent(c);
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(plat::sameNoCase(c, "S2_ISKA_ID") ? id : old.values.get(c));
        }
        try {
            d.execute("INSERT INTO tblMainDetails (" + cols + ") VALUES (" + marks + ")", values);
        } catch (const std::exception&) {
            // Column by column: a value the column refuses stays without a value.
            try {
                d.execute("INSERT INTO tblMainDetails (S2_ISKA_ID) VALUES (?)", {id});
                const int64_t row = d.lastInsertRowId();
                for (size_t i = 0; i < shared.size(); ++i) {
                    try {
                        d.execute("UPDATE tblMainDetails SET " + db::quoteIdent(shared[i]) + " = ? WHERE rowid = ?",
                                  {values[i], plat::Variant(static_cast<double>(row))});
                    } catch (const std::exception&) {
                    }
                }
            } catch (const std::exception&) {
                continue;  // the row is lost
            }
        }
        if (!renumber.empty()) renumbered.push_back({before, storedNumber(old.values.get("S2_ISKA_NAME")), renumber});
        for (int slot = 1; slot <= 40; ++slot) {
            try {
                auto col = [&](const char* part) {
                    const std::string n = slotColumn(slot, part);
                    return has(n) ? old.values.get(n) : plat::Variant(plat::Null{});
                };
                std::string text = mdlCommon::Nz(col("_TEXT"), plat::Variant("")).toString();
                if (plat::sys::utf8Characters(text) > 200) text.clear();  // longer than its column
                const plat::Date date = mdlCommon::Nz(col("_DATE"), plat::Variant(plat::Date{})).toDate();
                const double sum = mdlCommon::Nz(col("_SUM"), plat::Variant(0.0)).toDouble();
                const int16_t b = mdlCommon::Nz(col("_B"), plat::Variant(int16_t{1})).toInt();
                if (text.empty() && date.isNone() && sum == 0) continue;
                d.execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_DATE, S3_N_SUM, S3_N_B) "
                          "VALUES (?, ?, ?, ?, ?, ?)",
                          {id, plat::Variant(static_cast<int16_t>(slot)), plat::Variant(text),
                           date.isNone() ? plat::Variant(plat::Null{}) : plat::Variant(date), plat::Variant(sum),
                           plat::Variant(b)});
            } catch (const std::exception&) {
            }
        }
    }
    return renumbered;
}

}  // namespace

namespace {

// The files of a write-ahead log beside a database. Reading a file in log
// mode makes them; when the file is refused, the ones that were not there
// before are removed again, so that nothing appears beside a file that is not
// ours. (A file only busy is never touched: its log may be another program's.)
class SideFiles {
public:
    explicit SideFiles(const fs::path& dbFile) {
        for (const char* suffix : {"-wal", "-shm"}) {
            const fs::path f(dbFile.string() + suffix);
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(f, ec))) made_.push_back(f);
        }
    }
    // Removes those that were not there before.
    void removeMade() {
        std::error_code ec;
        for (const fs::path& f : made_) fs::remove(f, ec);
    }

private:
    std::vector<fs::path> made_;
};

}  // namespace

std::vector<RenumberedDeal> UpgradeDatabase(const fs::path& dbFile) {
    // The file is first only read: a file that is damaged beyond repair, or no
    // deal file of ours, is refused as it is, byte for byte, with nothing made
    // beside it.
    SideFiles side(dbFile);
    // A journal the first read rolls back (a refused one stays, and so does
    // the file).
    const bool journalBefore = journalBeside(dbFile);
    const auto rolledBack = [&] { return journalBefore && !journalBeside(dbFile); };
    try {
        db::Database check = [&] {
            try {
                return openForReading(dbFile);
            } catch (const std::exception& e) {
                if (!isDamaged(e)) throw;
            }
            const Repair repair = RepairAndCompact(dbFile);
            try {
                return openForReading(dbFile);
            } catch (const std::exception& e) {
                if (isDamaged(e)) refuseDamaged(dbFile, repair, rolledBack());
                throw;
            }
        }();
        if (const std::string why = notADealFile(check); !why.empty()) refuse(3343, dbFile, why, rolledBack());
    } catch (const std::exception& e) {
        // Refused: damaged (and not mended, for want of room among the
        // causes), or not ours.
        if (isDamaged(e) || plat::sys::isNoRoom(e)) side.removeMade();
        throw;
    }

    // One transaction: a failure (another program holding the file among them)
    // leaves the file as it was, and the next start does the whole upgrade.
    db::Database d = db::Database::open(dbFile);
    db::Transaction t(d);
    std::vector<RenumberedDeal> renumbered;
    if (!d.hasTable("tblMainDetails")) {
        d.execute(CreateMainDetailsSql());
        if (!d.hasTable("tblNikuim")) d.execute(CreateNikuimSql());
        if (d.hasTable("tblDetails")) renumbered = convertOldLayout(d);
    } else if (!d.hasTable("tblNikuim")) {
        d.execute(CreateNikuimSql());
    }
    // A file this user may only read keeps its deals as they are numbered
    // (it is told as read-only at the first save).
    try {
        for (RenumberedDeal& r : numberEveryDeal(d)) renumbered.push_back(std::move(r));
    } catch (const std::exception& e) {
        if (!db::isReadOnly(e)) throw;
    }
    // The columns of later versions, each on its own: a file that has some
    // of a group (a version that added only its first column, or a column
    // dropped by hand) gets the others, for every deal reads and writes all
    // of them.
    for (const DealColumn& c : MainDetailsColumns())
        if (c.group != 0 && !d.hasColumn("tblMainDetails", c.name)) d.addColumn("tblMainDetails", c.name, "BOOLEAN");
    t.commit();
    d.close();
    return renumbered;
}

std::string RenumberedText(const std::vector<RenumberedDeal>& deals) {
    if (deals.empty()) return {};
    std::string text = "לעיסקאות הבאות ניתנו מספרים חדשים, כדי שיוצגו ברשימת העיסקאות וניתן יהיה לפתוח אותן:";
    for (const RenumberedDeal& r : deals) {
        text += "\n";
        text += lib::caseKey(r.before).empty()
                    ? std::string("עיסקה ללא מספר")
                    : "עיסקה \u200E" + r.before + "\u200E (ארוך מ-" + std::to_string(kDealNumberChars) + " תווים)";
        if (!r.name.empty()) text += " בשם \u200F" + r.name + "\u200F";
        text += ": מספר \u200E" + r.now + "\u200E";
    }
    // Deductions of a number several deals had: no deal can be told as theirs.
    std::set<std::string> told;
    for (const RenumberedDeal& r : deals) {
        if (r.deductionsLeft == 0) continue;
        const bool none = lib::caseKey(r.before).empty();
        if (!told.insert(none ? std::string() : r.before).second) continue;
        text += "\n";
        text += none ? std::string("הניכויים שנשמרו ללא מספר עיסקה (") + std::to_string(r.deductionsLeft) +
                           ") לא ניתנו לאף עיסקה, כי כמה עיסקאות היו ללא מספר ולא ידוע של איזו מהן הם; "
                           "הם נשארו בקובץ ללא עיסקה."
                     : "הניכויים שנשמרו במספר \u200E" + r.before + "\u200E (" + std::to_string(r.deductionsLeft) +
                           ") לא ניתנו לאף עיסקה, כי כמה עיסקאות היו במספר זה ולא ידוע של איזו מהן הם; "
                           "הם נשארו בקובץ ללא עיסקה.";
    }
    return text + "\nשאר נתוני העיסקאות והניכויים שלהן לא שונו.";
}

std::string ErrorLine(const std::exception& e) {
    // A table or column the file lacks is named, with the file.
    const std::string fault = lib::fileFault(e);
    if (fault != plat::sys::describe(e)) return "שגיאה: " + lib::onFileText(kDealDbName, fault);
    return "שגיאה: " + fault;
}

bool IsStorageFailure(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    if (!d) return false;
    switch (d->number()) {
    case 3022:  // a second row of one key
    case lib::row1::ErrFieldTooSmall:  // a text longer than its column
    case 3314:  // a value the column requires left out
    case 3317:  // a value the column's rule refuses
    case 3421:  // a value of the wrong kind
        return false;
    default: return true;
    }
}

namespace {

enum class Copy { Sound, NotSound, NotMade, NoRoom, FileChanged };

// A compacted copy of the file made in the empty file `copy`, its indexes
// built anew from their tables' rows (so that an index that lost or kept a
// wrong entry is mended, not carried over), checked whole and as a deal
// file. `counter` gets the file's count of changes the copy was read at; a
// save that came meanwhile is FileChanged. NotMade: the copy could not be
// written, whatever the file holds; NoRoom: for want of room on its disk.
Copy mendedCopy(const fs::path& dbFile, const fs::path& copy, uint32_t& counter) {
    try {
        // Read from the file without writing it, at one count of its changes.
        counter = db::changeCounter(dbFile);
        db::Database::open(dbFile, true).execute("VACUUM INTO ?", {plat::Variant(copy.string())});
    } catch (const std::exception& e) {
        if (db::isBusy(e)) throw;
        if (plat::sys::isNoRoom(e)) return Copy::NoRoom;
        return isDamaged(e) ? Copy::NotSound : Copy::NotMade;
    }
    if (db::changeCounter(dbFile) != counter) return Copy::FileChanged;
    try {
        db::Database::open(copy).execute("REINDEX");
        db::Database sound = checkedWhole(db::Database::open(copy, true));
        return notADealFile(sound).empty() ? Copy::Sound : Copy::NotSound;
    } catch (const std::exception& e) {
        if (db::isBusy(e)) throw;
        return plat::sys::isNoRoom(e) ? Copy::NoRoom : Copy::NotSound;
    }
}

// A folder refused a new file because it may not be written: the user may
// not write in it, or its disk is mounted for reading only.
bool refusesWriting(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Where the file's folder cannot be written: whether the repair would mend
// the file, found by making its copy in the temporary folder instead.
Repair::Outcome triedElsewhere(const fs::path& dbFile) {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return Repair::CannotWriteUntried;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A copy of the user's deals: a work file of ours, which the next
        // start of any program of the family removes from the temporary
        // folder should this program be killed while it is there.
        plat::sys::WorkFile copy = plat::sys::WorkFile::in(temp, dbFile.filename().string());
        if (!copy.made()) return Repair::CannotWriteUntried;
        uint32_t counter = 0;
        switch (mendedCopy(dbFile, copy.path(), counter)) {
        case Copy::Sound: return Repair::CannotWrite;
        case Copy::NotSound: return Repair::NotMended;
        case Copy::NotMade:
        case Copy::NoRoom: return Repair::CannotWriteUntried;
        case Copy::FileChanged: break;
        }
    }
    return Repair::CannotWriteUntried;
}

}  // namespace

Repair RepairAndCompact(const fs::path& dbFile, const std::function<void()>& beforeWriting) {
    // A save of another program that comes between the copy and its write
    // has the copy made again, with that save in it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The compacted copy is made beside the file's name, as a work file
        // of ours that the next start removes should this program be killed.
        plat::sys::WorkFile copy = plat::sys::WorkFile::in(dbFile.parent_path(), dbFile.filename().string());
        if (!copy.made()) {
            if (plat::sys::isNoRoom(copy.error())) return {Repair::NoRoom, copy.error()};
            if (!refusesWriting(copy.error())) return {Repair::NotMended};
            return {triedElsewhere(dbFile), copy.error()};
        }
        uint32_t counter = 0;
        const Copy made = mendedCopy(dbFile, copy.path(), counter);
        if (made == Copy::FileChanged) continue;
        if (made == Copy::NoRoom) return {Repair::NoRoom};
        if (made != Copy::Sound) return {Repair::NotMended};
        if (beforeWriting) beforeWriting();
        // Written into the file itself, as one save of it: a link under its
        // name still leads to it, every name of a file with several sees the
        // mend, and no save of another program is lost.
        switch (db::writeCopyInto(copy.path(), dbFile, counter)) {
        case db::CopyInto::Done: return {Repair::Mended};
        case db::CopyInto::Failed: return {Repair::NotMended};
        case db::CopyInto::NoRoom: return {Repair::NoRoom};
        case db::CopyInto::FileChanged: break;
        }
    }
    return {Repair::NotMended};
}

void CreateIndexes(const fs::path& dbFile) {
    try {
        db::Database d = db::Database::open(dbFile);
        try {
            d.execute("CREATE UNIQUE INDEX PK_MainDetails_ID ON tblMainDetails (S2_ISKA_ID)");
        } catch (const std::exception&) {
        }
        try {
            d.execute("CREATE UNIQUE INDEX PK_Nikuim_ID_NUM ON tblNikuim (S2_ISKA_ID, S3_N_NUM)");
        } catch (const std::exception&) {
        }
        d.close();
    } catch (const std::exception&) {
    }
}

std::vector<RenumberedDeal> PrepareDealDatabase(const fs::path& folder) {
    const fs::path file = folder / kDealDbName;
    const auto found = plat::sys::findNoCase(file);
    // A folder under the file's name is no file to lay out, open or repair:
    // it is named to the user and left as it is.
    std::error_code ec;
    if (found && fs::is_directory(*found, ec))
        throw db::DbError(75, "במקום קובץ הנתונים נמצאת תיקייה בשם " + plat::sys::isolatedPath(*found) +
                                  ". יש להעביר את התיקייה או לשנות את שמה; דבר לא שונה.");
    // A missing file is laid out from the template; so is an empty one (a file
    // of no bytes holds no deal: a failed copy or a file made by hand).
    if (!found || (fs::is_regular_file(*found, ec) && fs::file_size(*found, ec) == 0)) {
        const auto tpl = plat::sys::findNoCase(folder / kDealTemplateName);
        if (!tpl) throw db::DbError(3024, std::string("הקובץ ") + kDealTemplateName + " לא נמצא");
        const fs::path target = found.value_or(file);
        // Another database's log or journal where the file is missing or
        // empty is not the fresh copy's either: it is named and stays where
        // it is, and nothing is laid out. What is left after that is a
        // journal no open would play (its header never written), or a log's
        // shared memory: neither holds anything of a deal.
        db::refuseStrayLog(target);
        for (const char* suffix : {"-journal", "-shm"})
            if (const auto stale = plat::sys::findNoCase(target.string() + suffix)) fs::remove(*stale, ec);
        plat::sys::copyFile(*tpl, target, found.has_value());
    }
    const fs::path actual = plat::sys::findNoCase(file).value_or(file);
    std::vector<RenumberedDeal> renumbered = UpgradeDatabase(actual);
    CreateIndexes(actual);
    return renumbered;
}

}  // namespace betterment
