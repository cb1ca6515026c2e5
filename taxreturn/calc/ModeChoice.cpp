/*
 * Chooses the couple's assessment mode from the totals in ChoiceValues and runs it through
 * PassStep. When no rule decides the mode outright, it runs two modes, compares the couple's tax
 * due, and reruns the joint mode if that was cheaper. The last pass run is the one that stands.
 */
#include "taxreturn/calc/ModeChoice.h"

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

void ChooseMode(ChoiceValues& s, const ModeRules& rules, PassStep& pass) {
    // With no spouse's income, or with one spouse, the single mode runs alone.
    if (rules.oneSpouse || s.TotalIncomeF == 0) {
        pass.runPass(ModeSingle);
        return;
    }
    s.SpouseIncomeFloor = rules.spouseIncomeFloor;
    // An income equal to the floor still takes mode 0.
    if (s.TotalIncomeF > s.SpouseIncomeFloor) {
        if (rules.dependentIncomes)
            ChooseCalcTalut(s, rules.test, rules.spouseExertion, pass);
        else
            ChooseCalcNifrad(s, rules.test, pass);
    } else {
        pass.runPass(ModeBelowFloor);
    }
}

void ChooseCalcTalut(ChoiceValues& s, int32_t test, int32_t spouseExertion, PassStep& pass) {
    s.ChoiceTalutSum = calc::add(s.ChoiceRegularM, spouseExertion);
    // When both incomes pass the test, mode 3 runs alone without any comparison.
    if (s.ChoiceOtherF > test && s.ChoiceTalutSum > test) {
        pass.runPass(ModeSeparateProperty);
        return;
    }
    pass.runPass(ModeJoint);
    s.TaxDueFirst = pass.coupleTaxDue();
    // Without other income of the spouse the joint computation stays.
    if (s.ChoiceOtherF > 0) {
        pass.runPass(ModeSeparateProperty);
        s.TaxDueSecond = pass.coupleTaxDue();
        // The joint pass is rerun only when it is strictly cheaper. On a tie, the
        // separate-property pass, being the last one run, stands.
        if (s.TaxDueFirst < s.TaxDueSecond) pass.runPass(ModeJoint);
    }
}

void ChooseCalcNifrad(ChoiceValues& s, int32_t test, PassStep& pass) {
    if (s.ChoiceRegularF > test && s.ChoiceRegularM > test) {
        pass.runPass(ModeSeparate);
        return;
    }
    pass.runPass(ModeJoint);
    s.TaxDueFirst = pass.coupleTaxDue();
    // The separate pass always runs second, so a tie keeps separate.
    pass.runPass(ModeSeparate);
    s.TaxDueSecond = pass.coupleTaxDue();
    if (s.TaxDueFirst < s.TaxDueSecond) pass.runPass(ModeJoint);
}

}  // namespace taxreturn
