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

namespace annual {

// The consumer-price index of a month: the value of the latest month at or
// before the month of `MddDate` that has an index.
class IndexSource {
public:
    virtual ~IndexSource() = default;
    virtual double GetMadad(plat::Date MddDate) = 0;
    // Called once as each computation starts (a whole computation, or the
    // interest alone for another date): an index that keeps what it read
    // looks there whether its source has changed since.
    virtual void NewComputation() {}
};

// The index of the shared tables database, opened on first use and kept to
// the end of the program. The months read are kept in memory; the first
// GetMadad of a computation reads them again when the database has changed
// since, by this program or another.
class MadadTableIndex : public IndexSource {
public:
    double GetMadad(plat::Date MddDate) override;
    void NewComputation() override { checkPending_ = true; }

private:
    bool checkPending_ = true;
};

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

// The system's date today (local time), without the time of day.
plat::Date systemToday();

}  // namespace annual
