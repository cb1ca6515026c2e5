// Input page 2: income from personal exertion (section ג, items 1-7), registered
// spouse and spouse, with their totals.
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"

namespace multiyear {

class Yegia : public YearPage<Yegia> {
public:
    Yegia() : YearPage(2, "frmYegia") {}

    int32_t N150 = 0;
    int32_t N250 = 0;
    int32_t N158 = 0;
    int32_t N068 = 0;
    int32_t N258 = 0;
    int32_t N358 = 0;  // from 2000
    int32_t N120 = 0;
    int32_t YegiaM = 0;
    int32_t TTLM = 0;  // N150 + N250 + N158 + N068 + N258 + N358 + N120 + YegiaM
    int32_t N170 = 0;
    int32_t N270 = 0;
    int32_t N172 = 0;
    int32_t N069 = 0;
    int32_t N272 = 0;
    int32_t N372 = 0;  // from 2000
    int32_t N220 = 0;
    int32_t YegiaF = 0;
    int32_t TTLF = 0;  // N170 + N270 + N172 + N069 + N272 + N372 + N220 + YegiaF

    // The boxes, then the two totals from the members.
    void Map2Var() override;
    void PrintScreen() override;
    // A box left with a good amount: the totals on the form from the boxes.
    bool AfterCheck(std::string_view control) override;

    // The totals of the members; refused beyond the range of an amount.
    int32_t TotalM() const;
    int32_t TotalF() const;

    static const YearTable<Yegia>& table();
};

}  // namespace multiyear
