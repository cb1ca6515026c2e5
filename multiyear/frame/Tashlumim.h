// Input page 8: turnover, tax withheld and payments on account (section יג,
// items 63-69), with the row totals and the totals of the payments.
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"

namespace multiyear {

class Tashlumim : public YearPage<Tashlumim> {
public:
    Tashlumim() : YearPage(8, "frmTashlumim") {}

    int32_t N294 = 0;
    int32_t N042M = 0;
    int32_t N042F = 0;
    int32_t N042 = 0;
    int32_t N040M = 0;
    int32_t N040F = 0;
    int32_t N040 = 0;
    int32_t N043M = 0;  // from 2003
    int32_t N043F = 0;  // from 2003
    int32_t N043 = 0;  // from 2003
    int32_t N041M = 0;
    int32_t N041F = 0;
    int32_t N041 = 0;
    int32_t OdfotM = 0;
    int32_t OdfotF = 0;
    int32_t Odfot = 0;
    int32_t MikdamotM = 0;
    int32_t MikdamotF = 0;
    int32_t Mikdamot = 0;
    int32_t TashlumimM = 0;
    int32_t TashlumimF = 0;
    int32_t Tashlumim_ = 0;  // "Tashlumim" on the form and in the database; a member cannot carry its class's name
    int32_t TTLM = 0;
    int32_t TTLF = 0;
    int32_t TTL = 0;
    std::string N277;
    std::string N278;
    std::string Bank;

    // The boxes, then the row totals and the totals of the payments from the members.
    void Map2Var() override;
    void PrintScreen() override;
    // An amount box of a row left with a good amount: the totals on the form.
    bool AfterCheck(std::string_view control) override;
    // The ten totals on the form from the boxes; all empty when one cannot be formed.
    void CalcTotals();
    // The ten totals from the members; refused (nothing changed) beyond the range of an amount.
    void MakeTotals();

    static const YearTable<Tashlumim>& table();
};

}  // namespace multiyear
