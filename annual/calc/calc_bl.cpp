// The estimate of national-insurance and health contributions on income that
// no employer reports: as self-employed (business income) and as one who does
// not work (income from property and capital), each split into the reduced
// band and the regular band.
#include <algorithm>

#include "annual/calc/calc_internal.h"

namespace annual {

using calc::isSet;
using calc::rnd;
using calc::sum;

void mdlCalc::CalcBLM() { calcBL(true); }
void mdlCalc::CalcBLF() { calcBL(false); }

void mdlCalc::calcBL(bool registered) {
    const auto& k = c_.k;
    const auto& y = c_.in.Yegia;
    const auto& r = c_.in.Rechush;
    auto& bl = c_.out.BL();
    auto& s = s_;

    s.BLGender = (registered != s.RegisteredIsWoman) ? 'M' : 'F';

    int32_t azmai, heino, hafkadot;
    double sachir;
    if (registered) {
        azmai = calc::add(y.N150, y.N250);
        s.BLSachirM = sum({y.N158, y.N068, y.N258, y.N358});
        sachir = s.BLSachirM;
        heino = sum({y.N201, y.N202, y.N204, y.N205, r.N214, r.N217, r.N226, r.N242, r.N222,
                     r.N211, r.N228, r.N257, r.N241, r.N212, r.N213});
        hafkadot = sum({s.HutarKupaBM, s.HutarKupaAM, s.Hutar135});
    } else {
        azmai = calc::add(y.N170, y.N270);
        s.BLSachirF = sum({y.N172, y.N069, y.N272, y.N372});
        sachir = s.BLSachirF;
        heino = sum({y.N301, y.N302, y.N304, y.N305, r.N314, r.N317, r.N326, r.N342, r.N311,
                     r.N328, r.N357, r.N341, r.N312, r.N313});
        hafkadot = sum({s.HutarKupaBF, s.HutarKupaAF, s.Hutar180});
    }
    // The couple's joint lines count with one spouse, a tie with the registered one.
    if (registered == (y.TTLF <= y.TTLM)) {
        heino = sum({heino, y.N059, y.N159, y.N367, y.N167, r.N061, r.N078, r.N126, r.N142, r.N060,
                     r.N067, r.N157, r.N141, r.N055, r.N053});
    }
    s.BLHafkadot = hafkadot;
    s.BLAzmai = azmai;
    s.BLSachir = sachir;
    s.BLHeino = heino;
    s.BLAzmaiMuf = s.BLAzmaiRag = s.BLAzmaiTTL = 0;
    s.BLHeinoMuf = s.BLHeinoRag = s.BLHeinoTTL = 0;
    BLApplyLimits();

    // Above the age limit the pensioner's rates apply.
    const plat::Date birth = registered ? c_.in.Pratim.BirthDateM : c_.in.Pratim.BirthDateF;
    const int year = plat::Year(birth);
    const bool aged = isSet(birth) && ((s.BLGender == 'M' && year < k.BLYEARM()) ||
                                       (s.BLGender == 'F' && year < k.BLYEARF()));

    const int32_t azmaiMuf = rnd(s.BLAzmaiMuf);
    const int32_t azmaiRag = rnd(s.BLAzmaiRag);
    const int32_t azmaiTTL = rnd(s.BLAzmaiTTL);
    int32_t azmai0613 = rnd(azmaiMuf * k.BLRATEMUFHATAZMAI());
    int32_t azmai1236 = rnd(azmaiRag * k.BLRATERAGILAZMAI());
    const int32_t heinoMuf = rnd(s.BLHeinoMuf);
    const int32_t heinoRag = rnd(s.BLHeinoRag);
    const int32_t heinoTTL = rnd(s.BLHeinoTTL);
    int32_t heino0700 = rnd(heinoMuf * k.BLRATEMUFHATHEINOOVED());
    int32_t heino1550 = rnd(heinoRag * k.BLRATERAGILHEINOOVED());
    if (aged) {
        azmai0613 = rnd(azmaiMuf * k.BLRATEMUFHATZAKEN());
        azmai1236 = rnd(azmaiRag * k.BLRATERAGILZAKEN());
        heino0700 = rnd(heinoMuf * k.BLRATEMUFHATZAKEN());
        heino1550 = rnd(heinoRag * k.BLRATERAGILZAKEN());
    }
    const int32_t azmaiTash = calc::add(azmai0613, azmai1236);
    const int32_t heinoTash = calc::add(heino0700, heino1550);
    const int32_t totalTTL = calc::add(azmaiTTL, heinoTTL);
    const int32_t totalTash = calc::add(azmaiTash, heinoTash);

    if (registered) {
        bl.BLM_AZMAI = azmai;
        bl.BLM_HEINO = heino;
        bl.BLM_AZMAI_MUF = azmaiMuf;
        bl.BLM_AZMAI_RAG = azmaiRag;
        bl.BLM_AZMAI_TTL = azmaiTTL;
        bl.BLM_AZMAI_0613 = azmai0613;
        bl.BLM_AZMAI_1236 = azmai1236;
        bl.BLM_AZMAI_TASH = azmaiTash;
        bl.BLM_HEINO_MUF = heinoMuf;
        bl.BLM_HEINO_RAG = heinoRag;
        bl.BLM_HEINO_TTL = heinoTTL;
        bl.BLM_HEINO_0700 = heino0700;
        bl.BLM_HEINO_1550 = heino1550;
        bl.BLM_HEINO_TASH = heinoTash;
        bl.BLM_TOTAL_TTL = totalTTL;
        bl.BLM_TOTAL_TASH = totalTash;
    } else {
        bl.BLF_AZMAI = azmai;
        bl.BLF_HEINO = heino;
        bl.BLF_AZMAI_MUF = azmaiMuf;
        bl.BLF_AZMAI_RAG = azmaiRag;
        bl.BLF_AZMAI_TTL = azmaiTTL;
        bl.BLF_AZMAI_0613 = azmai0613;
        bl.BLF_AZMAI_1236 = azmai1236;
        bl.BLF_AZMAI_TASH = azmaiTash;
        bl.BLF_HEINO_MUF = heinoMuf;
        bl.BLF_HEINO_RAG = heinoRag;
        bl.BLF_HEINO_TTL = heinoTTL;
        bl.BLF_HEINO_0700 = heino0700;
        bl.BLF_HEINO_1550 = heino1550;
        bl.BLF_HEINO_TASH = heinoTash;
        bl.BLF_TOTAL_TTL = totalTTL;
        bl.BLF_TOTAL_TASH = totalTash;
    }
}

// Which estimates apply, with the ceiling of all bases and the floors.
void mdlCalc::BLApplyLimits() {
    const auto& k = c_.k;
    auto& s = s_;
    if (s.BLSachir > k.BLMAXIMUM()) s.BLSachir = k.BLMAXIMUM();
    if (s.BLAzmai <= k.BLMINIMUMHEINOOVED()) {
        s.BLHeino = s.BLHeino + s.BLAzmai;
        s.BLAzmai = 0;
    }
    if (s.BLAzmai > 0) {
        if (s.BLSachir > 0 || s.BLHeino <= s.BLAzmai) {
            s.BLAzmai = s.BLAzmai - s.BLHafkadot;
            BLSplitAzmai();
        } else {
            BLSplitAzmai();
            s.BLHeino = s.BLHeino - s.BLHafkadot;
            BLSplitHeino();
        }
    } else if (s.BLSachir < s.BLHeino && s.BLHeino > 0) {
        s.BLHeino = s.BLHeino - s.BLHafkadot;
        BLSplitHeino();
    }
}

namespace {

// The contribution base of an income, split into the reduced and the regular band.
void splitBands(double income, double room, double bandWidth, double regularFrom, double addend,
                double regularDivisor, double reducedDivisor, double floor, double& ttl,
                double& muf, double& rag) {
    if (room > bandWidth && income > regularFrom) {
        // Above the income where the regular band starts, the base is the
        // larger of the reduced-band base (up to the band's width) and the
        // grossed-up base of both bands. Just above that income the grossed-up
        // base is still the smaller one (the year's addends belong to a
        // narrower band), so that the base, and the contributions with it,
        // never fall as the income grows.
        const double reduced = std::min(income / reducedDivisor, bandWidth);
        ttl = std::max(reduced, (income + addend) / regularDivisor);
        if (ttl > room) ttl = room;
        muf = std::min(ttl, bandWidth);
        rag = ttl - muf;
    } else {
        ttl = income / reducedDivisor;
        if (ttl < floor) ttl = floor;
        if (ttl > room) ttl = room;
        muf = ttl;
    }
}

}  // namespace

void mdlCalc::BLSplitAzmai() {
    const auto& k = c_.k;
    auto& s = s_;
    int32_t room = rnd(k.BLMAXIMUM() - s.BLSachir);
    if (room < 0) room = 0;
    splitBands(s.BLAzmai, room, k.BLHACHNASAMUFHAT(), k.BLGILUMAZMAI(),
               k.BLMEKADEMHIBURAZMAIRAGIL(), k.BLMEKADEMGILUMAZMAIRAGIL(),
               k.BLMEKADEMGILUMAZMAIMUFHAT(), k.BLMINIMUM(), s.BLAzmaiTTL, s.BLAzmaiMuf,
               s.BLAzmaiRag);
}

void mdlCalc::BLSplitHeino() {
    const auto& k = c_.k;
    auto& s = s_;
    int32_t room = rnd(k.BLMAXIMUM() - s.BLSachir - s.BLAzmaiTTL);
    if (room < 0) room = 0;
    splitBands(s.BLHeino, room, k.BLHACHNASAMUFHAT(), k.BLGILUMHEINOOVED(),
               k.BLMEKADEMHIBURHEINORAGIL(), k.BLMEKADEMGILUMHEINORAGIL(),
               k.BLMEKADEMGILUMHEINOMUFHAT(), k.BLMINIMUMHEINOOVED(), s.BLHeinoTTL, s.BLHeinoMuf,
               s.BLHeinoRag);
}

}  // namespace annual
