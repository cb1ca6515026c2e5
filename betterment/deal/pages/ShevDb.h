// The deal database "Shevach.VLX": its layout (tblMainDetails, one row per
// deal; tblNikuim, one row per section-39 deduction), and what the start screen
// does to any file the program meets: copy the template when the database is
// missing, bring an older file to the current layout (with the one-time
// conversion of the one-table layout tblDetails and the column groups of later
// versions), repair a damaged file behind a dated backup, and create the
// primary indexes.
#pragma once

#include <filesystem>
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

// Brings the file to the current layout. A file that cannot be opened because
// it is damaged or is no database is repaired once and opened again; a failure
// of that second open, or any failure outside the trapped steps, goes to the
// caller. Leaves the file closed.
void UpgradeDatabase(const std::filesystem::path& dbFile);
// Repairs and compacts the file in place: a dated backup ("Shevach.VLX_ddmmyyyy_hhmmss.BAK"),
// a compacted copy under the name without ".BAK", the copy put in place, and
// both removed. A failure leaves the backup; a failure to put the copy in place
// restores the backup (whose own failure goes to the caller).
void RepairAndCompact(const std::filesystem::path& dbFile);
// Creates PK_MainDetails_ID and PK_Nikuim_ID_NUM; never fails.
void CreateIndexes(const std::filesystem::path& dbFile);
// All three as the start screen runs them, after copying the template of
// `folder` when its database is missing. Failures go to the caller.
void PrepareDealDatabase(const std::filesystem::path& folder);

// The names of a repair's files made at the moment given ("ddmmyyyy", "hhmmss").
std::filesystem::path RepairTempName(const std::filesystem::path& dbFile, const std::string& ddmmyyyy,
                                     const std::string& hhmmss);

}  // namespace betterment
