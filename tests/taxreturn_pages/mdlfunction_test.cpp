/*
 * Checks the field helpers of mdlFunction against fixed cases and fixed values. Box texts are
 * judged as blank, amount, number or date; amounts and dates are formatted and read back; readers
 * raise on bad text; a levy, a salary test and small value helpers are computed. The table tests
 * loop over their rows and trace each row's text or values, so a failure names its case.
 */
#include <gtest/gtest.h>

#include "taxreturn/pages/mdlFunction.h"

namespace mf = taxreturn::mdlFunction;

TEST(FieldTests, BlankAndValidity) {
    struct Case {
        const char* text;
        bool blank, sum, number, date;
    };
    // Columns are blank, sum, number and date. "0" and the empty date mask count as blank and pass
    // every check. A sum takes separators and a trailing minus up to 32 bits, while a number holds
    // only 16-bit whole values, so "40000" and "2.5" are sums but not numbers.
    const Case cases[] = {
        {"", true, true, true, true},
        {"  /  /    ", true, true, true, true},
        {"0", true, true, true, true},
        {"0:00:00", true, true, true, true},
        {" ", false, false, false, false},  // one blank is not blank and no amount
        {"12", false, true, true, false},
        {"2.5", false, true, false, false},
        {"40000", false, true, false, false},  // beyond 16 bits
        {"-32768", false, true, true, false},
        {"2147483648", false, false, false, false},
        {"2,147,483,647", false, true, false, false},
        // An amount is a 32-bit whole number: its lowest value passes, one below fails.
        {"-2,147,483,648", false, true, false, false},
        {"2147483648-", false, true, false, false},
        {"-2,147,483,649", false, false, false, false},
        {"2147483649-", false, false, false, false},
        {"1,234-", false, true, true, false},
        {"12a", false, false, false, false},
        {"31/12/2019", false, false, false, true},
        {"31/02/2019", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mf::IsBlank(c.text), c.blank);
        EXPECT_EQ(mf::IsSum(c.text), c.sum);
        EXPECT_EQ(mf::IsNumber(c.text), c.number);
        EXPECT_EQ(mf::IsDateOK(c.text), c.date);
    }
}

TEST(FieldTests, FormatSum) {
    // Zero formats as an empty box, and a negative amount takes its minus after the digits; the
    // second argument is the count of decimals, padded as in "1,234.50-".
    EXPECT_EQ(mf::FormatSum(0), "");
    EXPECT_EQ(mf::FormatSum(-1234), "1,234-");
    EXPECT_EQ(mf::FormatSum(1234567), "1,234,567");
    EXPECT_EQ(mf::FormatSum(1234.4, 1), "1,234.4");
    EXPECT_EQ(mf::FormatSum(-1234.5, 2), "1,234.50-");
}

TEST(FieldTests, DatesAndConversions) {
    // The empty date prints as the blank mask, and Str2Date turns that mask back into no date; a
    // day and month without leading zeros still read.
    EXPECT_EQ(mf::FormatDate(plat::Date{}), "  /  /    ");
    EXPECT_EQ(mf::FormatDate(plat::DateSerial(2019, 3, 7)), "07/03/2019");
    EXPECT_TRUE(mf::Str2Date("  /  /    ").isNone());
    EXPECT_EQ(mf::Str2Date("7/3/2019"), plat::DateSerial(2019, 3, 7));

    EXPECT_EQ(mf::Str2Long(""), 0);
    EXPECT_EQ(mf::Str2Long("1,234-"), -1234);
    // Both halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(mf::Str2Long("2.5"), 2);  // half to even
    EXPECT_EQ(mf::Str2Int("3.5"), 4);

    // Runs f and gives the number of the NumberedError it raises, or 0 when it raises none.
    auto error = [](auto f) {
        try {
            f();
        } catch (const plat::NumberedError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(error([] { mf::Str2Long("abc"); }), 13);
    // One past the 32-bit top and one past the 16-bit top raise the same number, which differs
    // from that of a text that is no number at all.
    EXPECT_EQ(error([] { mf::Str2Long("2147483648"); }), 6);
    EXPECT_EQ(error([] { mf::Str2Int("40000"); }), 6);
    EXPECT_EQ(error([] { mf::Str2Date("31/02/2019"); }), 13);
}

TEST(FieldTests, CalcHetel) {
    struct Case {
        int32_t a, b, levy;
    };
    const Case cases[] = {
        {500000, 0, 0}, {0, 360000, 0}, {525000, 0, 2625}, {0, 378000, 1890},
        {510000, 377000, 1785},  // the larger of 1050 and 1785
        {600000, 900000, 3000},  // above the band only a counts
        {0, 0, 0},
    };
    // The message prints a and b, since this loop sets no trace.
    for (const Case& c : cases) EXPECT_EQ(mf::CalcHetel(c.a, c.b), c.levy) << c.a << " " << c.b;
}

TEST(FieldTests, MinMax) {
    EXPECT_EQ(mf::MinL(3, -4), -4);
    EXPECT_EQ(mf::MaxL(3, -4), 3);
    // Nz of a Null gives the fallback, here a 32-bit zero, compared as a whole Variant.
    EXPECT_EQ(mf::Nz(plat::Variant(plat::Null{}), plat::Variant(int32_t{0})), plat::Variant(int32_t{0}));
}

TEST(FieldTests, AboveSalary) {
    struct Case {
        const char* text;
        int64_t salary;
        bool above;
    };
    // The salary is 64-bit, so a sum beyond the 32-bit range can still be compared. Only a text
    // above the salary, fraction included, is true; blank or non-numeric text is false.
    const Case cases[] = {
        {"", 100, false},           // blank box
        {"0", -5, false},           // "0" is blank even against a negative salary
        {"100", 100, false},        // equal to the salary passes
        {"100.5", 100, true},       // the fraction counts
        {"1,001", 1000, true},
        {"abc", 0, false},          // no number: left to the amount check
        {"3000000000", 2147483648, true},  // the salary added beyond the range of an amount
    };
    for (const Case& c : cases) EXPECT_EQ(mf::AboveSalary(c.text, c.salary), c.above) << c.text;
}
