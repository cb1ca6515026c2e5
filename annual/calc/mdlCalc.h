// The tax computation of the annual return. One object computes the open
// return of its context: the entry CalcVarnel totals each spouse's income,
// chooses the assessment mode and runs one computation pass in it, or passes
// in two modes keeping the cheaper; every pass clears the result pages and
// fills them anew. The input pages end as they were typed on every path, a
// failure included. A sum beyond the 32-bit range raises plat::VbError 6; the
// result pages are then left cleared.
//
// Besides the entry the object answers the what-if questions (SimMasMagia,
// SimItra, SimTosefet) and recomputes the interest of the balance for another
// date (CalcRibit). The stages are public so that each can be run on a
// prepared state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "annual/calc/CalcContext.h"
#include "annual/calc/CalcState.h"
#include "taxreturn/calc/ModeChoice.h"
#include "taxreturn/calc/Ribit.h"
#include "taxreturn/calc/Solver.h"

namespace annual {

struct SpouseSide;

// The 2018/2019 program over the engines: it runs the passes the mode choice
// asks for and the computations the solvers ask for.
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

    // ---- income sums per spouse ----
    void SumHachnasotM();
    void AddRechushM();
    void SumHachnasotF();
    void AddRechushF();

    // ---- the spouse's taxable income ----
    void CalcHachnasaF();

    // ---- set-off of deductions and losses against the kinds of income ----
    void KizuzM();
    void KizuzF();
    void KizuzByRate();
    void KizuzAcheretA();  // row 12: the other income's part above 30 %
    void KizuzAcheretB();  // row 11: the other income at 30 % or less

    // ---- the brackets ----
    void SplitMadregot();
    void SplitMadregotA();

    // ---- insurance and pension deposits: kind "NIKUY" or "ZIKUY" ----
    void CalcHutarBituachM(std::string_view Kind);
    void CalcHutarBituachF(std::string_view Kind);

    // ---- credit points and credits ----
    void CalcZikuimM();
    void CalcZikuimF();
    void CalcYishuvM();
    void CalcYishuvF();
    double NekudotOle(plat::Date OleDate) const;
    double NekudotChayal(plat::Date DischargeDate, int16_t ServiceMonths) const;

    // ---- final stage: tax, credits, payments, balance ----
    void CalcMas();

    // ---- interest and index linkage of the balance (date 0: today) ----
    void CalcRibit(plat::Date date);
    double GetMadadForDate(plat::Date date);
    // How the last CalcRibit ended. Without a usable index table the step
    // stops (no interest or linkage, the balance as it is) and RibitMessage
    // holds the text for the command that started it to show.
    using RibitStatus = taxreturn::RibitStatus;
    RibitStatus RibitResult = RibitStatus::Done;
    std::string RibitMessage;

    // ---- national-insurance estimate ----
    void CalcBLM();
    void CalcBLF();
    void BLApplyLimits();
    void BLSplitAzmai();
    void BLSplitHeino();

    // ---- what-if solvers and the values they share with the dialog ----
    int32_t SimSum = 0;
    int32_t SimBefore = 0;
    int32_t SimHefresh = 0;
    bool SimFailed = false;
    void SimMasMagia();
    void SimItra();
    void SimTosefet();
    void SimLowerBound();

    // The answer of a search that found nothing.
    static constexpr int32_t SimNotFound = taxreturn::SimNotFound;
    // How the last solver ended, for the dialog to tell: an answer, no answer
    // within the search, or refused (a refund above the payments; a balance
    // not reached even with no business income) with SimMessage's text.
    using SimOutcome = taxreturn::SimOutcome;
    SimOutcome SimResult = SimOutcome::Found;
    static std::string_view SimMessage(SimOutcome outcome);

private:
    SpouseSide sideM();
    SpouseSide sideF();

    // Steps shared by the registered spouse's pass and the spouse's stage.
    void incomeAndFirstDeductions(SpouseSide& v);
    void insuranceAndPension(SpouseSide& v);
    void lastDeductions(SpouseSide& v);
    void specialRatesInBrackets(SpouseSide& v);
    void kizuz(SpouseSide& v);
    void bracketStep(SpouseSide& v);
    void hutarBituach(SpouseSide& v, std::string_view Kind);
    void depositCredits(SpouseSide& v, bool secondLap);
    void institutionCredit(SpouseSide& v);
    void donationCredits(SpouseSide& v);
    void shiftWorkCredit(SpouseSide& v);
    void yishuv(SpouseSide& v);
    void calcBL(bool registered);

    void runPass(int32_t mode) override;
    int32_t coupleTaxDue() const override;
    int32_t searchHighBound(int32_t wanted, int32_t typed) override;
    int32_t* incomeTotal() override;
    int32_t incomeTotalWith(int32_t income) const override;
    taxreturn::BLPolicy blPolicy() const;
    void setCaption();

    CalcContext c_;
    CalcState s_;
    bool computing_ = false;  // within CalcVarnel
};

}  // namespace annual
