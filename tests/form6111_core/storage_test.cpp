// Report storage: replacing a report's rows, amounts read back, a failure in
// the middle of a save, deleting by the whole key, and the missing database.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "form6111/core/mdlFemtar.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/ui/ui.h"
#include "tests/support/busy_file.h"
#include "tests/support/foreign_files.h"
#include "tests/support/prefix_keys.h"
#include "platform/sys/path_text.h"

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
    program_->ClearFields();
    ASSERT_TRUE(program_->Open("000000018", "000000018"));
    EXPECT_EQ(report_->mark("lblSugEsek"), 2);
    EXPECT_EQ(report_->mark("lblSoftware"), 0);
    EXPECT_FALSE(report_->enabled("txtSoftwareCertificateNumber"));
    EXPECT_EQ(report_->text("txtSoftwareCertificateNumber"), "A-77");
    EXPECT_TRUE(report_->flag(0));
    EXPECT_FALSE(report_->flag(1));
    EXPECT_TRUE(report_->flag(2));
}

TEST_F(Storage, AFailureAfterTheDeletesKeepsTheOldRows) {
    program_->ClearFields();
    key(*report_, "000000018", "000000018", "ישן");
    type("1010", "100");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    report_->setText("txtShem", "חדש");
    type("1010", "200");
    db_->afterDeletes = [] { throw plat::NumberedError(3043, "Disk or network error."); };
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Failed);
    EXPECT_FALSE(db_->Busy());
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_NE(messages_->last().text.find("תוכנית: שמירה"), std::string::npos);
    EXPECT_FALSE(plat::sys::hasLatinWord(messages_->last().text)) << messages_->last().text;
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
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields WHERE TZ = '000000018'"), 0);  // its amounts go with it
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields WHERE TZ = '000000026'"), 1);
    using plat::db::Lookup;
    EXPECT_EQ(db_->NishumExists("000000018", "000000018"), Lookup::Absent);
    EXPECT_EQ(db_->NishumExists("000000018", "000000026"), Lookup::Found);
    db_->Prepare();
    EXPECT_EQ(db_->NishumExists("000000018", "000000026"), Lookup::Absent);  // not while gathering
    db_->Finsih();
}

// Two reports under one file number with different identity numbers: saving
// one again, amounts changed and blanked, leaves the other's amounts as stored.
TEST_F(Storage, SavingOneReportLeavesAnotherOfTheSameFileNumber) {
    program_->ClearFields();
    key(*report_, "000000026", "000000018", "אחר");
    type("1010", "111");
    type("2005", "222");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    program_->ClearFields();
    key(*report_, "000000018", "000000018", "זה");
    type("1010", "5");
    type("3510", "6");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    type("1010", "");
    type("2005", "9");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields WHERE TZ = '000000026'"), 2);
    EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE TZ = '000000026' AND ID = '1010'"), 111);
    EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE TZ = '000000026' AND ID = '2005'"), 222);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields WHERE TZ = '000000018'"), 2);  // 2005 and 3510
    program_->ClearFields();
    ASSERT_TRUE(program_->Open("000000018", "000000026"));
    EXPECT_EQ(report_->Shem(), "אחר");
    EXPECT_EQ(shown("1010"), "111");
    EXPECT_EQ(shown("3510"), "");
}

// Every text of page 1 comes back into its own box, the branch code too.
TEST_F(Storage, EveryTextOfPage1RoundTrips) {
    program_->ClearFields();
    const std::vector<std::pair<std::string, std::string>> texts{
        {"txtShem", "שם"}, {"txtTeur", "תיאור"}, {"txtTZ", "000000018"}, {"txtTik", "000000026"},
        {"txtTikMaam", "000000034"}, {"txtTikNik", "90000001"}, {"txtKtovetEsek", "הרצל 1"},
        {"txtKtovetChesh", "יפו 2"}, {"txtAnafKalkali", "4711"}, {"txtSoftwareCertificateNumber", "C-9"},
        {"txtIFRSYear", "2019"}, {"txtIFRSOption", "2"}, {"txtShemMesayea", "רו\"ח"},
        {"txtMiktzoaMesayea", "מקצוע"}, {"txtMsOsekMesayea", "123456782"}};
    for (const auto& [box, text] : texts) report_->setText(box, text);
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    program_->ClearFields();
    for (const auto& [box, text] : texts) ASSERT_EQ(report_->text(box), "") << box;
    ASSERT_TRUE(program_->Open("000000026", "000000018"));
    for (const auto& [box, text] : texts) EXPECT_EQ(report_->text(box), text) << box;
}

// Amounts as far as a box keeps them, and one digit more: leaving the box and
// saving give the same answer, and what is kept comes back exactly.
TEST_F(Storage, AmountsAtTheLimitRoundTripBeyondItAreRefused) {
    struct Case {
        std::string typed;
        std::optional<std::string> shown;  // nullopt: refused
        double stored;
    };
    const std::vector<Case> cases{
        {"9999999999999", "9,999,999,999,999", 9999999999999.0},  // 13 digits: the most the box holds
        {"-999999999999", "-999,999,999,999", -999999999999.0},   // the minus sign takes the 13th place
        {"9999999999999.4", "9,999,999,999,999", 9999999999999.0},
        {"1234567890123", "1,234,567,890,123", 1234567890123.0},
        {"99999999999999", std::nullopt, 0},        // one digit more
        {"-9999999999999", std::nullopt, 0},        // one digit more, negative
        {"9999999999999.5", std::nullopt, 0},       // shown whole it would be 10,000,000,000,000
        {"12345678901234567.89", std::nullopt, 0},  // 17 significant digits
        {"99999999999999999999", std::nullopt, 0},
    };
    const std::string tooLong = "הסכום בשדה 1010 ארוך מדי:\nניתן להזין עד 13 ספרות, ובסכום שלילי עד 12 ספרות";
    for (const auto& c : cases) {
        program_->ClearFields();
        key(*report_, "000000018", "000000018");
        const BoxRef b = *report_->find("1010");
        // Saved without leaving the box first: the same check as leaving it.
        report_->box(b) = c.typed;
        std::optional<BoxRef> bad;
        const SaveOutcome direct = program_->SaveNishom(&bad);
        const LeaveResult left = type("1010", c.typed);
        EXPECT_EQ(left.accepted, c.shown.has_value()) << c.typed;
        if (!c.shown) {
            EXPECT_EQ(left.message, tooLong) << c.typed;
            EXPECT_EQ(direct, SaveOutcome::BadBox) << c.typed;
            ASSERT_TRUE(bad);
            EXPECT_EQ(report_->refusal(*bad), tooLong);
            EXPECT_EQ(program_->SaveNishom(), SaveOutcome::BadBox) << c.typed;
            EXPECT_EQ(shown("1010"), c.typed);  // kept as typed, to be mended
            continue;
        }
        EXPECT_EQ(direct, SaveOutcome::Saved) << c.typed;
        EXPECT_EQ(shown("1010"), *c.shown);
        EXPECT_EQ(db_->open(true).scalar("SELECT Value FROM tblFields WHERE ID = '1010'").toDouble(), c.stored) << c.typed;
        ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
        EXPECT_EQ(db_->open(true).scalar("SELECT Value FROM tblFields WHERE ID = '1010'").toDouble(), c.stored) << c.typed;
        program_->ClearFields();
        ASSERT_TRUE(program_->Open("000000018", "000000018"));
        EXPECT_EQ(shown("1010"), *c.shown);
        EXPECT_TRUE(report_->leaveAmount(b).accepted);  // and left again, unchanged
        EXPECT_EQ(shown("1010"), *c.shown);
    }
    // Not a number at all: the form's own message.
    EXPECT_EQ(type("1010", "12a").message, kAmountMessage);
}

// The description line of the error box, where the failure is told.
std::string descriptionLine(const std::string& box) {
    const auto at = box.find("תיאור: ");
    return at == std::string::npos ? std::string() : box.substr(at, box.find('\n', at) - at);
}

// Amounts of a report that cannot be read are named in page order, whatever
// order the file keeps them in: page 1 before page 10.
TEST_F(Storage, UnreadableAmountsAreNamedInPageOrder) {
    program_->ClearFields();
    key(*report_, "000000018", "000000018", "שמור");
    type("1015", "5");
    type("9910", "7");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    {
        // Page 10's row stored first.
        auto db = db_->open();
        db.execute("DELETE FROM tblFields");
        for (const char* code : {"9910", "1015"})
            db.execute("INSERT INTO tblFields (Tik, TZ, ID, Value) VALUES (?, ?, ?, 'xx')", {"000000018", "000000018", code});
    }
    program_->ClearFields();
    messages_->clear();
    EXPECT_FALSE(program_->Open("000000018", "000000018"));
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().text,
              CouldNotReadText("000000018", "000000018",
                               "בדוח השמור יש ערכים שלא ניתן לקרוא:\nעמוד 1, שדה 1015\nעמוד 10, שדה 9910"));
    EXPECT_EQ(report_->Shem(), "");
}

// An older file holding one key under two spellings, a report under each:
// each opens with its own amounts (the spelling asked for first), and a save
// over them asks first, since it replaces both.
TEST_F(Storage, TwoSpellingsOfOneKeyOpenApartAndASaveOverThemAsks) {
    constexpr const char* kKey = "000000018";
    {
        auto db = db_->open();
        for (const auto& [spelling, name, amount] :
             {std::tuple{kKey, "ראשון", 100.0}, std::tuple{"000000018 ", "שני", 200.0}}) {
            db.execute("INSERT INTO tblDetails (Shem, TZ, Tik) VALUES (?, ?, ?)", {name, spelling, spelling});
            db.execute("INSERT INTO tblFields (Tik, TZ, ID, Value) VALUES (?, ?, '1010', ?)", {spelling, spelling, amount});
        }
    }
    ASSERT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 2);
    for (const auto& [spelling, name, amount] :
         {std::tuple{"000000018 ", "שני", "200"}, std::tuple{kKey, "ראשון", "100"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(program_->Open(spelling, spelling));
        EXPECT_EQ(report_->Shem(), name);
        EXPECT_EQ(shown("1010"), amount);
        EXPECT_EQ(report_->Tik(), kKey);
    }
    messages_->clear();
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::NotRead);
    ASSERT_EQ(messages_->shown().size(), 2u);
    EXPECT_EQ(messages_->shown().front().text,
              "דוח של תיק 000000018, ת.ז. 000000018 שמור בקובץ הנתונים ולא נפתח במסך כפי שהוא שמור כעת.\n"
              "להחליף אותו בדוח שעל המסך?\n(הדוח השמור יימחק)");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 2);
    messages_->script(plat::sys::Answer::Yes);
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails WHERE Tik = ? AND TZ = ?", {kKey, kKey}), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields"), 1);
}

// A report stored under a key in capitals and small letters is the report of
// that key however it is typed: the key typed in another case finds it, and
// opened under another case it shows; saved either way it stays one report.
TEST_F(Storage, AKeyInAnotherCaseIsTheOneStoredReport) {
    for (const char* typed : {"abc", "ABC", "aBc"}) {
        SCOPED_TRACE(typed);
        {
            auto db = db_->open();
            db.execute("DELETE FROM tblDetails");
            db.execute("DELETE FROM tblFields");
            db.execute("INSERT INTO tblDetails (Shem, TZ, Tik) VALUES ('שמור', 'AbC', 'AbC')");
            db.execute("INSERT INTO tblFields (Tik, TZ, ID, Value) VALUES ('AbC', 'AbC', '1010', 300)");
        }
        program_->ClearFields();
        key(*report_, typed, typed, "חדש");
        EXPECT_EQ(report_->Shem(), "שמור");
        EXPECT_EQ(shown("1010"), "300");
        type("1010", "500");
        messages_->clear();
        EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 1);
        EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE ID = '1010'"), 500);

        program_->ClearFields();
        ASSERT_TRUE(program_->Open(typed, typed));
        EXPECT_EQ(report_->Shem(), "שמור");
        EXPECT_EQ(shown("1010"), "500");
        type("1010", "400");
        EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 1);
        EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE ID = '1010'"), 400);
        EXPECT_TRUE(messages_->shown().empty()) << messages_->last().text;
    }
}

// Two keys where one begins the other ("123" and "1234", "n1" and "n12", as an
// older file may hold them) are two reports: each opens with its own amounts,
// and the save of one replaces it alone, asking nothing.
TEST_F(Storage, KeysThatBeginOneAnotherAreTwoReports) {
    for (const testsupport::KeyPair& p : testsupport::kKeysThatBeginOneAnother) {
        SCOPED_TRACE(std::string(p.first) + " and " + p.second);
        {
            auto db = db_->open();
            db.execute("DELETE FROM tblDetails");
            db.execute("DELETE FROM tblFields");
            for (const auto& [k, amount] : {std::pair{p.first, 100.0}, std::pair{p.second, 200.0}}) {
                db.execute("INSERT INTO tblDetails (Shem, TZ, Tik) VALUES (?, ?, ?)", {k, k, k});
                db.execute("INSERT INTO tblFields (Tik, TZ, ID, Value) VALUES (?, ?, '1010', ?)", {k, k, amount});
            }
        }
        for (const auto& [k, amount] : {std::pair{p.second, "200"}, std::pair{p.first, "100"}}) {
            ASSERT_TRUE(program_->Open(k, k)) << k;
            EXPECT_EQ(report_->Shem(), k);
            EXPECT_EQ(shown("1010"), amount);
        }
        type("1010", "300");
        messages_->clear();
        EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
        EXPECT_TRUE(messages_->shown().empty());
        EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE Tik = ?", {p.first}), 300);
        EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE Tik = ?", {p.second}), 200);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 2);
    }
}

// A report deleted by another program after it was looked up: the error box
// says so in Hebrew, and the pages go blank under the key asked for, so that
// nothing of the report shown before is saved under it.
TEST_F(Storage, OpeningAReportNoLongerStoredGivesBlankPagesWithItsKey) {
    program_->ClearFields();
    key(*report_, "000000018", "000000018", "קודם");
    type("1010", "700");
    EXPECT_TRUE(program_->Open("000000026", "000000034"));
    ASSERT_FALSE(messages_->shown().empty());
    const std::string box = messages_->last().text;
    EXPECT_NE(box.find("אינו שמור בקובץ הנתונים"), std::string::npos) << box;
    EXPECT_FALSE(plat::sys::hasLatinWord(box)) << box;
    EXPECT_EQ(report_->Tik(), "000000026");
    EXPECT_EQ(report_->TZ(), "000000034");
    EXPECT_EQ(report_->Shem(), "");
    EXPECT_EQ(shown("1010"), "");
    EXPECT_EQ(report_->label(4, "lblTTLRevHef"), "");
    EXPECT_FALSE(db_->Busy());
}

// Failures of the file during work reach the user in the family's Hebrew.
TEST_F(Storage, FailuresOfTheFileAreToldInHebrew) {
    program_->ClearFields();
    key(*report_, "000000018", "000000018");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    db_->open().execute("DROP TABLE tblFields");  // as if the file were replaced behind the program
    messages_->clear();
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Failed);
    EXPECT_FALSE(program_->Open("000000018", "000000018"));
    ASSERT_EQ(messages_->shown().size(), 2u);
    EXPECT_EQ(descriptionLine(messages_->shown()[0].text), "תיאור: טבלה חסרה במסד הנתונים");
    EXPECT_EQ(messages_->shown()[1].text, CouldNotReadText("000000018", "000000018", "טבלה חסרה במסד הנתונים"));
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
    ASSERT_EQ(answers->shown.size(), 2u);
    EXPECT_EQ(answers->shown[0].text, "קובץ הנתונים " + plat::sys::isolatedPath("Femtar10.VLX") + " תפוס על ידי תוכנה אחרת. לנסות שוב?");
    EXPECT_EQ(answers->shown[0].buttons, plat::sys::Buttons::YesNo);
    EXPECT_EQ(answers->shown[1].text,
              CouldNotReadText("000000018", "000000018", "מסד הנתונים תפוס בידי תוכנה אחרת, נא לנסות שוב"));
    EXPECT_EQ(shown("1010"), "555");
    EXPECT_EQ(report_->Shem(), "על המסך");
    EXPECT_FALSE(db_->Busy());

    // Start-up with the report's number on the command line asks the same and
    // goes on with an empty form (nothing is known of the number's report).
    answers->shown.clear();
    program_->Start("000000018");
    ASSERT_EQ(answers->shown.size(), 2u);
    EXPECT_EQ(answers->shown[0].text, plat::db::busyQuestion("Femtar10.VLX"));
    EXPECT_EQ(report_->Tik(), "");

    // Trying again once the other program has let go reads the stored report.
    answers->shown.clear();
    answers->release = [&] { other.executeScript("COMMIT"); };
    EXPECT_TRUE(program_->Open("000000018", "000000018"));
    EXPECT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(shown("1010"), "100");
    EXPECT_EQ(report_->Shem(), "שמור");
    plat::sys::setMessages(before);
}

// A file another program holds all through, and nobody to answer "try again?"
// (the recorder gives its default, Yes): the program's wait on its user ends
// all the same, so that a test whose slip leaves a file busy fails at once
// instead of spinning.
TEST_F(Storage, ABusyFileWithNobodyToAnswerEndsTheWait) {
    using namespace std::chrono_literals;
    program_->ClearFields();
    key(*report_, "000000018", "000000018", "שמור");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    BusyWait wait(1ms);
    plat::sys::ScopedRecorder nobody;
    auto other = db_->open();
    other.executeScript("BEGIN EXCLUSIVE");
    try {
        program_->Open("000000018", "000000018");
    } catch (const std::runtime_error&) {
    }
    ASSERT_GT(nobody->shown().size(), 10u);
    EXPECT_EQ(nobody->shown()[0].text, plat::db::busyQuestion(db_->path()));
    other.executeScript("COMMIT");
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

// A report database whose b-tree pages are overwritten in the middle: it still
// opens, and its tables are still named, but its pages are damaged.
void damagePages(const fs::path& file) {
    {
        auto db = plat::db::Database::open(file);
        plat::db::Transaction tr(db);
        for (int i = 0; i < 400; ++i)
            db.execute("INSERT INTO tblFields (Tik, TZ, ID, Value) VALUES ('000000018', '000000018', ?, ?)",
                       {std::to_string(1000 + i), double(i)});
        tr.commit();
    }
    std::string b = bytes(file);
    const size_t page = 4096;
    ASSERT_GT(b.size(), 6 * page);
    for (size_t i = 0; i < 64; ++i) b[3 * page + i] = char(0x5A);
    writeBytes(file, b);
}

// At start the file is looked at before anything is written: a missing or
// empty file is laid out from the template; another kind of file, one without
// the report tables or their columns, or with damaged pages, is refused in
// Hebrew and left byte for byte; a folder or a pipe under the file's name is
// named as what it is, and nothing is offered or changed.
TEST(StorageFile, CheckedAtStartAndNeverWrittenWhenRefused) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        FileState state;
        bool laidOut;
        bool offersAside = true;  // refused: the user may set it aside and start afresh
        const char* named = "";   // what the refusal says the file lacks
    };
    const std::vector<Case> cases{
        {"missing", [](const fs::path&) {}, FileState::Missing, true},
        {"empty", [](const fs::path& f) { writeBytes(f, ""); }, FileState::Empty, true},
        {"foreign database",
         [](const fs::path& f) { plat::db::Database::create(f).executeScript("CREATE TABLE tblDeals (ID TEXT);"); },
         FileState::NotReports, false, true, "חסרה הטבלה tblDetails"},
        {"a report table without its columns",
         [](const fs::path& f) {
             plat::db::Database::create(f).executeScript("CREATE TABLE tblDetails (Tik TEXT, TZ TEXT); "
                                                         "CREATE TABLE tblFields (Tik TEXT, TZ TEXT, ID TEXT, Value DOUBLE);");
         },
         FileState::NotReports, false, true, "בטבלה tblDetails"},
        {"the amounts without their values",
         [](const fs::path& f) {
             fs::copy_file(familyOut() / "Femtar10.VLX.ZRV", f);
             plat::db::Database::open(f).dropColumn("tblFields", "Value");
         },
         FileState::NotReports, false, true, "חסרה העמודה Value בטבלה tblFields"},
        {"no database", [](const fs::path& f) { writeBytes(f, "שם,תיק\nכהן,18\n" + std::string(2000, 'x')); },
         FileState::NotADatabase, false},
        {"damaged pages",
         [](const fs::path& f) {
             fs::copy_file(familyOut() / "Femtar10.VLX.ZRV", f);
             damagePages(f);
         },
         FileState::Damaged, false},
        {"a folder",
         [](const fs::path& f) {
             fs::create_directories(f);
             writeBytes(f / "kept.txt", "kept");
         },
         FileState::Folder, false, false},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, FileState::Folder, false, false,
         "יש צינור בשם זה"},
    };
    // A file left held by a slip is told at once, not after the usual wait.
    testsupport::BusyWait wait(std::chrono::milliseconds(300));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::sys::ScopedRecorder messages;
        const auto dir = freshFolder("start");
        const fs::path file = dir / "Femtar10.VLX";
        c.make(file);
        EXPECT_EQ(CheckReportFile(file), c.state);
        const std::string before = fs::is_regular_file(file) ? bytes(file) : std::string();
        // Declining to set the file aside ends the program with the file as it was.
        messages->script(plat::sys::Answer::No);
        auto db = OpenStorage(dir, "Femtar11");
        EXPECT_EQ(db != nullptr, c.laidOut);
        if (c.laidOut) {
            EXPECT_TRUE(messages->shown().empty());
            EXPECT_EQ(CheckReportFile(file), FileState::Good);
            EXPECT_EQ(bytes(file), bytes(dir / "Femtar10.VLX.ZRV"));
        } else {
            ASSERT_EQ(messages->shown().size(), 1u);
            const std::string& text = messages->last().text;
            EXPECT_NE(text.find("Femtar10.VLX"), std::string::npos) << text;
            EXPECT_NE(text.find(c.named), std::string::npos) << text;
            std::string hebrew = testsupport::withoutNames(text, file.string());
            for (const std::string& name : {std::string("Femtar10.VLX"), std::string(".BAK")})
                for (size_t at; (at = hebrew.find(name)) != std::string::npos;) hebrew.erase(at, name.size());
            EXPECT_FALSE(plat::sys::hasLatinWord(hebrew)) << text;
            EXPECT_EQ(messages->last().buttons, c.offersAside ? plat::sys::Buttons::YesNo : plat::sys::Buttons::Ok);
            EXPECT_EQ(fs::is_regular_file(file) ? bytes(file) : std::string(), before);
            EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
        }
        if (std::string(c.name) == "a folder") {
            EXPECT_NE(messages->last().text.find("יש תיקייה בשם זה:\n" + plat::sys::isolatedPath(file) + "\n"), std::string::npos)
                << messages->last().text;
            EXPECT_EQ(bytes(file / "kept.txt"), "kept");
            EXPECT_EQ(std::distance(fs::directory_iterator(file), fs::directory_iterator()), 1);
        }
        if (!c.laidOut && c.offersAside) {
            // Setting it aside keeps it whole under a dated name and starts afresh.
            messages->script(plat::sys::Answer::Yes);
            db = OpenStorage(dir, "Femtar11");
            ASSERT_TRUE(db);
            EXPECT_EQ(CheckReportFile(file), FileState::Good);
            int aside = 0;
            for (const auto& e : fs::directory_iterator(dir)) {
                const std::string n = e.path().filename().string();
                if (n.rfind("Femtar10.VLX_", 0) == 0 && n.size() == std::string("Femtar10.VLX_ddmmyyyy_hhmmss.BAK").size()) {
                    ++aside;
                    EXPECT_EQ(bytes(e.path()), before);
                }
            }
            EXPECT_EQ(aside, 1);
        }
        db.reset();
        fs::remove_all(dir);
    }
}

// A folder holding the report file under two spellings of its name: the start
// names both and the one the program works in, and goes on with that one.
TEST(StorageFile, TwoSpellingsOfTheFileAreNamedAtTheStart) {
    plat::sys::ScopedRecorder messages;
    const auto dir = freshFolder("spellings");
    fs::copy_file(dir / "Femtar10.VLX.ZRV", dir / "Femtar10.VLX");
    fs::copy_file(dir / "Femtar10.VLX.ZRV", dir / "femtar10.vlx");
    auto db = OpenStorage(dir, "Femtar11");
    ASSERT_TRUE(db);
    EXPECT_EQ(db->path(), dir / "Femtar10.VLX");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().title, "טופס 6111");
    EXPECT_EQ(messages->last().icon, plat::sys::Icon::Warning);
    const std::string& text = messages->last().text;
    EXPECT_NE(text.find(plat::sys::isolatedPath("Femtar10.VLX") + "\n" + plat::sys::isolatedPath("femtar10.vlx") + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("התוכנה משתמשת בקובץ " + plat::sys::isolatedPath("Femtar10.VLX") + "."), std::string::npos) << text;
    db.reset();
    fs::remove_all(dir);
}

// Started with a number while another program holds the file all through the
// waits: each wait is told from its first moment, naming the file, until the
// word shows; then the question names the file.
TEST(StorageFile, AFileHeldByAnotherProgramAtTheStartIsNamedFromTheStartOfTheWait) {
    const auto dir = freshFolder("held");
    { cDB laidOut(dir); }
    const std::chrono::milliseconds notice(plat::ui::kFileWaitNoticeAfterMs);
    testsupport::BusyWait wait(notice + std::chrono::milliseconds(500));
    testsupport::FileWaits waits;
    auto answers = std::make_shared<testsupport::BusyAnswers>();
    auto previous = plat::sys::setMessages(answers);
    {
        testsupport::HeldByAChild other(dir / "Femtar10.VLX");
        ASSERT_TRUE(other.held());
        auto db = OpenStorage(dir, "Femtar11");
        ASSERT_TRUE(db);
        EXPECT_TRUE(waits.toldFromTheStartFor("Femtar10.VLX", notice));
        cTTLS ttls;
        Report report(ttls);
        Program program(report, *db);
        program.Start("000000018");
    }
    plat::sys::setMessages(previous);
    ASSERT_FALSE(answers->shown.empty());
    EXPECT_EQ(answers->shown[0].text, "קובץ הנתונים " + plat::sys::isolatedPath("Femtar10.VLX") + " תפוס על ידי תוכנה אחרת. לנסות שוב?");
    EXPECT_EQ(waits.files(), std::vector<std::string>{"Femtar10.VLX"});
    fs::remove_all(dir);
}

TEST(StorageFile, WithoutTheTemplateTheProgramEndsAndSaysWhy) {
    plat::sys::ScopedRecorder messages;
    const auto dir = freshFolder("template");
    fs::remove(dir / "Femtar10.VLX.ZRV");
    EXPECT_FALSE(OpenStorage(dir, "Femtar11"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text,
              "לא ניתן ליצור קובץ נתונים ראשוני\nלא הותקן קובץ מתאים לשנה זו Femtar11\nצור קשר עם ג.ט.ק.\n\n"
              "הסיבה: הקובץ לא נמצא (Femtar10.VLX.ZRV)");
    EXPECT_FALSE(fs::exists(dir / "Femtar10.VLX"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace form6111::test
