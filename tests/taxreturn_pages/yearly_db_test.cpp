// The yearly database with tables of another program's names: a return is
// stored, read, listed and deleted in those tables only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "taxreturn/pages/YearlyDb.h"

namespace {

namespace fs = std::filesystem;
using namespace taxreturn;

TEST(YearlyDbTables, AnotherProgramsTablesHoldItsReturns) {
    // The process id keeps concurrent runs apart, and the remove drops a file left by an earlier
    // run.
    const fs::path file = fs::temp_directory_path() / ("yearly_tables_" + std::to_string(::getpid()) + ".VLX");
    fs::remove(file);
    {
        // The block ends this handle's life before the yearlydb calls open the same file.
        auto db = plat::db::Database::create(file);
        db.execute("CREATE TABLE tblA (IDM TEXT, Name TEXT)");
        db.execute("CREATE TABLE tblB (IDM TEXT, Sum INTEGER)");
        // The view renames tblA's columns to dID and dName, and List reads the taxpayer's name
        // through it.
        db.execute("CREATE VIEW tblL AS SELECT IDM AS dID, Name AS dName FROM tblA");
        // The annual tables' names, which must stay untouched.
        db.execute("CREATE TABLE tblDetails (IDM TEXT, Name TEXT)");
        db.execute("INSERT INTO tblDetails VALUES ('123', 'אחר')");
    }
    const yearlydb::Tables t{"tblA", "tblB", "tblL"};
    yearlydb::Save(
        file, "123", "",
        [](yearlydb::Row& rd, yearlydb::Row& rd1) {
            rd.set("IDM", plat::Variant(std::string("123")));
            rd.set("Name", plat::Variant(std::string("ישראלי")));
            rd1.set("Sum", plat::Variant(int32_t{500}));
        },
        t);
    std::string name;
    int32_t sum = 0;
    yearlydb::Load(
        file, "123",
        [&](yearlydb::Row& rd, yearlydb::Row& rd1) {
            name = rd.get("Name").toString();
            sum = rd1.get("Sum").toLong();
        },
        t);
    EXPECT_EQ(name, "ישראלי");
    EXPECT_EQ(sum, 500);
    const auto listed = yearlydb::List(file, true, t);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "ישראלי");

    // After Delete the list is empty, yet the tblDetails row with the same IDM remains, so only
    // the given tables were touched.
    yearlydb::Delete(file, "123", t);
    EXPECT_TRUE(yearlydb::List(file, true, t).empty());
    {
        auto db = yearlydb::Open(file);
        EXPECT_FALSE(db.openRecordset("SELECT * FROM tblDetails WHERE IDM = '123'").eof());
    }
    fs::remove(file);
}

}  // namespace
