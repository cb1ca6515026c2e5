// The annual return's input forms: page 1's form is the return programs' own
// (taxreturn/ui), pages 2 to 9 have a form file each here.
#pragma once

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/ui/InputForms.h"

namespace annual {

#include "taxreturn/ui/ReturnPageForms.inc"

}  // namespace annual
