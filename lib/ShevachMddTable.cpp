#include "lib/ShevachMddTable.h"

#include <string>

#include "lib/KeptTables.h"
#include "platform/db/db.h"
#include "platform/value/value.h"

namespace lib {

using namespace mdlMadad;

namespace {

// The place of the column among the value columns (names match without
// regard to case, as in the database itself); error 3265 for a name that is
// not a value column.
int valueColumn(std::string_view name) {
    const auto& columns = KeptTables::Columns(KeptTables::Dated::ShevachMdd);
    for (size_t i = 0; i < columns.size(); ++i)
        if (plat::sameNoCase(columns[i], name)) return static_cast<int>(i);
    throw plat::db::DbError(3265, "Item not found in this collection.");
}

}  // namespace

ShevachMddTable::ShevachMddTable() : user_([] { LoadLockDate(); }) {}

void ShevachMddTable::LoadLockDate() {
    gLockSHDate = DateFromStored(FirstValue("SELECT LockMonth FROM LockSHMadad", "LockMonth"));
}

double ShevachMddTable::GetVal(std::string_view pstFld, plat::Date pdtDate) {
    const int column = valueColumn(pstFld);
    const auto* row = KeptTables::InForce(KeptTables::Dated::ShevachMdd, StoredDay(pdtDate), column);
    if (!row) return 0;
    return plat::roundHalfEven((*row)[static_cast<size_t>(column)].toDouble());
}

plat::Date ShevachMddTable::LastStartDate() {
    return plat::parseIsoDate(KeptTables::LastDay(KeptTables::Dated::ShevachMdd)).value_or(plat::Date());
}

}  // namespace lib
