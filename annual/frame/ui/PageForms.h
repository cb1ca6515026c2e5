// The annual return's input forms: page 1's form is the return programs' own
// (taxreturn/ui), pages 2 to 9 have a form file each here.
#pragma once

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/ui/InputForms.h"

namespace annual {

void buildFrmYegia(InputForm& form);
void buildFrmRechush(InputForm& form);
void buildFrmPturot(InputForm& form);
void buildFrmNikuim(InputForm& form);
void buildFrmNekudot(InputForm& form);
void buildFrmZikuim(InputForm& form);
void buildFrmTashlumim(InputForm& form);
void buildFrmKlaliim(InputForm& form);

// Registers the builders of the nine input forms and the pages' form factory.
// Called once by the main window at start-up.
void installInputForms();

}  // namespace annual
