// The purchase tax of a dwelling other than the buyer's single dwelling from
// 29/07/2020 to 15/01/2021, on the shipped tables: the five-rate ladder
// 5 / 6 / 7 / 8 / 10 % with the limits 1,292,280 / 3,876,835 / 5,338,290 /
// 17,794,305; before it the 8 % / 10 % law the ladder cannot express.
#include <gtest/gtest.h>

#include <string>

#include "tests/betterment_calc/fixture.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::Date;

using ShippedLadder2020 = ShippedTables;

TEST_F(ShippedLadder2020, AdditionalDwellingOnTheFiveRateLadder) {
    struct Case {
        Date sale;
        double value;
        double a, b, c, d, e;  // bracket amounts
    } cases[] = {
        // 3,000,000: A 1,292,280; B 3,000,000 - 1,292,280 = 1,707,720.
        {D(29, 7, 2020), 3000000, 1292280, 1707720, 0, 0, 0},
        {D(15, 1, 2021), 3000000, 1292280, 1707720, 0, 0, 0},
        // A value equal to the first limit stays in bracket A.
        {D(1, 9, 2020), 1292280, 1292280, 0, 0, 0, 0},
        // 20,000,000: B 3,876,835 - 1,292,280 = 2,584,555; C 5,338,290 - 3,876,835
        // = 1,461,455; D 17,794,305 - 5,338,290 = 12,456,015; E 20,000,000 -
        // 17,794,305 = 2,205,695.
        {D(1, 9, 2020), 20000000, 1292280, 2584555, 1461455, 12456015, 2205695},
    };
    for (const Case& c : cases) {
        LibTaxTables t;
        Deal d(D(1, 1, 2005), 500000, c.sale, c.value);
        d.s4.S4_R_D5 = true;
        d.compute(&t);
        const OP4& p4 = d.out.OP4;
        const std::string what = plat::format(c.sale, "dd/mm/yyyy") + " " + std::to_string(c.value);
        EXPECT_TRUE(p4.P4_MISSING.empty()) << what << ": " << p4.P4_MISSING;
        EXPECT_DOUBLE_EQ(p4.P4_R_A, c.a) << what;
        EXPECT_DOUBLE_EQ(p4.P4_R_B, c.b) << what;
        EXPECT_DOUBLE_EQ(p4.P4_R_C, c.c) << what;
        EXPECT_DOUBLE_EQ(p4.P4_R_D, c.d) << what;
        EXPECT_DOUBLE_EQ(p4.P4_R_E, c.e) << what;
        // Tax: each bracket at its rate, from 21/02/2011 5, 6, 7, 8, 10 %.
        const double tax = c.a * 0.05 + c.b * 0.06 + c.c * 0.07 + c.d * 0.08 + c.e * 0.10;
        EXPECT_NEAR(p4.P4_MAS, tax, 1e-6) << what;
    }
    // 3,000,000: 64,614 + 102,463.20; 20,000,000: 64,614 + 155,073.30 +
    // 102,301.85 + 996,481.20 + 220,569.50 = 1,539,039.85.
    LibTaxTables t;
    Deal big(D(1, 1, 2005), 500000, D(1, 9, 2020), 20000000);
    big.s4.S4_R_D5 = true;
    big.compute(&t);
    EXPECT_NEAR(big.out.OP4.P4_MAS, 1539039.85, 1e-6);
}

TEST_F(ShippedLadder2020, TheDayBeforeStaysRefusedTheSingleDwellingUnchanged) {
    LibTaxTables t;
    Deal before(D(1, 1, 2005), 500000, D(28, 7, 2020), 3000000);
    before.s4.S4_R_D5 = true;
    before.compute(&t);
    EXPECT_NE(before.out.OP4.P4_MISSING.find("23/06/2015 - 28/07/2020"), std::string::npos)
        << before.out.OP4.P4_MISSING;
    EXPECT_DOUBLE_EQ(before.out.OP4.P4_MAS, 0);

    // The single dwelling's ladder of 16/01/2020 holds on: 2,000,000 is
    // 1,744,505 at 0 % and 255,495 at 3.5 % = 8,942.325.
    Deal single(D(1, 1, 2005), 500000, D(1, 9, 2020), 2000000);
    single.compute(&t);
    EXPECT_TRUE(single.out.OP4.P4_MISSING.empty()) << single.out.OP4.P4_MISSING;
    EXPECT_DOUBLE_EQ(single.out.OP4.P4_R_A, 1744505);
    EXPECT_NEAR(single.out.OP4.P4_MAS, 8942.325, 1e-6);
}

}  // namespace
