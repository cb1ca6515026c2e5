// Result page 8: the estimated national-insurance and health contributions of
// each spouse, as self-employed (AZMAI) and as one who does not work (HEINO),
// each in a reduced-rate and a regular band. BLM_ is the registered spouse,
// BLF_ the spouse.
#pragma once

#include <cstdint>

#include "annual/results/pages/OutputScreen.h"

namespace annual {

struct CBLValues {
    int32_t BLF_AZMAI_0613 = 0, BLF_AZMAI_MUF = 0, BLM_AZMAI_0613 = 0, BLM_AZMAI_MUF = 0;
    int32_t BLF_AZMAI_1236 = 0, BLF_AZMAI_RAG = 0, BLM_AZMAI_1236 = 0, BLM_AZMAI_RAG = 0;
    int32_t BLF_AZMAI_TASH = 0, BLF_AZMAI_TTL = 0, BLM_AZMAI_TASH = 0, BLM_AZMAI_TTL = 0;
    int32_t BLF_AZMAI = 0, BLM_AZMAI = 0;
    int32_t BLF_HEINO_0700 = 0, BLF_HEINO_MUF = 0, BLM_HEINO_0700 = 0, BLM_HEINO_MUF = 0;
    int32_t BLF_HEINO_1550 = 0, BLF_HEINO_RAG = 0, BLM_HEINO_1550 = 0, BLM_HEINO_RAG = 0;
    int32_t BLF_HEINO_TASH = 0, BLF_HEINO_TTL = 0, BLM_HEINO_TASH = 0, BLM_HEINO_TTL = 0;
    int32_t BLF_HEINO = 0, BLM_HEINO = 0;
    int32_t BLF_TOTAL_TASH = 0, BLF_TOTAL_TTL = 0, BLM_TOTAL_TASH = 0, BLM_TOTAL_TTL = 0;

    bool operator==(const CBLValues&) const = default;
};

class CBL : public ComputedPage<CBLValues> {
public:
    // The national-insurance estimate, printed whole whatever it holds.
    void PrintScreen(clsPrint& P) override;
};

}  // namespace annual
