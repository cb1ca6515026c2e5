// Input page 5: personal deductions (section י, items 35-45).
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"

namespace multiyear {

class Nikuim : public YearPage<Nikuim> {
public:
    Nikuim() : YearPage(5, "frmNikuim") {}

    int32_t N136 = 0;
    int32_t N218 = 0;
    int32_t N031 = 0;
    int32_t N035 = 0;
    int32_t N135 = 0;
    int32_t N030 = 0;
    int32_t N005 = 0;
    int32_t N116 = 0;
    int32_t N118 = 0;
    int32_t N016 = 0;
    int32_t N137 = 0;
    int32_t N219 = 0;
    int32_t N084 = 0;
    int32_t N080 = 0;
    int32_t N180 = 0;
    int32_t N089 = 0;
    int32_t N006 = 0;
    int32_t N117 = 0;
    int32_t N119 = 0;
    int32_t N017 = 0;
    int32_t N011 = 0;  // from 2003
    int32_t N012 = 0;  // from 2003

    void PrintScreen() override;
    // Item 44 above the same spouse's salary on page 2: a warning, the focus back.
    bool AfterCheck(std::string_view control) override;

    static const YearTable<Nikuim>& table();
};

}  // namespace multiyear
