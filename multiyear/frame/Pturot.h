// Input page 4: capital gains, exempt income, foreign income, business figures and
// losses carried forward (items 24-34).
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"
#include "taxreturn/pages/PageMembers.h"

namespace multiyear {

class Pturot : public YearPage<Pturot>, public taxreturn::PturotMembers {
public:
    Pturot() : YearPage(4, "frmPturot") {}

    // Here the total exempt income N209 is N109 + Kizva + Dira + Niar + Acherot;
    // N256, N290, N160, N299 and N043 of page 8 exist from 2003.
    int16_t N254 = 0;
    int16_t N354 = 0;
    int32_t RealiM = 0;
    int32_t RealiF = 0;
    int32_t InflaM = 0;
    int32_t InflaF = 0;
    int32_t Niar = 0;
    int32_t N293 = 0;
    int32_t N095 = 0;

    // The boxes, then the total of exempt income from the members.
    void Map2Var() override;
    void PrintScreen() override;
    // A box left with a good amount: the total on the form, the ceiling of a
    // disabled person's exempt income, the turnover against page 2's business income.
    bool AfterCheck(std::string_view control) override;
    // The total of exempt income on the form from its five boxes (empty when
    // it cannot be formed).
    void CalcTotal();

    static const YearTable<Pturot>& table();
};

}  // namespace multiyear
