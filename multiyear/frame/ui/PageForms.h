// The input forms of the multi-year edition: page 1's form is the return
// programs' own, pages 2 to 9 are laid out here. A form carries the controls of
// all five tax years; the page hides those its year lacks.
#pragma once

#include "multiyear/frame/YearPage.h"
#include "taxreturn/ui/InputForms.h"

namespace multiyear {

void buildFrmYegia(InputForm& form);
void buildFrmRechush(InputForm& form);
void buildFrmPturot(InputForm& form);
void buildFrmNikuim(InputForm& form);
void buildFrmNekudot(InputForm& form);
void buildFrmZikuim(InputForm& form);
void buildFrmTashlumim(InputForm& form);
void buildFrmKlaliim(InputForm& form);

// Registers the builders of the nine forms and the pages' form factory.
void installInputForms();

}  // namespace multiyear
