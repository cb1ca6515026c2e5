/*
 * Tests the legacy converters and the import of fixed-width legacy records into the 2004 database.
 * The LegacyImport fixture creates D2004.vlx with its tblDetails layout and writes the record file
 * D03VARNEL1.ZRV into the test folder. ImportLegacyFile and ImportLegacyFileAndReport then read
 * that file, and the tests check the counts, the rows they leave and the message shown.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "fixture.h"
#include "multiyear/yeardb/Legacy.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"

namespace {

using namespace yeardbtest;
using namespace multiyear;

// Each case pairs six characters with the expected dd/mm/yyyy text. An empty want means ConvDate6
// returned serial 0. For example, "310497" expects "30/04/1997", a day past the month's end held
// to its last day, and "311397", with month 13, expects no date.
TEST(LegacyConverters, Dates) {
    const struct { const char* text; const char* want; } cases[] = {
        {"000000", ""},           {"150300", "15/03/1997"}, {"000597", "01/05/1997"}, {"010203", "01/02/1903"},
        {"310497", "30/04/1997"}, {"300297", "28/02/1997"}, {"290296", "29/02/1996"}, {"290297", "28/02/1997"},
        {"311397", ""},           {"      ", ""}};
    for (const auto& c : cases) {
        const plat::Date d = ConvDate6(c.text);
        EXPECT_EQ(d.serial == 0 ? std::string() : plat::format(d), c.want) << c.text;
    }
}

TEST(LegacyConverters, MarksTextAndNumbers) {
    EXPECT_TRUE(IsMarked("X"));
    EXPECT_TRUE(IsMarked("x"));
    for (const char* no : {"V", " ", "1", "y"}) EXPECT_FALSE(IsMarked(no)) << no;
    EXPECT_EQ(plat::sys::cp1255ToUtf8(ConvDosHebrew("\x80")), "א");
    EXPECT_EQ(plat::sys::cp1255ToUtf8(ConvDosHebrew("\x9A")), "ת");
    EXPECT_EQ(ConvDosHebrew("\x9B\xA0 a1\x81"), "\x9B\xA0 a1\xE1");
    EXPECT_EQ(SafeLong("12.5"), 12);
    // By these two expectations halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes
    // 14.
    EXPECT_EQ(SafeLong("13.5"), 14);
    EXPECT_EQ(SafeLong("abc"), 0);
    EXPECT_EQ(SafeInt("40000"), 0);
    // The last digit is read as tenths, so "1234" gives 123.4 and "5" gives 0.5.
    EXPECT_FLOAT_EQ(ConvDecimal("1234"), 123.4f);
    EXPECT_FLOAT_EQ(ConvDecimal("5"), 0.5f);
    EXPECT_FLOAT_EQ(ConvDecimal(""), 0.0f);
}

class LegacyImport : public Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        make("D2004.vlx",
             "CREATE TABLE tblDetails (IDM TEXT NOT NULL PRIMARY KEY, IDF TEXT, LastNameM TEXT, FirstNameM TEXT,"
             " FatherNameM TEXT, BirthDateM DATE, Address TEXT, MailAddress TEXT, PhoneH TEXT, PhoneWM TEXT,"
             " ProfessionM TEXT, BusinessNameM TEXT, BusinessAddressM TEXT, TikNikuimM TEXT, TikMaamM TEXT,"
             " BossNameM TEXT, isMale BOOLEAN, isFemale BOOLEAN, LastNameF TEXT, FirstNameF TEXT, FatherNameF TEXT,"
             " BirthDateF DATE, PhoneWF TEXT, Fax TEXT, ProfessionF TEXT, BusinessNameF TEXT, BusinessAddressF TEXT,"
             " TikNikuimF TEXT, TikMaamF TEXT, BossNameF TEXT, isRavak BOOLEAN, isNasuy BOOLEAN, isAlman BOOLEAN,"
             " isGarush BOOLEAN, VarnelDate DATE, SupportName TEXT, SupportDealerNum TEXT, SupportPhone TEXT,"
             " SupportProfession TEXT, SupportAddress TEXT)");
    }
    // Builds a space-filled 2800-byte record with the id at offset 27 and a few fields at fixed
    // offsets. The twelve bytes written at 600 are expected back as only ten characters of
    // SupportAddress.
    static std::string record(const std::string& id) {
        std::string r(2800, ' ');
        r.replace(27, id.size(), id);
        r.replace(52, 3, "\x80\x81\x82");          // LastNameM
        r.replace(138, 6, "150300");               // BirthDateM
        r.replace(554, 1, "X");                    // isMale
        r.replace(600, 12, "ABCDEFGHIJKL");        // SupportAddress
        return r;
    }
    void write(const std::string& bytes) { std::ofstream(dir / "D03VARNEL1.ZRV", std::ios::binary) << bytes; }
};

// There are five chunks: four whole records and a 600-byte tail. Two records are imported and one
// is passed over. The second import adds none, so tblDetails keeps 2 rows.
TEST_F(LegacyImport, WholeRecordsAfterTheFirstAndOnlyOnce) {
    write(record("000000000") + record("123456782") + record("") + record("222222226") +
          record("333333334").substr(0, 600));
    auto n = ImportLegacyFile(dir);
    EXPECT_EQ(n.imported, 2);
    EXPECT_EQ(n.passedOver, 1);
    auto d = open("D2004.vlx");
    auto r = d.openRecordset("SELECT * FROM tblDetails WHERE IDM = '123456782'");
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.get("LastNameM").toString(), "אבג");
    EXPECT_EQ(plat::format(r.get("BirthDateM").toDate()), "15/03/1997");
    EXPECT_TRUE(r.get("isMale").toBool());
    EXPECT_FALSE(r.get("isFemale").toBool());
    EXPECT_EQ(r.get("SupportAddress").toString(), "ABCDEFGHIJ");
    EXPECT_TRUE(r.get("BirthDateF").isNull());
    d.close();
    auto again = ImportLegacyFile(dir);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(count("D2004.vlx", "SELECT count(*) FROM tblDetails"), 2);
}

// With no record file, a single message is shown without the success text and no file is made.
// Once records exist, the latest message starts with the success text.
TEST_F(LegacyImport, AMissingFileIsAnErrorAndNotCreated) {
    plat::sys::ScopedRecorder rec;
    ImportLegacyFileAndReport(dir);
    EXPECT_FALSE(fs::exists(dir / "D03VARNEL1.ZRV"));
    auto& shown = dynamic_cast<plat::sys::MessageRecorder&>(plat::sys::messages()).shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text.find("הנתונים הוסבו בהצלחה"), std::string::npos);
    write(record("1") + record("123456782"));
    ImportLegacyFileAndReport(dir);
    EXPECT_EQ(shown.back().text.rfind("הנתונים הוסבו בהצלחה", 0), 0u);
}

}  // namespace
