// The computation object of a return program, over the shared engines: what it
// computes (the context: the input pages, the year's constants, the result
// pages, the price index, today's date and the caption), its working state,
// the entry that chooses the assessment mode and runs the passes, the what-if
// solvers on the registered spouse's business income, and the interest of the
// balance. Each return program derives its computation from it over its own
// context and state types, and brings its own rules: the totals of the choice
// of mode and the spouse's income floor, the pass itself and the stages of it
// that the shared pass frame calls (the merges, the spouse's stage, the
// credits and the final stage), and the high bound of the solvers' search.
// Its other stages are its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/value/value.h"
#include "taxreturn/calc/Arithmetic.h"
#include "taxreturn/calc/IndexSource.h"
#include "taxreturn/calc/ModeChoice.h"
#include "taxreturn/calc/Ribit.h"
#include "taxreturn/calc/Solver.h"

namespace taxreturn {

template <class Context, class State>
class ReturnCalc : private PassStep, private SolverSteps {
public:
    // simDifferenceWhenNotFound: the kind-4 question (SimItra) gives the
    // typed income and the difference also when its search finds nothing.
    ReturnCalc(Context ctx, bool simDifferenceWhenNotFound)
        : c_(std::move(ctx)), simDifferenceWhenNotFound_(simDifferenceWhenNotFound) {}
    virtual ~ReturnCalc() = default;

    const Context& context() const { return c_; }
    State& state() { return s_; }
    const State& state() const { return s_; }

    // ---- the entry and the choice of mode ----
    // Each spouse's total income, the choice of the assessment mode and the
    // pass or passes it asks for. A failure leaves the result pages cleared.
    void CalcVarnel() override {
        auto& s = s_;
        const auto& p = c_.in.Pratim;
        c_.index.NewComputation();
        struct Computing {
            bool& flag;
            explicit Computing(bool& f) : flag(f) { flag = true; }
            ~Computing() { flag = false; }
        } computing{computing_};
        try {
            choiceTotals(true);
            s.RegisteredIsWoman = p.isFemale && (s.TotalIncomeF > 0 || p.isNasuy);

            ModeRules rules;
            rules.oneSpouse = p.isRavak || p.isAlman || p.isGarush;
            rules.dependentIncomes = c_.in.Klaliim.isTlutYes;
            rules.test = c_.k.TESTMEUCHAD();
            rules.spouseExertion = c_.in.Yegia.TTLF;
            rules.spouseIncomeFloor = spouseIncomeFloor(rules);
            ChooseMode(s, rules, *this);
        } catch (...) {
            // No half-done pass stays on the pages; the input pages were put back
            // by the pass itself.
            c_.out.ClearAll();
            throw;
        }
    }

    // ---- the stages of a pass that the shared frame calls ----
    // Each return program computes them by its year's rules.
    // One computation pass in the mode of CalcMode.
    virtual void CalcByMode() = 0;
    // The joint mode's merges of the spouse's lines into the registered
    // spouse's (exertion income; property income, deductions and credits),
    // and putting the typed figures back (MergeForPhase, EndPass, MergeGuard).
    virtual void MergeYegia() = 0;
    virtual void MergeRechush() = 0;
    virtual void RestoreYegia() = 0;
    virtual void RestoreRechush() = 0;
    // The spouse's own income, deductions and brackets.
    virtual void CalcHachnasaF() = 0;
    // Each spouse's credit points and credits.
    virtual void CalcZikuimM() = 0;
    virtual void CalcZikuimF() = 0;
    // The final stage: tax, credits, payments and balance.
    virtual void CalcMas() = 0;

    // ---- interest and index linkage of the balance (date 0: today) ----
    // Without a usable index table the step stops (no interest or linkage,
    // the balance as it is) and RibitMessage holds the text for the command
    // that started it to show.
    void CalcRibit(plat::Date date) {
        const auto& k = c_.k;
        auto& cm = c_.out.Main();
        RibitResult = RibitStatus::Done;
        RibitMessage.clear();
        if (!computing_) c_.index.NewComputation();  // the interest alone, for another date
        if (date.isNone()) date = c_.today ? c_.today() : systemToday();

        RibitFigures f = RibitOnSummary(c_.index, cm, date, k.RIBITBASICDATE(), k.YEARVARNEL());
        RibitResult = f.status;
        RibitMessage = std::move(f.message);
    }
    using RibitStatus = taxreturn::RibitStatus;
    RibitStatus RibitResult = RibitStatus::Done;
    std::string RibitMessage;

    // ---- what-if solvers and the values they share with the dialog ----
    int32_t SimSum = 0;
    int32_t SimBefore = 0;
    int32_t SimHefresh = 0;
    bool SimFailed = false;

    // Kinds 1 and 2: the business income that gives the wanted balance (SimSum).
    void SimMasMagia() {
        taxreturn::SimMasMagia(*this, c_.in.Yegia.N150, [this] { return c_.in.Tashlumim.TTL; },
                               simStateOf(*this));
    }
    // Kind 4: the business income that changes the tax due by SimSum.
    void SimItra() { taxreturn::SimItra(*this, c_.in.Yegia.N150, simDifferenceWhenNotFound_, simStateOf(*this)); }
    // Kind 3: the balance after adding SimSum to the business income.
    void SimTosefet() {
        taxreturn::SimTosefet(*this, c_.in.Yegia.N150, [this] { return c_.out.Main().Itra; },
                              simStateOf(*this));
    }
    // From a business income with a tax due of 1: the largest lower income
    // whose tax due is 0 or less.
    void SimLowerBound() { taxreturn::SimLowerBound(*this, c_.in.Yegia.N150); }

    // The answer of a search that found nothing.
    static constexpr int32_t SimNotFound = taxreturn::SimNotFound;
    // How the last solver ended, for the dialog to tell: an answer, no answer
    // within the search, or refused (a refund above the payments; a balance
    // not reached even with no business income) with SimMessage's text.
    using SimOutcome = taxreturn::SimOutcome;
    SimOutcome SimResult = SimOutcome::Found;
    static std::string_view SimMessage(SimOutcome outcome) { return taxreturn::SimMessage(outcome); }

protected:
    Context c_;
    State s_;
    bool computing_ = false;  // within CalcVarnel

private:
    // The program's totals of each spouse's income for the choice of mode
    // (the ChoiceValues of the state). The couple's joint lines count with
    // the spouse when spouseMayTake and JointToSpouse of the page totals of
    // income from personal exertion; else with the registered spouse.
    virtual void choiceTotals(bool spouseMayTake) = 0;
    // The spouse's income at or below which mode 0 applies, given the rules
    // set so far.
    virtual int32_t spouseIncomeFloor(const ModeRules& rules) const = 0;

    void runPass(int32_t mode) override {
        s_.CalcMode = mode;
        // Modes 0 and 1 compute no stage of the spouse: the pass taxes the
        // couple's joint lines to the registered spouse, and the totals that
        // the pass reads (the credits, the interest exemption) count them there.
        if (mode == ModeBelowFloor || mode == ModeSingle) choiceTotals(false);
        CalcByMode();
    }
    int32_t coupleTaxDue() const override {
        const auto& m = c_.out.Main();
        return calc::add(m.MasMagiaM, m.MasMagiaF);
    }

    // The registered spouse's income from personal exertion, which the page
    // keeps as its total and the choice of mode reads, follows each trial
    // business income.
    int32_t* incomeTotal() override { return &c_.in.Yegia.TTLM; }
    int32_t incomeTotalWith(int32_t income) const override {
        const auto& y = c_.in.Yegia;
        return calc::sum({income, y.N250, y.N158, y.N068, y.N258, y.N358, y.N120, y.YegiaM});
    }

    bool simDifferenceWhenNotFound_;
};

}  // namespace taxreturn
