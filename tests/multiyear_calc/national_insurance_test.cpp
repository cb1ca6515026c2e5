// The national-insurance estimate of whole 1999-2003 returns worked by hand
// with the year's constants: the rates at pension age, the choice of what is
// charged (self-employed, not employed, both or neither), the couple's joint
// property lines, and a registered woman taking the woman's rules.
//
// Constants used. 1999: maximum 287088, reduced band to 35886, full band from
// 36953, divisor 1.050024 after adding 727.76808, rates 8.82 % and 14.42 %,
// at pension age 0.33 % and 0.53 %; men from a birth before 1934.
// 2001: maximum 417840, band 41784, self-employed full band from 43027 with
// (A + 847.37952) / 1.050024, reduced divisor 1.029744, minimum 20892; not
// employed from 42786 with (H + 1258.0326) / 1.05408, reduced divisor
// 1.023972, minimum 12540; rates 8.82 / 14.42 % and 9.41 / 15.2 %.
// 2003: as 2001 but self-employed from 43249, divisor 1.055224, rates 9.82 %
// and 15.42 %, at pension age 0.39 % and 0.64 %; men from a birth before
// 1938, women before 1943. No reduction applies below four fifths of the
// maximum (334272), which no case here reaches.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/multiyear_calc/calc_fixture.h"

namespace multiyear::calctest {
namespace {

using plat::Date;
using plat::DateSerial;

// MUF, RAG, TTL, reduced-rate, full-rate and total contribution of one part.
using Part = std::array<int32_t, 6>;

Part azmaiM(const taxreturn::CBL& b) {
    return {b.BLM_AZMAI_MUF, b.BLM_AZMAI_RAG, b.BLM_AZMAI_TTL, b.BLM_AZMAI_0613, b.BLM_AZMAI_1236, b.BLM_AZMAI_TASH};
}
Part heinoM(const taxreturn::CBL& b) {
    return {b.BLM_HEINO_MUF, b.BLM_HEINO_RAG, b.BLM_HEINO_TTL, b.BLM_HEINO_0700, b.BLM_HEINO_1550, b.BLM_HEINO_TASH};
}
Part azmaiF(const taxreturn::CBL& b) {
    return {b.BLF_AZMAI_MUF, b.BLF_AZMAI_RAG, b.BLF_AZMAI_TTL, b.BLF_AZMAI_0613, b.BLF_AZMAI_1236, b.BLF_AZMAI_TASH};
}

// A man with business income 100000 and no deductions.
// 2003: (100000 + 847.37952) / 1.055224 = 95569.64: 41784 reduced and
// 53785.64 -> 53786 full; 41784 x 9.82 % = 4103.19 -> 4103, 53786 x 15.42 % =
// 8293.80 -> 8294; at pension age 41784 x 0.39 % = 162.96 -> 163 and
// 53786 x 0.64 % = 344.23 -> 344.
// 1999: (100000 + 727.76808) / 1.050024 = 95929.02: 35886 and 60043;
// 35886 x 8.82 % = 3165.15 -> 3165, 60043 x 14.42 % = 8658.20 -> 8658; at
// pension age 35886 x 0.33 % = 118.42 -> 118, 60043 x 0.53 % = 318.23 -> 318.
TEST(NationalInsuranceEstimate, PensionAgeChangesOnlyTheRates) {
    struct Case { int32_t year; Date birth; Part azmai; };
    const Case cases[] = {
        {2003, DateSerial(1938, 1, 1), {41784, 53786, 95570, 4103, 8294, 12397}},
        {2003, DateSerial(1937, 12, 31), {41784, 53786, 95570, 163, 344, 507}},
        {2003, Date{}, {41784, 53786, 95570, 4103, 8294, 12397}},
        {1999, DateSerial(1934, 6, 1), {35886, 60043, 95929, 3165, 8658, 11823}},
        {1999, DateSerial(1933, 6, 1), {35886, 60043, 95929, 118, 318, 436}},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        r.singleMan();
        r.p().BirthDateM = c.birth;
        r.y().N150 = 100000;
        r.compute();
        const auto& b = r.bl();
        EXPECT_EQ(b.BLM_AZMAI, 100000);
        EXPECT_EQ(azmaiM(b), c.azmai) << c.year << " " << plat::format(c.birth);
        EXPECT_EQ(heinoM(b), Part{}) << c.year;
        EXPECT_EQ(b.BLM_TOTAL_TTL, c.azmai[2]) << c.year;
        EXPECT_EQ(b.BLM_TOTAL_TASH, c.azmai[5]) << c.year;
    }
}

// Which capacity is charged, 2001, a man of working age.
TEST(NationalInsuranceEstimate, WhatIsChargedByTheIncomesThereAre) {
    struct Case {
        const char* what;
        int32_t N150, N158, N201, N031;
        Part azmai, heino;
    };
    const Case cases[] = {
        // Wages beside business income: only the business income, the room
        // 417840 - 30000; (60000 + 847.37952) / 1.050024 = 57948.6: 41784 and
        // 16164.6 -> 16165; 3685.35 -> 3685 and 2330.99 -> 2331. The rent is not charged.
        {"business income and wages", 60000, 30000, 200000, 0,
         {41784, 16165, 57949, 3685, 2331, 6016}, {}},
        // Business income and a larger rent, no wages: both. The business
        // income keeps the deduction: 30000 / 1.029744 = 29133.45, above the
        // minimum, 29133 x 8.82 % = 2569.53 -> 2570. The provident deduction
        // (7 % of the entitling 111600 = 7812, of 5000 paid: 5000) comes off the
        // rent: 95000; the room 417840 - 29133.45 -> 388707;
        // (95000 + 1258.0326) / 1.05408 = 91319.48: 41784 and 49535;
        // 41784 x 9.41 % = 3931.87 -> 3932, 49535 x 15.2 % = 7529.32 -> 7529.
        {"business income below a rent", 30000, 0, 100000, 5000,
         {29133, 0, 29133, 2570, 0, 2570}, {41784, 49535, 91319, 3932, 7529, 11461}},
        // Business income alone, less the provident deduction (7000 of 100000,
        // 5000 paid): (95000 + 847.37952) / 1.050024 = 91281.0: 41784 and 49497;
        // 49497 x 14.42 % = 7137.47 -> 7137.
        {"business income alone", 100000, 0, 0, 5000,
         {41784, 49497, 91281, 3685, 7137, 10822}, {}},
        // Wages at least the rent: nothing.
        {"wages above the rent", 0, 100000, 50000, 0, {}, {}},
        // Wages below the rent: the rent as not employed, room 397840;
        // (60000 + 1258.0326) / 1.05408 = 58114.8: 41784 and 16331;
        // 16330.8 -> 16331 x 15.2 % = 2482.31 -> 2482.
        {"wages below the rent", 0, 20000, 60000, 0, {}, {41784, 16331, 58115, 3932, 2482, 6414}},
        // Rent alone, in the reduced band: 30000 / 1.023972 = 29297.67 -> 29298;
        // x 9.41 % = 2756.94 -> 2757.
        {"rent alone", 0, 0, 30000, 0, {}, {29298, 0, 29298, 2757, 0, 2757}},
        // Business income of 10000, not above the not-employed minimum 12540:
        // taken as property income, charged on the minimum: 12540 x 9.41 % =
        // 1180.01 -> 1180.
        {"small business income", 10000, 0, 0, 0, {}, {12540, 0, 12540, 1180, 0, 1180}},
        // Wages at the maximum leave no room, not even for the minimum.
        {"wages at the maximum", 30000, 417840, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        Return r(2001);
        r.singleMan();
        r.y().N150 = c.N150;
        r.y().N158 = c.N158;
        r.r().N201 = c.N201;
        r.n().N031 = c.N031;
        r.compute();
        const auto& b = r.bl();
        EXPECT_EQ(b.BLM_AZMAI, c.N150) << c.what;
        EXPECT_EQ(b.BLM_HEINO, c.N201) << c.what;
        EXPECT_EQ(azmaiM(b), c.azmai) << c.what;
        EXPECT_EQ(heinoM(b), c.heino) << c.what;
        EXPECT_EQ(b.BLM_TOTAL_TTL, c.azmai[2] + c.heino[2]) << c.what;
        EXPECT_EQ(b.BLM_TOTAL_TASH, c.azmai[5] + c.heino[5]) << c.what;
    }
}

// The couple's joint property lines count with the spouse of the larger
// exertion income, the registered spouse on a tie.
TEST(NationalInsuranceEstimate, JointPropertyGoesWithTheLargerExertionIncome) {
    struct Case { int32_t his, hers, heinoM, heinoF; };
    for (const Case& c : {Case{100000, 120000, 0, 30000}, Case{100000, 100000, 30000, 0},
                          Case{120000, 100000, 30000, 0}}) {
        Return r(2003);
        r.couple();
        r.y().N158 = c.his;
        r.y().N172 = c.hers;
        r.r().N059 = 30000;
        r.compute();
        EXPECT_EQ(r.bl().BLM_HEINO, c.heinoM) << c.his << "/" << c.hers;
        EXPECT_EQ(r.bl().BLF_HEINO, c.heinoF) << c.his << "/" << c.hers;
    }
}

// A married registered woman is estimated as a woman, her husband as a man:
// both born in 1942, each with business income 100000 in 2003, she is of
// pension age (before 1943) and he is not (before 1938). The figures are
// those of the first test.
TEST(NationalInsuranceEstimate, ARegisteredWomanTakesTheWomansRules) {
    const Part working{41784, 53786, 95570, 4103, 8294, 12397};
    const Part pension{41784, 53786, 95570, 163, 344, 507};
    for (bool woman : {true, false}) {
        Return r(2003);
        r.couple();
        r.p().isFemale = woman;
        r.p().BirthDateM = DateSerial(1942, 3, 1);
        r.p().BirthDateF = DateSerial(1942, 3, 1);
        r.y().N150 = 100000;
        r.y().N170 = 100000;
        r.compute();
        EXPECT_EQ(azmaiM(r.bl()), woman ? pension : working) << woman;
        EXPECT_EQ(azmaiF(r.bl()), woman ? working : pension) << woman;
    }
}

// A married registered woman with rent only is not charged; her husband with
// rent only is. 2003: 30000 / 1.023972 = 29297.67 -> 29298, x 9.41 % -> 2757.
TEST(NationalInsuranceEstimate, OnlyTheWomanWithoutWorkIsExempt) {
    Return r(2003);
    r.couple();
    r.p().isFemale = true;
    r.r().N201 = 30000;
    r.r().N301 = 30000;
    r.compute();
    const auto& b = r.bl();
    EXPECT_EQ(b.BLM_HEINO, 30000);
    EXPECT_EQ(heinoM(b), Part{});
    EXPECT_EQ(b.BLF_HEINO, 30000);
    EXPECT_EQ((Part{b.BLF_HEINO_MUF, b.BLF_HEINO_RAG, b.BLF_HEINO_TTL, b.BLF_HEINO_0700, b.BLF_HEINO_1550,
                    b.BLF_HEINO_TASH}),
              (Part{29298, 0, 29298, 2757, 0, 2757}));
}

}  // namespace
}  // namespace multiyear::calctest
