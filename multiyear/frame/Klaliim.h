// Input page 9: general details (section א): the assessing office, whose income
// the return covers, and the answers on the spouses and the main business.
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"

namespace multiyear {

class Klaliim : public YearPage<Klaliim> {
public:
    Klaliim() : YearPage(9, "frmKlaliim") {}

    std::string Shuma;
    bool isMeAndBZ = false;
    bool isMe = false;
    bool isBZVarnelNifrad = false;
    bool isBZNoIncome = false;
    bool isTlutYes = false;
    bool isTlutNo = false;
    bool isBZOzer = false;
    bool isHesderHaklai = false;
    bool isShotfut = false;
    bool isMasik = false;
    bool isMasikBZ = false;
    bool isHul = false;
    bool isMevusas = false;
    std::string Tosefet;
    std::string Saif;
    bool isKfula = false;
    bool isHadZidi = false;
    bool isKupaYes = false;
    bool isKupaNo = false;
    bool isMezuman = false;
    bool isMiztaber = false;
    bool isMemuhshav = false;
    bool isYadani = false;
    bool isHaklai = false;
    bool isPerekBet = false;
    bool isPerekGimel = false;
    bool isNoTeum = false;
    bool isFamily = false;

    void PrintScreen() override;

    static const YearTable<Klaliim>& table();
};

}  // namespace multiyear
