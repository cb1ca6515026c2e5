// What a deal's boxes can show and give back unchanged, and the read of a
// deal's stored rows as those boxes take them.
//
// A value that a box cannot show and give back unchanged would be changed
// behind the user's back by the next save (a date beyond 9999 written as
// another date, a flag of 12 written as 1, 1.5 in a whole-number box written
// as 2) or could not be shown at all (an infinite amount). Such a stored value
// is unreadable, as a text in a number column is: the deal that holds it is
// not opened, and the message names its box. A save checks the same figures
// before it writes anything.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "lib/InputPage.h"
#include "platform/db/db.h"

namespace betterment {

// The largest amount a deal keeps and prints: the bound of the family's amount
// boxes, the largest 32-bit number once rounded to the shekel. A figure past it
// (an infinite or undefined one included) is refused where it is typed, when
// it is read from the file, at the save and before the deal is computed.
inline constexpr double kLargestAmount = std::numeric_limits<int32_t>::max();
bool WithinAmountBound(double value);
// A date its box shows and gives back: no date, or a whole day from 01/01/0100
// to 31/12/9999 (a time of day would be lost).
bool DateFits(plat::Date d);

// How a stored column is shown: the kind of box, and for a whole number the
// range its box takes.
enum class StoredKind { Text, Whole, Flag, Number, Date };
struct StoredColumn {
    std::string name;
    StoredKind kind;
    int least = std::numeric_limits<int16_t>::min();
    int most = std::numeric_limits<int16_t>::max();
};

// The columns of a deal's row (tblMainDetails) that its pages show, and those
// of a deduction row (tblNikuim).
const std::vector<StoredColumn>& DealRowColumns();
// A column of the deal's row, the shown ones and the one no page shows alike,
// as a box of its type takes it (by name, in either case: the shown
// columns' own rule where they have one).
StoredColumn DealRowColumn(const std::string& name);
const std::vector<StoredColumn>& DeductionRowColumns();

// One stored row as the boxes take it: each value in the form the pages read
// (a text, a whole number, a flag, a number or a date), Null for no value and
// for a value that cannot be taken, whose column is listed in `unreadable`.
struct StoredRow {
    lib::MapRow values;
    std::vector<std::string> unreadable;
};

// The rows of `table` that `where` selects (SQL of the program's own, such as
// "WHERE S2_ISKA_ID = ? ORDER BY S3_N_NUM", with `params` bound), the columns
// given. Each value is judged as the file holds it, before any conversion: a
// flag of 12 or a blob where a text belongs is not taken for what it
// converts to. A column missing from the file, or a failure of the file,
// raises as any read does.
std::vector<StoredRow> ReadStoredRows(plat::db::Database& d, const std::string& table,
                                      const std::vector<StoredColumn>& columns, const std::string& where,
                                      const plat::db::Params& params);

}  // namespace betterment
