// A return of one build computed without a window, a database or the clock:
// the nine input pages, the year's constants, the result pages, the index
// table the test chooses and a day the test sets as today.
#pragma once

#include <cstdint>
#include <string>

#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"

namespace testsupport {

template <class Index>
struct ComputedReturn {
    explicit ComputedReturn(int32_t year, plat::Date day)
        : in(year), k(year == 2018 ? annual::yearValues2018() : annual::yearValues2019()), today(day) {}
    ComputedReturn(const ComputedReturn&) = delete;
    ComputedReturn& operator=(const ComputedReturn&) = delete;

    annual::NishumInput in;
    annual::NishumOutput out;
    annual::ConstVarnel k;
    Index index;
    plat::Date today;
    std::string caption;  // the last window caption the computation set
    annual::mdlCalc calc{annual::CalcContext{annual::InputPages::of(in), k, out, index, [this] { return today; },
                                             [this](const std::string& c) { caption = c; }}};

    annual::Pratim& p() { return in.Pratim(); }
    annual::Yegia& y() { return in.Yegia(); }
    annual::Rechush& r() { return in.Rechush(); }
    annual::Nikuim& n() { return in.Nikuim(); }
    annual::Nekudot& nk() { return in.Nekudot(); }
    annual::Zikuim& z() { return in.Zikuim(); }
    annual::Tashlumim& t() { return in.Tashlumim(); }
    annual::Klaliim& kl() { return in.Klaliim(); }
    annual::CalcState& s() { return calc.state(); }
    annual::CMain& main() { return out.Main(); }
    annual::CZikuim& cz() { return out.Zikuim(); }
    annual::CMeyuchad& me() { return out.Meyuchad(); }
    annual::CBL& bl() { return out.BL(); }

    // The totals the input pages keep as the user types: each spouse's income
    // from personal exertion, the number of children, the payments (the joint
    // payments as they stand).
    void totals() {
        auto& g = y();
        g.TTLM = g.N150 + g.N250 + g.N158 + g.N068 + g.N258 + g.N358 + g.N120 + g.YegiaM;
        g.TTLF = g.N170 + g.N270 + g.N172 + g.N069 + g.N272 + g.N372 + g.N220 + g.YegiaF;
        nk().MakeTotal();
        auto& a = t();
        a.TTLM = a.N042M + a.N040M + a.N043M + a.N041M + a.OdfotM + a.MikdamotM + a.TashlumimM;
        a.TTLF = a.N042F + a.N040F + a.N043F + a.N041F + a.OdfotF + a.MikdamotF + a.TashlumimF;
        a.TTL = a.TTLM + a.TTLF + a.N042 + a.N040 + a.N043 + a.N041 + a.Odfot + a.Mikdamot + a.Tashlumim_;
    }
    // totals(), then the whole computation.
    void compute() {
        totals();
        calc.CalcVarnel();
    }
};

}  // namespace testsupport
