/*
 * Checks the date functions against fixed cases: day serials counted from 30/12/1899, the parts of
 * a date, DateSerial running over, DateAdd and DateDiff by interval letter, error 5 outside the
 * calendar, and the typed and ISO text forms.
 */
#include "platform/value/value.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

// Day first, as parseDate reads it, so the tables hold their dates as the user types them.
std::string dmy(Date d) { return format(d, "dd/mm/yyyy"); }

TEST(Dates, SerialsAndParts) {
    EXPECT_EQ(dmy(Date(0)), "30/12/1899");
    EXPECT_EQ(DateSerial(1899, 12, 30).serial, 0);
    // Day 1 is 31/12/1899, so 1900 begins at 2.
    EXPECT_EQ(DateSerial(1900, 1, 1).serial, 2);
    EXPECT_EQ(DateSerial(2019, 12, 31).serial, 43830);
    EXPECT_EQ(DateSerial(1800, 1, 1).serial, -36522);
    Date d = DateSerial(2020, 2, 29);
    EXPECT_EQ(Year(d), 2020);
    EXPECT_EQ(Month(d), 2);
    EXPECT_EQ(Day(d), 29);
    // Sunday counts as 1, so the zero date, a Saturday, gives 7.
    EXPECT_EQ(Weekday(DateSerial(2019, 12, 31)), 3);  // a Tuesday
    EXPECT_EQ(Weekday(Date(0)), 7);
    // Before the zero date the fraction counts forward from the day's midnight.
    EXPECT_EQ(dmy(Date(-1.25)), "29/12/1899");
    // As a plain instant -1.25 would be 18:00 on 28/12/1899; here it is day -1 plus 0.25 × 24 = 6
    // hours.
    EXPECT_EQ(Hour(Date(-1.25)), 6);
}

TEST(Dates, DateSerialRunsOverIntoTheNextMonthOrYear) {
    struct Case {
        int y, m, d;
        const char* shown;
    } cases[] = {{2019, 13, 1, "01/01/2020"}, {2019, 0, 1, "01/12/2018"}, {2019, -12, 1, "01/12/2017"},
                 {2019, 3, 0, "28/02/2019"},  {2019, 2, 31, "03/03/2019"}, {19, 1, 1, "01/01/2019"},
                 {45, 1, 1, "01/01/1945"}};
    // Month 0 is the December before and day 0 the last day of the month before; 31 February 2019
    // is 28 days plus 3, so 03/03.
    for (const auto& c : cases) EXPECT_EQ(dmy(DateSerial(c.y, c.m, c.d)), c.shown) << c.y << "/" << c.m << "/" << c.d;
}

// A step onto a day its month lacks falls to the month's last day: 30/11/2019 plus one quarter is
// three months on, 30/02/2020, clamped to the 29th.
TEST(Dates, AddClampsToTheMonthsEnd) {
    struct Case {
        const char* from;
        char interval;
        int n;
        const char* to;
    } cases[] = {
        {"31/01/2019", 'm', 1, "28/02/2019"},  {"31/01/2020", 'm', 1, "29/02/2020"},
        {"29/02/2020", 'y', 1, "28/02/2021"},  {"29/02/2020", 'y', 4, "29/02/2024"},
        {"31/03/2019", 'm', -1, "28/02/2019"}, {"31/12/2019", 'd', 1, "01/01/2020"},
        {"01/03/2020", 'd', -1, "29/02/2020"}, {"30/11/2019", 'q', 1, "29/02/2020"},
        {"15/01/2019", 'm', -13, "15/12/2017"},
    };
    for (const auto& c : cases) {
        Date d = *parseDate(c.from);
        EXPECT_EQ(dmy(DateAdd(c.interval, c.n, d)), c.to) << c.from << " " << c.interval << c.n;
    }
    // The time of day rides along.
    Date noon(DateSerial(2019, 1, 31).serial + 0.5);
    EXPECT_EQ(DateAdd('m', 1, noon).serial, DateSerial(2019, 2, 28).serial + 0.5);
}

// Only boundaries count: one day from 31/12/2019 crosses a year, the whole of 2019 crosses none,
// and Date(10.9) to Date(11.1), 0.2 days apart, crosses one midnight.
TEST(Dates, DiffCountsBoundariesCrossed) {
    struct Case {
        const char* a;
        const char* b;
        char interval;
        int32_t diff;
    } cases[] = {
        {"31/12/2019", "01/01/2020", 'y', 1},   {"01/01/2019", "31/12/2019", 'y', 0},
        {"31/01/2019", "01/02/2019", 'm', 1},   {"01/03/2020", "01/01/2019", 'm', -14},
        {"01/01/2019", "01/01/2020", 'd', 365}, {"01/01/2020", "01/01/2021", 'd', 366},
        {"15/06/2018", "15/06/2019", 'd', 365}, {"01/01/2020", "31/12/2019", 'd', -1},
        {"31/03/2019", "01/04/2019", 'q', 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateDiff(c.interval, *parseDate(c.a), *parseDate(c.b)), c.diff) << c.a << " " << c.b;
    // The time of day does not count.
    EXPECT_EQ(DateDiff('d', Date(10.9), Date(11.1)), 1);
}

TEST(Dates, OutOfTheCalendarIsError5) {
    // The unary + turns each captureless lambda into a function pointer, so all four share one
    // type; 'w' raises 5 though Date(1) is well inside the calendar.
    for (auto f : {+[] { DateSerial(10000, 1, 1); }, +[] { DateAdd('y', 1, DateSerial(9999, 6, 1)); },
                   +[] { DateAdd('w', 1, Date(1)); }, +[] { Year(Date(1e12)); }}) {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const NumberedError& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
}

// Accepted: '/' or '.', spaces before digits, two-digit years; refused: days that do not exist, a
// month above 12, day 0, three-digit years, mixed separators, missing or extra parts, trailing
// text and the empty mask.
TEST(Dates, ParseTypedDates) {
    struct Case {
        const char* text;
        const char* shown;  // nullptr: not a date
    } cases[] = {
        {"31/12/2019", "31/12/2019"}, {"1/2/2019", "01/02/2019"},  {" 1/ 2/2019", "01/02/2019"},
        {"29/02/2020", "29/02/2020"}, {"31.12.2019", "31/12/2019"}, {"31/12/19", "31/12/2019"},
        {"01/01/30", "01/01/1930"},   {"31/02/2019", nullptr},      {"29/02/2019", nullptr},
        {"  /  /    ", nullptr},      {"", nullptr},                {"31/12", nullptr},
        {"12/31/2019", nullptr},      {"31/12/201", nullptr},       {"31/12-2019", nullptr},
        {"0/12/2019", nullptr},       {"31/12/2019x", nullptr},     {"1/1/1/2019", nullptr},
    };
    for (const auto& c : cases) {
        auto d = parseDate(c.text);
        if (c.shown) {
            ASSERT_TRUE(d) << c.text;
            EXPECT_EQ(dmy(*d), c.shown) << c.text;
        } else {
            EXPECT_FALSE(d) << c.text;
        }
    }
}

// Empty text parses to a present but empty Date while bad text gives no value; the time is written
// only when there is one, and read after 'T' or a space, with or without seconds.
TEST(Dates, IsoTextRoundTrips) {
    Date d = DateSerial(2019, 12, 31);
    EXPECT_EQ(isoDate(d), "2019-12-31");
    EXPECT_EQ(isoDate(Date()), "");
    Date t(d.serial + TimeSerial(13, 5, 0).serial);
    EXPECT_EQ(isoDate(t), "2019-12-31T13:05:00");
    EXPECT_EQ(parseIsoDate("2019-12-31T13:05:00")->serial, t.serial);
    EXPECT_EQ(parseIsoDate("2019-12-31 13:05")->serial, t.serial);
    EXPECT_EQ(parseIsoDate("2019-12-31")->serial, d.serial);
    EXPECT_TRUE(parseIsoDate("")->isNone());
    for (const char* bad : {"2019-02-30", "2019-12-31T25:00", "31/12/2019", "2019-12-31x"})
        EXPECT_FALSE(parseIsoDate(bad)) << bad;
}

}  // namespace
