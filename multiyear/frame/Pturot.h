// Input page 4: capital gains, exempt income, foreign income, business figures and
// losses carried forward (items 24-34).
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"

namespace multiyear {

class Pturot : public YearPage<Pturot> {
public:
    Pturot() : YearPage(4, "frmPturot") {}

    int16_t N054 = 0;
    int16_t N254 = 0;
    int16_t N354 = 0;
    int32_t N056 = 0;
    int32_t Reali = 0;
    int32_t RealiM = 0;
    int32_t RealiF = 0;
    int32_t Infla = 0;
    int32_t InflaM = 0;
    int32_t InflaF = 0;
    int32_t N256 = 0;  // from 2003
    int32_t N290 = 0;  // from 2003
    int32_t N109 = 0;
    int32_t Kizva = 0;
    int32_t Dira = 0;
    int32_t Niar = 0;
    std::string AcherotText;
    int32_t Acherot = 0;
    int32_t N209 = 0;  // N109 + Kizva + Dira + Niar + Acherot
    int32_t N293 = 0;
    int32_t N097 = 0;
    int32_t N195 = 0;
    int32_t N279 = 0;
    int32_t N079 = 0;
    int32_t N179 = 0;
    int32_t N166 = 0;
    int32_t N160 = 0;  // from 2003
    int32_t N299 = 0;  // from 2003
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
