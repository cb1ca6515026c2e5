// Helpers shared by the stages: the checked whole-shekel arithmetic of the
// engines, and the view of one spouse through which the twin stages of the
// registered spouse and of the spouse run the same steps.
#pragma once

#include <array>
#include <cstdint>

#include "multiyear/calc/mdlCalc.h"
#include "platform/value/value.h"
#include "taxreturn/calc/Arithmetic.h"

namespace multiyear {

// The checked whole-shekel arithmetic of the engines, which every stage uses
// unqualified.
namespace calc = taxreturn::calc;
using namespace taxreturn::calc;

// One spouse as the shared steps see it; the members carry the registered
// spouse's names and are bound to the spouse's twins for her stage.
struct mdlCalc::Side {
    bool registered;
    SpouseStage& w;
    int32_t& YegiaTTL;
    // Result page 2: the regular-rate property lines and the parts of the
    // limited-rate incomes taxed at the regular rates.
    int32_t& chN201;
    int32_t& chN202;
    int32_t& chN204;
    int32_t& chN205;
    int32_t& chReali;
    int32_t& chN210A;
    int32_t& chN213A;
    int32_t& chN214A;
    int32_t& chAcheretB1;
    // The special-rate incomes of the pass.
    int32_t& SumN210;
    int32_t& SumN211;
    int32_t& SumN212;
    int32_t& SumN213;
    int32_t& SumN214;
    int32_t& SumN215;
    int32_t& SumN208;
    int32_t& SumN216;
    int32_t& SumN217;
    int32_t& SumAcheret;
    int32_t& SumInfla;
    // Input lines, read afresh at every step.
    const int32_t& N150;  // business (N170)
    const int32_t& N158;  // salary (N172)
    const int32_t& N068;  // shift work (N069)
    const int32_t& N136;  // study fund (N137)
    const int32_t& N218;  // salary with an employer's study fund (N219)
    const int32_t& N031;  // provident fund (N084)
    const int32_t& N035;  // pension fund (N080)
    const int32_t& N135;  // comprehensive pension (N180)
    const int32_t& N030;  // national insurance as self-employed (N089)
    const int32_t& N005;  // research and development (N006)
    const int32_t& N116;  // oil (N117)
    const int32_t& N118;  // films (N119)
    const int32_t& N016;  // salary without social provisions (N017)
    const plat::Date& BirthDate;
    // Result page 4: the income of brackets 1, 2, 2A, 2B, 3, 4, 4A, 5.
    std::array<int32_t*, 8> SUM;
};

}  // namespace multiyear
