// The input forms of the multi-year edition: page 1's form is the return
// programs' own, pages 2 to 9 are laid out here. A form carries the controls of
// all five tax years; the page hides those its year lacks.
#pragma once

#include "multiyear/frame/YearPage.h"
#include "taxreturn/ui/InputForms.h"

namespace multiyear {

#include "taxreturn/ui/ReturnPageForms.inc"

}  // namespace multiyear
