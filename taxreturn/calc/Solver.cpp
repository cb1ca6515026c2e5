/*
 * Answers what-if questions by computing the return again with trial values of one income line
 * that the caller holds. SearchIncome bisects on that line for a wanted couple's tax due, and each
 * trial goes through SetTrialIncome so the stored total moves with it. The Sim* entry points turn
 * a question into a wanted tax due and run inside withTypedIncome, which restores the typed income
 * afterwards; they write their answers into the SimState references.
 */
#include "taxreturn/calc/Solver.h"

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

using calc::add;
using calc::rnd;
using calc::sub;

namespace {

const char* const kRefundAbovePayments =
    "לא ניתן להגיע ליתרת החזר גבוהה מהסכומים ששולמו בפועל ע\"ח המס";
const char* const kUnreachable = "לא ניתן להגיע ליתרת התשלום הנדרשת, גם כאשר הכנסה מעסק = 0";

}  // namespace

// Found and NotFound carry no text, so they get an empty view.
std::string_view SimMessage(SimOutcome outcome) {
    switch (outcome) {
        case SimOutcome::RefundAbovePayments: return kRefundAbovePayments;
        case SimOutcome::Unreachable: return kUnreachable;
        default: return {};
    }
}

void SetTrialIncome(SolverSteps& steps, int32_t& income, int32_t value) {
    // The total first: a sum beyond the range leaves the line as it was.
    int32_t* total = steps.incomeTotal();
    if (total) *total = steps.incomeTotalWith(value);
    income = value;
}

void SearchIncome(SolverSteps& steps, int32_t& income, bool acceptNearHit, int32_t wantedTaxDue,
                  SimAnswer answer) {
    answer.SimResult = SimOutcome::Found;
    int32_t wanted = wantedTaxDue;
    if (wanted < 0) {
        answer.SimFailed = true;
        answer.SimResult = SimOutcome::RefundAbovePayments;
        return;
    }
    const int32_t saved = income;
    // With the line at 0 the search has its lower end (low = 0). A wanted tax due below the tax
    // due found there is refused, and the line gets its typed value back.
    SetTrialIncome(steps, income, 0);
    steps.CalcVarnel();
    int32_t current = steps.coupleTaxDue();
    if (wanted < current) {
        answer.SimFailed = true;
        answer.SimResult = SimOutcome::Unreachable;
        SetTrialIncome(steps, income, saved);
        return;
    }
    bool zeroTarget = false;
    // A tax due of exactly 0 can hold over a range of incomes. So the search looks for 1, and
    // SimLowerBound then walks down from it. Only an exact hit walks down; a near hit does not.
    if (wanted == 0) {
        wanted = 1;
        zeroTarget = true;
    }

    int32_t high = steps.searchHighBound(wanted, saved);
    int32_t low = 0;
    int trials = 0;
    for (;;) {
        // When low and high are equal, the midpoint repeats, so the trial cap ends such a loop;
        // the 101st trial is the last. On NotFound the line keeps its last trial value for the
        // caller to put back.
        if (high < low || trials > 100) {
            answer.SimResult = SimOutcome::NotFound;
            answer.SimSum = SimNotFound;
            return;
        }
        SetTrialIncome(steps, income, rnd((static_cast<double>(high) + low) / 2));
        steps.CalcVarnel();
        current = steps.coupleTaxDue();
        ++trials;
        if (current == wanted) {
            if (zeroTarget) SimLowerBound(steps, income);
            break;
        }
        if (acceptNearHit && trials >= 100 && current - wanted >= -4 && current - wanted <= 4) break;
        // Example: low 0, high 1000, and trial 500 gives 300, below a wanted 400. So low becomes
        // 500, and the next trial is 750.
        if (current < wanted)
            low = income;
        else
            high = income;
    }
    answer.SimSum = income;
}

// The tax due need not fall steadily with the income (credits, the choice of
// mode and the joint lines moving between the spouses can make it jump), so
// no shorter search is sure to stop at the same income. The walk ends at the
// latest at 0, whose tax due the search has found to be 0 or less.
void SimLowerBound(SolverSteps& steps, int32_t& income) {
    do {
        SetTrialIncome(steps, income, sub(income, 1));
        steps.CalcVarnel();
    } while (steps.coupleTaxDue() > 0);
}

void SimMasMagia(SolverSteps& steps, int32_t& income, const std::function<int32_t()>& payments, SimState s) {
    const int32_t target = s.SimSum;
    s.SimFailed = false;
    withTypedIncome(steps, income, [&] {
        steps.CalcVarnel();
        // The balance is the tax due less the payments, so the wanted tax due is the wanted
        // balance plus the payments. A negative sum is refused as a refund above them.
        SearchIncome(steps, income, true, add(target, payments()), {s.SimSum, s.SimFailed, s.SimResult});
    });
}

void SimItra(SolverSteps& steps, int32_t& income, bool differenceWhenNotFound, SimState s) {
    const int32_t change = s.SimSum;
    s.SimFailed = false;
    withTypedIncome(steps, income, [&] {
        steps.CalcVarnel();
        const int32_t before = income;
        // The wanted tax due is the current one plus the requested change. `before` keeps the
        // typed income for the difference.
        SearchIncome(steps, income, false, add(change, steps.coupleTaxDue()), {s.SimSum, s.SimFailed, s.SimResult});
        if (s.SimResult == SimOutcome::Found || (differenceWhenNotFound && s.SimResult == SimOutcome::NotFound)) {
            s.SimBefore = before;
            s.SimHefresh = sub(s.SimSum, s.SimBefore);
        }
    });
}

void SimTosefet(SolverSteps& steps, int32_t& income, const std::function<int32_t()>& balance, SimState s) {
    const int32_t change = s.SimSum;
    withTypedIncome(steps, income, [&] {
        steps.CalcVarnel();
        // There is no search here: the balance is read, the income is raised by the change, and
        // the balance is read again. SimFailed is left as it was.
        const int32_t before = balance();
        SetTrialIncome(steps, income, add(income, change));
        steps.CalcVarnel();
        const int32_t after = balance();
        s.SimBefore = before;
        s.SimSum = after;
        s.SimHefresh = sub(after, before);
        s.SimResult = SimOutcome::Found;
    });
}

}  // namespace taxreturn
