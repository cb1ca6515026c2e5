// The purchase value of a purchase row by row, and what it leaves as the
// inflationary amount, each case with its figure worked from the rule in a
// comment. Tables in memory (fixture.h): an index of 1,000 for every month a
// test does not set; sales before 31/03/2011, so each date takes its own month.
#include <gtest/gtest.h>

#include <memory>

#include "tests/betterment_calc/fixture.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::Date;

constexpr double kMadad93 = 15924861.0;  // the index of 31/12/1993 for sales before 31/03/2011

// ---- property tax ------------------------------------------------------------------------------

TEST(BettermentValueRows, PropertyTaxTo1972AdjustedOnHalf) {
    // Bought 01/01/1985 at an index of 500, sold at 1,000; property tax of
    // 10,000 paid to 3/72. The row keeps the whole 10,000, but only half of it
    // is adjusted: 10,000 x 0.5 x 1,000 / 500 = 10,000 to the sale, and
    // 10,000 x 0.5 x 15,924,861.0 / 500 = 159,248,610 to 31/12/1993.
    Deal d(D(1, 1, 1985), 100000, D(1, 6, 1995), 500000);
    d.fake.index[198501] = 500;
    d.s3.S3_MAS72_SUM = 10000;
    d.compute();
    const auto& R = d.R();
    EXPECT_DOUBLE_EQ(R.P2_MAS72_SUM, 10000);
    EXPECT_EQ(R.P2_MAS72_DATE, D(1, 1, 1985));
    EXPECT_DOUBLE_EQ(R.P2_MAS72_MDD, 500);
    EXPECT_DOUBLE_EQ(R.P2_MAS72_SUM_M, 10000);
    EXPECT_DOUBLE_EQ(R.P2_MAS72_SUM_M9, 10000 * 0.5 * kMadad93 / 500);
    // Totals: 100,000 + 10,000 nominal; 100,000 x 1,000 / 500 + 10,000 adjusted.
    EXPECT_DOUBLE_EQ(R.P2_B_TTL_SUM, 110000);
    EXPECT_DOUBLE_EQ(R.P2_B_TTL_SUM_M, 210000);
}

TEST(BettermentValueRows, PropertyTax1972To1985OnItsAveragedIndex) {
    // Property tax of 7,000 paid 4/72 - 12/85 is carried on the mean of yearly
    // indices: for a sale after 08/04/1997 those of 1 June of each year from
    // 1985 back to the purchase year, not before 1972; for an earlier sale those
    // of the first of the sale's month in each year from three years before
    // the sale back to the purchase. Adjusted amount = 1,000 x 7,000 / mean.
    struct {
        const char* what;
        Date buy, sale;
        std::map<int, double> index;
        double mean;
    } cases[] = {
        // 1/6/1985 .. 1/6/1980: (600 + 500 + 400 + 300 + 200 + 100) / 6 = 350; 1979 is before the purchase.
        {"late sale", D(15, 3, 1980), D(1, 6, 2000),
         {{198506, 600}, {198406, 500}, {198306, 400}, {198206, 300}, {198106, 200}, {198006, 100}, {197906, 99999}},
         350},
        // 1/5/1987, 1/5/1986, 1/5/1985: (300 + 200 + 100) / 3 = 200; 15/05/1984 is before the purchase.
        {"early sale", D(1, 1, 1985), D(15, 5, 1990), {{198705, 300}, {198605, 200}, {198505, 100}, {198405, 99999}},
         200},
        // Bought in 1960: 1985 back to 1972, fourteen years: (13 x 1,000 + 15,000) / 14 = 2,000; 1971 not counted.
        {"bought 1960", D(1, 1, 1960), D(1, 6, 2000), {{197206, 15000}, {197106, 99999}}, 2000},
        // Sold on 08/04/1997 (not after it): 1/4/1994 back to 1/4/1980, fifteen
        // years: (14 x 1,000 + 16,000) / 15 = 2,000.
        {"sold 08/04/1997", D(1, 1, 1980), D(8, 4, 1997), {{199404, 16000}}, 2000},
        // Sold on 09/04/1997: 1/6/1985 back to 1/6/1980, all 1,000.
        {"sold 09/04/1997", D(1, 1, 1980), D(9, 4, 1997), {{199404, 16000}}, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Deal d(c.buy, 100000, c.sale, 500000);
        d.fake.index = c.index;
        d.s3.S3_MAS3_SUM = 7000;
        d.compute();
        const auto& R = d.R();
        EXPECT_DOUBLE_EQ(R.P2_MAS3_SUM, 7000);
        EXPECT_DOUBLE_EQ(R.P2_MAS3_MDD, c.mean);
        EXPECT_DOUBLE_EQ(R.P2_MAS3_SUM_M, 1000 * 7000 / c.mean);
        EXPECT_DOUBLE_EQ(R.P2_MAS3_SUM_M93, kMadad93 * 7000 / c.mean);
    }
    // Bought after 1985: no year qualifies, no index and nothing adjusted.
    Deal late(D(1, 1, 1986), 100000, D(1, 6, 2000), 500000);
    late.s3.S3_MAS3_SUM = 7000;
    late.compute();
    EXPECT_DOUBLE_EQ(late.R().P2_MAS3_MDD, 0);
    EXPECT_DOUBLE_EQ(late.R().P2_MAS3_SUM_M, 0);
    EXPECT_DOUBLE_EQ(late.R().P2_MAS3_SUM_M93, 0);
}

// ---- sale tax ----------------------------------------------------------------------------------

TEST(BettermentValueRows, SaleTaxOfADwellingHeldAsStockOnlyForSalesTo6November2001) {
    // A dwelling held as business stock: 0.8 % of the purchase's share of the
    // sale value while the sale is in period class 1, none later; no amount for
    // a sale before 2000, though the rate stays. 300,000 x 0.8 % = 2,400.
    struct {
        Date sale;
        double tax, rate;
    } cases[] = {{D(1, 6, 2001), 2400, 0.8}, {D(6, 11, 2001), 2400, 0.8}, {D(7, 11, 2001), 0, 0},
                 {D(1, 6, 1999), 0, 0.8}};
    for (auto c : cases) {
        Deal d(D(1, 1, 1995), 100000, c.sale, 300000);
        d.s4.S4_M_M = true;
        d.compute();
        SCOPED_TRACE(plat::isoDate(c.sale));
        EXPECT_NEAR(d.out.OP1.P1_M_SUM, c.tax, 1e-9);
        EXPECT_NEAR(d.out.OP1.P1_M_RATE, c.rate, 1e-9);
    }
}

// ---- deductions --------------------------------------------------------------------------------

TEST(BettermentValueRows, DeductionsAfterTheSaleAndAfter1993) {
    // A sale of 01/06/2000 at an index of 1,000; deductions of 1,000 each for
    // purchase 1, at the index of their own month:
    //   01/06/2001 (after the sale), index 1,250: adjusted 1,000 x 1,000 / 1,250
    //     = 800, shown at that value (800), and not carried back to 1993 (800);
    //   01/06/1999, index 800: 1,250 adjusted, 1,000 shown, 1,000 in the 1993 column;
    //   01/01/1994, index 1,000: 1,000 everywhere;
    //   31/12/1993, index 400: 2,500 adjusted, 1,000 shown, carried to 1993:
    //     15,924,861.0 x 1,000 / 400.
    struct {
        Date date;
        double mdd, sum, sumM, sumM93;
    } cases[] = {{D(1, 6, 2001), 1250, 800, 800, 800},
                 {D(1, 6, 1999), 800, 1000, 1250, 1000},
                 {D(1, 1, 1994), 1000, 1000, 1000, 1000},
                 {D(31, 12, 1993), 400, 1000, 2500, kMadad93 * 1000 / 400}};
    Deal d(D(1, 1, 1990), 100000, D(1, 6, 2000), 500000);
    d.fake.index = {{200106, 1250}, {199906, 800}, {199312, 400}};
    int k = 0;
    for (const auto& c : cases) {
        auto n = std::make_shared<Nikuy>();
        n->Text = "שיפוץ";
        n->Sum = 1000;
        n->NDate = c.date;
        n->b = 1;
        d.s3.S3_NIKUIM.S3_N(++k, n);
    }
    d.compute();
    ASSERT_EQ(d.R().NikuyCnt(), 4);
    for (int i = 1; i <= 4; ++i) {
        const auto& c = cases[i - 1];
        const Nikuy& n = d.R().P2_N(i);
        SCOPED_TRACE(plat::isoDate(c.date));
        EXPECT_DOUBLE_EQ(n.Mdd, c.mdd);
        EXPECT_DOUBLE_EQ(n.Sum, c.sum);
        EXPECT_DOUBLE_EQ(n.SumM, c.sumM);
        EXPECT_DOUBLE_EQ(n.SumM93, c.sumM93);
    }
}

// ---- inflationary amount -------------------------------------------------------------------------

TEST(BettermentValueRows, InflationaryAmountHeldBetweenNoneAndTheGain) {
    // Bought for 100,000 at an index of 500, sold at 1,000: the purchase value
    // grows by 100,000.
    //   Sold for 150,000: gain 50,000, below the growth: inflationary 50,000, real 0.
    //   Sold for 250,000: gain 150,000: inflationary 100,000, real 50,000.
    //   Sold for 80,000: gain -20,000: inflationary 0, real -20,000, and no
    //   loss is offset against it.
    struct {
        double value, gain, infla, real;
    } cases[] = {{150000, 50000, 50000, 0}, {250000, 150000, 100000, 50000}, {80000, -20000, 0, -20000}};
    for (auto c : cases) {
        Deal d(D(1, 1, 2005), 100000, D(1, 1, 2010), c.value);
        d.fake.index[200501] = 500;
        d.s4.S4_HEFSED = 10000;
        d.compute();
        const auto& Z = d.out.OP25.P3_Rikuz;
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(Z.P3_SHEVAH[1], c.gain);
        EXPECT_DOUBLE_EQ(Z.P3_INFLA_B1[1], c.infla);
        EXPECT_DOUBLE_EQ(Z.P3_REALI_B1[1], c.real);
        EXPECT_DOUBLE_EQ(Z.P3_HEFSED_REALI[1], c.real > 0 ? 10000 : 0);
    }
}

}  // namespace
