// Report storage: replacing a report's rows, amounts read back, a failure in
// the middle of a save, deleting by the whole key, and the missing database.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

#include "fixture.h"
#include "platform/sys/files.h"
#include "tests/support/busy_file.h"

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

using testsupport::BusyAnswers;
using testsupport::BusyWait;

// Another program in the middle of writing the file (an exclusive lock keeps
// readers out too): opening waits, then asks; declining keeps the report on
// screen, trying again after the other let go reads it. At start-up the same.
TEST_F(Storage, ABusyFileWaitsAsksAndKeepsTheReportOnScreen) {
    using namespace std::chrono_literals;
    program_->ClearFields();
    key(*report_, "000000018", "000000018", "שמור");
    type("1010", "100");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    type("1010", "555");
    report_->setText("txtShem", "על המסך");

    BusyWait wait(100ms);
    auto answers = std::make_shared<BusyAnswers>();
    auto before = plat::sys::setMessages(answers);
    auto other = db_->open();
    other.executeScript("BEGIN EXCLUSIVE");

    EXPECT_FALSE(program_->Open("000000018", "000000018"));
    ASSERT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(answers->shown[0].text, "קובץ הנתונים תפוס על ידי תוכנה אחרת. לנסות שוב?");
    EXPECT_EQ(answers->shown[0].buttons, plat::sys::Buttons::YesNo);
    EXPECT_EQ(shown("1010"), "555");
    EXPECT_EQ(report_->Shem(), "על המסך");
    EXPECT_FALSE(db_->Busy());

    // Start-up with the report's number on the command line asks the same and goes on.
    answers->shown.clear();
    program_->Start("000000018");
    ASSERT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(answers->shown[0].text, plat::db::kBusyQuestion);
    EXPECT_EQ(report_->Tik(), "000000018");

    // Trying again once the other program has let go reads the stored report.
    answers->shown.clear();
    answers->release = [&] { other.executeScript("COMMIT"); };
    EXPECT_TRUE(program_->Open("000000018", "000000018"));
    EXPECT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(shown("1010"), "100");
    EXPECT_EQ(report_->Shem(), "שמור");
    plat::sys::setMessages(before);
}

// Without the right to write the file, the save says so in Hebrew.
TEST_F(Storage, AReadOnlyFileSaysSo) {
    program_->ClearFields();
    key(*report_, "000000018", "000000018");
    type("1010", "5");
    fs::permissions(db_->path(), fs::perms::owner_read | fs::perms::group_read);
    if (::access(db_->path().c_str(), W_OK) == 0) {
        fs::permissions(db_->path(), fs::perms::owner_all);
        GTEST_SKIP() << "this user writes read-only files";
    }
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Failed);
    fs::permissions(db_->path(), fs::perms::owner_all);
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_EQ(messages_->last().text, plat::db::kReadOnlyText);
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
