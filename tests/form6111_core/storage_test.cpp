// Report storage: replacing a report's rows, amounts read back, a failure in
// the middle of a save, deleting by the whole key, and the missing database.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/sys/files.h"

namespace form6111::test {
namespace {

using Storage = StoredReports;

// Fills the key and a name on page 1, as typed.
void key(Report& r, const std::string& tz, const std::string& tik, const std::string& shem = "נישום") {
    r.setText("txtShem", shem);
    r.setText("txtTZ", tz);
    r.setText("txtTik", tik);
}

TEST_F(Storage, SavingTwiceReplacesTheReport) {
    program_->ClearFields();
    key(*report_, "000000018", "000000018");
    type("1010", "1,234");
    type("1015", "0");
    type("9910", "-77");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    EXPECT_FALSE(db_->Busy());
    EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE ID = '1010'"), 1234);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields"), 2);  // the blank (0) box is not stored

    type("1010", "");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields WHERE ID = '1010'"), 0);

    type("1010", "1234");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    program_->ClearFields();
    EXPECT_EQ(shown("1010"), "");
    ASSERT_TRUE(program_->Open("000000018", "000000018"));
    EXPECT_EQ(shown("1010"), "1,234");
    EXPECT_EQ(shown("9910"), "-77");
    EXPECT_EQ(report_->Shem(), "נישום");
    EXPECT_EQ(report_->label(1, "lblTTLHachMech"), "1,234");
    EXPECT_EQ(report_->label(10, "lblTTLHitchavut"), "-77");
    EXPECT_FALSE(db_->Busy());
}

TEST_F(Storage, MarksAndFlagsRoundTrip) {
    program_->ClearFields();
    key(*report_, "000000018", "000000018");
    report_->clickMark("lblSugEsek", 2);
    report_->clickMark("lblSoftware", 1);
    report_->setText("txtSoftwareCertificateNumber", "A-77");
    report_->clickMark("lblSoftware", 0);  // the box is disabled, its text kept
    report_->clickMark("lblMezoraf", 0);
    report_->clickMark("lblMezoraf", 2);
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    EXPECT_EQ(rows("SELECT SugEsek FROM tblDetails"), 3);
    EXPECT_EQ(rows("SELECT Software FROM tblDetails"), 1);
    EXPECT_EQ(rows("SELECT RevachHefsed + 2 * Hataama + 4 * Maazan FROM tblDetails"), 5);
    // A mark stored beyond its group loads as none and saves 0.
    db_->open().execute("UPDATE tblDetails SET SugEsek = 7");
    program_->ClearFields();
    ASSERT_TRUE(program_->Open("000000018", "000000018"));
    EXPECT_EQ(report_->mark("lblSugEsek"), -1);
    EXPECT_EQ(report_->mark("lblSoftware"), 0);
    EXPECT_FALSE(report_->enabled("txtSoftwareCertificateNumber"));
    EXPECT_EQ(report_->text("txtSoftwareCertificateNumber"), "A-77");
    EXPECT_TRUE(report_->flag(0));
    EXPECT_FALSE(report_->flag(1));
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    EXPECT_EQ(rows("SELECT SugEsek FROM tblDetails"), 0);
}

TEST_F(Storage, AFailureAfterTheDeletesKeepsTheOldRows) {
    program_->ClearFields();
    key(*report_, "000000018", "000000018", "ישן");
    type("1010", "100");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    report_->setText("txtShem", "חדש");
    type("1010", "200");
    db_->afterDeletes = [] { throw plat::VbError(3043, "Disk or network error."); };
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Failed);
    EXPECT_FALSE(db_->Busy());
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_NE(messages_->last().text.find("תוכנית: Save"), std::string::npos);
    EXPECT_EQ(rows("SELECT Value FROM tblFields"), 100);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails WHERE Shem = 'ישן'"), 1);
}

TEST_F(Storage, SaveChecksEveryBoxAndTheKeyFirst) {
    program_->ClearFields();
    type("1010", "5");
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::MissingTik);
    report_->setText("txtTik", "000000018");
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::MissingTZ);
    report_->setText("txtTZ", "000000018");
    type("3510", "7x");
    std::optional<BoxRef> bad;
    EXPECT_EQ(program_->SaveNishom(&bad), SaveOutcome::BadBox);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->page, 3);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 0);
    EXPECT_FALSE(db_->Busy());
}

TEST_F(Storage, DeleteTakesTheWholeKey) {
    program_->ClearFields();
    for (const char* tz : {"000000018", "000000026"}) {
        key(*report_, tz, "000000018");
        type("1010", "5");
        ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    }
    EXPECT_TRUE(db_->Delete("000000018", "000000018"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields WHERE TZ = '000000026'"), 1);
    EXPECT_FALSE(db_->NishumExists("000000018", "000000018"));
    EXPECT_TRUE(db_->NishumExists("000000018", "000000026"));
    db_->Prepare();
    EXPECT_FALSE(db_->NishumExists("000000018", "000000026"));  // not while gathering
    db_->Finsih();
}

TEST(StorageFile, MadeFromTheTemplateOrTheProgramEnds) {
    const auto dir = freshFolder("template");
    { cDB db(dir); }
    EXPECT_TRUE(fs::exists(dir / "Femtar10.VLX"));
    fs::remove(dir / "Femtar10.VLX");
    fs::remove(dir / "Femtar10.VLX.ZRV");
    try {
        cDB db(dir, "Femtar11");
        FAIL() << "no storage without the template";
    } catch (const StorageMissing& e) {
        EXPECT_EQ(e.description(), "לא ניתן ליצור קובץ נתונים ראשוני\nלא הותקן קובץ מתאים לשנה זו Femtar11\nצור קשר עם ג.ט.ק.");
    }
    EXPECT_FALSE(fs::exists(dir / "Femtar10.VLX"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace form6111::test
