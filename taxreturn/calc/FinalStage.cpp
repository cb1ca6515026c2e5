/*
 * Works out the special-rate tax row by row, writing into the caller's members and running totals,
 * and the tax due after the credits clamped to its floor. Every sum goes through the checked
 * arithmetic, so a total beyond the range raises error 6 with earlier rows already written.
 */
#include "taxreturn/calc/FinalStage.h"

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

using calc::add;
using calc::sub;

void SpecialRateRows(std::initializer_list<SpecialRateRow> rows, int32_t& PtorRibitLeft,
                     int32_t& MeyuchadMasSum, int32_t& MeyuchadNetSum) {
    for (const SpecialRateRow& r : rows) {
        // A zero-gross row is skipped before any write, so its members keep whatever they held.
        if (r.gross == 0) continue;
        int32_t N = r.net ? *r.net : r.gross;
        if (r.interest) {
            // The interest exemption left is used up across interest rows in order: with 1000
            // left, a net of 1500 becomes 500 and leaves 0; a net of 800 becomes 0 and leaves 200.
            if (PtorRibitLeft < N) {
                N = sub(N, PtorRibitLeft);
                PtorRibitLeft = 0;
            } else {
                PtorRibitLeft = sub(PtorRibitLeft, N);
                N = 0;
            }
            *r.net = N;
        }
        *r.NET = N;
        *r.RATE = r.rate;
        if (r.grossMember) {
            *r.grossMember = r.gross;
            *r.nikuy = sub(r.gross, N);
        }
        MeyuchadNetSum = add(MeyuchadNetSum, *r.NET);
        *r.MAS = calc::percentOf(*r.RATE, *r.NET);
        MeyuchadMasSum = add(MeyuchadMasSum, *r.MAS);
    }
}

TaxDue TaxAfterCredits(int32_t MasBruto, int32_t Zikuim, int32_t floor) {
    TaxDue t;
    t.MasMagia = sub(MasBruto, Zikuim);
    if (t.MasMagia < floor) t.MasMagia = floor;
    // The surplus is the credits the tax could not absorb: MasBruto 1000, Zikuim 1500, floor 0
    // gives MasMagia 0 and ZIKUY_ODEF 1000 - 1500 - 0 = -500. It is 0 whenever the floor does not
    // bind.
    t.ZIKUY_ODEF = calc::sum({MasBruto, -int64_t{Zikuim}, -int64_t{t.MasMagia}});
    return t;
}

}  // namespace taxreturn
