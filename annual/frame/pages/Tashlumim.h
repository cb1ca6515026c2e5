// Input page 8: turnover, tax withheld and payments on account (section O, items 74-79).
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/pages/PageMembers.h"

namespace annual {

class Tashlumim : public TablePage<Tashlumim>, public taxreturn::TashlumimMembers {
public:
    Tashlumim() : TablePage(8, "frmTashlumim") {}

    // The turnover of each spouse besides the joint N294.
    int32_t N294M = 0;  // tblDetails1
    int32_t N294F = 0;  // tblDetails1

    // The table's copies without item 77 before 2003; Map2Var then makes the
    // joint column and the totals.
    void Map2Var() override;
    void Var2Map() override;
    void PrintScreen() override;

    // The eight joint members and the totals from the members; raises
    // PageRefused (and changes nothing) when a sum leaves the range of an amount.
    void MakeTotals();
    // After an amount box passed its check: the joint column and the totals.
    bool AfterCheck(std::string_view control) override;
    // The eight joint labels and the three totals from the boxes; all eleven
    // empty when a sum leaves the range of an amount or a box holds no amount.
    void ShowTotals();

    static const PageTable<Tashlumim>& table();
};

}  // namespace annual
