// Small procedures the return programs share between their input pages, the
// computation and the result pages: tests and conversions of the text of amount,
// number and date boxes, the display forms of amounts and dates (the family's
// own, lib/FieldText.h), the levy on high incomes, Null replacement, minimum and maximum.
//
// Amounts show with thousands separators, no decimals and the minus sign after
// the digits ("1,234-"), 0 as nothing; dates as dd/mm/yyyy, no date as the
// empty mask "  /  /    ". Whole numbers round half to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/FieldText.h"
#include "platform/value/value.h"

namespace taxreturn::mdlFunction {

using lib::EmptyDate;
// True for the empty text and exactly one of the program's blank texts
// ("  /  /    ", "0:00:00", "00:00:00" or "0"; no trimming).
using lib::IsBlank;
// Blank, or a number that rounds to a 32-bit whole number.
bool IsSum(std::string_view text);
// Blank, or a whole number from -32768 to 32767.
bool IsNumber(std::string_view text);
// A percentage box's text: blank, or a number from 0 to 100 (a share of the
// whole in whole percent, rounded as an amount is).
bool IsRate(std::string_view text);
// Blank, or a date dd/mm/yyyy.
bool IsDateOK(std::string_view text);

using lib::FormatDate;
using lib::FormatSum;
using lib::Str2Date;
using lib::Str2Int;
using lib::Str2Long;

// The fallback where the value is Null (or Empty).
plat::Variant Nz(const plat::Variant& value, const plat::Variant& fallback);

// The levy on high incomes for the income a (from all sources) and b (from
// personal exertion); each result rounded half to even.
int32_t CalcHetel(int32_t a, int32_t b);

// A box whose amount may not pass the spouse's salary: true where the text is
// a number above it (false for the blank text and for what is no number).
bool AboveSalary(std::string_view text, int64_t salary);

int32_t MinL(int32_t a, int32_t b);
int32_t MaxL(int32_t a, int32_t b);

}  // namespace taxreturn::mdlFunction
