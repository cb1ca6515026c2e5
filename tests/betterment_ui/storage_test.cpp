// The deal file as the windows meet it: a new deal or an open that fails, a
// file another program holds, and a start on a file that is no deal file.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <optional>

#include "betterment/deal/pages/DealList.h"
#include "betterment/deal/ui/zrvControls.h"
#include "betterment/ui/frmIskaList.h"
#include "betterment/ui/frmWelcome.h"
#include "lib/NameScr.h"
#include "lib/mdlScrMain.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/ui/ui.h"
#include "tests/betterment_pages/fixture.h"
#include "tests/betterment_ui/forms_fixture.h"
#include "tests/support/busy_file.h"
#include "tests/support/foreign_files.h"
#include "tests/support/stored_return_faults.h"

namespace betterment {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using plat::sys::Answer;
using testsupport::settle;
using uitest::familyOut;

std::string readBytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DealStorage : uitest::Forms {
    std::string box(const char* name) const {
        auto* t = qobject_cast<zrvText*>(control(name));
        return t ? t->text() : "(no box)";
    }
    std::string caption() const { return w->windowTitle().toStdString(); }
    long stored(const std::string& sql) { return OpenDeals(dir).scalar(sql).toLong(); }
    // "New deal", No to saving the deal on screen: what the user was told last
    // (the question first).
    std::string newDealNotSavingTheOld() {
        rec->clear();
        rec->script(Answer::No);
        w->mnuNewIska_Click();
        settle();
        EXPECT_EQ(rec->shown().size(), 2u);
        EXPECT_EQ(rec->last().title, "עיסקה חדשה");
        return rec->shown().empty() ? std::string() : rec->last().text;
    }
    void saveDeal(const char* id, const char* name) {
        type("sS2_ISKA_ID", id);
        type("sS2_ISKA_NAME", QString::fromUtf8(name));
        ASSERT_TRUE(w->input().SaveIska());
    }
    const std::string captionOf1 = "ג.ט.ק. חישוב מס שבח " + std::to_string(ShevInput::CaptionYear()) + " - ראשונה";
};

// "New deal" on a file that cannot give one (its defaults deleted by another
// program): the user is told, the deal on screen stays whole under its own
// number and caption, and nothing reaches the stored deal K1.
TEST_F(DealStorage, ANewDealThatFailsKeepsTheDealOnScreenWhole) {
    saveDeal("K1", "ראשונה");
    {
        frmIskaList list(w->input(), w.get());
        list.btnOpen_Click();
    }
    ASSERT_EQ(caption(), captionOf1);
    OpenDeals(dir).execute("DELETE FROM tblMainDetails WHERE S2_ISKA_ID = 'New Iska Init'");
    EXPECT_EQ(newDealNotSavingTheOld(),
              "לא נפתחה עיסקה חדשה: בקובץ הנתונים חסרים נתוני ברירת המחדל של עיסקה חדשה.\r\n"
              "במסך נשארה העיסקה K1, ושמירה תישמר בה.");
    EXPECT_EQ(box("sS2_ISKA_ID"), "K1");
    EXPECT_EQ(box("sS2_ISKA_NAME"), "ראשונה");
    EXPECT_EQ(caption(), captionOf1);
    EXPECT_TRUE(w->isShown("mnuCalc"));
    // The user gives the new deal its own number: K1 stays as stored.
    saveDeal("K2", "שנייה");
    EXPECT_EQ(stored("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = 'K1' AND S2_ISKA_NAME = 'ראשונה'"), 1);
    EXPECT_EQ(stored("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = 'K2' AND S2_ISKA_NAME = 'שנייה'"), 1);
}

// A deal of the list that another program deleted, or that cannot be read
// while another program holds the file: the user is told why, the list stays
// open, and the screen keeps the deal its caption names. Yes to "try again"
// once the file is free opens the deal.
TEST_F(DealStorage, AnOpenFromTheListThatFailsSaysWhyAndKeepsTheListOpen) {
    saveDeal("1", "ראשונה");
    saveDeal("2", "שנייה");
    saveDeal("3", "שלישית");
    frmIskaList list(w->input(), w.get());
    list.show();
    list.IDSort->setChecked(true);
    ASSERT_EQ(list.currentId(), "1");
    {
        frmIskaList other(w->input(), w.get());
        other.IDSort->setChecked(true);
        other.btnOpen_Click();  // deal 1 on screen
    }
    ASSERT_EQ(caption(), captionOf1);
    const std::string onScreen = box("sS2_ISKA_ID");
    DeleteIska(dir, "1");  // another program
    rec->clear();
    list.btnOpen_Click();
    settle();
    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(rec->last().text, "העיסקה 1 אינה שמורה עוד בקובץ הנתונים (ייתכן שנמחקה בתוכנה אחרת).");
    EXPECT_EQ(rec->last().title, "פתיחת עיסקה");
    EXPECT_TRUE(list.isVisible());
    EXPECT_NE(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.currentId(), "2");  // read again: deal 1 is gone
    EXPECT_EQ(box("sS2_ISKA_ID"), onScreen);
    EXPECT_EQ(caption(), captionOf1);

    testsupport::BusyWait wait(100ms);
    auto answers = std::make_shared<testsupport::BusyAnswers>();
    plat::sys::setMessages(answers);
    auto holder = OpenDeals(dir);
    holder.executeScript("BEGIN EXCLUSIVE");
    list.btnOpen_Click();
    settle();
    ASSERT_EQ(answers->shown.size(), 2u);
    EXPECT_EQ(answers->shown[0].text, plat::db::kBusyQuestion);
    EXPECT_EQ(answers->shown[1].text, "קובץ הנתונים תפוס על ידי תוכנה אחרת, ולכן העיסקה לא נפתחה.");
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(caption(), captionOf1);

    answers->shown.clear();
    answers->release = [&] { holder.executeScript("COMMIT"); };
    list.btnOpen_Click();
    settle();
    EXPECT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(box("sS2_ISKA_ID"), "2");
    EXPECT_EQ(caption(), "ג.ט.ק. חישוב מס שבח " + std::to_string(ShevInput::CaptionYear()) + " - שנייה");
    EXPECT_EQ(stored("SELECT count(*) FROM tblMainDetails"), 3);  // the defaults, 2 and 3
}

// The first page of the file's table pages marked as no kind of page: the
// file opens no more ("damaged").
void damage(const fs::path& file) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    f.put('\xFF');
}

// A deal number typed on page 1, or a deal opened from the list, whose stored
// deal could not be read (the file held by another program and No to "try
// again?", a value that cannot be read in any stored column of the deal's row
// or of a deduction row, a damaged file): the user is told why in Hebrew (the
// page and box of a value that cannot be read), the screen keeps the deal it
// had (its boxes read back), and a save afterwards leaves the stored deal as
// it was, value for value (the damaged file byte for byte).
TEST_F(DealStorage, ADealThatCouldNotBeReadKeepsBothDealsWhole) {
    using namespace std::chrono_literals;
    saveDeal("K1", "ראשונה");
    saveDeal("K2", "שנייה");
    OpenDeals(dir).execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_DATE, S3_N_SUM, S3_N_B) "
                           "VALUES ('K2', 1, 'שכר טרחה', '2015-03-01', 5000, 1), ('K2', 2, 'תיווך', '2015-04-01', 900, 1)");
    const fs::path file = *plat::sys::findNoCase(dir / kDealDbName);
    const std::string sound = readBytes(file);
    const char* const kCouldNotRead = "לא ניתן לקרוא את העיסקה מקובץ הנתונים.\r\nשגיאה: ";
    testsupport::BusyWait wait(100ms);
    std::optional<plat::db::Database> holder;
    struct Case {
        std::string what;
        std::string said;  // how the message begins (for a value, down to the page of its box)
        std::function<void()> spoil, release;
    };
    std::vector<Case> cases = {
        {"busy, and No to try again", "קובץ הנתונים תפוס על ידי תוכנה אחרת",
         [&] {
             holder.emplace(OpenDeals(dir));
             holder->executeScript("BEGIN EXCLUSIVE");
         },
         [&] { holder.reset(); }},
        {"a damaged file", kCouldNotRead, [&] { damage(file); }, [] {}},
    };
    // Every column of the file's own layout, in the deal's row and in its
    // second deduction row, but the deal's number and the one column of the
    // layout that no page reads or writes.
    const char* const kUnreadable = "העיסקה K2 לא נפתחה: יש בה ערכים שמורים שלא ניתן לקרוא:\r\nדף ";
    for (const std::string table : {"tblMainDetails", "tblNikuim"})
        for (const auto& column : OpenDeals(dir).columns(table)) {
            if (column.name == "S2_ISKA_ID" || column.name == "S4_NOSAF_DATE") continue;
            const std::string sql = "UPDATE " + table + " SET " + column.name + " = " +
                                    testsupport::unreadableValue(column) + " WHERE S2_ISKA_ID = 'K2'" +
                                    (table == "tblNikuim" ? " AND S3_N_NUM = 2" : "");
            const char page = column.name[1] == '2' ? '1' : column.name[1] == '3' ? '2' : '3';
            cases.push_back({table + "." + column.name + " cannot be read",
                             std::string(kUnreadable) + page + ", שדה \"",
                             [&, sql] { OpenDeals(dir).execute(sql); }, [] {}});
        }
    for (const bool fromList : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fromList ? "from the list: " : "typed: ") + c.what);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
            ASSERT_EQ(w->input().OpenIska("K1"), plat::db::Lookup::Found);
            ASSERT_EQ(box("sS2_ISKA_ID"), "K1");
            std::optional<frmIskaList> list;
            if (fromList) {
                list.emplace(w->input(), w.get());
                list->dbIskaList->setCurrentCell(1, 1);
                ASSERT_EQ(list->currentId(), "K2");
            }
            std::string k2 = test::StoredDeal(dir, "K2");  // read before another program holds the file
            c.spoil();
            const bool damaged = c.what == "a damaged file";
            if (damaged)
                k2 = readBytes(file);
            else if (!holder)
                k2 = test::StoredDeal(dir, "K2");
            rec->clear();
            rec->script(Answer::No);  // not to try again
            if (fromList)
                list->btnOpen_Click();
            else
                type("sS2_ISKA_ID", "K2");
            settle();
            ASSERT_FALSE(rec->shown().empty());
            const std::string said = rec->last().text;
            EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
            EXPECT_FALSE(plat::sys::hasLatinWord(said)) << said;
            if (fromList) {
                EXPECT_NE(list->result(), QDialog::Accepted);
            }
            EXPECT_EQ(box("sS2_ISKA_ID"), "K1");
            EXPECT_EQ(box("sS2_ISKA_NAME"), "ראשונה");
            EXPECT_EQ(caption(), captionOf1);
            list.reset();
            c.release();
            rec->clear();
            EXPECT_EQ(w->input().SaveIska(), !damaged);
            for (const auto& m : rec->shown()) EXPECT_FALSE(plat::sys::hasLatinWord(m.text)) << m.text;
            if (damaged) {
                EXPECT_TRUE(readBytes(file) == k2);
            } else {
                EXPECT_EQ(test::StoredDeal(dir, "K2"), k2);
                EXPECT_EQ(
                    stored("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = 'K1' AND S2_ISKA_NAME = 'ראשונה'"), 1);
            }
        }
}

// A deal on screen with changes not yet saved is not replaced unasked, whether
// another deal is opened from the list or its number typed on page 1: the
// user is asked as at the exit; Yes saves it and opens the other, No opens the
// other without saving, Cancel keeps it on screen as typed. Without changes
// the other deal opens with no question.
TEST_F(DealStorage, AnotherDealReplacesTypedChangesOnlyWhenTheUserSays) {
    saveDeal("K1", "ראשונה");
    saveDeal("K2", "שנייה");
    const std::string question =
        "האם לשמור את העיסקה שבעריכה ?\r\n\r\nלחץ 'כן' לשמירה, 'לא' לסגירה ללא שמירה,\r\n'ביטול' לחזור למסך";
    struct Case {
        const char* what;
        bool changed;
        Answer answer;
        bool opens;            // K2 comes on screen
        const char* k1Stored;  // K1's stored name afterwards
    } cases[] = {
        {"no changes", false, Answer::Ok, true, "ראשונה"},
        {"Yes", true, Answer::Yes, true, "שונתה"},
        {"No", true, Answer::No, true, "ראשונה"},
        {"Cancel", true, Answer::Cancel, false, "ראשונה"},
    };
    for (const bool fromList : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fromList ? "from the list: " : "typed: ") + c.what);
            OpenDeals(dir).execute("UPDATE tblMainDetails SET S2_ISKA_NAME = 'ראשונה' WHERE S2_ISKA_ID = 'K1'");
            ASSERT_TRUE(w->input().LoadIska("K1"));
            if (c.changed) type("sS2_ISKA_NAME", QString::fromUtf8("שונתה"));
            rec->clear();
            if (c.changed) rec->script(c.answer);
            std::optional<frmIskaList> list;
            if (fromList) {
                list.emplace(w->input(), w.get());
                list->dbIskaList->setCurrentCell(1, 1);
                ASSERT_EQ(list->currentId(), "K2");
                list->btnOpen_Click();
            } else {
                type("sS2_ISKA_ID", "K2");
            }
            settle();
            if (c.changed) {
                ASSERT_FALSE(rec->shown().empty());
                EXPECT_EQ(rec->shown()[0].text, question);
                EXPECT_EQ(rec->shown()[0].buttons, plat::sys::Buttons::YesNoCancel);
            } else {
                EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
            }
            EXPECT_EQ(box("sS2_ISKA_ID"), c.opens ? "K2" : "K1");
            EXPECT_EQ(box("sS2_ISKA_NAME"), c.opens ? "שנייה" : "שונתה");
            if (fromList) {
                EXPECT_EQ(list->result() == QDialog::Accepted, c.opens);
            }
            EXPECT_EQ(stored(std::string("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = 'K1' AND "
                                         "S2_ISKA_NAME = '") + c.k1Stored + "'"),
                      1);
        }
}

// A deal number typed with a blank after it is the deal's number without it:
// the box shows it so, and a save of the deal under it keeps one row.
TEST_F(DealStorage, ABlankAfterTheDealNumberIsNoPartOfIt) {
    saveDeal("k1", "ראשונה");
    type("sS2_ISKA_ID", "k1 ");
    EXPECT_EQ(box("sS2_ISKA_ID"), "k1");
    type("sS2_ISKA_NAME", QString::fromUtf8("שונתה"));
    ASSERT_TRUE(w->input().SaveIska());
    EXPECT_EQ(stored("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID <> 'New Iska Init'"), 1);
    EXPECT_EQ(stored("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = 'k1' AND S2_ISKA_NAME = 'שונתה'"), 1);
}

// An amount or a percentage past the largest the deal keeps (2,147,483,647
// once rounded to the shekel) would not read back as typed: its box refuses it
// when left, naming the box, and keeps the text and the focus; a save then
// refuses it too and the stored deal stays as it was. An amount within the
// bound is saved and reads back as typed.
TEST_F(DealStorage, AnAmountThatCannotComeBackAsTypedIsRefusedAtItsBox) {
    saveDeal("K1", "ראשונה");
    OpenDeals(dir).execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_DATE, S3_N_SUM, S3_N_B) "
                           "VALUES ('K1', 1, 'שכר טרחה', '2015-03-01', 5000, 1)");
    struct Case {
        const char* box;
        const char* caption;
        const char* typed;
        const char* shown;  // nullptr: refused
    } cases[] = {
        {"sS2_S_TTL", "שווי הנכס", "99999999999999999999", nullptr},
        {"sS2_S_TTL", "שווי הנכס", "12345678901234567890", nullptr},
        {"sS2_B1_SUM", "רכישה ראשונה - שווי", "1e300", nullptr},
        {"sS2_B1_SUM", "רכישה ראשונה - שווי", "2147483647.5", nullptr},  // 2,147,483,648 in shekels
        {"sS2_B1_SUM", "רכישה ראשונה - שווי", "-2147483648", nullptr},
        {"sS2_B1_RATE", "רכישה ראשונה - חלק נרכש", "1e20", nullptr},
        {"sS2_S_TTL", "שווי הנכס", "2147483647", "2,147,483,647.00"},
        {"sS2_B1_SUM", "רכישה ראשונה - שווי", "2147483647.49", "2,147,483,647.49"},
    };
    auto mask = [&](const char* name) { return qobject_cast<zrvMask*>(control(name)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        ASSERT_TRUE(w->input().LoadIska("K1"));
        const std::string k1 = test::StoredDeal(dir, "K1");
        rec->clear();
        type(c.box, c.typed);
        ASSERT_NE(mask(c.box), nullptr);
        if (c.shown) {
            EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
            EXPECT_EQ(mask(c.box)->Text(), c.shown);
            ASSERT_TRUE(w->input().SaveIska());
            rec->clear();
            ASSERT_EQ(w->input().OpenIska("K1"), plat::db::Lookup::Found);  // read back from the file
            EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
            EXPECT_EQ(mask(c.box)->Text(), c.shown);
            continue;
        }
        const std::string refusal =
            std::string("הסכום בשדה \"") + c.caption + "\" חורג מהסכום המרבי (2,147,483,647)";
        ASSERT_EQ(rec->shown().size(), 1u);
        EXPECT_EQ(rec->last().text, refusal);
        EXPECT_EQ(rec->last().title, "נתון שגוי");
        EXPECT_EQ(mask(c.box)->Text(), c.typed);
        EXPECT_EQ(focused(), c.box);
        rec->clear();
        EXPECT_FALSE(w->input().SaveIska());
        ASSERT_FALSE(rec->shown().empty());
        EXPECT_EQ(rec->shown()[0].text, refusal);
        EXPECT_EQ(test::StoredDeal(dir, "K1"), k1);
    }
}

// The values a new deal starts with, one of them unreadable: the new deal
// opens with that box empty, and the user is told which box it is.
TEST_F(DealStorage, ADefaultThatCannotBeReadLeavesItsBoxEmptyAndIsNamed) {
    saveDeal("K1", "ראשונה");
    OpenDeals(dir).execute("UPDATE tblMainDetails SET S2_S_DATE = 'xx', S2_S_TTL = 7 WHERE S2_ISKA_ID = 'New Iska Init'");
    EXPECT_EQ(newDealNotSavingTheOld(),
              "בנתוני ברירת המחדל של עיסקה חדשה יש ערכים שמורים שלא ניתן לקרוא; השדות האלה הושארו ריקים:\r\n"
              "דף 1, שדה \"תאריך המכירה\"");
    EXPECT_EQ(box("sS2_ISKA_ID"), "");
    EXPECT_EQ(w->input().IS2().S2_S_TTL, 7);
    EXPECT_TRUE(w->input().IS2().S2_S_DATE.isNone());
}

// Counts the ends of the program instead of ending the test.
struct EndCounter {
    int ends = 0;
    std::function<void()> before = frmWelcome::endProgram();
    EndCounter() { frmWelcome::endProgram() = [this] { ++ends; }; }
    ~EndCounter() { frmWelcome::endProgram() = before; }
};

struct DealStart : ::testing::Test, testsupport::AppFirst {
    fs::path dir = testsupport::freshTempFolder("qubrin_start_");
    plat::sys::ScopedRecorder rec;
    EndCounter end;
    void SetUp() override { fs::copy_file(familyOut() / kDealTemplateName, dir / kDealTemplateName); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A file that is no deal file (another program's, in log mode or with its log
// beside it, one with only part of the deal table's layout, a damaged page), or
// no database at all: the fatal message names it in Hebrew, the program ends,
// and the file is left as it was, with nothing beside it.
TEST_F(DealStart, AFileThatIsNoDealFileIsRefusedByNameAndEndsTheProgram) {
    const fs::path file = dir / "Shevach.VLX";
    std::vector<testsupport::ForeignFile> files = testsupport::foreignFiles();
    files.push_back({"no database at all", [](const fs::path& f, const testsupport::OwnFile&) {
                         std::ofstream(f) << std::string(4096, 'x');
                     }});
    for (const auto& foreign : files) {
        SCOPED_TRACE(foreign.name);
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(file.string() + s);
        foreign.make(file, {dir / kDealTemplateName, "tblMainDetails"});
        rec->clear();
        end.ends = 0;
        const auto before = testsupport::folderBytes(dir);
        {
            frmWelcome w(dir);
            w.detTimer->stop();
            EXPECT_FALSE(w.detTimer_Timer());
            EXPECT_TRUE(w.failed());
        }
        EXPECT_EQ(end.ends, 1);
        ASSERT_EQ(rec->shown().size(), 1u);
        std::string text = rec->last().text;
        EXPECT_EQ(text.rfind("בעיה בפתיחת קובץ הנתונים, אנא פנה לג.ט.ק.\r\nשגיאה: הקובץ", 0), 0u) << text;
        const auto at = text.find(file.string());
        ASSERT_NE(at, std::string::npos) << text;
        text.erase(at, file.string().size());
        EXPECT_FALSE(plat::sys::hasLatinWord(text)) << text;
        EXPECT_EQ(rec->last().title, "תוכנת מס שבח");
        EXPECT_EQ(rec->last().icon, plat::sys::Icon::Critical);
        testsupport::expectFolderAsBefore(dir, before);
    }
}

// A folder standing where the deal file should be (in either spelling): the
// start says so, naming it, and ends; the folder and what it holds are left as
// they are, and nothing is made beside them.
TEST_F(DealStart, AFolderWhereTheFileShouldBeIsNamedAndLeftAlone) {
    for (const char* name : {"Shevach.VLX", "shevach.vlx"}) {
        SCOPED_TRACE(name);
        const fs::path folder = dir / name;
        fs::create_directory(folder);
        std::ofstream(folder / "note.txt") << "kept";
        rec->clear();
        end.ends = 0;
        frmWelcome w(dir);
        w.detTimer->stop();
        EXPECT_FALSE(w.detTimer_Timer());
        EXPECT_EQ(end.ends, 1);
        ASSERT_EQ(rec->shown().size(), 1u);
        EXPECT_EQ(rec->last().text, "בעיה בפתיחת קובץ הנתונים, אנא פנה לג.ט.ק.\r\nשגיאה: במקום קובץ הנתונים נמצאת "
                                    "תיקייה בשם \u200E" + folder.string() +
                                        "\u200E. יש להעביר את התיקייה או לשנות את שמה; דבר לא שונה.");
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(readBytes(folder / "note.txt"), "kept");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
        fs::remove_all(folder);
    }
}

// Another program holding the file at the start: the start waits, asks, and
// goes on when the user tries again once the file is free; declining ends the
// program without a further message.
TEST_F(DealStart, ABusyFileAtTheStartAsksWhetherToTryAgain) {
    PrepareDealDatabase(dir);
    testsupport::BusyWait wait(100ms);
    auto answers = std::make_shared<testsupport::BusyAnswers>();
    plat::sys::setMessages(answers);
    auto holder = OpenDeals(dir);
    holder.executeScript("BEGIN EXCLUSIVE");
    {
        frmWelcome w(dir);
        w.detTimer->stop();
        EXPECT_FALSE(w.detTimer_Timer());
        ASSERT_EQ(answers->shown.size(), 1u);
        EXPECT_EQ(answers->shown[0].text, plat::db::kBusyQuestion);
        EXPECT_EQ(answers->shown[0].title, "תוכנת מס שבח");
        EXPECT_EQ(end.ends, 1);
    }
    answers->shown.clear();
    answers->release = [&] { holder.executeScript("COMMIT"); };
    frmWelcome w(dir);
    w.detTimer->stop();
    EXPECT_TRUE(w.detTimer_Timer());
    EXPECT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(end.ends, 1);
}

// The fonts of the start screen.
TEST_F(DealStart, TheScreenHasItsFonts) {
    PrepareDealDatabase(dir);
    frmWelcome w(dir);
    w.detTimer->stop();
    auto font = [&](const char* name) { return w.findChild<QWidget*>(name)->font(); };
    EXPECT_EQ(font("Label1").pointSizeF(), 150);
    EXPECT_TRUE(font("Label1").bold());
    EXPECT_EQ(font("lblYear").pointSizeF(), 36);
    EXPECT_EQ(font("cmdUpdateMadad").pointSizeF(), 11.25);
    EXPECT_EQ(font("cmdUpdateMadad").family(), "Arial");
    EXPECT_FALSE(font("cmdUpdateMadad").bold());
}

// Messages written where the parent test reads them (the child's standard error).
class ToStandardError : public plat::sys::MessageSink {
public:
    Answer show(const plat::sys::Message& m) override {
        std::fprintf(stderr, "[%s] %s\n", m.title.c_str(), m.text.c_str());
        return plat::sys::answersOf(m.buttons).front();
    }
};

// A first start without a user name: the name dialog is open when the first
// tick of the timer fails to prepare the file. The program ends there with
// status 1 after the message; the dialog would otherwise close by itself after
// five seconds and the start screen come up (and close a second later).
void startWithTheNameDialogOpen(const fs::path& family) {
    testsupport::ensureApp();
    plat::sys::setMessages(std::make_shared<ToStandardError>());
    lib::setSharedFolder(family);  // no name kept there
    lib::NameScr::setScreen([](lib::NameScr&) {
        QDialog dialog;
        dialog.setObjectName("frmName");
        QTimer::singleShot(5000, &dialog, &QDialog::reject);
        dialog.exec();
    });
    frmWelcome w(family / "Shevach");
    w.Form_Load();
    plat::ui::centreOnScreen(&w);
    QTimer::singleShot(1000, &w, &QDialog::reject);  // a start screen left open would wait for its close box
    w.exec();
    std::fprintf(stderr, "the start screen closed and the program went on\n");
}

TEST(DealStartDeathTest, AFailureWhileTheNameDialogIsOpenEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path family = testsupport::freshTempFolder("qubrin_name_");
    fs::create_directory(family / "Shevach");
    fs::copy_file(familyOut() / kDealTemplateName, family / "Shevach" / kDealTemplateName);
    {
        auto d = plat::db::Database::create(family / "Shevach" / "Shevach.VLX");
        d.executeScript("CREATE TABLE customers (name TEXT);");
    }
    EXPECT_EXIT(startWithTheNameDialogOpen(family), ::testing::ExitedWithCode(1),
                "\\[תוכנת מס שבח\\] בעיה בפתיחת קובץ הנתונים");
    std::error_code ec;
    fs::remove_all(family, ec);
}

}  // namespace
}  // namespace betterment
