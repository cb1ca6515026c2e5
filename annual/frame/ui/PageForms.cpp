/*
 * Registers the builders of input pages 2 to 9 with installPageForms, each paired with the form
 * name it builds, from frmYegia to frmKlaliim.
 */
#include "annual/frame/ui/PageForms.h"

namespace annual {

void installInputForms() {
    installPageForms({{"frmYegia", &buildFrmYegia},
                      {"frmRechush", &buildFrmRechush},
                      {"frmPturot", &buildFrmPturot},
                      {"frmNikuim", &buildFrmNikuim},
                      {"frmNekudot", &buildFrmNekudot},
                      {"frmZikuim", &buildFrmZikuim},
                      {"frmTashlumim", &buildFrmTashlumim},
                      {"frmKlaliim", &buildFrmKlaliim}});
}

}  // namespace annual
