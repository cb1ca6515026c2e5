// A 1999-2003 return computed without a window, a database or the clock: the
// nine input pages of the year, its constants, the result pages, an index
// that is flat at 100 and a day the test sets as today.
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/calc/mdlCalc.h"

namespace multiyear::calctest {

class FlatIndex : public IndexSource {
public:
    double GetMadad(plat::Date) override { return 100; }
};

// Chooses the year's constants before the pages are made (they read the year).
struct YearChosen {
    explicit YearChosen(int32_t year) { setConstants(makeConstants(year)); }
};

struct Return : YearChosen {
    explicit Return(int32_t year) : YearChosen(year), k(*gIConst) {}
    Return(const Return&) = delete;
    Return& operator=(const Return&) = delete;

    NishumInput in;
    NishumOutput out;
    const IConst& k;
    FlatIndex index;
    plat::Date today = plat::DateSerial(k.YEARVARNEL(), 12, 31);
    std::string caption;
    mdlCalc calc{CalcContext{InputPages::of(in), k, out, index, [this] { return today; },
                             [this](const std::string& c) { caption = c; }}};

    taxreturn::Pratim& p() { return in.Pratim(); }
    Yegia& y() { return in.Yegia(); }
    Rechush& r() { return in.Rechush(); }
    Pturot& pt() { return in.Pturot(); }
    Nikuim& n() { return in.Nikuim(); }
    Nekudot& nk() { return in.Nekudot(); }
    Zikuim& z() { return in.Zikuim(); }
    Tashlumim& t() { return in.Tashlumim(); }
    Klaliim& kl() { return in.Klaliim(); }
    CalcState& s() { return calc.state(); }
    taxreturn::CMain& main() { return out.Main(); }
    CHishuv& hishuv() { return out.Hishuv(); }
    CZikuim& cz() { return out.Zikuim(); }
    CMeyuchad& me() { return out.Meyuchad(); }
    taxreturn::CBL& bl() { return out.BL(); }

    // The totals the input pages keep as the user types.
    void totals() {
        auto& g = y();
        g.TTLM = g.N150 + g.N250 + g.N158 + g.N068 + g.N258 + g.N358 + g.N120 + g.YegiaM;
        g.TTLF = g.N170 + g.N270 + g.N172 + g.N069 + g.N272 + g.N372 + g.N220 + g.YegiaF;
        auto& a = t();
        a.TTLM = a.N042M + a.N040M + a.N043M + a.N041M + a.OdfotM + a.MikdamotM + a.TashlumimM;
        a.TTLF = a.N042F + a.N040F + a.N043F + a.N041F + a.OdfotF + a.MikdamotF + a.TashlumimF;
        a.TTL = a.TTLM + a.TTLF + a.N042 + a.N040 + a.N043 + a.N041 + a.Odfot + a.Mikdamot + a.Tashlumim_;
    }
    void compute() {
        totals();
        calc.CalcVarnel();
    }
    // A single resident man.
    void singleMan() {
        p().FirstNameM = "דוד";
        p().LastNameM = "לוי";
        p().isRavak = true;
        nk().N020 = true;
    }
    // A married resident couple, the registered spouse a man.
    void couple() {
        p().FirstNameM = "דוד";
        p().LastNameM = "לוי";
        p().isNasuy = true;
        nk().N020 = true;
    }
};

}  // namespace multiyear::calctest
