// Result page 4: each spouse's regular-rate income split over the seven tax
// brackets, the tax of each bracket and the totals. The rates are not held
// here: they are the year constants RATE1..RATE7.
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/results/OutputScreen.h"

namespace annual {

struct CHishuvValues {
    int32_t FMAS_1 = 0, FSUM_1 = 0, MMAS_1 = 0, MSUM_1 = 0;
    int32_t FMAS_2 = 0, FSUM_2 = 0, MMAS_2 = 0, MSUM_2 = 0;
    int32_t FMAS_3 = 0, FSUM_3 = 0, MMAS_3 = 0, MSUM_3 = 0;
    int32_t FMAS_4 = 0, FSUM_4 = 0, MMAS_4 = 0, MSUM_4 = 0;
    int32_t FMAS_5 = 0, FSUM_5 = 0, MMAS_5 = 0, MSUM_5 = 0;
    int32_t FMAS_6 = 0, FSUM_6 = 0, MMAS_6 = 0, MSUM_6 = 0;
    int32_t FMAS_7 = 0, FSUM_7 = 0, MMAS_7 = 0, MSUM_7 = 0;
    int32_t FMAS_TTL = 0, FSUM_TTL = 0, MMAS_TTL = 0, MSUM_TTL = 0;

    bool operator==(const CHishuvValues&) const = default;
};

class CHishuv : public ComputedPage<CHishuvValues> {
public:
    // Prints the page's section of the computation on the running job.
    void PrintScreen(clsPrint& P) override;
};

}  // namespace annual
