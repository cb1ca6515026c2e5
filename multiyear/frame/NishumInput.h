// The return being edited in the multi-year edition: the return programs' page
// slots holding the nine input pages of the years 1999 to 2003, stored as one
// row of tblDetails in the year's database gDBName.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "multiyear/frame/Klaliim.h"
#include "multiyear/frame/Nekudot.h"
#include "multiyear/frame/Nikuim.h"
#include "multiyear/frame/Pturot.h"
#include "multiyear/frame/Rechush.h"
#include "multiyear/frame/Tashlumim.h"
#include "multiyear/frame/Yegia.h"
#include "multiyear/frame/Zikuim.h"
#include "taxreturn/pages/ReturnInput.h"

namespace multiyear {

// The database of a tax year: "VARNEL.VLX" for 1999, "D2000.VLX" to "D2003.VLX" after.
std::string DBName(int32_t year);
// The database of the run's year, relative to the current folder; set by the
// start screen with gIConst.
extern std::string gDBName;

class NishumInput : public taxreturn::ReturnInput {
public:
    // The return of the run's tax year (gIConst) in gDBName (or the year's own
    // database when gDBName is not set).
    NishumInput();
    ~NishumInput() override;

    using taxreturn::ReturnInput::Pratim;
    std::unique_ptr<taxreturn::ReturnInput> makeTrial() const override;

    multiyear::Yegia& Yegia() { return *yegia_; }
    multiyear::Rechush& Rechush() { return *rechush_; }
    multiyear::Pturot& Pturot() { return *pturot_; }
    multiyear::Nikuim& Nikuim() { return *nikuim_; }
    multiyear::Nekudot& Nekudot() { return *nekudot_; }
    multiyear::Zikuim& Zikuim() { return *zikuim_; }
    multiyear::Tashlumim& Tashlumim() { return *tashlumim_; }
    multiyear::Klaliim& Klaliim() { return *klaliim_; }
    const multiyear::Yegia& Yegia() const { return *yegia_; }
    const multiyear::Rechush& Rechush() const { return *rechush_; }
    const multiyear::Pturot& Pturot() const { return *pturot_; }
    const multiyear::Nikuim& Nikuim() const { return *nikuim_; }
    const multiyear::Nekudot& Nekudot() const { return *nekudot_; }
    const multiyear::Zikuim& Zikuim() const { return *zikuim_; }
    const multiyear::Tashlumim& Tashlumim() const { return *tashlumim_; }
    const multiyear::Klaliim& Klaliim() const { return *klaliim_; }

private:
    std::unique_ptr<multiyear::Yegia> yegia_;
    std::unique_ptr<multiyear::Rechush> rechush_;
    std::unique_ptr<multiyear::Pturot> pturot_;
    std::unique_ptr<multiyear::Nikuim> nikuim_;
    std::unique_ptr<multiyear::Nekudot> nekudot_;
    std::unique_ptr<multiyear::Zikuim> zikuim_;
    std::unique_ptr<multiyear::Tashlumim> tashlumim_;
    std::unique_ptr<multiyear::Klaliim> klaliim_;
};

// The settings of this program in the code the return programs share: the
// texts an empty box holds ("00:00:00" is no blank text here) and the program
// line of the letterhead. Called once at start-up.
void programSettings();

// The open return of the run; the main window creates it at start-up.
extern NishumInput* gNishumInput;

// The return a page belongs to: its owner, or else the open return of the run.
NishumInput* returnOf(const InputPage& page);

}  // namespace multiyear
