// What the result pages of the 1999-2003 returns read of a tax year, made from
// the year constants (IConst): the year, the value of a credit point and the
// national-insurance rates of the estimate.
#pragma once

#include <cstdint>

#include "taxreturn/results/ResultYear.h"

namespace multiyear::results {

// The view of the constants of any year from 1999 to 2003; another year raises
// NumberedError 5.
taxreturn::ResultYear constantsYear(int32_t year);
// The view of the open return's year (gIConst); raises NumberedError 91 while no
// year is chosen. What the result forms ask whenever they are filled.
taxreturn::ResultYear openReturnYear();

}  // namespace multiyear::results
