// The blank texts and the field tests of this edition, and the SQL of its
// yearly databases.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/YearSchema.h"
#include "taxreturn/pages/mdlFunction.h"

namespace multiyear {
namespace {

// programSettings() runs first because the checks below are made under this edition's settings.
TEST(FieldTests, BlankTextsOfThisEdition) {
    programSettings();
    namespace mdl = taxreturn::mdlFunction;
    struct Case {
        const char* text;
        bool blank;
    };
    // Only exact blank forms count as blank: the empty text, the empty date mask, "0:00:00" and
    // "0". Near variants such as "00:00:00", "00", "0.0" and " 0" do not.
    const Case cases[] = {{"", true},         {"  /  /    ", true}, {"0:00:00", true}, {"0", true},
                          {"00:00:00", false}, {"00", false},        {"0.0", false},    {" 0", false}};
    for (const Case& c : cases) EXPECT_EQ(mdl::IsBlank(c.text), c.blank) << '"' << c.text << '"';
    // IsNumber rejects "40000" and "12.5" but accepts "12".
    EXPECT_FALSE(mdl::IsNumber("40000"));
    EXPECT_FALSE(mdl::IsNumber("12.5"));
    EXPECT_TRUE(mdl::IsNumber("12"));
    // IsSum accepts a grouped amount with a trailing minus and rejects text with a letter in it.
    EXPECT_FALSE(mdl::IsSum("12a"));
    EXPECT_TRUE(mdl::IsSum("1,234-"));
}

// The SQL of the yearly databases in data/ is the one the pages' tables give.
TEST(YearSchema, TheShippedSqlMatchesThePages) {
    // The 1999 file is named VARNEL and later years D plus the year. Each file must equal
    // yearSchemaSql(year) character for character, and the failure message gives the command that
    // writes the file.
    for (int year = 1999; year <= 2003; ++year) {
        const std::string name = year == 1999 ? "VARNEL" : "D" + std::to_string(year);
        std::ifstream in(std::string(VARNEL_SOURCE_DIR) + "/data/multiyear_frame/" + name + ".sql");
        ASSERT_TRUE(in) << name;
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(s.str(), yearSchemaSql(year)) << name << ": run yaldor_schema " << year;
    }
}

TEST(YearSchema, EachYearHasItsOwnColumns) {
    // Looks for a column by exact name among the detail columns of one year.
    const auto has = [](int year, const char* col) {
        for (const auto& c : detailsColumns(year))
            if (c.name == col) return true;
        return false;
    };
    // The columns change from year to year: N358 first appears in 2000, N165 is in 2002 but not
    // 2003, 2003 has TashTTL in place of TTL, and NegevDate is in 2001 but not 2000.
    EXPECT_FALSE(has(1999, "N358"));
    EXPECT_TRUE(has(2000, "N358"));
    EXPECT_TRUE(has(2002, "N165"));
    EXPECT_FALSE(has(2003, "N165"));
    EXPECT_TRUE(has(2003, "TashTTL"));
    EXPECT_FALSE(has(2003, "TTL"));
    EXPECT_TRUE(has(2001, "NegevDate"));
    EXPECT_FALSE(has(2000, "NegevDate"));
}

}  // namespace
}  // namespace multiyear
