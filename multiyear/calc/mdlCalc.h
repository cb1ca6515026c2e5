// The tax computation of a 1999-2003 return. One object computes the open
// return of its context: the entry CalcVarnel totals each spouse's income,
// chooses the assessment mode and runs one computation pass in it, or passes
// in two modes keeping the cheaper; every pass clears the result pages and
// fills them anew. The input pages end as they were typed on every path, a
// failure included. A sum beyond the 32-bit range raises plat::NumberedError 6; the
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
#include "taxreturn/calc/NationalInsurance.h"
#include "taxreturn/calc/ReturnCalc.h"

namespace multiyear {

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

    // ---- the Negev credit, this period's own ----
    void CalcNegevM();
    void CalcNegevF();

    // ---- the rates and amounts of the national-insurance estimate ----
    taxreturn::BLPolicy blPolicy() const;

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

    void choiceTotals(bool spouseMayTake) override;
    int32_t spouseIncomeFloor(const taxreturn::ModeRules& rules) const override;
    int32_t searchHighBound(int32_t wanted, int32_t typed) override;
    void setCaption();
};

// The one computation of the run, over the open return, the year's constants
// and the result pages; the main window creates it at start-up (null before).
// The calculate entries, the print dialog and the what-if dialog use it.
extern mdlCalc* gCalc;

}  // namespace multiyear
