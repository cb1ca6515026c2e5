// Input page 6: credit points (section M, items 54-64).
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"
#include "platform/value/value.h"

namespace annual {

class Nekudot : public TablePage<Nekudot> {
public:
    Nekudot() : TablePage(6, "frmNekudot") {}

    bool N020 = false;
    bool N021 = false;
    bool N025 = false;
    bool N028 = false;
    int16_t N260_TTL = 0;  // N260_1 + ... + N260_6, made by DB2Var and Map2Var; not stored
    int16_t N260_1 = 0;    // children born in the tax year
    int16_t N260_2 = 0;    // aged 1-2
    int16_t N260_3 = 0;    // aged 3
    int16_t N260_4 = 0;    // aged 4-5
    int16_t N260_5 = 0;    // aged 6-17
    int16_t N260_6 = 0;    // aged 18
    bool N029 = false;
    bool N129 = false;
    bool N026 = false;
    int16_t N023 = 0;
    int16_t N131 = 0;
    plat::Date OleDateM;
    plat::Date OleDateF;
    plat::Date N224;
    plat::Date N324;
    int16_t N024 = 0;
    int16_t N124 = 0;
    int16_t N181 = 0;  // position in the studies list: 0 none, 1-4 a degree, 5 two degrees
    int16_t N182 = 0;

    // The table's copies, with the study lists filled and N260_TTL made.
    void Map2Var() override;
    void Var2Map() override;
    Unreadable DB2Var(Row& rd, Row& rd1) override;
    void PrintScreen() override;

    // N260_TTL from the six counts (16-bit).
    void MakeTotal();

    static const PageTable<Nekudot>& table();
};

}  // namespace annual
