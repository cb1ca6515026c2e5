#include "taxreturn/pages/YearlyDb.h"

#include <strings.h>

#include <optional>

#include "platform/sys/files.h"

namespace taxreturn::yearlydb {

using plat::db::Database;
using plat::db::DbError;

std::string FileName(int32_t year) { return "D" + std::to_string(year) + ".VLX"; }
std::string TemplateName(int32_t year) { return FileName(year) + ".ZRV"; }

Database Open(const std::filesystem::path& file) { return Database::open(plat::sys::resolve(file)); }

void Load(const std::filesystem::path& file, const std::string& id,
          const std::function<void(Row& rd, Row& rd1)>& read, const Tables& tables) {
    Database db = Open(file);
    std::optional<plat::db::Recordset> rd, rd1;
    {
        // Both rows from one version of the file, whoever saves meanwhile.
        plat::db::ReadTransaction one(db);
        rd.emplace(db.openRecordset("SELECT * FROM " + tables.details + " WHERE IDM = ?", {plat::Variant(id)}));
        if (rd->eof()) throw DbError(3021, "No current record.");
        rd1.emplace(db.openRecordset("SELECT * FROM " + tables.details1 + " WHERE IDM = ?", {plat::Variant(id)}));
    }
    read(*rd, *rd1);
}

void Save(const std::filesystem::path& file, const std::string& id,
          const std::function<void(Row& rd, Row& rd1)>& write, const Tables& tables) {
    Database db = Open(file);
    plat::db::Transaction t(db);
    db.execute("DELETE FROM " + tables.details + " WHERE IDM = ?", {plat::Variant(id)});
    db.execute("DELETE FROM " + tables.details1 + " WHERE IDM = ?", {plat::Variant(id)});
    NewRow rd(db, tables.details);
    NewRow rd1(db, tables.details1);
    rd1.set("IDM", plat::Variant(id));
    write(rd, rd1);
    rd.insert();
    rd1.insert();
    t.commit();
}

std::vector<Listed> List(const std::filesystem::path& file, bool byName, const Tables& tables) {
    Database db = Open(file);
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
    plat::db::Transaction t(db);
    db.execute("DELETE FROM " + tables.details + " WHERE IDM = ?", {plat::Variant(id)});
    db.execute("DELETE FROM " + tables.details1 + " WHERE IDM = ?", {plat::Variant(id)});
    t.commit();
}

// ---- NewRow -----------------------------------------------------------------

NewRow::NewRow(Database& db, std::string table) : db_(db), table_(std::move(table)) {
    for (const auto& c : db_.columns(table_)) columns_.push_back(c.name);
    if (columns_.empty()) throw DbError(3078, "The table '" + table_ + "' does not exist.");
    values_.resize(columns_.size());
    set_.resize(columns_.size(), false);
}

int NewRow::indexOf(std::string_view column) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].size() == column.size() &&
            strncasecmp(columns_[i].data(), column.data(), column.size()) == 0)
            return static_cast<int>(i);
    return -1;
}

bool NewRow::has(std::string_view column) const { return indexOf(column) >= 0; }

plat::Variant NewRow::get(std::string_view column) const {
    const int i = indexOf(column);
    if (i < 0) throw DbError(3265, "Item not found in this collection (" + std::string(column) + ").");
    return set_[i] ? values_[i] : plat::Variant(plat::Null{});
}

void NewRow::set(std::string_view column, const plat::Variant& value) {
    const int i = indexOf(column);
    if (i < 0) throw DbError(3265, "Item not found in this collection (" + std::string(column) + ").");
    values_[i] = value;
    set_[i] = true;
}

void NewRow::insert() {
    std::string names, marks;
    plat::db::Params params;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!set_[i]) continue;  // the table's default
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += plat::db::quoteIdent(columns_[i]);
        marks += '?';
        params.push_back(values_[i]);
    }
    const std::string sql = names.empty()
                                ? "INSERT INTO " + plat::db::quoteIdent(table_) + " DEFAULT VALUES"
                                : "INSERT INTO " + plat::db::quoteIdent(table_) + " (" + names + ") VALUES (" + marks + ")";
    db_.execute(sql, params);
}

}  // namespace taxreturn::yearlydb
