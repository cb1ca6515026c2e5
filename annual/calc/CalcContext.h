// What one computation of the annual return works on: the nine input pages of
// the open return, the constants of the tax year, the eight result pages, and
// the three things it takes from outside (the price index, today's date and
// the main window's caption). Tests build it from their own objects, so no
// computation needs a window, a database or the clock.
#pragma once

#include <functional>
#include <string>

#include "annual/frame/pages/NishumInput.h"
#include "annual/frame/years/ConstVarnel.h"
#include "annual/results/pages/NishumOutput.h"
#include "platform/value/value.h"
#include "taxreturn/calc/IndexSource.h"

namespace annual {

using taxreturn::IndexSource;
using taxreturn::systemToday;

// The index of the shared tables database, as the program's windows name it.
class MadadTableIndex : public taxreturn::MadadTableIndex {};

// The nine input pages of the return being computed.
struct InputPages {
    annual::Pratim& Pratim;
    annual::Yegia& Yegia;
    annual::Rechush& Rechush;
    annual::Pturot& Pturot;
    annual::Nikuim& Nikuim;
    annual::Nekudot& Nekudot;
    annual::Zikuim& Zikuim;
    annual::Tashlumim& Tashlumim;
    annual::Klaliim& Klaliim;

    static InputPages of(NishumInput& n) {
        return {n.Pratim(), n.Yegia(), n.Rechush(), n.Pturot(), n.Nikuim(),
                n.Nekudot(), n.Zikuim(), n.Tashlumim(), n.Klaliim()};
    }
};

struct CalcContext {
    InputPages in;
    const ConstVarnel& k;
    NishumOutput& out;
    IndexSource& index;
    // Today's date without a time; the system date when empty.
    std::function<plat::Date()> today;
    // Receives the main window's caption; ignored when empty.
    std::function<void(const std::string&)> setCaption;
};

}  // namespace annual
