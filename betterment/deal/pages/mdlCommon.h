// The betterment-tax program's common helpers: the blank test, conversions of
// field texts to numbers and dates, amounts and dates as the screens and the
// printouts write them, the blank-date rule of the computation, an array sum,
// the file test and keyboard switching.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace betterment::mdlCommon {

// The keyboard layouts by their identifiers.
inline constexpr std::string_view HebrewLayout = "0000040D";
inline constexpr std::string_view EnglishLayout = "00000409";

// Activates the layout of that identifier; any other identifier, or a session
// without both layouts, changes nothing.
void SetKeyboard(std::string_view layout);

// True for "", "  /  /    ", "0:00:00", "00:00:00", "0" and "0.0" exactly.
bool IsBlank(std::string_view text);
// The date, or today (31/10/1998 while the clock is before 1998) for no date.
plat::Date DateOrToday(plat::Date d);
// "dd/mm/yyyy"; the empty date mask for no date. A time of day is dropped.
std::string FormatDate(plat::Date d);
// The amount with thousands separators and 0 to 5 decimals (any other number:
// 2), the minus sign in front; 0 as "" unless showZero.
std::string Dbl2Str(double amount, int decimals, bool showZero);
// As printed: Dbl2Str of the absolute value, zero shown, "-" after the digits
// when negative ("1,234.50-").
std::string Dbl2StrSigned(double amount, int decimals);
// Blank: 0 (no date); otherwise the number or date, or error 13.
double Str2Dbl(std::string_view text);
int16_t Str2Int(std::string_view text);
plat::Date Str2Date(std::string_view text);
plat::Variant Nz(const plat::Variant& value, const plat::Variant& fallback);
// True when the file exists (name matched without regard to case); never fails.
bool FileExists(const std::filesystem::path& path);
double SumArray(std::span<const double> values);

// Today's date, from the clock unless a test sets another source.
plat::Date Today();
void setTodaySource(std::function<plat::Date()> source);  // empty: the clock again

}  // namespace betterment::mdlCommon
