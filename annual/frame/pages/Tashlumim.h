// Input page 8: turnover, tax withheld and payments on account (section O, items 74-79).
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"

namespace annual {

class Tashlumim : public TablePage<Tashlumim> {
public:
    Tashlumim() : TablePage(8, "frmTashlumim") {}

    // Each row: registered spouse (M), spouse (F), joint (no suffix).
    int32_t N294M = 0;  // tblDetails1
    int32_t N294F = 0;  // tblDetails1
    int32_t N294 = 0;
    int32_t N042M = 0;
    int32_t N042F = 0;
    int32_t N042 = 0;
    int32_t N040M = 0;
    int32_t N040F = 0;
    int32_t N040 = 0;
    int32_t N043M = 0;
    int32_t N043F = 0;
    int32_t N043 = 0;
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
    // The joint additional payments. Named "Tashlumim" on the form and in the
    // database; a member cannot carry its class's name in C++.
    int32_t Tashlumim_ = 0;
    // Totals of the payments on account; stored as TashTTLM, TashTTLF, TashTTL.
    int32_t TTLM = 0;
    int32_t TTLF = 0;
    int32_t TTL = 0;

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
