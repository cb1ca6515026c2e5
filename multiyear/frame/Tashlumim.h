// Input page 8: turnover, tax withheld and payments on account (section יג,
// items 63-69), with the row totals and the totals of the payments.
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"
#include "taxreturn/pages/PageMembers.h"

namespace multiyear {

class Tashlumim : public YearPage<Tashlumim>, public taxreturn::TashlumimMembers {
public:
    Tashlumim() : YearPage(8, "frmTashlumim") {}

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
