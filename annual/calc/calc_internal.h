// Helpers shared by the stages of the computation: the checked whole-shekel
// arithmetic and rounding of the engines, and the view of one spouse through which the twin
// stages of the registered spouse and of the spouse run the same steps.
#pragma once

#include <array>
#include <cstdint>

#include "annual/calc/mdlCalc.h"
#include "platform/value/value.h"
#include "taxreturn/calc/Arithmetic.h"

namespace annual {
// The checked whole-shekel arithmetic of the engines, which every stage uses
// unqualified.
namespace calc = taxreturn::calc;
using namespace taxreturn::calc;
}  // namespace annual

namespace annual {

// One spouse as the shared steps see it. The members carry the registered
// spouse's names; for the spouse they are bound to her twins (N150 to N170,
// Hutar136 to Hutar137, HUTAR_045 to HUTAR_086, and so on).
struct SpouseSide {
    bool registered;

    // ---- input lines, read afresh at every step ----
    const int32_t& N150;       // business or profession (N170)
    const int32_t& N158;       // salary (N172)
    const int32_t& N068;       // shift work in industry (N069)
    const int32_t& N136;       // self-employed study fund (N137)
    const int32_t& N218;       // salary with an employer's study fund (N219)
    const int32_t& N116;       // investment in oil (N117)
    const int32_t& N005;       // research and development (N006)
    const int32_t& N118;       // investment in films (N119)
    const int32_t& N112;       // disability insurance as self-employed (N113)
    const int32_t& N206;       // disability insurance as an employee (N207)
    const int32_t& N135;       // comprehensive pension fund as self-employed (N180)
    const int32_t& N244;       // insured income (N245)
    const int32_t& N030;       // national insurance as self-employed (N089)
    const int32_t& N248;       // employer's and employee's pension deposits (N249)
    const int32_t& N036;       // life insurance (N081)
    const int32_t& N140;       // survivors'-pension insurance (N240)
    const int32_t& N045;       // pension as an employee member (N086)
    const int32_t& N268;       // pension as a self-employed member (N269)
    const int32_t& N132;       // a family member kept in an institution (N232)
    const int32_t& N037;       // donations (N237)
    const int32_t& N143;       // donations in memory of a fallen soldier (N144)
    const int32_t& Acherim;    // other credits (AcherimF)
    const int32_t& N093;       // settlement area (N193)
    const int32_t& N093Month;  // months of residence (N193Month)
    const int32_t& N093Rate;   // the settlement's rate (N193Rate)
    const plat::Date& BirthDate;
    // The salary ceiling of steps 4 and 5 of the deposit rules.
    int32_t depositCeiling;

    // ---- result-page members ----
    int32_t& chN201;  // CHachnasot N201..N205, RealiM (N301..N305, RealiF)
    int32_t& chN202;
    int32_t& chN204;
    int32_t& chN205;
    int32_t& chReali;
    int32_t& chN213A;      // N313A
    int32_t& chN214A;      // N314A
    int32_t& chAcheretB1;  // AcheretMB1 (AcheretFB1)
    int32_t& N112S;        // CNikuim N113S
    int32_t& N112H;        // CNikuim N113H
    std::array<int32_t*, 8> SUM;  // CHishuv MSUM_1..7 (FSUM_1..7); index 0 unused
    int32_t& HUTAR_045;  // CZikuim HUTAR_086
    int32_t& HUTAR_036;  // HUTAR_081
    int32_t& HUTAR_132;  // HUTAR_232
    int32_t& HUTAR_037;  // HUTAR_237
    int32_t& HUTAR_143;  // HUTAR_144
    int32_t& HUTAR_Acherim;
    int32_t& HUTAR_Mishmarot;
    int32_t& HUTAR_093;  // HUTAR_193
    int32_t& czAcherim;  // CZikuim AcherimM (AcherimF)
    int32_t& czN093;     // CZikuim N093 (N193)
    int32_t& RATE_093;   // RATE_193
    double& ZIKUY_023;   // the dependants' credit set against the institution (ZIKUY_131)

    // ---- working values ----
    int32_t& Exertion;
    int32_t& OtherLines;
    int32_t& SumAcheretLow;
    int32_t& SumAcheretHigh;
    int32_t& Gross;
    int32_t& Hutar136;
    int32_t& Hutar116;
    int32_t& Hutar005;
    int32_t& Hutar118;
    int32_t& Hutar135;
    int32_t& Hutar030;
    int32_t& HutarKupaA;
    int32_t& HutarKupaB;
    int32_t& AfterStudyFund;
    int32_t& NikuimSub;
    int32_t& AfterDeduct;
    int32_t& PensionBase;
    int32_t& SalaryPart;
    int32_t& BusinessPart;
    int32_t& UninsuredSalary;
    int32_t& NikuimPart;
    int32_t& AfterPart;
    int32_t& SachNikuim;
    int32_t& Taxable;
    int32_t& Sum213B;
    int32_t& Sum214B;
    int32_t& SumAcheretB;
    int32_t& HachnasaYegia;
    int32_t& HachnasaRechush;
    int32_t& Hefsed;
    int32_t& Sum214;
    int32_t& Sum211;
    int32_t& Sum228;
    int32_t& Sum257;
    int32_t& Sum241;
    int32_t& Sum212;
    int32_t& Sum213;
    int32_t& Sum217;
    int32_t& Sum226;
    int32_t& Sum242;
    int32_t& SumAcheret;
    int32_t& SumInfla;
    std::array<int32_t*, 14> NetRows;  // after-values of set-off rows 1..13; index 0 unused
    int32_t& KizuzRechush;
    int32_t& KizuzYegia;
    int32_t& ChayavRechush;
    int32_t& ChayavYegia;
    int32_t& NikuyYitra;
};

}  // namespace annual
