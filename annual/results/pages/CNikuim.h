// Result page 3: allowed deductions. Per deduction and spouse the amount paid
// (suffix S) and the deduction allowed (suffix H), then each spouse's total of
// allowed deductions and how it was used. Written by the computation.
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/results/OutputScreen.h"

namespace annual {

struct CNikuimValues {
    // The registered spouse.
    int32_t N136S = 0, N136H = 0, N135S = 0, N135H = 0, N030S = 0, N030H = 0;
    int32_t N005S = 0, N005H = 0, N116S = 0, N116H = 0, N118S = 0, N118H = 0;
    int32_t TTLM1 = 0;  // all allowed deductions
    int32_t TTLM2 = 0;  // the part deducted from income at limited rates
    int32_t TTLM0 = 0;  // the excess that was not deductible
    int32_t TTLM3 = 0;  // the part allowed against regular-rate income
    int32_t N112S = 0, N112H = 0;
    // The spouse.
    int32_t N137S = 0, N137H = 0, N180S = 0, N180H = 0, N089S = 0, N089H = 0;
    int32_t N006S = 0, N006H = 0, N117S = 0, N117H = 0, N119S = 0, N119H = 0;
    int32_t TTLF1 = 0, TTLF2 = 0, TTLF0 = 0, TTLF3 = 0;
    int32_t N113S = 0, N113H = 0;

    bool operator==(const CNikuimValues&) const = default;
};

class CNikuim : public ComputedPage<CNikuimValues> {
public:
    // Prints the page's section of the computation on the running job.
    void PrintScreen(clsPrint& P) override;
};

}  // namespace annual
