// The betterment-tax computation over deals built in the test, with tables
// held in memory (and, for the refusals, the shipped tables database).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "tests/betterment_calc/fixture.h"
#include "lib/mdlMadad.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::Date;

// The 1993 index text in all three rows changes with the sale date across 31/03/2011. PeriodClass
// changes class on 7/11/2001, 1/1/2003 and 1/1/2004, and each case sits on one side of a boundary.
TEST(BettermentDriver, IndexOf1993ByTheSaleDateAndThePeriodClasses) {
    for (auto [sale, text] : {std::pair{D(30, 3, 2011), "<15,924,861.0>"}, {D(31, 3, 2011), "<15,805,360.2>"}}) {
        Deal d(D(1, 1, 2005), 100000, sale, 200000);
        d.compute();
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(d.R(i).MDD93, text);
    }
    struct { Date d; double cls; } cases[] = {{D(6, 11, 2001), 1}, {D(7, 11, 2001), 2}, {D(31, 12, 2002), 2},
                                            {D(1, 1, 2003), 3},  {D(31, 12, 2003), 3}, {D(1, 1, 2004), 4}};
    for (auto c : cases) EXPECT_EQ(PeriodClass(c.d), c.cls) << plat::isoDate(c.d);
}

// A first purchase with a zero rate still gives a count of one. Row 1 takes that purchase's own
// date and sum, not the second purchase's.
TEST(BettermentDriver, ZeroRateOfTheFirstPurchaseCountsOnePurchaseComputedAsTheFirst) {
    Deal d(D(1, 1, 2005), 100000, D(1, 1, 2010), 300000);
    d.s2.S2_B1_RATE = 0;
    d.s2.S2_B2_RATE = 40;
    d.s2.S2_B2_DATE = D(1, 1, 2007);
    d.s2.S2_B2_SUM = 50000;
    d.compute();
    EXPECT_EQ(d.st.gRechishaCnt, 1);
    EXPECT_EQ(d.R(1).P2_B_DATE, D(1, 1, 2005));
    EXPECT_DOUBLE_EQ(d.R(1).P2_B_SUM, 100000);
    EXPECT_DOUBLE_EQ(d.out.OP25.P3_Rikuz.P3_CALC_S_SUM[1], 0);  // its own rate, 0
}

// Each pair of cases straddles one condition: a 1955 purchase sold in 2014 or in 2013, a 1961
// purchase made in January or in April, and a 1950 purchase made on 31/03 or on 01/04.
TEST(BettermentRates, CeilingRateByPurchaseDateSellerAndSaleYear) {
    struct { Date buy; int saleYear; bool company; double rate; } cases[] = {
        {D(15, 5, 1955), 2014, false, 0.24}, {D(15, 5, 1955), 2013, false, 0.22},
        {D(1, 1, 1961), 2016, false, 0.25},  {D(1, 4, 1961), 2015, false, 0.45},
        {D(1, 1, 1948), 2010, true, 0.18},   {D(31, 3, 1950), 1990, false, 0.13},
        {D(1, 4, 1950), 1990, false, 0.14}};
    for (auto c : cases) {
        IS2Data s2;
        s2.S2_S_SINGLE = !c.company;
        s2.S2_S_COMPANY = c.company;
        s2.S2_S_DATE = D(1, 6, c.saleYear);
        EXPECT_NEAR(GetRateByBuyDate(s2, c.buy), c.rate, 1e-12) << plat::isoDate(c.buy) << " " << c.saleYear;
    }
}

TEST(BettermentRates, OldFromTheSixtiethYear) {
    // For a 2010 sale, a seller born in 1950 has reached sixty and one born in 1951 has not; a
    // zero year counts as not old.
    for (auto [born, old] : {std::pair{1950, true}, {1951, false}, {0, false}}) {
        Deal d(D(1, 1, 2005), 100000, D(1, 6, 2010), 200000);
        d.s2.S2_S_OLD = static_cast<int16_t>(born);
        d.compute();
        EXPECT_EQ(d.st.isOld, old) << born;
    }
}

// Dates up to the 15th go back two months and later dates go back one month, with the day cut to
// the month's length: 31/05 gives 30/04, and 31/03/2012 gives 29/02 of that leap year.
TEST(BettermentIndex, KnownIndexFromTheEndOfMarch2011) {
    EXPECT_EQ(KnownIndexDate(D(15, 5, 2012)), D(15, 3, 2012));
    EXPECT_EQ(KnownIndexDate(D(16, 5, 2012)), D(16, 4, 2012));
    EXPECT_EQ(KnownIndexDate(D(31, 5, 2012)), D(30, 4, 2012));
    EXPECT_EQ(KnownIndexDate(D(31, 3, 2012)), D(29, 2, 2012));
    // The sale index itself is the one known at the sale; before 31/03/2011 it is not moved.
    for (auto [sale, asked, header] : {std::tuple{D(31, 3, 2011), D(28, 2, 2011), "מדד ידוע"},
                                       {D(30, 3, 2011), D(30, 3, 2011), "מדד"}}) {
        // fake.asked records the index dates asked for, the sale's first. From 31/03/2011 that is
        // the known date, 28/02/2011, and the header text changes; on 30/03/2011 the sale date
        // itself is asked.
        Deal d(D(1, 1, 2005), 100000, sale, 200000);
        d.compute();
        ASSERT_FALSE(d.fake.asked.empty());
        EXPECT_EQ(d.fake.asked.front(), asked);
        EXPECT_EQ(d.R().MadadHeader, header);
    }
}

// The building ran from 1/1/1990 to 1/1/1993, which is 1096 days counting 1992's leap day. Two
// thirds of that is 730.67, and the building is dated at day 731.
TEST(BettermentPurchaseValue, BuildingDatedTwoThirdsOfTheWay) {
    Deal d(D(1, 1, 1985), 100000, D(1, 1, 2000), 500000);
    d.s3.S3_BLDG_S_DATE = D(1, 1, 1990);
    d.s3.S3_BLDG_F_DATE = D(1, 1, 1993);
    d.s3.S3_BLDG_SUM = 50000;
    d.compute();
    EXPECT_EQ(d.R().P2_BLDG_DATE, plat::DateAdd('d', 731, D(1, 1, 1990)));
    EXPECT_DOUBLE_EQ(d.R().P2_BLDG_SUM, 50000);
}

// Only a 1995 purchase sold in 2005 pays tax here: 25000 on a 1,000,000 sale, which is 2.5 %. A
// sale in 2001 or in August 2007, or a purchase in December 2001, pays none.
TEST(BettermentPurchaseValue, SaleTaxOfOtherRealEstate) {
    struct { Date buy, sale; double tax; } cases[] = {{D(1, 1, 1995), D(1, 1, 2005), 25000},
                                                    {D(1, 1, 1995), D(1, 1, 2001), 0},
                                                    {D(1, 1, 1995), D(1, 8, 2007), 0},
                                                    {D(1, 12, 2001), D(1, 1, 2005), 0}};
    for (auto c : cases) {
        Deal d(c.buy, 100000, c.sale, 1000000);
        d.s4.S4_M_L = true;
        d.compute();
        EXPECT_DOUBLE_EQ(d.R().P2_MHIRA_SUM, c.tax) << plat::isoDate(c.sale);
    }
}

// b = 0 attaches the deduction to every purchase, so the 1000 is split by the rates, 60 % and 40
// %, into 600 in row 1 and 400 in row 2.
TEST(BettermentPurchaseValue, DeductionForAllPurchasesSharedByTheirPercentages) {
    Deal d(D(1, 1, 2000), 60000, D(1, 1, 2010), 500000);
    d.s2.S2_B1_RATE = 60;
    d.s2.S2_B2_DATE = D(1, 1, 2002);
    d.s2.S2_B2_SUM = 40000;
    d.s2.S2_B2_RATE = 40;
    auto all = std::make_shared<Nikuy>();
    all->Text = "שיפוץ";
    all->Sum = 1000;
    all->NDate = D(1, 1, 2005);
    all->b = 0;
    d.s3.S3_NIKUIM.S3_N(1, all);
    d.compute();
    ASSERT_EQ(d.R(1).NikuyCnt(), 1);
    ASSERT_EQ(d.R(2).NikuyCnt(), 1);
    EXPECT_DOUBLE_EQ(d.R(1).P2_N(1).Sum, 600);
    EXPECT_DOUBLE_EQ(d.R(2).P2_N(1).Sum, 400);
}

// 2 % a year over the 3653 days from 2000 to 2010 gives 100000 x 0.02 x 3653 / 365 = 20016.44. It
// is stored as a negative amount and dated at the purchase.
TEST(BettermentDepreciation, ByRateOverTheHolding) {
    Deal d(D(1, 1, 2000), 100000, D(1, 1, 2010), 300000);
    d.s4.S4_PHAT_RATE(1) = 2;
    d.compute();
    EXPECT_NEAR(d.R().P2_PHAT_SUM, -20016.44, 0.005);
    EXPECT_EQ(d.R().P2_PHAT_DATE, D(1, 1, 2000));
}

TEST(BettermentDepreciation, AdditionalDeductionGivenOrEstimated) {
    Deal d(D(1, 1, 1970), 100000, D(1, 1, 1990), 300000);
    d.s2.S2_S_RATE = 50;
    d.s2.S2_S_SUM = 150000;
    d.s4.S4_TIKUN12 = true;
    d.s4.S4_PHAT_RATE(1) = 2;
    d.s4.S4_NOSAF_SUM(1) = 10000;
    d.compute();
    // Half the asset is sold, so the additional deduction of 10000 counts as 5000.
    EXPECT_DOUBLE_EQ(d.st.NikuyNosaf[1], 5000);
    EXPECT_TRUE(d.notices.empty());
    EXPECT_EQ(std::floor(d.R().P2_PHAT_DATE.serial), D(1, 1, 1980).serial);  // the middle of 1970 - 1990

    // Given as an amount, estimated at 1.5 % to 31/03/1982; the deal keeps what was typed.
    d.s4.S4_NOSAF_SUM(1) = 0;
    // Switching from a rate to an amount brings one notice and a positive deduction, while the
    // typed amount and zero rate stay as entered; index keys are yyyymm.
    d.s4.S4_PHAT_RATE(1) = 0;
    d.s4.S4_PHAT_SUM(1) = 30000;
    d.fake.index[199001] = 2000;  // the sale's index
    d.compute();
    ASSERT_EQ(d.notices.size(), 1u);
    EXPECT_EQ(d.s4.S4_PHAT_SUM(1), 30000);
    EXPECT_EQ(d.s4.S4_PHAT_RATE(1), 0);
    EXPECT_GT(d.st.NikuyNosaf[1], 0);
}

// Of the 5479 days held, 3707 fall from 7/11/2001 to the end of 2011 and 1096 from 1/1/2012 on.
// The 100000 real gain therefore gives 67658.33 and 100000 x 1096 / 5479 = 20003.65.
TEST(BettermentRealGain, LinearSplitOverThePeriods) {
    Deal d(D(1, 1, 2000), 100000, D(1, 1, 2015), 200000);
    d.compute();
    const auto& Z = d.out.OP25.P3_Rikuz;
    EXPECT_DOUBLE_EQ(Z.P3_REALI_TTL[1], 100000);
    EXPECT_NEAR(Z.P3_REALI_011107[1], 100000.0 * 3707 / 5479, 1e-6);
    EXPECT_NEAR(Z.P3_REALI_011107[1], 67658.33, 0.005);
    EXPECT_NEAR(Z.P3_REALI_120101[1], 20003.65, 0.005);
    EXPECT_NEAR(Z.P3_REALI_NET[1], 12338.02, 0.005);
}

// The 50000 loss goes to the first purchase's share first. Its 30000 gain absorbs 30000, and the
// remaining 20000 cuts the second share's 40000 gain to 20000.
TEST(BettermentRealGain, LossOffsetPurchaseByPurchase) {
    Deal d(D(1, 1, 2005), 100000, D(1, 1, 2010), 200000);
    d.s2.S2_B1_RATE = 50;  // share 100,000 - 70,000 = 30,000
    d.s2.S2_B1_SUM = 70000;
    d.s2.S2_B2_RATE = 50;  // share 100,000 - 60,000 = 40,000
    d.s2.S2_B2_SUM = 60000;
    d.s2.S2_B2_DATE = D(1, 1, 2006);
    d.s2.S2_B_SUM = 130000;
    d.s4.S4_HEFSED = 50000;
    d.compute();
    const auto& Z = d.out.OP25.P3_Rikuz;
    EXPECT_DOUBLE_EQ(Z.P3_HEFSED_REALI[1], 30000);
    EXPECT_DOUBLE_EQ(Z.P3_HEFSED_REALI[2], 20000);
    EXPECT_DOUBLE_EQ(Z.P3_REALI_TTL[2], 20000);
}

// With no rate given, the rate follows the sale year (48, 47 or 45 here). A given rate of 60
// stands, except under S2_HORAAT_SHAA_KARKA in 2011 and 2012, which gives 20 and 25; on 6/5/2013
// the 60 stands.
TEST(BettermentTax, MarginalRateOfAnIndividualAndTheDirectorsRate) {
    struct { Date sale; int16_t taxRate; bool karka; double rate; } cases[] = {
        {D(1, 6, 2015), 0, false, 48}, {D(1, 6, 2017), 0, false, 47}, {D(1, 6, 2010), 0, false, 45},
        {D(1, 6, 2011), 60, false, 60}, {D(1, 6, 2011), 60, true, 20}, {D(1, 6, 2012), 60, true, 25},
        {D(6, 5, 2013), 60, true, 60}};
    for (auto c : cases) {
        Deal d(D(1, 1, 1990), 100000, c.sale, 500000);
        d.s2.S2_TAXRATE = c.taxRate;
        d.s2.S2_HORAAT_SHAA_KARKA = c.karka;
        d.compute();
        EXPECT_DOUBLE_EQ(d.p3().P3_RATE_A, c.rate) << plat::isoDate(c.sale);
        EXPECT_DOUBLE_EQ(d.st.ShiurShuli, c.rate);
        EXPECT_EQ(d.p3().P3_TAVIT_TEXT, "");
    }
}

TEST(BettermentTax, LaterPartOfAnIndividual) {
    // The later part's rate drops from 25 to 20 between 31/12/2006 and 1/1/2007, and its tax is
    // that percentage of the later real gain.
    for (auto [sale, rate] : {std::pair{D(31, 12, 2006), 25.0}, {D(1, 1, 2007), 20.0}}) {
        Deal d(D(1, 1, 2002), 100000, sale, 200000);
        d.compute();
        EXPECT_DOUBLE_EQ(d.p3().P3_RATE_011107, rate);
        EXPECT_DOUBLE_EQ(d.p3().P3_MAS_011107, rate * d.p3().P3_REALI_011107 / 100);
    }
}

// The individual's 120000 real gain fills brackets of 50000, 50000 and 20000, and the fourth stays
// empty.
TEST(BettermentTax, BracketsOfAnIndividual) {
    Deal d(D(1, 1, 1990), 100000, D(1, 1, 1999), 220000);
    d.s2.S2_YEHIDA = true;
    d.compute();
    const auto& p = d.p3();
    EXPECT_DOUBLE_EQ(p.P3_REALI_A, 50000);
    EXPECT_DOUBLE_EQ(p.P3_REALI_B, 50000);
    EXPECT_DOUBLE_EQ(p.P3_REALI_C, 20000);
    EXPECT_DOUBLE_EQ(p.P3_REALI_D, 0);
    EXPECT_DOUBLE_EQ(d.st.MasLeloPrisa, 21000);
    EXPECT_DOUBLE_EQ(d.st.ShiurShuli, 30);
    EXPECT_EQ(p.P3_TAVIT_TEXT, "(יחיד)");
    EXPECT_DOUBLE_EQ(p.P3_RATE_F, 50);
}

TEST(BettermentSpread, OverTheYearsBeforeTheSale) {
    // A sale on 1/6/2007 spreads over four years counted back from 2006, each taking a quarter of
    // the net real gain. The typed sale date is still unchanged afterwards.
    Deal d(D(1, 1, 1995), 100000, D(1, 6, 2007), 500000);
    d.s2.S2_PRISA = true;
    d.s2.S2_PRISA_SUM = 10000;
    d.compute();
    const auto& p = d.p3();
    const double before = d.out.OP25.P3_Rikuz.P3_REALI_NET_TTL();
    EXPECT_EQ(p.P3_PRISA_YEARS, 4);
    EXPECT_EQ(p.P3_P_YEAR[1], 2006);
    EXPECT_EQ(p.P3_P_YEAR[2], 2005);
    EXPECT_EQ(p.P3_P_YEAR[3], 2004);
    EXPECT_DOUBLE_EQ(p.P3_PRISA_ANUAL, before / 4);
    EXPECT_TRUE(d.st.isPrisa);
    EXPECT_EQ(d.s2.S2_S_DATE, D(1, 6, 2007));
    EXPECT_DOUBLE_EQ(d.st.ShevahPrisa, before);
    // Whichever was chosen, no bracket rate of an earlier year stays beside the flat rate.
    if (p.P3_PRISA_MAS == 0) { EXPECT_DOUBLE_EQ(p.P3_RATE_B, 0); }

    Deal none(D(1, 1, 2005), 100000, D(1, 6, 2010), 500000);  // no gain before 7/11/2001
    none.s2.S2_PRISA = true;
    none.compute();
    EXPECT_EQ(none.p3().P3_PRISA_YEARS, 0);
    EXPECT_EQ(none.p3().P3_P_YEAR[1], 0);
}

TEST(BettermentExemptions, BuildingRightsDoubledWithinTheCeiling) {
    // The cases fit twice the amount given, capped at 1,000,000 but never below the amount itself:
    // 300000 gives 600000, 600000 gives 1000000, and 1200000 stays 1200000. The sale sum drops by
    // the exemption.
    for (auto [start, exempt] : {std::pair{300000.0, 600000.0}, {600000.0, 1000000.0}, {1200000.0, 1200000.0}}) {
        Deal d(D(1, 1, 2005), 100000, D(1, 1, 2010), 3000000);
        d.s4.S4_ZHUYOT = true;
        d.s4.S4_DOMA = start;
        d.compute();
        EXPECT_DOUBLE_EQ(d.p3().P3_PTOR, exempt) << start;
        EXPECT_DOUBLE_EQ(d.st.MechiraSum, 3000000 - exempt);
    }
}

TEST(BettermentExemptions, PreviousDwellingWithinAYear) {
    // A previous dwelling sold on 15/3/2012 exempts a sale up to the same date a year later, but
    // not one made the day after.
    for (auto [sale, exempt] : {std::pair{D(15, 3, 2013), true}, {D(16, 3, 2013), false}}) {
        Deal d(D(1, 1, 2005), 100000, sale, 1000000);
        d.s4.S4_PTOR_DIRA = true;
        d.s4.S4_KODEMET_DATE = D(15, 3, 2012);
        d.s4.S4_KODEMET_SUM = 500000;
        d.compute();
        EXPECT_EQ(d.st.MechiraSum == 0, exempt) << plat::isoDate(sale);
    }
}

// Of the 7305 days held, 3653 run from 1/1/2004 to 1/1/2014 (leap days in 2004, 2008 and 2012) and
// 3652 run from then to 1/1/2024.
TEST(BettermentHS2014, SingleDwellingSoldIn2024) {
    Deal d(D(1, 1, 2004), 4000000, D(1, 1, 2024), 5000000);
    d.s2.S2_HS2014 = true;
    d.s2.S2_HS2014_YEHIDA = true;
    d.compute();
    const auto& p = d.p3();
    EXPECT_EQ(p.P3_HS2014_PaturDays[1], 3653);
    EXPECT_EQ(p.P3_HS2014_HayavDays[1], 3652);
    EXPECT_NEAR(p.P3_HS2014_Hayav[1], 499931.55, 0.005);
    EXPECT_NEAR(p.P3_HS2014_PtorPatur, 452138.10, 0.005);
    EXPECT_NEAR(p.P3_HS2014_RealiNet, 47793.46, 0.005);

    // A zero sale total is refused, and the refusal also clears the records filled by the first
    // computation.
    d.s2.S2_S_TTL = 0;
    EXPECT_THROW(d.compute(), CalcRefused);
    EXPECT_DOUBLE_EQ(d.p3().P3_HS2014_Shev[1], 0);  // records cleared
}

TEST(BettermentInflationary, LossLeftAfterTheRealGain) {
    // The cases fit a capital loss offsetting 3.5 times its amount (10000 gives 35000), with any
    // offset capped at the 100000 inflationary gain: 40000 x 3.5 = 140000, and the 150000 other
    // loss, are both held to 100000.
    struct { bool capital; double loss, offset, net; } cases[] = {
        {true, 10000, 35000, 65000}, {true, 40000, 100000, 0}, {false, 150000, 100000, 0}};
    for (auto c : cases) {
        Deal d(D(1, 1, 2005), 100000, D(1, 1, 2010), 200000);  // no real gain: 100,000 inflationary
        d.fake.index[200501] = 500;
        d.s4.S4_HEFSED = c.loss;
        d.s4.S4_HEFSED_H = c.capital;
        d.s4.S4_HEFSED_RI = !c.capital;
        d.compute();
        EXPECT_DOUBLE_EQ(d.p3().P3_INFLA_B2, 100000);
        EXPECT_DOUBLE_EQ(d.p3().P3_HEFSED_INFLA, c.offset);
        EXPECT_DOUBLE_EQ(d.p3().P3_INFLA, c.net);
    }
}

TEST(BettermentDriver, RefusesAPurchaseNotBeforeTheSale) {
    // A purchase on the very day of the sale is not before it and is refused.
    Deal d(D(1, 1, 2010), 100000, D(1, 1, 2010), 200000);
    try {
        d.compute();
        FAIL();
    } catch (const CalcRefused& e) {
        // The fields as the deal's page shows them, never their stored names.
        EXPECT_EQ(std::string(e.what()),
                  "תאריך \"רכישה ראשונה\" בפרטי רכישה אינו לפני \"תאריך המכירה\" (עמוד \"פרטי המכירה "
                  "והרכישה\"). החישוב לא בוצע.");
    }
}

// Computing twice must give equal outputs, so nothing from the first run feeds the second, and the
// typed sale date survives both.
TEST(BettermentDriver, DealAsTypedAndTwoComputationsAlike) {
    Deal d(D(1, 1, 1995), 100000, D(1, 6, 2007), 500000);
    d.s2.S2_PRISA = true;
    d.s4.S4_PHAT_RATE(1) = 2;
    d.compute();
    const OP3 first = d.out.OP3;
    const OP1 firstOP1 = d.out.OP1;
    const clsRikuz rikuz = d.out.OP25.P3_Rikuz;
    d.compute();
    EXPECT_EQ(d.out.OP3, first);
    EXPECT_EQ(d.out.OP1, firstOP1);
    EXPECT_EQ(d.out.OP25.P3_Rikuz, rikuz);
    EXPECT_EQ(d.s2.S2_S_DATE, D(1, 6, 2007));
}

// The shipped tables: a missing figure refuses, naming it.
class ShippedRefusals : public ShippedTables {
protected:
    // Runs the computation on the shipped tables and returns the refusal text, or an empty string
    // if it goes through; other exception types propagate.
    std::string refusal(Deal& d) {
        LibTaxTables t;
        try {
            d.compute(&t);
        } catch (const CalcRefused& e) {
            return e.what();
        }
        return {};
    }
};

// The missing figure is named: a 1975 purchase names the month 05/1975, building rights name the
// exemptions table, and a 1999 individual sale names the individual-rates table and the year. A
// deal needing none of these computes a positive tax.
TEST_F(ShippedRefusals, NamesTheMissingFigure) {
    Deal old(D(15, 5, 1975), 100000, D(1, 1, 2010), 500000);
    EXPECT_NE(refusal(old).find("05/1975"), std::string::npos);

    Deal zhuyot(D(1, 1, 2005), 100000, D(1, 1, 2010), 500000);
    zhuyot.s4.S4_ZHUYOT = true;
    EXPECT_NE(refusal(zhuyot).find("טבלה \"פטורים\""), std::string::npos);

    Deal yehida(D(1, 1, 1990), 100000, D(1, 6, 1999), 500000);
    yehida.s2.S2_YEHIDA = true;
    const std::string y = refusal(yehida);
    EXPECT_NE(y.find("טבלה \"שיעורי מס ליחיד\""), std::string::npos) << y;
    EXPECT_NE(y.find("1999"), std::string::npos) << y;

    Deal fine(D(1, 1, 2005), 100000, D(1, 1, 2010), 500000);
    EXPECT_EQ(refusal(fine), "");
    EXPECT_GT(fine.p3().P3_MAS_011107, 0);
}

}  // namespace
