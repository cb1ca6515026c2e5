// The annual return being edited: the return programs' page slots holding the
// nine input pages of 2018/2019, and the constants of the return's tax year.
#pragma once

#include <cstdint>
#include <memory>

#include "annual/frame/pages/Klaliim.h"
#include "annual/frame/pages/Nekudot.h"
#include "annual/frame/pages/Nikuim.h"
#include "annual/frame/pages/Pturot.h"
#include "annual/frame/pages/Rechush.h"
#include "annual/frame/pages/Tashlumim.h"
#include "annual/frame/pages/Yegia.h"
#include "annual/frame/pages/Zikuim.h"
#include "annual/frame/years/ConstVarnel.h"
#include "taxreturn/pages/ReturnInput.h"

namespace annual {

class NishumInput : public taxreturn::ReturnInput {
public:
    // yearVarnel: the tax year of the build; the yearly database is
    // "D" & year & ".VLX" in the current folder.
    explicit NishumInput(int32_t yearVarnel);
    ~NishumInput() override;

    using taxreturn::ReturnInput::Pratim;
    std::unique_ptr<taxreturn::ReturnInput> makeTrial() const override;
    annual::Yegia& Yegia() { return *yegia_; }
    annual::Rechush& Rechush() { return *rechush_; }
    annual::Pturot& Pturot() { return *pturot_; }
    annual::Nikuim& Nikuim() { return *nikuim_; }
    annual::Nekudot& Nekudot() { return *nekudot_; }
    annual::Zikuim& Zikuim() { return *zikuim_; }
    annual::Tashlumim& Tashlumim() { return *tashlumim_; }
    annual::Klaliim& Klaliim() { return *klaliim_; }
    const annual::Yegia& Yegia() const { return *yegia_; }
    const annual::Rechush& Rechush() const { return *rechush_; }
    const annual::Pturot& Pturot() const { return *pturot_; }
    const annual::Nikuim& Nikuim() const { return *nikuim_; }
    const annual::Nekudot& Nekudot() const { return *nekudot_; }
    const annual::Zikuim& Zikuim() const { return *zikuim_; }
    const annual::Tashlumim& Tashlumim() const { return *tashlumim_; }
    const annual::Klaliim& Klaliim() const { return *klaliim_; }

    // The constants of the return's tax year (2019 or 2018).
    ConstVarnel Constants() const;

private:
    std::unique_ptr<annual::Yegia> yegia_;
    std::unique_ptr<annual::Rechush> rechush_;
    std::unique_ptr<annual::Pturot> pturot_;
    std::unique_ptr<annual::Nikuim> nikuim_;
    std::unique_ptr<annual::Nekudot> nekudot_;
    std::unique_ptr<annual::Zikuim> zikuim_;
    std::unique_ptr<annual::Tashlumim> tashlumim_;
    std::unique_ptr<annual::Klaliim> klaliim_;
};

// The open return of the running program; the main window creates it at start-up.
extern NishumInput* gNishumInput;

// The return a page belongs to: its owner, or else the open return of the program.
NishumInput* returnOf(const InputPage& page);

}  // namespace annual
