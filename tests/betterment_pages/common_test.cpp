/*
 * Tests the mdlCommon helpers and the clsNikuim deduction list. They cover which texts count as
 * blank, how amounts are formatted for screen and printout, date formatting and string
 * conversions, the replaceable clock behind DateOrToday, and how the list grows to a slot number.
 */
#include <gtest/gtest.h>

#include "betterment/deal/pages/Nikuy.h"
#include "betterment/deal/pages/mdlCommon.h"

namespace betterment {
namespace {

using namespace mdlCommon;

TEST(Common, BlankTextsAreExactlyTheSix) {
    for (const char* t : {"", "  /  /    ", "0:00:00", "00:00:00", "0", "0.0"}) EXPECT_TRUE(IsBlank(t)) << t;
    // Blank means one of six exact texts, not any zero: a lone space, "0.00" and "00" are not
    // blank.
    for (const char* t : {" ", "0.00", "00", "0,0"}) EXPECT_FALSE(IsBlank(t)) << t;
}

TEST(Common, AmountsForScreenAndPrintout) {
    struct Case {
        double v;
        int dec;
        bool zero;
        const char* screen;
    } cases[] = {
        {0, 2, false, ""},         {0, 2, true, "0.00"},  {0, 9, true, "0.00"},
        {1234.56, 1, false, "1,234.6"}, {-1234.5, 2, false, "-1,234.50"}, {7, 9, true, "7.00"},
        {0.125, 2, false, "0.13"},
    };
    // A decimals count of 9 still gives two places, and 0.125 rounds up to 0.13.
    for (const Case& c : cases) EXPECT_EQ(Dbl2Str(c.v, c.dec, c.zero), c.screen) << c.v << " " << c.dec;
    EXPECT_EQ(Dbl2StrSigned(-1234.5, 2), "1,234.50-");
    EXPECT_EQ(Dbl2StrSigned(0, 0), "0");
    EXPECT_EQ(Dbl2StrSigned(1234.5, 2), "1,234.50");
    // A tiny negative rounds to zero and loses its trailing minus.
    EXPECT_EQ(Dbl2StrSigned(-0.001, 2), "0.00");
}

TEST(Common, DatesAndConversions) {
    EXPECT_EQ(FormatDate(plat::Date{}), "  /  /    ");
    // The time fraction is dropped and the day comes first.
    EXPECT_EQ(FormatDate(plat::Date(plat::DateSerial(2004, 3, 1).serial + 0.625)), "01/03/2004");
    EXPECT_EQ(Str2Int(""), 0);
    EXPECT_EQ(Str2Int("12.5"), 12);
    // Halves go to the even integer: 12.5 gives 12, 13.5 gives 14.
    EXPECT_EQ(Str2Int("13.5"), 14);
    EXPECT_EQ(Str2Dbl("0.0"), 0);
    EXPECT_EQ(Str2Dbl("1,234.50"), 1234.5);
    EXPECT_TRUE(Str2Date("  /  /    ").isNone());
    EXPECT_THROW(Str2Dbl("abc"), plat::NumberedError);
    const double one[] = {4.5};
    EXPECT_EQ(SumArray(one), 4.5);
}

TEST(Common, DateOrTodayFollowsTheClock) {
    setTodaySource([] { return plat::DateSerial(1997, 6, 1); });
    EXPECT_EQ(DateOrToday(plat::Date{}), plat::DateSerial(1998, 10, 31));
    setTodaySource([] { return plat::Date(plat::DateSerial(2020, 2, 3).serial + 0.5); });
    // Today's time of day is dropped.
    EXPECT_EQ(DateOrToday(plat::Date{}), plat::DateSerial(2020, 2, 3));
    EXPECT_EQ(DateOrToday(plat::DateSerial(2005, 3, 15)), plat::DateSerial(2005, 3, 15));
    // Restores the default clock for later tests.
    setTodaySource({});
}

TEST(Deductions, ListGrowsWithGapsAndCopiesOut) {
    clsNikuim l;
    EXPECT_EQ(l.NikuyCnt(), 0);
    auto n = std::make_shared<Nikuy>();
    n->Text = "  מס רכוש ";
    n->Sum = 100;
    n->b = 0;
    // Setting slot 3 on an empty list also creates slots 1 and 2.
    l.S3_N(3, n);
    EXPECT_EQ(l.NikuyCnt(), 3);
    EXPECT_EQ(l.S3_N(2).b, 1);  // an empty number reads as purchase 1
    // The text comes back trimmed.
    EXPECT_EQ(l.S3_N(3).Text, "מס רכוש");
    EXPECT_EQ(l.S3_N(3).b, 0);
    EXPECT_THROW(l.S3_N(4), plat::NumberedError);
}

}  // namespace
}  // namespace betterment
