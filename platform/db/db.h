// A small database layer over SQLite 3 in the manner the programs use their
// database files: open an existing file, run statements with bound parameters,
// walk a record set, read fields by name, add and change rows, and do a little
// schema work. Dates are stored as ISO-8601 text, flags as 0/1.
#pragma once

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plat::db {

// Failures of the database layer carry the family's database error number
// (the programs tell failures apart by it), and SQLite's own message as description:
//   3024 file not found            3204 database already exists
//   3022 duplicate key             3314 a required column left Null
//   3010 table already exists      3191 column defined twice
//   3078 no such table             3061 no such column / parameters missing
//   3265 item not found in this collection (a field name)
//   3020 update without addNew or edit   3021 no current record
//   3027 read-only database or record set   3034 commit without a transaction
//   3218 locked by another program  3043 disk or I/O failure
//   3026 disk (or the size the file may grow to) full
//   3049 damaged file               3343 not a database file
//   3000 anything else
class DbError : public NumberedError {
public:
    DbError(int number, std::string description, int sqliteCode = 0, std::filesystem::path file = {})
        : NumberedError(number, std::move(description)), sqliteCode_(sqliteCode), file_(std::move(file)) {}
    // SQLite's extended result code, 0 when the failure is the layer's own.
    int sqliteCode() const noexcept { return sqliteCode_; }
    // The file another program holds (3218), where it is known.
    const std::filesystem::path& file() const noexcept { return file_; }

private:
    int sqliteCode_;
    std::filesystem::path file_;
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

// A record set over a SELECT, read whole when opened, with add-new/edit/
// update/delete of rows of the statement's single table (the table is taken
// from "FROM name"). Fields are found by name without regard to case. A row
// added through addNew goes to the table but not into this record set.
// Editing needs a plain select of one table (no join, grouping or DISTINCT);
// otherwise edit and deleteCurrent raise 3027.
class Recordset : public Row {
public:
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset() override;

    bool eof() const;
    void moveNext();   // at the end raises 3021
    void moveFirst();
    size_t recordCount() const;
    size_t fieldCount() const;
    std::string fieldName(size_t i) const;
    Variant field(size_t i) const;

    bool has(std::string_view column) const override;
    Variant get(std::string_view column) const override;
    // Sets a column of the row being added or edited (after addNew or edit;
    // otherwise 3020). The column is any column of the table (3265 when there
    // is none of that name); the value is converted to the column's declared
    // type as the stored files expect (a Long column rounds half to even,
    // Empty becomes Null). While adding or editing, get returns the new values.
    void set(std::string_view column, const Variant& value) override;

    void addNew();   // start a new row; every column not set stays at its default
    void edit();     // start changing the current row (3021 at the end)
    void update();   // write the new or changed row (3020 without addNew or edit)
    void cancelUpdate();
    void deleteCurrent();  // delete the current row (by its rowid) and move on
    // Name of the table rows are added to and changed in; empty when none.
    const std::string& table() const;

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

// A connection to one database file. The file is found without regard to
// case; several programs may use it at once (a reader or writer waits for
// another's lock as long as setBusyWait says, 30 seconds unless set; the
// rollback journal is used, not a log: a file found in write-ahead-log mode is
// brought to the journal just before its first change, never at the open, so
// that a program looks at a file before anything is written into it).
// Reading a column maps its declared type: INTEGER/LONG -> Long (a stored
// value beyond 32 bits raises 6), SMALLINT/SHORT -> Integer, REAL/DOUBLE/
// FLOAT/CURRENCY -> Double, TEXT/VARCHAR/CHAR -> String, DATE/DATETIME -> Date
// (from ISO text; empty -> Null), BOOLEAN/BIT/YESNO -> Boolean, SQL NULL ->
// Null; an expression without a declared type by the stored value. Binding:
// Date -> "yyyy-mm-dd" (with " hh:mm:ss" when it has a time), Boolean -> 0/1,
// Empty/Null -> NULL.
class Database {
public:
    // Opens an existing file; never creates one (a missing file raises 3024,
    // a file that is no database 3343, a folder, pipe or device under the
    // name 75). Opening changes nothing in the file but rolling back a journal
    // left by a save cut short. Every way of opening (but as it stands)
    // refuses with 3051, naming it, a log beside a file not kept in
    // write-ahead-log mode, or a journal that is not the file's own
    // (refuseStrayLog): another database's, left as it is.
    static Database open(const std::filesystem::path& file, bool readOnly = false);
    // Opens an existing file only to look at it as it stands: nothing is
    // written into it or beside it (no lock is taken, no journal rolled back,
    // no log or shared-memory file made). For a file no program is using.
    static Database openAsItStands(const std::filesystem::path& file);
    // Opens an existing file to be read only, as a start-up check or a look-up
    // does. A journal left by a save cut short (the program killed, the power
    // gone) is rolled back first, by a connection that may write, as any later
    // writer would: the file is then as the last completed save left it.
    // Nothing is made beside a file in write-ahead-log mode: without its log
    // beside it, it is read as it stands; with its log but without the log's
    // shared memory, the log is read with its index in the connection's own
    // memory (holding the file to itself while the connection lives), or,
    // where the file is protected from writing, from copies of the two in a
    // folder of the connection's own.
    static Database openForReading(const std::filesystem::path& file);
    // Copies a template file to `file` (which must not exist yet: 3204) and
    // opens it; a missing template raises 3024.
    static Database createFromTemplate(const std::filesystem::path& templateFile,
                                       const std::filesystem::path& file);
    // Creates a new, empty database file (for building templates and tests);
    // an existing file raises 3204.
    static Database create(const std::filesystem::path& file);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    const std::filesystem::path& path() const;

    // Runs one statement with bound parameters ("?" in order, or "?NNN");
    // returns the rows changed. The number of parameters must match (3061).
    // "DELETE * FROM", as the programs' statements write it, is taken as "DELETE FROM".
    int execute(const std::string& sql, const Params& params = {});
    // Runs a script of several statements without parameters (schema files).
    void executeScript(const std::string& sql);
    Recordset openRecordset(const std::string& sql, const Params& params = {});
    // First column of the first row, or Null when there is none.
    Variant scalar(const std::string& sql, const Params& params = {});

    // Transactions nest (an inner one is a savepoint). Before its first change
    // a transaction writes the file's first page into its journal, as it is
    // (refuseStrayLog tells a journal for the file's own by it), and gives a
    // file that has no identity yet its own (fileMarks) in that page; a change
    // made outside a transaction runs in one of its own to the same end, and a
    // transaction that changed nothing else leaves the file byte for byte (no
    // identity given).
    // commit or rollback without one raises 3034. A failure that makes SQLite abandon the whole
    // transaction ends it here too, and a commit of a transaction that wrote
    // raises 3034 unless SQLite committed it.
    void beginTransaction();
    // A transaction that only reads: everything read until its commit comes
    // from one version of the file, and no other program is kept from reading.
    // Inside another transaction it is a savepoint. Used through ReadTransaction.
    void beginReadTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    int64_t lastInsertRowId() const;

    // Table and column names are matched without regard to case.
    std::vector<std::string> tables() const;      // user tables, by name
    std::vector<ColumnInfo> columns(const std::string& table) const;  // in table order; 3078 no table
    bool hasTable(const std::string& table) const;
    bool hasColumn(const std::string& table, const std::string& column) const;
    // `typeAndDefault` is SQL of ours such as "LONG DEFAULT 0", never a user's text.
    void addColumn(const std::string& table, const std::string& column, const std::string& typeAndDefault);
    // A missing column raises 3265.
    void dropColumn(const std::string& table, const std::string& column);
    void renameColumn(const std::string& table, const std::string& from, const std::string& to);

    bool integrityCheck();  // false when damaged (or unreadable)
    void compact();         // VACUUM; not inside a transaction (3000)
    // Writes a compacted copy to `target`, which must not exist yet (3204).
    void compactInto(const std::filesystem::path& target);
    void close();           // rolls back an open transaction; idempotent
    sqlite3* handle() const;

    struct Impl;

private:
    Database() = default;
    std::shared_ptr<Impl> impl_;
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

// Reads a case from several tables as one version of the file: while the
// object lives no other program's save can come between two reads. Ends the
// read when left, by any path.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
};

// How long a connection opened from now on waits for a lock another program
// holds before it gives up with 3218 (30 seconds unless set, or the
// environment's VARNEL_BUSY_WAIT_MS; tests shorten it). All through the wait,
// from its first moment, the file and the time waited are told to
// plat::sys::FileWait. While that is told (the notice may run the program's
// events), any statement or open started on the same thread, on any
// connection, is refused at once (3000, naming the file waited for); what
// fails in the notice ends the wait and is raised by the waiting statement.
void setBusyWait(std::chrono::milliseconds wait);
std::chrono::milliseconds busyWaitSetting();
// 3218: another program holds the file.
bool isBusy(const std::exception& e);

// Removes the copies that reads of write-protected files in write-ahead-log
// mode made in the temporary folder (Database::openForReading) and that a
// program of the user's, stopped before it could remove them, left behind.
// Only a folder named as those reads name theirs and holding nothing but the
// copy and its log is taken; the copies of a program that still runs are
// kept. Called at every start of each program of the family; passes over
// every failure.
void removeReadCopiesOfEndedPrograms();
// What SQLite keeps beside a database file: its journal, its log and the
// log's shared memory.
inline constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
// The refusal (3051) of a file beside which stands a log that is not its own:
// the file is not kept in write-ahead-log mode (or is missing), so the log is
// another database's; or a rollback journal that is not the file's own. It
// names the file and the log. For a log it tells the user to move the log
// away and start again; for a journal (which may still be the file's own,
// left by another program's save) to keep the two together, copied as they
// are, and to move the journal away only when it is surely another file's.
class StrayLogError : public DbError {
public:
    StrayLogError(int number, std::string description, std::filesystem::path log)
        : DbError(number, std::move(description)), log_(std::move(log)) {}
    const std::filesystem::path& log() const { return log_; }

private:
    std::filesystem::path log_;
};
// Raises StrayLogError when such a log stands beside `file` (every way of
// opening a file but as it stands does so first, and so does making one). A
// journal that an open would play is the file's own only when the file is a
// database and the journal holds the file's first page (every save of the
// family writes it there first), read with the journal's own page size: the
// very page the file holds, or the page with a count of changes one less than
// the file's (the save wrote the page: the page size it gave may be another)
// and the file's identity. An identity tells two files apart whatever their
// counts: the journal of a save that found none carries none, and is the
// file's where the file has none either (the count alone tells, as for files
// and journals of older versions) or has the one that save gave it (the
// number the journal was begun with). Such a journal is played as it is:
// nothing is copied or tried first, and no old fault of the file makes it
// another's. A journal without the first page (another program's save), or
// beside a missing or empty file, or a file that is no database, is never its
// own. A journal the file cannot be rolled back from because the file or its
// folder cannot be written is told as that (3027), naming it. A journal of a
// save under way in another program is that save's, and is waited for like
// the save. A journal the user may not read raises 3051 naming it and the
// cause. Companions are looked for beside the file the library opens: beside
// the file a link under the name leads to; the file is named as given.
void refuseStrayLog(const std::filesystem::path& file);
bool isStrayLog(const std::exception& e);
// For tests: `hook` runs, given the companion's name, between each look at a
// companion of a file (its journal or its log) that found it and the reading
// of it: where another program may roll the journal back, or take the file
// out of its log, and remove them. None by default; returns the one set before.
using CompanionLookHook = std::function<void(const std::filesystem::path& companion)>;
CompanionLookHook setCompanionLookHook(CompanionLookHook hook);
// Where the database library keeps the companion `suffix` ("-journal",
// "-wal", "-shm") of the file: beside the file a link under its name leads to.
std::filesystem::path companionOf(const std::filesystem::path& file, std::string_view suffix);
// The count of committed changes in a database file's header (it grows with
// every save); 0 when the file is no database. Read without disturbing this
// program's own connections to the file and their locks.
uint32_t changeCounter(const std::filesystem::path& file);
// What a database file's header says of its pages and whose it is: the page
// size, and the file's identity (a random number its first save gave it,
// which a copy of the file keeps; 0 where it has none yet). None when the file
// is no database. Read without disturbing this program's own connections to
// the file and their locks. A copy made page by page into a file (SQLite's
// online backup) writes the source's first page into it, page size and
// identity included: the source is given the target's first (copyMarks), so
// that a journal the copy leaves behind when cut short is the target's own.
struct FileMarks {
    uint32_t pageSize = 0;
    uint32_t identity = 0;
    bool operator==(const FileMarks&) const = default;
};
std::optional<FileMarks> fileMarks(const std::filesystem::path& file);
// Gives the database open in `db` the page size and identity `marks` (the
// page size by compacting it); not inside a transaction.
void copyMarks(sqlite3* db, const FileMarks& marks);
// What stands under the file's name (found without regard to case) when it
// is no file: a folder, a pipe, a socket, a device. Returns the refusal that
// names it and what it is, for the user; empty when a file stands there or
// nothing. Every way of opening a file refuses such a thing so (75, isNotAFile).
std::string notAFile(const std::filesystem::path& file);
bool isNotAFile(const std::exception& e);
// Sets a file aside under the name `aside` (beside it): renames the file
// (unless not `fileToo`) and what beside it is its own: its journal (unless it
// is not the file's own, as refuseStrayLog tells), and its log with the log's
// shared memory when the file is kept in write-ahead-log mode. A log or
// journal that is not the file's own stays where it is, untouched. A link
// under the file's name is moved as it is: it still leads to the file, beside
// which its companions stay. A failure puts back what was moved and raises.
void setAside(const std::filesystem::path& file, const std::filesystem::path& aside, bool fileToo = true);
// The file or its folder cannot be written (3027, or no journal can be made).
bool isReadOnly(const std::exception& e);
// "קובץ הנתונים תפוס על ידי תוכנה אחרת. לנסות שוב?"
extern const char* const kBusyQuestion;
// The question naming the file: "קובץ הנתונים D2019.VLX תפוס על ידי תוכנה
// אחרת. לנסות שוב?" (kBusyQuestion where the file is not known).
std::string busyQuestion(const std::filesystem::path& file);
// The word shown while a program waits for such a file, naming it.
std::string busyWaitText(const std::filesystem::path& file);
// The file a failure says another program holds; empty when it names none.
std::filesystem::path busyFile(const std::exception& e);
// What the user is told when a save meets a read-only file or folder.
extern const char* const kReadOnlyText;
// What the user is told of the failure `e` (isReadOnly): kReadOnlyText, or
// the layer's own words where they say more (a save cut short whose journal
// waits beside the file, which cannot be rolled back before it is written).
std::string readOnlyText(const std::exception& e);
// Runs `action` with the hourglass; while it fails because another program
// holds the file, asks (busyQuestion, naming the file; Yes/No) whether to try again. True
// when it ran, false when the user chose not to try again; other errors go on
// to the caller.
bool runWhileBusy(const std::function<void()>& action, const std::string& title);

// What a look-up of a stored case by its key found: the case, no case under
// that key, or nothing could be read (the file busy and the user chose not to
// wait, a read-only or damaged file, a row that cannot be read). CouldNotLook is
// never taken for Absent: the screen keeps the case it had, and nothing is saved
// over the stored case under that key until it has been read.
enum class Lookup { Found, Absent, CouldNotLook };

// Quotes an identifier (a table or column name from a fixed list of ours).
std::string quoteIdent(std::string_view name);

}  // namespace plat::db
