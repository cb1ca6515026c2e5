// The estimate of national-insurance and health contributions on income that
// no employer reports: the year's constants as the engine's policy, and each
// spouse's lines of self-employed, wage and property income.
#include "annual/calc/calc_internal.h"
#include "taxreturn/calc/NationalInsurance.h"

namespace annual {

void mdlCalc::CalcBLM() { calcBL(true); }
void mdlCalc::CalcBLF() { calcBL(false); }

// 2018 and 2019: the room is a cap, no reduction above four fifths of the
// maximum, and a woman without work income is charged like a man.
taxreturn::BLPolicy mdlCalc::blPolicy() const { return taxreturn::BLPolicyOf(c_.k); }

void mdlCalc::calcBL(bool registered) {
    const auto& y = c_.in.Yegia;
    const auto& r = c_.in.Rechush;
    const auto& s = s_;

    // The couple's joint lines count with one spouse, a tie with the registered one;
    // a loss counts as no income, so it never moves them (JointToSpouse).
    const bool jointHere = registered != taxreturn::JointToSpouse(y.TTLM, y.TTLF);
    const std::initializer_list<int64_t> joint = {y.N059, y.N159, y.N367, y.N167, r.N061,
                                                  r.N078, r.N126, r.N142, r.N060, r.N067,
                                                  r.N157, r.N141, r.N055, r.N053};
    if (registered) {
        taxreturn::BLSpouse(
            blPolicy(), s_, true, y,
            {.heino = {y.N201, y.N202, y.N204, y.N205, r.N214, r.N217, r.N226, r.N242, r.N222,
                       r.N211, r.N228, r.N257, r.N241, r.N212, r.N213},
             .joint = joint,
             .hafkadot = {s.HutarKupaBM, s.HutarKupaAM, s.Hutar135},
             .jointHere = jointHere},
            c_.in.Pratim.BirthDateM, c_.out.BL());
    } else {
        taxreturn::BLSpouse(
            blPolicy(), s_, false, y,
            {.heino = {y.N301, y.N302, y.N304, y.N305, r.N314, r.N317, r.N326, r.N342, r.N311,
                       r.N328, r.N357, r.N341, r.N312, r.N313},
             .joint = joint,
             .hafkadot = {s.HutarKupaBF, s.HutarKupaAF, s.Hutar180},
             .jointHere = jointHere},
            c_.in.Pratim.BirthDateF, c_.out.BL());
    }
}

// Which estimates apply, with the ceiling of all bases and the floors.
void mdlCalc::BLApplyLimits() { taxreturn::BLApplyLimits(blPolicy(), s_); }
void mdlCalc::BLSplitAzmai() { taxreturn::BLSplitAzmai(blPolicy(), s_); }
void mdlCalc::BLSplitHeino() { taxreturn::BLSplitHeino(blPolicy(), s_); }

}  // namespace annual
