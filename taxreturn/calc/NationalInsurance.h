// The estimate of national-insurance and health contributions on income that
// no employer reports: as self-employed (business income) and as one who does
// not work (income from property and capital), each split into the reduced
// band and the regular band. The year's constants and rules come as a policy.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/value/value.h"

namespace taxreturn {

// The constants and the year's rules of the estimate.
struct BLPolicy {
    double BLMAXIMUM = 0;           // maximum income base
    double BLMINIMUM = 0;           // minimum base as self-employed
    double BLMINIMUMHEINOOVED = 0;  // minimum base as not employed
    double BLHACHNASAMUFHAT = 0;    // top of the reduced band
    double BLGILUMAZMAI = 0, BLGILUMHEINOOVED = 0;  // incomes above which the regular band is reached
    double BLMEKADEMHIBURAZMAIRAGIL = 0, BLMEKADEMGILUMAZMAIRAGIL = 0, BLMEKADEMGILUMAZMAIMUFHAT = 0;
    double BLMEKADEMHIBURHEINORAGIL = 0, BLMEKADEMGILUMHEINORAGIL = 0, BLMEKADEMGILUMHEINOMUFHAT = 0;
    double BLRATEMUFHATAZMAI = 0, BLRATERAGILAZMAI = 0;
    double BLRATEMUFHATHEINOOVED = 0, BLRATERAGILHEINOOVED = 0;
    double BLRATEMUFHATZAKEN = 0, BLRATERAGILZAKEN = 0;
    int32_t BLYEARM = 0, BLYEARF = 0;  // born before these years: the pensioner's rates

    // A grossed-up base in the regular band above the room left under the
    // maximum: cut to the room, or (2002 and 2003) the average of the two.
    enum class AboveRoom { Cap, Average };
    AboveRoom aboveRoom = AboveRoom::Cap;

    // The reduction of the regular-rate contribution on the part of the
    // subject income above four fifths of the maximum (from 2000), capped in 2002.
    struct Reduction {
        bool applies = false;
        double BLMAXIMUM4 = 0;      // four fifths of the maximum
        double rateDifference = 0;  // the self-employed regular rate less the 4/5 rate
        bool capped = false;
        int32_t capAzmai = 0, capHeino = 0;
    };
    Reduction reduction;

    // 1999 to 2003: a woman with neither wage nor self-employed income is not
    // charged on her property income.
    bool womanWithoutWorkExempt = false;
};

// The working values of one person's estimate.
struct BLWork {
    char BLGender = 'M';  // 'M' or 'F': the person's sex
    double BLAzmai = 0, BLSachir = 0, BLHeino = 0, BLHafkadot = 0;
    double BLAzmaiMuf = 0, BLAzmaiRag = 0, BLAzmaiTTL = 0;
    double BLHeinoMuf = 0, BLHeinoRag = 0, BLHeinoTTL = 0;

    bool operator==(const BLWork&) const = default;
};

// The person's lines, summed as whole shekels: self-employed income, wage
// income, own property income, the couple's joint property lines (counted
// when they go to this person) and the deductions taken off the charged base.
struct BLLines {
    std::initializer_list<int64_t> azmai{}, sachir{}, heino{}, joint{}, hafkadot{};
    bool jointHere = false;
};

// One capacity's figures: the bands, the subject income, the two
// contributions and their total.
struct BLPart {
    int32_t MUF = 0, RAG = 0, TTL = 0;
    int32_t reduced = 0, regular = 0, TASH = 0;
};

// One person's estimate.
struct BLFigures {
    int32_t AZMAI = 0, HEINO = 0;  // the self-employed and the property income
    int32_t sachir = 0;            // the wage income
    BLPart azmai, heino;
    int32_t TOTAL_TTL = 0, TOTAL_TASH = 0;
};

// Which estimates apply, with the ceiling of all bases and the floors.
void BLApplyLimits(const BLPolicy& p, BLWork& w);
void BLSplitAzmai(const BLPolicy& p, BLWork& w);
void BLSplitHeino(const BLPolicy& p, BLWork& w);

// Of pension age: the birth date is set and its year is before the pension
// year of the person's sex.
bool BLAged(const BLPolicy& p, char gender, plat::Date birth);

// The person's estimate: the bases from the lines, the limits and splits,
// the contributions (the pensioner's rates when aged). `w` ends with the
// working values.
BLFigures BLEstimate(const BLPolicy& p, BLWork& w, const BLLines& lines, plat::Date birth);

// The policy's constants from a year's constants object (any class with
// these members); the year's rules are the program's to set.
template <class Constants>
BLPolicy BLPolicyOf(const Constants& k) {
    BLPolicy p;
    p.BLMAXIMUM = k.BLMAXIMUM();
    p.BLMINIMUM = k.BLMINIMUM();
    p.BLMINIMUMHEINOOVED = k.BLMINIMUMHEINOOVED();
    p.BLHACHNASAMUFHAT = k.BLHACHNASAMUFHAT();
    p.BLGILUMAZMAI = k.BLGILUMAZMAI();
    p.BLGILUMHEINOOVED = k.BLGILUMHEINOOVED();
    p.BLMEKADEMHIBURAZMAIRAGIL = k.BLMEKADEMHIBURAZMAIRAGIL();
    p.BLMEKADEMGILUMAZMAIRAGIL = k.BLMEKADEMGILUMAZMAIRAGIL();
    p.BLMEKADEMGILUMAZMAIMUFHAT = k.BLMEKADEMGILUMAZMAIMUFHAT();
    p.BLMEKADEMHIBURHEINORAGIL = k.BLMEKADEMHIBURHEINORAGIL();
    p.BLMEKADEMGILUMHEINORAGIL = k.BLMEKADEMGILUMHEINORAGIL();
    p.BLMEKADEMGILUMHEINOMUFHAT = k.BLMEKADEMGILUMHEINOMUFHAT();
    p.BLRATEMUFHATAZMAI = k.BLRATEMUFHATAZMAI();
    p.BLRATERAGILAZMAI = k.BLRATERAGILAZMAI();
    p.BLRATEMUFHATHEINOOVED = k.BLRATEMUFHATHEINOOVED();
    p.BLRATERAGILHEINOOVED = k.BLRATERAGILHEINOOVED();
    p.BLRATEMUFHATZAKEN = k.BLRATEMUFHATZAKEN();
    p.BLRATERAGILZAKEN = k.BLRATERAGILZAKEN();
    p.BLYEARM = k.BLYEARM();
    p.BLYEARF = k.BLYEARF();
    return p;
}

// One person's sixteen fields of the estimate's page: the registered
// spouse's (BLM_) or the spouse's (BLF_).
template <class Page>
void WriteBLFigures(Page& bl, bool registered, const BLFigures& f) {
#define VARNEL_BL_PERSON(X)                     \
    bl.X##_AZMAI = f.AZMAI;                     \
    bl.X##_HEINO = f.HEINO;                     \
    bl.X##_AZMAI_MUF = f.azmai.MUF;             \
    bl.X##_AZMAI_RAG = f.azmai.RAG;             \
    bl.X##_AZMAI_TTL = f.azmai.TTL;             \
    bl.X##_AZMAI_0613 = f.azmai.reduced;        \
    bl.X##_AZMAI_1236 = f.azmai.regular;        \
    bl.X##_AZMAI_TASH = f.azmai.TASH;           \
    bl.X##_HEINO_MUF = f.heino.MUF;             \
    bl.X##_HEINO_RAG = f.heino.RAG;             \
    bl.X##_HEINO_TTL = f.heino.TTL;             \
    bl.X##_HEINO_0700 = f.heino.reduced;        \
    bl.X##_HEINO_1550 = f.heino.regular;        \
    bl.X##_HEINO_TASH = f.heino.TASH;           \
    bl.X##_TOTAL_TTL = f.TOTAL_TTL;             \
    bl.X##_TOTAL_TASH = f.TOTAL_TASH;
    if (registered) {
        VARNEL_BL_PERSON(BLM)
    } else {
        VARNEL_BL_PERSON(BLF)
    }
#undef VARNEL_BL_PERSON
}

// One spouse's estimate in a pass: the person's sex (BLGender) from whether
// the registered spouse is the woman, the estimate into the working values of
// the pass, the wage income kept (BLSachirM or BLSachirF) and the person's
// fields of the estimate's page. The self-employed and wage lines are those
// of personal exertion on the income page, the same in every year of the
// return; `own` brings the year's property lines, the joint lines and the
// deductions.
struct BLOwnLines {
    std::initializer_list<int64_t> heino, joint, hafkadot;
    bool jointHere = false;
};
template <class State, class Yegia, class Page>
void BLSpouse(const BLPolicy& p, State& s, bool registered, const Yegia& y, const BLOwnLines& own, plat::Date birth,
              Page& bl) {
    s.BLGender = (registered != s.RegisteredIsWoman) ? 'M' : 'F';
    const BLFigures f =
        registered ? BLEstimate(p, s,
                                {.azmai = {y.N150, y.N250},
                                 .sachir = {y.N158, y.N068, y.N258, y.N358},
                                 .heino = own.heino,
                                 .joint = own.joint,
                                 .hafkadot = own.hafkadot,
                                 .jointHere = own.jointHere},
                                birth)
                   : BLEstimate(p, s,
                                {.azmai = {y.N170, y.N270},
                                 .sachir = {y.N172, y.N069, y.N272, y.N372},
                                 .heino = own.heino,
                                 .joint = own.joint,
                                 .hafkadot = own.hafkadot,
                                 .jointHere = own.jointHere},
                                birth);
    if (registered)
        s.BLSachirM = f.sachir;
    else
        s.BLSachirF = f.sachir;
    WriteBLFigures(bl, registered, f);
}

}  // namespace taxreturn
