// Input page 3: income from property and at special rates (section ה, items 8-23):
// the couple's column (N0xx, N1xx, N367), the registered spouse's (N2xx) and the
// spouse's (N3xx).
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"

namespace multiyear {

class Rechush : public YearPage<Rechush> {
public:
    Rechush() : YearPage(3, "frmRechush") {}

    int32_t N059 = 0;
    int32_t N159 = 0;
    int32_t N367 = 0;
    int32_t N167 = 0;
    int32_t N165 = 0;  // 1999 to 2002
    int32_t N065 = 0;
    int32_t N061 = 0;
    int32_t N060 = 0;
    int32_t N055 = 0;
    int32_t N053 = 0;
    int32_t N201 = 0;
    int32_t N202 = 0;
    int32_t N204 = 0;
    int32_t N205 = 0;
    int32_t N215 = 0;  // 1999 to 2002
    int32_t N210 = 0;
    int32_t N214 = 0;
    int32_t N211 = 0;
    int32_t N212 = 0;
    int32_t N213 = 0;
    int32_t N301 = 0;
    int32_t N302 = 0;
    int32_t N304 = 0;
    int32_t N305 = 0;
    int32_t N315 = 0;  // 1999 to 2002
    int32_t N310 = 0;
    int32_t N314 = 0;
    int32_t N311 = 0;
    int32_t N312 = 0;
    int32_t N313 = 0;
    int32_t AcheretRate = 0;  // item 23: the tax rate in whole percent
    int32_t Acheret = 0;
    int32_t AcheretM = 0;
    int32_t AcheretF = 0;
    int32_t N074 = 0;  // from 2003
    int32_t N208 = 0;  // from 2003
    int32_t N308 = 0;  // from 2003
    int32_t N076 = 0;  // from 2003
    int32_t N216 = 0;  // from 2003
    int32_t N316 = 0;  // from 2003
    int32_t N078 = 0;  // from 2003
    int32_t N217 = 0;  // from 2003
    int32_t N317 = 0;  // from 2003
    int32_t N222 = 0;  // from 2003
    int32_t N225 = 0;  // from 2003
    int32_t N227 = 0;  // from 2003

    void PrintScreen() override;

    static const YearTable<Rechush>& table();
};

}  // namespace multiyear
