// Result page 2 of the 1999-2003 returns: incomes at regular (bracket) rates,
// one line per section of the return's income part, for the registered spouse
// and the spouse side by side, and each spouse's total. Written by the
// computation; computes nothing.
#pragma once

#include <cstdint>

#include "taxreturn/results/OutputScreen.h"

namespace multiyear {

struct CHachnasotValues {
    // The registered spouse, in row order, then the total.
    int32_t N150 = 0, N250 = 0, N158 = 0, N068 = 0, N258 = 0, N358 = 0, N120 = 0, YegiaM = 0;
    int32_t N201 = 0, N202 = 0, N204 = 0, N205 = 0;
    int32_t N210A = 0, N214A = 0, N213A = 0, AcheretMB1 = 0, RealiM = 0;
    int32_t TTLM = 0;
    // The spouse, in the same order.
    int32_t N170 = 0, N270 = 0, N172 = 0, N069 = 0, N272 = 0, N372 = 0, N220 = 0, YegiaF = 0;
    int32_t N301 = 0, N302 = 0, N304 = 0, N305 = 0;
    int32_t N310A = 0, N314A = 0, N313A = 0, AcheretFB1 = 0, RealiF = 0;
    int32_t TTLF = 0;

    bool operator==(const CHachnasotValues&) const = default;
};

class CHachnasot : public taxreturn::ComputedPage<CHachnasotValues> {
public:
    // Section 1 of the printed computation; nothing when both totals are 0.
    void PrintScreen(taxreturn::clsPrint& P) override;
};

}  // namespace multiyear
