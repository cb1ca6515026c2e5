// Input page 5: personal deductions (section L, items 42-53).
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"

namespace annual {

class Nikuim : public TablePage<Nikuim> {
public:
    Nikuim() : TablePage(5, "frmNikuim") {}

    int32_t N136 = 0;
    int32_t N218 = 0;
    int32_t N135 = 0;
    int32_t N030 = 0;
    int32_t N005 = 0;
    int32_t N116 = 0;
    int32_t N118 = 0;
    int32_t N137 = 0;
    int32_t N219 = 0;
    int32_t N180 = 0;
    int32_t N089 = 0;
    int32_t N006 = 0;
    int32_t N117 = 0;
    int32_t N119 = 0;
    int32_t N112 = 0;
    int32_t N113 = 0;
    // Stored in tblDetails1.
    int32_t N206 = 0;
    int32_t N207 = 0;
    int32_t N244 = 0;
    int32_t N245 = 0;
    int32_t N248 = 0;
    int32_t N249 = 0;

    void PrintScreen() override;

    // After N244 or N245 passed its amount check: the insured income may not
    // exceed that spouse's salary on page 2 (a warning; the focus goes back).
    bool AfterCheck(std::string_view control) override;

    static const PageTable<Nikuim>& table();
};

}  // namespace annual
