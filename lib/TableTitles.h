// The tables of the shared tables database and their columns as the user
// knows them: as the tables screens title them, and for the tables without a
// screen in the same words. A message that names a table or a column (a
// figure the computation lacks) names it so, not by its code.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace lib {

// The table's title ("טבלת מדדים" for Madad); the code itself for a table
// of no such name.
std::string TableTitle(std::string_view table);
// The column's head, as the table's screen shows it over a row in force on
// `day` (no date: the latest rows'); the code itself for a column of no head.
std::string ColumnTitle(std::string_view table, std::string_view column, plat::Date day = {});

}  // namespace lib
