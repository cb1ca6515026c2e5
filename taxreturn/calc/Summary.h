// The summary of a pass on the main result page: each spouse's income,
// deductions, net income, tax at the ordinary rates and at special rates; and
// the bases of the levy on high incomes, which stood in the 2002 tax year only.
#pragma once

#include <cstdint>

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

template <class Main, class Hachnasot, class Nikuim, class Hishuv, class Meyuchad>
void PassSummary(Main& cm, const Hachnasot& ch, const Nikuim& cn, const Hishuv& h, const Meyuchad& me) {
    cm.HachnasotM = ch.TTLM;
    cm.HachnasotF = ch.TTLF;
    cm.NikuimM = cn.TTLM3;
    cm.NikuimF = cn.TTLF3;
    cm.HachnasaNetM = calc::sub(cm.HachnasotM, cm.NikuimM);
    cm.HachnasaNetF = calc::sub(cm.HachnasotF, cm.NikuimF);
    cm.MasRagilM = h.MMAS_TTL;
    cm.MasRagilF = h.FMAS_TTL;
    cm.MasMeyuchadM = me.MMAS_TTL;
    cm.MasMeyuchadF = me.FMAS_TTL;
}

// Each spouse's income from all sources and from personal exertion, less the
// deductions, that the levy is computed on; all 0 outside 2002. In modes 3
// and 4 the spouse's exertion income counts with the registered spouse's.
struct LevyBases {
    int32_t totalM = 0, exertionM = 0, totalF = 0, exertionF = 0;
};

template <class Main, class Meyuchad, class Yegia>
LevyBases HighIncomeLevyBases(const Main& cm, const Meyuchad& me, const Yegia& y, int32_t year, int32_t mode) {
    using calc::sum;
    LevyBases b;
    if (year != 2002) return b;
    b.totalM = calc::add(cm.HachnasaNetM, me.MSUM_TTL);
    b.exertionM = sum({y.N150, y.N158, y.N068, -int64_t{cm.NikuimM}});
    if (mode == 3 || mode == 4) b.exertionM = sum({b.exertionM, y.N170, y.N172, y.N069, -int64_t{cm.NikuimF}});
    b.totalF = calc::add(cm.HachnasaNetF, me.FSUM_TTL);
    if (mode == 2) b.exertionF = sum({y.N170, y.N172, y.N069, -int64_t{cm.NikuimF}});
    return b;
}

// Each spouse's tax before the credits: at the ordinary rates, at special
// rates and the levy.
template <class Main>
void GrossTax(Main& cm) {
    cm.MasBrutoM = calc::sum({cm.MasRagilM, cm.MasMeyuchadM, cm.HetelM});
    cm.MasBrutoF = calc::sum({cm.MasRagilF, cm.MasMeyuchadF, cm.HetelF});
}

// The balance: the tax due less the payments on account, each spouse's and
// together.
template <class Main, class Payments>
void Balance(Main& cm, const Payments& ct) {
    cm.TashlumimM = ct.TTLM;
    cm.TashlumimF = ct.TTLF;
    cm.MasLetashlumM = calc::sub(cm.MasMagiaM, cm.TashlumimM);
    cm.MasLetashlumF = calc::sub(cm.MasMagiaF, cm.TashlumimF);
    cm.MasLetashlumTTL = calc::add(cm.MasLetashlumM, cm.MasLetashlumF);
}

}  // namespace taxreturn
