// Input page 2: income from personal exertion (section C, items 1-7) and income
// from property at the regular rates (section D, items 8-11).
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"

namespace annual {

class Yegia : public TablePage<Yegia> {
public:
    Yegia() : TablePage(2, "frmYegia") {}

    // Section C, registered spouse.
    int32_t N150 = 0;
    int32_t N250 = 0;
    int32_t N158 = 0;
    int32_t N068 = 0;
    int32_t N258 = 0;
    int32_t N358 = 0;
    int32_t N120 = 0;
    int32_t YegiaM = 0;
    int32_t TTLM = 0;  // N150 + N250 + N158 + N068 + N258 + N358 + N120 + YegiaM, set by Map2Var
    // Section C, spouse.
    int32_t N170 = 0;
    int32_t N270 = 0;
    int32_t N172 = 0;
    int32_t N069 = 0;
    int32_t N272 = 0;
    int32_t N372 = 0;
    int32_t N220 = 0;
    int32_t YegiaF = 0;
    int32_t TTLF = 0;  // N170 + N270 + N172 + N069 + N272 + N372 + N220 + YegiaF, set by Map2Var
    // Section D: both spouses, registered spouse, spouse.
    int32_t N059 = 0;
    int32_t N159 = 0;
    int32_t N367 = 0;
    int32_t N167 = 0;
    int32_t N201 = 0;
    int32_t N202 = 0;
    int32_t N204 = 0;
    int32_t N205 = 0;
    int32_t N301 = 0;
    int32_t N302 = 0;
    int32_t N304 = 0;
    int32_t N305 = 0;

    // The boxes and the totals TTLM, TTLF; a box that is no amount or a total
    // beyond the range of an amount changes no member.
    void Map2Var() override;
    void PrintScreen() override;

    // After a section-C box passed its check: the total labels from the boxes.
    bool AfterCheck(std::string_view control) override;
    // The two total labels from the section-C boxes; both empty when a sum
    // leaves the range of an amount or a box holds no amount. Changes no member.
    void ShowTotals();

    static const PageTable<Yegia>& table();
};

}  // namespace annual
