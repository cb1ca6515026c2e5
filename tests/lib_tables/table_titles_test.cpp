// The heads of the purchase-tax limits that changed their meaning are named by
// the rate in force on the day a message speaks of.
#include <gtest/gtest.h>

#include "lib/TableTitles.h"

namespace {

using plat::DateSerial;

TEST(ColumnTitle, TheLimitsThatChangedAreNamedByTheDay) {
    struct Case {
        plat::Date day;
        const char* appt05;
        const char* appt35;
    } cases[] = {
        {DateSerial(2005, 6, 30), "דירה יחידה 0.5%", "דירה נוספת 3.5%"},
        {DateSerial(2005, 7, 1), "דירה יחידה פטורה", "דירה נוספת 3.5%"},
        {DateSerial(2008, 1, 1), "דירה יחידה פטורה", "דירה נוספת 3.5%"},
        {DateSerial(2011, 2, 20), "דירה יחידה פטורה", "דירה נוספת 3.5%"},
        {DateSerial(2011, 2, 21), "דירה יחידה פטורה", "דירה נוספת 5%"},
        {plat::Date{}, "דירה יחידה פטורה", "דירה נוספת 5%"},  // no day: as the latest rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.isNone() ? std::string("no day") : plat::isoDate(c.day));
        EXPECT_EQ(lib::ColumnTitle("ShevachMdd", "Appt05", c.day), c.appt05);
        EXPECT_EQ(lib::ColumnTitle("ShevachMdd", "Appt35", c.day), c.appt35);
        // The other columns keep their heads whatever the day.
        EXPECT_EQ(lib::ColumnTitle("ShevachMdd", "Solo35", c.day), "דירה יחידה 3.5%");
    }
    // Codes match without regard to case; an unknown one is named by its code.
    EXPECT_EQ(lib::ColumnTitle("shevachmdd", "APPT05", DateSerial(2005, 6, 30)), "דירה יחידה 0.5%");
    EXPECT_EQ(lib::ColumnTitle("ShevachMdd", "Appt06", DateSerial(2005, 6, 30)), "Appt06");
}

}  // namespace
