/*
 * Makes tax-year views from year constants, either a chosen year's or the open return's gIConst.
 */
#include "multiyear/results/YearView.h"

#include <string>

#include "multiyear/frame/IConst.h"
#include "platform/value/value.h"

namespace multiyear::results {

taxreturn::ResultYear constantsYear(int32_t year) {
    const std::unique_ptr<const IConst> k = makeConstants(year);
    // A null result from makeConstants means the year has no constants.
    if (!k) plat::raise(plat::ErrInvalidCall, "No constants for the tax year " + std::to_string(year));
    return taxreturn::ResultYear(*k);
}

taxreturn::ResultYear openReturnYear() {
    // A null gIConst means no year is chosen.
    if (!gIConst) plat::raise(91);
    return taxreturn::ResultYear(*gIConst);
}

}  // namespace multiyear::results
