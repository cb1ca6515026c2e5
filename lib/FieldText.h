// The text of amount, number and date boxes and the display forms of amounts
// and dates, as every program of the family shows and reads them; the page
// tables convert their members with these.
//
// Amounts show with thousands separators, no decimals and the minus sign after
// the digits ("1,234-"), 0 as nothing; dates as dd/mm/yyyy, no date as the
// empty mask "  /  /    ". Whole numbers round half to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace lib {

// The empty date mask of a date box.
inline constexpr std::string_view EmptyDate = "  /  /    ";

// True for the empty text and exactly one of the blank texts (no trimming).
bool IsBlank(std::string_view text);
// The texts besides the empty one that a box holds when nothing was typed: a
// setting of the program, by default the empty date mask, "0:00:00",
// "00:00:00" and "0".
const std::vector<std::string>& blankTexts();
void setBlankTexts(std::vector<std::string> texts);

// "" for 0; otherwise |amount| as "#,##0" (decimals 0), "#,##0.0" (1) or
// "#,##0.00" (any other), followed by "-" when negative.
std::string FormatSum(double amount, int decimals = 0);
// "  /  /    " for no date; otherwise dd/mm/yyyy.
std::string FormatDate(plat::Date d);

// Conversions of a text that passed the matching test: blank gives 0 (no date);
// a text that is no number or date raises error 13, one out of range error 6.
plat::Date Str2Date(std::string_view text);
int32_t Str2Long(std::string_view text);
int16_t Str2Int(std::string_view text);

}  // namespace lib
