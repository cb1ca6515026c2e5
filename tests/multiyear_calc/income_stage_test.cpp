// The income stage of a 1999-2003 return worked by hand with each year's own
// constants: the study fund, research and development, oil and films, the
// provident and pension deposits of the self-employed with the rule from 50,
// the national-insurance deduction, the limited-rate incomes taken at the
// regular rates, the other income by its rate, and losses.
#include <gtest/gtest.h>

#include "tests/multiyear_calc/calc_fixture.h"

namespace multiyear::calctest {
namespace {

using plat::Date;
using plat::DateSerial;

// Study fund as self-employed (line 35). The base is the year's ceiling less
// the salary for which an employer paid in, at least 0, and never above the
// business income; allowed: deposit less 2.5 % of the base, at most 4.5 % of it.
TEST(IncomeStage, StudyFundWithinTheBaseOfBusinessIncome) {
    struct Case { int32_t year, N150, N158, N218, N136, allowed; };
    const Case cases[] = {
        // 2001, ceiling 199000: base = business income 100000;
        // 5000 - 2500 = 2500 against 4500.
        {2001, 100000, 0, 0, 5000, 2500},
        // 2003, ceiling 215000: base 215000 - 100000 = 115000 (income 300000 is more);
        // 9000 - 2875 = 6125 against 115000 x 4.5 % = 5175.
        {2003, 300000, 0, 100000, 9000, 5175},
        // 1999, ceiling 196000: base 196000; 20000 - 4900 = 15100 against 8820.
        {1999, 300000, 0, 0, 20000, 8820},
        // A business loss makes the base -10000: 4.5 % of it is -450, so nothing.
        {2003, -10000, 50000, 0, 5000, 0},
        // Salary with the employer's deposits at the ceiling: base 0, nothing.
        {1999, 250000, 0, 196000, 5000, 0},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        r.singleMan();
        r.y().N150 = c.N150;
        r.y().N158 = c.N158;
        r.n().N218 = c.N218;
        r.n().N136 = c.N136;
        r.compute();
        EXPECT_EQ(r.s().M.HutarN136, c.allowed) << c.year << " " << c.N150;
        EXPECT_EQ(r.out.Nikuim().N136H, c.allowed) << c.year << " " << c.N150;
        EXPECT_EQ(r.out.Nikuim().N136S, c.N136) << c.year;
    }
}

// Oil in full; research up to 40 % of the base (total income less study fund
// and oil); films up to 45 % of the base less the research allowed.
TEST(IncomeStage, ResearchOilAndFilmLimits) {
    struct Case { int32_t year, N150, N116, N005, N118, oil, research, film; };
    const Case cases[] = {
        // base 100000: research 40000 of 50000; films 45000 - 40000 = 5000 of 10000.
        {2003, 100000, 0, 50000, 10000, 0, 40000, 5000},
        // research 10000 in full; films 45000 - 10000 = 35000 of 50000.
        {2000, 100000, 0, 10000, 50000, 0, 10000, 35000},
        // oil 20000 first: base 80000; research 32000; films 36000 - 32000 = 4000.
        {2003, 100000, 20000, 50000, 50000, 20000, 32000, 4000},
        // films alone: 45000 allowed, 30000 deposited.
        {2001, 100000, 0, 0, 30000, 0, 0, 30000},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        r.singleMan();
        r.y().N150 = c.N150;
        r.n().N116 = c.N116;
        r.n().N005 = c.N005;
        r.n().N118 = c.N118;
        r.compute();
        const auto& cn = r.out.Nikuim();
        EXPECT_EQ(cn.N116H, c.oil) << c.year << " " << c.N005;
        EXPECT_EQ(cn.N005H, c.research) << c.year << " " << c.N005;
        EXPECT_EQ(cn.N118H, c.film) << c.year << " " << c.N005;
        EXPECT_EQ(r.s().M.BasisNikuy, c.N150 - c.N116) << c.year;
        EXPECT_EQ(r.s().M.HachnasaNeto, c.N150 - c.oil - c.research - c.film) << c.year;
    }
}

// Provident (line 37), pension (38) and comprehensive pension (39) deposits
// as a self-employed member. 2003: entitling ceiling 121200, so 4 % 4848,
// 5 % 6060, 7 % 8484, 12 % 14544, 16 % 19392, and the rule from 50 holds for
// a birth up to 1952 or on 1 January 1953. 2000: ceiling 111600, so 4 % 4464,
// 7 % 7812, 12 % 13392, 16 % 17856; the rule for a birth up to 1949 or on
// 1 January 1950. With business income only the non-salary part is the whole
// entitling income and the shares are the whole 7, 12 and 16 % figures.
TEST(IncomeStage, ProvidentAndPensionDepositsWithTheRuleFromFifty) {
    const Date none{};
    struct Case { int32_t year; Date birth; int32_t N150, N158, N016, N031, N035, N135, provident, pension, comprehensive; };
    const Case cases[] = {
        // Provident only, income 60000: under 50, 7 % = 4200.
        {2003, none, 60000, 0, 0, 10000, 0, 0, 4200, 0, 0},
        // From 50: 10.5 % = 6300, within the share of 7 % of the ceiling (8484).
        {2003, DateSerial(1952, 6, 15), 60000, 0, 0, 10000, 0, 0, 6300, 0, 0},
        {2003, DateSerial(1953, 1, 1), 60000, 0, 0, 10000, 0, 0, 6300, 0, 0},
        {2003, DateSerial(1953, 1, 2), 60000, 0, 0, 10000, 0, 0, 4200, 0, 0},
        {2000, DateSerial(1949, 3, 1), 60000, 0, 0, 10000, 0, 0, 6300, 0, 0},
        {2000, DateSerial(1950, 1, 1), 60000, 0, 0, 10000, 0, 0, 6300, 0, 0},
        {2000, none, 60000, 0, 0, 10000, 0, 0, 4200, 0, 0},
        // Salary 40000 without social benefits beside business income 60000:
        // under 50: 60000 x 7 % + 40000 x 5 % = 6200; from 50: 6300 + 3000 = 9300,
        // capped at 0.6 x 8484 + 0.4 x 6060 = 7514.4 -> 7514.
        {2003, none, 60000, 40000, 40000, 20000, 0, 0, 6200, 0, 0},
        {2003, DateSerial(1950, 5, 5), 60000, 40000, 40000, 20000, 0, 0, 7514, 0, 0},
        // Pension fund 20000 on income 100000, under 50: 16 % - 12 % = 4000,
        // and the unused provident room 7000 - 0: 11000.
        {2003, none, 100000, 0, 0, 0, 20000, 0, 0, 11000, 0},
        // From 50: 21.5 % = 21500 capped at 19392, less min(15500, 14544): 4848,
        // at most 4848; and the room 8484 - 0: 13332.
        {2003, DateSerial(1940, 1, 1), 100000, 0, 0, 0, 20000, 0, 0, 13332, 0},
        // 2000 from 50: 21500 capped at 17856 less 13392 = 4464; room 10500
        // capped at 7812: 12276. Under 50: 4000 + 7000 = 11000.
        {2000, DateSerial(1945, 7, 1), 100000, 0, 0, 0, 20000, 0, 0, 12276, 0},
        {2000, none, 100000, 0, 0, 0, 20000, 0, 0, 11000, 0},
        // Comprehensive pension 20000, under 50: the provident room 7000 and
        // 16000 - 12000 = 4000: 11000.
        {2003, none, 100000, 0, 0, 0, 0, 20000, 0, 0, 11000},
        // From 50: the room 8484 and 19392 - 14544 = 4848: 13332.
        {2003, DateSerial(1952, 12, 31), 100000, 0, 0, 0, 0, 20000, 0, 0, 13332},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        r.singleMan();
        r.p().BirthDateM = c.birth;
        r.y().N150 = c.N150;
        r.y().N158 = c.N158;
        r.n().N016 = c.N016;
        r.n().N031 = c.N031;
        r.n().N035 = c.N035;
        r.n().N135 = c.N135;
        r.compute();
        const auto& cn = r.out.Nikuim();
        const std::string at = std::to_string(c.year) + " " + (c.birth.isNone() ? "-" : plat::format(c.birth)) +
                               " " + std::to_string(c.N031) + "/" + std::to_string(c.N035) + "/" +
                               std::to_string(c.N135);
        EXPECT_EQ(cn.N031H, c.provident) << at;
        EXPECT_EQ(cn.N035H, c.pension) << at;
        EXPECT_EQ(cn.N135H, c.comprehensive) << at;
    }
}

// Line 40: 52 % of the national insurance paid as self-employed, within what
// the other deductions leave of the total income.
TEST(IncomeStage, NationalInsuranceDeductionIsFiftyTwoPercent) {
    struct Case { int32_t year, N150, N031, N030, allowed, taxable; };
    const Case cases[] = {
        // 10000 x 0.52 = 5200; taxable 100000 - 5200.
        {2003, 100000, 0, 10000, 5200, 94800},
        // 20000 x 0.52 = 10400, but only 5000 of income: 5000, taxable 0.
        {2001, 5000, 0, 20000, 5000, 0},
        // 1999: provident 7 % of 100000 = 7000 first; 30000 x 0.52 = 15600
        // within 93000; taxable 100000 - 22600 = 77400.
        {1999, 100000, 10000, 30000, 15600, 77400},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        r.singleMan();
        r.y().N150 = c.N150;
        r.n().N031 = c.N031;
        r.n().N030 = c.N030;
        r.compute();
        EXPECT_EQ(r.out.Nikuim().N030H, c.allowed) << c.year;
        EXPECT_EQ(r.s().M.HachnasaChayevet, c.taxable) << c.year;
    }
}

// What exertion and regular property income leave under SUM3 takes codes
// 210, 213 and 214, in that order, at the regular rates; the incomes page
// counts those parts in the total. 2001: SUM3 123000; 2003: SUM3 135600.
TEST(IncomeStage, LimitedRateIncomesUnderTheThirdBracket) {
    struct Case { int32_t year, N158, N201, N210, N213, N214, a210, a213, a214, total; };
    const Case cases[] = {
        // room 123000 - 100000 = 23000: 10000 of 210, 10000 of 213, 3000 of 214.
        {2001, 100000, 0, 10000, 10000, 10000, 10000, 10000, 3000, 123000},
        // room 135600 - 10000 - 120000 = 5600, all from 210.
        {2003, 120000, 10000, 20000, 0, 5000, 5600, 0, 0, 135600},
        // exertion at SUM3 leaves no room.
        {2003, 135600, 0, 5000, 5000, 5000, 0, 0, 0, 135600},
        // room 23000 goes to 214 alone: all 20000 of it.
        {2001, 100000, 0, 0, 0, 20000, 0, 0, 20000, 120000},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        r.singleMan();
        r.y().N158 = c.N158;
        r.r().N201 = c.N201;
        r.r().N210 = c.N210;
        r.r().N213 = c.N213;
        r.r().N214 = c.N214;
        r.compute();
        const auto& ch = r.out.Hachnasot();
        EXPECT_EQ(ch.N210A, c.a210) << c.year << " " << c.N158;
        EXPECT_EQ(ch.N213A, c.a213) << c.year << " " << c.N158;
        EXPECT_EQ(ch.N214A, c.a214) << c.year << " " << c.N158;
        EXPECT_EQ(r.me().N210B, c.N210 - c.a210) << c.year;
        EXPECT_EQ(r.me().N213B, c.N213 - c.a213) << c.year;
        EXPECT_EQ(r.me().N214B, c.N214 - c.a214) << c.year;
        // Incomes page: exertion, property and the parts at the regular rates.
        EXPECT_EQ(ch.TTLM, c.total) << c.year << " " << c.N158;
    }
}

// The other income of line 23: at a rate up to 30 % it stays in the group of
// the lower rates; above 30 % the part under the ceiling is taxed at the
// regular rates, the ceiling being SUM4 above 45 % and SUM3 up to 45 %.
// 2003: SUM3 135600, SUM4 241200; 2001: SUM3 123000, SUM4 222960.
TEST(IncomeStage, OtherIncomeByItsRate) {
    struct Case { int32_t year, rate, N158, N210, other, to30, over30, regular, a210; };
    const Case cases[] = {
        // 46 %: 241200 - 150000 = 91200 at the regular rates, 8800 at 46 %.
        {2003, 46, 150000, 0, 100000, 0, 100000, 91200, 0},
        // 45 %: the ceiling is SUM3, already passed: all 100000 at 45 %.
        {2003, 45, 150000, 0, 100000, 0, 100000, 0, 0},
        // 30 %: the lower group, nothing at the regular rates.
        {2003, 30, 100000, 0, 10000, 10000, 0, 0, 0},
        // 31 %: 135600 - 100000 = 35600 of room, all 10000 at the regular rates.
        {2003, 31, 100000, 0, 10000, 0, 10000, 10000, 0},
        // 50 % in 2001: 210 takes 23000 of the room first; then
        // 222960 - 100000 - 23000 = 99960 of the other income.
        {2001, 50, 100000, 30000, 200000, 0, 200000, 99960, 23000},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        r.singleMan();
        r.r().AcheretRate = c.rate;
        r.y().N158 = c.N158;
        r.r().N210 = c.N210;
        r.r().AcheretM = c.other;
        r.compute();
        const auto& M = r.s().M;
        EXPECT_EQ(M.AcheretTo30, c.to30) << c.year << " " << c.rate;
        EXPECT_EQ(M.AcheretOver30, c.over30) << c.year << " " << c.rate;
        EXPECT_EQ(r.out.Hachnasot().AcheretMB1, c.regular) << c.year << " " << c.rate;
        EXPECT_EQ(M.AcheretB2, c.over30 - c.regular) << c.year << " " << c.rate;
        EXPECT_EQ(r.out.Hachnasot().N210A, c.a210) << c.year << " " << c.rate;
        EXPECT_EQ(r.s().TikraAcheret, c.rate > 45 ? (c.year == 2003 ? 241200 : 222960)
                                                  : (c.year == 2003 ? 135600 : 123000))
            << c.year << " " << c.rate;
    }
}

// A loss from exertion is set off first against the property income; what
// is left over goes against the special-rate incomes.
TEST(IncomeStage, LossesAgainstPropertyThenTheSpecialRates) {
    struct Case { int32_t year, N150, N201, N211, loss, property, net211, tax211, bracket3; };
    const Case cases[] = {
        // -30000 against 20000 of rent: loss 10000, against 15000 of code 211
        // (15 %): 5000 left, tax 750.
        {2003, -30000, 20000, 15000, 10000, 0, 5000, 750, 0},
        // 2000: -10000 against 30000: 20000 of property income from bracket 3.
        {2000, -10000, 30000, 0, 0, 20000, 0, 0, 20000},
        // -50000 against 10000: a loss of 40000 and nothing to tax.
        {2003, -50000, 10000, 0, 40000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Return r(c.year);
        r.singleMan();
        r.y().N150 = c.N150;
        r.r().N201 = c.N201;
        r.r().N211 = c.N211;
        r.compute();
        const auto& M = r.s().M;
        EXPECT_EQ(M.Hefsed, c.loss) << c.year << " " << c.N150;
        EXPECT_EQ(M.YegiaMadregot, 0) << c.year << " " << c.N150;
        EXPECT_EQ(M.RechushMadregot, c.property) << c.year << " " << c.N150;
        EXPECT_EQ(r.me().NET_211, c.net211) << c.year;
        if (c.N211) {
            EXPECT_EQ(r.me().RATE_211, 15) << c.year;
        }
        EXPECT_EQ(r.me().MAS_211, c.tax211) << c.year;
        EXPECT_EQ(r.hishuv().MSUM_3, c.bracket3) << c.year;
        EXPECT_EQ(r.hishuv().MMAS_3, c.bracket3 * 3 / 10) << c.year;  // 30 % in 2000
    }
}

// The spouse's own stage when the couple is assessed separately, 2001: her
// business income 100000 and 30000 of code 310. Study fund: base 100000,
// 5000 - 2500 = 2500. Entitling income 130000 - 2500 capped at 111600, all of
// it non-salary: provident 7 % = 7812 of 10000. National insurance
// 10000 x 0.52 = 5200. Taxable 130000 - 2500 - 7812 - 5200 = 114488. Room
// under SUM3 123000 - 100000 = 23000 of the 30000 at the regular rates.
TEST(IncomeStage, TheSpousesStageWhenAssessedSeparately) {
    Return r(2001);
    r.couple();
    r.y().N158 = 100000;
    r.y().N170 = 100000;
    r.r().N310 = 30000;
    r.n().N137 = 5000;
    r.n().N084 = 10000;
    r.n().N089 = 10000;
    r.compute();
    ASSERT_EQ(r.s().CalcMode, 2);
    const auto& cn = r.out.Nikuim();
    EXPECT_EQ(cn.N137H, 2500);
    EXPECT_EQ(cn.N084H, 7812);
    EXPECT_EQ(cn.N089H, 5200);
    EXPECT_EQ(r.s().F.HachnasaChayevet, 114488);
    EXPECT_EQ(r.out.Hachnasot().N310A, 23000);
    EXPECT_EQ(r.me().N310B, 7000);
    EXPECT_EQ(r.out.Hachnasot().TTLF, 123000);
    // None of it on his side.
    EXPECT_EQ(cn.N136H, 0);
    EXPECT_EQ(cn.N031H, 0);
    EXPECT_EQ(r.s().M.HachnasaChayevet, 100000);
}

}  // namespace
}  // namespace multiyear::calctest
