// The annual return is one of the return programs: the code they share
// (taxreturn/, over the family's lib/) is the annual code's own by name.
#pragma once

#include "taxreturn/pages/PageKit.h"

namespace annual {
using namespace taxreturn;
}  // namespace annual
