// The exemptions, the reliefs of the summary, the purchase tax and the partial
// grossing-up, each case with its figure worked from the rule in a comment.
// Tables in memory (fixture.h): an index of 1,000 for every month, so a gain is
// all real gain; a company rate of 25 %; a building-rights ceiling of 1,000,000.
#include <gtest/gtest.h>

#include "betterment/calc/ShevOutput.h"
#include "platform/sys/messages.h"
#include "tests/betterment_calc/fixture.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::Date;
using plat::sys::Answer;

// ---- the previous dwelling ---------------------------------------------------------------------

TEST(BettermentExemptionPrevious, ExcessOverTheLowerCeilingByTheSaleDate) {
    // The previous sale's value plus this one's, T, against the year's lower
    // ceiling L (and upper U): T <= L exempts the whole sale; after 31/01/1999
    // with L < T <= U and the previous value <= L only T - L is taxed, as a
    // share of this sale's value; else the sale is taxed in full. Nothing before
    // 28/02/1997.
    struct {
        const char* what;
        Date sale, previous;
        double previousSum, value, taxedSum;
    } cases[] = {
        // 1997, L 1,200,000: T = 1,000,000.
        {"27/02/1997: not yet", D(27, 2, 1997), D(1, 6, 1996), 200000, 800000, 800000},
        {"28/02/1997: T <= L", D(28, 2, 1997), D(1, 6, 1996), 200000, 800000, 0},
        // T = 400,000 + 800,000 = L: exempt, where a sale up to January 1999 has no partial rule.
        {"1997: T = L", D(1, 6, 1997), D(1, 6, 1996), 400000, 800000, 0},
        // T = 400,000 + 1,400,000 = 1,800,000. January 1999: L 1,405,000, all or nothing.
        {"31/01/1999: T > L", D(31, 1, 1999), D(1, 6, 1998), 400000, 1400000, 1400000},
        // February 1999: L 1,500,000, U 2,500,000: 300,000 x 1,400,000 / 1,400,000.
        {"01/02/1999: T - L", D(1, 2, 1999), D(1, 6, 1998), 400000, 1400000, 300000},
        // 2013, L 1,986,000: T = 0 + 1,980,000 <= L exempts the whole sale
        // (under a ceiling of 1,968,000, 12,000 x 1,980,000 / 1,980,000 would be taxed).
        {"2013: T <= L", D(1, 6, 2013), D(1, 1, 2013), 0, 1980000, 0},
        // 2016, L 2,004,000, U 3,334,000; the previous sale a year to the day before.
        {"2016: T = L", D(1, 6, 2016), D(1, 6, 2015), 1004000, 1000000, 0},
        {"2016: T = L + 1", D(1, 6, 2016), D(1, 6, 2015), 1004000, 1000001, 1},
        {"2016: previous above L", D(1, 6, 2016), D(1, 6, 2015), 2100000, 1000000, 1000000},
        {"2016: T above U", D(1, 6, 2016), D(1, 6, 2015), 1000000, 2400000, 2400000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Deal d(D(1, 1, 1990), 100000, c.sale, c.value);
        d.s4.S4_PTOR_DIRA = true;
        d.s4.S4_KODEMET_DATE = c.previous;
        d.s4.S4_KODEMET_SUM = c.previousSum;
        d.compute();
        EXPECT_NEAR(d.st.MechiraSum, c.taxedSum, 1e-9);
        EXPECT_NEAR(d.st.MechiraRate, c.taxedSum * 100 / c.value, 1e-9);
    }
}

// ---- building rights ---------------------------------------------------------------------------

TEST(BettermentExemptionBuildingRights, RaisedToTheMinimumThenCappedAtTheAssetsValue) {
    // Ceiling 1,000,000, minimum 250,000. The like dwelling's value is doubled
    // within the ceiling, then raised to the minimum, then held at the value.
    struct {
        double like, value, exempt;
    } cases[] = {{0, 3000000, 250000},           // 0 doubled is 0: the minimum
                 {100000, 3000000, 250000},      // 200,000: the minimum
                 {150000, 3000000, 300000},      // 300,000, above the minimum
                 {0, 200000, 200000}};           // the minimum, held at the value of 200,000
    for (auto c : cases) {
        SCOPED_TRACE(c.like);
        Deal d(D(1, 1, 2005), 100000, D(1, 1, 2010), c.value);
        d.fake.ptor = {{1000000, 250000, 0}};
        d.s4.S4_ZHUYOT = true;
        d.s4.S4_DOMA = c.like;
        d.compute();
        EXPECT_DOUBLE_EQ(d.p3().P3_PTOR, c.exempt);
        EXPECT_DOUBLE_EQ(d.st.MechiraSum, c.value - c.exempt);
    }
}

// ---- the 2014 linear exemption -------------------------------------------------------------------

TEST(BettermentExemption2014, SingleDwellingCeilingOfTheSaleDate) {
    // A single dwelling: of the taxable part, the share ceiling / the asset's
    // value becomes exempt, the whole of it when the value is below the
    // ceiling. The ceiling by whole dates: 4,500,000 to 31/12/2014, then
    // 4,496,000 (2015), 4,456,000 (2016), 4,443,000 (2017), 4,455,000 (2018),
    // 4,508,000 (2019), 4,522,000 from 2020.
    struct {
        Date sale;
        double price, value, share;
    } cases[] = {{D(31, 12, 2014), 4000000, 9000000, 4500000 / 9e6},
                 {D(1, 1, 2015), 4000000, 9000000, 4496000 / 9e6},
                 {D(31, 12, 2015), 4000000, 9000000, 4496000 / 9e6},
                 {D(1, 1, 2016), 4000000, 9000000, 4456000 / 9e6},
                 {D(31, 12, 2016), 4000000, 9000000, 4456000 / 9e6},
                 {D(1, 1, 2017), 4000000, 9000000, 4443000 / 9e6},
                 {D(1, 6, 2018), 4000000, 9000000, 4455000 / 9e6},
                 {D(1, 6, 2019), 4000000, 9000000, 4508000 / 9e6},
                 {D(1, 1, 2020), 4000000, 9000000, 4522000 / 9e6},
                 // Bought 01/01/2004 for 1,000,000, sold 01/01/2024 for 2,000,000:
                 // real gain 1,000,000, taxable 3,652 / 7,305 days of it =
                 // 499,931.55. 4,522,000 / 2,000,000 = 2.261 is held at 1: all
                 // 499,931.55 exempt and a real gain of 0 taxed (not 1,130,345.24
                 // exempt and -630,413.69 taxed).
                 {D(1, 1, 2024), 1000000, 2000000, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(plat::isoDate(c.sale));
        Deal d(D(1, 1, 2004), c.price, c.sale, c.value);
        d.s2.S2_HS2014 = true;
        d.s2.S2_HS2014_YEHIDA = true;
        d.compute();
        const auto& p = d.p3();
        ASSERT_GT(p.P3_HS2014_Hayav_Ttl, 0);
        EXPECT_NEAR(p.P3_HS2014_PtorPatur, p.P3_HS2014_Hayav_Ttl * c.share, 1e-6);
        EXPECT_NEAR(p.P3_HS2014_Hayav_Reali, p.P3_HS2014_Hayav_Ttl * (1 - c.share), 1e-6);
        EXPECT_NEAR(d.out.OP1.P1_REALI, p.P3_HS2014_Hayav_Ttl * (1 - c.share), 1e-6);
        if (c.share == 1) {
            EXPECT_NEAR(p.P3_HS2014_PtorPatur, 499931.55, 0.005);
        }
    }
}

// ---- reliefs of the summary -------------------------------------------------------------------------

TEST(BettermentReliefs, Relief2001To2003ByThePurchasesPeriod) {
    // Bought for 100,000, sold on 01/06/2005 for 300,000: a real gain of
    // 200,000 after 7/11/2001, taxed at 25 % (a sale before 2007): 50,000.
    // A purchase in period class 2 (to 31/12/2002) is relieved 20 % = 10,000,
    // class 3 (2003) 10 % = 5,000, class 4 nothing; nothing for land not
    // acquired for building nor for a sale to a protected tenant.
    struct {
        Date buy;
        bool bnia, mugan;
        double relief;
    } cases[] = {{D(31, 12, 2002), false, false, 10000}, {D(1, 1, 2003), false, false, 5000},
                 {D(31, 12, 2003), false, false, 5000},  {D(1, 1, 2004), false, false, 0},
                 {D(1, 1, 2003), true, false, 0},        {D(1, 1, 2003), false, true, 0},
                 {D(31, 12, 2002), false, true, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(plat::isoDate(c.buy) + (c.bnia ? " bnia" : "") + (c.mugan ? " mugan" : ""));
        Deal d(c.buy, 100000, D(1, 6, 2005), 300000);
        d.s2.S2_S_BNIA = c.bnia;
        d.s2.S2_S_MUGAN = c.mugan;
        d.compute();
        const auto& p1 = d.out.OP1;
        EXPECT_NEAR(p1.P1_MAS_2, 50000, 1e-6);
        EXPECT_NEAR(p1.P1_HANAHA, -c.relief, 1e-6);
        EXPECT_NEAR(p1.P1_HANAHA_RATE, c.relief / 500, 1e-9);
        EXPECT_NEAR(p1.P1_MAS_3, 50000 - c.relief, 1e-6);
    }
    // Bought in period class 1, sold to a protected tenant in class 2: the sale
    // is taxed at 15 % and the 20 % relief of a class-1 purchase sold in class 2
    // is not given; sold to another buyer the relief is 20 % of the tax.
    for (bool mugan : {false, true}) {
        Deal d(D(1, 1, 1995), 100000, D(1, 6, 2002), 300000);
        d.s2.S2_S_MUGAN = mugan;
        d.compute();
        const auto& p1 = d.out.OP1;
        ASSERT_GT(p1.P1_MAS_2, 0);
        EXPECT_NEAR(p1.P1_HANAHA, mugan ? 0 : -0.2 * p1.P1_MAS_2, 1e-6) << mugan;
        if (mugan) {
            EXPECT_NEAR(p1.P1_MAS_2, 0.15 * 200000, 1e-6);  // 15 % of the real gain
        }
    }
}

TEST(BettermentReliefs, Relief2011NeverAboveTheWholeTax) {
    // Bought 01/01/2012 for 100,000, sold 01/06/2012 for 100,400: 400 of real
    // gain at 25 %, a tax of 100. With the 2011 provision and an asset worth
    // 1,100,000 the rate 2,200,000 / 1,100,000 x 100 = 200 is held at 100: the
    // relief is the whole tax, 100, and no more.
    Deal d(D(1, 1, 2012), 100000, D(1, 6, 2012), 100400);
    d.s2.S2_HORAAT_SHAA_PTOR = true;
    d.s2.S2_S_TTL = 1100000;
    d.compute();
    const auto& p1 = d.out.OP1;
    EXPECT_NEAR(p1.P1_MAS_2, 100, 1e-9);
    EXPECT_DOUBLE_EQ(p1.P1_HANAHA_RATE_Horaat_shaa_2011, 100);
    EXPECT_NEAR(p1.P1_HANAHA_Horaat_shaa_2011, -100, 1e-9);
    EXPECT_NEAR(p1.P1_MAS_3, 0, 1e-9);
}

// ---- purchase tax -------------------------------------------------------------------------------------

enum class Asset { Single, Land, Ole };

Deal purchaseTaxDeal(Asset a, Date sale, double value) {
    Deal d(D(1, 1, 1990), 100000, sale, value);
    auto& f = d.fake.purchase;
    f["Appt05"] = 500000, f["Solo35"] = 800000, f["Solo50"] = 2000000, f["Solo80"] = 6000000;
    f["Ole05"] = 1000000;
    d.s4.S4_R_D = a == Asset::Single;
    d.s4.S4_R_L = a == Asset::Land;
    d.s4.S4_OLE = a == Asset::Ole;
    return d;
}

TEST(BettermentPurchaseTaxRates, PeriodClassesTheImmigrantsLimitAndTheMinistrysBuyer) {
    // Single dwelling (limits 500,000 / 800,000 / 2,000,000 / 6,000,000):
    //   bracket A 0.5 % (before 01/07/2005), 0 to a buyer entitled through the
    //   Ministry of Housing in period class 2 or 3; bracket B 3.5 %; bracket C
    //   4.5 % to 1999, from 2000 5 %, 4.5 % in class 2, 4.75 % in class 3.
    //   900,000: A 500,000, B 300,000, C 100,000.
    // Land: 5 % from 2000, 4.5 % in class 2, 4.75 % in class 3.
    // An immigrant: 0.5 % up to 1,000,000, the rest 5 % (a sale of 2010).
    struct {
        const char* what;
        Asset asset;
        Date sale;
        double value;
        bool shikun;
        std::vector<double> amounts, rates;
        double tax;
    } cases[] = {
        // 500,000 x 0.5 % + 300,000 x 3.5 % + 100,000 x 4.75 % = 2,500 + 10,500 + 4,750.
        {"single, class 3", Asset::Single, D(1, 6, 2003), 900000, false, {500000, 300000, 100000}, {0.5, 3.5, 4.75},
         17750},
        // ... x 4.5 %: 2,500 + 10,500 + 4,500.
        {"single, class 2", Asset::Single, D(1, 6, 2002), 900000, false, {500000, 300000, 100000}, {0.5, 3.5, 4.5},
         17500},
        // ... x 5 %: 2,500 + 10,500 + 5,000.
        {"single, 2004", Asset::Single, D(1, 6, 2004), 900000, false, {500000, 300000, 100000}, {0.5, 3.5, 5}, 18000},
        // ... x 4.5 %, a sale of 1999.
        {"single, 1999", Asset::Single, D(1, 6, 1999), 900000, false, {500000, 300000, 100000}, {0.5, 3.5, 4.5},
         17500},
        // 400,000 x 0.5 % = 2,000; to the ministry's buyer in class 2 or 3: 0.
        {"ministry, 06/11/2001", Asset::Single, D(6, 11, 2001), 400000, true, {400000}, {0.5}, 2000},
        {"ministry, 07/11/2001", Asset::Single, D(7, 11, 2001), 400000, true, {400000}, {0}, 0},
        {"ministry, 31/12/2003", Asset::Single, D(31, 12, 2003), 400000, true, {400000}, {0}, 0},
        {"other buyer, 2003", Asset::Single, D(1, 6, 2003), 400000, false, {400000}, {0.5}, 2000},
        {"ministry, 01/01/2004", Asset::Single, D(1, 1, 2004), 400000, true, {400000}, {0.5}, 2000},
        // 100,000 x 4.5 % / 4.75 % / 5 %.
        {"land, 31/12/2002", Asset::Land, D(31, 12, 2002), 100000, false, {100000}, {4.5}, 4500},
        {"land, 01/01/2003", Asset::Land, D(1, 1, 2003), 100000, false, {100000}, {4.75}, 4750},
        {"land, 31/12/2003", Asset::Land, D(31, 12, 2003), 100000, false, {100000}, {4.75}, 4750},
        {"land, 01/01/2004", Asset::Land, D(1, 1, 2004), 100000, false, {100000}, {5}, 5000},
        // 1,000,000 x 0.5 % = 5,000; a shekel more: + 1 x 5 %.
        {"immigrant at the limit", Asset::Ole, D(1, 6, 2010), 1000000, false, {1000000}, {0.5, 0}, 5000},
        {"immigrant a shekel above", Asset::Ole, D(1, 6, 2010), 1000001, false, {1000000, 1}, {0.5, 5}, 5000.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Deal d = purchaseTaxDeal(c.asset, c.sale, c.value);
        d.s4.S4_SHIKUN = c.shikun;
        d.compute();
        const OP4& p4 = d.out.OP4;
        const double R[5] = {p4.P4_R_A, p4.P4_R_B, p4.P4_R_C, p4.P4_R_D, p4.P4_R_E};
        const double T[5] = {p4.P4_RATE_A, p4.P4_RATE_B, p4.P4_RATE_C, p4.P4_RATE_D, p4.P4_RATE_E};
        for (size_t k = 0; k < 5; ++k) {
            EXPECT_DOUBLE_EQ(R[k], k < c.amounts.size() ? c.amounts[k] : 0) << k;
            if (k < c.rates.size()) {
                EXPECT_DOUBLE_EQ(T[k], c.rates[k]) << k;
            }
        }
        EXPECT_NEAR(p4.P4_MAS, c.tax, 1e-9);
    }
}

// ---- the partial grossing-up -----------------------------------------------------------------------

TEST(BettermentGrossingUp, PartialAddsTheSaleTaxAsWellAsTheBettermentTax) {
    // A company sells other real estate bought 01/01/1995 for 100,000 on
    // 01/06/2005 for 300,000. Sale tax: 2.5 % x 300,000 = 7,500, which also
    // joins the purchase value (107,500). Gain 192,500, all real gain, taxed at
    // the company's 25 % on every part: 48,125. Tax due 48,125 + 7,500 =
    // 55,625; the partial grossing-up offers 300,000 + 55,625 = 355,625. The
    // payments on account of 10,000 leave a balance of 45,625 to pay, but the
    // buyer takes on the whole tax: the offer is not 300,000 + 45,625.
    Deal d(D(1, 1, 1995), 100000, D(1, 6, 2005), 300000);
    d.s2.S2_S_SINGLE = false;
    d.s2.S2_S_COMPANY = true;
    d.s4.S4_M_L = true;
    d.s4.S4_TASHLUM = 10000;
    ShevOutput out;
    plat::sys::ScopedRecorder msgs;
    out.setDeal(d.s2, d.s3, d.s4, [] {});
    out.setTables(&d.fake);
    out.today = [] { return D(1, 6, 2024); };
    msgs->script(Answer::Yes);
    out.DoCalc(3);
    EXPECT_NEAR(out.OP1().P1_M_SUM, 7500, 1e-6);
    EXPECT_NEAR(out.OP1().P1_MAS_4_SHEVAH, 48125, 1e-6);
    EXPECT_NEAR(out.OP1().P1_MAS_5, 45625, 1e-6);
    EXPECT_NEAR(d.s2.S2_S_SUM, 355625, 1e-6);
    EXPECT_NEAR(d.s2.S2_S_TTL, 355625, 1e-6);
    EXPECT_NE(msgs->last().text.find("355,625.00"), std::string::npos) << msgs->last().text;
}

// ---- the notice of a missing purchase-tax limit ---------------------------------------------------------

TEST(BettermentPurchaseTaxNotice, NamesTheYearlyUpdateInForceOnTheDay) {
    // The limits are updated every 16 January: a day before the 16th is under
    // the previous year's update.
    const TableGaps& gaps = TableGaps::shipped();
    for (auto [day, update] : {std::pair{D(15, 1, 2012), "עדכון 16/1/2011"}, {D(16, 1, 2012), "עדכון 16/1/2012"},
                               {D(31, 12, 2012), "עדכון 16/1/2012"}, {D(15, 1, 2013), "עדכון 16/1/2012"}}) {
        const auto* g = gaps.find("ShevachMdd", "Appt05", day);
        ASSERT_NE(g, nullptr) << plat::isoDate(day);
        EXPECT_EQ(TableGaps::describe(*g, day), update) << plat::isoDate(day);
    }
}

using ShippedNotice = ShippedTables;

// What the shipped tables lack for a single dwelling's purchase tax, as the
// notice names it by the day of the sale: sold on 15/01/2012, the update of
// 16/1/2011 (not the next one); sold on 1/1/2005, before the first row of the
// limits, the first step's column as it stood then.
TEST_F(ShippedNotice, PurchaseTaxNoticeNamesWhatTheSaleDayLacks) {
    struct Case {
        Date buy, sale;
        const char* named;
        const char* notNamed;
    } cases[] = {
        {D(1, 1, 2005), D(15, 1, 2012), "עדכון 16/1/2011", "16/1/2012"},
        {D(1, 1, 2000), D(1, 1, 2005), "עמודה \"דירה יחידה 0.5%\"", "פטורה"},
    };
    LibTaxTables t;
    for (const Case& c : cases) {
        Deal d(c.buy, 500000, c.sale, 1000000);
        d.compute(&t);
        const std::string notice = d.out.OP4.P4_MISSING;
        EXPECT_NE(notice.find(c.named), std::string::npos) << notice;
        EXPECT_EQ(notice.find(c.notNamed), std::string::npos) << notice;
    }
}

}  // namespace
