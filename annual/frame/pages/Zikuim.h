// Input page 7: credits (section N, items 65-73).
#pragma once

#include <cstdint>
#include <string>

#include "annual/frame/pages/PageKit.h"

namespace annual {

class Zikuim : public TablePage<Zikuim> {
public:
    Zikuim() : TablePage(7, "frmZikuim") {}

    int32_t N036 = 0;
    int32_t N045 = 0;
    int32_t N132 = 0;
    int32_t N037 = 0;
    int32_t N143 = 0;
    int32_t N093 = 0;       // settlement area: 0 none, 1 northern border, 2 Negev and Galilee
    int32_t N093Rate = 0;   // discount percent of the settlement
    int32_t N093Month = 0;  // months of residence, 1-12
    std::string AcherimText;
    int32_t AcherimM = 0;
    int32_t N081 = 0;
    int32_t N086 = 0;
    int32_t N232 = 0;
    int32_t N237 = 0;
    int32_t N144 = 0;
    int32_t N193 = 0;
    int32_t N193Rate = 0;
    int32_t N193Month = 0;
    int32_t AcherimF = 0;
    // Stored in tblDetails1.
    int32_t N268 = 0;
    int32_t N269 = 0;
    int32_t N140 = 0;
    int32_t N240 = 0;

    // The table's copies, with the settlement's area, rate and months through their lists.
    void Map2Var() override;
    void Var2Map() override;
    void PrintScreen() override;

    // A click on an area list rebuilds that spouse's rate list.
    void OnClick(std::string_view control) override;
    // Loads the form afresh: the rate lists start without a tag.
    void ShowScreen() override;

    static const PageTable<Zikuim>& table();

private:
    void showSettlement(int spouse);
    void rebuildRates(int spouse);
    std::string rateTag_[2];  // the area the rate list of each spouse was built for
};

}  // namespace annual
