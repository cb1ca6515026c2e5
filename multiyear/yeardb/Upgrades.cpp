#include "multiyear/yeardb/Upgrades.h"

#include <array>
#include <cctype>
#include <set>
#include <string>

#include "lib/FileFault.h"
#include "platform/db/db.h"

namespace multiyear {

namespace db = plat::db;

namespace {

constexpr const char* kDetails = "tblDetails";
constexpr const char* kDetails1 = "tblDetails1";

struct NewColumn {
    const char* name;
    const char* type;  // our own SQL type, no default: the rows there hold Null
};

// The table's column names as they stand, in capitals: a column's name matches
// without regard to letter case, as the database engine matches it. The
// upgrades run at every start, so the list is read once for a run of names,
// not once for each name.
std::string capitals(std::string name) {
    for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

std::set<std::string> columnNames(const db::Database& d, const char* table) {
    std::set<std::string> names;
    for (const auto& c : d.columns(table)) names.insert(capitals(c.name));
    return names;
}

bool named(const std::set<std::string>& names, const char* column) { return names.count(capitals(column)) != 0; }

void appendMissing(db::Database& d, const char* table, std::initializer_list<NewColumn> cols) {
    if (!d.hasTable(table)) return;
    const auto present = columnNames(d, table);
    for (const auto& c : cols)
        if (!named(present, c.name)) d.addColumn(table, c.name, c.type);
}

void dropPresent(db::Database& d, const char* table, std::initializer_list<const char*> cols) {
    if (!d.hasTable(table)) return;
    const auto present = columnNames(d, table);
    for (const char* c : cols)
        if (named(present, c)) d.dropColumn(table, c);
}

// Runs `change` on the opened file in one transaction.
template <class F>
void inTransaction(const std::filesystem::path& file, F change) {
    db::Database d = db::Database::open(file);
    db::Transaction t(d);
    change(d);
    t.commit();
}

// Whether the query finds a row. A change is made only where it finds one:
// the upgrades run at every start, and a file that needs nothing is never
// written (a write, even of nothing, needs room on the disk for its journal).
bool finds(db::Database& d, const std::string& query, const db::Params& params = {}) {
    return d.scalar("SELECT EXISTS (" + query + ")", params).toLong() != 0;
}

// One tblDetails1 row for every ID of tblDetails that has none; the look-up
// follows the key's own comparison, so an ID stored twice gets one row.
void addMissingExtensionRows(db::Database& d) {
    if (!finds(d,
               "SELECT 1 FROM tblDetails AS d WHERE IDM <> ? "
               "AND NOT EXISTS (SELECT 1 FROM tblDetails1 AS e WHERE e.IDM = d.IDM)",
               {std::string()}))
        return;
    d.execute(
        "INSERT INTO tblDetails1 (IDM) "
        "SELECT IDM FROM tblDetails AS d WHERE IDM <> ? "
        "AND NOT EXISTS (SELECT 1 FROM tblDetails1 AS e WHERE e.IDM = d.IDM) "
        "GROUP BY IDM ORDER BY min(rowid)",
        {std::string()});
}

// Writes 1 into tblDetails1.<flag> of every ID whose flag is set in tblDetails,
// adding the tblDetails1 row where there is none. Flags are 0/1, tested <> 0.
void transferFlag(db::Database& d, const char* flag) {
    const std::string col = db::quoteIdent(flag);
    d.execute("INSERT INTO tblDetails1 (IDM) SELECT IDM FROM tblDetails AS d WHERE " + col +
                  " <> 0 AND IDM <> ? AND NOT EXISTS (SELECT 1 FROM tblDetails1 AS e WHERE e.IDM = d.IDM) "
                  "GROUP BY IDM",
              {std::string()});
    d.execute("UPDATE tblDetails1 SET " + col + " = 1 WHERE IDM IN (SELECT IDM FROM tblDetails WHERE " +
                  col + " <> 0 AND IDM <> ?)",
              {std::string()});
}

}  // namespace

void DeleteRowsWithoutId(db::Database& d) {
    for (const char* table : {kDetails, kDetails1}) {
        if (!d.hasTable(table) || !d.hasColumn(table, "IDM")) continue;
        if (!finds(d, "SELECT 1 FROM " + db::quoteIdent(table) + " WHERE IDM IS NULL OR IDM = ?", {std::string()}))
            continue;
        d.execute("DELETE FROM " + db::quoteIdent(table) + " WHERE IDM IS NULL OR IDM = ?", {std::string()});
    }
}

void Upgrade2005(const std::filesystem::path& file) {
    inTransaction(file, [](db::Database& d) {
        if (!d.hasTable(kDetails)) throw lib::missingTable(kDetails);
        appendMissing(d, kDetails, {{"N112", "INTEGER"}, {"N113", "INTEGER"}});
    });
}

void Upgrade2006(const std::filesystem::path& file) {
    inTransaction(file, [](db::Database& d) {
        if (!d.hasTable(kDetails1)) {
            // The table comes into being whole, with its ten columns in order.
            d.execute(
                "CREATE TABLE tblDetails1 (IDM VARCHAR(9) COLLATE NOCASE, N067 INTEGER, N228 INTEGER, "
                "N328 INTEGER, N126 INTEGER, N226 INTEGER, N326 INTEGER, N256Revach20 INTEGER, "
                "N256Revach25 INTEGER, N168 INTEGER)");
        }
        if (d.hasTable(kDetails)) {
            static constexpr std::array<std::array<const char*, 2>, 4> renames{{
                {"MuvtalM", "N121"}, {"MuvtalF", "N122"}, {"AkademiM", "N181"}, {"AkademiF", "N182"}}};
            for (const auto& [from, to] : renames)
                if (d.hasColumn(kDetails, from) && !d.hasColumn(kDetails, to)) d.renameColumn(kDetails, from, to);
            dropPresent(d, kDetails, {"N011", "N012"});
        }
        if (d.hasColumn(kDetails1, "IDM") &&
            d.scalar("SELECT count(*) FROM tblDetails1 WHERE IDM = ?", {std::string("NewInit")}).toLong() == 0)
            d.execute("INSERT INTO tblDetails1 (IDM) VALUES (?)", {std::string("NewInit")});
    });
}

void Upgrade2007(const std::filesystem::path& file) {
    inTransaction(file, [](db::Database& d) {
        DeleteRowsWithoutId(d);
        const bool details = d.hasTable(kDetails) && d.hasColumn(kDetails, "IDM");
        const bool details1 = d.hasTable(kDetails1) && d.hasColumn(kDetails1, "IDM");
        if (details && details1) addMissingExtensionRows(d);
        if (details1) {
            dropPresent(d, kDetails1, {"N168"});
            appendMissing(d, kDetails1,
                          {{"N229", "INTEGER"}, {"N244", "INTEGER"}, {"N245", "INTEGER"}, {"N248", "INTEGER"},
                           {"N249", "INTEGER"}, {"N246", "BOOLEAN"}, {"N247", "BOOLEAN"},
                           {"isHechzerMas", "BOOLEAN"}, {"isBakashaNifrad", "BOOLEAN"},
                           {"isKerenHishtalmut", "BOOLEAN"}, {"isYozerBenemanut", "BOOLEAN"},
                           {"isNeheneBenemanut", "BOOLEAN"}, {"isIverOrNeche", "BOOLEAN"},
                           {"isShlitaNischar", "BOOLEAN"}, {"isZchuyotLoNischar", "BOOLEAN"},
                           {"isPeulaTichnunHayav", "BOOLEAN"}, {"isIskaotZdadimHul", "BOOLEAN"},
                           {"N181", "SMALLINT"}, {"N182", "SMALLINT"}});
        }
        if (!details) return;
        // A flag of tblDetails goes only once it has been carried over; without
        // an extension table to take it, it stays where it is.
        dropPresent(d, kDetails, {"N016", "N017", "isHesderHaklai", "isMasik", "isMasikBZ", "isMezuman", "isMiztaber"});
        for (const char* flag : {"N181", "N182"}) {
            if (!d.hasColumn(kDetails, flag) || !details1) continue;
            transferFlag(d, flag);
            d.dropColumn(kDetails, flag);
        }
    });
}

void Upgrade2008(const std::filesystem::path& file) {
    inTransaction(file, [](db::Database& d) {
        DeleteRowsWithoutId(d);
        dropPresent(d, kDetails,
                    {"N065", "N210", "N310", "N095", "N031", "N084", "N035", "N080", "N121", "N122", "N047", "N087"});
        dropPresent(d, kDetails1, {"N229", "N246", "N247"});
        appendMissing(d, kDetails1,
                      {{"N141", "INTEGER"}, {"N241", "INTEGER"}, {"N341", "INTEGER"}, {"N184", "INTEGER"},
                       {"N185", "INTEGER"}, {"N186", "INTEGER"}, {"N187", "INTEGER"}, {"N140", "INTEGER"},
                       {"N240", "INTEGER"}});
    });
}

void Upgrade2009(const std::filesystem::path& file) {
    inTransaction(file, [](db::Database& d) {
        dropPresent(d, kDetails, {"N074", "N208", "N308"});
        appendMissing(d, kDetails1,
                      {{"N231", "INTEGER"}, {"N309", "INTEGER"}, {"N206", "INTEGER"}, {"N207", "INTEGER"},
                       {"N268", "INTEGER"}, {"N269", "INTEGER"}});
    });
}

}  // namespace multiyear
