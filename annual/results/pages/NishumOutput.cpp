#include "annual/results/pages/NishumOutput.h"

#include "annual/results/pages/ResultPages6to8.h"

namespace annual {

NishumOutput::NishumOutput()
    : taxreturn::ReturnOutput([](int32_t year) { return taxreturn::ResultYear(results::yearConstants(year)); }) {
    setHachnasot(std::make_unique<CHachnasot>());
    setNikuim(std::make_unique<CNikuim>());
    setHishuv(std::make_unique<CHishuv>());
    setMeyuchad(std::make_unique<CMeyuchad>());
    setZikuim(std::make_unique<CZikuim>());
    setTashlumim(std::make_unique<CTashlumim>());
}

void NishumOutput::ClearAll() {
    ClearCalc();
    static_cast<CMeyuchadValues&>(*meyuchad_) = CMeyuchadValues{};
    static_cast<CTashlumimValues&>(*tashlumim_) = CTashlumimValues{};
}

}  // namespace annual
