// The entry of the computation: each spouse's total income and the rules of
// the choice of the assessment mode, which runs the pass or passes.
#include "multiyear/calc/PeriodRules.h"
#include "multiyear/calc/calc_internal.h"

namespace multiyear {

mdlCalc* gCalc = nullptr;

mdlCalc::mdlCalc(CalcContext ctx) : ReturnCalc(std::move(ctx), false) {}

void mdlCalc::choiceTotals(bool spouseMayTake) {
    const auto& y = c_.in.Yegia;
    const auto& r = c_.in.Rechush;
    const auto& t = c_.in.Pturot;
    auto& s = s_;
    // The couple's undivided items go with the larger stored exertion
    // total; a tie keeps them with the registered spouse, and a loss counts
    // as no income (JointToSpouse). Lines 20 to 22 always count with the
    // registered spouse.
    const int32_t jointRegular = sum({r.N059, r.N159, r.N367, r.N167, t.Reali});
    const int32_t jointSpecial = sum({r.N165, r.N065, r.N061, r.N074, r.N076, r.N078, r.N060,
                                      r.N055, r.N053, r.Acheret, t.Infla});
    const bool jointToM = !(spouseMayTake && taxreturn::JointToSpouse(y.TTLM, y.TTLF));

    s.ChoiceOtherM = sum({r.N201, r.N202, r.N204, r.N205, t.RealiM});
    if (jointToM) s.ChoiceOtherM = add(s.ChoiceOtherM, jointRegular);
    s.ChoiceRegularM = add(s.ChoiceOtherM, y.TTLM);
    s.ChoiceSpecialM = sum({r.N215, r.N210, r.N214, r.N208, r.N216, r.N217, r.N222, r.N225,
                            r.N227, r.N211, r.N212, r.N213, r.AcheretM, t.InflaM});
    if (jointToM) s.ChoiceSpecialM = add(s.ChoiceSpecialM, jointSpecial);
    s.TotalIncomeM = add(s.ChoiceSpecialM, s.ChoiceRegularM);

    s.ChoiceOtherF = sum({r.N301, r.N302, r.N304, r.N305, t.RealiF});
    if (!jointToM) s.ChoiceOtherF = add(s.ChoiceOtherF, jointRegular);
    s.ChoiceRegularF = add(s.ChoiceOtherF, y.TTLF);
    s.ChoiceSpecialF = sum({r.N315, r.N310, r.N314, r.N308, r.N316, r.N317, r.N311, r.N312,
                            r.N313, r.AcheretF, t.InflaF});
    if (!jointToM) s.ChoiceSpecialF = add(s.ChoiceSpecialF, jointSpecial);
    s.TotalIncomeF = add(s.ChoiceSpecialF, s.ChoiceRegularF);
}

int32_t mdlCalc::spouseIncomeFloor(const taxreturn::ModeRules&) const {
    const auto& nk = c_.in.Nekudot;
    return SpouseIncomeFloor(c_.k.NEKUDA(), nk.N127 > 0 || nk.N027 > 0);
}

}  // namespace multiyear
