// What-if questions answered by computing the return again with other values
// of one income line: a bisection for the income that gives a wanted tax due,
// and the walk down to the largest income without tax.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace taxreturn {

// How a solver ended, for the dialog to tell: an answer, no answer within the
// search, or refused (a refund above the payments; a balance not reached even
// with no business income) with SimMessage's text.
enum class SimOutcome { Found, NotFound, RefundAbovePayments, Unreachable };
std::string_view SimMessage(SimOutcome outcome);

// The answer of a search that found nothing.
inline constexpr int32_t SimNotFound = 999999999;

// What the solvers ask of the program.
class SolverSteps {
public:
    // Computes the return from the income line as it is now.
    virtual void CalcVarnel() = 0;
    // The couple's tax due of the last computation.
    virtual int32_t coupleTaxDue() const = 0;
    // The high bound of the search, just after the return was computed with
    // no income on the line: `typed` is the income the line had before.
    virtual int32_t searchHighBound(int32_t wanted, int32_t typed) = 0;
    // The page's stored total that holds the income line (the registered
    // spouse's income from personal exertion), and that total summed again
    // with another value of the line, as the dialog's update sums it; null
    // when the program keeps no such total. Every trial value of the line
    // sets the total with it, and the typed total is put back with the line.
    virtual int32_t* incomeTotal() { return nullptr; }
    virtual int32_t incomeTotalWith(int32_t income) const { return income; }

protected:
    ~SolverSteps() = default;
};

// Where a solver leaves its answer.
struct SimAnswer {
    int32_t& SimSum;
    bool& SimFailed;
    SimOutcome& SimResult;
};

// The bisection on `income` for a wanted tax due of the couple. Trials 1 to
// 99 accept only an exact hit; from the 100th a hit within 4 shekels counts
// too when acceptNearHit. At most 101 trials. A wanted tax due of 0 looks
// for a tax due of 1 and walks down from it (SimLowerBound).
void SearchIncome(SolverSteps& steps, int32_t& income, bool acceptNearHit, int32_t wantedTaxDue,
                  SimAnswer answer);

// From an income with a tax due of 1: the largest lower income whose tax due
// is 0 or less, one shekel at a time.
void SimLowerBound(SolverSteps& steps, int32_t& income);

// Gives the income line a trial value, and its stored total with it.
void SetTrialIncome(SolverSteps& steps, int32_t& income, int32_t value);

// Runs a solver and then puts the typed income (and its stored total) back and
// computes the return from it, also when the solver ends in an error.
template <class Solver>
void withTypedIncome(SolverSteps& steps, int32_t& income, Solver solve) {
    const int32_t typed = income;
    int32_t* total = steps.incomeTotal();
    const int32_t typedTotal = total ? *total : 0;
    auto putBack = [&] {
        income = typed;
        if (total) *total = typedTotal;
    };
    try {
        solve();
    } catch (...) {
        putBack();
        try {
            steps.CalcVarnel();
        } catch (...) {
            // The computation has cleared the pages; the first error is the one to show.
        }
        throw;
    }
    putBack();
    steps.CalcVarnel();
}

// Where the what-if questions leave their answers: the answer, the value
// before and the difference, whether the search failed and how it ended.
struct SimState {
    int32_t& SimSum;
    int32_t& SimBefore;
    int32_t& SimHefresh;
    bool& SimFailed;
    SimOutcome& SimResult;
};

// The what-if members of a program's computation object.
template <class Computation>
SimState simStateOf(Computation& c) {
    return {c.SimSum, c.SimBefore, c.SimHefresh, c.SimFailed, c.SimResult};
}

// Kinds 1 and 2: the income that gives the wanted balance (SimSum on entry);
// payments: the total of the payments on account, read after the return is
// computed from the typed income.
void SimMasMagia(SolverSteps& steps, int32_t& income, const std::function<int32_t()>& payments, SimState s);

// Kind 4: the income that changes the tax due by SimSum; SimBefore and
// SimHefresh get the typed income and the difference from it when an answer
// was found, and also when none was when differenceWhenNotFound (the answer
// being then SimNotFound).
void SimItra(SolverSteps& steps, int32_t& income, bool differenceWhenNotFound, SimState s);

// Kind 3: the balance (balance(), as the last computation left it) after
// adding SimSum to the income: SimBefore the balance before, SimSum after.
void SimTosefet(SolverSteps& steps, int32_t& income, const std::function<int32_t()>& balance, SimState s);

}  // namespace taxreturn
