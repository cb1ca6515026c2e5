/*
 * Checks, marks and copies the yearly SQLite databases of returns, keyed by IDM in tblDetails.
 * Every step that touches a file runs inside onFile, so a failure is raised again with that file's
 * name. copyReturns checks the source and target layouts before it reads any row. It then selects
 * the source rows in rowid order, passes over some of them, and inserts the rest through
 * statements cached per pattern of Null values. All of this runs in one transaction on the target,
 * which may also get the carry record. The carry-record functions create or read the
 * tblCarryForward table in a yearly file to tell whether the carry into it has been made.
 */
#include "multiyear/yeardb/Convert.h"

#include <cstdint>
#include <map>
#include <string_view>

#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"

#ifndef VARNEL_DEMO_ID
// With the default empty id, demonstrationId() is empty and the copy treats no row as the
// demonstration return.
#define VARNEL_DEMO_ID ""
#endif

namespace multiyear {

namespace db = plat::db;
using plat::Variant;

// The list is built once, on the first call, and the returned reference stays valid for the whole
// run; requireYearDatabase checks these names, and Conv2001 and Conv2007 copy them.
const std::vector<std::string>& carriedColumns() {
    static const std::vector<std::string> cols{
        "IDM", "LastNameM", "FirstNameM", "FatherNameM", "BirthDateM", "Address", "MailAddress", "PhoneH",
        "PhoneWM", "ProfessionM", "BusinessNameM", "BusinessAddressM", "TikNikuimM", "TikMaamM", "BossNameM",
        "isMale", "isFemale", "IDF", "LastNameF", "FirstNameF", "FatherNameF", "BirthDateF", "PhoneWF",
        "Fax", "ProfessionF", "BusinessNameF", "BusinessAddressF", "TikNikuimF", "TikMaamF", "BossNameF",
        "isRavak", "isNasuy", "isAlman", "isGarush", "VarnelDate", "SupportName", "SupportDealerNum",
        "SupportPhone", "SupportProfession", "SupportAddress", "N020"};
    return cols;
}

// Like every column list given to copyReturns, this one must include IDM; otherwise the copy stops
// before reading any row.
const std::vector<std::string>& copied2004Columns() {
    static const std::vector<std::string> cols{
        "IDM", "LastNameM", "FirstNameM", "FatherNameM", "BirthDateM", "Address", "MailAddress", "PhoneH",
        "PhoneWM", "ProfessionM", "BusinessNameM", "BusinessAddressM", "TikNikuimM", "TikMaamM", "BossNameM",
        "isMale", "isFemale", "isRavak", "isNasuy", "isAlman", "isGarush", "IDF", "LastNameF", "FirstNameF",
        "FatherNameF", "BirthDateF", "PhoneWF", "Fax", "ProfessionF", "BusinessNameF", "BusinessAddressF",
        "TikNikuimF", "TikMaamF", "BossNameF", "VarnelDate", "SupportName", "SupportDealerNum",
        "SupportPhone", "SupportProfession", "SupportAddress", "N150", "N250", "N158", "N068", "N258",
        "N358", "N120", "YegiaM", "TTLM", "N170", "N270", "N172", "N069", "N272", "N372", "N220", "YegiaF",
        "TTLF", "N059", "N159", "N367", "N167", "N065", "N061", "N060", "N055", "N053", "N201", "N202",
        "N203", "N204", "N205", "N210", "N214", "N211", "N212", "N213", "N301", "N302", "N303", "N304",
        "N305", "N310", "N314", "N311", "N312", "N313", "AcheretRate", "Acheret", "AcheretM", "AcheretF",
        "N054", "N056", "Reali", "Infla", "N109", "Kizva", "Dira", "AcherotText", "Acherot", "N209", "N293",
        "N097", "N195", "N279", "N079", "N179", "N166", "N095", "N136", "N218", "N031", "N035", "N135",
        "N030", "N005", "N116", "N118", "N016", "N137", "N219", "N084", "N080", "N180", "N089", "N006",
        "N117", "N119", "N017", "N020", "N021", "N025", "N028", "N127", "N027", "N029", "N026", "N023",
        "N131", "OleDateM", "OleDateF", "N224", "N324", "N024", "N124", "N036", "N045", "N132", "N037",
        "N143", "AcherimText", "AcherimM", "N081", "N086", "N232", "N237", "N144", "AcherimF", "N294",
        "N042M", "N042F", "N042", "N040M", "N040F", "N040", "N041M", "N041F", "N041", "OdfotM", "OdfotF",
        "Odfot", "MikdamotM", "MikdamotF", "Mikdamot", "TashlumimM", "TashlumimF", "Tashlumim", "TashTTLM",
        "TashTTLF", "TashTTL", "N277", "N278", "Bank", "Shuma", "isMeAndBZ", "isMe", "isBZVarnelNifrad",
        "isBZNoIncome", "isTlutYes", "isTlutNo", "isBZOzer", "isHesderHaklai", "isShotfut", "isMasik",
        "isMasikBZ", "isHul", "isMevusas", "Tosefet", "Saif", "isKfula", "isHadZidi", "isKupaYes",
        "isKupaNo", "isMezuman", "isMiztaber", "isMemuhshav", "isYadani", "isHaklai", "isPerekBet",
        "isPerekGimel", "isNoTeum", "isFamily", "N074", "N208", "N308", "N076", "N216", "N316", "N078",
        "N217", "N317", "N222", "N225", "N227", "N256", "N290", "N160", "N299", "N011", "N012", "N043M",
        "N043F", "N043"};
    return cols;
}

// These are appended after the copied values in every insert; N093Month and N193Month start at 12,
// N129 at false, and each other value at 0.
const std::vector<std::pair<std::string, Variant>>& fixed2004Values() {
    static const std::vector<std::pair<std::string, Variant>> values{
        {"N032", Variant(int16_t{0})},      {"N163", Variant(int16_t{0})},     {"Reali25", Variant(int16_t{0})},
        {"N256Revach", Variant(int16_t{0})}, {"N129", Variant(false)},         {"N047", Variant(int16_t{0})},
        {"N087", Variant(int16_t{0})},      {"N049", Variant(int16_t{0})},     {"N085", Variant(int16_t{0})},
        {"N093", Variant(int16_t{0})},      {"N093Rate", Variant(int16_t{0})}, {"N093Month", Variant(int16_t{12})},
        {"N193", Variant(int16_t{0})},      {"N193Rate", Variant(int16_t{0})}, {"N193Month", Variant(int16_t{12})}};
    return values;
}

namespace {
// Column names are compared after folding ASCII A to Z only; all other bytes, Hebrew UTF-8
// included, pass unchanged.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A function-local static, so that demonstrationId and setDemonstrationId share one string, which
// starts from the build setting.
std::string& demoIdSlot() {
    static std::string id = VARNEL_DEMO_ID;
    return id;
}

// The layout errors name what is missing; onFile puts the file's name before them.
[[noreturn]] void missingColumn(const std::string& table, const std::string& column) {
    throw lib::missingColumn(table, column);
}

void requireTable(const db::Database& d, const std::string& table) {
    if (!d.hasTable(table)) throw lib::missingTable(table);
}
}  // namespace

void requireYearDatabase(const std::filesystem::path& file) {
    // The file is only opened for reading. A quick_check whose first result is anything but "ok"
    // raises error 3049 before the layout is looked at.
    onFile(file, [&] {
        db::Database d = db::Database::openForReading(file);
        if (d.scalar("PRAGMA quick_check").toString() != "ok") throw db::DbError(3049, "מסד הנתונים פגום");
        requireTable(d, "tblDetails");
        std::map<std::string, bool, std::less<>> present;
        // The map serves as a set of the file's column names, lower-cased; the first carried
        // column not found raises.
        for (const auto& c : d.columns("tblDetails")) present[lower(c.name)] = true;
        for (const auto& c : carriedColumns())
            if (!present.contains(lower(c))) missingColumn("tblDetails", c);
    });
}

namespace {
void createCarryRecordTable(db::Database& d) {
    // IF NOT EXISTS lets markAwaitingCarry and writeCarryRecord both run on a file that already
    // holds the table; its existing rows are kept.
    d.execute(std::string("CREATE TABLE IF NOT EXISTS ") + kCarryRecordTable +
              " (Source TEXT NOT NULL, CarriedOn TEXT NOT NULL)");
}

void writeCarryRecord(db::Database& d, const std::filesystem::path& source) {
    createCarryRecordTable(d);
    // Only the source's file name is stored, not its folder, with SQLite's local time of the
    // insert.
    d.execute(std::string("INSERT INTO ") + kCarryRecordTable +
                  " (Source, CarriedOn) VALUES (?, datetime('now', 'localtime'))",
              {source.filename().string()});
}
}  // namespace

CarryRecord carryRecordOf(const std::filesystem::path& file) {
    return onFile(file, [&] {
        db::Database d = db::Database::openForReading(file);
        // The three outcomes: no table means Unmarked; a table with both columns but no row means
        // Awaits; any row means Holds.
        if (!d.hasTable(kCarryRecordTable)) return CarryRecord::Unmarked;
        // A table of that name made by something else tells nothing of a carry.
        std::map<std::string, bool, std::less<>> present;
        for (const auto& c : d.columns(kCarryRecordTable)) present[lower(c.name)] = true;
        for (const char* c : {"Source", "CarriedOn"})
            if (!present.contains(lower(c)))
                throw db::DbError(3265, std::string("הטבלה ") + kCarryRecordTable +
                                            " אינה רישום העברת הנישומים של התוכנית: חסרה בה העמודה " + c);
        // An empty table yields a Null scalar here, which reads as Awaits.
        return d.scalar(std::string("SELECT 1 FROM ") + kCarryRecordTable + " LIMIT 1").isNull() ? CarryRecord::Awaits
                                                                                                 : CarryRecord::Holds;
    });
}

void markAwaitingCarry(const std::filesystem::path& file) {
    onFile(file, [&] {
        // Opened for writing; only the table is created, and no row is added.
        db::Database d = db::Database::open(file);
        createCarryRecordTable(d);
    });
}

void recordCarry(const std::filesystem::path& target, const std::filesystem::path& source) {
    onFile(target, [&] {
        db::Database d = db::Database::open(target);
        db::Transaction t(d);
        // The row reaches the file only when commit is reached.
        writeCarryRecord(d, source);
        t.commit();
    });
}

const std::string& demonstrationId() { return demoIdSlot(); }
void setDemonstrationId(std::string id) { demoIdSlot() = std::move(id); }

CopyCount copyReturns(const std::filesystem::path& source, const std::filesystem::path& target,
                      const CopyOptions& options) {
    static const std::vector<std::string> none;
    static const std::vector<std::pair<std::string, Variant>> noFixed;
    // An absent column list counts as empty. With no IDM among the columns, the copy then raises
    // before it selects anything.
    const auto& cols = options.columns ? *options.columns : none;
    const auto& fixed = options.fixed ? *options.fixed : noFixed;

    // Each step works on one of the two files, so that a failure names the
    // file that failed: the source is only read, the target only written.
    db::Database src = onFile(source, [&] { return db::Database::openForReading(source); });
    // Only the target is opened for writing.
    db::Database dst = onFile(target, [&] { return db::Database::open(target); });

    // The layouts first, so that a missing column stops the copy before any row.
    onFile(source, [&] {
        requireTable(src, "tblDetails");
        for (const auto& c : cols)
            if (!src.hasColumn("tblDetails", c)) missingColumn("tblDetails", c);
    });
    std::vector<bool> refusesNull;
    onFile(target, [&] {
        requireTable(dst, "tblDetails");
        if (options.addExtensionRow) requireTable(dst, "tblDetails1");
        std::map<std::string, bool, std::less<>> notNull;  // target column -> refuses Null
        // The map holds every target column's NOT NULL flag and also serves to check that each
        // copied and fixed name exists there.
        for (const auto& c : dst.columns("tblDetails")) notNull[lower(c.name)] = c.notNull;
        for (const auto& c : cols) {
            auto it = notNull.find(lower(c));
            if (it == notNull.end()) missingColumn("tblDetails", c);
            // refusesNull[i] belongs to cols[i], in the same order.
            refusesNull.push_back(it->second);
        }
        for (const auto& [c, v] : fixed)
            if (!notNull.contains(lower(c))) missingColumn("tblDetails", c);
    });
    // cols.size() marks "not found"; when IDM appears more than once, the last match wins.
    size_t idmAt = cols.size();
    for (size_t i = 0; i < cols.size(); ++i)
        if (lower(cols[i]) == "idm") idmAt = i;
    // The missing IDM is reported against the source file.
    if (idmAt == cols.size()) onFile(source, [] { missingColumn("tblDetails", "IDM"); });

    std::string select = "SELECT ";
    for (size_t i = 0; i < cols.size(); ++i) select += (i ? ", " : "") + db::quoteIdent(cols[i]);
    // ORDER BY rowid inserts the returns in the order the source holds them; for example, columns
    // IDM and Address give a select of those two quoted names from tblDetails.
    select += " FROM tblDetails ORDER BY rowid";
    db::Recordset rows = onFile(source, [&] { return src.openRecordset(select); });

    // The insert names the columns a row gives a value; a Null meant for a
    // column that refuses it leaves that column at its default instead.
    std::map<std::vector<bool>, std::string> inserts;
    // One statement is built per pattern of given columns. With three columns and the pattern
    // {true, false, true}, it names columns 0 and 2, then every fixed name. IDM is always given,
    // because rows with a Null IDM are passed over, so the list of names never starts with ", ".
    auto insertFor = [&](const std::vector<bool>& given) -> const std::string& {
        auto [it, added] = inserts.try_emplace(given);
        if (added) {
            std::string names, marks;
            for (size_t i = 0; i < cols.size(); ++i) {
                if (!given[i]) continue;
                names += (names.empty() ? "" : ", ") + db::quoteIdent(cols[i]);
                marks += marks.empty() ? "?" : ", ?";
            }
            for (const auto& [c, v] : fixed) {
                names += ", " + db::quoteIdent(c);
                marks += ", ?";
            }
            it->second = "INSERT INTO tblDetails (" + names + ") VALUES (" + marks + ")";
        }
        return it->second;
    };

    CopyCount count;
    onFile(target, [&] {
        db::Transaction t(dst);
        // given and values are reused from row to row, to save allocations.
        std::vector<bool> given(cols.size());
        db::Params values;
        for (; !rows.eof(); rows.moveNext()) {
            const Variant idm = rows.field(idmAt);
            const std::string id = idm.isNull() ? std::string() : idm.toString();
            const bool demo = !demonstrationId().empty() && id == demonstrationId();
            // The target lookup also sees rows inserted earlier in this transaction, so an IDM
            // repeated within the source is copied once and then passed over.
            if (idm.isNull() || id.empty() || id == "NewInit" || demo ||
                !dst.scalar("SELECT 1 FROM tblDetails WHERE IDM = ?", {id}).isNull()) {
                ++count.passedOver;
                continue;
            }
            values.clear();
            for (size_t i = 0; i < cols.size(); ++i) {
                Variant v = rows.field(i);
                // A Null bound for a column that refuses it is left out, so the target's default
                // applies; a Null for a column that allows it is inserted as Null.
                given[i] = !(v.isNull() && refusesNull[i]);
                if (given[i]) values.push_back(std::move(v));
            }
            // The fixed values follow the copied ones, in the same order as insertFor's column
            // list.
            for (const auto& [c, v] : fixed) values.push_back(v);
            dst.execute(insertFor(given), values);
            // The tblDetails1 row is added only when the target has none for this IDM, so an
            // existing extension row is kept.
            if (options.addExtensionRow &&
                dst.scalar("SELECT 1 FROM tblDetails1 WHERE IDM = ?", {id}).isNull())
                dst.execute("INSERT INTO tblDetails1 (IDM) VALUES (?)", {id});
            ++count.copied;
        }
        // The carry record is written after every row and inside the same transaction, so it
        // commits only together with them.
        if (options.trace == Trace::CarryRecord) writeCarryRecord(dst, source);
        t.commit();
    });
    return count;
}

CopyCount Conv2001(const std::filesystem::path& source, const std::filesystem::path& target, Trace trace) {
    // Carries the personal details without fixed values and without a tblDetails1 row.
    return copyReturns(source, target, {.columns = &carriedColumns(), .trace = trace});
}

CopyCount Conv2007(const std::filesystem::path& source, const std::filesystem::path& target, Trace trace) {
    // Carries the same columns as Conv2001 and also gives each copied taxpayer a tblDetails1 row.
    return copyReturns(source, target, {.columns = &carriedColumns(), .addExtensionRow = true, .trace = trace});
}

CopyCount Conv2004(const std::filesystem::path& source, const std::filesystem::path& target, Trace trace) {
    // The only conversion with fixed values, each of which must exist in the target's tblDetails.
    return copyReturns(source, target, {.columns = &copied2004Columns(), .fixed = &fixed2004Values(), .trace = trace});
}

}  // namespace multiyear
