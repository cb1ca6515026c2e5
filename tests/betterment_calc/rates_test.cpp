// The rates of a deal: who sells, when, and what the rules cap, each case with
// its figure worked from the rule in a comment. Tables in memory (fixture.h):
// one index for every month unless a test sets one, the bracket limits
// 50,000 / 100,000 / 200,000 / 300,000 / 500,000 at 10 / 20 / 30 / 35 / 45 / 50 %
// and a company rate of 25 %.
#include <gtest/gtest.h>

#include "tests/betterment_calc/fixture.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::Date;

// ---- carrying amounts to 31/12/1993 --------------------------------------------------------

TEST(BettermentRatesDriver, AmountsCarriedTo1993OnlyForAFirstPurchaseBefore1994SoldLater) {
    // Carried when the first purchase's year is 1993 or earlier and the sale's
    // year is after 1993; never under the 2014 linear exemption.
    struct {
        Date buy, sale;
        bool hs2014;
        double mekadem;
    } cases[] = {{D(1, 6, 1993), D(1, 6, 1994), false, 1},  {D(31, 12, 1993), D(1, 1, 1994), false, 1},
                 {D(1, 6, 1993), D(1, 6, 1994), true, 0},   {D(1, 1, 1994), D(1, 6, 1995), false, 0},
                 {D(1, 1, 1990), D(31, 12, 1993), false, 0}};
    for (auto c : cases) {
        Deal d(c.buy, 100000, c.sale, 300000);
        d.s2.S2_HS2014 = c.hs2014;
        d.compute();
        EXPECT_EQ(d.st.Mekadem93, c.mekadem) << plat::isoDate(c.buy) << " " << plat::isoDate(c.sale) << " "
                                             << c.hs2014;
    }
}

// ---- the ceiling rate of an old purchase -------------------------------------------------------

TEST(BettermentRatesCeiling, CapsOfTheRaisedRateByTheStoredSaleDate) {
    // A purchase of 01/01/1961 is in the last band, 0.24.
    //   company, 31/12/2013: 0.24 + (2013 - 2004) points = 0.33, general cap before 2014 0.25
    //   company, 01/01/2014: 0.24 + 10 points = 0.34, general cap from 2014 0.265
    //   other company, 2013: 0.24 + 1 + 2 points = 0.27, 0.25 (no individual cap)
    //   individual, 2011: 0.24 + 1 point = 0.25, individual cap 0.20
    //   individual, 2012: 0.24 + 1 point = 0.25, individual cap 0.21
    //   individual, 2013: 0.24 + 3 points = 0.27, general cap 0.25, individual cap 0.23
    //   individual, 2014: 0.24 + 5 points = 0.29, general cap 0.265, individual cap 0.25
    enum Kind { Single, Company, Other };
    struct {
        Date sale;
        Kind kind;
        double rate;
    } cases[] = {{D(31, 12, 2013), Company, 0.25}, {D(1, 1, 2014), Company, 0.265},
                 {D(1, 6, 2013), Other, 0.25},     {D(1, 6, 2011), Single, 0.20},
                 {D(1, 6, 2012), Single, 0.21},    {D(1, 6, 2013), Single, 0.23},
                 {D(1, 6, 2014), Single, 0.25}};
    for (auto c : cases) {
        IS2Data s2;
        s2.S2_S_SINGLE = c.kind == Single;
        s2.S2_S_COMPANY = c.kind == Company;
        s2.S2_S_COMPANY_Other = c.kind == Other;
        s2.S2_S_DATE = c.sale;
        EXPECT_NEAR(GetRateByBuyDate(s2, D(1, 1, 1961)), c.rate, 1e-12) << plat::isoDate(c.sale) << " " << c.kind;
    }
}

// ---- an individual's marginal rate -------------------------------------------------------------

TEST(BettermentRatesIndividual, MarginalRateByTheYearOfTheSale) {
    // A sale from 22/01/1998 without "only income": one row at the year's rate,
    // 50 to 2003, 49 to 2006, 48 in 2007, 47 in 2008, 46 in 2009, 45 in 2010
    // and 2011, 48 from 2012 to 2016, 47 from 2017; each boundary both sides.
    struct {
        Date sale;
        double rate;
    } cases[] = {{D(31, 12, 2003), 50}, {D(1, 1, 2004), 49},   {D(31, 12, 2006), 49}, {D(1, 1, 2007), 48},
                 {D(1, 6, 2008), 47},   {D(31, 12, 2009), 46}, {D(1, 1, 2010), 45},   {D(31, 12, 2011), 45},
                 {D(1, 1, 2012), 48},   {D(31, 12, 2016), 48}, {D(1, 1, 2017), 47}};
    for (auto c : cases) {
        Deal d(D(1, 1, 1990), 100000, c.sale, 500000);
        d.compute();
        SCOPED_TRACE(plat::isoDate(c.sale));
        EXPECT_DOUBLE_EQ(d.p3().P3_RATE_A, c.rate);
        EXPECT_DOUBLE_EQ(d.st.ShiurShuli, c.rate);
        EXPECT_DOUBLE_EQ(d.p3().P3_MAS_A, c.rate * d.p3().P3_REALI_A / 100);
    }
}

TEST(BettermentRatesIndividual, Provision2016CapsTheMarginalAndTheBracketRatesAt25) {
    // With the 2016 provision, a sale from 01/01/2016 to 31/12/2018: the
    // marginal rate 48 (2016) or 47 (2018) becomes 25; outside, it stays. With
    // "only income" the bracket rates 10/20/30/35/45/50 become 10/20/25/25/25/25.
    struct {
        Date sale;
        double marginal, topBracket, thirdBracket;
    } cases[] = {{D(31, 12, 2015), 48, 50, 30}, {D(1, 1, 2016), 25, 25, 25},
                 {D(31, 12, 2018), 25, 25, 25}, {D(1, 1, 2019), 47, 50, 30}};
    for (auto c : cases) {
        SCOPED_TRACE(plat::isoDate(c.sale));
        Deal d(D(1, 1, 1990), 100000, c.sale, 500000);
        d.s2.S2_HS2016 = true;
        d.compute();
        EXPECT_DOUBLE_EQ(d.p3().P3_RATE_A, c.marginal);

        Deal b(D(1, 1, 1990), 100000, c.sale, 500000);
        b.s2.S2_HS2016 = true;
        b.s2.S2_YEHIDA = true;
        b.compute();
        EXPECT_DOUBLE_EQ(b.p3().P3_RATE_A, 10);
        EXPECT_DOUBLE_EQ(b.p3().P3_RATE_C, c.thirdBracket);
        EXPECT_DOUBLE_EQ(b.p3().P3_RATE_F, c.topBracket);
    }
}

// ---- a protected tenant -----------------------------------------------------------------------

TEST(BettermentRatesProtectedTenant, FifteenInPeriod2TwentyInPeriod3OnEveryPart) {
    // A sale to a protected tenant: 15 % when the sale is in period class 2
    // (07/11/2001 - 31/12/2002), 20 % in class 3 (2003), on the part before
    // 7/11/2001 and on the later part alike, whoever sells; in class 1 or 4 no
    // such rate: an individual gets his marginal rate (50 up to 2003, 49 in 2004).
    struct {
        Date sale;
        bool company;
        double rate;
        const char* tag;
    } cases[] = {{D(6, 11, 2001), false, 50, ""},         {D(7, 11, 2001), false, 15, "דייר מוגן"},
                 {D(31, 12, 2002), false, 15, "דייר מוגן"}, {D(1, 1, 2003), false, 20, "דייר מוגן"},
                 {D(31, 12, 2003), true, 20, "דייר מוגן"},  {D(1, 1, 2004), false, 49, ""}};
    for (auto c : cases) {
        SCOPED_TRACE(plat::isoDate(c.sale));
        Deal d(D(1, 1, 1990), 100000, c.sale, 500000);
        d.s2.S2_S_MUGAN = true;
        d.s2.S2_S_SINGLE = !c.company;
        d.s2.S2_S_COMPANY = c.company;
        d.compute();
        const auto& p = d.p3();
        EXPECT_EQ(p.P3_TAVIT_TEXT, c.tag);
        EXPECT_DOUBLE_EQ(p.P3_RATE_A, c.rate);
        if (*c.tag) {
            EXPECT_DOUBLE_EQ(d.st.MuganRate, c.rate);
            EXPECT_DOUBLE_EQ(p.P3_RATE_011107, c.rate);
            EXPECT_DOUBLE_EQ(p.P3_RATE_120101, c.rate);
            EXPECT_DOUBLE_EQ(p.P3_MAS_011107, c.rate * p.P3_REALI_011107 / 100);
        } else {
            EXPECT_DOUBLE_EQ(d.st.MuganRate, 0);
        }
    }
}

// ---- a company -------------------------------------------------------------------------------

TEST(BettermentRatesCompany, LaterPartsCappedAt26AndAHalfIn2014And2015Else25) {
    // A purchase of 01/01/2005 for 100,000 sold for 300,000: a real gain of
    // 200,000, all of it after 7/11/2001. Both later parts are taxed at the
    // lower of the company rate and 25 % (before 2014 and from 2016) or 26.5 %
    // (2014 - 2015): with a company rate of 26.5 % the later taxes come to
    // 26.5 % x 200,000 = 53,000 in 2014-2015 and 25 % x 200,000 = 50,000
    // otherwise; a company rate of 24 % gives 48,000 whenever.
    struct {
        Date sale;
        double company, rate;
    } cases[] = {{D(31, 12, 2013), 0.265, 25}, {D(1, 1, 2014), 0.265, 26.5}, {D(31, 12, 2015), 0.265, 26.5},
                 {D(1, 1, 2016), 0.265, 25},   {D(1, 6, 2015), 0.24, 24}};
    for (auto c : cases) {
        SCOPED_TRACE(plat::isoDate(c.sale));
        Deal d(D(1, 1, 2005), 100000, c.sale, 300000);
        d.s2.S2_S_SINGLE = false;
        d.s2.S2_S_COMPANY = true;
        d.fake.company = c.company;
        d.compute();
        const auto& p = d.p3();
        EXPECT_DOUBLE_EQ(p.P3_RATE_011107, c.rate);
        EXPECT_DOUBLE_EQ(p.P3_RATE_120101, c.rate);
        EXPECT_NEAR(p.P3_REALI_011107 + p.P3_REALI_120101, 200000, 1e-6);
        EXPECT_NEAR(p.P3_MAS_011107 + p.P3_MAS_120101, c.rate / 100 * 200000, 1e-6);
    }
}

TEST(BettermentRatesCompany, ApprovedRateOnlyWhenBelowTheTablesRate) {
    // The table's company rate is 25 %. An approved rate of 20 % is lower: the
    // company rate becomes 0.20 and the part before 7/11/2001 of a purchase of
    // 1990 sold in 2010 is taxed at 20 %, the later part at min(20, 25) = 20.
    // 30 % or none leaves 25 %.
    for (auto [approved, rate] : {std::pair<int16_t, double>{20, 20}, {30, 25}, {0, 25}}) {
        Deal d(D(1, 1, 1990), 100000, D(1, 6, 2010), 500000);
        d.s2.S2_S_SINGLE = false;
        d.s2.S2_S_COMPANY_Other = true;
        d.s2.S2_TAXRATE = approved;
        d.compute();
        const auto& p = d.p3();
        SCOPED_TRACE(approved);
        EXPECT_DOUBLE_EQ(d.st.MasCompany, rate / 100);
        EXPECT_EQ(p.P3_TAVIT_TEXT, "(חברה)");
        EXPECT_DOUBLE_EQ(p.P3_RATE_A, rate);
        EXPECT_DOUBLE_EQ(p.P3_MAS_A, rate / 100 * p.P3_REALI_A);
        EXPECT_DOUBLE_EQ(p.P3_RATE_011107, rate);
    }
}

// ---- the brackets ------------------------------------------------------------------------------

TEST(BettermentRatesBrackets, AnAmountAtALimitStaysInTheLowerBracket) {
    // A purchase of 1990 sold on 01/01/1999 with "only income": the whole real
    // gain is before 7/11/2001 and goes through the brackets
    // (0-50,000 at 10 %, to 100,000 at 20 %, to 200,000 at 30 %, to 300,000 at
    // 35 %, to 500,000 at 45 %, above at 50 %). An amount equal to a limit stays
    // below it; a shekel more opens the next bracket.
    struct {
        double gain;
        std::vector<double> rows;
        double tax, marginal;
    } cases[] = {
        {50000, {50000}, 5000, 10},                                      // 50,000 x 10 %
        {50001, {50000, 1}, 5000.2, 20},                                 // + 1 x 20 %
        {100000, {50000, 50000}, 15000, 20},                             // 5,000 + 10,000
        {200000, {50000, 50000, 100000}, 45000, 30},                     // + 30,000
        {300000, {50000, 50000, 100000, 100000}, 80000, 35},             // + 35,000
        {500000, {50000, 50000, 100000, 100000, 200000}, 170000, 45},    // + 90,000
        {500001, {50000, 50000, 100000, 100000, 200000, 1}, 170000.5, 50},  // + 1 x 50 %
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        Deal d(D(1, 1, 1990), 100000, D(1, 1, 1999), 100000 + c.gain);
        d.s2.S2_YEHIDA = true;
        d.compute();
        const auto& p = d.p3();
        const double rows[6] = {p.P3_REALI_A, p.P3_REALI_B, p.P3_REALI_C, p.P3_REALI_D, p.P3_REALI_E, p.P3_REALI_F};
        for (size_t k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(rows[k], k < c.rows.size() ? c.rows[k] : 0) << k;
        EXPECT_NEAR(d.st.MasLeloPrisa, c.tax, 1e-9);
        EXPECT_DOUBLE_EQ(d.st.ShiurShuli, c.marginal);
        EXPECT_EQ(p.P3_TAVIT_TEXT, "(יחיד)");
    }
}

// ---- the spread over years ------------------------------------------------------------------------

struct SixYears {
    double income, gain;
    std::vector<double> rows, rates;
    double spreadTax, plainTax;
    bool chosen;
};

TEST(BettermentRatesSpread, SixYearSpreadRowsAndTheChoice) {
    // A sale of 01/06/1995 (before 22/01/1998): a sixth of the gain on top of
    // the income of the year before, each bracket's slice counted six times.
    //
    // Income 60,000 (bracket 2), gain 960,000: a sixth is 160,000, the top
    // 220,000 (bracket 4). Rows: (100,000 - 60,000) x 6 = 240,000 at 20 % =
    // 48,000; (200,000 - 100,000) x 6 = 600,000 at 30 % = 180,000;
    // (220,000 - 200,000) x 6 = 120,000 at 35 % = 42,000; in all 270,000.
    // Without the spread: 5,000 + 10,000 + 30,000 + 35,000 + 90,000 +
    // 460,000 x 50 % = 400,000. The spread costs less: chosen.
    //
    // Income 600,000 (bracket 6), same gain: income and top in one bracket, one
    // row of 960,000 at 50 % = 480,000, more than 400,000: dropped, the rows are
    // the brackets without it.
    //
    // Income 0, gain 6,000: a sixth 1,000, both in bracket 1: one row at 10 % =
    // 600, the same as without the spread (6,000 x 10 %): a tie goes to the spread.
    const SixYears cases[] = {
        {60000, 960000, {240000, 600000, 120000}, {20, 30, 35}, 270000, 400000, true},
        {600000, 960000, {50000, 50000, 100000, 100000, 200000, 460000}, {10, 20, 30, 35, 45, 50}, 480000, 400000,
         false},
        {0, 6000, {6000}, {10}, 600, 600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.income);
        Deal d(D(1, 1, 1990), 100000, D(1, 6, 1995), 100000 + c.gain);
        d.s2.S2_PRISA = true;
        d.s2.S2_PRISA_SUM = c.income;
        d.compute();
        const auto& p = d.p3();
        EXPECT_FALSE(d.st.isPrisa);
        EXPECT_EQ(d.st.PrisaMode, c.chosen ? 1 : 0);
        EXPECT_EQ(p.P3_TAVIT_TEXT, c.chosen ? "יחיד פריסה" : "(יחיד)");
        EXPECT_NEAR(d.st.MasPrisaTTL, c.spreadTax, 1e-6);
        EXPECT_NEAR(d.st.MasLeloPrisa, c.plainTax, 1e-6);
        const double rows[6] = {p.P3_REALI_A, p.P3_REALI_B, p.P3_REALI_C, p.P3_REALI_D, p.P3_REALI_E, p.P3_REALI_F};
        const double rates[6] = {p.P3_RATE_A, p.P3_RATE_B, p.P3_RATE_C, p.P3_RATE_D, p.P3_RATE_E, p.P3_RATE_F};
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_NEAR(rows[k], k < c.rows.size() ? c.rows[k] : 0, 1e-6) << k;
            if (k < c.rates.size()) {
                EXPECT_DOUBLE_EQ(rates[k], c.rates[k]) << k;
            }
        }
        EXPECT_NEAR(p.P3_REALI_MAS, c.chosen ? c.spreadTax : c.plainTax, 1e-6);
    }
}

TEST(BettermentRatesSpread, SpreadOverTheYearsBeforeTheSaleChosenOrDropped) {
    // A purchase of 01/01/1995 sold on 01/06/1998 for a real gain of 300,000,
    // all before 7/11/2001: 1998 - 1995 = 3 years, 100,000 a year; 1997 and
    // 1996 are computed on their incomes.
    //
    // Incomes 0: each earlier year's tax grows from 0 to 50,000 x 10 % +
    // 50,000 x 20 % = 15,000; the sale year's share at the marginal rate of
    // 1998, 50 %: 50,000. With the spread 50,000 + 2 x 15,000 = 80,000,
    // without it 300,000 x 50 % = 150,000: chosen; 200,000 moved to the
    // earlier years with their 30,000 of tax.
    Deal d(D(1, 1, 1995), 100000, D(1, 6, 1998), 400000);
    d.s2.S2_PRISA = true;
    d.compute();
    const auto& p = d.p3();
    EXPECT_TRUE(d.st.isPrisa);
    EXPECT_EQ(p.P3_PRISA_YEARS, 3);
    EXPECT_DOUBLE_EQ(p.P3_PRISA_ANUAL, 100000);
    EXPECT_EQ(p.P3_P_YEAR[1], 1997);
    EXPECT_EQ(p.P3_P_YEAR[2], 1996);
    EXPECT_EQ(p.P3_P_YEAR[3], 0);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_DOUBLE_EQ(p.P3_P_MAS[k], 0);
        EXPECT_DOUBLE_EQ(p.P3_P_SUM_TTL[k], 100000);
        EXPECT_DOUBLE_EQ(p.P3_P_MAS_TTL[k], 15000);
        EXPECT_DOUBLE_EQ(p.P3_P_HEFRESH[k], 15000);
    }
    EXPECT_DOUBLE_EQ(p.P3_P_HEFRESH_TTL, 30000);
    EXPECT_DOUBLE_EQ(d.st.MasPrisaTTL, 80000);
    EXPECT_DOUBLE_EQ(d.st.MasLeloPrisa, 150000);
    EXPECT_DOUBLE_EQ(d.st.ShiurShuliPrisa, 50);
    EXPECT_EQ(p.P3_TAVIT_TEXT, "יחיד פריסה");
    EXPECT_DOUBLE_EQ(p.P3_CURRENT_SUM, 100000);
    EXPECT_DOUBLE_EQ(p.P3_CURRENT_MAS, 50000);
    EXPECT_DOUBLE_EQ(p.P3_PRISA_HEFRESH, 200000);
    EXPECT_DOUBLE_EQ(p.P3_PRISA_MAS, 30000);
    EXPECT_DOUBLE_EQ(p.P3_REALI, 300000);
    EXPECT_DOUBLE_EQ(p.P3_REALI_MAS, 80000);
    EXPECT_EQ(d.s2.S2_S_DATE, D(1, 6, 1998));

    // An approved rate of 40 % for the sale year and incomes of 1,000,000 in
    // the earlier years: their share is taxed at 50 %, 50,000 a year; with the
    // spread 100,000 x 40 % + 2 x 50,000 = 140,000, without it 300,000 x 40 % =
    // 120,000: dropped, one row at 40 % and the year rows kept for the page.
    Deal x(D(1, 1, 1995), 100000, D(1, 6, 1998), 400000);
    x.s2.S2_PRISA = true;
    x.s2.S2_TAXRATE = 40;
    x.s2.S2_PRISA_SUM = x.s2.S2_PRISA_SUM_2 = 1000000;
    x.compute();
    const auto& q = x.p3();
    EXPECT_TRUE(x.st.isPrisa);
    EXPECT_DOUBLE_EQ(q.P3_P_HEFRESH[1], 50000);
    EXPECT_DOUBLE_EQ(x.st.MasPrisaTTL, 140000);
    EXPECT_DOUBLE_EQ(x.st.MasLeloPrisa, 120000);
    EXPECT_DOUBLE_EQ(q.P3_REALI_A, 300000);
    EXPECT_DOUBLE_EQ(q.P3_RATE_A, 40);
    EXPECT_DOUBLE_EQ(q.P3_PRISA_MAS, 0);
    EXPECT_DOUBLE_EQ(q.P3_REALI_MAS, 120000);
    EXPECT_EQ(q.P3_TAVIT_TEXT, "");
}

}  // namespace
