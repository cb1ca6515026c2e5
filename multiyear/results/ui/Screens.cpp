/*
 * Fills all eight slots of the controller with their screens, each sharing the same ui.
 */
#include "multiyear/results/ui/ResultScreens.h"

namespace multiyear {

void installResultScreens(NishumOutput& out, std::shared_ptr<const ResultUi> ui) {
    out.setMain(std::make_unique<taxreturn::CMainScreen>(ui));
    out.setHachnasot(std::make_unique<CHachnasotScreen>(ui));
    out.setNikuim(std::make_unique<CNikuimScreen>(ui));
    out.setHishuv(std::make_unique<CHishuvScreen>(ui));
    out.setMeyuchad(std::make_unique<CMeyuchadScreen>(ui));
    out.setZikuim(std::make_unique<CZikuimScreen>(ui));
    out.setTashlumim(std::make_unique<CTashlumimScreen>(ui));
    // The last call takes ui by move, since no later call needs it; the earlier calls copy the
    // shared pointer.
    out.setBL(std::make_unique<taxreturn::CBLScreen>(std::move(ui)));
}

}  // namespace multiyear
