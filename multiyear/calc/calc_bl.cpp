// The national-insurance estimate of each spouse: the year's constants and
// rules as the engine's policy, and each spouse's self-employed, wage and
// property lines.
#include "multiyear/calc/PeriodRules.h"
#include "multiyear/calc/calc_internal.h"

namespace multiyear {

void mdlCalc::CalcBLM() { calcBL(true); }
void mdlCalc::CalcBLF() { calcBL(false); }

taxreturn::BLPolicy mdlCalc::blPolicy() const {
    const auto& k = c_.k;
    taxreturn::BLPolicy p;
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
    BLYearRules(p, k.YEARVARNEL(), k.BLMAXIMUM4(), k.BLRATE45());
    return p;
}

void mdlCalc::calcBL(bool registered) {
    const auto& y = c_.in.Yegia;
    const auto& r = c_.in.Rechush;
    auto& bl = c_.out.BL();
    auto& s = s_;

    s.BLGender = (registered != s.RegisteredIsWoman) ? 'M' : 'F';
    // The couple's joint property lines count with one spouse, a tie with the registered one.
    const bool jointHere = registered == (y.TTLM >= y.TTLF);
    const std::initializer_list<int64_t> joint = {r.N059, r.N159, r.N367, r.N167, r.N165, r.N065, r.N061,
                                                  r.N074, r.N076, r.N078, r.N060, r.N055, r.N053};
    const taxreturn::BLPolicy policy = blPolicy();
    taxreturn::BLFigures f;
    if (registered) {
        f = taxreturn::BLEstimate(
            policy, s,
            {.azmai = {y.N150, y.N250},
             .sachir = {y.N158, y.N068, y.N258, y.N358},
             .heino = {r.N201, r.N202, r.N204, r.N205, r.N215, r.N210, r.N214, r.N208, r.N216, r.N217, r.N222,
                       r.N211, r.N212, r.N213},
             .joint = joint,
             .hafkadot = {s.M.HutarN035, s.M.HutarN031, s.M.HutarN135},
             .jointHere = jointHere},
            c_.in.Pratim.BirthDateM);
        s.BLSachirM = f.sachir;
        bl.BLM_AZMAI = f.AZMAI;
        bl.BLM_HEINO = f.HEINO;
        bl.BLM_AZMAI_MUF = f.azmai.MUF;
        bl.BLM_AZMAI_RAG = f.azmai.RAG;
        bl.BLM_AZMAI_TTL = f.azmai.TTL;
        bl.BLM_AZMAI_0613 = f.azmai.reduced;
        bl.BLM_AZMAI_1236 = f.azmai.regular;
        bl.BLM_AZMAI_TASH = f.azmai.TASH;
        bl.BLM_HEINO_MUF = f.heino.MUF;
        bl.BLM_HEINO_RAG = f.heino.RAG;
        bl.BLM_HEINO_TTL = f.heino.TTL;
        bl.BLM_HEINO_0700 = f.heino.reduced;
        bl.BLM_HEINO_1550 = f.heino.regular;
        bl.BLM_HEINO_TASH = f.heino.TASH;
        bl.BLM_TOTAL_TTL = f.TOTAL_TTL;
        bl.BLM_TOTAL_TASH = f.TOTAL_TASH;
    } else {
        f = taxreturn::BLEstimate(
            policy, s,
            {.azmai = {y.N170, y.N270},
             .sachir = {y.N172, y.N069, y.N272, y.N372},
             .heino = {r.N301, r.N302, r.N304, r.N305, r.N315, r.N310, r.N314, r.N308, r.N316, r.N317, r.N311,
                       r.N312, r.N313},
             .joint = joint,
             .hafkadot = {s.F.HutarN035, s.F.HutarN031, s.F.HutarN135},
             .jointHere = jointHere},
            c_.in.Pratim.BirthDateF);
        s.BLSachirF = f.sachir;
        bl.BLF_AZMAI = f.AZMAI;
        bl.BLF_HEINO = f.HEINO;
        bl.BLF_AZMAI_MUF = f.azmai.MUF;
        bl.BLF_AZMAI_RAG = f.azmai.RAG;
        bl.BLF_AZMAI_TTL = f.azmai.TTL;
        bl.BLF_AZMAI_0613 = f.azmai.reduced;
        bl.BLF_AZMAI_1236 = f.azmai.regular;
        bl.BLF_AZMAI_TASH = f.azmai.TASH;
        bl.BLF_HEINO_MUF = f.heino.MUF;
        bl.BLF_HEINO_RAG = f.heino.RAG;
        bl.BLF_HEINO_TTL = f.heino.TTL;
        bl.BLF_HEINO_0700 = f.heino.reduced;
        bl.BLF_HEINO_1550 = f.heino.regular;
        bl.BLF_HEINO_TASH = f.heino.TASH;
        bl.BLF_TOTAL_TTL = f.TOTAL_TTL;
        bl.BLF_TOTAL_TASH = f.TOTAL_TASH;
    }
}

}  // namespace multiyear
