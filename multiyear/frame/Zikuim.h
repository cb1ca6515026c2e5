// Input page 7: credits (section יב, items 56-62). The percentages of the
// settlement and Negev credits are whole numbers (113 for "13 יתר" in 2003) chosen
// in drop-down lists that the page fills itself.
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"

namespace multiyear {

class Zikuim : public YearPage<Zikuim> {
public:
    Zikuim() : YearPage(7, "frmZikuim") {}

    int32_t N036 = 0;
    int32_t N045 = 0;
    int32_t N132 = 0;
    int32_t N037 = 0;
    int32_t N143 = 0;
    plat::Date N039Date;
    int16_t N039 = 0;
    std::string AcherimText;
    int32_t AcherimM = 0;
    plat::Date NegevDate;  // from 2001
    int16_t NegevM = 0;  // from 2001
    int32_t N081 = 0;
    int32_t N086 = 0;
    int32_t N232 = 0;
    int32_t N237 = 0;
    int32_t N144 = 0;
    int16_t N083 = 0;
    int32_t AcherimF = 0;
    int16_t NegevF = 0;  // from 2001

    void PrintScreen() override;

    static const YearTable<Zikuim>& table();
};

}  // namespace multiyear
