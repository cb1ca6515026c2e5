// A small database layer over SQLite 3 in the manner the programs use their
// database files: open an existing file, run statements with bound parameters,
// walk a record set, read fields by name, add and change rows, and do a little
// schema work. Dates are stored as ISO-8601 text, flags as 0/1.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/value/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plat::db {

// Failures of the database layer carry an error number in the VbError range
// used by the original's database engine (3024 "file not found", 3043 disk or
// I/O, 3265 "item not found in this collection", 3022 duplicate key, 3000 general).
class DbError : public VbError {
public:
    using VbError::VbError;
};

using Params = std::vector<Variant>;

// A row given a column's value by name: the form in which a page reads and
// writes its stored members.
class Row {
public:
    virtual ~Row() = default;
    virtual bool has(std::string_view column) const = 0;
    // A missing column raises 3265.
    virtual Variant get(std::string_view column) const = 0;
    virtual void set(std::string_view column, const Variant& value) = 0;
};

class Database;

// A forward record set over a SELECT, with add-new/edit/update/delete of rows
// of the statement's single table (the table is taken from "FROM name").
class Recordset : public Row {
public:
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset() override;

    bool eof() const;
    void moveNext();
    size_t fieldCount() const;
    std::string fieldName(size_t i) const;
    Variant field(size_t i) const;

    bool has(std::string_view column) const override;
    Variant get(std::string_view column) const override;
    // Sets a column of the row being added or edited (after addNew or edit).
    void set(std::string_view column, const Variant& value) override;

    void addNew();   // start a new row; every column not set stays at its default
    void edit();     // start changing the current row
    void update();   // write the new or changed row
    void cancelUpdate();
    void deleteCurrent();  // delete the current row (by its rowid) and move on

private:
    friend class Database;
    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

struct ColumnInfo {
    std::string name;
    std::string type;
    bool notNull = false;
    std::string defaultValue;  // SQL text of the default, empty when none
};

class Database {
public:
    // Opens an existing file; never creates one (a missing file raises 3024).
    static Database open(const std::filesystem::path& file, bool readOnly = false);
    // Copies a template file to `file` (which must not exist yet) and opens it.
    static Database createFromTemplate(const std::filesystem::path& templateFile,
                                       const std::filesystem::path& file);
    // Creates a new, empty database file (for building templates and tests).
    static Database create(const std::filesystem::path& file);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    const std::filesystem::path& path() const;

    // Runs one statement with bound parameters; returns the rows changed.
    int execute(const std::string& sql, const Params& params = {});
    // Runs a script of several statements without parameters (schema files).
    void executeScript(const std::string& sql);
    Recordset openRecordset(const std::string& sql, const Params& params = {});
    // First column of the first row, or Null when there is none.
    Variant scalar(const std::string& sql, const Params& params = {});

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    std::vector<std::string> tables() const;
    std::vector<ColumnInfo> columns(const std::string& table) const;
    bool hasTable(const std::string& table) const;
    bool hasColumn(const std::string& table, const std::string& column) const;
    void addColumn(const std::string& table, const std::string& column, const std::string& typeAndDefault);
    void dropColumn(const std::string& table, const std::string& column);
    void renameColumn(const std::string& table, const std::string& from, const std::string& to);

    bool integrityCheck();
    void compact();
    void close();
    sqlite3* handle() const;

private:
    Database() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Commits on commit(), rolls back when left otherwise (an exception).
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// Quotes an identifier (a table or column name from a fixed list of ours).
std::string quoteIdent(std::string_view name);

}  // namespace plat::db
