// A file number looked up in a file that could not be read: the report on
// screen stays whole under its own number, and nothing is ever saved over a
// stored report the screen did not read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include "fixture.h"
#include "form6111/core/mdlFemtar.h"
#include "platform/sys/errors.h"
#include "tests/support/busy_file.h"

namespace form6111::test {
namespace {

using namespace std::chrono_literals;
using plat::sys::Answer;

constexpr const char* kA = "000000018";  // file number and identity number of report A
constexpr const char* kB = "000000026";  // file number of report B (identity number kA)
// What a No to the save's question leaves.
constexpr const char* kNotReplaced = "הדוח שעל המסך לא נשמר, והדוח השמור נשאר כפי שהיה.";

class Lookup : public StoredReports {
protected:
    void type(const std::string& code, const std::string& text) { StoredReports::type(code, text); }

    // Report B stored: file kB, identity kA, 1010 = 900, 1015 = 77, name B.
    void storeB() {
        program_->ClearFields();
        report_->setText("txtShem", "B");
        report_->setText("txtTZ", kA);
        report_->setText("txtTik", kB);
        type("1010", "900");
        type("1015", "77");
        ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    }
    // A typed on a clear form: name, identity number (left, so that the file
    // number takes it), 1010 = 5.
    void typeA() {
        program_->ClearFields();
        report_->setText("txtShem", "A");
        report_->setText("txtTZ", kA);
        report_->leaveHeader("txtTZ");
        type("1010", "5");
    }
    // A fresh folder holding B, and A typed on the screen.
    void startOver() {
        TearDown();
        SetUp();
        storeB();
        typeA();
    }
    std::string storedRows(const std::string& tik) { return test::storedRows(db_->path(), tik); }
    // The screen as the user reads it.
    void expectA(const std::string& why) {
        SCOPED_TRACE(why);
        EXPECT_EQ(report_->Tik(), kA);
        EXPECT_EQ(report_->TZ(), kA);
        EXPECT_EQ(report_->Shem(), "A");
        EXPECT_EQ(shown("1010"), "5");
        EXPECT_EQ(shown("1015"), "");
        EXPECT_EQ(report_->page(7).tik, kA);
        EXPECT_EQ(report_->label(4, "lblTTLRevHef"), "5");
        EXPECT_FALSE(db_->Busy());
    }
};

// Without its file name, the message holds no word in Latin letters.
void expectHebrew(const std::string& text) {
    std::string t = text;
    for (size_t at; (at = t.find(cDB::kDBName)) != std::string::npos;) t.erase(at, std::string(cDB::kDBName).size());
    EXPECT_FALSE(plat::sys::hasLatinWord(t)) << text;
}

// Overwrites the first page of the index the look-up reads: the file still
// opens, and every look-up by key meets a damaged page.
void damageKeyIndex(const fs::path& file) {
    int root = 0;
    {
        auto db = plat::db::Database::open(file, true);
        root = int(db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'tblDetailsKey'").toDouble());
    }
    ASSERT_GT(root, 1);
    std::string b = bytes(file);
    const size_t page = 4096, at = size_t(root - 1) * page;
    ASSERT_GE(b.size(), at + page);
    for (size_t i = 0; i < 64; ++i) b[at + i] = char(0x5A);
    writeBytes(file, b);
}

// The file number of B typed over A while B cannot be read: the message, A on
// screen whole under its own number, and a save stores A without touching B.
TEST_F(Lookup, AFileNumberThatCouldNotBeLookedUpKeepsTheReportAndTheStoredOneWhole) {
    struct Case {
        const char* name;
        std::function<void()> spoil, free;
        const char* why;
        bool saves;  // the file can be written afterwards
        bool holds;  // another program holds the file while it is spoilt
    };
    std::optional<plat::db::Database> other;
    const std::vector<Case> cases{
        {"busy, the user declines to wait",
         [&] {
             other = db_->open();
             other->executeScript("BEGIN EXCLUSIVE");
         },
         [&] {
             other->executeScript("COMMIT");
             other.reset();
         },
         "מסד הנתונים תפוס בידי תוכנה אחרת, נא לנסות שוב", true, true},
        {"a row of B that cannot be read",
         [&] { db_->open().execute("UPDATE tblFields SET Value = 'xx' WHERE Tik = ? AND ID = '1015'", {kB}); }, [] {},
         "בדוח השמור יש ערכים שלא ניתן לקרוא:\nעמוד 1, שדה 1015", true, false},
        {"a damaged file", [&] { damageKeyIndex(db_->path()); }, [] {}, "מסד הנתונים פגום", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        expectA("typed");
        std::string before = storedRows(kB);
        c.spoil();
        if (!c.holds) before = storedRows(kB);
        const std::string file = bytes(db_->path());

        testsupport::BusyWait wait(100ms);
        auto answers = std::make_shared<testsupport::BusyAnswers>();
        auto previous = plat::sys::setMessages(answers);
        report_->setText("txtTik", kB);
        plat::sys::setMessages(previous);
        ASSERT_FALSE(answers->shown.empty());
        EXPECT_EQ(answers->shown.back().text, CouldNotReadText(kB, kA, c.why));
        expectHebrew(answers->shown.back().text);
        expectA("after the look-up");

        c.free();
        messages_->clear();
        if (c.saves) {
            EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
            EXPECT_EQ(storedRows(kB), before);
            EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails WHERE Tik = ? AND Shem = 'A'", {kA}), 1);
        } else {
            EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Failed);
            ASSERT_FALSE(messages_->shown().empty());
            expectHebrew(messages_->last().text);
            EXPECT_EQ(bytes(db_->path()), file);
        }
        expectA("after the save");
    }
}

// Started with a number while another program holds the file, and the user
// chose not to wait: the form stays empty. Typing the identity number later
// opens the stored report; nothing typed before is saved over it.
TEST_F(Lookup, AStartThatCouldNotLookLeavesTheFormEmpty) {
    program_->ClearFields();
    report_->setText("txtShem", "R");
    report_->setText("txtTZ", kA);
    report_->leaveHeader("txtTZ");
    type("1010", "900");
    type("1015", "77");
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    const std::string before = storedRows(kA);

    testsupport::BusyWait wait(100ms);
    auto answers = std::make_shared<testsupport::BusyAnswers>();
    auto previous = plat::sys::setMessages(answers);
    auto other = db_->open();
    other.executeScript("BEGIN EXCLUSIVE");
    program_->Start(kA);
    plat::sys::setMessages(previous);
    ASSERT_EQ(answers->shown.size(), 2u);
    EXPECT_EQ(answers->shown[0].text, plat::db::busyQuestion("Femtar10.VLX"));
    EXPECT_EQ(answers->shown[1].text, CouldNotReadText(kA, kA, "מסד הנתונים תפוס בידי תוכנה אחרת, נא לנסות שוב"));
    EXPECT_EQ(report_->Tik(), "");
    EXPECT_EQ(shown("1010"), "");
    other.executeScript("COMMIT");

    report_->setText("txtShem", "A");
    report_->setText("txtTZ", kA);
    report_->leaveHeader("txtTZ");
    EXPECT_EQ(report_->Shem(), "R");
    EXPECT_EQ(shown("1015"), "77");
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    EXPECT_EQ(storedRows(kA), before);
}

// Another form-6111 program working on the same file.
struct OtherProgram {
    explicit OtherProgram(const fs::path& dir) : db(dir), report(ttls), program(report, db) { program.ClearFields(); }
    // Saves a report under kA with its name and 1010.
    void save(const std::string& name, const std::string& amount) {
        report.setText("txtShem", name);
        report.setText("txtTZ", kA);
        report.setText("txtTik", kA);
        report.box(*report.find("1010")) = amount;
        report.leaveAmount(*report.find("1010"));
        ASSERT_EQ(program.SaveNishom(), SaveOutcome::Saved);
    }
    cDB db;
    cTTLS ttls;
    Report report;
    Program program;
};

// A save over a report stored under the key that this screen did not read as
// it stands (another program saved it after the number was typed or the
// report opened, or the identity number came after the file number): the
// question, saying when that report cannot be read; No keeps it byte for
// byte; Yes replaces it with the report on screen, after which the key is the
// screen's own. Another save while the question is up asks again.
TEST_F(Lookup, ASaveOverAReportTheScreenDidNotReadAsksFirst) {
    std::unique_ptr<OtherProgram> other;
    struct Case {
        const char* name;
        std::function<void()> setUp;  // A on screen, another report under A's key
        bool readable = true;
        bool savedAgainWhileAsked = false;
    };
    const std::vector<Case> cases{
        {"another program saved under the number typed",
         [&] {
             typeA();
             other->save("B", "900");
         }},
        {"... and its report cannot be read",
         [&] {
             typeA();
             other->save("B", "900");
             db_->open().execute("UPDATE tblFields SET Value = 'xx' WHERE Tik = ?", {kA});
         },
         false},
        {"... and saved it again while the question was up",
         [&] {
             typeA();
             other->save("B", "900");
         },
         true, true},
        {"another program saved the report again after it was opened",
         [&] {
             other->save("B", "900");
             ASSERT_TRUE(program_->Open(kA, kA));
             ASSERT_TRUE(other->program.Open(kA, kA));
             other->save("B", "901");
             report_->setText("txtShem", "A");
             type("1010", "5");
         }},
        {"the identity number typed after the file number",
         [&] {
             other->save("B", "900");
             program_->ClearFields();
             report_->setText("txtShem", "A");
             report_->setText("txtTik", kA);
             report_->setText("txtTZ", kA);
             type("1010", "5");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        other = std::make_unique<OtherProgram>(dir_);
        c.setUp();
        messages_->clear();
        const std::string question = std::string("דוח של תיק ") + kA + ", ת.ז. " + kA +
                                     " שמור בקובץ הנתונים ולא נפתח במסך כפי שהוא שמור כעת.\n"
                                     "להחליף אותו בדוח שעל המסך?\n" +
                                     (c.readable ? "(הדוח השמור יימחק)" : "(הדוח השמור לא ניתן לקריאה ויימחק)");

        auto answers = std::make_shared<testsupport::BusyAnswers>();
        auto previous = plat::sys::setMessages(answers);
        std::string file = bytes(db_->path());
        if (c.savedAgainWhileAsked) {
            // Yes to the first question, given after the other program saved
            // again; No to the second.
            answers->release = [&] {
                other->save("B", "902");
                file = bytes(db_->path());
            };
        }
        EXPECT_EQ(program_->SaveNishom(), SaveOutcome::NotRead);
        plat::sys::setMessages(previous);
        // The question (twice when the report was saved again while it was
        // up), and after No what it left.
        ASSERT_EQ(answers->shown.size(), c.savedAgainWhileAsked ? 3u : 2u);
        for (size_t i = 0; i + 1 < answers->shown.size(); ++i) {
            const auto& m = answers->shown[i];
            EXPECT_EQ(m.text, question);
            EXPECT_EQ(m.buttons, plat::sys::Buttons::YesNo);
            EXPECT_EQ(m.defaultButton, 1);
        }
        EXPECT_EQ(answers->shown.back().text, kNotReplaced);
        EXPECT_TRUE(bytes(db_->path()) == file) << "the file changed";
        expectA("after No");

        messages_->script(Answer::Yes);
        EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
        EXPECT_EQ(messages_->shown().size(), 1u);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 1);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails WHERE Tik = ? AND TZ = ? AND Shem = 'A'", {kA, kA}), 1);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields"), 1);
        EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE ID = '1010'"), 5);
        // Saved, the key is the screen's own: the next save asks nothing.
        messages_->clear();
        EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
        EXPECT_TRUE(messages_->shown().empty());
        other.reset();
    }
}

// A report opened on two screens, the other changing only one of the tables
// the report is stored in (its name in tblDetails, or an amount in tblFields)
// and saving: this screen changes another box and saves, and is asked; No
// leaves the other's save byte for byte.
TEST_F(Lookup, AnotherSaveChangingEitherTableOfTheReportIsSeen) {
    struct Case {
        const char* table;
        std::function<void(OtherProgram&)> change;
        const char* check;  // a count of 1 where the other's change is stored
    };
    const Case cases[] = {
        {"tblDetails", [](OtherProgram& o) { o.report.setText("txtShem", "C"); },
         "SELECT COUNT(*) FROM tblDetails WHERE Tik = ? AND Shem = 'C'"},
        {"tblFields",
         [](OtherProgram& o) {
             o.report.box(*o.report.find("1010")) = "901";
             o.report.leaveAmount(*o.report.find("1010"));
         },
         "SELECT COUNT(*) FROM tblFields WHERE Tik = ? AND ID = '1010' AND Value = 901"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TearDown();
        SetUp();
        OtherProgram other(dir_);
        other.save("B", "900");
        ASSERT_TRUE(program_->Open(kA, kA));
        ASSERT_TRUE(other.program.Open(kA, kA));
        c.change(other);
        ASSERT_EQ(other.program.SaveNishom(), SaveOutcome::Saved);
        ASSERT_EQ(rows(c.check, {kA}), 1);
        const std::string file = bytes(db_->path());

        type("1015", "5");
        messages_->clear();
        messages_->script(Answer::No);
        EXPECT_EQ(program_->SaveNishom(), SaveOutcome::NotRead);
        ASSERT_EQ(messages_->shown().size(), 2u);
        EXPECT_EQ(messages_->shown().front().text, std::string("דוח של תיק ") + kA + ", ת.ז. " + kA +
                                                       " שמור בקובץ הנתונים ולא נפתח במסך כפי שהוא שמור כעת.\n"
                                                       "להחליף אותו בדוח שעל המסך?\n(הדוח השמור יימחק)");
        EXPECT_EQ(messages_->last().text, kNotReplaced);
        EXPECT_TRUE(bytes(db_->path()) == file) << "the file changed";
        EXPECT_EQ(rows(c.check, {kA}), 1);
    }
}

// Saving the screen's own report again asks nothing, and a key typed on a
// clear screen with nothing stored under it is saved at once. Once another
// program deleted the report, the save asks before storing it again: No (the
// default) leaves it deleted and says so, Yes stores it.
TEST_F(Lookup, ASaveOfTheScreensOwnReportAsksNothingUnlessAnotherDeletedIt) {
    typeA();
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    type("1010", "6");
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    EXPECT_TRUE(messages_->shown().empty());
    ASSERT_TRUE(db_->Delete(kA, kA));
    type("1010", "7");
    const std::string file = bytes(db_->path());
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::NotRead);
    ASSERT_EQ(messages_->shown().size(), 2u);
    EXPECT_EQ(messages_->shown().front().text, std::string("דוח של תיק ") + kA + ", ת.ז. " + kA +
                                                   " נמחק מקובץ הנתונים לאחר שנפתח במסך (בתוכנה אחרת או ברשימה).\n"
                                                   "לשמור אותו שוב כפי שהוא על המסך?");
    EXPECT_EQ(messages_->shown().front().defaultButton, 1);
    EXPECT_EQ(messages_->last().text, "הדוח שעל המסך לא נשמר ונשאר על המסך כפי שהוא; בקובץ הנתונים הוא נשאר מחוק.");
    EXPECT_TRUE(bytes(db_->path()) == file) << "the file changed";
    EXPECT_EQ(shown("1010"), "7");
    messages_->clear();
    messages_->script(Answer::Yes);
    EXPECT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    EXPECT_EQ(rows("SELECT Value FROM tblFields WHERE Tik = ? AND ID = '1010'", {kA}), 7);
}

// Every failure of the file while saving or looking up is told in the
// family's Hebrew: no word of the database engine's English reaches the user.
TEST_F(Lookup, StorageFailuresAreToldWithoutALatinWord) {
    struct Case {
        const char* name;
        std::function<bool()> spoil;  // false: this user cannot meet the failure
        std::function<void()> free;
        bool readsFail = false;  // the look-up meets it too (else it reads B)
    };
    std::optional<plat::db::Database> other;
    rlimit size{};
    const std::vector<Case> cases{
        {"busy",
         [&] {
             other = db_->open();
             other->executeScript("BEGIN EXCLUSIVE");
             return true;
         },
         [&] { other.reset(); }, true},
        {"read-only file",
         [&] {
             fs::permissions(db_->path(), fs::perms::owner_read);
             return ::access(db_->path().c_str(), W_OK) != 0;
         },
         [&] { fs::permissions(db_->path(), fs::perms::owner_read | fs::perms::owner_write); }},
        {"read-only folder",
         [&] {
             fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
             return ::access(dir_.c_str(), W_OK) != 0;
         },
         [&] { fs::permissions(dir_, fs::perms::owner_all); }},
        {"damaged file",
         [&] {
             damageKeyIndex(db_->path());
             return true;
         },
         [] {}, true},
        {"full disk",
         [&] {
             // No file of this program may grow past the database's present size.
             ::signal(SIGXFSZ, SIG_IGN);
             ::getrlimit(RLIMIT_FSIZE, &size);
             rlimit small = size;
             small.rlim_cur = rlim_t(fs::file_size(db_->path()));
             return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &size);
             ::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        // A report large enough to need more room in the file.
        for (int p = 1; p <= kPageCount; ++p)
            for (auto& group : report_->page(p).boxes)
                for (auto& box : group) box = "123456";
        testsupport::BusyWait wait(100ms);
        auto answers = std::make_shared<testsupport::BusyAnswers>();
        auto previous = plat::sys::setMessages(answers);
        if (!c.spoil()) {
            c.free();
            plat::sys::setMessages(previous);
            continue;
        }
        const SaveOutcome saved = program_->SaveNishom();
        report_->setText("txtTik", kB);
        c.free();
        plat::sys::setMessages(previous);
        EXPECT_NE(saved, SaveOutcome::Saved);
        ASSERT_GE(answers->shown.size(), c.readsFail ? 2u : 1u);
        for (const auto& m : answers->shown) expectHebrew(m.text);
        EXPECT_EQ(report_->Tik(), c.readsFail ? kA : kB);
    }
}

}  // namespace
}  // namespace form6111::test
