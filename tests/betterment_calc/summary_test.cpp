// The summary of the computation, the purchase tax and the grossing-up, over
// deals built in the test with tables in memory (and the shipped tables where
// a figure of theirs matters).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "betterment/calc/ShevOutput.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "lib/mdlMadad.h"
#include "platform/sys/messages.h"
#include "tests/betterment_calc/fixture.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::sys::Answer;

// ---- summary ---------------------------------------------------------------------

TEST(BettermentSummary, SaleValueCaptionWithTheAdditionalDeduction) {
    Deal plain(D(1, 1, 2005), 100000, D(1, 6, 2010), 500000);
    plain.compute();
    EXPECT_EQ(plain.out.OP1.lblTmura, "שווי המכירה :");

    Deal d(D(1, 1, 1970), 100000, D(1, 6, 2010), 500000);
    d.s4.S4_TIKUN12 = true;
    d.s4.S4_PHAT_SUM(1) = 10000;
    d.s4.S4_NOSAF_SUM(1) = 1234.5;
    d.compute();
    EXPECT_EQ(d.out.OP1.lblTmura, "שווי המכירה (כולל ניכוי נוסף 1,234.50):");
    EXPECT_DOUBLE_EQ(d.out.OP1.P1_S_SUM, 501234.5);
    EXPECT_DOUBLE_EQ(d.out.OP1.P1_S_SUM_M, 501234.5);
}

TEST(BettermentSummary, SalesOf1993TaxTheWholeInflationaryAmountWithTheLevy) {
    // A sale of 1991-1993 taxes the whole inflationary amount (P3_INFLA) with
    // the 5 % levy; a later one only the part up to 31/12/1993 (P3_INFLA_HAYAV),
    // at 10 %, without the levy.
    struct {
        const char* what;
        Date buy;
        double buyIndex;
        Date sale;
        double saleIndex, value;
        double infla, taxed;  // P3_INFLA, and the part of it taxed
    } cases[] = {
        // Bought 1985 at index 500, sold at 1,000 for 400,000: adjusted price
        // 200,000, inflationary amount 100,000, all of it taxed in 1993.
        {"1993", D(1, 1, 1985), 500, D(1, 6, 1993), 1000, 400000, 100000, 100000},
        // In 1994 the part to 1993 is 15,924,861 x 100,000 / 500 - 100,000,
        // held at the inflationary amount: again 100,000.
        {"1994", D(1, 1, 1985), 500, D(1, 6, 1994), 1000, 400000, 100000, 100000},
        // Bought 1990 for 100,000 at 10,000,000, sold 2005 for 500,000 at
        // 20,000,000: adjusted price 200,000, inflationary amount 100,000; the
        // price adjusted to 31/12/1993 is 15,924,861 x 100,000 / 10,000,000 =
        // 159,248.61, so 59,248.61 of it is taxed: 5,924.86 of tax, not 10,000.
        {"2005", D(1, 1, 1990), 10000000, D(1, 1, 2005), 20000000, 500000, 100000, 59248.61},
    };
    for (const auto& c : cases) {
        Deal d(c.buy, 100000, c.sale, c.value);
        d.fake.index[plat::Year(c.buy) * 100 + plat::Month(c.buy)] = c.buyIndex;
        d.fake.index[plat::Year(c.sale) * 100 + plat::Month(c.sale)] = c.saleIndex;
        d.compute();
        const auto& p1 = d.out.OP1;
        const auto& p3 = d.out.OP3;
        SCOPED_TRACE(c.what);
        ASSERT_NEAR(p3.P3_INFLA, c.infla, 1e-6);
        ASSERT_GT(p1.P1_MAS_3, 0);
        EXPECT_NEAR(p1.P1_INFLA, c.taxed, 0.005);
        EXPECT_NEAR(p1.P1_INFLA_PATUR, c.infla - c.taxed, 0.005);
        EXPECT_NEAR(p1.P1_INFLA_MAS, 0.1 * c.taxed, 0.0005);
        EXPECT_DOUBLE_EQ(p1.P1_MAS_1, p1.P1_INFLA_MAS + p1.P1_REALI_MAS);
        const bool levy = plat::Year(c.sale) < 1994;
        EXPECT_DOUBLE_EQ(p1.P1_KLITA, levy ? 0.05 * p1.P1_MAS_3 : 0);
        EXPECT_DOUBLE_EQ(p1.P1_MAS_4_SHEVAH, p1.P1_KLITA + p1.P1_MAS_3);
    }
    // A company pays no levy.
    Deal c(D(1, 1, 1985), 100000, D(1, 6, 1993), 400000);
    c.s2.S2_S_SINGLE = false;
    c.s2.S2_S_COMPANY = true;
    c.compute();
    EXPECT_DOUBLE_EQ(c.out.OP1.P1_KLITA, 0);
}

TEST(BettermentSummary, OnlyAPurchaseBeforeApril1961OpensTheCeiling) {
    for (auto [buy, opens] : {std::pair{D(31, 3, 1961), true}, {D(1, 4, 1961), false}}) {
        Deal d(buy, 1000, D(1, 6, 2010), 500000);
        d.compute();
        const auto& p1 = d.out.OP1;
        EXPECT_EQ(p1.P1_TIKRA_RATE > 0, opens) << plat::isoDate(buy);
        if (opens) {
            EXPECT_DOUBLE_EQ(p1.P1_TIKRA_MAS, p1.P1_TIKRA * p1.P1_TIKRA_RATE / 100);
            EXPECT_DOUBLE_EQ(p1.P1_MAS_2, std::min(p1.P1_MAS_1, p1.P1_TIKRA_MAS));
        } else {
            EXPECT_DOUBLE_EQ(d.st.TikraRate, 0);
            EXPECT_DOUBLE_EQ(p1.P1_MAS_2, p1.P1_MAS_1);
        }
    }
}

// A gain of 400 wholly from 2012, taxed at 25 %: a tax of exactly 100.
Deal hundredOfTax(Date sale = D(1, 6, 2012)) {
    Deal d(D(1, 1, 2012), 100000, sale, 100400);
    return d;
}

TEST(BettermentSummary, Relief2011ByTheWholeAssetsValueAndTheCredits) {
    struct {
        double ttl;
        Date sale;
        double rate;
    } cases[] = {{2200000, D(1, 6, 2012), 100}, {4400000, D(1, 6, 2012), 50}, {11000000, D(5, 5, 2013), 20},
                 {2200000, D(6, 5, 2013), 0}};
    for (auto c : cases) {
        Deal d = hundredOfTax(c.sale);
        d.s2.S2_HORAAT_SHAA_PTOR = true;
        d.s2.S2_S_TTL = c.ttl;
        d.compute();
        const auto& p1 = d.out.OP1;
        SCOPED_TRACE(c.ttl);
        ASSERT_DOUBLE_EQ(p1.P1_MAS_2, 100);
        EXPECT_NEAR(p1.P1_HANAHA_RATE_Horaat_shaa_2011, c.rate, 1e-9);
        EXPECT_NEAR(p1.P1_HANAHA_Horaat_shaa_2011, -c.rate, 1e-9);
    }
    // Credits of 90 against a tax of 100 less a relief of 20: what is left, 80.
    Deal d = hundredOfTax();
    d.s2.S2_HORAAT_SHAA_PTOR = true;
    d.s2.S2_S_TTL = 11000000;
    d.s4.S4_ZIKUY = 90;
    d.compute();
    EXPECT_NEAR(d.out.OP1.P1_ZIKUY, -80, 1e-9);
    EXPECT_NEAR(d.out.OP1.P1_MAS_3, 0, 1e-9);
    // Without a relief the credits stop at the tax.
    Deal e = hundredOfTax();
    e.s4.S4_ZIKUY = 150;
    e.compute();
    EXPECT_DOUBLE_EQ(e.out.OP1.P1_ZIKUY, -100);
}

TEST(BettermentSummary, Relief2011WithoutTheWholeAssetsValueIsRefusedNamingIt) {
    Deal d = hundredOfTax();
    d.s2.S2_HORAAT_SHAA_PTOR = true;
    d.s2.S2_S_TTL = 0;
    try {
        d.compute();
        FAIL() << "computed";
    } catch (const CalcRefused& e) {
        EXPECT_NE(std::string(e.what()).find("\"שווי הנכס\" (עמוד \"פרטי המכירה והרכישה\") חסר"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("S2_"), std::string::npos);
    }
    EXPECT_DOUBLE_EQ(d.out.OP1.P1_MAS_2, 0);  // cleared
}

TEST(BettermentSummary, CreditsCountSixTimesUnderTheSixYearSpread) {
    for (bool spread : {false, true}) {
        Deal d(D(1, 1, 1990), 100000, D(1, 6, 1995), 700000);
        d.s2.S2_PRISA = spread;
        d.s4.S4_ZIKUY = 100;
        d.compute();
        ASSERT_EQ(d.st.PrisaMode, spread ? 1 : 0);
        ASSERT_GT(d.out.OP1.P1_MAS_2, 600);
        EXPECT_DOUBLE_EQ(d.out.OP1.P1_ZIKUY, spread ? -600 : -100);
    }
}

TEST(BettermentSummary, BuyersAdvanceFromTheEndOfMarch2011) {
    struct {
        Date buy, sale;
        double rate;
    } cases[] = {{D(6, 11, 2001), D(1, 6, 2012), 15}, {D(7, 11, 2001), D(1, 6, 2012), 7.5},
                 {D(6, 11, 2001), D(30, 3, 2011), 0}, {D(6, 11, 2001), D(31, 3, 2011), 15}};
    for (auto c : cases) {
        Deal d(c.buy, 100000, c.sale, 300000);
        d.compute();
        const auto& p1 = d.out.OP1;
        SCOPED_TRACE(plat::isoDate(c.sale));
        EXPECT_DOUBLE_EQ(p1.P1_Tikun70MikdamaRate, c.rate);
        EXPECT_DOUBLE_EQ(p1.P1_Tikun70Mikdama, c.rate / 100 * p1.P1_S_SUM);
        EXPECT_DOUBLE_EQ(p1.P1_Tikun70ShevechTTL, c.rate ? p1.P1_MAS_4_SHEVAH : 0);
        EXPECT_DOUBLE_EQ(p1.P1_Tikun70Yitra, c.rate ? p1.P1_MAS_4_SHEVAH - p1.P1_Tikun70Mikdama : 0);
    }
}

TEST(BettermentSummary, ReliefOf2001To2003ByThePeriodsOfPurchaseAndSale) {
    // A purchase of period 2 sold later: 20 %; of period 1 sold in period 3: 10 %.
    struct {
        Date buy, sale;
        bool bnia;
        double rate;
    } cases[] = {{D(1, 6, 2002), D(1, 6, 2005), false, 20}, {D(1, 6, 2002), D(1, 6, 2005), true, 0},
                 {D(1, 6, 1999), D(1, 6, 2003), false, 10}, {D(1, 6, 1999), D(1, 6, 2005), false, 0}};
    for (auto c : cases) {
        Deal d(c.buy, 100000, c.sale, 300000);
        d.s2.S2_S_BNIA = c.bnia;
        d.compute();
        const auto& p1 = d.out.OP1;
        SCOPED_TRACE(plat::isoDate(c.buy) + " " + plat::isoDate(c.sale));
        ASSERT_GT(p1.P1_MAS_2, 0);
        EXPECT_NEAR(p1.P1_HANAHA_RATE, c.rate, 1e-9);
        EXPECT_NEAR(p1.P1_MAS_3, p1.P1_MAS_2 * (1 - c.rate / 100), 1e-6);
    }
}

TEST(BettermentSummary, LinearExemptionLossIsTaxedNothing) {
    // A net real gain below 0 after the loss: the 25 % tax is 0, not negative,
    // and the relief of a purchase of 2002 has no negative base to raise it.
    Deal d(D(1, 6, 2002), 100000, D(1, 6, 2016), 200000);
    d.s2.S2_HS2014 = true;
    d.s4.S4_HEFSED = 1000000;
    d.compute();
    const auto& p1 = d.out.OP1;
    ASSERT_LT(d.out.OP3.P3_HS2014_RealiNet, 0);
    EXPECT_DOUBLE_EQ(p1.P1_REALI_MAS, 0);
    EXPECT_DOUBLE_EQ(p1.P1_HANAHA, 0);
    EXPECT_DOUBLE_EQ(p1.P1_MAS_3, 0);
}

TEST(BettermentSummary, ExpropriationHalvesBothTaxesAndSaleTaxByYear) {
    // Other real estate bought before 7/11/2001: 2.5 % sale tax, none in 1999
    // (the rate kept) and none after July 2007.
    struct {
        Date sale;
        bool tax;
    } cases[] = {{D(1, 6, 1999), false}, {D(31, 7, 2007), true}, {D(1, 8, 2007), false}};
    for (auto c : cases) {
        Deal d(D(1, 1, 1995), 100000, c.sale, 300000);
        d.s4.S4_M_L = true;
        d.compute();
        SCOPED_TRACE(plat::isoDate(c.sale));
        EXPECT_EQ(d.out.OP1.P1_M_SUM != 0, c.tax);
        if (c.tax) {
            EXPECT_NEAR(d.out.OP1.P1_M_RATE, 2.5, 1e-9);
        }
    }
    Deal h(D(1, 1, 1995), 100000, D(31, 7, 2007), 300000);
    h.s4.S4_M_L = true;
    h.s2.S2_S_HAFKAA = true;
    h.compute();
    const auto& p1 = h.out.OP1;
    EXPECT_EQ(p1.P1_HAFKAA_TEXT, "בזיכוי 50% עקב הפקעה/מלכ\"ר");
    EXPECT_EQ(p1.P1_HAFKAA_TEXT1, p1.P1_HAFKAA_TEXT);
    EXPECT_DOUBLE_EQ(p1.P1_MAS_4_SHEVAH, p1.P1_MAS_3 / 2);
    EXPECT_NEAR(p1.P1_M_SUM, 300000 * 0.025 / 2, 1e-6);
    EXPECT_DOUBLE_EQ(p1.P1_MAS_4, p1.P1_M_SUM + p1.P1_MAS_4_SHEVAH);
    EXPECT_DOUBLE_EQ(p1.P1_TMURA, p1.P1_S_SUM - p1.P1_MAS_4);
}

// ---- purchase tax -------------------------------------------------------------------

struct PurchaseCase {
    Date sale;
    double value;
    enum Kind { Land, Building, Farm, Single, Additional, Ole } kind;
    const char* text;
    std::vector<double> rates;  // A, B, ... as set
    std::vector<double> amounts;
};

Deal purchaseDeal(const PurchaseCase& c) {
    Deal d(D(1, 1, 1990), 100000, c.sale, c.value);
    auto& f = d.fake.purchase;
    f["Meshek05"] = 1000000;
    f["Ole05"] = 1000000;
    f["Appt05"] = 500000, f["Solo35"] = 800000, f["Solo50"] = 2000000, f["Solo80"] = 6000000;
    f["Appt35"] = 1000000, f["ApptNosefetb"] = 2000000, f["Appt70"] = 3000000, f["Appt80"] = 4000000;
    auto& s4 = d.s4;
    s4.S4_R_L = c.kind == PurchaseCase::Land;
    s4.S4_R_B = c.kind == PurchaseCase::Building;
    s4.S4_R_H = c.kind == PurchaseCase::Farm;
    s4.S4_R_D = c.kind == PurchaseCase::Single;
    s4.S4_R_D5 = c.kind == PurchaseCase::Additional;
    s4.S4_OLE = c.kind == PurchaseCase::Ole;
    return d;
}

TEST(BettermentPurchaseTax, CategoriesRatesAndBrackets) {
    using K = PurchaseCase;
    const PurchaseCase cases[] = {
        {D(28, 2, 1998), 100000, K::Land, "(קרקע)", {5}, {100000}},
        {D(1, 3, 1998), 100000, K::Land, "(קרקע)", {4.5}, {100000}},
        {D(31, 7, 2013), 100000, K::Land, "(קרקע)", {5}, {100000}},
        {D(1, 8, 2013), 100000, K::Land, "(קרקע)", {6}, {100000}},
        {D(28, 2, 1998), 100000, K::Building, "(בנין אחר)", {3.5}, {100000}},
        {D(15, 6, 2002), 100000, K::Building, "(בנין אחר)", {4.5}, {100000}},
        {D(1, 6, 2010), 1000000, K::Farm, "(משק חקלאי)", {0.5}, {1000000}},
        {D(1, 6, 2010), 1000001, K::Farm, "(משק חקלאי)", {0.5, 5}, {1000000, 1}},
        {D(1, 6, 2002), 1000001, K::Farm, "(משק חקלאי)", {0.5, 4.5}, {1000000, 1}},
        {D(1, 6, 2003), 1000001, K::Farm, "(משק חקלאי)", {0.5, 4.75}, {1000000, 1}},
        {D(30, 6, 2005), 500000, K::Single, "(דירה יחידה)", {0.5}, {500000}},
        {D(1, 7, 2005), 900000, K::Single, "(דירה יחידה)", {0, 3.5, 5}, {500000, 300000, 100000}},
        {D(1, 6, 1999), 1500000, K::Additional, "(דירה יחידה)", {0.5, 3.5, 4.5}, {500000, 300000, 700000}},
        {D(1, 6, 2005), 1500000, K::Additional, "", {3.5, 5}, {1000000, 500000}},
        {D(21, 2, 2011), 5000000, K::Additional, "", {5, 6, 7, 8, 10},
         {1000000, 1000000, 1000000, 1000000, 1000000}},
        {D(1, 6, 1996), 3000000, K::Ole, "(מכירה לעולה)", {0.5}, {3000000}},
        {D(1, 6, 1999), 1500000, K::Ole, "(מכירה לעולה)", {0.5, 4.5}, {1000000, 500000}},
        {D(1, 6, 2003), 1500000, K::Ole, "(מכירה לעולה)", {0.5, 4.75}, {1000000, 500000}},
        {D(1, 6, 2010), 1500000, K::Ole, "(מכירה לעולה)", {0.5, 5}, {1000000, 500000}},
    };
    for (const auto& c : cases) {
        Deal d = purchaseDeal(c);
        d.compute();
        const OP4& p4 = d.out.OP4;
        SCOPED_TRACE(plat::isoDate(c.sale) + " " + std::to_string(c.kind) + " " + std::to_string(c.value));
        EXPECT_EQ(p4.P4_TAVIT_TEXT, c.text);
        const double R[5] = {p4.P4_R_A, p4.P4_R_B, p4.P4_R_C, p4.P4_R_D, p4.P4_R_E};
        const double T[5] = {p4.P4_RATE_A, p4.P4_RATE_B, p4.P4_RATE_C, p4.P4_RATE_D, p4.P4_RATE_E};
        const double M[5] = {p4.P4_MAS_A, p4.P4_MAS_B, p4.P4_MAS_C, p4.P4_MAS_D, p4.P4_MAS_E};
        double total = 0;
        for (size_t k = 0; k < 5; ++k) {
            const double rate = k < c.rates.size() ? c.rates[k] : T[k];
            if (k < c.rates.size()) {
                EXPECT_DOUBLE_EQ(T[k], c.rates[k]) << k;
            }
            EXPECT_DOUBLE_EQ(R[k], k < c.amounts.size() ? c.amounts[k] : 0) << k;
            EXPECT_NEAR(M[k], R[k] * rate / 100, 1e-9) << k;
            total += M[k];
        }
        EXPECT_NEAR(p4.P4_MAS, total, 1e-9);
        EXPECT_DOUBLE_EQ(p4.P4_R_TTL, c.value);
        EXPECT_TRUE(p4.P4_MISSING.empty());
    }
}

TEST(BettermentPurchaseTax, GiftAThirdHalfSoldHalfExemptAndHalfPercentFirst) {
    PurchaseCase land{D(1, 6, 2010), 300000, PurchaseCase::Land, "", {}, {}};
    Deal gift = purchaseDeal(land);
    gift.s4.S4_KAROV = true;
    gift.s2.S2_S_RATE = 50;
    gift.compute();
    EXPECT_DOUBLE_EQ(gift.out.OP4.P4_MAS_A, 15000);  // the bracket keeps its tax
    EXPECT_DOUBLE_EQ(gift.out.OP4.P4_MAS, 5000);
    EXPECT_DOUBLE_EQ(gift.out.OP4.P4_MAS_RATE, 2500);
    EXPECT_DOUBLE_EQ(gift.out.OP4.P4_R_TTL_RATE, 150000);

    Deal exempt = purchaseDeal({D(1, 6, 2010), 300000, PurchaseCase::Ole, "", {}, {}});
    exempt.s4.S4_R_P = true;
    exempt.compute();
    EXPECT_EQ(exempt.out.OP4.P4_TAVIT_TEXT, "(פטור ממס)");
    EXPECT_DOUBLE_EQ(exempt.out.OP4.P4_MAS, 0);

    Deal half = purchaseDeal(land);
    half.s4.S4_R_05 = true;
    half.compute();
    EXPECT_DOUBLE_EQ(half.out.OP4.P4_MAS, 1500);

    Deal vat = purchaseDeal(land);
    vat.s4.S4_R_M = 300000;
    vat.compute();
    EXPECT_DOUBLE_EQ(vat.out.OP4.P4_R_NET, 0);
    EXPECT_DOUBLE_EQ(vat.out.OP4.P4_MAS, 0);
}

TEST(BettermentPurchaseTax, MissingLimitGivesTheNoticeAndLeavesTheBettermentTax) {
    Deal d = purchaseDeal({D(1, 6, 2010), 900000, PurchaseCase::Single, "", {}, {}});
    d.fake.purchaseMissing.insert("Solo35");
    d.compute();
    EXPECT_NE(d.out.OP4.P4_MISSING.find("עמודה \"דירה יחידה 3.5%\""), std::string::npos);
    EXPECT_DOUBLE_EQ(d.out.OP4.P4_MAS, 0);
    EXPECT_DOUBLE_EQ(d.out.OP4.P4_R_A, 0);
    EXPECT_GT(d.out.OP1.P1_MAS_4, 0);
    // Land reads no limit: computed.
    Deal land = purchaseDeal({D(1, 6, 2010), 900000, PurchaseCase::Land, "", {}, {}});
    land.fake.purchaseMissing.insert("Solo35");
    land.compute();
    EXPECT_TRUE(land.out.OP4.P4_MISSING.empty());
    EXPECT_GT(land.out.OP4.P4_MAS, 0);
}

using ShippedPurchaseTax = ShippedTables;

TEST_F(ShippedPurchaseTax, MissingUpdateAndThePeriodsTheLadderCannotExpress) {
    LibTaxTables t;
    Deal single(D(1, 1, 2005), 500000, D(1, 6, 2012), 1000000);
    single.compute(&t);
    const std::string notice = single.out.OP4.P4_MISSING;
    for (const char* part : {"טבלה \"מס שבח\"", "עמודה \"דירה יחידה פטורה\"", "16/1/2012"})
        EXPECT_NE(notice.find(part), std::string::npos) << notice;
    EXPECT_GT(single.out.OP1.P1_MAS_4, 0);

    Deal add21(D(1, 1, 2005), 500000, D(1, 3, 2021), 3000000);
    add21.s4.S4_R_D5 = true;
    add21.compute(&t);
    const OP4& p4 = add21.out.OP4;
    EXPECT_TRUE(p4.P4_MISSING.empty()) << p4.P4_MISSING;
    EXPECT_DOUBLE_EQ(p4.P4_R_A, 1294770);
    EXPECT_NEAR(p4.P4_MAS_A, 64738.50, 1e-6);
    EXPECT_NEAR(p4.P4_MAS_B, 102313.80, 1e-6);
    EXPECT_NEAR(p4.P4_MAS, 167052.30, 1e-6);

    Deal add22 = add21;
    add22.s2.S2_S_DATE = D(1, 3, 2022);
    add22.compute(&t);
    EXPECT_NE(add22.out.OP4.P4_MISSING.find("28/11/2021"), std::string::npos) << add22.out.OP4.P4_MISSING;
    EXPECT_DOUBLE_EQ(add22.out.OP4.P4_MAS, 0);
    Deal add16 = add21;
    add16.s2.S2_S_DATE = D(1, 3, 2016);
    add16.compute(&t);
    EXPECT_NE(add16.out.OP4.P4_MISSING.find("23/06/2015 - 28/07/2020"), std::string::npos)
        << add16.out.OP4.P4_MISSING;
}

// ---- the sale value of the boxes as they stand --------------------------------------

// An individual sells on 01/06/2022 an asset bought whole on 01/01/2010 for
// 400,000, its page read as the boxes stand: the sale value is the asset value
// times the part sold, the purchase follows the part sold, and the tax is of
// that sale value; the full grossing-up starts from it. The purchase grows by
// 54,956.25 of inflation for the whole asset; the real gain is taxed 20 % for
// the days to 31/12/2011 and 25 % after (about 24.195 % over the whole), so
// 2,000,000 gives 1,545,043.75 real and 373,823 tax, and grossed up in full
// x - 2,000,000 = (x - 454,956.25) x 0.24195 gives 2,493,137.33.
using ShippedSaleValue = ShippedTables;

TEST_F(ShippedSaleValue, TheDealIsComputedOnTheSaleValueOfItsBoxes) {
    struct Case {
        double asset, part;
        double sale, purchase, gain, tax;
    } cases[] = {
        {1000000, 100, 1000000, 400000, 600000, 131873},
        {2000000, 100, 2000000, 400000, 1600000, 373823},
        {1000000, 50, 500000, 200000, 300000, 65937},
    };
    LibTaxTables t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        SCOPED_TRACE(c.part);
        Deal d(D(1, 1, 2010), 400000, D(1, 6, 2022), 0);
        d.s2.S2_S_TTL = c.asset;
        d.s2.S2_S_RATE = c.part;
        DeriveFigures(d.s2);
        d.compute(&t);
        EXPECT_DOUBLE_EQ(d.s2.S2_S_SUM, c.sale);
        EXPECT_DOUBLE_EQ(d.out.OP1.P1_S_SUM, c.sale);
        EXPECT_DOUBLE_EQ(d.out.OP1.P1_B_SUM, c.purchase);
        EXPECT_DOUBLE_EQ(d.out.OP1.P1_SHEVAH, c.gain);
        EXPECT_NEAR(d.out.OP1.P1_MAS_4, c.tax, 0.5);
    }
    // Fully grossed up from 2,000,000: the sum added is the tax of the sale value offered.
    Deal d(D(1, 1, 2010), 400000, D(1, 6, 2022), 0);
    d.s2.S2_S_TTL = 2000000;
    d.s2.S2_S_RATE = 100;
    DeriveFigures(d.s2);
    ShevOutput out;
    out.setDeal(d.s2, d.s3, d.s4);
    out.setTables(&t);
    plat::sys::ScopedRecorder msgs;
    msgs->script(Answer::Yes);
    out.DoCalc(2);
    EXPECT_NEAR(d.s2.S2_S_SUM, 2493137.33, 0.005);
    EXPECT_NEAR(d.s2.S2_S_TTL, 2493137.33, 0.005);
    EXPECT_NE(msgs->last().text.find("2,493,137.33"), std::string::npos) << msgs->last().text;
}

// ---- grossing-up --------------------------------------------------------------------

// A grossing-up writes the sale value it offers with an asset value to the
// agora whose sale value, as page 1 derives it, is the offer: over every part
// sold a box takes (a tenth of a percent up to the whole) and offers with
// and without agorot and halves of them.
TEST(BettermentGrossingUp, TheAssetValueWrittenGivesTheSaleValueOffered) {
    const double offers[] = {1246568.665, 1246568.66, 981617.7349, 355625, 0.01, 123456789.995};
    for (int tenths = 1; tenths <= 1000; ++tenths) {
        const double part = tenths / 10.0;
        for (const double offer : offers) {
            const derived::AssetAndSale w = derived::AssetForSale(offer, part);
            const double wanted = mdlCommon::Str2Dbl(mdlCommon::Dbl2Str(offer, 2, false));
            ASSERT_EQ(w.sale, wanted) << part << " " << offer;
            ASSERT_EQ(derived::SaleValue(w.asset, part), w.sale) << part << " " << offer;
            ASSERT_EQ(mdlCommon::Str2Dbl(mdlCommon::Dbl2Str(w.asset, 2, false)), w.asset) << part << " " << offer;
        }
    }
    // At 50 %: 1,246,568.66 comes of 2,493,137.32 (2,493,137.33 gives .67).
    EXPECT_EQ(derived::AssetForSale(1246568.6649, 50).asset, 2493137.32);
}

struct Grossing : ::testing::Test {
    Deal d = hundredOfTax();
    ShevOutput out;
    plat::sys::ScopedRecorder msgs;
    int refreshed = 0;
    void SetUp() override {
        out.setDeal(d.s2, d.s3, d.s4, [this] { ++refreshed; });
        out.setTables(&d.fake);
        out.today = [] { return D(1, 6, 2024); };
    }
};

TEST_F(Grossing, FullNoRestoresTheSaleValueYesWritesItAndTheWholeAsset) {
    const double S0 = d.s2.S2_S_SUM;
    msgs->script(Answer::No);
    EXPECT_FALSE(out.DoCalc(2));
    EXPECT_EQ(d.s2.S2_S_SUM, S0);
    ASSERT_EQ(msgs->shown().size(), 1u);
    EXPECT_EQ(msgs->last().title, "חישוב גילום מלא");
    EXPECT_EQ(msgs->last().buttons, plat::sys::Buttons::YesNo);
    EXPECT_EQ(refreshed, 0);

    d.s2.S2_S_RATE = 50;
    msgs->script(Answer::Yes);
    out.DoCalc(2);
    const double x = d.s2.S2_S_SUM;
    EXPECT_GT(x, S0);
    // The sum added covers the tax of the new sale value.
    EXPECT_NEAR(out.OP1().P1_MAS_4, x - S0, 0.001);
    EXPECT_DOUBLE_EQ(d.s2.S2_S_TTL, 2 * x);
    EXPECT_EQ(refreshed, 1);
    EXPECT_NE(msgs->last().text.find(mdlCommon::Dbl2Str(x, 2, false)), std::string::npos);
}

TEST_F(Grossing, FullMatchesTheTaxToTheThirdDecimal) {
    // Bought 01/01/1994 for 104,949.24, sold 01/03/2016 for 711,111.08 (S0).
    // The offer x is the sale value at which the sum added, x - S0, equals
    // the tax of x when both are rounded to the third decimal: the search
    // stops only within half a thousandth of a shekel, at 981,617.73 to the
    // agora, the sale value offered and written (as the page holds it).
    d.s2.S2_B1_DATE = D(1, 1, 1994);
    d.s2.S2_B1_SUM = d.s2.S2_B_SUM = 104949.24;
    d.s2.S2_S_DATE = D(1, 3, 2016);
    d.s2.S2_S_SUM = d.s2.S2_S_TTL = 711111.08;
    const double S0 = d.s2.S2_S_SUM;
    msgs->script(Answer::Yes);
    out.DoCalc(2);
    const double x = d.s2.S2_S_SUM;
    EXPECT_LE(std::abs(out.OP1().P1_MAS_4 - (x - S0)), 0.0055) << x;
    EXPECT_EQ(mdlCommon::Dbl2Str(x, 2, false), "981,617.73");
    EXPECT_EQ(x, mdlCommon::Str2Dbl("981,617.73"));
    EXPECT_NE(msgs->last().text.find("981,617.73"), std::string::npos) << msgs->last().text;
}

TEST_F(Grossing, PartialAddsTheTaxOfTheDealAsTyped) {
    const double S0 = d.s2.S2_S_SUM;
    msgs->script(Answer::Yes);
    out.DoCalc(3);
    EXPECT_DOUBLE_EQ(d.s2.S2_S_SUM, S0 + 100);
    EXPECT_DOUBLE_EQ(out.OP1().P1_MAS_4, 100);  // the computation of S0 stays
    EXPECT_EQ(msgs->last().title, "חישוב גילום חלקי (הלכת פרנודי)");
    EXPECT_NE(msgs->last().text.find("100,500.00"), std::string::npos);
}

TEST_F(Grossing, NoShareSoldAndAFailureLeaveTheSaleValue) {
    const double S0 = d.s2.S2_S_SUM, ttl = d.s2.S2_S_TTL;
    d.s2.S2_S_RATE = 0;
    msgs->script(Answer::Yes);
    out.DoCalc(3);
    EXPECT_EQ(d.s2.S2_S_SUM, S0);
    EXPECT_EQ(d.s2.S2_S_TTL, ttl);
    EXPECT_NE(msgs->last().text.find("\"החלק הנמכר\" (עמוד \"פרטי המכירה והרכישה\") הוא 0"), std::string::npos);
    EXPECT_EQ(refreshed, 0);

    d.s2.S2_S_RATE = 100;
    d.s2.S2_B1_DATE = D(1, 1, 2013);  // after the sale: refused inside the search
    msgs->clear();
    EXPECT_FALSE(out.DoCalc(2));
    EXPECT_EQ(d.s2.S2_S_SUM, S0);
    ASSERT_EQ(msgs->shown().size(), 1u);
    EXPECT_NE(msgs->last().text.find("תאריך \"רכישה ראשונה\""), std::string::npos);
    EXPECT_EQ(plat::sys::Hourglass::depth(), 0);
}

TEST_F(Grossing, NoValueFoundIsSaidAndNothingWritten) {
    // A tax above the sum added at every sale value: no value covers it.
    d.s2.S2_S_SINGLE = false;
    d.s2.S2_S_COMPANY = true;
    d.s2.S2_B1_DATE = D(1, 1, 1995);
    d.s2.S2_S_DATE = D(1, 6, 2000);
    d.fake.company = 1.5;
    const double S0 = d.s2.S2_S_SUM, ttl = d.s2.S2_S_TTL;
    msgs->script(Answer::Yes);
    out.DoCalc(2);
    EXPECT_EQ(d.s2.S2_S_SUM, S0);
    EXPECT_EQ(d.s2.S2_S_TTL, ttl);
    ASSERT_EQ(msgs->shown().size(), 1u);
    EXPECT_EQ(msgs->last().buttons, plat::sys::Buttons::Ok);
    EXPECT_EQ(msgs->last().text.find("999,999,999"), std::string::npos);
    EXPECT_EQ(refreshed, 0);
}

TEST_F(Grossing, PurchaseTaxCommandShowsTheNoticeOfAMissingLimit) {
    d.fake.purchaseMissing.insert("Appt05");
    EXPECT_TRUE(out.DoCalc(0));
    EXPECT_TRUE(msgs->shown().empty());
    EXPECT_TRUE(out.DoCalc(1));
    ASSERT_EQ(msgs->shown().size(), 1u);
    EXPECT_EQ(msgs->last().text, out.OP4().P4_MISSING);
}

}  // namespace

namespace {

using ShippedLinearSplit = ShippedTables;

// Purchases made after 7/11/2001 have no gain before that day: the part left
// over after the two later periods is a difference of larger figures and must
// come out as none, not as a remainder of the arithmetic that shows a bracket
// row with its rate and no amount.
TEST_F(ShippedLinearSplit, PurchasesAfterNovember2001LeaveNoGainBeforeIt) {
    betterment::LibTaxTables t;
    Deal d(D(1, 3, 2005), 600000, D(1, 6, 2019), 2000000);
    d.s2.S2_B1_RATE = 60;
    d.s2.S2_B2_DATE = D(1, 7, 2008);
    d.s2.S2_B2_SUM = 500000;
    d.s2.S2_B2_RATE = 40;
    d.s2.S2_B_SUM = 1100000;
    d.s2.S2_S_OLD = 1960;
    d.compute(&t);
    const auto& p3 = d.out.OP3;
    ASSERT_GT(p3.P3_REALI_011107 + p3.P3_REALI_120101, 0);
    for (double part : {p3.P3_REALI_A, p3.P3_REALI_B, p3.P3_REALI_C, p3.P3_REALI_D, p3.P3_REALI_E, p3.P3_REALI_F})
        EXPECT_EQ(part, 0.0);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(d.out.OP25.P3_Rikuz.P3_REALI_NET[i], 0.0) << i;
}

}  // namespace
