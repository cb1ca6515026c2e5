// Result page 5: income taxed at special (flat) rates, per income code and
// spouse: the gross income, what was set off against it (NIKUY_), the net
// income (NET_), the rate in whole percent (RATE_) and the tax (MAS_), with
// each spouse's totals. Codes 222, 225 and 227 (registered spouse only) have
// no gross and no set-off member.
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/results/OutputScreen.h"

namespace annual {

// The row members: cleared at the start of every pass.
struct CMeyuchadRows {
    // Gross incomes.
    int32_t N214B = 0, N211 = 0, N228 = 0, N257 = 0, N241 = 0, N212 = 0, N213B = 0, AcheretM = 0, InflaM = 0;
    int32_t N314B = 0, N311 = 0, N328 = 0, N357 = 0, N341 = 0, N312 = 0, N313B = 0, AcheretF = 0, InflaF = 0;
    int32_t N217 = 0, N226 = 0, N242 = 0, N317 = 0, N326 = 0, N342 = 0;
    // Set off against each income.
    int32_t NIKUY_214B = 0, NIKUY_211 = 0, NIKUY_228 = 0, NIKUY_257 = 0, NIKUY_241 = 0, NIKUY_212 = 0,
            NIKUY_213B = 0, NIKUY_AcheretM = 0, NIKUY_InflaM = 0;
    int32_t NIKUY_314B = 0, NIKUY_311 = 0, NIKUY_328 = 0, NIKUY_357 = 0, NIKUY_341 = 0, NIKUY_312 = 0,
            NIKUY_313B = 0, NIKUY_AcheretF = 0, NIKUY_InflaF = 0;
    int32_t NIKUY_217 = 0, NIKUY_226 = 0, NIKUY_242 = 0, NIKUY_317 = 0, NIKUY_326 = 0, NIKUY_342 = 0;
    // Net incomes.
    int32_t NET_214B = 0, NET_211 = 0, NET_228 = 0, NET_257 = 0, NET_241 = 0, NET_212 = 0, NET_213B = 0,
            NET_AcheretM = 0, NET_InflaM = 0;
    int32_t NET_314B = 0, NET_311 = 0, NET_328 = 0, NET_357 = 0, NET_341 = 0, NET_312 = 0, NET_313B = 0,
            NET_AcheretF = 0, NET_InflaF = 0;
    int32_t NET_217 = 0, NET_226 = 0, NET_242 = 0, NET_222 = 0, NET_225 = 0, NET_227 = 0, NET_317 = 0,
            NET_326 = 0, NET_342 = 0;
    // Rates in whole percent.
    int32_t RATE_214B = 0, RATE_211 = 0, RATE_228 = 0, RATE_257 = 0, RATE_241 = 0, RATE_212 = 0,
            RATE_213B = 0, RATE_AcheretM = 0, RATE_InflaM = 0;
    int32_t RATE_314B = 0, RATE_311 = 0, RATE_328 = 0, RATE_357 = 0, RATE_341 = 0, RATE_312 = 0,
            RATE_313B = 0, RATE_AcheretF = 0, RATE_InflaF = 0;
    int32_t RATE_217 = 0, RATE_226 = 0, RATE_242 = 0, RATE_222 = 0, RATE_225 = 0, RATE_227 = 0,
            RATE_317 = 0, RATE_326 = 0, RATE_342 = 0;
    // Taxes.
    int32_t MAS_214B = 0, MAS_211 = 0, MAS_228 = 0, MAS_257 = 0, MAS_241 = 0, MAS_212 = 0, MAS_213B = 0,
            MAS_AcheretM = 0, MAS_InflaM = 0;
    int32_t MAS_314B = 0, MAS_311 = 0, MAS_328 = 0, MAS_357 = 0, MAS_341 = 0, MAS_312 = 0, MAS_313B = 0,
            MAS_AcheretF = 0, MAS_InflaF = 0;
    int32_t MAS_217 = 0, MAS_226 = 0, MAS_242 = 0, MAS_222 = 0, MAS_225 = 0, MAS_227 = 0, MAS_317 = 0,
            MAS_326 = 0, MAS_342 = 0;

    bool operator==(const CMeyuchadRows&) const = default;
};

struct CMeyuchadValues : CMeyuchadRows {
    // Totals: written by the computation on every pass, not cleared.
    int32_t MMAS_TTL = 0, MSUM_TTL = 0, FMAS_TTL = 0, FSUM_TTL = 0;

    bool operator==(const CMeyuchadValues&) const = default;
};

// ClearCalc clears the row members; the four totals stay.
class CMeyuchad : public ComputedPage<CMeyuchadValues, CMeyuchadRows> {
public:
    // Prints the page's section of the computation on the running job.
    void PrintScreen(clsPrint& P) override;
};

}  // namespace annual
