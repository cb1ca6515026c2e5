#include "multiyear/results/NishumOutput.h"

#include "multiyear/results/ResultPages.h"

namespace multiyear {

NishumOutput::NishumOutput(taxreturn::ResultYears years)
    : taxreturn::ReturnOutput(results::orNoYears(years)), years_(results::orNoYears(std::move(years))) {
    setHachnasot(std::make_unique<CHachnasot>());
    setNikuim(std::make_unique<CNikuim>());
    setHishuv(std::make_unique<CHishuv>());
    setMeyuchad(std::make_unique<CMeyuchad>());
    setZikuim(std::make_unique<CZikuim>());
    setTashlumim(std::make_unique<CTashlumim>());
}

void NishumOutput::setZikuim(std::unique_ptr<CZikuim> p) {
    zikuim_ = put(6, std::move(p));
    zikuim_->setYears(years_);
}

void NishumOutput::ClearAll() {
    ClearCalc();
    static_cast<CMeyuchadValues&>(*meyuchad_) = CMeyuchadValues{};
    static_cast<CTashlumimValues&>(*tashlumim_) = CTashlumimValues{};
}

}  // namespace multiyear
