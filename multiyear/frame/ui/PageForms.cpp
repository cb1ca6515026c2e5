/*
 * Registers eight of the input-form builders, keyed by form name, with the return programs' form
 * registry.
 */
#include "multiyear/frame/ui/PageForms.h"

namespace multiyear {

void installInputForms() {
    // Each name must match the form name the page passes to its base, such as "frmZikuim" in
    // Zikuim; frmPratim is not in this list.
    taxreturn::installPageForms({
        {"frmYegia", &buildFrmYegia},
        {"frmRechush", &buildFrmRechush},
        {"frmPturot", &buildFrmPturot},
        {"frmNikuim", &buildFrmNikuim},
        {"frmNekudot", &buildFrmNekudot},
        {"frmZikuim", &buildFrmZikuim},
        {"frmTashlumim", &buildFrmTashlumim},
        {"frmKlaliim", &buildFrmKlaliim},
    });
}

}  // namespace multiyear
