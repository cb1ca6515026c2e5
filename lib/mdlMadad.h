// The state the shared tables library keeps once per running program: the one
// connection to the shared tables database "Madad.VLX" one folder above the
// program's own, the count of live table objects (the first opens the database,
// the last closes it), the locked month of the price index and the lock date of
// the purchase-tax brackets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/ScreenHook.h"
#include "platform/db/db.h"
#include "platform/value/value.h"

namespace lib::mdlMadad {

// The one connection of the program to "Madad.VLX"; none while no table object lives.
extern std::optional<plat::db::Database> gMadadDB;
// How many objects of MadadTable, ShevachMddTable and IdkunMas are alive.
extern int16_t gMadadUsers;
// LockMadad.LockMonth (yyyymm) as last loaded.
extern std::string gLockMonth;
// LockSHMadad.LockMonth as last loaded.
extern plat::Date gLockSHDate;

// The folder that holds the shared files, ".." (one above the current folder)
// unless set otherwise (tests point it at a folder of their own).
void SetSharedFolder(std::filesystem::path folder);
const std::filesystem::path& SharedFolder();
// "Madad.VLX" in the shared folder: the existing file whatever the case of its
// name, else the name as written.
std::filesystem::path MadadDatabasePath();

// The open connection; error 91 when no table object holds it open.
plat::db::Database& MadadDB();
// Opens "Madad.VLX" as the one connection, in place of any open one. Each
// opening is numbered, so that rows read through an earlier connection (of
// this file or another) are never taken for what this one reads.
void OpenMadadDB();
// The number of the latest opening; 0 before the first.
uint64_t MadadConnectionSerial();

// The tables of "Madad.VLX" with their columns, in the order of the layout.
struct TableLayout {
    std::string_view name;
    std::vector<std::string_view> columns;
};
const std::vector<TableLayout>& TablesLayout();
// True when `file` opens as a database with every table and column of the
// layout and a non-empty LockMadad.LockMonth. Never raises.
bool IsTablesDatabase(const std::filesystem::path& file);

// A day as the tables store it: yyyy-mm-dd (the time of day is dropped).
std::string StoredDay(plat::Date d);
// A stored date (ISO text, or a date value) as a date; error 13 when it is none.
plat::Date DateFromStored(const plat::Variant& v);

// `column` of the first row that `sql` reads from the shared connection;
// error 3021 when it reads no row.
plat::Variant FirstValue(const std::string& sql, const std::string& column);

// Joins a table object to the shared connection for its lifetime. The
// constructor opens the database when no other object is alive, runs `load`
// (what the class reads at creation) and only then counts the object; when any
// of it fails the error goes on to the caller, the count stays as it was and a
// connection that no object holds is closed again.
class TableUser {
public:
    template <class Load>
    explicit TableUser(Load&& load) {
        Join();
        try {
            load();
            Count();
        } catch (...) {
            Abandon();
            throw;
        }
    }
    ~TableUser();
    TableUser(const TableUser&) = delete;
    TableUser& operator=(const TableUser&) = delete;

private:
    static void Join();
    static void Count();
    static void Abandon() noexcept;
};

// The screen that shows a table class's rows (ScreenHook): ShowTable does
// nothing until the window layer registers it.
template <class Table>
class TableScreen {
public:
    static void SetShowTableHook(std::function<void()> show) { ScreenHook<Table>::set(std::move(show)); }
    // Shows the screen and returns when it is closed.
    void ShowTable() { ScreenHook<Table>::show(); }
};

}  // namespace lib::mdlMadad
