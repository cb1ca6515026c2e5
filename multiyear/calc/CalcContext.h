// What one computation of a 1999-2003 return works on: the nine input pages
// of the open return, the constants of the tax year, the eight result pages,
// and the three things it takes from outside (the price index, today's date
// and the main window's caption). Tests build it from their own objects, so
// no computation needs a window, a database or the clock.
#pragma once

#include <functional>
#include <string>

#include "multiyear/frame/IConst.h"
#include "multiyear/frame/NishumInput.h"
#include "multiyear/results/NishumOutput.h"
#include "platform/value/value.h"
#include "taxreturn/calc/IndexSource.h"

namespace multiyear {

using taxreturn::IndexSource;

// The nine input pages of the return being computed.
struct InputPages {
    taxreturn::Pratim& Pratim;
    multiyear::Yegia& Yegia;
    multiyear::Rechush& Rechush;
    multiyear::Pturot& Pturot;
    multiyear::Nikuim& Nikuim;
    multiyear::Nekudot& Nekudot;
    multiyear::Zikuim& Zikuim;
    multiyear::Tashlumim& Tashlumim;
    multiyear::Klaliim& Klaliim;

    static InputPages of(NishumInput& n) {
        return {n.Pratim(), n.Yegia(), n.Rechush(), n.Pturot(), n.Nikuim(),
                n.Nekudot(), n.Zikuim(), n.Tashlumim(), n.Klaliim()};
    }
};

struct CalcContext {
    InputPages in;
    const IConst& k;
    NishumOutput& out;
    IndexSource& index;
    // Today's date without a time; the system date when empty.
    std::function<plat::Date()> today;
    // Receives the main window's caption; ignored when empty.
    std::function<void(const std::string&)> setCaption;
};

}  // namespace multiyear
