// The tax computation of a 1999-2003 return. One object computes the open
// return of its context: the entry CalcVarnel totals each spouse's income,
// chooses the assessment mode and runs one computation pass in it, or passes
// in two modes keeping the cheaper; every pass clears the result pages and
// fills them anew. The input pages end as they were typed on every path, a
// failure included. A sum beyond the 32-bit range raises plat::VbError 6; the
// result pages are then left cleared.
//
// The choice of mode, the merges, the set-off chain, the bracket split, the
// credit points over months, the national-insurance estimate, the special-rate
// rows, the percentage credits, the interest and the what-if searches are the
// shared engines; this class is the period's policy over them. The stages are
// public so that each can be run on a prepared state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "multiyear/calc/CalcContext.h"
#include "multiyear/calc/CalcState.h"
#include "taxreturn/calc/ModeChoice.h"
#include "taxreturn/calc/NationalInsurance.h"
#include "taxreturn/calc/Ribit.h"
#include "taxreturn/calc/Solver.h"

namespace multiyear {

class mdlCalc : private taxreturn::PassStep, private taxreturn::SolverSteps {
public:
    explicit mdlCalc(CalcContext ctx);

    const CalcContext& context() const { return c_; }
    CalcState& state() { return s_; }
    const CalcState& state() const { return s_; }

    // ---- the entry and the choice of mode ----
    void CalcVarnel() override;

    // ---- one computation pass in the mode of CalcMode ----
    void CalcByMode();
    void ClearCalcVars();
    void MergeYegia();
    void MergeRechush();
    void RestoreYegia();
    void RestoreRechush();
    void SumHachnasotM();
    void AddRechushM();
    void SumHachnasotF();
    void AddRechushF();

    // ---- the spouse's income stage; the set-off; the brackets ----
    void CalcHachnasaF();
    void KizuzM();
    void KizuzF();
    void SplitMadregot();

    // ---- credit points and credits ----
    void CalcZikuimM();
    void CalcZikuimF();
    void CalcYishuvM();
    void CalcYishuvF();
    void CalcNegevM();
    void CalcNegevF();
    double NekudotOle(plat::Date OleDate) const;
    double NekudotChayal(plat::Date DischargeDate, int16_t ServiceMonths) const;

    // ---- final stage: tax, credits, payments, balance ----
    void CalcMas();

    // ---- interest and index linkage of the balance (date 0: today) ----
    void CalcRibit(plat::Date date);
    using RibitStatus = taxreturn::RibitStatus;
    RibitStatus RibitResult = RibitStatus::Done;
    std::string RibitMessage;

    // ---- national-insurance estimate ----
    void CalcBLM();
    void CalcBLF();
    taxreturn::BLPolicy blPolicy() const;

    // ---- what-if solvers and the values they share with the dialog ----
    int32_t SimSum = 0;
    int32_t SimBefore = 0;
    int32_t SimHefresh = 0;
    bool SimFailed = false;
    void SimMasMagia();
    void SimItra();
    void SimTosefet();
    void SimLowerBound();
    // How the last solver ended: an answer, no answer within the search (the
    // dialog says so rather than showing a number), or refused with
    // SimMessage's text.
    using SimOutcome = taxreturn::SimOutcome;
    SimOutcome SimResult = SimOutcome::Found;
    static std::string_view SimMessage(SimOutcome outcome);

private:
    struct Side;
    Side sideM();
    Side sideF();
    void incomeTotals(Side& v);
    void deposits(Side& v);
    void taxableAndBrackets(Side& v);
    void kizuz(Side& v);
    void brackets(Side& v);
    void calcBL(bool registered);

    void runPass(int32_t mode) override;
    int32_t coupleTaxDue() const override;
    int32_t searchHighBound(int32_t wanted, int32_t typed) override;
    int32_t* incomeTotal() override;
    int32_t incomeTotalWith(int32_t income) const override;
    void setCaption();

    CalcContext c_;
    CalcState s_;
    bool computing_ = false;  // within CalcVarnel
};

// The one computation of the run, over the open return, the year's constants
// and the result pages; the main window creates it at start-up (null before).
// The calculate entries, the print dialog and the what-if dialog use it.
extern mdlCalc* gCalc;

}  // namespace multiyear
