#include "annual/results/pages/NishumOutput.h"

#include "platform/value/value.h"

namespace annual {

namespace {

template <class T>
void put(std::unique_ptr<T>& slot, std::unique_ptr<T> p) {
    if (!p) plat::raise(91, "Object variable or With block variable not set");
    slot = std::move(p);
}

}  // namespace

NishumOutput::NishumOutput()
    : main_(std::make_unique<CMain>()),
      hachnasot_(std::make_unique<CHachnasot>()),
      nikuim_(std::make_unique<CNikuim>()),
      hishuv_(std::make_unique<CHishuv>()),
      meyuchad_(std::make_unique<CMeyuchad>()),
      zikuim_(std::make_unique<CZikuim>()),
      tashlumim_(std::make_unique<CTashlumim>()),
      bl_(std::make_unique<CBL>()) {}

NishumOutput::~NishumOutput() {
    // Released in page order.
    main_.reset();
    hachnasot_.reset();
    nikuim_.reset();
    hishuv_.reset();
    meyuchad_.reset();
    zikuim_.reset();
    tashlumim_.reset();
    bl_.reset();
}

void NishumOutput::setMain(std::unique_ptr<CMain> p) { put(main_, std::move(p)); }
void NishumOutput::setHachnasot(std::unique_ptr<CHachnasot> p) { put(hachnasot_, std::move(p)); }
void NishumOutput::setNikuim(std::unique_ptr<CNikuim> p) { put(nikuim_, std::move(p)); }
void NishumOutput::setHishuv(std::unique_ptr<CHishuv> p) { put(hishuv_, std::move(p)); }
void NishumOutput::setMeyuchad(std::unique_ptr<CMeyuchad> p) { put(meyuchad_, std::move(p)); }
void NishumOutput::setZikuim(std::unique_ptr<CZikuim> p) { put(zikuim_, std::move(p)); }
void NishumOutput::setTashlumim(std::unique_ptr<CTashlumim> p) { put(tashlumim_, std::move(p)); }
void NishumOutput::setBL(std::unique_ptr<CBL> p) { put(bl_, std::move(p)); }

OutputScreen& NishumOutput::page(int pageNo) {
    switch (pageNo) {
        case 1: return *main_;
        case 2: return *hachnasot_;
        case 3: return *nikuim_;
        case 4: return *hishuv_;
        case 5: return *meyuchad_;
        case 6: return *zikuim_;
        case 7: return *tashlumim_;
        case 8: return *bl_;
        default: plat::raise(plat::ErrSubscript);
    }
}

void NishumOutput::ClearCalc() {
    for (int n = 1; n <= 8; ++n) page(n).ClearCalc();
}

void NishumOutput::ClearAll() {
    ClearCalc();
    static_cast<CMeyuchadValues&>(*meyuchad_) = CMeyuchadValues{};
    static_cast<CTashlumimValues&>(*tashlumim_) = CTashlumimValues{};
}

}  // namespace annual
