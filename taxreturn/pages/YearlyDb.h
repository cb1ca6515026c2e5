// The yearly return database "D" & year & ".VLX": tblDetails and tblDetails1
// (one row each per stored return, keyed by the identity number IDM, compared
// without regard to case) and the view tblNames listing the stored returns.
// The template row "NewInit" holds the starting values of a new return.
//
// Every statement binds the identity number as a parameter. Each operation opens
// the file, does its work and closes it again; reading and listing open it only
// to read. Save keeps the tables' column lists of the last file it saved to for
// the next save (read again when another file stands at that path, after a
// failure, and when the file's schema has changed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/CaseVersion.h"
#include "platform/db/db.h"

namespace taxreturn::yearlydb {

using plat::db::Row;

// The tables a program stores its returns in: the two rows of a return and
// the view listing the stored returns. The names are the program's own, never
// the user's.
struct Tables {
    std::string details = "tblDetails";
    std::string details1 = "tblDetails1";  // empty: a return is the one row of `details`
    std::string names = "tblNames";
};

// The key of the template row.
inline constexpr const char* kTemplateId = "NewInit";

// "D2019.VLX" for 2019.
std::string FileName(int32_t year);
// "D2019.VLX.ZRV": the template the installation copies to FileName.
std::string TemplateName(int32_t year);

// Opens the existing database (the name matched without regard to case).
plat::db::Database Open(const std::filesystem::path& file);

// The key of a return is its identity number as lib::caseKey gives it: a key
// stored with blanks or tabs around it ("123 ", as older files hold it) is
// the return "123", found, replaced and deleted under either spelling.

// Reads the return `id`: `read` gets its tblDetails row and its tblDetails1 row
// (a row at its end when the return has none there), both read as one version
// of the file, each value as the file keeps it (lib::asStoredColumns). Where
// the file holds the key under several spellings, the row spelt as `id` is
// read, else the first. A return without a tblDetails row raises error 3021.
// `version`, when given, receives the version read (lib/CaseVersion.h): the
// return's rows under every spelling of its key where the file holds one;
// else the rows read only, so that a save over the other spellings asks first.
void Load(const std::filesystem::path& file, const std::string& id,
          const std::function<void(Row& rd, Row& rd1)>& read, const Tables& tables = {},
          std::string* version = nullptr);

// The spellings of the key `id` that tblDetails holds (none when no return is
// stored under it; more than one where an older file kept the key with blanks
// around it beside the key itself).
std::vector<std::string> StoredKeys(const std::filesystem::path& file, const std::string& id,
                                    const Tables& tables = {});

// The version of what is stored under the key `id` (any spelling), empty when
// no return is.
std::string Version(const std::filesystem::path& file, const std::string& id, const Tables& tables = {});

// Stores the return `id` in one transaction that first looks at what is stored
// under the key: only when what is stored is the version `replaces` (none when
// `replaces` is empty: lib::mayReplace) are its rows under every spelling of the key
// deleted and new ones added, filled by `write`; the result is Saved with the
// version stored now. Otherwise nothing is written, and the result is Differs
// with the version found. A failure at any step leaves the stored return as
// it was. Both rows get the key trimmed as their IDM (tblDetails1's set
// before `write`, tblDetails' after it).
lib::SaveTry Save(const std::filesystem::path& file, const std::string& id, const std::string& replaces,
                  const std::function<void(Row& rd, Row& rd1)>& write, const Tables& tables = {});

// One stored return as the list shows it.
struct Listed {
    std::string id;    // dID
    std::string name;  // dName
};
// The stored returns, sorted by name (or by identity number).
std::vector<Listed> List(const std::filesystem::path& file, bool byName = true, const Tables& tables = {});
// Deletes the return's rows (under every spelling of its key) from tblDetails
// and tblDetails1, in one transaction.
void Delete(const std::filesystem::path& file, const std::string& id, const Tables& tables = {});

// The columns of a table in table order, found by name without regard to
// case, with the insert statements built for them so far (one per set of
// columns given).
struct TableColumns {
    TableColumns(plat::db::Database& db, std::string table);
    int indexOf(std::string_view column) const;  // -1 when none
    std::string table;
    std::vector<std::string> names;
    std::unordered_map<std::string, int> byLowerName;
    std::unordered_map<std::vector<bool>, std::string> inserts;
};

// A new row of a table, given its values by column name and added by insert().
// Setting a column the table does not have raises error 3265.
class NewRow : public Row {
public:
    NewRow(plat::db::Database& db, std::string table);
    // With the table's columns as read before (they must be the table's own).
    NewRow(plat::db::Database& db, std::shared_ptr<TableColumns> columns);
    bool has(std::string_view column) const override;
    plat::Variant get(std::string_view column) const override;
    void set(std::string_view column, const plat::Variant& value) override;
    void insert();

private:
    int indexOf(std::string_view column) const;
    plat::db::Database& db_;
    std::shared_ptr<TableColumns> columns_;
    std::vector<plat::Variant> values_;
    std::vector<bool> set_;
};

}  // namespace taxreturn::yearlydb
