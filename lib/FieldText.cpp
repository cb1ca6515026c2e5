/*
 * Formats amounts and dates for the boxes and reads box text back. Any text in the blank list
 * counts as no value.
 */
#include "lib/FieldText.h"

#include <cmath>

namespace lib {

namespace {
// The list is a function-local static, so it is built on first use, and setBlankTexts replaces it
// for every later IsBlank.
std::vector<std::string>& blanks() {
    static std::vector<std::string> b{std::string(EmptyDate), "0:00:00", "00:00:00", "0"};
    return b;
}

// Thousands separators in the whole part of a plain decimal text.
std::string groupThousands(const std::string& plain) {
    const size_t dot = plain.find('.');
    const std::string whole = plain.substr(0, dot);
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes before each digit whose count of remaining whole digits is a multiple of 3:
        // "1234.5" becomes "1,234.5".
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    if (dot != std::string::npos) out += plain.substr(dot);
    return out;
}
}  // namespace

const std::vector<std::string>& blankTexts() { return blanks(); }
void setBlankTexts(std::vector<std::string> texts) { blanks() = std::move(texts); }

bool IsBlank(std::string_view text) {
    if (text.empty()) return true;
    for (const std::string& b : blanks())
        if (text == b) return true;
    return false;
}

std::string FormatSum(double amount, int decimals) {
    // Zero gives the empty text, so a zero amount shows as nothing.
    if (amount == 0) return {};
    const double a = std::fabs(amount);
    std::string s;
    if (decimals == 0)
        s = plat::format(a, "#,##0");
    else if (decimals == 1)
        s = groupThousands(plat::format(a, "0.0"));
    else
        s = plat::format(a, "#,##0.00");
    // The sign follows the digits: -1234 with decimals 0 becomes "1,234-".
    if (amount < 0) s += '-';
    return s;
}

std::string FormatDate(plat::Date d) {
    if (d.isNone()) return std::string(EmptyDate);
    return plat::format(d, "dd/mm/yyyy");
}

plat::Date Str2Date(std::string_view text) {
    // Blank text gives no date instead of an error; a text that does not parse raises a type
    // mismatch.
    if (IsBlank(text)) return plat::Date{};
    const auto d = plat::parseDate(text);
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

}  // namespace lib
