// Deals whose purchase value has rows on both sides of 31/12/1993, for the
// hand-worked cases of the computation and of the attachment. Each builds on
// a deal of one purchase by an individual (fixture.h).
#pragma once

#include <memory>
#include <string>

#include "tests/betterment_calc/fixture.h"

namespace betterment::testing::deals1993 {

inline void addDeduction(Deal& d, const char* text, Date date, double sum, int16_t b) {
    auto n = std::make_shared<Nikuy>();
    n->Text = text;
    n->NDate = date;
    n->Sum = sum;
    n->b = b;
    d.s3.S3_NIKUIM.S3_N(d.s3.S3_NIKUIM.NikuyCnt() + 1, n);
}

inline void secondPurchase(Deal& d, Date date, double price, double firstShare) {
    d.s2.S2_B1_RATE = firstShare;
    d.s2.S2_B2_DATE = date;
    d.s2.S2_B2_SUM = price;
    d.s2.S2_B2_RATE = 100 - firstShare;
    d.s2.S2_B_SUM = d.s2.S2_B1_SUM + price;
}

// Sold 01/06/2020 for 1,000,000: bought half on 01/01/1990 for 100,000 and
// half on 01/01/2000 for 300,000, a depreciation of 60,000 on the second.
inline Deal twoPurchasesDepreciationOnTheSecond() {
    Deal d(D(1, 1, 1990), 100000, D(1, 6, 2020), 1000000);
    secondPurchase(d, D(1, 1, 2000), 300000, 50);
    d.s4.S4_PHAT_SUM(2) = 60000;
    return d;
}

// Sold 01/06/2020 for 2,000,000: bought on 01/01/1990 for 100,000, a building
// of 400,000 put up from 01/01/1995 to 01/01/1997.
inline Deal buildingAfter1993() {
    Deal d(D(1, 1, 1990), 100000, D(1, 6, 2020), 2000000);
    d.s3.S3_BLDG_S_DATE = D(1, 1, 1995);
    d.s3.S3_BLDG_F_DATE = D(1, 1, 1997);
    d.s3.S3_BLDG_SUM = 400000;
    return d;
}

// Sold 01/06/2020 for 1,000,000: bought on 01/06/1999 for 600,000, a
// depreciation of 100,000.
inline Deal purchaseOf1999WithDepreciation() {
    Deal d(D(1, 6, 1999), 600000, D(1, 6, 2020), 1000000);
    d.s4.S4_PHAT_SUM(1) = 100000;
    return d;
}

// Sold 01/06/2020 for 1,000,000: bought on 01/01/1990 for 300,000, a
// depreciation of 60,000 (dated with the purchase).
inline Deal purchaseOf1990WithDepreciation() {
    Deal d(D(1, 1, 1990), 300000, D(1, 6, 2020), 1000000);
    d.s4.S4_PHAT_SUM(1) = 60000;
    return d;
}

// Sold 01/06/2020 for 3,000,000: bought 40 % on 01/01/1990 for 200,000, 30 %
// on 01/01/1996 for 300,000 and 30 % on 01/01/2005 for 500,000; a building of
// 200,000 from 01/01/1995 to 01/01/1997, property tax to 3/72 of 10,000, two
// deductions of all purchases (10,000 on 01/03/1992, 30,000 on 01/03/2010),
// and a depreciation on each purchase: 20,000, 2 % a year, 50,000.
inline Deal threePurchasesEveryRow() {
    Deal d(D(1, 1, 1990), 200000, D(1, 6, 2020), 3000000);
    secondPurchase(d, D(1, 1, 1996), 300000, 40);
    d.s2.S2_B2_RATE = 30;
    d.s2.S2_B3_DATE = D(1, 1, 2005);
    d.s2.S2_B3_SUM = 500000;
    d.s2.S2_B3_RATE = 30;
    d.s2.S2_B_SUM = 1000000;
    d.s3.S3_BLDG_S_DATE = D(1, 1, 1995);
    d.s3.S3_BLDG_F_DATE = D(1, 1, 1997);
    d.s3.S3_BLDG_SUM = 200000;
    d.s3.S3_MAS72_SUM = 10000;
    addDeduction(d, "שיפוץ", D(1, 3, 1992), 10000, 0);
    addDeduction(d, "הרחבה", D(1, 3, 2010), 30000, 0);
    d.s4.S4_PHAT_SUM(1) = 20000;
    d.s4.S4_PHAT_RATE(2) = 2;
    d.s4.S4_PHAT_SUM(3) = 50000;
    return d;
}

// Sold 01/06/2005 for 1,500,000, other real estate (sale tax): bought half on
// 01/01/1990 for 100,000 and half on 01/01/2000 for 400,000; a deduction of
// 20,000 for the second purchase on 01/01/2003 and a depreciation of 40,000
// on it.
inline Deal saleTaxAndTwoPurchases() {
    Deal d(D(1, 1, 1990), 100000, D(1, 6, 2005), 1500000);
    secondPurchase(d, D(1, 1, 2000), 400000, 50);
    d.s4.S4_M_L = true;
    addDeduction(d, "היטל השבחה", D(1, 1, 2003), 20000, 2);
    d.s4.S4_PHAT_SUM(2) = 40000;
    return d;
}

}  // namespace betterment::testing::deals1993
