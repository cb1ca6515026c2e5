// The members that a page of the annual return and the same page of the
// multi-year edition both have: the same boxes of the same form, stored in the
// same columns. Each program's page derives from them and adds its own years'
// members; its table (columns, controls, years) stays its own.
#pragma once

#include <cstdint>
#include <string>

namespace taxreturn {

// Page 4: capital gains, exempt income, foreign income and business figures.
struct PturotMembers {
    int16_t N054 = 0;  // number of capital-gain forms
    int32_t N056 = 0;
    int32_t Reali = 0;
    int32_t Infla = 0;
    int32_t N256 = 0;
    int32_t N290 = 0;
    int32_t N109 = 0;
    int32_t Kizva = 0;
    int32_t Dira = 0;
    std::string AcherotText;
    int32_t Acherot = 0;
    int32_t N209 = 0;  // total exempt income, formed by the page from its boxes
    int32_t N097 = 0;
    int32_t N195 = 0;
    int32_t N279 = 0;
    int32_t N079 = 0;
    int32_t N179 = 0;
    int32_t N166 = 0;
    int32_t N160 = 0;
    int32_t N299 = 0;
};

// Page 8: turnover, tax withheld and payments on account. Each row: registered
// spouse (M), spouse (F), joint (no suffix).
struct TashlumimMembers {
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
};

// Page 9: general details: the assessing office, whose income the return
// covers, and the answers on the spouses and the main business.
struct KlaliimMembers {
    std::string Shuma;  // assessing office
    bool isMeAndBZ = false;
    bool isMe = false;
    bool isBZVarnelNifrad = false;
    bool isBZNoIncome = false;
    bool isTlutYes = false;
    bool isTlutNo = false;
    bool isBZOzer = false;
    bool isShotfut = false;
    bool isHul = false;
    bool isMevusas = false;
    std::string Tosefet;
    std::string Saif;
    bool isKfula = false;
    bool isHadZidi = false;
    bool isKupaYes = false;
    bool isKupaNo = false;
    bool isMemuhshav = false;
    bool isYadani = false;
    bool isHaklai = false;
    bool isPerekBet = false;
    bool isPerekGimel = false;
    bool isNoTeum = false;
    bool isFamily = false;
};

}  // namespace taxreturn
