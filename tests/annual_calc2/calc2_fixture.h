// A return of the 2019 build computed without a window, a database or the
// clock: the nine input pages, the result pages, an index table the test
// sets (or makes fail) and a fixed today.
#pragma once

#include <map>
#include <string>

#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"

namespace annual::calc2test {

// The index of a month (keyed yyyymm); every other month has `flat`. With
// `fail` set it raises the error of a missing tables database.
class MonthIndex : public IndexSource {
public:
    double GetMadad(plat::Date d) override;
    std::map<int, double> byMonth;
    double flat = 100;
    bool fail = false;
    int calls = 0;
};

struct Return {
    NishumInput in{2019};
    NishumOutput out;
    ConstVarnel k{yearValues2019()};
    MonthIndex index;
    plat::Date today = plat::DateSerial(2019, 12, 31);
    std::string caption;
    mdlCalc calc{CalcContext{InputPages::of(in), k, out, index, [this] { return today; },
                             [this](const std::string& c) { caption = c; }}};

    Yegia& y() { return in.Yegia(); }
    Rechush& r() { return in.Rechush(); }
    Nikuim& n() { return in.Nikuim(); }
    Nekudot& nk() { return in.Nekudot(); }
    Zikuim& z() { return in.Zikuim(); }
    Tashlumim& t() { return in.Tashlumim(); }
    Pratim& p() { return in.Pratim(); }
    Klaliim& kl() { return in.Klaliim(); }
    CalcState& s() { return calc.state(); }
    CMain& main() { return out.Main(); }
    CZikuim& cz() { return out.Zikuim(); }
    CMeyuchad& me() { return out.Meyuchad(); }
    CBL& bl() { return out.BL(); }

    // The totals the input pages keep as the user types: each spouse's income
    // from personal exertion, the number of children, the payments.
    void totals();
    // totals(), then the whole computation.
    void compute();
};

}  // namespace annual::calc2test
