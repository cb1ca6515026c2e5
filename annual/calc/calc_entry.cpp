// The entry of the computation: each spouse's total income and the rules of
// the choice of the assessment mode, which runs the pass or passes.
#include "annual/calc/calc_internal.h"

namespace annual {

using calc::sum;

mdlCalc::mdlCalc(CalcContext ctx) : c_(std::move(ctx)) {}

void mdlCalc::CalcVarnel() {
    auto& y = c_.in.Yegia;
    auto& r = c_.in.Rechush;
    auto& t = c_.in.Pturot;
    auto& p = c_.in.Pratim;
    auto& s = s_;
    c_.index.NewComputation();
    struct Computing {
        bool& flag;
        explicit Computing(bool& f) : flag(f) { flag = true; }
        ~Computing() { flag = false; }
    } computing{computing_};
    try {
        // The couple's joint lines go with the spouse whose income from
        // personal exertion is the larger; a tie keeps them with the registered spouse.
        const int32_t jointRegular = sum({y.N059, y.N159, y.N367, y.N167, t.Reali});
        const int32_t jointProperty =
            sum({r.N061, r.N060, r.N067, r.N157, r.N141, r.N055, r.N053, r.N078, r.N126, r.N142,
                 r.Acheret, t.Infla, t.Reali25, t.N256Revach, t.N256Revach20, t.N256Revach25});
        const bool jointToM = y.TTLM >= y.TTLF;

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

        s.RegisteredIsWoman = p.isFemale && (s.TotalIncomeF > 0 || p.isNasuy);

        taxreturn::ModeRules rules;
        rules.oneSpouse = p.isRavak || p.isAlman || p.isGarush;
        rules.dependentIncomes = c_.in.Klaliim.isTlutYes;
        rules.test = c_.k.TESTMEUCHAD();
        rules.spouseExertion = c_.in.Yegia.TTLF;
        if (!rules.oneSpouse && s.TotalIncomeF != 0) {
            rules.spouseIncomeFloor = calc::rnd(static_cast<double>(c_.k.NEKUDA()) * 8.75);
            if (c_.in.Nekudot.N260_TTL > 0) rules.spouseIncomeFloor = plat::mulL(c_.k.NEKUDA(), 10);
        }
        taxreturn::ChooseMode(s, rules, *this);
    } catch (...) {
        // No half-done pass stays on the pages; the input pages were put back
        // by the pass itself.
        c_.out.ClearAll();
        throw;
    }
}

void mdlCalc::runPass(int32_t mode) {
    s_.CalcMode = mode;
    CalcByMode();
}

int32_t mdlCalc::coupleTaxDue() const {
    const auto& m = c_.out.Main();
    return calc::add(m.MasMagiaM, m.MasMagiaF);
}

}  // namespace annual
