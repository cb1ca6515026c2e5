/*
 * Implements the shared box tests, conversions and display forms, plus the levy computation. Every
 * test and conversion first asks IsBlank, so blank texts pass each test and convert to 0 or to no
 * date. The conversions parse with plat::parseNumber or plat::parseDate and raise a type-mismatch
 * error when parsing fails. FormatSum formats the absolute value and then appends the sign.
 */
#include "annual/frame/pages/mdlFunction.h"

#include <cmath>
#include <limits>

namespace annual::mdlFunction {

bool IsBlank(std::string_view text) {
    // The comparisons are exact, so " 0" or "0.0" is not blank.
    return text.empty() || text == EmptyDate || text == "0:00:00" || text == "00:00:00" || text == "0";
}

bool IsSum(std::string_view text) {
    if (IsBlank(text)) return true;
    const auto v = plat::parseNumber(text);
    if (!v) return false;
    // The value is rounded before the range check. 2147483647.4 passes, while 2147483647.5 rounds
    // to the even 2147483648 and fails.
    const double r = plat::roundHalfEven(*v);
    return r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max();
}

bool IsNumber(std::string_view text) {
    if (IsBlank(text)) return true;
    const auto v = plat::parseNumber(text);
    if (!v) return false;
    // Here the number must already be whole; nothing is rounded, so "3.5" fails.
    return *v == std::trunc(*v) && *v >= -32768 && *v <= 32767;
}

bool IsDateOK(std::string_view text) {
    return IsBlank(text) || plat::parseDate(text).has_value();
}

namespace {
// Thousands separators in the whole part of a plain decimal text.
std::string groupThousands(const std::string& plain) {
    const size_t dot = plain.find('.');
    const std::string whole = plain.substr(0, dot);
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes before every position whose count of remaining digits is a multiple of
        // three: "1234567.8" becomes "1,234,567.8".
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    if (dot != std::string::npos) out += plain.substr(dot);
    return out;
}
}  // namespace

std::string FormatSum(double amount, int decimals) {
    // Exactly 0 gives the empty text.
    if (amount == 0) return {};
    const double a = std::fabs(amount);
    std::string s;
    if (decimals == 0)
        s = plat::format(a, "#,##0");
    else if (decimals == 1)
        s = groupThousands(plat::format(a, "0.0"));
    else
        s = plat::format(a, "#,##0.00");
    // A negative amount gets its sign after the digits: -1234 gives "1,234-".
    if (amount < 0) s += '-';
    return s;
}

std::string FormatDate(plat::Date d) {
    if (d.isNone()) return std::string(EmptyDate);
    return plat::format(d, "dd/mm/yyyy");
}

plat::Date Str2Date(std::string_view text) {
    if (IsBlank(text)) return plat::Date{};
    const auto d = plat::parseDate(text);
    // The error is raised before the empty optional could be read.
    if (!d) plat::raise(plat::ErrTypeMismatch);
    return *d;
}

int32_t Str2Long(std::string_view text) {
    if (IsBlank(text)) return 0;
    const auto v = plat::parseNumber(text);
    if (!v) plat::raise(plat::ErrTypeMismatch);
    return plat::CLng(*v);
}

int16_t Str2Int(std::string_view text) {
    if (IsBlank(text)) return 0;
    const auto v = plat::parseNumber(text);
    if (!v) plat::raise(plat::ErrTypeMismatch);
    return plat::CInt(*v);
}

plat::Variant Nz(const plat::Variant& value, const plat::Variant& fallback) {
    return plat::Nz(value, fallback);
}

// Worked examples: a = 530000 gives 2650 at once. For a = 510000, levyA = 2550 - 1500 = 1050. With
// b = 375000, levyB = 1875 - 300 = 1575, which is larger, so the result is 1575. With b at or
// below 360000, the result is levyA alone.
int32_t CalcHetel(int32_t a, int32_t b) {
    const double A = a;
    const double B = b;
    if (A > 525000) return plat::CLng(A * 0.005);
    const double levyA = A > 500000 ? A * 0.005 - (525000 - A) * 0.1 : 0.0;
    double levyB;
    if (B > 378000)
        levyB = B * 0.005;
    else if (B > 360000)
        levyB = B * 0.005 - (378000 - B) * 0.1;
    else
        return plat::CLng(levyA);
    return levyB > levyA ? plat::CLng(levyB) : plat::CLng(levyA);
}

int32_t MinL(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t MaxL(int32_t a, int32_t b) { return b < a ? a : b; }

}  // namespace annual::mdlFunction
