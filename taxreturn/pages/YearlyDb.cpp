#include "taxreturn/pages/YearlyDb.h"

#include <strings.h>
#include <sys/stat.h>

#include <optional>

#include "lib/CaseKey.h"
#include "lib/FileFault.h"
#include "lib/InputPage.h"
#include "lib/PageTable.h"
#include "platform/sys/files.h"

namespace taxreturn::yearlydb {

using plat::db::Database;
using plat::db::DbError;

std::string FileName(int32_t year) { return "D" + std::to_string(year) + ".VLX"; }
std::string TemplateName(int32_t year) { return FileName(year) + ".ZRV"; }

Database Open(const std::filesystem::path& file) { return Database::open(plat::sys::resolve(file)); }

namespace {
// Only read: a file that is not the program's own is refused as it stands.
Database OpenForReading(const std::filesystem::path& file) {
    return Database::openForReading(plat::sys::resolve(file));
}
}  // namespace

namespace {
// "WHERE <key> = ?": the rows of a table stored under any spelling of the key
// (blanks and tabs around it, the case of its letters), bound to caseKey(id).
std::string whereKey(const std::string& column) {
    return " WHERE " + lib::caseKeyIs(column);
}
}  // namespace

namespace {
// What is stored under the key (any spelling) in both tables; empty when the
// return has no tblDetails row.
std::string keyVersion(Database& db, const std::string& key, const Tables& tables) {
    const plat::db::Params k{plat::Variant(key)};
    if (db.scalar("SELECT 1 FROM " + tables.details + whereKey("IDM") + " LIMIT 1", k).isNull()) return {};
    std::string v = lib::rowsVersion(db, tables.details, lib::caseKeyIs("IDM"), k);
    if (!tables.details1.empty()) v += lib::rowsVersion(db, tables.details1, lib::caseKeyIs("IDM"), k);
    return v;
}
}  // namespace

void Load(const std::filesystem::path& file, const std::string& id,
          const std::function<void(Row& rd, Row& rd1)>& read, const Tables& tables, std::string* version) {
    Database db = OpenForReading(file);
    const plat::db::Params key{plat::Variant(lib::caseKey(id)), plat::Variant(id)};
    // The row under the very spelling asked for comes first, where the file
    // holds the key under several.
    const std::string order = " ORDER BY (t.IDM = ?2 COLLATE BINARY) DESC, t.rowid LIMIT 1";
    const auto select = [&](const std::string& table) {
        return "SELECT " + lib::asStoredColumns(db, table, "t") + " FROM " + table + " AS t" + whereKey("t.IDM") + order;
    };
    std::optional<plat::db::Recordset> rd, rd1;
    {
        // Both rows from one version of the file, whoever saves meanwhile.
        plat::db::ReadTransaction one(db);
        rd.emplace(db.openRecordset(select(tables.details), key));
        if (rd->eof()) throw DbError(3021, "No current record.");
        if (!tables.details1.empty()) rd1.emplace(db.openRecordset(select(tables.details1), key));
        if (version) {
            const auto rows = [&](const std::string& table) {
                return "SELECT count(*) FROM " + table + " AS t" + whereKey("t.IDM");
            };
            if (db.scalar(rows(tables.details), {key[0]}).toDouble() == 1) {
                *version = keyVersion(db, lib::caseKey(id), tables);
            } else {
                // The rows read, of one spelling among several.
                const auto rowid = [&](const std::string& table) {
                    return db.scalar("SELECT t.rowid FROM " + table + " AS t" + whereKey("t.IDM") + order, key);
                };
                *version = lib::rowsVersion(db, tables.details, "rowid = ?", {rowid(tables.details)});
                if (!tables.details1.empty())
                    *version += lib::rowsVersion(db, tables.details1, "rowid IS ?", {rowid(tables.details1)});
            }
        }
    }
    if (!rd1) {
        lib::AbsentRow none;
        read(*rd, none);
        return;
    }
    read(*rd, *rd1);
}

std::string Version(const std::filesystem::path& file, const std::string& id, const Tables& tables) {
    Database db = OpenForReading(file);
    plat::db::ReadTransaction one(db);
    return keyVersion(db, lib::caseKey(id), tables);
}

std::vector<std::string> StoredKeys(const std::filesystem::path& file, const std::string& id, const Tables& tables) {
    Database db = OpenForReading(file);
    auto rs = db.openRecordset("SELECT IDM FROM " + tables.details + whereKey("IDM") + " ORDER BY IDM",
                               {plat::Variant(lib::caseKey(id))});
    std::vector<std::string> out;
    for (; !rs.eof(); rs.moveNext()) out.push_back(lib::detail::dbText(rs.field(0)));
    return out;
}

namespace {

// What Save read of the last file it saved to: the tables' column lists and the
// insert statements' texts, for the next save to the same file while its schema
// stays as it was. The file itself is opened for each save and closed again.
struct KnownLayout {
    std::filesystem::path path;
    dev_t device = 0;
    ino_t inode = 0;
    int64_t schemaVersion = -1;
    std::shared_ptr<TableColumns> details, details1;
    std::string detailsName, details1Name;  // the tables the column lists are of
};

KnownLayout& known() {
    static KnownLayout k;
    return k;
}

}  // namespace

lib::SaveTry Save(const std::filesystem::path& file, const std::string& id, const std::string& replaces,
                  const std::function<void(Row& rd, Row& rd1)>& write, const Tables& tables) {
    const std::filesystem::path path = plat::sys::resolve(file);
    const std::string key = lib::caseKey(id);
    Database db = Database::open(path);  // a missing file raises here
    auto& k = known();
    // Another file put in the place of the one saved to last is another layout.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || k.path != path || k.device != st.st_dev || k.inode != st.st_ino) {
        k = KnownLayout{};
        k.path = path;
        k.device = st.st_dev;
        k.inode = st.st_ino;
    }
    try {
        plat::db::Transaction t(db);
        // Looked at and written in one transaction, which keeps every other
        // save out from the look to the end of the write.
        if (std::string found = keyVersion(db, key, tables); !lib::mayReplace(found, replaces))
            return {lib::SaveTry::State::Differs, std::move(found)};
        const bool two = !tables.details1.empty();
        // The rows under every spelling of the key give way to the one stored now.
        db.execute("DELETE FROM " + tables.details + whereKey("IDM"), {plat::Variant(key)});
        if (two) db.execute("DELETE FROM " + tables.details1 + whereKey("IDM"), {plat::Variant(key)});
        // Read inside the transaction: no other program changes the schema until it ends.
        const plat::Variant version = db.scalar("PRAGMA schema_version");
        const int64_t v = version.isNull() ? -1 : static_cast<int64_t>(version.toDouble());
        if (v != k.schemaVersion || !k.details || (two && !k.details1) || k.detailsName != tables.details ||
            k.details1Name != tables.details1) {
            k.details.reset();
            k.details1.reset();
            k.details = std::make_shared<TableColumns>(db, tables.details);
            if (two) k.details1 = std::make_shared<TableColumns>(db, tables.details1);
            k.detailsName = tables.details;
            k.details1Name = tables.details1;
            k.schemaVersion = v;
        }
        NewRow rd(db, k.details);
        if (two) {
            NewRow rd1(db, k.details1);
            rd1.set("IDM", plat::Variant(key));
            write(rd, rd1);
            rd.set("IDM", plat::Variant(key));
            rd.insert();
            rd1.insert();
        } else {
            lib::MapRow none;
            write(rd, none);
            rd.set("IDM", plat::Variant(key));
            rd.insert();
        }
        std::string now = keyVersion(db, key, tables);
        t.commit();
        return {lib::SaveTry::State::Saved, std::move(now)};
    } catch (...) {
        // The next save reads the layout afresh.
        k = KnownLayout{};
        throw;
    }
}

std::vector<Listed> List(const std::filesystem::path& file, bool byName, const Tables& tables) {
    Database db = OpenForReading(file);
    auto rs = db.openRecordset("SELECT dID, dName FROM " + tables.names + (byName ? " ORDER BY dName" : " ORDER BY dID"));
    std::vector<Listed> out;
    for (; !rs.eof(); rs.moveNext()) {
        const plat::Variant id = rs.field(0), name = rs.field(1);
        out.push_back({id.isNull() ? std::string() : id.toString(), name.isNull() ? std::string() : name.toString()});
    }
    return out;
}

void Delete(const std::filesystem::path& file, const std::string& id, const Tables& tables) {
    Database db = Open(file);
    const plat::db::Params key{plat::Variant(lib::caseKey(id))};
    plat::db::Transaction t(db);
    // The return goes whole: a row of the second table left behind would keep
    // the deleted return's figures in the file, and a return that comes back
    // under the number other than by a whole save (the taxpayer list carried
    // into the year's file adds a second-table row only where there is none)
    // would open with them.
    db.execute("DELETE FROM " + tables.details + whereKey("IDM"), key);
    if (!tables.details1.empty()) db.execute("DELETE FROM " + tables.details1 + whereKey("IDM"), key);
    t.commit();
}

// ---- NewRow -----------------------------------------------------------------

namespace {
std::string lower(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
}  // namespace

TableColumns::TableColumns(Database& db, std::string tableName) : table(std::move(tableName)) {
    for (const auto& c : db.columns(table)) {
        byLowerName.emplace(lower(c.name), static_cast<int>(names.size()));
        names.push_back(c.name);
    }
    if (names.empty()) throw lib::missingTable(table);
}

int TableColumns::indexOf(std::string_view column) const {
    const auto it = byLowerName.find(lower(column));
    return it == byLowerName.end() ? -1 : it->second;
}

NewRow::NewRow(Database& db, std::string table)
    : NewRow(db, std::make_shared<TableColumns>(db, std::move(table))) {}

NewRow::NewRow(Database& db, std::shared_ptr<TableColumns> columns) : db_(db), columns_(std::move(columns)) {
    values_.resize(columns_->names.size());
    set_.resize(columns_->names.size(), false);
}

int NewRow::indexOf(std::string_view column) const { return columns_->indexOf(column); }

bool NewRow::has(std::string_view column) const { return indexOf(column) >= 0; }

plat::Variant NewRow::get(std::string_view column) const {
    const int i = indexOf(column);
    if (i < 0) throw lib::missingColumn(columns_->table, std::string(column));
    return set_[i] ? values_[i] : plat::Variant(plat::Null{});
}

void NewRow::set(std::string_view column, const plat::Variant& value) {
    const int i = indexOf(column);
    if (i < 0) throw lib::missingColumn(columns_->table, std::string(column));
    values_[i] = value;
    set_[i] = true;
}

void NewRow::insert() {
    auto& sql = columns_->inserts[set_];
    if (sql.empty()) {
        std::string names, marks;
        for (size_t i = 0; i < columns_->names.size(); ++i) {
            if (!set_[i]) continue;  // the table's default
            if (!names.empty()) {
                names += ", ";
                marks += ", ";
            }
            names += plat::db::quoteIdent(columns_->names[i]);
            marks += '?';
        }
        const std::string table = plat::db::quoteIdent(columns_->table);
        sql = names.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                            : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    }
    plat::db::Params params;
    params.reserve(values_.size());
    for (size_t i = 0; i < values_.size(); ++i)
        if (set_[i]) params.push_back(values_[i]);
    db_.execute(sql, params);
}

}  // namespace taxreturn::yearlydb
