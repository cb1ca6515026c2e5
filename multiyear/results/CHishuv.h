// Result page 4 of the 1999-2003 returns: each spouse's regular-rate income
// split over the eight bracket rows 1, 2, 2A, 2B, 3, 4, 4A, 5, the tax of each
// and the totals. The rates are not held here: they are the year's.
#pragma once

#include <cstdint>

#include "taxreturn/results/OutputScreen.h"

namespace multiyear {

struct CHishuvValues {
    int32_t FMAS_1 = 0, FSUM_1 = 0, MMAS_1 = 0, MSUM_1 = 0;
    int32_t FMAS_2 = 0, FSUM_2 = 0, MMAS_2 = 0, MSUM_2 = 0;
    int32_t FMAS_2A = 0, FSUM_2A = 0, MMAS_2A = 0, MSUM_2A = 0;
    int32_t FMAS_2B = 0, FSUM_2B = 0, MMAS_2B = 0, MSUM_2B = 0;
    int32_t FMAS_3 = 0, FSUM_3 = 0, MMAS_3 = 0, MSUM_3 = 0;
    int32_t FMAS_4 = 0, FSUM_4 = 0, MMAS_4 = 0, MSUM_4 = 0;
    int32_t FMAS_4A = 0, FSUM_4A = 0, MMAS_4A = 0, MSUM_4A = 0;
    int32_t FMAS_5 = 0, FSUM_5 = 0, MMAS_5 = 0, MSUM_5 = 0;
    int32_t FMAS_TTL = 0, FSUM_TTL = 0, MMAS_TTL = 0, MSUM_TTL = 0;

    bool operator==(const CHishuvValues&) const = default;
};

class CHishuv : public taxreturn::ComputedPage<CHishuvValues> {
public:
    // Section 3 of the printed computation; nothing when both income totals are 0.
    void PrintScreen(taxreturn::clsPrint& P) override;
};

}  // namespace multiyear
