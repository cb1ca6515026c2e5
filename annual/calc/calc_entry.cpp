// The entry of the computation: each spouse's total income and the rules of
// the choice of the assessment mode, which runs the pass or passes.
#include "annual/calc/calc_internal.h"

namespace annual {

mdlCalc::mdlCalc(CalcContext ctx) : ReturnCalc(std::move(ctx), true) {}

void mdlCalc::choiceTotals(bool spouseMayTake) {
    auto& y = c_.in.Yegia;
    auto& r = c_.in.Rechush;
    auto& t = c_.in.Pturot;
    auto& s = s_;
    // The couple's joint lines go with the spouse whose income from
    // personal exertion is the larger; a tie keeps them with the registered
    // spouse, and a loss counts as no income (JointToSpouse).
    const int32_t jointRegular = sum({y.N059, y.N159, y.N367, y.N167, t.Reali});
    const int32_t jointProperty =
        sum({r.N061, r.N060, r.N067, r.N157, r.N141, r.N055, r.N053, r.N078, r.N126, r.N142,
             r.Acheret, t.Infla, t.Reali25, t.N256Revach, t.N256Revach20, t.N256Revach25});
    const bool jointToM = !(spouseMayTake && taxreturn::JointToSpouse(y.TTLM, y.TTLF));

    s.ChoiceOtherM = sum({y.N201, y.N202, y.N204, y.N205});
    if (jointToM) s.ChoiceOtherM = calc::add(s.ChoiceOtherM, jointRegular);
    s.ChoiceRegularM = calc::add(s.ChoiceOtherM, y.TTLM);
    s.ChoiceSpecialM = sum({r.N214, r.N211, r.N228, r.N257, r.N241, r.N212, r.N213, r.N217,
                            r.N226, r.N242, r.N222, r.N225, r.N227, r.AcheretM});
    if (jointToM) s.ChoiceSpecialM = calc::add(s.ChoiceSpecialM, jointProperty);
    s.TotalIncomeM = calc::add(s.ChoiceSpecialM, s.ChoiceRegularM);

    s.ChoiceOtherF = sum({y.N301, y.N302, y.N304, y.N305});
    if (!jointToM) s.ChoiceOtherF = calc::add(s.ChoiceOtherF, jointRegular);
    s.ChoiceRegularF = calc::add(s.ChoiceOtherF, y.TTLF);
    s.ChoiceSpecialF = sum({r.N314, r.N311, r.N328, r.N357, r.N341, r.N312, r.N313, r.N317,
                            r.N326, r.N342, r.AcheretF});
    if (!jointToM) s.ChoiceSpecialF = calc::add(s.ChoiceSpecialF, jointProperty);
    s.TotalIncomeF = calc::add(s.ChoiceSpecialF, s.ChoiceRegularF);
}

// Eight and three quarters credit points, or ten with children on line 260;
// worked out only where the spouse has income of her own to test.
int32_t mdlCalc::spouseIncomeFloor(const taxreturn::ModeRules& rules) const {
    if (rules.oneSpouse || s_.TotalIncomeF == 0) return 0;
    int32_t floor = calc::rnd(static_cast<double>(c_.k.NEKUDA()) * 8.75);
    if (c_.in.Nekudot.N260_TTL > 0) floor = plat::mulL(c_.k.NEKUDA(), 10);
    return floor;
}

}  // namespace annual
