// The members of the payments-on-account result page of the return programs:
// a copy of the payments input page that the computation takes at the end of
// every pass. Each line has the registered spouse's (M), the spouse's (F) and
// the joint member.
#pragma once

#include <cstdint>

namespace taxreturn {

struct CTashlumimValues {
    int32_t N042M = 0, N042F = 0, N042 = 0;                 // withheld from salary and pensions
    int32_t N040M = 0, N040F = 0, N040 = 0;                 // deducted from other income
    int32_t N043M = 0, N043F = 0, N043 = 0;                 // withheld from interest
    int32_t N041M = 0, N041F = 0, N041 = 0;                 // betterment tax set in an assessment
    int32_t OdfotM = 0, OdfotF = 0, Odfot = 0;              // excess advances of a family company
    int32_t MikdamotM = 0, MikdamotF = 0, Mikdamot = 0;     // advances
    int32_t TashlumimM = 0, TashlumimF = 0, Tashlumim = 0;  // further payments (refunds)
    int32_t TTLM = 0, TTLF = 0, TTL = 0;                    // totals as the input page keeps them

    bool operator==(const CTashlumimValues&) const = default;
};

}  // namespace taxreturn
