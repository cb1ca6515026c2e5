// The yearly database of a tax year from 1999 to 2003, as the pages of that
// year store a return: tblDetails with one column for each field the year has,
// the list of stored returns tblNames, and the template row "NewInit" of a new
// return (empty texts, zeros, no dates, and only the resident's flag N020 set,
// so that a new return starts with the resident's credit points).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace multiyear {

struct SchemaColumn {
    std::string name;
    std::string type;  // TEXT, INTEGER, BOOLEAN or DATE
};

// The columns of tblDetails in a tax year, IDM first, page by page.
std::vector<SchemaColumn> detailsColumns(int32_t year);
// The SQL that makes the year's database (tables, view and template row).
std::string yearSchemaSql(int32_t year);

}  // namespace multiyear
