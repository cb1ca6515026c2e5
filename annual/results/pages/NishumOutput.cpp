/*
 * Builds the annual result controller with this program's year constants and clears every page
 * fully.
 */
#include "annual/results/pages/NishumOutput.h"

#include "annual/results/pages/ResultPages6to8.h"

namespace annual {

NishumOutput::NishumOutput()
    : NishumPages(results::resultYear) {}

void NishumOutput::ClearAll() {
    ClearCalc();
    static_cast<CMeyuchadValues&>(Meyuchad()) = CMeyuchadValues{};
    static_cast<CTashlumimValues&>(Tashlumim()) = CTashlumimValues{};
}

}  // namespace annual
