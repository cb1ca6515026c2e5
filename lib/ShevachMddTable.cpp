#include "lib/ShevachMddTable.h"

#include <array>
#include <string>

#include "platform/db/db.h"

namespace lib {

using namespace mdlMadad;

namespace {

// The value columns of ShevachMdd: the only names a lookup puts into a statement.
constexpr std::array<std::string_view, 10> kValueColumns{
    "Ole05", "Meshek05", "Appt80", "Appt70", "ApptNosefetB",
    "Appt35", "Solo80", "Solo50", "Solo35", "Appt05"};

bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The column as the table spells it (names match without regard to case, as
// in the database itself); error 3265 for a name that is not a value column.
std::string_view valueColumn(std::string_view name) {
    for (auto column : kValueColumns)
        if (sameNoCase(column, name)) return column;
    throw plat::db::DbError(3265, "Item not found in this collection.");
}

}  // namespace

ShevachMddTable::ShevachMddTable() : user_([] { LoadLockDate(); }) {}

void ShevachMddTable::LoadLockDate() {
    gLockSHDate = DateFromStored(FirstValue("SELECT LockMonth FROM LockSHMadad", "LockMonth"));
}

double ShevachMddTable::GetVal(std::string_view pstFld, plat::Date pdtDate) {
    const std::string column(valueColumn(pstFld));
    const std::string sql =
        "SELECT " + column + " \r\n"
        "FROM ShevachMdd \r\n"
        "WHERE StartDate = (SELECT Max(StartDate) \r\n"
        "                   FROM ShevachMdd \r\n"
        "                   WHERE " + column + " <> 0 And \r\n"
        "                         substr(StartDate, 1, 10) <= ?)";
    auto rs = MadadDB().openRecordset(sql, {plat::Variant(StoredDay(pdtDate))});
    if (rs.eof()) return 0;
    return plat::roundHalfEven(rs.get(column).toDouble());
}

}  // namespace lib
