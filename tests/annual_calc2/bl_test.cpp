// The national-insurance and health estimate of each spouse: which estimate
// applies, the grossed-up bases in the two bands, the ceiling, the floors and
// the pensioner's rates.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/annual_calc2/calc2_fixture.h"

namespace annual::calc2test {
namespace {

using plat::DateSerial;

struct Bands {
    int32_t ttl, muf, rag, reduced, regular, tash;
};

Bands azmaiM(const CBL& b) {
    return {b.BLM_AZMAI_TTL, b.BLM_AZMAI_MUF, b.BLM_AZMAI_RAG, b.BLM_AZMAI_0613, b.BLM_AZMAI_1236,
            b.BLM_AZMAI_TASH};
}
Bands heinoM(const CBL& b) {
    return {b.BLM_HEINO_TTL, b.BLM_HEINO_MUF, b.BLM_HEINO_RAG, b.BLM_HEINO_0700, b.BLM_HEINO_1550,
            b.BLM_HEINO_TASH};
}

void expectBands(const Bands& got, const Bands& want, const std::string& what) {
    EXPECT_EQ(got.ttl, want.ttl) << what;
    EXPECT_EQ(got.muf, want.muf) << what;
    EXPECT_EQ(got.rag, want.rag) << what;
    EXPECT_EQ(got.reduced, want.reduced) << what;
    EXPECT_EQ(got.regular, want.regular) << what;
    EXPECT_EQ(got.tash, want.tash) << what;
}

TEST(NationalInsurance, EstimatesOfTheRegisteredSpouse) {
    const struct {
        const char* what;
        int32_t business, salary, property, deposits;
        int birthYear;
        Bands azmai, heino;
    } cases[] = {
        {"business 100,000", 100000, 0, 0, 0, 0,
         {95570, 73966, 21604, 4416, 3852, 8268}, {}},
        {"business 150,000", 150000, 0, 0, 0, 0,
         {142953, 73966, 68987, 4416, 12300, 16716}, {}},
        {"small business raised to the minimum", 25000, 0, 0, 0, 0,
         {30819, 30819, 0, 1840, 0, 1840}, {}},
        {"salary above the ceiling leaves no room", 100000, 600000, 0, 0, 0, {}, {}},
        {"salary leaves little room", 100000, 500000, 0, 0, 0,
         {26680, 26680, 0, 1593, 0, 1593}, {}},
        {"salary only", 0, 200000, 30000, 0, 0, {}, {}},
        {"small business joins the property income", 15000, 0, 100000, 5000, 0, {},
         {105550, 73966, 31584, 7108, 3790, 10898}},
        {"property above the business: both estimates", 30000, 0, 100000, 2000, 0,
         {30819, 30819, 0, 1840, 0, 1840}, {94166, 73966, 20200, 7108, 2424, 9532}},
        {"a man above the age limit", 100000, 0, 0, 0, 1953,
         {95570, 73966, 21604, 126, 169, 295}, {}},
        {"a man at the age limit", 100000, 0, 0, 0, 1954,
         {95570, 73966, 21604, 4416, 3852, 8268}, {}},
    };
    for (const auto& c : cases) {
        Return r;
        r.y().N150 = c.business;
        r.y().N158 = c.salary;
        r.y().N201 = c.property;
        r.s().Hutar135 = c.deposits;
        if (c.birthYear) r.p().BirthDateM = DateSerial(c.birthYear, 6, 1);
        r.calc.CalcBLM();
        const auto& b = r.bl();
        EXPECT_EQ(b.BLM_AZMAI, c.business) << c.what;
        expectBands(azmaiM(b), c.azmai, c.what);
        expectBands(heinoM(b), c.heino, c.what);
        EXPECT_EQ(b.BLM_TOTAL_TTL, c.azmai.ttl + c.heino.ttl) << c.what;
        EXPECT_EQ(b.BLM_TOTAL_TASH, c.azmai.tash + c.heino.tash) << c.what;
    }
}

// Between the income where the regular band starts and the incomes where the
// base reaches the reduced band's width, the grossed-up base of both bands is
// below the reduced-band base: the base is the larger one, all of it in the
// reduced band.
TEST(NationalInsurance, JustAboveTheRegularBandTheReducedBaseHolds) {
    const struct {
        const char* what;
        int32_t business, property;
        Bands azmai, heino;
    } cases[] = {
        {"property 70,000", 0, 70000, {}, {68361, 68361, 0, 6569, 0, 6569}},
        {"business 60,000", 60000, 0, {57974, 57974, 0, 3461, 0, 3461}, {}},
        {"property 76,000: the band is full", 0, 76000, {}, {73966, 73966, 0, 7108, 0, 7108}},
    };
    for (const auto& c : cases) {
        Return r;
        r.y().N150 = c.business;
        r.y().N201 = c.property;
        r.calc.CalcBLM();
        expectBands(azmaiM(r.bl()), c.azmai, c.what);
        expectBands(heinoM(r.bl()), c.heino, c.what);
    }
}

// Business income alone and property income alone, from nothing to above the
// ceiling: the contributions never fall as the income grows. The sweep goes
// one shekel at a time around the points where the estimate changes its form
// (the floor of the estimate as one who does not work, where the regular
// band starts, where each base reaches the reduced band's width).
TEST(NationalInsurance, ContributionsNeverFallAsIncomeGrows) {
    for (const int32_t year : {2019, 2018}) {
        for (const bool business : {true, false}) {
            testsupport::ComputedReturn<MonthIndex> r(year, DateSerial(year, 12, 31));
            const auto& k = r.k;
            const double width = k.BLHACHNASAMUFHAT();
            const double points[] = {
                k.BLMINIMUMHEINOOVED(),
                business ? k.BLGILUMAZMAI() : k.BLGILUMHEINOOVED(),
                width * (business ? k.BLMEKADEMGILUMAZMAIMUFHAT() : k.BLMEKADEMGILUMHEINOMUFHAT()),
                width * (business ? k.BLMEKADEMGILUMAZMAIRAGIL() : k.BLMEKADEMGILUMHEINORAGIL()) -
                    (business ? k.BLMEKADEMHIBURAZMAIRAGIL() : k.BLMEKADEMHIBURHEINORAGIL()),
            };
            const auto nearPoint = [&](int32_t income) {
                for (double p : points)
                    if (std::abs(income - p) <= 300) return true;
                return false;
            };
            int32_t before = 0, beforeIncome = 0;
            for (int32_t income = 0; income <= 600000; income += nearPoint(income) ? 1 : 97) {
                r.y().N150 = business ? income : 0;
                r.y().N201 = business ? 0 : income;
                r.calc.CalcBLM();
                const int32_t total = r.bl().BLM_TOTAL_TASH;
                ASSERT_GE(total, before) << year << (business ? " business " : " property ") << beforeIncome
                                         << " -> " << income;
                before = total;
                beforeIncome = income;
            }
            EXPECT_GT(before, 0);
        }
    }
}

TEST(NationalInsurance, AgeLimitFollowsTheSexOfEachSpouse) {
    // A married woman as the registered spouse is tested against the women's
    // birth year (1959), her husband against the men's (1954).
    Return r;
    r.s().RegisteredIsWoman = true;
    r.p().BirthDateM = DateSerial(1958, 1, 1);
    r.p().BirthDateF = DateSerial(1958, 1, 1);
    r.y().N150 = 100000;
    r.y().N170 = 100000;
    r.calc.CalcBLM();
    r.calc.CalcBLF();
    EXPECT_EQ(r.s().BLGender, 'M');  // the husband, last
    EXPECT_EQ(r.bl().BLM_AZMAI_0613, 126);
    EXPECT_EQ(r.bl().BLF_AZMAI_0613, 4416);
    EXPECT_EQ(r.bl().BLF_AZMAI_TASH, 8268);
}

TEST(NationalInsurance, JointLinesCountWithOneSpouse) {
    const struct {
        int32_t exertionM, exertionF;
        int32_t heinoM, heinoF;
    } cases[] = {{50000, 50000, 12000, 2000}, {40000, 50000, 2000, 12000}};
    for (const auto& c : cases) {
        Return r;
        r.y().N158 = c.exertionM;
        r.y().N172 = c.exertionF;
        r.y().N201 = 2000;
        r.y().N301 = 2000;
        r.y().N059 = 6000;
        r.r().N078 = 4000;
        r.r().AcheretM = 999;  // other income and capital gains are not part of it
        r.in.Pturot().Reali25 = 999;
        r.totals();
        r.calc.CalcBLM();
        r.calc.CalcBLF();
        EXPECT_EQ(r.bl().BLM_HEINO, c.heinoM);
        EXPECT_EQ(r.bl().BLF_HEINO, c.heinoF);
    }
}

}  // namespace
}  // namespace annual::calc2test
