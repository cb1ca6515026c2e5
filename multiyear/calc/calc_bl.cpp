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
    taxreturn::BLPolicy p = taxreturn::BLPolicyOf(k);
    BLYearRules(p, k.YEARVARNEL(), k.BLMAXIMUM4(), k.BLRATE45());
    return p;
}

void mdlCalc::calcBL(bool registered) {
    const auto& y = c_.in.Yegia;
    const auto& r = c_.in.Rechush;
    const auto& s = s_;
    // The couple's joint property lines count with one spouse, a tie with the registered one;
    // a loss counts as no income, so it never moves them (JointToSpouse).
    const bool jointHere = registered != taxreturn::JointToSpouse(y.TTLM, y.TTLF);
    const std::initializer_list<int64_t> joint = {r.N059, r.N159, r.N367, r.N167, r.N165, r.N065, r.N061,
                                                  r.N074, r.N076, r.N078, r.N060, r.N055, r.N053};
    if (registered) {
        taxreturn::BLSpouse(
            blPolicy(), s_, true, y,
            {.heino = {r.N201, r.N202, r.N204, r.N205, r.N215, r.N210, r.N214, r.N208, r.N216, r.N217, r.N222,
                       r.N211, r.N212, r.N213},
             .joint = joint,
             .hafkadot = {s.M.HutarN035, s.M.HutarN031, s.M.HutarN135},
             .jointHere = jointHere},
            c_.in.Pratim.BirthDateM, c_.out.BL());
    } else {
        taxreturn::BLSpouse(
            blPolicy(), s_, false, y,
            {.heino = {r.N301, r.N302, r.N304, r.N305, r.N315, r.N310, r.N314, r.N308, r.N316, r.N317, r.N311,
                       r.N312, r.N313},
             .joint = joint,
             .hafkadot = {s.F.HutarN035, s.F.HutarN031, s.F.HutarN135},
             .jointHere = jointHere},
            c_.in.Pratim.BirthDateF, c_.out.BL());
    }
}

}  // namespace multiyear
