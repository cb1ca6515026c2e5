// The choice of the assessment mode of a couple's return from the totals of
// each spouse's income, and the choosers that compute the return in two modes
// and keep the cheaper.
#pragma once

#include <cstdint>

namespace taxreturn {

// The values of the choice of assessment mode, set by the entry before any
// pass; a pass reads them and never clears them.
struct ChoiceValues {
    int32_t ChoiceOtherM = 0, ChoiceRegularM = 0, ChoiceSpecialM = 0, TotalIncomeM = 0;
    int32_t ChoiceOtherF = 0, ChoiceRegularF = 0, ChoiceSpecialF = 0, TotalIncomeF = 0;
    bool RegisteredIsWoman = false;
    int32_t SpouseIncomeFloor = 0;
    int32_t ChoiceTalutSum = 0;
    int32_t TaxDueFirst = 0, TaxDueSecond = 0;

    bool operator==(const ChoiceValues&) const = default;
};

// The assessment modes: 0 the spouse's income at or below the floor, 1
// single, 2 separate, 3 separate with property income joined, 4 joint.
enum CalcModes : int32_t { ModeBelowFloor = 0, ModeSingle = 1, ModeSeparate = 2,
                           ModeSeparateProperty = 3, ModeJoint = 4 };

// Which spouse the couple's joint lines (the column of both spouses and the
// capital gains of the exemptions page) go to. They are taxed once, to exactly
// one spouse: to the spouse only when her income from personal exertion is
// greater than the registered spouse's, a loss counting as no income (so a
// loss never moves them, and a tie keeps them with the registered spouse) ...
inline bool JointToSpouse(int32_t exertionM, int32_t exertionF) {
    return (exertionF > 0 ? exertionF : 0) > (exertionM > 0 ? exertionM : 0);
}
// ... and, within a pass, only where the pass computes the spouse's own stage:
// the separate modes and the first phase of the joint mode. Modes 0 and 1 and
// the merged phase of the joint mode tax them to the registered spouse.
inline bool SpouseStageRuns(int32_t mode, int32_t passNo) {
    return mode == ModeSeparate || mode == ModeSeparateProperty || (mode == ModeJoint && passNo == 1);
}

// What the choosers ask of the program: one computation pass in a mode, and
// the couple's tax due after it.
class PassStep {
public:
    virtual void runPass(int32_t mode) = 0;
    virtual int32_t coupleTaxDue() const = 0;

protected:
    ~PassStep() = default;
};

// The rules of the choice, besides the totals of ChoiceValues.
struct ModeRules {
    bool oneSpouse = false;        // single, widowed or divorced
    bool dependentIncomes = false; // the spouse's income depends on the registered spouse's
    // The income above which a spouse's income is tested for a computation of its own.
    int32_t test = 0;
    // The spouse's income from personal exertion (joined in the dependent choice).
    int32_t spouseExertion = 0;
    // The spouse's income at or below which mode 0 applies.
    int32_t spouseIncomeFloor = 0;
};

// Runs the pass or passes of the return: single without a spouse's income,
// mode 0 with the spouse's income at or below the floor (kept in
// SpouseIncomeFloor), else the chooser of the rules.
void ChooseMode(ChoiceValues& s, const ModeRules& rules, PassStep& pass);

// Dependent incomes: separate on property income (mode 3) or joint (mode 4).
void ChooseCalcTalut(ChoiceValues& s, int32_t test, int32_t spouseExertion, PassStep& pass);

// Independent incomes: separate (mode 2) or joint (mode 4).
void ChooseCalcNifrad(ChoiceValues& s, int32_t test, PassStep& pass);

}  // namespace taxreturn
