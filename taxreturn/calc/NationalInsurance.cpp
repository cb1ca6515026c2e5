#include "taxreturn/calc/NationalInsurance.h"

#include <algorithm>

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

using calc::rnd;

namespace {

int32_t sumLines(std::initializer_list<int64_t> lines, int32_t start = 0) {
    int32_t total = start;
    for (int64_t t : lines) total = plat::addL(total, t);
    return total;
}

// The contribution base of an income, split into the reduced and the regular band.
void splitBands(double income, double room, double bandWidth, double regularFrom, double addend,
                double regularDivisor, double reducedDivisor, double floor,
                BLPolicy::AboveRoom aboveRoom, double& ttl, double& muf, double& rag) {
    if (room > bandWidth && income > regularFrom) {
        // Above the income where the regular band starts, the base is the
        // larger of the reduced-band base (up to the band's width) and the
        // grossed-up base of both bands. Just above that income the grossed-up
        // base is still the smaller one (the year's addends belong to a
        // narrower band), so that the base, and the contributions with it,
        // never fall as the income grows.
        const double reduced = std::min(income / reducedDivisor, bandWidth);
        ttl = std::max(reduced, (income + addend) / regularDivisor);
        if (ttl > room) ttl = aboveRoom == BLPolicy::AboveRoom::Average ? (room + ttl) * 0.5 : room;
        muf = std::min(ttl, bandWidth);
        rag = ttl - muf;
    } else {
        ttl = income / reducedDivisor;
        if (ttl < floor) ttl = floor;
        if (ttl > room) ttl = room;
        muf = ttl;
    }
}

// The regular-rate contribution less the reduction above four fifths of the maximum.
int32_t reduce(const BLPolicy::Reduction& r, int32_t subject, int32_t regular, int32_t cap) {
    if (!r.applies || !(subject > r.BLMAXIMUM4)) return regular;
    if (r.capped) {
        int32_t cut = rnd((subject - r.BLMAXIMUM4) * r.rateDifference);
        if (cut > cap) cut = cap;
        return calc::sub(regular, cut);
    }
    return rnd(regular - (subject - r.BLMAXIMUM4) * r.rateDifference);
}

}  // namespace

void BLApplyLimits(const BLPolicy& p, BLWork& s) {
    if (s.BLSachir > p.BLMAXIMUM) s.BLSachir = p.BLMAXIMUM;
    if (s.BLAzmai <= p.BLMINIMUMHEINOOVED) {
        s.BLHeino = s.BLHeino + s.BLAzmai;
        s.BLAzmai = 0;
    }
    if (s.BLAzmai > 0) {
        if (s.BLSachir > 0 || s.BLHeino <= s.BLAzmai) {
            s.BLAzmai = s.BLAzmai - s.BLHafkadot;
            BLSplitAzmai(p, s);
        } else {
            BLSplitAzmai(p, s);
            s.BLHeino = s.BLHeino - s.BLHafkadot;
            BLSplitHeino(p, s);
        }
    } else if (s.BLSachir < s.BLHeino && s.BLHeino > 0) {
        // Without wage income a woman who is exempt pays nothing on property income.
        if (p.womanWithoutWorkExempt && !(s.BLSachir > 0) && s.BLGender == 'F') return;
        s.BLHeino = s.BLHeino - s.BLHafkadot;
        BLSplitHeino(p, s);
    }
}

void BLSplitAzmai(const BLPolicy& p, BLWork& s) {
    int32_t room = rnd(p.BLMAXIMUM - s.BLSachir);
    if (room < 0) room = 0;
    splitBands(s.BLAzmai, room, p.BLHACHNASAMUFHAT, p.BLGILUMAZMAI, p.BLMEKADEMHIBURAZMAIRAGIL,
               p.BLMEKADEMGILUMAZMAIRAGIL, p.BLMEKADEMGILUMAZMAIMUFHAT, p.BLMINIMUM, p.aboveRoom,
               s.BLAzmaiTTL, s.BLAzmaiMuf, s.BLAzmaiRag);
}

void BLSplitHeino(const BLPolicy& p, BLWork& s) {
    int32_t room = rnd(p.BLMAXIMUM - s.BLSachir - s.BLAzmaiTTL);
    if (room < 0) room = 0;
    splitBands(s.BLHeino, room, p.BLHACHNASAMUFHAT, p.BLGILUMHEINOOVED,
               p.BLMEKADEMHIBURHEINORAGIL, p.BLMEKADEMGILUMHEINORAGIL,
               p.BLMEKADEMGILUMHEINOMUFHAT, p.BLMINIMUMHEINOOVED, p.aboveRoom, s.BLHeinoTTL,
               s.BLHeinoMuf, s.BLHeinoRag);
}

bool BLAged(const BLPolicy& p, char gender, plat::Date birth) {
    const int year = plat::Year(birth);
    return calc::isSet(birth) &&
           ((gender == 'M' && year < p.BLYEARM) || (gender == 'F' && year < p.BLYEARF));
}

BLFigures BLEstimate(const BLPolicy& p, BLWork& s, const BLLines& lines, plat::Date birth) {
    BLFigures f;
    f.AZMAI = sumLines(lines.azmai);
    f.sachir = sumLines(lines.sachir);
    f.HEINO = sumLines(lines.heino);
    // The couple's joint lines count with one spouse only.
    if (lines.jointHere) f.HEINO = sumLines(lines.joint, f.HEINO);
    s.BLHafkadot = sumLines(lines.hafkadot);
    s.BLAzmai = f.AZMAI;
    s.BLSachir = f.sachir;
    s.BLHeino = f.HEINO;
    s.BLAzmaiMuf = s.BLAzmaiRag = s.BLAzmaiTTL = 0;
    s.BLHeinoMuf = s.BLHeinoRag = s.BLHeinoTTL = 0;
    BLApplyLimits(p, s);

    // Above the age limit the pensioner's rates apply, without the reduction.
    const bool aged = BLAged(p, s.BLGender, birth);

    BLPart& a = f.azmai;
    a.MUF = rnd(s.BLAzmaiMuf);
    a.RAG = rnd(s.BLAzmaiRag);
    a.TTL = rnd(s.BLAzmaiTTL);
    a.reduced = rnd(a.MUF * p.BLRATEMUFHATAZMAI);
    a.regular = reduce(p.reduction, a.TTL, rnd(a.RAG * p.BLRATERAGILAZMAI), p.reduction.capAzmai);
    BLPart& h = f.heino;
    h.MUF = rnd(s.BLHeinoMuf);
    h.RAG = rnd(s.BLHeinoRag);
    h.TTL = rnd(s.BLHeinoTTL);
    h.reduced = rnd(h.MUF * p.BLRATEMUFHATHEINOOVED);
    h.regular = reduce(p.reduction, h.TTL, rnd(h.RAG * p.BLRATERAGILHEINOOVED), p.reduction.capHeino);
    if (aged) {
        a.reduced = rnd(a.MUF * p.BLRATEMUFHATZAKEN);
        a.regular = rnd(a.RAG * p.BLRATERAGILZAKEN);
        h.reduced = rnd(h.MUF * p.BLRATEMUFHATZAKEN);
        h.regular = rnd(h.RAG * p.BLRATERAGILZAKEN);
    }
    a.TASH = calc::add(a.reduced, a.regular);
    h.TASH = calc::add(h.reduced, h.regular);
    f.TOTAL_TTL = calc::add(a.TTL, h.TTL);
    f.TOTAL_TASH = calc::add(a.TASH, h.TASH);
    return f;
}

}  // namespace taxreturn
