#include <fstream>

#include "lib/PageTable.h"

#include "tests/betterment_pages/fixture.h"

namespace betterment::test {
namespace {

namespace db = plat::db;

TEST_F(DealFolder, TemplateIsCopiedOnceAndHoldsTheCurrentLayout) {
    prepare();
    ASSERT_TRUE(fs::exists(dir_ / "Shevach.vlx"));
    auto d = db();
    const auto cols = d.columns("tblMainDetails");
    ASSERT_EQ(cols.size(), MainDetailsColumns().size());
    for (size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(cols[i].name, MainDetailsColumns()[i].name);
    EXPECT_EQ(d.columns("tblNikuim").size(), 6u);
    // The defaults deal: only the individual seller and the declaration are set.
    auto rs = d.openRecordset("SELECT * FROM tblMainDetails WHERE S2_ISKA_ID = ?", {"New Iska Init"});
    ASSERT_FALSE(rs.eof());
    EXPECT_TRUE(rs.get("S2_S_SINGLE").toBool());
    EXPECT_TRUE(rs.get("S2_S_HAZARA").toBool());
    EXPECT_FALSE(rs.get("S2_S_SHUMA").toBool());
    EXPECT_TRUE(rs.get("S2_S_DATE").isNull());
    d.close();
    // A second start changes nothing and shows nothing.
    prepare();
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails"), 1);
    EXPECT_TRUE(rec_->shown().empty());
}

TEST_F(DealFolder, OldLayoutIsConvertedOnce) {
    {
        auto d = db::Database::create(dir_ / "Shevach.VLX");
        d.executeScript(
            "CREATE TABLE tblDetails (S2_ISKA_ID TEXT, S2_ISKA_NAME TEXT, S2_S_SUM DOUBLE,"
            " S3_N01_TEXT TEXT, S3_N01_DATE DATETIME, S3_N01_SUM DOUBLE, S3_N01_B BYTE,"
            " S3_N02_TEXT TEXT, S3_N02_DATE DATETIME, S3_N02_SUM DOUBLE, S3_N02_B BYTE,"
            " S3_N03_TEXT TEXT, S3_N03_DATE DATETIME, S3_N03_SUM DOUBLE, S3_N03_B BYTE);"
            "INSERT INTO tblDetails VALUES ('5', 'first five', 1000, 'a', NULL, 10, 2, '', NULL, 0, 2, NULL, NULL, 30, NULL);"
            "INSERT INTO tblDetails VALUES ('7', 'seven', 7, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO tblDetails VALUES ('5', 'second five', 2, 'x', NULL, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);");
    }
    prepare();
    auto d = db();
    EXPECT_EQ(d.scalar("SELECT count(*) FROM tblMainDetails").toLong(), 2);
    EXPECT_EQ(d.scalar("SELECT S2_ISKA_NAME FROM tblMainDetails WHERE S2_ISKA_ID = '5'").toString(), "first five");
    EXPECT_EQ(d.scalar("SELECT count(*) FROM tblDetails").toLong(), 3);
    // Slots 1 and 3 hold deductions; slot 2 holds only a purchase and gives no row.
    auto rs = d.openRecordset("SELECT S3_N_NUM, S3_N_B FROM tblNikuim WHERE S2_ISKA_ID = '5' ORDER BY S3_N_NUM");
    ASSERT_EQ(rs.recordCount(), 2u);
    EXPECT_EQ(rs.get("S3_N_NUM").toLong(), 1);
    EXPECT_EQ(rs.get("S3_N_B").toLong(), 2);
    rs.moveNext();
    EXPECT_EQ(rs.get("S3_N_NUM").toLong(), 3);
    EXPECT_EQ(rs.get("S3_N_B").toLong(), 1);  // no purchase: the first
    // The column groups came after the conversion.
    EXPECT_TRUE(d.hasColumn("tblMainDetails", "S2_HS2016"));
    EXPECT_FALSE(lib::detail::dbBool(d.scalar("SELECT S2_HS2014 FROM tblMainDetails WHERE S2_ISKA_ID = '7'")));
}

TEST_F(DealFolder, AColumnGroupWhoseFirstColumnExistsIsSkipped) {
    {
        auto d = db::Database::create(dir_ / "Shevach.VLX");
        d.executeScript(CreateMainDetailsSql() + ";" + CreateNikuimSql() + ";");
        d.addColumn("tblMainDetails", "S2_S_COMPANY_Other", "BOOLEAN");
    }
    prepare();
    auto d = db();
    EXPECT_FALSE(d.hasColumn("tblMainDetails", "S2_HORAAT_SHAA_2011"));
    EXPECT_FALSE(d.hasColumn("tblMainDetails", "S2_HORAAT_SHAA_PTOR"));
    for (const char* c : {"S2_HS2014", "S2_HS2014_YEHIDA", "S2_HS2014_NOSEFET", "S2_HS2016"})
        EXPECT_TRUE(d.hasColumn("tblMainDetails", c)) << c;
}

TEST_F(DealFolder, AFileWithoutEitherTableGetsTheNewTables) {
    { auto d = db::Database::create(dir_ / "Shevach.VLX"); d.execute("CREATE TABLE other (x)"); }
    EXPECT_NO_THROW(prepare());
    auto d = db();
    EXPECT_TRUE(d.hasTable("tblMainDetails"));
    EXPECT_TRUE(d.hasTable("tblNikuim"));
    EXPECT_EQ(d.columns("tblMainDetails").size(), 98u);
}

TEST_F(DealFolder, GarbageFileFailsAndKeepsItsBackup) {
    { std::ofstream(dir_ / "Shevach.VLX") << std::string(4096, 'x'); }
    EXPECT_THROW(prepare(), plat::VbError);
    // The failed repair left its dated backup beside the file, unchanged.
    int backups = 0;
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().extension() == ".BAK") ++backups;
    EXPECT_EQ(backups, 1);
}

TEST_F(DealFolder, MissingTemplateAndDatabaseFails) {
    fs::remove(dir_ / kDealTemplateName);
    EXPECT_THROW(prepare(), plat::VbError);
}

TEST(DealDatabase, RepairNamesCarryDateAndTime) {
    EXPECT_EQ(RepairTempName("Shevach.VLX", "05032004", "130501").string(), "Shevach.VLX_05032004_130501");
}

}  // namespace
}  // namespace betterment::test
