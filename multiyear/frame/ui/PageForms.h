// The input forms of the multi-year edition: page 1's form is the return
// programs' own at this program's places, pages 2 to 9 are laid out here. A form carries the controls of
// all five tax years; the page hides those its year lacks.
#pragma once

#include "multiyear/frame/YearPage.h"
#include "taxreturn/ui/InputForms.h"

namespace multiyear {

void buildFrmPratim(taxreturn::InputForm& form);
void buildFrmYegia(taxreturn::InputForm& form);
void buildFrmRechush(taxreturn::InputForm& form);
void buildFrmPturot(taxreturn::InputForm& form);
void buildFrmNikuim(taxreturn::InputForm& form);
void buildFrmNekudot(taxreturn::InputForm& form);
void buildFrmZikuim(taxreturn::InputForm& form);
void buildFrmTashlumim(taxreturn::InputForm& form);
void buildFrmKlaliim(taxreturn::InputForm& form);

// The builders of the nine pages, for taxreturn::installInputForms.
inline constexpr taxreturn::ReturnPageBuilders kPageBuilders{
    .frmPratim = &buildFrmPratim,
    .frmYegia = &buildFrmYegia,
    .frmRechush = &buildFrmRechush,
    .frmPturot = &buildFrmPturot,
    .frmNikuim = &buildFrmNikuim,
    .frmNekudot = &buildFrmNekudot,
    .frmZikuim = &buildFrmZikuim,
    .frmTashlumim = &buildFrmTashlumim,
    .frmKlaliim = &buildFrmKlaliim,
};

}  // namespace multiyear
