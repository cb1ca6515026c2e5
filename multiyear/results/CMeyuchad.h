// Result page 5 of the 1999-2003 returns: income taxed at special (fixed)
// rates, per income code: the gross income, what was set off against it
// (NIKUY_), the net income (NET_), the rate in whole percent (RATE_) and the tax
// (MAS_), in a block of the registered spouse and a block of the spouse, each
// with its totals. Codes 222, 225, 227 and 256 (registered spouse only) have no
// gross and no set-off member.
#pragma once

#include <cstdint>

#include "taxreturn/results/OutputScreen.h"

namespace multiyear {

// The row members: cleared at the start of every pass.
struct CMeyuchadRows {
    // Gross incomes.
    int32_t N215 = 0, N210B = 0, N214B = 0, N211 = 0, N212 = 0, N213B = 0, AcheretM = 0, InflaM = 0;
    int32_t N315 = 0, N310B = 0, N314B = 0, N311 = 0, N312 = 0, N313B = 0, AcheretF = 0, InflaF = 0;
    int32_t N208 = 0, N216 = 0, N217 = 0, N308 = 0, N316 = 0, N317 = 0;
    // Set off against each income.
    int32_t NIKUY_215 = 0, NIKUY_210B = 0, NIKUY_214B = 0, NIKUY_211 = 0, NIKUY_212 = 0, NIKUY_213B = 0,
            NIKUY_AcheretM = 0, NIKUY_InflaM = 0;
    int32_t NIKUY_315 = 0, NIKUY_310B = 0, NIKUY_314B = 0, NIKUY_311 = 0, NIKUY_312 = 0, NIKUY_313B = 0,
            NIKUY_AcheretF = 0, NIKUY_InflaF = 0;
    int32_t NIKUY_208 = 0, NIKUY_216 = 0, NIKUY_217 = 0, NIKUY_308 = 0, NIKUY_316 = 0, NIKUY_317 = 0;
    // Net incomes taxed.
    int32_t NET_215 = 0, NET_210B = 0, NET_214B = 0, NET_211 = 0, NET_212 = 0, NET_213B = 0, NET_AcheretM = 0,
            NET_InflaM = 0;
    int32_t NET_315 = 0, NET_310B = 0, NET_314B = 0, NET_311 = 0, NET_312 = 0, NET_313B = 0, NET_AcheretF = 0,
            NET_InflaF = 0;
    int32_t NET_208 = 0, NET_216 = 0, NET_217 = 0, NET_222 = 0, NET_225 = 0, NET_227 = 0, NET_256 = 0;
    int32_t NET_308 = 0, NET_316 = 0, NET_317 = 0;
    // Rates in whole percent.
    int32_t RATE_215 = 0, RATE_210B = 0, RATE_214B = 0, RATE_211 = 0, RATE_212 = 0, RATE_213B = 0,
            RATE_AcheretM = 0, RATE_InflaM = 0;
    int32_t RATE_315 = 0, RATE_310B = 0, RATE_314B = 0, RATE_311 = 0, RATE_312 = 0, RATE_313B = 0,
            RATE_AcheretF = 0, RATE_InflaF = 0;
    int32_t RATE_208 = 0, RATE_216 = 0, RATE_217 = 0, RATE_222 = 0, RATE_225 = 0, RATE_227 = 0, RATE_256 = 0;
    int32_t RATE_308 = 0, RATE_316 = 0, RATE_317 = 0;
    // Taxes.
    int32_t MAS_215 = 0, MAS_210B = 0, MAS_214B = 0, MAS_211 = 0, MAS_212 = 0, MAS_213B = 0, MAS_AcheretM = 0,
            MAS_InflaM = 0;
    int32_t MAS_315 = 0, MAS_310B = 0, MAS_314B = 0, MAS_311 = 0, MAS_312 = 0, MAS_313B = 0, MAS_AcheretF = 0,
            MAS_InflaF = 0;
    int32_t MAS_208 = 0, MAS_216 = 0, MAS_217 = 0, MAS_222 = 0, MAS_225 = 0, MAS_227 = 0, MAS_256 = 0;
    int32_t MAS_308 = 0, MAS_316 = 0, MAS_317 = 0;

    bool operator==(const CMeyuchadRows&) const = default;
};

struct CMeyuchadValues : CMeyuchadRows {
    // Totals of the registered spouse's block and of the spouse's: written by
    // the computation on every pass, not cleared.
    int32_t MMAS_TTL = 0, MSUM_TTL = 0, FMAS_TTL = 0, FSUM_TTL = 0;

    bool operator==(const CMeyuchadValues&) const = default;
};

// ClearCalc clears the row members; the four totals stay.
class CMeyuchad : public taxreturn::ComputedPage<CMeyuchadValues, CMeyuchadRows> {
public:
    // Section 4 of the printed computation; nothing when no block has income.
    void PrintScreen(taxreturn::clsPrint& P) override;
};

}  // namespace multiyear
