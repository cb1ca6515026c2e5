/*
 * Validates the text of the return's amount, number, rate and date boxes, computes the high-income
 * levy and wraps Null replacement and minimum and maximum. Each test returns true for a blank text
 * first, then parses the text with the platform's number or date parser, and none of them keeps
 * state.
 */
#include "taxreturn/pages/mdlFunction.h"

#include <cmath>
#include <limits>

namespace taxreturn::mdlFunction {

bool IsSum(std::string_view text) {
    if (IsBlank(text)) return true;
    const auto v = plat::parseNumber(text);
    if (!v) return false;
    // The range is checked after rounding, so a text that rounds onto a 32-bit bound still passes.
    const double r = plat::roundHalfEven(*v);
    return r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max();
}

bool IsRate(std::string_view text) {
    if (IsBlank(text)) return true;
    const auto v = plat::parseNumber(text);
    return v && plat::isPercentOfWhole(*v);
}

bool IsNumber(std::string_view text) {
    if (IsBlank(text)) return true;
    const auto v = plat::parseNumber(text);
    if (!v) return false;
    // A whole number is required as typed, with no rounding: "12.5" fails.
    return *v == std::trunc(*v) && *v >= -32768 && *v <= 32767;
}

bool IsDateOK(std::string_view text) {
    return IsBlank(text) || plat::parseDate(text).has_value();
}

plat::Variant Nz(const plat::Variant& value, const plat::Variant& fallback) {
    return plat::Nz(value, fallback);
}

int32_t CalcHetel(int32_t a, int32_t b) {
    const double A = a;
    const double B = b;
    // An income a above 525000 fixes the levy at a*0.005 whatever b is. Otherwise the larger of
    // the two graded levies is taken: a=510000 gives 2550-1500=1050, and b=375000 gives
    // 1875-300=1575, so the result is 1575.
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

bool AboveSalary(std::string_view text, int64_t salary) {
    if (IsBlank(text)) return false;
    const auto value = plat::parseNumber(text);
    return value && *value > static_cast<double>(salary);
}

int32_t MinL(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t MaxL(int32_t a, int32_t b) { return b < a ? a : b; }

}  // namespace taxreturn::mdlFunction
