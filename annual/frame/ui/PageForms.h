// The annual return's input forms: page 1's form is the return programs' own
// (taxreturn/ui), pages 2 to 9 have a form file each here.
#pragma once

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/ui/InputForms.h"

namespace annual {

void buildFrmYegia(taxreturn::InputForm& form);
void buildFrmRechush(taxreturn::InputForm& form);
void buildFrmPturot(taxreturn::InputForm& form);
void buildFrmNikuim(taxreturn::InputForm& form);
void buildFrmNekudot(taxreturn::InputForm& form);
void buildFrmZikuim(taxreturn::InputForm& form);
void buildFrmTashlumim(taxreturn::InputForm& form);
void buildFrmKlaliim(taxreturn::InputForm& form);

// The builders of pages 2 to 9, for taxreturn::installInputForms.
inline constexpr taxreturn::ReturnPageBuilders kPageBuilders{
    .frmYegia = &buildFrmYegia,
    .frmRechush = &buildFrmRechush,
    .frmPturot = &buildFrmPturot,
    .frmNikuim = &buildFrmNikuim,
    .frmNekudot = &buildFrmNekudot,
    .frmZikuim = &buildFrmZikuim,
    .frmTashlumim = &buildFrmTashlumim,
    .frmKlaliim = &buildFrmKlaliim,
};

}  // namespace annual
