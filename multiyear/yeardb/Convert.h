// The conversions between yearly databases: the carry-forward of the taxpayers
// into the next year (Conv2001 into 2005 to 2007, Conv2007 into 2008 to 2019)
// and the full copy of the 2004 returns (Conv2004). All three are one routine
// with its options: a list of columns copied by name, fixed starting values,
// and whether each new taxpayer also gets a tblDetails1 row.
//
// Each copy runs in one transaction on the target: it is made whole or not at
// all. A file that does not exist or cannot be opened, a missing table or
// column, or a row the target refuses raises plat::db::DbError and leaves the
// target as it was; its description names the file that failed (the source or
// the target) and says in Hebrew why. Rows passed over: the template row "NewInit", the
// demonstration return, a return without an identity number (which no program
// could open) and an identity number the target already holds (so a repeated
// copy never doubles a taxpayer).
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lib/FileFault.h"
#include "platform/value/value.h"

namespace multiyear {

// The 41 columns of the personal details carried into the next year.
const std::vector<std::string>& carriedColumns();
// The 233 columns that the full copy of 2004 takes over.
const std::vector<std::string>& copied2004Columns();
// The 15 columns the full copy of 2004 sets to fixed starting values.
const std::vector<std::pair<std::string, plat::Variant>>& fixed2004Values();

// The identity number of the demonstration return (a build setting; empty: none).
const std::string& demonstrationId();
// Sets it for the rest of the run (tests).
void setDemonstrationId(std::string id);

// Raises `e` again as a plat::db::DbError of the same number whose
// description is the file's name and what the family says is wrong with it.
using lib::raiseOnFile;

// Runs `step`, a piece of work on `file` alone; a failure names the file.
template <class F>
decltype(auto) onFile(const std::filesystem::path& file, F&& step) {
    try {
        return step();
    } catch (const std::exception& e) {
        raiseOnFile(file, e);
    }
}

// Looks at a yearly database without writing into it or beside it: it must
// read whole and hold tblDetails with every carried column, as every yearly
// layout since 2001 does. Otherwise raises plat::db::DbError naming the file.
void requireYearDatabase(const std::filesystem::path& file);

// Whether a yearly file holds the carry of the taxpayers into it. The record
// is kept in the file itself, in a table of the preparation's own that no
// yearly program reads (they read their tables by name, and no table of theirs
// changes): a row for the carry made into the file, written in the same
// transaction as the carried rows, so that a carry cut short (a kill, a
// failure) leaves neither. The templates hold the table empty, so a file laid
// out from its template by any road (the preparation, the installation's
// layout, a copy by hand) awaits its carry; the preparation gives the empty
// table to a copy of a template that lacks it, before the copy takes its place.
inline constexpr const char* kCarryRecordTable = "tblCarryForward";

enum class CarryRecord {
    Holds,     // the carry into the file has been made
    Awaits,    // laid out from its template; its carry is still to be made
    Unmarked,  // no record at all: a file of the older preparation
};

// Reads the record of a yearly file, which is only read. Raises
// plat::db::DbError naming the file when it cannot be read.
CarryRecord carryRecordOf(const std::filesystem::path& file);
// Gives a file laid out afresh the empty record (the file is the program's
// own copy of its template, not yet in its place).
void markAwaitingCarry(const std::filesystem::path& file);
// Records in the file, alone in one transaction, that the carry from `source`
// into it has been made (where the older preparation made it).
void recordCarry(const std::filesystem::path& target, const std::filesystem::path& source);

// What a copy leaves in its target beside the rows.
enum class Trace {
    None,
    CarryRecord,  // the carry's record, in the transaction of the rows
};

struct CopyOptions {
    const std::vector<std::string>* columns = nullptr;
    const std::vector<std::pair<std::string, plat::Variant>>* fixed = nullptr;
    bool addExtensionRow = false;  // also a tblDetails1 row holding the IDM
    Trace trace = Trace::None;
};

struct CopyCount {
    int copied = 0;
    int passedOver = 0;
};

// Appends the returns of source's tblDetails to target's as `options` says.
CopyCount copyReturns(const std::filesystem::path& source, const std::filesystem::path& target,
                      const CopyOptions& options);

// The personal details of every taxpayer, into 2005, 2006 and 2007.
CopyCount Conv2001(const std::filesystem::path& source, const std::filesystem::path& target,
                   Trace trace = Trace::None);
// The same into 2008 to 2019, with a tblDetails1 row for each new taxpayer.
CopyCount Conv2007(const std::filesystem::path& source, const std::filesystem::path& target,
                   Trace trace = Trace::None);
// Every 2004 return whole, from the older 2004 database into the later one.
CopyCount Conv2004(const std::filesystem::path& source, const std::filesystem::path& target,
                   Trace trace = Trace::None);

}  // namespace multiyear
