// Input page 4: additional data, capital gains, foreign income, exempt income and
// further details (sections G to K, items 27-41).
#pragma once

#include <cstdint>
#include <string>

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/pages/PageMembers.h"

namespace annual {

class Pturot : public TablePage<Pturot>, public taxreturn::PturotMembers {
public:
    Pturot() : TablePage(4, "frmPturot") {}

    // Here the total exempt income N209 is N109 + N309 + Kizva + Dira + Acherot.
    int32_t Reali25 = 0;
    int32_t N256Revach = 0;
    int32_t N256Revach20 = 0;
    int32_t N256Revach25 = 0;
    int32_t N309 = 0;
    int32_t N184 = 0;
    int32_t N185 = 0;
    int32_t N186 = 0;
    int32_t N187 = 0;

    // The table's copy and the total N209; a total beyond the range of an
    // amount refuses the page and changes no member.
    void Map2Var() override;
    void PrintScreen() override;

    // After a box passed its amount check: the ceiling of a disabled person's
    // exempt income (N109, N309) and the total of the exempt income.
    bool AfterCheck(std::string_view control) override;
    // The label N209 from its five boxes; empty when the sum leaves the range
    // of an amount or a box holds no amount. Changes no member.
    void ShowTotals();

    static const PageTable<Pturot>& table();
};

}  // namespace annual
