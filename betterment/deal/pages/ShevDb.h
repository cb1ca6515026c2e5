// The deal database "Shevach.VLX": its layout (tblMainDetails, one row per
// deal; tblNikuim, one row per section-39 deduction), and what the start screen
// does to any file the program meets: copy the template when the database is
// missing, bring an older file to the current layout (with the one-time
// conversion of the one-table layout tblDetails and the column groups of later
// versions), repair a damaged file behind a dated backup, refuse a file that
// is no deal file of ours without writing into it, and create the
// primary indexes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"

namespace betterment {

inline constexpr const char* kDealDbName = "Shevach.VLX";
inline constexpr const char* kDealTemplateName = "Shevach.vlx.zrv";
inline constexpr const char* kDefaultsDeal = "New Iska Init";

enum class ColType { Text50, Text9, Int16, Bool, Double, Single, Date };

struct DealColumn {
    const char* name;
    ColType type;
    int group;  // 0: created with the table; 1 to 3: the column groups added later
};

// The 98 columns of tblMainDetails in table order.
const std::vector<DealColumn>& MainDetailsColumns();
// SQL declaration of a column ("S2_ISKA_ID" TEXT COLLATE NOCASE CHECK(...)).
std::string ColumnSql(const DealColumn& c);
std::string CreateMainDetailsSql();  // columns 1 to 90
std::string CreateNikuimSql();

// Opens the deal database of `folder` (3024 when it is missing).
plat::db::Database OpenDeals(const std::filesystem::path& folder);

// The longest deal number the file holds (characters).
inline constexpr int kDealNumberChars = 50;

// A deal the upgrade gave a new number: it had none (`before` empty: no
// value, or only blanks), or one longer than the column holds.
struct RenumberedDeal {
    std::string before;  // the number it had, as stored
    std::string name;    // the deal's name, as stored
    std::string now;     // the number it has now
    // The deductions stored under `before` when other deals had that number
    // too: no deal can be told as theirs, and they stay under it (0 when the
    // deal was alone under its number and its deductions went with it).
    int64_t deductionsLeft = 0;
};

// Brings the file to the current layout. The file is read first and refused
// as it is (DbError with a Hebrew description naming the file) when it is no
// deal file: no deal table, or no defaults row of a new deal. A file that
// cannot be opened because it is damaged or is no database is repaired once
// and opened again; when that fails too, it is refused. The upgrade itself is
// one transaction; its failures go to the caller. An old deal's value that its
// box cannot read is left empty by the conversion, and every column of later
// versions that the file lacks is added. Every deal is kept where the list
// shows it and the screen opens it: one with no number, or a number longer
// than the column, is given a number of its own (a no-number deal "ללא מספר
// 1", a long number cut to fit, both unlike any other deal's, old or new),
// its deductions going with it; those are returned, in stored order. Leaves
// the file closed.
std::vector<RenumberedDeal> UpgradeDatabase(const std::filesystem::path& dbFile);
// What the user is told of the deals given new numbers (none: empty).
std::string RenumberedText(const std::vector<RenumberedDeal>& deals);
// What a repair came to.
struct Repair {
    enum Outcome {
        Mended,     // the mended copy is written into the file
        NotMended,  // no sound deal file came of the copy, or it could not be made or written
        // The file's folder takes no new file (the user may not write in it,
        // or its disk is mounted for reading only; `error` says which, as
        // errno). CannotWrite: a copy made in the temporary folder instead
        // came out sound, so a start where the folder can be written mends
        // the file; CannotWriteUntried: no such copy could be made.
        CannotWrite,
        CannotWriteUntried,
        // The disk had no room for the copy (or for its write into the
        // file): the file is as it was, and a start once there is room
        // repairs it.
        NoRoom,
    } outcome = NotMended;
    int error = 0;
};
// Repairs and compacts the file in place: a compacted copy, its indexes built
// anew from their tables' rows, is made beside the file's name (a work file
// that the next start of any program of the family removes should this one
// be killed), checked whole and as a deal file, and written into the file
// itself as one save of it (plat::db::writeCopyInto): a link under the name
// still leads to the file, a file with several names keeps them all, and a
// save of another program that came meanwhile has the copy made again with it.
// A copy that cannot be made, or is no sound deal file, leaves the file as it
// was; so does a write that fails (rolled back). Where the folder cannot be
// written, the copy is made in the temporary folder only to learn whether it
// would mend the file; nothing is written. `beforeWriting`, for tests,
// runs between the copy and its write. Another program holding the file
// all through the wait raises 3218.
Repair RepairAndCompact(const std::filesystem::path& dbFile, const std::function<void()>& beforeWriting = {});
// Creates PK_MainDetails_ID and PK_Nikuim_ID_NUM; never fails.
void CreateIndexes(const std::filesystem::path& dbFile);
// All three as the start screen runs them, after copying the template of
// `folder` when its database is missing or empty (no bytes). Failures go to
// the caller. Returns the deals the upgrade gave new numbers.
std::vector<RenumberedDeal> PrepareDealDatabase(const std::filesystem::path& folder);

// The line of a message that names a failure: "שגיאה: " and the failure's
// Hebrew description (never the database engine's English); a table or column
// the file lacks is named, after the file ("Shevach.VLX: חסרה העמודה ...").
std::string ErrorLine(const std::exception& e);
// True when the failure is the file's, not the deal's: another program holds
// it, it or its folder cannot be written, the disk is full, it is damaged or
// cannot be read, or it lacks a table or column the deal is written to.
bool IsStorageFailure(const std::exception& e);

}  // namespace betterment
