// The tax computation of the annual return. One object computes the open
// return of its context: the entry CalcVarnel totals each spouse's income,
// chooses the assessment mode and runs one computation pass in it, or passes
// in two modes keeping the cheaper; every pass clears the result pages and
// fills them anew. The input pages end as they were typed on every path, a
// failure included. A sum beyond the 32-bit range raises plat::NumberedError 6; the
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
#include "taxreturn/calc/NationalInsurance.h"
#include "taxreturn/calc/ReturnCalc.h"

namespace annual {

struct SpouseSide;

// The 2018/2019 program over the engines: it runs the passes the mode choice
// asks for and the computations the solvers ask for.
class mdlCalc : public taxreturn::ReturnCalc<CalcContext, CalcState> {
public:
    explicit mdlCalc(CalcContext ctx);

    // ---- the stages the shared pass frame calls ----
    void CalcByMode() override;
    void MergeYegia() override;
    void MergeRechush() override;
    void RestoreYegia() override;
    void RestoreRechush() override;
    void CalcHachnasaF() override;
    void CalcZikuimM() override;
    void CalcZikuimF() override;
    void CalcMas() override;

    // ---- the start of a pass; income sums per spouse ----
    void ClearCalcVars();
    void SumHachnasotM();
    void AddRechushM();
    void SumHachnasotF();
    void AddRechushF();

    // ---- set-off of deductions and losses; the brackets ----
    void KizuzM();
    void KizuzF();
    void SplitMadregot();

    // ---- credit points of settlements, immigrants and discharged soldiers ----
    void CalcYishuvM();
    void CalcYishuvF();
    double NekudotOle(plat::Date OleDate) const;
    double NekudotChayal(plat::Date DischargeDate, int16_t ServiceMonths) const;

    // ---- national-insurance estimate ----
    void CalcBLM();
    void CalcBLF();

    // ---- set-off by rate, and of the other income above and at 30 % ----
    void KizuzByRate();
    void KizuzAcheretA();  // row 12: the other income's part above 30 %
    void KizuzAcheretB();  // row 11: the other income at 30 % or less

    // ---- the brackets of the special-rate lines taxed in them ----
    void SplitMadregotA();

    // ---- insurance and pension deposits: kind "NIKUY" or "ZIKUY" ----
    void CalcHutarBituachM(std::string_view Kind);
    void CalcHutarBituachF(std::string_view Kind);

    // ---- the index of a date, for the interest and index linkage ----
    double GetMadadForDate(plat::Date date);

    // ---- the national-insurance estimate's limits and splits ----
    void BLApplyLimits();
    void BLSplitAzmai();
    void BLSplitHeino();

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

    void choiceTotals(bool spouseMayTake) override;
    int32_t spouseIncomeFloor(const taxreturn::ModeRules& rules) const override;
    int32_t searchHighBound(int32_t wanted, int32_t typed) override;
    taxreturn::BLPolicy blPolicy() const;
    void setCaption();
};

}  // namespace annual
