// Input page 7: credits (section יב, items 56-62). The percentages of the
// settlement and Negev credits are whole numbers (113 for "13 יתר" in 2003) chosen
// in drop-down lists that the page fills itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    // The table's copies, then the percentage lists of the year.
    void Var2Map() override;
    void Map2Var() override;
    void PrintScreen() override;

    // The entries of the settlement lists (N039, N083) and of the Negev lists
    // (NegevM, NegevF) in a tax year, as shown; entryValue gives the stored value.
    static std::vector<std::string> SettlementEntries(int32_t year);
    static std::vector<std::string> NegevEntries(int32_t year);
    static int16_t entryValue(const std::string& entry);
    // A percentage as printed: "13 צפון" for 13 and "13 יתר" for 113 in 2003.
    static std::string percentText(int16_t value, int32_t year);

    static const YearTable<Zikuim>& table();
};

}  // namespace multiyear
