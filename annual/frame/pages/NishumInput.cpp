/*
 * Builds the annual return as the owner of eight input pages, which the constructor hands to the
 * base together with the base's Pratim page, and gives the constants of the return's year.
 * gNishumInput is the fallback that returnOf uses for a page with no owning return. The destructor
 * clears it only when it points to this object.
 */
#include "annual/frame/pages/NishumInput.h"

namespace annual {

NishumInput* gNishumInput = nullptr;

NishumInput::NishumInput(int32_t yearVarnel)
    : taxreturn::ReturnInput(yearVarnel),
      yegia_(std::make_unique<annual::Yegia>()),
      rechush_(std::make_unique<annual::Rechush>()),
      pturot_(std::make_unique<annual::Pturot>()),
      nikuim_(std::make_unique<annual::Nikuim>()),
      nekudot_(std::make_unique<annual::Nekudot>()),
      zikuim_(std::make_unique<annual::Zikuim>()),
      tashlumim_(std::make_unique<annual::Tashlumim>()),
      klaliim_(std::make_unique<annual::Klaliim>()) {
    setPages({&Pratim(), yegia_.get(), rechush_.get(), pturot_.get(), nikuim_.get(), nekudot_.get(), zikuim_.get(),
              tashlumim_.get(), klaliim_.get()});
}

std::unique_ptr<taxreturn::ReturnInput> NishumInput::makeTrial() const {
    return std::make_unique<NishumInput>(YearVarnel());
}

NishumInput::~NishumInput() {
    // This way, destroying a trial return made by makeTrial leaves the open return registered.
    if (gNishumInput == this) gNishumInput = nullptr;
}

NishumInput* returnOf(const InputPage& page) {
    auto* n = dynamic_cast<NishumInput*>(page.owner());
    return n ? n : gNishumInput;
}

ConstVarnel NishumInput::Constants() const {
    if (YearVarnel() == 2018) return ConstVarnel(yearValues2018());
    if (YearVarnel() == 2019) return ConstVarnel(yearValues2019());
    throw plat::NumberedError(5, "No constants for the tax year " + std::to_string(YearVarnel()));
}

}  // namespace annual
