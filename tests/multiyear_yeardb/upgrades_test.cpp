/*
 * Checks the yearly upgrade steps on small databases made in the test folder. Each test lays out a
 * year's tables with make, runs one or more of multiyear's UpgradeNNNN functions, and often runs
 * them twice to show that a second run changes nothing. It then reopens the file and compares
 * column lists, row counts and values. The helpers read the schema through columns and hasColumn,
 * so the checks see column order as the database reports it.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "multiyear/yeardb/Upgrades.h"

namespace {

using namespace yeardbtest;
namespace db = plat::db;

// Returns names in the order columns() gives them, so comparing with a vector checks order as well
// as membership.
std::vector<std::string> names(db::Database& d, const std::string& table) {
    std::vector<std::string> out;
    for (const auto& c : d.columns(table)) out.push_back(c.name);
    return out;
}

// True when every listed column exists; an empty list gives true.
bool hasAll(db::Database& d, const std::string& table, std::initializer_list<const char*> cols) {
    for (const char* c : cols)
        if (!d.hasColumn(table, c)) return false;
    return true;
}
// True when none of the listed columns exists; an empty list also gives true.
bool hasNone(db::Database& d, const std::string& table, std::initializer_list<const char*> cols) {
    for (const char* c : cols)
        if (d.hasColumn(table, c)) return false;
    return true;
}

using Upgrade = Folder;

// After two runs the table must have N113 exactly once, after the existing columns; N112 keeps its
// 7 and N113 is NULL. A file without tblDetails, or no file at all, must raise DbError.
TEST_F(Upgrade, Year2005GainsTwoColumnsOnce) {
    make("D2005.VLX", "CREATE TABLE tblDetails (IDM TEXT, N150 INTEGER, N112 INTEGER);"
                      "INSERT INTO tblDetails VALUES ('1', 5, 7);");
    multiyear::Upgrade2005(dir / "D2005.VLX");
    multiyear::Upgrade2005(dir / "D2005.VLX");
    auto d = open("D2005.VLX");
    EXPECT_EQ(names(d, "tblDetails"), (std::vector<std::string>{"IDM", "N150", "N112", "N113"}));
    EXPECT_EQ(d.scalar("SELECT N112 FROM tblDetails").toLong(), 7);
    EXPECT_TRUE(d.scalar("SELECT N113 FROM tblDetails").isNull());
    make("empty.VLX", "CREATE TABLE other (x);");
    EXPECT_THROW(multiyear::Upgrade2005(dir / "empty.VLX"), db::DbError);
    EXPECT_THROW(multiyear::Upgrade2005(dir / "missing.VLX"), db::DbError);
}

TEST_F(Upgrade, Year2006MakesTheExtensionTableAndRenames) {
    make("D2006.VLX",
         "CREATE TABLE tblDetails (IDM TEXT, MuvtalM INTEGER, MuvtalF INTEGER, AkademiM BOOLEAN, AkademiF BOOLEAN,"
         " N011 INTEGER, N012 INTEGER);"
         "INSERT INTO tblDetails VALUES ('NewInit', 0, 0, 0, 0, 0, 0), ('123', 11, 22, 1, 0, 3, 4);");
    // Two runs must leave the same layout as one.
    for (int i = 0; i < 2; ++i) multiyear::Upgrade2006(dir / "D2006.VLX");
    auto d = open("D2006.VLX");
    // tblDetails1 is created with these columns and holds only the NewInit row, with its values
    // NULL; taxpayer '123' gets no row there.
    EXPECT_EQ(names(d, "tblDetails1"),
              (std::vector<std::string>{"IDM", "N067", "N228", "N328", "N126", "N226", "N326", "N256Revach20",
                                        "N256Revach25", "N168"}));
    EXPECT_EQ(d.scalar("SELECT count(*) FROM tblDetails1").toLong(), 1);
    EXPECT_EQ(d.scalar("SELECT IDM FROM tblDetails1").toString(), "NewInit");
    EXPECT_TRUE(d.scalar("SELECT N067 FROM tblDetails1").isNull());
    // MuvtalM, MuvtalF, AkademiM and AkademiF become N121, N122, N181 and N182, and N011 and N012
    // are dropped. For '123' the renamed values add up to 11 + 22 + 1 = 34.
    EXPECT_EQ(names(d, "tblDetails"), (std::vector<std::string>{"IDM", "N121", "N122", "N181", "N182"}));
    EXPECT_EQ(d.scalar("SELECT N121 + N122 + N181 FROM tblDetails WHERE IDM = '123'").toLong(), 34);
}

// The existing tblDetails1 keeps its own columns and gains only a NewInit row. Because N121
// already exists, MuvtalM keeps its name and MuvtalF becomes N122.
TEST_F(Upgrade, Year2006KeepsAnExistingExtensionTableAndAClashingRename) {
    make("D2006.VLX", "CREATE TABLE tblDetails (IDM TEXT, MuvtalM INTEGER, N121 INTEGER, MuvtalF INTEGER);"
                      "CREATE TABLE tblDetails1 (IDM TEXT, N067 INTEGER);");
    multiyear::Upgrade2006(dir / "D2006.VLX");
    auto d = open("D2006.VLX");
    EXPECT_EQ(names(d, "tblDetails1"), (std::vector<std::string>{"IDM", "N067"}));
    EXPECT_EQ(d.scalar("SELECT count(*) FROM tblDetails1 WHERE IDM = 'NewInit'").toLong(), 1);
    EXPECT_EQ(names(d, "tblDetails"), (std::vector<std::string>{"IDM", "MuvtalM", "N121", "N122"}));
}

// The 2007 layout before its upgrade, as far as the upgrade touches it.
const char* k2006Layout =
    "CREATE TABLE tblDetails (IDM TEXT, LastNameM TEXT, N016 INTEGER, N017 INTEGER, isHesderHaklai BOOLEAN,"
    " isMasik BOOLEAN, isMasikBZ BOOLEAN, isMezuman BOOLEAN, isMiztaber BOOLEAN, N181 BOOLEAN, N182 BOOLEAN);"
    "CREATE TABLE tblDetails1 (IDM TEXT, N067 INTEGER, N168 INTEGER);";

// Rows with a NULL or empty IDM leave both tables, so tblDetails goes from 7 rows to 5 and keeps
// both 'A' rows. Every remaining id gets one extension row: NewInit, A and B join C and Z, and C
// keeps its 99. Flags of 1 reach A and B only, and NewInit's flags are NULL.
TEST_F(Upgrade, Year2007MovesTheFlagsAndGivesEveryIdAnExtensionRow) {
    make("D2007.VLX", std::string(k2006Layout) +
                          "INSERT INTO tblDetails (IDM, N181, N182) VALUES ('NewInit', 0, 0), ('A', 1, 0), ('A', 0, 0),"
                          " ('B', 1, 1), ('C', 0, NULL), (NULL, 1, 1), ('', 1, 1);"
                          "INSERT INTO tblDetails1 (IDM, N067) VALUES ('C', 99), ('Z', 5), (NULL, 1), ('', 2);");
    multiyear::Upgrade2007(dir / "D2007.VLX");
    auto d = open("D2007.VLX");
    EXPECT_EQ(d.scalar("SELECT count(*) FROM tblDetails").toLong(), 5);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM tblDetails1").toLong(), 5);  // NewInit, A, B, C, Z
    EXPECT_EQ(d.scalar("SELECT N067 FROM tblDetails1 WHERE IDM = 'C'").toLong(), 99);
    EXPECT_EQ(d.scalar("SELECT group_concat(IDM) FROM tblDetails1 WHERE N181 = 1").toString(), "A,B");
    EXPECT_EQ(d.scalar("SELECT group_concat(IDM) FROM tblDetails1 WHERE N182 = 1").toString(), "B");
    EXPECT_TRUE(d.scalar("SELECT N181 FROM tblDetails1 WHERE IDM = 'NewInit'").isNull());
    // Only IDM and LastNameM stay in tblDetails, and tblDetails1 ends with 21 columns and no N168.
    EXPECT_EQ(names(d, "tblDetails"), (std::vector<std::string>{"IDM", "LastNameM"}));
    EXPECT_TRUE(hasNone(d, "tblDetails1", {"N168"}));
    EXPECT_TRUE(hasAll(d, "tblDetails1", {"N229", "N244", "N246", "isHechzerMas", "isIskaotZdadimHul", "N181", "N182"}));
    EXPECT_EQ(d.columns("tblDetails1").size(), 21u);
    // A second run on the closed file must keep 21 columns and 5 rows.
    d.close();
    multiyear::Upgrade2007(dir / "D2007.VLX");
    auto again = open("D2007.VLX");
    EXPECT_EQ(again.columns("tblDetails1").size(), 21u);
    EXPECT_EQ(again.scalar("SELECT count(*) FROM tblDetails1").toLong(), 5);
}

// With no tblDetails1 to take them, N181 and N182 stay in tblDetails while N016 is still removed.
TEST_F(Upgrade, Year2007KeepsTheFlagsWhenNothingCanTakeThem) {
    make("D2007.VLX", "CREATE TABLE tblDetails (IDM TEXT, N016 INTEGER, N181 BOOLEAN, N182 BOOLEAN);"
                      "INSERT INTO tblDetails VALUES ('A', 0, 1, 1);");
    multiyear::Upgrade2007(dir / "D2007.VLX");
    auto d = open("D2007.VLX");
    EXPECT_EQ(names(d, "tblDetails"), (std::vector<std::string>{"IDM", "N181", "N182"}));
}

TEST_F(Upgrade, Years2008And2009ChangeTheirColumnsOnce) {
    make("D2008.VLX",
         "CREATE TABLE tblDetails (IDM TEXT, N065 INTEGER, N121 INTEGER, N087 INTEGER, N074 INTEGER, N150 INTEGER);"
         "CREATE TABLE tblDetails1 (IDM TEXT, N229 INTEGER, N246 BOOLEAN, N141 TEXT);"
         "INSERT INTO tblDetails VALUES ('NewInit', 1, 2, 3, 4, 5), (NULL, 0, 0, 0, 0, 0), ('', 0, 0, 0, 0, 0);"
         "INSERT INTO tblDetails1 VALUES ('NewInit', 1, 1, 'kept');");
    // tblDetails loses N065, N121 and N087 and its NULL and empty IDM rows, leaving only NewInit.
    // In tblDetails1, N229 and N246 go, and N141 keeps its value beside eight new columns.
    for (int i = 0; i < 2; ++i) multiyear::Upgrade2008(dir / "D2008.VLX");
    auto d = open("D2008.VLX");
    EXPECT_EQ(names(d, "tblDetails"), (std::vector<std::string>{"IDM", "N074", "N150"}));
    EXPECT_EQ(names(d, "tblDetails1"), (std::vector<std::string>{"IDM", "N141", "N241", "N341", "N184", "N185",
                                                                   "N186", "N187", "N140", "N240"}));
    EXPECT_EQ(d.scalar("SELECT N141 FROM tblDetails1").toString(), "kept");
    EXPECT_EQ(d.scalar("SELECT count(*) FROM tblDetails").toLong(), 1);

    // A NULL IDM row added here shows that 2009 deletes nothing: the count must become 2.
    d.execute("INSERT INTO tblDetails (IDM) VALUES (NULL)");
    d.close();
    for (int i = 0; i < 2; ++i) multiyear::Upgrade2009(dir / "D2008.VLX");
    auto e = open("D2008.VLX");
    // 2009 removes N074 and takes tblDetails1 from 10 columns to 16.
    EXPECT_EQ(names(e, "tblDetails"), (std::vector<std::string>{"IDM", "N150"}));
    EXPECT_TRUE(hasAll(e, "tblDetails1", {"N231", "N309", "N206", "N207", "N268", "N269"}));
    EXPECT_EQ(e.columns("tblDetails1").size(), 16u);
    EXPECT_EQ(e.scalar("SELECT count(*) FROM tblDetails").toLong(), 2);  // 2009 deletes no row
}

// Only N074 leaves tblDetails, and no tblDetails1 is created.
TEST_F(Upgrade, WithoutAnExtensionTableOnlyTblDetailsChanges) {
    make("D2009.VLX", "CREATE TABLE tblDetails (IDM TEXT, N074 INTEGER, N150 INTEGER);");
    multiyear::Upgrade2009(dir / "D2009.VLX");
    auto d = open("D2009.VLX");
    EXPECT_EQ(names(d, "tblDetails"), (std::vector<std::string>{"IDM", "N150"}));
    EXPECT_FALSE(d.hasTable("tblDetails1"));
}

}  // namespace
