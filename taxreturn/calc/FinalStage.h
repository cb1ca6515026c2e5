// Steps of the final stage of a pass on tables of members: the tax at
// special rates row by row, the credits at rates on their bases, and the tax
// due after the credits with its floor.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

// One row of the special-rate page. A row without income is skipped and keeps
// its members; an interest row first uses up what is left of the exemption
// of interest and writes its net back.
struct SpecialRateRow {
    int32_t gross;
    int32_t* net;          // the amount after the set-off; null: the gross
    int32_t rate;          // whole percent
    int32_t* grossMember;  // null for rows that show no gross and no deduction
    int32_t* nikuy;
    int32_t* NET;
    int32_t* RATE;
    int32_t* MAS;
    bool interest;
};

// Runs the rows in order, adding each row's net and tax to the totals.
void SpecialRateRows(std::initializer_list<SpecialRateRow> rows, int32_t& PtorRibitLeft,
                     int32_t& MeyuchadMasSum, int32_t& MeyuchadNetSum);

// A credit at a rate in whole percent on its allowed base, added to the total.
inline void PercentCredit(int32_t& ZIKUY, int32_t ratePercent, int32_t base, int32_t& total) {
    ZIKUY = calc::percentOf(ratePercent, base);
    total = calc::add(total, ZIKUY);
}

// The tax due after the credits, never below the floor, and the surplus
// credits: 0, or minus the credits that the tax did not absorb.
struct TaxDue {
    int32_t MasMagia = 0;
    int32_t ZIKUY_ODEF = 0;
};
TaxDue TaxAfterCredits(int32_t MasBruto, int32_t Zikuim, int32_t floor);

// The totals of income at regular rates (TTLM, TTLF) as the mode taxes them:
// the joint mode (4) all with the registered spouse; mode 3 the spouse's
// income from personal exertion (the income page's TTLF) with the registered
// spouse's; mode 0 nothing of the spouse's on its own.
template <class Page, class Yegia>
void RegularTotalsByMode(Page& ch, const Yegia& y, int32_t mode) {
    if (mode == 4) {
        ch.TTLM = calc::add(ch.TTLM, ch.TTLF);
        ch.TTLF = 0;
    } else if (mode == 3) {
        // The spouse's income from personal exertion is taxed with the registered spouse's.
        ch.TTLM = calc::add(ch.TTLM, y.TTLF);
        ch.TTLF = calc::sub(ch.TTLF, y.TTLF);
    } else if (mode == 0) {
        ch.TTLF = 0;
    }
}

}  // namespace taxreturn
