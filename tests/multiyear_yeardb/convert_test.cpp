/*
 * Runs the year-to-year conversions Conv2001, Conv2007 and Conv2004 on copies of the shipped
 * templates in a fresh folder, then reads the target databases back. The fixture copies the 2004
 * to 2008 templates, turns three of them into working .VLX databases, and sets a demonstration id,
 * which it clears again on teardown. Each test fills a source and sometimes the target. It then
 * checks the copied and passedOver counts the conversion returns, which rows and values reach the
 * target, and that a failing conversion throws DbError and leaves the target as it was.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "multiyear/yeardb/Convert.h"
#include "platform/sys/files.h"

namespace {

using namespace yeardbtest;
namespace db = plat::db;

class Conversion : public Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        putTemplates(2004, 2008);
        // Only these three years get a working .VLX copy; the other years stay as .ZRV templates
        // that the tests copy on demand.
        for (const char* name : {"D2004SP1.VLX", "D2007.VLX", "D2008.VLX"})
            plat::sys::copyFile(dir / (std::string(name) + ".ZRV"), dir / name);
        // The demonstration row in the first test uses this id, so the conversion must count it as
        // passed over; TearDown sets it back to "" so later tests do not inherit it.
        multiyear::setDemonstrationId("999999998");
    }
    void TearDown() override {
        multiyear::setDemonstrationId("");
        Folder::TearDown();
    }
};

// A source of the carried columns alone: "CREATE TABLE tblDetails (...); ".
std::string sourceTable() {
    // Joins the carried column names with ", ", with no separator before the first one, giving
    // "IDM, LastNameM, ..." for a table that holds those columns alone.
    std::string cols;
    for (const auto& c : multiyear::carriedColumns()) cols += (cols.empty() ? "" : ", ") + c;
    return "CREATE TABLE tblDetails (" + cols + "); ";
}

// The source holds one real taxpayer, the demonstration id, a blank id, an id the target already
// has, and its own template row. One row is copied and the other four are passed over.
TEST_F(Conversion, CarryForwardPassesOverTemplateDemoBlankAndStoredIds) {
    {
        auto s = open("D2007.VLX");
        s.execute("INSERT INTO tblDetails (IDM, LastNameM, FirstNameM, BirthDateM, N020, N150) VALUES "
                  "('123456782', 'כהן', NULL, '1960-05-01', 1, 900), ('999999998', 'הדגמה', '', NULL, 0, 0), "
                  "('', 'ריק', '', NULL, 0, 0), "
                  "('555555556', 'ישן', '', NULL, 0, 0)");
        auto t = open("D2008.VLX");
        t.execute("INSERT INTO tblDetails (IDM, LastNameM) VALUES ('555555556', 'כבר שם')");
    }
    auto n = multiyear::Conv2007(dir / "D2007.VLX", dir / "D2008.VLX");
    EXPECT_EQ(n.copied, 1);
    EXPECT_EQ(n.passedOver, 4);
    auto t = open("D2008.VLX");
    // The target then holds three rows: its template, the row it already had, and the one copied.
    EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails").toLong(), 3);
    // A stored row keeps its own values; the source's row with the same id does not overwrite it.
    EXPECT_EQ(t.scalar("SELECT LastNameM FROM tblDetails WHERE IDM = '555555556'").toString(), "כבר שם");
    EXPECT_TRUE(t.scalar("SELECT FirstNameM FROM tblDetails WHERE IDM = '123456782'").isNull());
    EXPECT_EQ(plat::format(t.scalar("SELECT BirthDateM FROM tblDetails WHERE IDM = '123456782'").toDate()),
              "01/05/1960");
    // N150 is not a carried column, so the new row takes 0 in the target although the source held
    // 900.
    EXPECT_EQ(t.scalar("SELECT N150 FROM tblDetails WHERE IDM = '123456782'").toLong(), 0);
    // Conv2007 also gives the copied taxpayer one row in tblDetails1.
    EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails1 WHERE IDM = '123456782'").toLong(), 1);
    // The template row of the target is its own.
    EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails WHERE IDM = 'NewInit'").toLong(), 1);
}

TEST_F(Conversion, ASourceDuplicateGivesOneRowAndARepeatAddsNothing) {
    // The id '1' appears twice and one row has a NULL id. Only the first '1' may arrive, and the
    // NULL row must be passed over.
    make("src.VLX", sourceTable() + "INSERT INTO tblDetails (IDM, LastNameM) VALUES ('1', 'first'), ('1', 'second'), "
                                    "(NULL, 'none');");
    for (auto conv : {&multiyear::Conv2001, &multiyear::Conv2007}) {
        const char* target = conv == &multiyear::Conv2001 ? "D2007.VLX" : "D2008.VLX";
        // Each conversion runs twice into the same target; the second run must add nothing, so the
        // count stays at the template row plus '1'.
        conv(dir / "src.VLX", dir / target, multiyear::Trace::None);
        conv(dir / "src.VLX", dir / target, multiyear::Trace::None);
        auto t = open(target);
        EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails").toLong(), 2) << target;
        EXPECT_EQ(t.scalar("SELECT LastNameM FROM tblDetails WHERE IDM = '1'").toString(), "first");
    }
}

// The source's template row is never carried, also into a target that has
// none of its own (where no row of the target would pass it over): of the rows
// NewInit and 123456782 the target gets one.
TEST_F(Conversion, TheSourcesTemplateRowIsNeverCarried) {
    make("src.VLX", sourceTable() + "INSERT INTO tblDetails (IDM, LastNameM) VALUES ('NewInit', 'template'), "
                                    "('123456782', 'כהן');");
    for (auto conv : {&multiyear::Conv2001, &multiyear::Conv2007}) {
        const char* target = conv == &multiyear::Conv2001 ? "D2007.VLX" : "D2008.VLX";
        // With the target's own template row removed, a NewInit row in the target could only have
        // come from the source.
        open(target).execute("DELETE FROM tblDetails WHERE IDM = 'NewInit'");
        conv(dir / "src.VLX", dir / target, multiyear::Trace::None);
        auto t = open(target);
        EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails").toLong(), 1) << target;
        EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails WHERE IDM = 'NewInit'").toLong(), 0) << target;
    }
}

TEST_F(Conversion, MissingFilesAndColumnsLeaveTheTargetAsItWas) {
    // A missing source or a missing target throws, and the missing target is not created as a side
    // effect.
    EXPECT_THROW(multiyear::Conv2001(dir / "none.VLX", dir / "D2007.VLX"), db::DbError);
    EXPECT_THROW(multiyear::Conv2001(dir / "D2004SP1.VLX", dir / "none.VLX"), db::DbError);
    EXPECT_FALSE(fs::exists(dir / "none.VLX"));
    make("thin.VLX", "CREATE TABLE tblDetails (IDM TEXT, LastNameM TEXT); INSERT INTO tblDetails VALUES ('1', 'x');");
    // This source lacks most carried columns, so the conversion throws and the target keeps only
    // its template row.
    EXPECT_THROW(multiyear::Conv2001(dir / "thin.VLX", dir / "D2007.VLX"), db::DbError);
    EXPECT_EQ(count("D2007.VLX", "SELECT count(*) FROM tblDetails"), 1);
}

TEST_F(Conversion, FullCopyOf2004TakesTheFiguresAndTheFixedValues) {
    // The source is built from the same 2004 template as the target, so both share one layout for
    // the full copy.
    plat::sys::copyFile(dir / "D2004SP1.VLX.ZRV", dir / "D2004.VLX");
    {
        auto s = open("D2004.VLX");
        s.execute("INSERT INTO tblDetails (IDM, N150, N011, N093Month, N129, N032, AcherotText) VALUES "
                  "('123456782', 5000, 7, 3, 1, 44, NULL), ('999999998', 1, 1, 1, 1, 1, '')");
    }
    auto n = multiyear::Conv2004(dir / "D2004.VLX", dir / "D2004SP1.VLX");
    EXPECT_EQ(n.copied, 1);
    auto t = open("D2004SP1.VLX");
    auto r = t.openRecordset("SELECT * FROM tblDetails WHERE IDM = '123456782'");
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.get("N150").toLong(), 5000);
    EXPECT_EQ(r.get("N011").toLong(), 7);
    EXPECT_TRUE(r.get("AcherotText").isNull());
    // Every fixed value replaces whatever the source held; comparing through toLong lets a false
    // flag match 0.
    for (const auto& [col, value] : multiyear::fixed2004Values())
        EXPECT_EQ(r.get(col).toLong(), value.toLong()) << col;  // False is 0
    // The source held 3 and 1 here; the fixed values turn them into 12 and off.
    EXPECT_EQ(r.get("N093Month").toLong(), 12);
    EXPECT_FALSE(r.get("N129").toBool());
    EXPECT_EQ(multiyear::copied2004Columns().size(), 233u);
    EXPECT_EQ(multiyear::fixed2004Values().size(), 15u);
    EXPECT_EQ(multiyear::carriedColumns().size(), 41u);
}

}  // namespace
