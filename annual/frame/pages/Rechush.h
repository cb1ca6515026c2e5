// Input page 3: income at special rates (section E, items 12-25) and the
// financial institution (section F, item 26).
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"

namespace annual {

class Rechush : public TablePage<Rechush> {
public:
    Rechush() : TablePage(3, "frmRechush") {}

    int32_t N061 = 0;
    int32_t N060 = 0;
    int32_t N055 = 0;
    int32_t N053 = 0;
    int32_t N214 = 0;
    int32_t N211 = 0;
    int32_t N212 = 0;
    int32_t N213 = 0;
    int32_t N314 = 0;
    int32_t N311 = 0;
    int32_t N312 = 0;
    int32_t N313 = 0;
    int32_t AcheretRate = 0;  // item 25: the rate in whole percent
    int32_t Acheret = 0;
    int32_t AcheretM = 0;
    int32_t AcheretF = 0;
    int32_t N078 = 0;
    int32_t N217 = 0;
    int32_t N317 = 0;
    int32_t N222 = 0;
    int32_t N225 = 0;
    int32_t N227 = 0;
    int32_t N032 = 0;
    int32_t N163 = 0;
    // Stored in tblDetails1.
    int32_t N067 = 0;
    int32_t N228 = 0;
    int32_t N328 = 0;
    int32_t N126 = 0;
    int32_t N226 = 0;
    int32_t N326 = 0;
    int32_t N141 = 0;
    int32_t N241 = 0;
    int32_t N341 = 0;
    int32_t N157 = 0;
    int32_t N257 = 0;
    int32_t N357 = 0;
    int32_t N142 = 0;
    int32_t N242 = 0;
    int32_t N342 = 0;

    void PrintScreen() override;

    static const PageTable<Rechush>& table();
};

}  // namespace annual
