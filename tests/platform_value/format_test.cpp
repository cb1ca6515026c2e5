/*
 * Checks number and date formatting, the general number form, refused format strings, typed-number
 * parsing, trim and sameNoCase against fixed cases, some of them under other C locales to show
 * that none follows the locale.
 */
#include "platform/value/value.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using namespace plat;

// Rounding is half away from zero on the decimal the user sees at 15 significant digits: 1.1 ×
// 1.15 is not exactly 1.265 as a double but shows so, hence 1.27. A value that rounds to zero
// loses its sign, a leading # drops a zero integer part as in .50%, #,### shows 0 as nothing, and
// 43830 under a date pattern is 31/12/2019.
TEST(Formats, Numbers) {
    struct Case {
        double v;
        const char* fmt;
        const char* shown;
    } cases[] = {
        {1234567, "#,##0", "1,234,567"},
        {0, "#,##0", "0"},
        {-1234, "#,##0", "-1,234"},
        {-0.4, "#,##0", "0"},  // rounds to zero: no minus sign
        {999.5, "#,##0", "1,000"},
        {2.5, "0", "3"},  // half away from zero, unlike the whole-number conversions
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},  // the decimal the user sees, not the binary 1.00499...
        {2.675, "#,##0.00", "2.68"},
        {1.1 * 1.15, "0.00", "1.27"},  // 1.265 in 15 digits
        {1234.4, "#,##0.0", "1,234.4"},
        {0.05, "0.0", "0.1"},
        {7, "00", "07"},
        {2019, "0000", "2019"},
        {12, "0000", "0012"},
        {123456, "000000", "123456"},
        {0.1, "#.00%", "10.00%"},
        {0.005, "#.00%", ".50%"},
        {0.47, "0.00%", "47.00%"},
        {0.07, "0%", "7%"},
        {0, "#,###", ""},
        {-2500, "#,###", "-2,500"},
        {0, "###,0", "0"},
        {1234.5678, "#,##0.000", "1,234.568"},
        {1.5, "0.0#", "1.5"},
        {1.555, "0.0#", "1.56"},
        {5, "\"₪ \"#,##0", "₪ 5"},
        {2147483647, "#,##0", "2,147,483,647"},
        {43830, "dd/mm/yyyy", "31/12/2019"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.v, c.fmt), c.shown) << c.v << " " << c.fmt;
}

// Up to 15 significant digits, so 0.1 + 0.2 shows 0.3 and 2/3 ends in 667; below 0.0001 or from
// 1e15 on it turns to E notation with a signed two-digit exponent, and an empty format gives the
// same text.
TEST(Formats, GeneralNumberForm) {
    struct Case {
        double v;
        const char* shown;
    } cases[] = {{0, "0"},         {1.5, "1.5"},         {-3, "-3"},
                 {0.1, "0.1"},     {0.1 + 0.2, "0.3"},   {1234, "1234"},
                 {0.0001, "0.0001"}, {0.00001, "1E-05"}, {123456789012345, "123456789012345"},
                 {1e15, "1E+15"},  {-1.5e-7, "-1.5E-07"}, {2.0 / 3, "0.666666666666667"}};
    for (const auto& c : cases) {
        EXPECT_EQ(generalNumber(c.v), c.shown) << c.v;
        EXPECT_EQ(format(c.v, ""), c.shown) << c.v;
    }
}

TEST(Formats, Dates) {
    Date d(DateSerial(2019, 3, 7).serial + TimeSerial(9, 5, 3).serial);
    EXPECT_EQ(format(d, "dd/mm/yyyy"), "07/03/2019");
    EXPECT_EQ(format(d, "mm/yyyy"), "03/2019");
    EXPECT_EQ(format(d, "ddmmyyyy"), "07032019");
    EXPECT_EQ(format(d, "hhmmss"), "090503");  // mm after hh is minutes
    EXPECT_EQ(format(d, "d/m/yy"), "7/3/19");
    // Date and time when both are there; with no time only the date, and with a date part of 0
    // only the time.
    EXPECT_EQ(format(d, ""), "07/03/2019 09:05:03");
    EXPECT_EQ(format(DateSerial(2019, 3, 7), ""), "07/03/2019");
    EXPECT_EQ(format(Date(0), ""), "00:00:00");  // the date 0 shows as a time
}

TEST(Formats, UnsupportedFormatsAreRefused) {
    // Sections, quoted text between digits, a second decimal point and weekday names are each
    // refused with error 5; the one date format gets a date serial to work on.
    for (const char* fmt : {"#,##0;(#,##0)", "0\"x\"0", "0.0.0", "dddd"}) {
        try {
            format(fmt[0] == 'd' ? 43830.0 : 1.0, fmt);
            ADD_FAILURE() << fmt;
        } catch (const NumberedError& e) {
            EXPECT_EQ(e.number(), 5) << fmt;
        }
    }
}

// Accepted: a sign before or after, parentheses for minus, commas only in full groups of three
// before the point, spaces only round the number; 1e999 lies past the double range and gives no
// value.
TEST(Parsing, TypedNumbers) {
    struct Case {
        const char* text;
        std::optional<double> v;
    } cases[] = {
        {"1,234", 1234},     {"1,234-", -1234},    {"-12.5", -12.5},        {"12.5-", -12.5},
        {"+7", 7},           {"(1,234)", -1234},   {" 2,147,483,647 ", 2147483647.0},
        {"1,234,567.89", 1234567.89}, {".5", 0.5}, {"5.", 5},               {"1E+15", 1e15},
        {"007", 7},          {"-0", 0},
        {"", std::nullopt},  {" ", std::nullopt},  {"abc", std::nullopt},   {"12,34", std::nullopt},
        {"1234,567", std::nullopt}, {",123", std::nullopt}, {"1,234.5,6", std::nullopt},
        {"1,2345", std::nullopt}, {"--5", std::nullopt}, {"-5-", std::nullopt}, {"1 234", std::nullopt},
        {".", std::nullopt}, {"1e", std::nullopt}, {"1e999", std::nullopt}, {"12a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.v) << '"' << c.text << '"';
}

TEST(Parsing, NoLocaleInfluence) {
    // A machine set to a comma-decimal locale must read and show the same.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text setlocale returns may be overwritten by its next call, so it is copied before the
    // locale changes.
    std::string saved = old ? old : "C";
    // Either comma-decimal locale serves; with neither, the test is skipped and the locale left as
    // it was.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(parseNumber("1,234.5"), 1234.5);
    EXPECT_EQ(format(1234.5, "#,##0.00"), "1,234.50");
    EXPECT_EQ(generalNumber(0.5), "0.5");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Parsing, TrimTakesOnlySpaces) {
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(trim("\ta\t"), "\ta\t");
    EXPECT_EQ(trim("   "), "");
}

// Keys, file names and column names compare without regard to the case of
// Latin letters, and only of those, in any locale; a text is never the same
// as a longer one that begins with it.
TEST(Parsing, SameNoCaseFoldsOnlyLatinLettersAndNeedsTheWholeText) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"abc", "ABC", true},      {"D2019.vlx", "d2019.VLX", true}, {"", "", true},
        {"abc", "abcd", false},    {"123", "1234", false},           {"n1", "n12", false},
        {"", "a", false},          {"a b", "ab", false},             {"[", "{", false},
        {"\xC9", "\xE9", false},  // É and é in a one-byte Latin locale: no letters of a key
        {"שבח", "שבח", true},
    };
    // Copied for the same reason as in NoLocaleInfluence, and put back after all three locales.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "C.UTF-8", "en_US.ISO-8859-15"}) {
        // A locale the machine lacks is skipped, not failed.
        if (!std::setlocale(LC_ALL, locale)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": [" + c.a + "] [" + c.b + "]");
            EXPECT_EQ(sameNoCase(c.a, c.b), c.same);
            // Both orders, so the answer must not depend on which text is the longer.
            EXPECT_EQ(sameNoCase(c.b, c.a), c.same);
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
