#include "db_fixture.h"

namespace {

using namespace plat;
using namespace plat::db;
using dbtest::errorOf;

class RecordsetTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db().executeScript(
            "CREATE TABLE tblDetails (IDM TEXT PRIMARY KEY, Name TEXT DEFAULT 'ללא שם', N150 LONG DEFAULT 0, "
            "Born DATE, Married BOOLEAN DEFAULT 0);"
            "INSERT INTO tblDetails (IDM, Name, N150) VALUES ('1', 'א', 100);"
            "INSERT INTO tblDetails (IDM, Name, N150) VALUES ('2', 'ב', 200);"
            "INSERT INTO tblDetails (IDM, Name, N150) VALUES ('3', 'ג', 300);"
            "CREATE TABLE tblFields (IDM TEXT, Code LONG, Amount LONG);"
            "INSERT INTO tblFields VALUES ('1', 150, 100);");
    }
    std::string ids() {
        return db().scalar("SELECT group_concat(IDM || ':' || N150) FROM (SELECT * FROM tblDetails ORDER BY IDM)")
            .toString();
    }
};

TEST_F(RecordsetTest, WalksRowsAndReadsFieldsByName) {
    db().execute("INSERT INTO tblDetails (IDM, Name, N150) VALUES ('0', 'ד', 400)");  // last row, first key
    Recordset rs = db().openRecordset("SELECT * FROM tblDetails WHERE N150 >= ? ORDER BY 1 DESC", {int32_t(200)});
    EXPECT_EQ(rs.table(), "tblDetails");
    EXPECT_EQ(rs.recordCount(), 3u);
    ASSERT_EQ(rs.fieldCount(), 5u);  // the rowid read alongside is not a field
    EXPECT_EQ(rs.fieldName(2), "N150");
    std::vector<std::string> seen;
    for (; !rs.eof(); rs.moveNext()) {
        seen.push_back(rs.get("idm").toString() + rs.get("NAME").toString());
        EXPECT_EQ(rs.get("n150"), rs.field(2));
        EXPECT_TRUE(rs.get("Born").isNull());
        EXPECT_EQ(rs.get("tblDetails.Married"), Variant(false));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3ג", "2ב", "0ד"}));
    EXPECT_FALSE(rs.has("N999"));
    EXPECT_EQ(errorOf([&] { rs.get("IDM"); }), 3021);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), 3021);
    rs.moveFirst();
    EXPECT_EQ(rs.get("IDM"), Variant("3"));
    EXPECT_EQ(errorOf([&] { rs.get("N999"); }), 3265);
    EXPECT_EQ(errorOf([&] { rs.field(9); }), 3265);

    Recordset none = db().openRecordset("SELECT * FROM tblDetails WHERE IDM = ?", {"O'Brien"});
    EXPECT_TRUE(none.eof());
}

// A comma in the clauses after the table ("ORDER BY a, b") names no second
// table: the record set is of its one table and edits it.
TEST_F(RecordsetTest, AnOrderOfTwoColumnsKeepsTheTableEditable) {
    Recordset rs = db().openRecordset("SELECT * FROM tblDetails ORDER BY N150 DESC, IDM");
    EXPECT_EQ(rs.table(), "tblDetails");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.get("IDM"), Variant("3"));
    rs.edit();
    rs.set("N150", int32_t(350));
    rs.update();
    EXPECT_EQ(ids(), "1:100,2:200,3:350");
}

TEST_F(RecordsetTest, AddNewWithSomeColumnsTakesTheDefaults) {
    Recordset rs = db().openRecordset("SELECT * FROM tblDetails WHERE IDM = '0'");
    rs.addNew();
    rs.set("idm", "4");
    rs.set("Born", DateSerial(1980, 5, 17));
    rs.set("N150", 2.5);  // a Long column takes a whole number, half to even
    EXPECT_EQ(rs.get("IDM"), Variant("4"));  // the new value shows before the update
    EXPECT_TRUE(rs.get("Name").isNull());
    rs.update();
    EXPECT_TRUE(rs.eof());  // the new row is in the table, not in this set

    Recordset back = db().openRecordset("SELECT * FROM tblDetails WHERE IDM = '4'");
    ASSERT_FALSE(back.eof());
    EXPECT_EQ(back.get("Name"), Variant("ללא שם"));
    EXPECT_EQ(back.get("N150"), Variant(int32_t(2)));
    EXPECT_EQ(back.get("Born"), Variant(DateSerial(1980, 5, 17)));
    EXPECT_EQ(back.get("Married"), Variant(false));

    // addNew works through a select of some columns only, and to a table of no key.
    Recordset some = db().openRecordset("SELECT Code FROM tblFields WHERE IDM = ?", {"9"});
    some.addNew();
    some.set("IDM", "9");
    some.set("Amount", "1,234");
    some.update();
    EXPECT_EQ(db().scalar("SELECT Amount FROM tblFields WHERE IDM = '9'"), Variant(int32_t(1234)));
    EXPECT_TRUE(db().scalar("SELECT Code FROM tblFields WHERE IDM = '9'").isNull());

    // A duplicate key fails and leaves the table as it was.
    rs.addNew();
    rs.set("IDM", "1");
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3022);
    rs.cancelUpdate();
    EXPECT_EQ(ids(), "1:100,2:200,3:300,4:2");
}

TEST_F(RecordsetTest, EditAndDeleteTheCurrentRow) {
    Recordset rs = db().openRecordset("SELECT IDM, N150 FROM tblDetails ORDER BY IDM");
    rs.moveNext();
    rs.edit();
    rs.set("N150", int32_t(250));
    rs.set("Name", "שונה");  // a column of the table outside the select
    rs.update();
    EXPECT_EQ(rs.get("N150"), Variant(int32_t(250)));
    EXPECT_EQ(db().scalar("SELECT Name FROM tblDetails WHERE IDM = '2'"), Variant("שונה"));

    rs.edit();
    rs.set("N150", int32_t(999));
    rs.cancelUpdate();
    EXPECT_EQ(rs.get("N150"), Variant(int32_t(250)));

    rs.deleteCurrent();  // deletes "2" and stands on "3"
    EXPECT_EQ(rs.get("IDM"), Variant("3"));
    rs.deleteCurrent();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.deleteCurrent(); }), 3021);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), 3021);
    EXPECT_EQ(ids(), "1:100");
}

TEST_F(RecordsetTest, EditingNeedsOneTableAndAnAddNewOrEdit) {
    Recordset rs = db().openRecordset("SELECT * FROM tblDetails");
    EXPECT_EQ(errorOf([&] { rs.set("N150", int32_t(1)); }), 3020);
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3020);
    rs.edit();
    EXPECT_EQ(errorOf([&] { rs.set("N999", int32_t(1)); }), 3265);
    EXPECT_EQ(errorOf([&] { rs.set("N150", "abc"); }), 13);
    rs.cancelUpdate();

    const char* readOnly[] = {
        "SELECT d.IDM, f.Amount FROM tblDetails d JOIN tblFields f ON f.IDM = d.IDM",
        "SELECT d.IDM, f.Amount FROM tblDetails d, tblFields f",
        "SELECT IDM, count(*) AS n FROM tblFields GROUP BY IDM",
        "SELECT DISTINCT IDM FROM tblFields",
        "SELECT sum(N150) AS total FROM tblDetails",
        "SELECT 1 AS one",
    };
    for (const char* sql : readOnly) {
        SCOPED_TRACE(sql);
        Recordset ro = db().openRecordset(sql);
        ASSERT_FALSE(ro.eof());
        EXPECT_EQ(errorOf([&] { ro.edit(); }), 3027);
        EXPECT_EQ(errorOf([&] { ro.deleteCurrent(); }), 3027);
    }
    EXPECT_EQ(db().openRecordset("SELECT sum(N150) AS total FROM tblDetails").get("TOTAL"), Variant(int32_t(600)));

    // Another program removed the row meanwhile.
    db().execute("DELETE FROM tblDetails WHERE IDM = '1'");
    rs.edit();
    rs.set("N150", int32_t(5));
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3167);


    // An alias of the table still allows editing.
    Recordset aliased = db().openRecordset("SELECT d.* FROM tblDetails AS d WHERE d.IDM = '3'");
    aliased.edit();
    aliased.set("N150", int32_t(301));
    aliased.update();
    EXPECT_EQ(ids(), "2:200,3:301");
}

}  // namespace
