/*
 * Sums amounts in 64 bits and checks after each addition that the running total still fits an
 * int32_t. pageTotal refuses the page when it does not, and formTotal reports no total.
 */
#include "multiyear/frame/YearPage.h"

#include <limits>

#include "taxreturn/pages/mdlFunction.h"

namespace multiyear {

namespace {
bool inRange(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
}  // namespace

int32_t pageTotal(std::initializer_list<int32_t> parts, const std::string& totalName) {
    int64_t sum = 0;
    for (int32_t p : parts) {
        sum += p;
        // The check runs after every part, so a sum that leaves the range is caught even if later
        // parts would bring it back; for example INT32_MAX, then 1, then -1 is refused at the
        // second part.
        if (!inRange(sum))
            throw PageRefused("הסכום בשדה \"" + totalName + "\" חורג מהטווח המותר; נא לתקן את הסכומים בדף");
    }
    return static_cast<int32_t>(sum);
}

std::optional<int32_t> formTotal(const PageForm& form, std::initializer_list<std::string_view> boxes) {
    int64_t sum = 0;
    try {
        for (std::string_view b : boxes) {
            sum += taxreturn::mdlFunction::Str2Long(form.text(b));
            if (!inRange(sum)) return std::nullopt;
        }
    } catch (const plat::NumberedError&) {
        return std::nullopt;
    }
    return static_cast<int32_t>(sum);
}

}  // namespace multiyear
