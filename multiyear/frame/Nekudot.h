// Input page 6: credit points (section יא, items 46-55).
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"

namespace multiyear {

class Nekudot : public YearPage<Nekudot> {
public:
    Nekudot() : YearPage(6, "frmNekudot") {}

    bool N020 = false;
    bool N021 = false;
    bool N025 = false;
    bool N028 = false;
    int16_t N127 = 0;
    int16_t N027 = 0;
    bool N029 = false;
    int32_t N029Rate = 0;  // participation in whole percent
    bool N026 = false;
    int16_t N023 = 0;
    int16_t N131 = 0;
    plat::Date OleDateM;
    plat::Date OleDateF;
    plat::Date N224;  // from 2000
    plat::Date N324;  // from 2000
    int16_t N024 = 0;  // from 2000
    int16_t N124 = 0;  // from 2000

    void PrintScreen() override;

    static const YearTable<Nekudot>& table();
};

}  // namespace multiyear
