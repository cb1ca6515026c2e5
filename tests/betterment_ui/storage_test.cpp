// The deal file as the windows meet it: a new deal or an open that fails, a
// file another program holds, and a start on a file that is no deal file.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "betterment/deal/pages/DealBoxes.h"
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
#include "tests/support/stray_journals.h"
#include "tests/support/save_question.h"
#include "tests/support/stored_return_faults.h"
#include "platform/sys/messages.h"
#include "tests/support/waits_told.h"
#include "platform/sys/path_text.h"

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
    // "New deal" where the deal on screen has no changes to keep (No to the
    // question should it come): an empty deal on screen, nothing told since.
    void emptyNewDeal() {
        rec->clear();
        rec->script(Answer::No);
        w->mnuNewIska_Click();
        settle();
        ASSERT_EQ(box("sS2_ISKA_ID"), "");
        rec->clear();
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
    EXPECT_EQ(answers->shown[0].text, plat::db::busyQuestion("Shevach.VLX"));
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

// The values another program or an older file may leave in a stored column,
// as SQL, and the kinds of column whose box takes each as it stands: T a text,
// W a whole number, R a deduction's row number (from 1), P a deduction's
// purchase (0 to 3), F a flag, N an amount or a percentage, D a date.
struct StoredValue {
    const char* what;
    const char* sql;
    const char* takenBy;
};
const StoredValue kStoredValues[] = {
    {"a text", "'xx'", "T"},
    {"a blob", "X'0102'", ""},
    {"a text not in UTF-8", "CAST(X'FF' AS TEXT)", ""},
    {"1e300", "1e300", "T"},
    {"-1e300", "-1e300", "T"},
    {"2^63-1", "9223372036854775807", "T"},
    {"Inf", "9e999", "T"},
    // The file keeps no undefined number (it stores none instead): another
    // program writes it as a text.
    {"NaN", "'NaN'", "T"},
    {"1.5", "1.5", "TN"},
    {"-1", "-1", "TWFND"},
    {"12", "12", "TWRND"},
    // A deduction's purchase is one of the three, or all of them (0).
    {"purchase 4", "4", "TWRND"},
    {"a date kept as seconds", "1577836800", "TN"},
    {"2^40", "1099511627776", "T"},
    {"the day serial of 31/12/9999", "2958465", "TND"},
    {"the day serial after it", "2958466", "TN"},
};

char kindOfColumn(const plat::db::ColumnInfo& c) {
    if (c.name == "S3_N_NUM") return 'R';
    if (c.name == "S3_N_B") return 'P';
    const std::string& t = c.type;
    if (t == "TEXT") return 'T';
    if (t == "SMALLINT") return 'W';
    if (t == "BOOLEAN") return 'F';
    if (t == "DOUBLE" || t == "SINGLE") return 'N';
    if (t == "DATETIME") return 'D';
    ADD_FAILURE() << c.name << " " << t;
    return '?';
}

// A deal number typed on page 1, or a deal opened from the list, whose stored
// deal could not be read (the file held by another program and No to "try
// again?", a damaged file, a value in any stored column of the deal's row or
// of a deduction row that its box cannot show and give back unchanged): the
// user is told why in Hebrew (the page and the box of each such value, a
// deduction's with its row), nothing ends the program, the screen keeps the
// deal it had (its boxes read back), and a save afterwards leaves the stored
// deal as it was, value for value (the damaged file byte for byte). A value
// the box does take opens the deal, and a save gives it back (a flag's -1,
// the "yes" of older files, as 1; a date kept as a day number as the date).
TEST_F(DealStorage, ADealThatCouldNotBeReadKeepsBothDealsWhole) {
    using namespace std::chrono_literals;
    // Some hundred cases write the file: none waits for the disk.
    testsupport::EveryConnectionRuns noWait("PRAGMA synchronous = OFF");
    saveDeal("K1", "ראשונה");
    saveDeal("K2", "שנייה");
    OpenDeals(dir).execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_DATE, S3_N_SUM, S3_N_B) "
                           "VALUES ('K2', 1, 'שכר טרחה', '2015-03-01', 5000, 1), ('K2', 2, 'תיווך', '2015-04-01', 900, 1)");
    const fs::path file = *plat::sys::findNoCase(dir / kDealDbName);
    const std::string sound = readBytes(file);
    const char* const kCouldNotRead = "לא ניתן לקרוא את העיסקה מקובץ הנתונים.\r\nשגיאה: ";
    testsupport::BusyWait wait(100ms);
    std::optional<plat::db::Database> holder;
    // A value given to some columns of one table: where each stands, and for
    // a value the box takes, the column as a save stores it again.
    struct Given {
        std::string column, expected;
        char kind;
    };
    struct Case {
        std::string what;
        std::string said;  // how the message begins; for a value, all of it but the boxes ("" when the deal opens)
        std::function<void()> spoil, release;
        bool whole = false;         // `said` and the boxes' lines are the whole message
        std::vector<Given> columns{};  // for a value: the columns given it
        std::string table{};
        std::vector<std::string> boxes{};  // for a value refused: the boxes named, a line each
        std::string value{}, where{};      // for a value: as SQL, and the row it is given in
    };
    // A stored value of K2 as SQL shows it: in the deal's row, or in its last
    // deduction row (the one given a value).
    const auto valueOf = [&](const std::string& table, const std::string& expr) {
        return OpenDeals(dir)
            .scalar("SELECT quote(" + expr + ") FROM " + table + " WHERE S2_ISKA_ID = 'K2'" +
                    (table == "tblNikuim" ? " ORDER BY S3_N_NUM DESC LIMIT 1" : ""))
            .toString();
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
    // A deduction's boxes are named with its row.
    const std::map<std::string, std::string> deductionBox = {
        {"S3_N_NUM", "דף 2, שדה \"ניכויים אחרים - מספר השורה\""},
        {"S3_N_TEXT", "דף 2, שדה \"ניכויים אחרים, שורה 2 - תיאור\""},
        {"S3_N_DATE", "דף 2, שדה \"ניכויים אחרים, שורה 2 - תאריך\""},
        {"S3_N_SUM", "דף 2, שדה \"ניכויים אחרים, שורה 2 - סכום\""},
        {"S3_N_B", "דף 2, שדה \"ניכויים אחרים, שורה 2 - רכישה\""},
    };
    // Every column of the file's own layout, in the deal's row and in its
    // second deduction row, but the deal's number and the one column of the
    // layout that no page reads or writes. The cases as a table: for each
    // value and table, the columns whose box refuses it are given it together
    // (the message names every box), and so are those whose box takes it (a
    // save gives each back); a flag given a value its box takes is a case of
    // its own (two options of one group set at once show as one), and so is
    // a deduction's row number.
    const std::string kUnreadable = "העיסקה K2 לא נפתחה: יש בה ערכים שמורים שלא ניתן לקרוא:";
    for (const std::string table : {"tblMainDetails", "tblNikuim"}) {
        const std::vector<plat::db::ColumnInfo> layout = OpenDeals(dir).columns(table);
        const std::string where =
            " WHERE S2_ISKA_ID = 'K2'" + std::string(table == "tblNikuim" ? " AND S3_N_NUM = 2" : "");
        for (const StoredValue& v : kStoredValues) {
            Case refused{table + " = " + v.what + ", refused", kUnreadable, {}, [] {}, true};
            Case taken{table + " = " + v.what + ", taken", "", {}, [] {}, true};
            refused.table = taken.table = table;
            std::vector<Case> alone;
            for (const auto& column : layout) {
                if (column.name == "S2_ISKA_ID" || column.name == "S4_NOSAF_DATE") continue;
                const char kind = kindOfColumn(column);
                const char page = column.name[1] == '2' ? '1' : column.name[1] == '3' ? '2' : '3';
                const std::string box = table == "tblNikuim" ? deductionBox.at(column.name)
                                                             : std::string("דף ") + page + ", שדה \"" +
                                                                   DealBoxCaption(column.name) + "\"";
                const bool isTaken = std::string_view(v.takenBy).find(kind) != std::string_view::npos;
                // What a save stores again: a flag as 1, a day number as the date.
                std::string expected;
                if (isTaken && kind == 'F') expected = "1";
                if (isTaken && kind == 'D') expected = "date(julianday('1899-12-30') + " + std::string(v.sql) + ")";
                // A deduction's row number unread leaves its row unplaced: the
                // row is named by its number alone.
                const bool byItself = (isTaken && kind == 'F') || column.name == "S3_N_NUM";
                Case& into = byItself ? alone.emplace_back() : isTaken ? taken : refused;
                if (into.what.empty()) {
                    into = {table + "." + column.name + " = " + v.what, isTaken ? "" : kUnreadable, {}, [] {}, true};
                    into.table = table;
                }
                into.columns.push_back({column.name, expected, kind});
                if (!isTaken) into.boxes.push_back(box);
            }
            for (Case* c : {&refused, &taken}) {
                c->value = v.sql;
                c->where = where;
                if (!c->columns.empty()) cases.push_back(std::move(*c));
            }
            for (Case& c : alone) {
                c.value = v.sql;
                c.where = where;
                cases.push_back(std::move(c));
            }
        }
    }
    for (const bool fromList : {false, true})
        for (size_t at = 0; at < cases.size(); ++at) {
            const Case c = cases[at];
            SCOPED_TRACE(std::string(fromList ? "from the list: " : "typed: ") + c.what);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
            rec->clear();
            ASSERT_EQ(w->input().OpenIska("K1"), plat::db::Lookup::Found) << (rec->shown().empty() ? "" : rec->last().text);
            ASSERT_EQ(box("sS2_ISKA_ID"), "K1");
            std::optional<frmIskaList> list;
            if (fromList) {
                list.emplace(w->input(), w.get());
                list->dbIskaList->setCurrentCell(1, 1);
                ASSERT_EQ(list->currentId(), "K2");
            }
            const std::string k1 = test::StoredDeal(dir, "K1");
            std::string k2 = test::StoredDeal(dir, "K2");  // read before another program holds the file
            // The value given column by column: a text column's rule refuses a
            // value too long for it (the file cannot hold it there).
            std::vector<Given> given;
            std::vector<std::string> boxes;
            if (c.columns.empty()) {
                c.spoil();
            } else {
                auto d = OpenDeals(dir);
                for (size_t i = 0; i < c.columns.size(); ++i) {
                    try {
                        d.execute("UPDATE " + c.table + " SET " + c.columns[i].column + " = " + c.value + c.where);
                        given.push_back(c.columns[i]);
                        if (i < c.boxes.size()) boxes.push_back(c.boxes[i]);
                    } catch (const plat::db::DbError&) {
                        EXPECT_EQ(c.columns[i].kind, 'T') << c.columns[i].column;
                    }
                }
                if (given.empty()) continue;
            }
            const bool damaged = c.what == "a damaged file";
            if (damaged)
                k2 = readBytes(file);
            else if (!holder)
                k2 = test::StoredDeal(dir, "K2");
            // What a save must store again of a value the box takes.
            std::vector<std::string> expected;
            if (c.said.empty())
                for (const Given& g : given) expected.push_back(valueOf(c.table, g.expected.empty() ? g.column : g.expected));
            rec->clear();
            rec->script(Answer::No);  // not to try again
            if (fromList)
                list->btnOpen_Click();
            else
                type("sS2_ISKA_ID", "K2");
            settle();
            if (c.said.empty()) {
                // The box takes the value: the deal opens, and a save gives the value back.
                EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
                EXPECT_EQ(box("sS2_ISKA_ID"), "K2");
                if (fromList) {
                    EXPECT_EQ(list->result(), QDialog::Accepted);
                }
                list.reset();
                rec->clear();
                const bool saved = w->input().SaveIska();
                if (!saved && given.size() > 1) {
                    // Refused by a rule over several of the values together
                    // (a total beyond the largest amount): each on its own.
                    for (const Given& g : given) {
                        Case alone = c;
                        alone.what = c.table + "." + g.column + " = " + c.value;
                        alone.columns = {g};
                        cases.push_back(std::move(alone));
                    }
                    // A new deal on screen, the one refused not kept.
                    rec->clear();
                    rec->script(Answer::No);
                    w->mnuNewIska_Click();
                    settle();
                    continue;
                }
                EXPECT_TRUE(saved) << (rec->shown().empty() ? "" : rec->last().text);
                // The purchases' total, the third purchase's share and the
                // sale value are computed again from the boxes by the save; a
                // birth year of two digits is of the 1900s.
                for (size_t i = 0; i < given.size(); ++i) {
                    const std::string& column = given[i].column;
                    if (column == "S2_B_SUM" || column == "S2_B3_RATE" || column == "S2_S_SUM") continue;
                    const std::string& e = expected[i];
                    const bool twoDigits = e.size() == 2 && std::isdigit(static_cast<unsigned char>(e[0])) &&
                                           std::isdigit(static_cast<unsigned char>(e[1]));
                    EXPECT_EQ(valueOf(c.table, column), column == "S2_S_OLD" && twoDigits ? "19" + e : e) << column;
                }
                EXPECT_EQ(test::StoredDeal(dir, "K1"), k1);
                continue;
            }
            ASSERT_FALSE(rec->shown().empty());
            const std::string said = rec->last().text;
            if (!given.empty()) {
                // Every box given the value, each named once on a line of its own.
                std::sort(boxes.begin(), boxes.end());
                boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
                std::vector<std::string> lines;
                EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
                for (size_t at = said.find("\r\n"); at != std::string::npos;) {
                    const size_t next = said.find("\r\n", at + 2);
                    lines.push_back(said.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
                    at = next;
                }
                std::sort(lines.begin(), lines.end());
                EXPECT_EQ(lines, boxes) << said;
            } else if (c.whole)
                EXPECT_EQ(said, c.said);
            else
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
// other without saving, Cancel keeps it on screen as typed. Yes whose save is
// refused (no deal number, the purchases' total past the largest amount) keeps
// the deal on screen as typed too. A box holding what the page cannot take
// ("12a" in an amount box) is a change. Without changes the other deal opens
// with no question.
TEST_F(DealStorage, AnotherDealReplacesTypedChangesOnlyWhenTheUserSays) {
    saveDeal("K1", "ראשונה");
    saveDeal("K2", "שנייה");
    const std::string question =
        "האם לשמור את העיסקה שבעריכה ?\r\n\r\nלחץ 'כן' לשמירה, 'לא' לסגירה ללא שמירה,\r\n'ביטול' לחזור למסך";
    // What is typed on K1 before K2 is asked for, and the box that shows it.
    enum class Change { None, Name, NoNumber, PastTheBound, NotANumber };
    struct Case {
        const char* what;
        Change change;
        Answer answer;
        bool opens;            // K2 comes on screen
        const char* k1Stored;  // K1's stored name afterwards
        const char* refusal;   // the save's refusal after Yes, or nullptr
        bool onlyFromList;     // page 1 cannot be left for the number box with it
    } cases[] = {
        {"no changes", Change::None, Answer::Ok, true, "ראשונה", nullptr, false},
        {"Yes", Change::Name, Answer::Yes, true, "שונתה", nullptr, false},
        {"No", Change::Name, Answer::No, true, "ראשונה", nullptr, false},
        {"Cancel", Change::Name, Answer::Cancel, false, "ראשונה", nullptr, false},
        {"Yes, and no deal number to save under", Change::NoNumber, Answer::Yes, false, "ראשונה",
         "מספר עיסקה הוא שדה חובה, נא הזן נתון זה", true},
        {"Yes, and the purchases' total past the bound", Change::PastTheBound, Answer::Yes, false, "ראשונה",
         "הסכום בשדה \"פרטי רכישה - סך הכל\" חורג מהסכום המרבי (2,147,483,647)", false},
        {"No, with the purchases' total past the bound", Change::PastTheBound, Answer::No, true, "ראשונה", nullptr,
         false},
        {"Yes, and an amount box holding 12a", Change::NotANumber, Answer::Yes, false, "ראשונה", nullptr, true},
        // The box refuses before the list's action reads the page: nothing is
        // asked, whatever the answer would have been.
        {"No, with an amount box holding 12a", Change::NotANumber, Answer::No, false, "ראשונה", nullptr, true},
        {"Cancel, with an amount box holding 12a", Change::NotANumber, Answer::Cancel, false, "ראשונה", nullptr, true},
    };
    auto mask = [&](const char* name) {
        auto* m = qobject_cast<zrvMask*>(control(name));
        return m ? m->Text() : std::string("(no box)");
    };
    for (const bool fromList : {true, false})
        for (const Case& c : cases) {
            if (c.onlyFromList && !fromList) continue;
            SCOPED_TRACE(std::string(fromList ? "from the list: " : "typed: ") + c.what);
            OpenDeals(dir).execute("UPDATE tblMainDetails SET S2_ISKA_NAME = 'ראשונה' WHERE S2_ISKA_ID = 'K1'");
            const std::string k1 = test::StoredDeal(dir, "K1");
            ASSERT_TRUE(w->input().LoadIska("K1"));
            switch (c.change) {
            case Change::None: break;
            case Change::Name: type("sS2_ISKA_NAME", QString::fromUtf8("שונתה")); break;
            case Change::NoNumber: type("sS2_ISKA_ID", ""); break;
            case Change::PastTheBound:
                type("sS2_B1_SUM", "2000000000");
                type("sS2_B2_SUM", "2000000000");
                break;
            case Change::NotANumber: type("sS2_S_TTL", "12a"); break;
            }
            const bool changed = c.change != Change::None;
            rec->clear();
            if (changed) rec->script(c.answer);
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
            if (c.change == Change::NotANumber) {
                ASSERT_EQ(rec->shown().size(), 1u);
                EXPECT_EQ(rec->shown()[0].text, "מספר לא תקין. נא להזין ספרות");
            } else if (changed) {
                ASSERT_FALSE(rec->shown().empty());
                EXPECT_EQ(rec->shown()[0].text, question);
                EXPECT_EQ(rec->shown()[0].buttons, plat::sys::Buttons::YesNoCancel);
                if (c.refusal) {
                    ASSERT_EQ(rec->shown().size(), 2u);
                    EXPECT_EQ(rec->shown()[1].text, c.refusal);
                }
            } else {
                EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
            }
            if (c.opens) {
                EXPECT_EQ(box("sS2_ISKA_ID"), "K2");
                EXPECT_EQ(box("sS2_ISKA_NAME"), "שנייה");
            } else {
                // The deal on screen stays as typed.
                EXPECT_EQ(box("sS2_ISKA_ID"), c.change == Change::NoNumber ? "" : "K1");
                EXPECT_EQ(box("sS2_ISKA_NAME"), c.change == Change::Name ? "שונתה" : "ראשונה");
                if (c.change == Change::PastTheBound) {
                    EXPECT_EQ(mask("sS2_B1_SUM"), "2,000,000,000.00");
                    EXPECT_EQ(mask("sS2_B2_SUM"), "2,000,000,000.00");
                }
                if (c.change == Change::NotANumber) {
                    EXPECT_EQ(mask("sS2_S_TTL"), "12a");
                }
            }
            if (fromList) {
                EXPECT_EQ(list->result() == QDialog::Accepted, c.opens);
            }
            if (std::string_view(c.k1Stored) == "ראשונה") {
                EXPECT_EQ(test::StoredDeal(dir, "K1"), k1);
            } else {
                EXPECT_EQ(stored(std::string("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = 'K1' AND "
                                             "S2_ISKA_NAME = '") + c.k1Stored + "'"),
                          1);
            }
        }
}

// A deal stored by an older file under its number with a blank or a tab
// around it is the deal of that number: typed on page 1 it is found (and the
// question about the deal on screen is asked), opened from the list it opens,
// and either way it shows its number without them. A save replaces its rows
// in both tables, under the number without them, and adds no second deal; a
// delete from the list removes it whole.
TEST_F(DealStorage, ADealStoredWithBlanksAroundItsNumberIsTheDealOfThatNumber) {
    saveDeal("k1", "ראשונה");
    OpenDeals(dir).execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_DATE, S3_N_SUM, S3_N_B) "
                           "VALUES ('k1', 1, 'שכר טרחה', '2015-03-01', 5000, 1)");
    const fs::path file = *plat::sys::findNoCase(dir / kDealDbName);
    const std::string sound = readBytes(file);
    const auto count = [&](const char* table, const std::string& condition) {
        return stored(std::string("SELECT count(*) FROM ") + table + " WHERE " + condition);
    };
    const std::string anySpelling = "trim(S2_ISKA_ID, ' ' || char(9)) = 'k1'";
    for (const char* spelling : {"k1 ", " k1", "k1\t"})
        for (const bool fromList : {false, true}) {
            SCOPED_TRACE(std::string(fromList ? "from the list: [" : "typed: [") + spelling + "]");
            std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
            for (const char* table : {"tblMainDetails", "tblNikuim"})
                OpenDeals(dir).execute(std::string("UPDATE ") + table + " SET S2_ISKA_ID = ? WHERE S2_ISKA_ID = 'k1'",
                                       {plat::Variant(spelling)});
            ASSERT_NO_FATAL_FAILURE(emptyNewDeal());
            if (fromList) {
                frmIskaList list(w->input(), w.get());
                list.dbIskaList->setCurrentCell(0, 1);
                ASSERT_EQ(list.currentId(), spelling);
                list.btnOpen_Click();
                settle();
                EXPECT_EQ(list.result(), QDialog::Accepted);
                EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
            } else {
                // A change on screen: the question comes, as for any stored deal.
                type("sS2_ISKA_NAME", QString::fromUtf8("טיוטה"));
                rec->clear();
                rec->script(Answer::No);
                type("sS2_ISKA_ID", "k1");
                ASSERT_EQ(rec->shown().size(), 1u);
                EXPECT_EQ(rec->last().buttons, plat::sys::Buttons::YesNoCancel);
            }
            EXPECT_EQ(box("sS2_ISKA_ID"), "k1");
            EXPECT_EQ(box("sS2_ISKA_NAME"), "ראשונה");
            type("sS2_ISKA_NAME", QString::fromUtf8("שונתה"));
            ASSERT_TRUE(w->input().SaveIska());
            EXPECT_EQ(count("tblMainDetails", anySpelling), 1);
            EXPECT_EQ(count("tblMainDetails", "S2_ISKA_ID = 'k1' AND S2_ISKA_NAME = 'שונתה'"), 1);
            EXPECT_EQ(count("tblNikuim", anySpelling), 1);
            EXPECT_EQ(count("tblNikuim", "S2_ISKA_ID = 'k1' AND S3_N_SUM = 5000"), 1);
            if (fromList) {
                for (const char* table : {"tblMainDetails", "tblNikuim"})
                    OpenDeals(dir).execute(std::string("UPDATE ") + table + " SET S2_ISKA_ID = ? WHERE " + anySpelling,
                                           {plat::Variant(spelling)});
                frmIskaList list(w->input(), w.get());
                list.dbIskaList->setCurrentCell(0, 1);
                ASSERT_EQ(list.currentId(), spelling);
                rec->clear();
                rec->script(Answer::Yes);
                list.btnDelete_Click();
                EXPECT_EQ(count("tblMainDetails", anySpelling), 0);
                EXPECT_EQ(count("tblNikuim", anySpelling), 0);
            }
        }
}

// An older file holding deal "n1" and deal "n1 ", each with a deduction of its
// own: the spelling asked for (typed in the number box, or chosen in the list)
// is the deal opened, with its own deduction. A save of it with no change asks
// before the other spelling goes, No being the default: No leaves the file
// byte for byte; Yes keeps the deal on screen only, under the number without
// blanks, with its own deduction.
TEST_F(DealStorage, TheSpellingAskedForIsOpenedAndASaveOverAnotherAsksFirst) {
    saveDeal("n1", "צמודה");
    {
        auto d = OpenDeals(dir);
        d.execute("INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME) VALUES ('n1 ', 'ברווח')");
        d.execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_DATE, S3_N_SUM, S3_N_B) VALUES "
                  "('n1', 1, 'שכר טרחה', '2015-03-01', 5000, 1), ('n1 ', 1, 'שמאות', '2016-04-01', 7000, 1)");
    }
    const fs::path file = *plat::sys::findNoCase(dir / kDealDbName);
    const std::string sound = readBytes(file);
    const auto count = [&](const std::string& condition) {
        return stored("SELECT count(*) FROM tblMainDetails WHERE " + condition);
    };
    struct Spelling {
        const char* id;
        const char* name;
        double deduction;
    };
    for (const Spelling sp : {Spelling{"n1", "צמודה", 5000}, Spelling{"n1 ", "ברווח", 7000}})
        for (const bool fromList : {false, true})
            for (const Answer answer : {Answer::No, Answer::Yes}) {
                SCOPED_TRACE(std::string(fromList ? "from the list: [" : "typed: [") + sp.id + "], " +
                             (answer == Answer::No ? "No" : "Yes"));
                std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
                ASSERT_NO_FATAL_FAILURE(emptyNewDeal());
                if (fromList) {
                    frmIskaList list(w->input(), w.get());
                    for (int row = 0; row < list.model()->rowCount(); ++row) {
                        list.dbIskaList->setCurrentCell(row, 1);
                        if (list.currentId() == sp.id) break;
                    }
                    ASSERT_EQ(list.currentId(), sp.id);
                    list.btnOpen_Click();
                    settle();
                    EXPECT_EQ(list.result(), QDialog::Accepted);
                } else {
                    type("sS2_ISKA_ID", sp.id);
                }
                EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
                EXPECT_EQ(box("sS2_ISKA_ID"), "n1");
                EXPECT_EQ(box("sS2_ISKA_NAME"), sp.name);
                const Nikuy* n = w->input().IS3().S3_NIKUIM.held(1);
                ASSERT_NE(n, nullptr);
                EXPECT_EQ(n->Sum, sp.deduction);

                rec->clear();
                rec->script(answer);
                EXPECT_EQ(w->input().SaveIska(), answer == Answer::Yes);
                ASSERT_FALSE(rec->shown().empty());
                EXPECT_EQ(rec->shown().front().text,
                          "עיסקה מספר n1 שמורה בקובץ הנתונים ולא נפתחה במסך כפי שהיא שמורה כעת.\n"
                          "להחליף אותה בעיסקה שעל המסך?\n(העיסקה השמורה תימחק)");
                EXPECT_EQ(rec->shown().front().buttons, plat::sys::Buttons::YesNo);
                EXPECT_EQ(rec->shown().front().defaultButton, 1);
                if (answer == Answer::No) {
                    ASSERT_EQ(rec->shown().size(), 2u);
                    EXPECT_EQ(rec->last().text, "העיסקה שעל המסך לא נשמרה, והעיסקה השמורה נשארה כפי שהייתה.");
                    EXPECT_TRUE(readBytes(file) == sound);
                    continue;
                }
                EXPECT_EQ(rec->last().text, "העיסקה נשמרה בהצלחה !");
                EXPECT_EQ(count("trim(S2_ISKA_ID) = 'n1'"), 1);
                EXPECT_EQ(count(std::string("S2_ISKA_ID = 'n1' AND S2_ISKA_NAME = '") + sp.name + "'"), 1);
                EXPECT_EQ(stored("SELECT count(*) FROM tblNikuim WHERE trim(S2_ISKA_ID) = 'n1'"), 1);
                EXPECT_EQ(stored("SELECT S3_N_SUM FROM tblNikuim WHERE S2_ISKA_ID = 'n1'"), long(sp.deduction));
            }
}

// Deal K1 saved from the screen; another connection then stores another name
// for it. The screen's Ctrl+S asks, naming the deal; Enter (No) leaves the
// other's name stored and says so, the screen keeping its own; Yes stores it.
// Another program's list then deletes the deal: the screen's Ctrl+S asks
// before storing it again, and No leaves it deleted, the screen as it was.
TEST_F(DealStorage, ASaveOverADealChangedOrDeletedSinceTheScreenReadItAsksAndSaysWhatNoLeft) {
    saveDeal("K1", "ראשונה");
    testsupport::expectSaveQuestion({
        .changeStored =
            [&] { OpenDeals(dir).execute("UPDATE tblMainDetails SET S2_ISKA_NAME = 'שנייה' WHERE S2_ISKA_ID = 'K1'"); },
        .deleteStored = [&] { DeleteIska(dir, "K1"); },
        .save = [&] { testsupport::pressSave(w.get()); },
        .stored =
            [&] {
                const plat::Variant v =
                    OpenDeals(dir).scalar("SELECT S2_ISKA_NAME FROM tblMainDetails WHERE S2_ISKA_ID = 'K1'");
                return v.isNull() ? std::string("(none)") : v.toString();
            },
        .onScreen = [&] { return box("sS2_ISKA_NAME"); },
        .storedByOther = "שנייה",
        .storedFromScreen = "ראשונה",
        .storedWhenDeleted = "(none)",
        .shownOnScreen = "ראשונה",
        .question = "עיסקה מספר K1 שמורה בקובץ הנתונים ולא נפתחה במסך כפי שהיא שמורה כעת.\n"
                    "להחליף אותה בעיסקה שעל המסך?\n(העיסקה השמורה תימחק)",
        .notSaved = "העיסקה שעל המסך לא נשמרה, והעיסקה השמורה נשארה כפי שהייתה.",
        .saved = "העיסקה נשמרה בהצלחה !",
        .deletedQuestion = "עיסקה מספר K1 נמחקה מקובץ הנתונים לאחר שנפתחה במסך (בתוכנה אחרת או ברשימה).\n"
                           "לשמור אותה שוב כפי שהיא על המסך?",
        .deletedNotSaved = "העיסקה שעל המסך לא נשמרה ונשארה על המסך כפי שהיא; בקובץ הנתונים היא נשארה מחוקה.",
    });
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
        {"sS2_S_RATE", "החלק הנמכר", "1e20", nullptr},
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
        // A percentage is refused in its own words.
        const std::string box = c.box;
        const std::string refusal = box == "sS2_S_RATE"    ? "החלק הנמכר צריך להיות עד 100%"
                                    : box == "sS2_B1_RATE" ? "החלק הנרכש צריך להיות עד 100%"
                                                           : std::string("הסכום בשדה \"") + c.caption +
                                                                 "\" חורג מהסכום המרבי (2,147,483,647)";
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

// Sets a figure of the deal on the screen's members: a column of a page's
// table, a purchase's depreciation column ("S4_PHAT_SUM_2") or deduction 1's
// amount or date; a date is given as its day number.
void setFigure(ShevInput& in, const std::string& field, double v) {
    const auto set = [&](auto& page, const auto& table) {
        const auto* f = table.find(field);
        if (!f) return false;
        std::visit(
            [&](auto m) {
                using T = std::decay_t<decltype(page.*m)>;
                if constexpr (std::is_same_v<T, double>) page.*m = v;
                if constexpr (std::is_same_v<T, plat::Date>) page.*m = plat::Date(v);
            },
            f->member);
        return true;
    };
    if (field.starts_with("S3_N_")) {
        auto n = std::make_shared<Nikuy>(in.IS3().S3_NIKUIM.S3_N(1));
        if (field == "S3_N_SUM") n->Sum = v;
        if (field == "S3_N_DATE") n->NDate = plat::Date(v);
        in.IS3().S3_NIKUIM.S3_N(1, n);
        return;
    }
    if (field.starts_with("S4_PHAT_") || field.starts_with("S4_NOSAF_")) {
        int i = 1;
        std::string name = field;
        if (name.ends_with("_2") || name.ends_with("_3")) {
            i = name.back() - '0';
            name.resize(name.size() - 2);
        }
        IS4& p = in.IS4();
        if (name == "S4_PHAT_ALUT") p.S4_PHAT_ALUT(i) = v;
        else if (name == "S4_PHAT_DATE") p.S4_PHAT_DATE(i) = plat::Date(v);
        else if (name == "S4_PHAT_RATE") p.S4_PHAT_RATE(i) = v;
        else if (name == "S4_PHAT_SUM") p.S4_PHAT_SUM(i) = v;
        else if (name == "S4_NOSAF_SUM") p.S4_NOSAF_SUM(i) = v;
        else ADD_FAILURE() << field;
        return;
    }
    IS2Data& a = in.IS2();
    IS3Data& b = in.IS3();
    IS4Data& c = in.IS4();
    if (!set(a, IS2Data::table()) && !set(b, IS3Data::table()) && !set(c, IS4Data::table()))
        ADD_FAILURE() << field;
}

// A save is whole or nothing: a figure that would not come back as it stands
// (past the largest amount, infinite, undefined, a date beyond the dates a box
// takes), in any amount, percentage or date box of the deal, a deduction's
// included, is refused and named, and the file keeps every byte. The figure
// is set on the deal's members while another page is on screen, as a value
// read or typed on that page would stand there.
TEST_F(DealStorage, ASaveThatCannotKeepAFigureStoresNothing) {
    saveDeal("K1", "ראשונה");
    OpenDeals(dir).execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_DATE, S3_N_SUM, S3_N_B) "
                           "VALUES ('K1', 1, 'שכר טרחה', '2015-03-01', 5000, 1)");
    const fs::path file = *plat::sys::findNoCase(dir / kDealDbName);
    // Every amount, percentage and date column of the file's own layout (but
    // the one no page shows), and the deduction's amount and date.
    std::vector<std::pair<std::string, std::string>> fields;  // field, its box's caption
    for (const auto& column : OpenDeals(dir).columns("tblMainDetails"))
        if ((column.type == "DOUBLE" || column.type == "SINGLE" || column.type == "DATETIME") &&
            column.name != "S4_NOSAF_DATE")
            fields.emplace_back(column.name, DealBoxCaption(column.name));
    fields.emplace_back("S3_N_SUM", "ניכויים אחרים, שורה 1 - סכום");
    fields.emplace_back("S3_N_DATE", "ניכויים אחרים, שורה 1 - תאריך");
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {2147483648.0, 1e20, 1e300, inf, -inf, std::nan("")};
    for (const auto& [field, caption] : fields)
        for (const double v : values) {
            SCOPED_TRACE(field + " = " + std::to_string(v));
            // Each save is an action of its own, after the program has gone back
            // to the user (one refusal an action).
            QCoreApplication::processEvents();
            ASSERT_TRUE(w->input().LoadIska("K1"));
            // Another page than the figure's is on screen.
            const int page = field[1] == '2' ? 1 : field[1] == '3' ? 2 : 3;
            w->input().GoPage(page == 1 ? 2 : 1);
            const std::string before = readBytes(file);
            setFigure(w->input(), field, v);
            rec->clear();
            EXPECT_FALSE(w->input().SaveIska());
            ASSERT_FALSE(rec->shown().empty());
            const std::string said = rec->shown()[0].text;
            EXPECT_NE(said.find("בשדה \"" + caption + "\""), std::string::npos) << said;
            EXPECT_EQ(said.find("נשמרה בהצלחה"), std::string::npos) << said;
            EXPECT_FALSE(plat::sys::hasLatinWord(said)) << said;
            EXPECT_TRUE(readBytes(file) == before);
        }
    w->input().GoPage(1);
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

// What stands under a name: a link and where it leads, or a file, its
// identity on the disk and how many names it has.
struct NameStands {
    std::string link;
    ino_t inode = 0;
    nlink_t names = 0;
    bool operator==(const NameStands&) const = default;
    friend void PrintTo(const NameStands& n, std::ostream* os) {
        *os << (n.link.empty() ? "file " + std::to_string(n.inode) + " of " + std::to_string(n.names) + " names"
                               : "link to " + n.link);
    }
};

NameStands whatStandsUnder(const fs::path& name) {
    if (fs::is_symlink(fs::symlink_status(name))) return {fs::read_symlink(name).string()};
    struct stat st{};
    if (::lstat(name.c_str(), &st) != 0) return {};
    return {{}, st.st_ino, st.st_nlink};
}

void expectNoWorkFileIn(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("varnel-work"), std::string::npos) << e.path();
}

struct DealStart : ::testing::Test, testsupport::AppFirst {
    fs::path dir = testsupport::freshTempFolder("qubrin_start_");
    plat::sys::ScopedRecorder rec;
    EndCounter end;
    void SetUp() override { fs::copy_file(familyOut() / kDealTemplateName, dir / kDealTemplateName); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Starts on the deal file as it stands: the start fails, ends the program
    // and tells one message, and the folder is left as it was. The message.
    std::string refusedStart() {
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
        testsupport::expectFolderAsBefore(dir, before);
        EXPECT_EQ(rec->shown().size(), 1u);
        return rec->shown().empty() ? std::string() : rec->last().text;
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
        std::string text = refusedStart();
        EXPECT_EQ(text.rfind("בעיה בפתיחת קובץ הנתונים, אנא פנה לג.ט.ק.\r\nשגיאה: הקובץ", 0), 0u) << text;
        ASSERT_NE(text.find(file.string()), std::string::npos) << text;
        EXPECT_FALSE(plat::sys::hasLatinWord(testsupport::withoutNames(text, file.string()))) << text;
        EXPECT_EQ(rec->last().title, "תוכנת מס שבח");
        EXPECT_EQ(rec->last().icon, plat::sys::Icon::Critical);
    }
}

// A deal file with an index fault on a disk mounted for reading only: the
// start's fatal message says that the file cannot be mended there and why,
// and that a start from a folder that can be written mends it; the program
// ends and the folder is left as it was. Started once the disk can be
// written, the program comes up on the file mended.
TEST_F(DealStart, AnIndexFaultOnADiskThatCannotBeWrittenIsToldAsMendedWhereItCanBe) {
    const fs::path file = dir / "Shevach.VLX";
    fs::copy_file(dir / kDealTemplateName, dir / "faulty.VLX");
    testsupport::journal_detail::putAnIndexFault(dir / "faulty.VLX");
    const std::string faulty = readBytes(dir / "faulty.VLX");
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "no file system of its own could be mounted: " << std::strerror(errno);
    fs::copy_file(familyOut() / kDealTemplateName, dir / kDealTemplateName);
    std::ofstream(file, std::ios::binary) << faulty;
    ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    EXPECT_EQ(refusedStart(),
              "בעיה בפתיחת קובץ הנתונים, אנא פנה לג.ט.ק.\r\nשגיאה: הקובץ " + plat::sys::isolatedPath(file) +
                  " פגום, וניתן לתקנו, אך לא כאן: הדיסק שבו הוא נמצא מוגן מפני כתיבה (לקריאה בלבד), ולכן לא נפתח "
                  "ולא שונה.\nהתוכנית תתקן את הקובץ כשתופעל מתיקייה שניתן לכתוב בה: יש להעתיק את התיקייה לדיסק "
                  "שניתן לכתוב בו ולהפעיל את התוכנית משם.");
    ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
    {
        frmWelcome w(dir);
        w.detTimer->stop();
        EXPECT_TRUE(w.detTimer_Timer());
    }
    EXPECT_TRUE(OpenDeals(dir).integrityCheck());
    ::umount2(dir.c_str(), MNT_DETACH);
}

// The user's own deal file, and beside it another database's log, or each
// kind of journal: the file's own journal (a save cut short) is rolled back and
// the start goes on with every deal; any other is named in the fatal message,
// the program ends, and the file, the log and the folder are left as they
// were; a log's shared memory that no open reads is left alone.
TEST_F(DealStart, OnlyTheDealFilesOwnJournalIsPlayedAndAnyOtherLogIsNamed) {
    const fs::path file = dir / "Shevach.VLX";
    const testsupport::OwnFile own{dir / kDealTemplateName, "tblMainDetails"};
    std::vector<testsupport::JournalCase> cases = testsupport::journalCases();
    cases.push_back({"another database's log",
                     [](const fs::path& f, const testsupport::OwnFile&) { testsupport::putAStrayLog(f); },
                     testsupport::JournalCase::Refused, "-wal"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + s);
        PrepareDealDatabase(dir);
        const auto deals = OpenDeals(dir).scalar("SELECT count(*) FROM tblMainDetails").toLong();
        c.make(file, own);
        const fs::path beside = testsupport::besideFile(file, c.suffix);
        if (c.outcome == testsupport::JournalCase::Refused) {
            const std::string besideBytes = readBytes(beside);
            const std::string text = refusedStart();
            EXPECT_EQ(readBytes(beside), besideBytes);
            EXPECT_NE(text.find(beside.string()), std::string::npos) << text;
            continue;
        }
        const std::string besideBytes = readBytes(beside);
        const NameStands stood = whatStandsUnder(file);
        rec->clear();
        {
            const auto around = testsupport::surroundings(c);
            frmWelcome w(dir);
            w.detTimer->stop();
            EXPECT_TRUE(w.detTimer_Timer());
        }
        EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
        // A link stays the link to the same file, and a file with two names
        // keeps both: the start works on the file itself.
        EXPECT_EQ(whatStandsUnder(file), stood);
        expectNoWorkFileIn(dir);
        auto d = OpenDeals(dir);
        EXPECT_EQ(d.scalar("SELECT count(*) FROM tblMainDetails").toLong(), deals);
        EXPECT_FALSE(d.hasTable("cut_short"));
        // The file is checked whole at every start: an old index fault is
        // mended by the start's repair, which builds the indexes anew.
        if (c.oldFault) {
            EXPECT_EQ(d.scalar("PRAGMA integrity_check").toString(), "ok");
        }
        if (c.outcome == testsupport::JournalCase::RolledBack)
            EXPECT_FALSE(fs::exists(beside));
        else
            EXPECT_EQ(readBytes(beside), besideBytes);
    }
}

// A pipe where the deal file should be: the start names it as what it is,
// at once (it waits for nothing), and ends; the pipe is left as it is.
TEST_F(DealStart, APipeWhereTheFileShouldBeIsNamed) {
    const fs::path pipe = dir / "Shevach.VLX";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const testsupport::WaitsTold<plat::sys::FileWait> waits;
    const std::string text = refusedStart();
    EXPECT_NE(text.find("במקום קובץ הנתונים Shevach.VLX יש צינור בשם זה"), std::string::npos) << text;
    EXPECT_EQ(waits.waits(), 0) << "the start waited for it as for a file another program holds";
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
}

// A deal file without the deal table or one of its columns: the refusal names
// the file and what it lacks.
TEST_F(DealStart, ARefusalNamesTheTableOrColumnTheFileLacks) {
    const fs::path file = dir / "Shevach.VLX";
    auto faulty = testsupport::faultyFiles({dir / kDealTemplateName, "tblMainDetails"}, "tblMainDetails", "S2_GUSH");
    faulty.resize(2);  // the damaged and the foreign files are named above
    for (const auto& f : faulty) {
        SCOPED_TRACE(f.name);
        fs::remove(file);
        f.make(file);
        rec->clear();
        {
            frmWelcome w(dir);
            w.detTimer->stop();
            EXPECT_FALSE(w.detTimer_Timer());
        }
        ASSERT_EQ(rec->shown().size(), 1u);
        const std::string& text = rec->last().text;
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        EXPECT_NE(text.find(f.named), std::string::npos) << text;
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
                                    "תיקייה בשם " + plat::sys::isolatedPath(folder) +
                                        ". יש להעביר את התיקייה או לשנות את שמה; דבר לא שונה.");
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
        EXPECT_EQ(answers->shown[0].text, plat::db::busyQuestion("Shevach.VLX"));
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

// The program started on the deal file that `make` lays out in a folder of
// its own (the template beside it): the start screen prepares the file, then
// the main window opens with a new deal.
struct StartedOn : uitest::Forms {
    EndCounter end;
    void SetUp() override {}
    // False when the start refused the file; what it told is in `rec`.
    bool start(const std::function<void(const fs::path& file)>& make) {
        w.reset();
        settle();
        std::error_code ec;
        fs::remove_all(dir, ec);
        dir = testsupport::freshTempFolder("qubrin_started_");
        fs::copy_file(familyOut() / kDealTemplateName, dir / kDealTemplateName);
        make(dir / "Shevach.VLX");
        rec->clear();
        {
            frmWelcome welcome(dir);
            welcome.detTimer->stop();
            if (!welcome.detTimer_Timer()) return false;
        }
        w = std::make_unique<MDIMain>(dir);
        installShevForms(*w);
        w->Form_Load();
        EXPECT_TRUE(testsupport::showActive(w.get()));
        settle();
        return true;
    }
    std::string box(const char* name) const {
        if (auto* m = qobject_cast<zrvMask*>(control(name))) return m->Text();
        auto* t = qobject_cast<zrvText*>(control(name));
        return t ? t->text() : "(no box)";
    }
    // Opens the stored deal `id` and saves it again: nothing told but the
    // save's success.
    void opensAndSaves(const char* id) {
        SCOPED_TRACE(id);
        rec->clear();
        ASSERT_EQ(w->input().OpenIska(id), plat::db::Lookup::Found)
            << (rec->shown().empty() ? std::string() : rec->last().text);
        EXPECT_EQ(box("sS2_ISKA_ID"), id);
        EXPECT_TRUE(w->input().SaveIska()) << (rec->shown().empty() ? std::string() : rec->last().text);
        ASSERT_EQ(rec->shown().size(), 1u) << rec->shown().front().text;
        EXPECT_EQ(rec->last().text, "העיסקה נשמרה בהצלחה !");
    }
    std::string stored(const std::string& sql) { return OpenDeals(dir).scalar(sql).toString(); }
};

// Deal files of older versions: an old one-table file whose deal holds values
// its boxes cannot read and a name longer than its column, and a current file
// with only the first column of a later group. The start brings each to a
// layout in which a new deal comes up without a word and every stored deal
// opens and saves; what could not be read is left empty.
TEST_F(StartedOn, OlderDealFilesComeUpWithDealsThatOpenAndSave) {
    const std::string longName(60, 'n');
    ASSERT_TRUE(start([&](const fs::path& f) {
        auto d = plat::db::Database::create(f);
        d.executeScript(
            "CREATE TABLE tblDetails (S2_ISKA_ID TEXT, S2_ISKA_NAME TEXT, S2_S_SINGLE BOOLEAN, S2_S_HAZARA BOOLEAN,"
            " S2_S_TTL DOUBLE, S2_S_RATE SINGLE, S2_S_DATE DATETIME, S2_S_OLD SMALLINT,"
            " S3_N01_TEXT TEXT, S3_N01_DATE DATETIME, S3_N01_SUM DOUBLE, S3_N01_B BYTE,"
            " S3_N02_TEXT TEXT, S3_N02_DATE DATETIME, S3_N02_SUM DOUBLE, S3_N02_B BYTE);"
            "INSERT INTO tblDetails (S2_ISKA_ID, S2_S_SINGLE, S2_S_HAZARA) VALUES ('New Iska Init', 1, 1);"
            "INSERT INTO tblDetails VALUES ('9', '" + longName + "', 1, 1, 'abc', 50, '2010-05-01', 99999,"
            " 'first', 'no date', 100, 7, '" + std::string(201, 't') + "', NULL, 5, 2);"
            "INSERT INTO tblDetails (S2_ISKA_ID, S2_ISKA_NAME, S2_S_TTL) VALUES ('10', 'ten', 1000);");
    }));
    EXPECT_TRUE(rec->shown().empty()) << rec->shown().front().text;
    // What its box could not read, or its column could not hold, was left
    // empty; the rest came over. Of the deductions: an unreadable date left
    // empty, a purchase beyond the three taken as the first, a description
    // longer than its column left empty.
    EXPECT_EQ(stored("SELECT quote(S2_ISKA_NAME) || quote(S2_S_TTL) || quote(S2_S_OLD) || S2_S_RATE || S2_S_DATE "
                     "FROM tblMainDetails WHERE S2_ISKA_ID = '9'"),
              "NULLNULLNULL502010-05-01");
    EXPECT_EQ(stored("SELECT group_concat(S3_N_NUM || ':' || S3_N_TEXT || ':' || quote(S3_N_DATE) || ':' || "
                     "S3_N_SUM || ':' || S3_N_B, '/') FROM tblNikuim WHERE S2_ISKA_ID = '9'"),
              "1:first:NULL:100.0:1/2::NULL:5.0:2");
    opensAndSaves("10");
    EXPECT_EQ(box("sS2_ISKA_NAME"), "ten");
    opensAndSaves("9");
    EXPECT_EQ(box("sS2_ISKA_NAME"), "");
    EXPECT_EQ(box("sS2_S_TTL"), "");
    EXPECT_EQ(box("sS2_S_RATE"), "50.000");

    ASSERT_TRUE(start([&](const fs::path& f) {
        auto d = plat::db::Database::create(f);
        d.executeScript(CreateMainDetailsSql() + ";" + CreateNikuimSql() +
                        "; INSERT INTO tblMainDetails (S2_ISKA_ID, S2_S_SINGLE, S2_S_HAZARA) VALUES ('New Iska Init', 1, 1);"
                        " INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME) VALUES ('K1', 'one');");
        d.addColumn("tblMainDetails", "S2_S_COMPANY_Other", "BOOLEAN");
        for (const char* c : {"S2_HS2014", "S2_HS2014_YEHIDA", "S2_HS2014_NOSEFET", "S2_HS2016"})
            d.addColumn("tblMainDetails", c, "BOOLEAN");
    }));
    EXPECT_TRUE(rec->shown().empty()) << rec->shown().front().text;
    for (const DealColumn& c : MainDetailsColumns())
        EXPECT_TRUE(OpenDeals(dir).hasColumn("tblMainDetails", c.name)) << c.name;
    opensAndSaves("K1");
    EXPECT_EQ(box("sS2_ISKA_NAME"), "one");
}

// Deal files of older versions (the one-table layout, and a current one with
// only some of the later column groups, whose deal number held any length)
// holding deals the list could not show nor the screen open: one with no
// number, one with only blanks, one with a number of 60 characters, and one
// of 51 whose cut meets another deal's number of 50, each with a deduction.
// The start keeps every deal under a number of its own, unlike any other,
// and names them with their new numbers; each is listed, opens with its own
// deduction, saves and is deleted by its number; the primary indexes are made
// over keyed rows only. The next start has nothing to say.
TEST_F(StartedOn, DealsWithNoNumberOrALongOneAreKeptUnderNumbersOfTheirOwn) {
    const std::string fifty(50, '7'), longer = fifty + "8", sixty(60, 'L');
    // The deals in stored order: number (none: NULL), name, deduction.
    struct Old {
        std::optional<std::string> number;
        const char* name;
        int deduction;
    };
    const std::vector<Old> deals{{std::nullopt, "none", 11}, {"  ", "blanks", 22}, {longer, "longer", 33},
                                 {fifty, "fifty", 44},         {sixty, "sixty", 55}};
    const auto number = [](const Old& o) { return o.number ? plat::Variant(*o.number) : plat::Variant(plat::Null{}); };
    struct OlderFile {
        const char* what;
        std::function<void(plat::db::Database&)> make;
    };
    const std::vector<OlderFile> files{
        {"one table",
         [&](plat::db::Database& d) {
             d.executeScript("CREATE TABLE tblDetails (S2_ISKA_ID TEXT, S2_ISKA_NAME TEXT, S2_S_SINGLE BOOLEAN,"
                             " S3_N01_TEXT TEXT, S3_N01_DATE DATETIME, S3_N01_SUM DOUBLE, S3_N01_B BYTE);"
                             "INSERT INTO tblDetails (S2_ISKA_ID, S2_S_SINGLE) VALUES ('New Iska Init', 1);");
             for (const Old& o : deals)
                 d.execute("INSERT INTO tblDetails VALUES (?, ?, 1, 'fee', NULL, ?, 1)",
                           {number(o), plat::Variant(o.name), plat::Variant(double(o.deduction))});
         }},
        {"some later groups",
         [&](plat::db::Database& d) {
             // An earlier version's tables, whose deal number held any length.
             std::string main = CreateMainDetailsSql(), nikuim = CreateNikuimSql();
             for (std::string* sql : {&main, &nikuim})
                 for (const std::string& check : {" CHECK (length(" + plat::db::quoteIdent("S2_ISKA_ID") + ") <= 50)",
                                                  std::string(" CHECK (length(S2_ISKA_ID) <= 50)")})
                     if (const size_t at = sql->find(check); at != std::string::npos) sql->erase(at, check.size());
             d.executeScript(main + ";" + nikuim +
                             "; INSERT INTO tblMainDetails (S2_ISKA_ID, S2_S_SINGLE) VALUES ('New Iska Init', 1);");
             d.addColumn("tblMainDetails", "S2_S_COMPANY_Other", "BOOLEAN");
             for (const Old& o : deals) {
                 d.execute("INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME, S2_S_SINGLE) VALUES (?, ?, 1)",
                           {number(o), plat::Variant(o.name)});
                 d.execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_SUM, S3_N_B) "
                           "VALUES (?, 1, 'fee', ?, 1)",
                           {number(o), plat::Variant(double(o.deduction))});
             }
         }},
    };
    // The numbers they are kept under, in the same order.
    const std::vector<std::string> now{"ללא מספר 1", "ללא מספר 2", std::string(48, '7') + "~2", fifty,
                                       std::string(50, 'L')};
    const std::string told =
        "לעיסקאות הבאות ניתנו מספרים חדשים, כדי שיוצגו ברשימת העיסקאות וניתן יהיה לפתוח אותן:\n"
        "עיסקה ללא מספר בשם \u200Fnone\u200F: מספר \u200Eללא מספר 1\u200E\n"
        "עיסקה ללא מספר בשם \u200Fblanks\u200F: מספר \u200Eללא מספר 2\u200E\n"
        "עיסקה \u200E" + longer + "\u200E (ארוך מ-50 תווים) בשם \u200Flonger\u200F: מספר \u200E" + now[2] + "\u200E\n"
        "עיסקה \u200E" + sixty + "\u200E (ארוך מ-50 תווים) בשם \u200Fsixty\u200F: מספר \u200E" + now[4] + "\u200E\n"
        "שאר נתוני העיסקאות והניכויים שלהן לא שונו.";
    for (const OlderFile& file : files) {
        SCOPED_TRACE(file.what);
        ASSERT_TRUE(start([&](const fs::path& f) {
            auto d = plat::db::Database::create(f);
            file.make(d);
        }));
        ASSERT_EQ(rec->shown().size(), 1u) << (rec->shown().empty() ? std::string() : rec->last().text);
        EXPECT_EQ(rec->last().text, told);
        EXPECT_EQ(rec->last().title, "תוכנת מס שבח");
        // Every deal listed, none without a key, and the indexes made.
        std::vector<std::string> listed;
        for (auto rs = OpenDeals(dir).openRecordset(DealListSql(DealSort::Number), DealListParams()); !rs.eof();
             rs.moveNext())
            listed.push_back(rs.get("S2_ISKA_ID").toString());
        std::vector<std::string> sorted = now;
        std::sort(sorted.begin(), sorted.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, sorted);
        EXPECT_EQ(stored("SELECT count(*) FROM tblNikuim WHERE S2_ISKA_ID IS NULL OR length(S2_ISKA_ID) > 50"), "0");
        EXPECT_EQ(stored("SELECT count(*) FROM sqlite_master WHERE name IN ('PK_MainDetails_ID', 'PK_Nikuim_ID_NUM')"),
                  "2");
        for (size_t i = 0; i < deals.size(); ++i) {
            SCOPED_TRACE(now[i]);
            opensAndSaves(now[i].c_str());
            EXPECT_EQ(box("sS2_ISKA_NAME"), deals[i].name);
            const Nikuy* n = w->input().IS3().S3_NIKUIM.held(1);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->Sum, deals[i].deduction);
            EXPECT_EQ(w->input().IS3().S3_NIKUIM.NikuyCnt(), 1);
        }
        DeleteIska(dir, now[0]);
        EXPECT_EQ(stored("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_NAME = 'none'"), "0");
        EXPECT_EQ(stored("SELECT count(*) FROM tblNikuim WHERE S3_N_SUM = 11"), "0");
        // The next start finds every deal numbered: nothing to say.
        rec->clear();
        {
            frmWelcome again(dir);
            again.detTimer->stop();
            ASSERT_TRUE(again.detTimer_Timer());
        }
        EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
    }
}

// An older file with two deals that have no number, each with a deduction
// stored under none: no deal can be told as the owner of either deduction.
// Each deal gets a number of its own and opens with no deduction (neither
// takes the other's into its computation); both deductions stay under no
// deal, and the message says so. Counted under each new number, so that
// giving them all to the last deal or to the first is seen.
TEST_F(StartedOn, DeductionsOfSeveralDealsWithoutANumberAreGivenToNone) {
    ASSERT_TRUE(start([&](const fs::path& f) {
        auto d = plat::db::Database::create(f);
        d.executeScript(CreateMainDetailsSql() + ";" + CreateNikuimSql() +
                        "; INSERT INTO tblMainDetails (S2_ISKA_ID, S2_S_SINGLE) VALUES ('New Iska Init', 1);");
        for (const auto& [name, sum] : {std::pair{"first", 11}, std::pair{"second", 22}}) {
            d.execute("INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME, S2_S_SINGLE) VALUES (NULL, ?, 1)",
                      {plat::Variant(name)});
            d.execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_SUM, S3_N_B) "
                      "VALUES (NULL, 1, 'fee', ?, 1)",
                      {plat::Variant(double(sum))});
        }
    }));
    ASSERT_EQ(rec->shown().size(), 1u) << (rec->shown().empty() ? std::string() : rec->last().text);
    EXPECT_EQ(rec->last().text,
              "לעיסקאות הבאות ניתנו מספרים חדשים, כדי שיוצגו ברשימת העיסקאות וניתן יהיה לפתוח אותן:\n"
              "עיסקה ללא מספר בשם \u200Ffirst\u200F: מספר \u200Eללא מספר 1\u200E\n"
              "עיסקה ללא מספר בשם \u200Fsecond\u200F: מספר \u200Eללא מספר 2\u200E\n"
              "הניכויים שנשמרו ללא מספר עיסקה (2) לא ניתנו לאף עיסקה, כי כמה עיסקאות היו ללא מספר ולא ידוע "
              "של איזו מהן הם; הם נשארו בקובץ ללא עיסקה.\n"
              "שאר נתוני העיסקאות והניכויים שלהן לא שונו.");
    for (const char* number : {"ללא מספר 1", "ללא מספר 2"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(stored(std::string("SELECT count(*) FROM tblNikuim WHERE S2_ISKA_ID = '") + number + "'"), "0");
        opensAndSaves(number);
        EXPECT_EQ(w->input().IS3().S3_NIKUIM.NikuyCnt(), 0);
    }
    EXPECT_EQ(stored("SELECT count(*) FROM tblNikuim WHERE S2_ISKA_ID IS NULL"), "2");
}

// A column taken from the file after the start (by another program): the
// open and the save name the column and the file.
TEST_F(StartedOn, AColumnTheFileLostIsNamedWithTheFile) {
    ASSERT_TRUE(start([](const fs::path&) {}));
    type("sS2_ISKA_ID", "K1");
    ASSERT_TRUE(w->input().SaveIska());
    OpenDeals(dir).execute("ALTER TABLE tblMainDetails DROP COLUMN S2_HORAAT_SHAA_KARKA");
    const std::string lacks = "שגיאה: Shevach.VLX: חסרה העמודה S2_HORAAT_SHAA_KARKA בטבלה tblMainDetails";
    rec->clear();
    EXPECT_EQ(w->input().OpenIska("K1"), plat::db::Lookup::CouldNotLook);
    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(rec->last().text, "לא ניתן לקרוא את העיסקה מקובץ הנתונים.\r\n" + lacks);
    rec->clear();
    EXPECT_FALSE(w->input().SaveIska());
    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_NE(rec->last().text.find(lacks), std::string::npos) << rec->last().text;
}

// Two deal files whose names differ only in case: the start names both and
// the one the program works in, and goes on with that one.
TEST_F(StartedOn, TwoSpellingsOfTheDealFileAreNamedAtTheStart) {
    ASSERT_TRUE(start([&](const fs::path& f) {
        fs::copy_file(familyOut() / kDealTemplateName, f);
        fs::copy_file(familyOut() / kDealTemplateName, f.parent_path() / "shevach.vlx");
        auto other = plat::db::Database::open(f.parent_path() / "shevach.vlx");
        other.execute("INSERT INTO tblMainDetails (S2_ISKA_ID) VALUES ('elsewhere')");
    }));
    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(rec->last().title, "תוכנת מס שבח");
    EXPECT_EQ(rec->last().icon, plat::sys::Icon::Warning);
    EXPECT_EQ(rec->last().text, "בתיקייה " + plat::sys::isolatedPath(dir) + " יש כמה קבצים בשם " + plat::sys::isolatedPath("Shevach.VLX") +
                                    " באותיות גדולות וקטנות שונות:\n" + plat::sys::isolatedPath("Shevach.VLX") + "\n" +
                                    plat::sys::isolatedPath("shevach.vlx") + "\nהתוכנה משתמשת בקובץ " + plat::sys::isolatedPath("Shevach.VLX") +
                                    ". הנתונים שבשאר הקבצים אינם מוצגים "
                                    "ואינם משתנים; כדי לעבוד בהם יש לשנות את שמם או להעבירם לתיקייה אחרת.");
    EXPECT_EQ(w->input().OpenIska("elsewhere"), plat::db::Lookup::Absent);
}

// Another program holding the file all through the start's wait: the wait is
// told from its first moment, naming the file, until the word shows; then the
// question names the file.
TEST_F(DealStart, AFileHeldByAnotherProgramIsNamedFromTheStartOfTheWait) {
    PrepareDealDatabase(dir);
    const std::chrono::milliseconds notice(plat::ui::kFileWaitNoticeAfterMs);
    testsupport::BusyWait wait(notice + 500ms);
    testsupport::FileWaits waits;
    auto answers = std::make_shared<testsupport::BusyAnswers>();
    plat::sys::setMessages(answers);
    testsupport::HeldByAChild other(*plat::sys::findNoCase(dir / kDealDbName));
    ASSERT_TRUE(other.held());
    frmWelcome w(dir);
    w.detTimer->stop();
    EXPECT_FALSE(w.detTimer_Timer());
    ASSERT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(answers->shown[0].text, "קובץ הנתונים " + plat::sys::isolatedPath("Shevach.VLX") + " תפוס על ידי תוכנה אחרת. לנסות שוב?");
    EXPECT_TRUE(waits.toldFromTheStartFor("Shevach.VLX", notice));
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

// A first start without a user name, on a file that cannot be prepared: the
// name dialog has the screen first, and nothing of the preparation comes up
// while it is open (the user types the name there); once it has closed the
// start screen shows, the preparation fails, and the program ends there with
// status 1 after the message.
void startWithTheNameDialogFirst(const fs::path& family) {
    testsupport::ensureApp();
    plat::sys::setMessages(std::make_shared<ToStandardError>());
    lib::setSharedFolder(family);  // no name kept there
    lib::NameScr::setScreen([](lib::NameScr&) {
        QDialog dialog;
        dialog.setObjectName("frmName");
        QTimer::singleShot(300, &dialog, &QDialog::reject);
        dialog.exec();
        std::fprintf(stderr, "the name dialog closed\n");
    });
    frmWelcome w(family / "Shevach");
    w.Form_Load();
    plat::ui::centreOnScreen(&w);
    QTimer::singleShot(1000, &w, &QDialog::reject);  // a start screen left open would wait for its close box
    w.exec();
    std::fprintf(stderr, "the start screen closed and the program went on\n");
}

TEST(DealStartDeathTest, AFailureAfterTheNameDialogEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path family = testsupport::freshTempFolder("qubrin_name_");
    fs::create_directory(family / "Shevach");
    fs::copy_file(familyOut() / kDealTemplateName, family / "Shevach" / kDealTemplateName);
    {
        auto d = plat::db::Database::create(family / "Shevach" / "Shevach.VLX");
        d.executeScript("CREATE TABLE customers (name TEXT);");
    }
    EXPECT_EXIT(startWithTheNameDialogFirst(family), ::testing::ExitedWithCode(1),
                "the name dialog closed(.|\n)*\\[תוכנת מס שבח\\] בעיה בפתיחת קובץ הנתונים");
    std::error_code ec;
    fs::remove_all(family, ec);
}

}  // namespace
}  // namespace betterment
