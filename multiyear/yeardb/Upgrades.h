// The changes that bring the yearly databases of 2005 to 2009 to the layout of
// their year, in place. Each looks at the layout before it changes it, so a
// database that already has its year's layout is left as it is, and each runs
// in one transaction: it is made whole or not at all. A real failure (a file
// that cannot be opened or written, a locked file) raises plat::db::DbError.
#pragma once

#include <filesystem>

namespace plat::db { class Database; }

namespace multiyear {

// Appends N112 and N113 to tblDetails. A database without tblDetails raises 3078.
void Upgrade2005(const std::filesystem::path& file);
// Creates tblDetails1 with its ten columns, renames MuvtalM, MuvtalF, AkademiM
// and AkademiF to N121, N122, N181 and N182, drops N011 and N012, and gives
// tblDetails1 its row "NewInit" when it has none.
void Upgrade2006(const std::filesystem::path& file);
// Deletes the rows without an ID, gives every ID a tblDetails1 row, changes the
// columns of tblDetails1, moves the flags N181 and N182 into tblDetails1 as 1
// and drops the columns of tblDetails that 2007 no longer holds.
void Upgrade2007(const std::filesystem::path& file);
// Deletes the rows without an ID and changes the columns of both tables.
void Upgrade2008(const std::filesystem::path& file);
// Changes the columns of both tables; deletes no row.
void Upgrade2009(const std::filesystem::path& file);

// Deletes the rows whose IDM is Null or empty from tblDetails and tblDetails1
// (each table only where it exists).
void DeleteRowsWithoutId(plat::db::Database& db);

}  // namespace multiyear
