// Small procedures the annual return shares between its input pages, the
// computation and the result pages: tests and conversions of the text of amount,
// number and date boxes, the display forms of amounts and dates, the levy on
// high incomes, Null replacement, minimum and maximum.
//
// Amounts show with thousands separators, no decimals and the minus sign after
// the digits ("1,234-"), 0 as nothing; dates as dd/mm/yyyy, no date as the
// empty mask "  /  /    ". Whole numbers round half to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace annual::mdlFunction {

// The empty date mask of a date box.
inline constexpr std::string_view EmptyDate = "  /  /    ";

// True for the empty text and exactly "  /  /    ", "0:00:00", "00:00:00" or "0" (no trimming).
bool IsBlank(std::string_view text);
// Blank, or a number that rounds to a 32-bit whole number.
bool IsSum(std::string_view text);
// Blank, or a whole number from -32768 to 32767.
bool IsNumber(std::string_view text);
// Blank, or a date dd/mm/yyyy.
bool IsDateOK(std::string_view text);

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

// The fallback where the value is Null (or Empty).
plat::Variant Nz(const plat::Variant& value, const plat::Variant& fallback);

// The levy on high incomes for the income a (from all sources) and b (from
// personal exertion); each result rounded half to even.
int32_t CalcHetel(int32_t a, int32_t b);

int32_t MinL(int32_t a, int32_t b);
int32_t MaxL(int32_t a, int32_t b);

}  // namespace annual::mdlFunction
