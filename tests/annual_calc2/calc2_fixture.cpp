#include "tests/annual_calc2/calc2_fixture.h"

namespace annual::calc2test {

double MonthIndex::GetMadad(plat::Date d) {
    ++calls;
    if (fail) throw plat::VbError(3024, "Could not find file 'Madad.VLX'.");
    const auto it = byMonth.find(plat::Year(d) * 100 + plat::Month(d));
    return it == byMonth.end() ? flat : it->second;
}

void Return::totals() {
    auto& g = y();
    g.TTLM = g.N150 + g.N250 + g.N158 + g.N068 + g.N258 + g.N358 + g.N120 + g.YegiaM;
    g.TTLF = g.N170 + g.N270 + g.N172 + g.N069 + g.N272 + g.N372 + g.N220 + g.YegiaF;
    nk().MakeTotal();
    auto& a = t();
    a.TTLM = a.N042M + a.N040M + a.N043M + a.N041M + a.OdfotM + a.MikdamotM + a.TashlumimM;
    a.TTLF = a.N042F + a.N040F + a.N043F + a.N041F + a.OdfotF + a.MikdamotF + a.TashlumimF;
    a.TTL = a.TTLM + a.TTLF + a.N042 + a.N040 + a.N043 + a.N041 + a.Odfot + a.Mikdamot +
            a.Tashlumim_;
}

void Return::compute() {
    totals();
    calc.CalcVarnel();
}

}  // namespace annual::calc2test
