// Result page 3 of the 1999-2003 returns: allowed deductions. Per deduction line
// and spouse the amount paid (suffix S) and the deduction allowed (suffix H),
// then each spouse's total of allowed deductions and how it was used. Written
// by the computation.
#pragma once

#include <cstdint>

#include "taxreturn/results/OutputScreen.h"

namespace multiyear {

struct CNikuimValues {
    // The registered spouse: lines 30, 32 to 38.
    int32_t N136S = 0, N136H = 0, N031S = 0, N031H = 0, N035S = 0, N035H = 0, N135S = 0, N135H = 0;
    int32_t N030S = 0, N030H = 0, N005S = 0, N005H = 0, N116S = 0, N116H = 0, N118S = 0, N118H = 0;
    int32_t TTLM1 = 0;  // all allowed deductions
    int32_t TTLM2 = 0;  // the part deducted from income at a limited rate
    int32_t TTLM0 = 0;  // the excess that cannot be deducted
    int32_t TTLM3 = 0;  // the part deducted from income at the regular rates
    // The spouse, in the same order.
    int32_t N137S = 0, N137H = 0, N084S = 0, N084H = 0, N080S = 0, N080H = 0, N180S = 0, N180H = 0;
    int32_t N089S = 0, N089H = 0, N006S = 0, N006H = 0, N117S = 0, N117H = 0, N119S = 0, N119H = 0;
    int32_t TTLF1 = 0, TTLF2 = 0, TTLF0 = 0, TTLF3 = 0;

    bool operator==(const CNikuimValues&) const = default;
};

class CNikuim : public taxreturn::ComputedPage<CNikuimValues> {
public:
    // Section 2 of the printed computation; nothing when neither spouse paid.
    void PrintScreen(taxreturn::clsPrint& P) override;
};

}  // namespace multiyear
