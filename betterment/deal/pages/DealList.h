// The stored deals as the deal list shows them (never the defaults row) in one
// of three orders, and the deletion of a stored deal.
#pragma once

#include <filesystem>
#include <string>

#include "platform/db/db.h"

namespace betterment {

enum class DealSort { Name, Date, Number };

// The list's statement (one bound parameter: the defaults row's number, which
// is never listed, with or without blanks around it).
// By number, a deal number that reads as a number (digits, also with a sign,
// a decimal point or thousands separators) is padded with zeros in front to 50
// characters, so that whole numbers sort by value and other numbers as text.
std::string DealListSql(DealSort sort);
plat::db::Params DealListParams();

// Deletes the deal's row and its deduction rows in one transaction, under
// every spelling of its number (blanks and tabs around it, letters in either case).
void DeleteIska(const std::filesystem::path& folder, const std::string& iskaId);

}  // namespace betterment
