// A return to compute without a window, a database or the clock: the nine
// input pages, the 2019 constants, the result pages, a fixed index and a fixed today.
#pragma once

#include <map>
#include <string>

#include "annual/calc/mdlCalc.h"

namespace annual::testing {

// The index of every month is 100 unless set otherwise (keyed by yyyymm).
class FixedIndex : public IndexSource {
public:
    double GetMadad(plat::Date d) override {
        const int key = plat::Year(d) * 100 + plat::Month(d);
        const auto it = byMonth.find(key);
        return it == byMonth.end() ? 100.0 : it->second;
    }
    std::map<int, double> byMonth;
};

struct TestReturn {
    annual::Pratim pratim;
    annual::Yegia yegia;
    annual::Rechush rechush;
    annual::Pturot pturot;
    annual::Nikuim nikuim;
    annual::Nekudot nekudot;
    annual::Zikuim zikuim;
    annual::Tashlumim tashlumim;
    annual::Klaliim klaliim;
    ConstVarnel k{yearValues2019()};
    NishumOutput out;
    FixedIndex index;
    plat::Date today = plat::DateSerial(2020, 6, 15);
    std::string caption;
    mdlCalc calc{CalcContext{
        InputPages{pratim, yegia, rechush, pturot, nikuim, nekudot, zikuim, tashlumim, klaliim},
        k, out, index, [this] { return today; }, [this](const std::string& c) { caption = c; }}};

    TestReturn();
    // The page totals that the input pages keep (exertion income, children, payments).
    void totals();
    // totals(), then the computation.
    void compute();
    // Every typed member of the nine pages, to compare before and after.
    std::string snapshot() const;
    // A married couple, both working, with figures on every page.
    void fillFullCouple();

    CalcState& s() { return calc.state(); }
    CMain& main() { return out.Main(); }
};

}  // namespace annual::testing
