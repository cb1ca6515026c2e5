// The national-insurance and health estimate of each spouse: which estimate
// applies, the grossed-up bases in the two bands, the ceiling, the floors and
// the pensioner's rates.
#include <gtest/gtest.h>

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

// Income as one who does not work just above the point where the Part's
// regular band starts grosses up to less than the reduced band's width: the
// whole base stays in the reduced band instead of a negative regular band.
TEST(NationalInsurance, NoNegativeRegularBand) {
    Return r;
    r.y().N201 = 70000;
    r.calc.CalcBLM();
    expectBands(heinoM(r.bl()), {67602, 67602, 0, 6497, 0, 6497}, "property 70,000");

    Return a;
    a.y().N150 = 60000;
    a.calc.CalcBLM();
    const auto& b = a.bl();
    EXPECT_GE(b.BLM_AZMAI_RAG, 0);
    EXPECT_EQ(b.BLM_AZMAI_MUF, b.BLM_AZMAI_TTL);
    EXPECT_EQ(b.BLM_AZMAI_TTL, 57663);  // (60,000 + 847.37952) / 1.055224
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
