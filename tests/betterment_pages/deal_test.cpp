#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "betterment/deal/pages/DealList.h"
#include "betterment/deal/pages/ShevInput.h"
#include "platform/sys/errors.h"
#include "platform/sys/path_text.h"
#include "platform/sys/files.h"
#include "tests/betterment_pages/fixture.h"
#include "tests/support/busy_file.h"
#include "tests/support/foreign_files.h"
#include "tests/support/faulty_disk.h"
#include "tests/support/prefix_keys.h"

namespace betterment::test {
namespace {

// Whether a message holds a word in Latin letters besides the deal file's
// name, which the messages give as it is.
bool latinBesidesTheFile(std::string text) {
    for (size_t at; (at = text.find("Shevach.VLX")) != std::string::npos;) text.erase(at, 11);
    return plat::sys::hasLatinWord(text);
}

using plat::DateSerial;
using plat::sys::Icon;

class Deal : public DealFolder {
protected:
    void SetUp() override {
        DealFolder::SetUp();
        prepare();
        input_ = std::make_unique<ShevInput>(dir_);
        ASSERT_TRUE(input_->NewIska());
    }
    // A deal that passes every rule.
    void fill(const std::string& id, const std::string& name) {
        IS2Data& a = input_->IS2();
        a.S2_ISKA_ID = id;
        a.S2_ISKA_NAME = name;
        a.S2_S_DATE = DateSerial(2019, 5, 1);
        a.S2_S_RATE = 100;
        a.S2_B1_DATE = DateSerial(2010, 1, 1);
        a.S2_B1_RATE = 100;
    }
    void addDeduction(int num, const std::string& text, double sum) {
        Nikuy n;
        n.Text = text;
        n.Sum = sum;
        input_->IS3().S3_NIKUIM.S3_N(num, std::make_shared<Nikuy>(std::move(n)));
    }
    std::unique_ptr<ShevInput> input_;
};

// ---- every stored box of a deal comes back --------------------------------------

// A value of its kind that no other box is given and that differs from the
// new deal's: a flag the other way round from the defaults row.
struct Distinct {
    int k;
    void operator()(std::string& m) const { m = std::to_string(100 + k); }
    void operator()(plat::Date& m) const { m = DateSerial(1950 + k, k % 12 + 1, k % 28 + 1); }
    void operator()(int16_t& m) const { m = static_cast<int16_t>(10 + k); }
    void operator()(double& m) const { m = 1000 + k + 0.25; }  // exact in a single-precision column too
    void operator()(bool& m) const { m = !m; }
};

// The box of a column of the deal's row: a member of one of the three pages'
// tables, or a purchase's depreciation value (the column of purchase 1 without
// a suffix, "_2" and "_3" after it).
struct ColumnBox {
    template <class Fn>
    static bool visit(ShevInput& in, const std::string& column, Fn&& fn) {
        return inTable(IS2Data::table(), static_cast<IS2Data&>(in.IS2()), column, fn) ||
               inTable(IS3Data::table(), static_cast<IS3Data&>(in.IS3()), column, fn) ||
               inTable(IS4Data::table(), static_cast<IS4Data&>(in.IS4()), column, fn) ||
               perPurchase(in.IS4(), column, fn);
    }
    template <class P, class Fn>
    static bool inTable(const lib::RowTable<P>& t, P& p, const std::string& column, Fn& fn) {
        const auto* f = t.find(column);
        if (!f) return false;
        std::visit([&](auto m) { fn(p.*m); }, f->member);
        return true;
    }
    template <class Fn>
    static bool perPurchase(IS4Data& p, const std::string& column, Fn& fn) {
        for (int i = 1; i <= 3; ++i) {
            if (column == IS4Data::column("S4_PHAT_ALUT", i)) return fn(p.S4_PHAT_ALUT(i)), true;
            if (column == IS4Data::column("S4_PHAT_DATE", i)) return fn(p.S4_PHAT_DATE(i)), true;
            if (column == IS4Data::column("S4_PHAT_RATE", i)) return fn(p.S4_PHAT_RATE(i)), true;
            if (column == IS4Data::column("S4_PHAT_SUM", i)) return fn(p.S4_PHAT_SUM(i)), true;
            if (column == IS4Data::column("S4_NOSAF_SUM", i)) return fn(p.S4_NOSAF_SUM(i)), true;
        }
        return false;
    }
};

// Driven by the columns of the deal file itself: a column added to the layout
// without a box that saves and loads it fails here. Every box of the three
// pages gets its own value; the deal is saved, opened in a fresh controller
// and compared box by box, and the stored row holds no empty column.
TEST_F(Deal, EveryStoredBoxComesBackInAFreshController) {
    // The one column of the layout that no page reads or writes.
    const std::string unused = "S4_NOSAF_DATE";
    std::vector<std::string> columns;
    for (const auto& c : db().columns("tblMainDetails")) columns.push_back(c.name);
    ASSERT_GT(columns.size(), 90u);
    int k = 0;
    for (const std::string& c : columns) {
        if (c == unused) continue;
        if (!ColumnBox::visit(*input_, c, Distinct{++k})) ADD_FAILURE() << c << ": a column no box stores";
    }
    const std::string id = input_->IS2().S2_ISKA_ID;
    // The grid: three deductions, each with its own text, date, amount and purchase.
    std::vector<std::string> nikuimColumns;
    for (const auto& c : db().columns("tblNikuim")) nikuimColumns.push_back(c.name);
    EXPECT_EQ(nikuimColumns, (std::vector<std::string>{"S2_ISKA_ID", "S3_N_NUM", "S3_N_TEXT", "S3_N_DATE",
                                                        "S3_N_SUM", "S3_N_B"}));
    for (int i = 1; i <= 3; ++i) {
        auto n = std::make_shared<Nikuy>();
        n->Text = "ניכוי " + std::to_string(i);
        n->NDate = DateSerial(2000 + i, i, i);
        n->Sum = 100 * i + 0.5;
        n->b = static_cast<int16_t>(i % 3 + 1);
        input_->IS3().S3_NIKUIM.S3_N(i, n);
    }
    ASSERT_TRUE(input_->SaveIska());

    for (const std::string& c : columns) {
        if (c == unused) continue;
        EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = ? AND " + plat::db::quoteIdent(c) +
                            " IS NULL",
                        {plat::Variant(id)}),
                  0)
            << c << ": not written";
    }

    ShevInput fresh(dir_);
    ASSERT_TRUE(fresh.NewIska());
    ASSERT_TRUE(fresh.LoadIska(id));
    for (const std::string& c : columns) {
        if (c == unused) continue;
        std::vector<std::string> saved, loaded;
        auto text = [](std::vector<std::string>& out) {
            return [&out](const auto& m) {
                using T = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<T, std::string>) out.push_back(m);
                else if constexpr (std::is_same_v<T, plat::Date>) out.push_back(plat::isoDate(m));
                else out.push_back(plat::format(static_cast<double>(m), "0.000"));
            };
        };
        ColumnBox::visit(*input_, c, text(saved));
        ColumnBox::visit(fresh, c, text(loaded));
        EXPECT_EQ(loaded, saved) << c;
    }
    const auto& grid = fresh.IS3().S3_NIKUIM;
    ASSERT_EQ(grid.NikuyCnt(), 3);
    for (int i = 1; i <= 3; ++i) {
        const Nikuy n = grid.S3_N(i);
        EXPECT_EQ(n.Text, "ניכוי " + std::to_string(i));
        EXPECT_EQ(n.NDate, DateSerial(2000 + i, i, i)) << i;
        EXPECT_EQ(n.Sum, 100 * i + 0.5);
        EXPECT_EQ(n.b, i % 3 + 1);
    }
}

TEST_F(Deal, NewDealHasTheDefaultsAndNoNumber) {
    EXPECT_EQ(input_->IS2().S2_ISKA_ID, "");
    EXPECT_TRUE(input_->IS2().S2_S_SINGLE);
    EXPECT_TRUE(input_->IS2().S2_S_HAZARA);
    EXPECT_EQ(input_->caption(), "ג.ט.ק. חישוב מס שבח " + std::to_string(ShevInput::CaptionYear()));
}

TEST_F(Deal, SaveTwiceKeepsOneRowAndLoadsBack) {
    fill("12", "דירה ברחוב הרצל");
    input_->IS2().S2_B1_RATE = 2.3;
    input_->IS4().S4_PHAT_RATE(2) = 2.5;
    input_->IS4().S4_KAYEMET = 120;
    addDeduction(1, "שכ\"ט עו\"ד", 5000);
    addDeduction(3, "דמי תיווך", 2000);
    ASSERT_TRUE(input_->SaveIska());
    ASSERT_TRUE(input_->SaveIska());
    EXPECT_EQ(rec_->last().text, "העיסקה נשמרה בהצלחה !");
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = '12'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblNikuim WHERE S2_ISKA_ID = '12'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID LIKE 'זמני %'"), 0);

    ASSERT_TRUE(input_->NewIska());
    EXPECT_EQ(input_->IS3().S3_NIKUIM.NikuyCnt(), 0);
    ASSERT_TRUE(input_->LoadIska("12"));
    EXPECT_EQ(input_->IS2().S2_ISKA_NAME, "דירה ברחוב הרצל");
    EXPECT_EQ(input_->IS2().S2_S_DATE, DateSerial(2019, 5, 1));
    EXPECT_EQ(input_->IS2().S2_B1_RATE, static_cast<double>(2.3f));  // a single-precision column
    EXPECT_EQ(input_->IS4().S4_PHAT_RATE(2), 2.5);
    EXPECT_EQ(input_->IS4().S4_KAYEMET, 120);
    EXPECT_EQ(input_->IS3().S3_NIKUIM.NikuyCnt(), 3);
    EXPECT_EQ(input_->IS3().S3_NIKUIM.S3_N(3).Sum, 2000);
    EXPECT_EQ(input_->IS3().S3_NIKUIM.S3_N(2).Text, "");
    EXPECT_EQ(input_->caption(), "ג.ט.ק. חישוב מס שבח " + std::to_string(ShevInput::CaptionYear()) +
                                     " - דירה ברחוב הרצל");
}

TEST_F(Deal, FailedPageWriteKeepsTheStoredDeal) {
    fill("12", "ישן");
    addDeduction(1, "מס רכוש", 100);
    ASSERT_TRUE(input_->SaveIska());
    rec_->clear();
    input_->IS2().S2_ISKA_NAME = std::string(51, 'x');
    addDeduction(2, "נוסף", 200);
    EXPECT_FALSE(input_->SaveIska());
    ASSERT_EQ(rec_->shown().size(), 1u);
    EXPECT_EQ(rec_->shown()[0].text.rfind("בעיה בשמירת עיסקה, אנא בדוק את הנתונים המוזנים\r\nשגיאה: ", 0), 0u);
    EXPECT_EQ(rec_->shown()[0].icon, Icon::Critical);
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = '12' AND S2_ISKA_NAME = 'ישן'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblNikuim WHERE S2_ISKA_ID = '12'"), 1);
}

TEST_F(Deal, SaveWithoutNumberWritesNothing) {
    fill("", "בלי מספר");
    EXPECT_FALSE(input_->SaveIska());
    EXPECT_EQ(rec_->last().text, "מספר עיסקה הוא שדה חובה, נא הזן נתון זה");
    EXPECT_EQ(rec_->last().title, "שמירת עיסקה");
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails"), 1);
    // The defaults row cannot be overwritten by a deal of its number.
    fill("new iska init", "x");
    EXPECT_FALSE(input_->SaveIska());
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_NAME = 'x'"), 0);
}

TEST_F(Deal, NumbersWithQuotesTouchOnlyTheirOwnRows) {
    fill("1", "one");
    ASSERT_TRUE(input_->SaveIska());
    fill("1' OR '1'='1", "quoted");
    ASSERT_TRUE(input_->SaveIska());
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails"), 3);
    ASSERT_TRUE(input_->LoadIska("1' OR '1'='1"));
    EXPECT_EQ(input_->IS2().S2_ISKA_NAME, "quoted");
    DeleteIska(dir_, "1' OR '1'='1");
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = '1'"), 1);
}

// Deleting a deal from the list takes its row and its deduction rows, and
// only its own.
TEST_F(Deal, DeleteTakesTheDealsDeductions) {
    fill("A", "נמחקת");
    addDeduction(1, "דמי תיווך", 1000);
    ASSERT_TRUE(input_->SaveIska());
    fill("B", "נשארת");
    ASSERT_TRUE(input_->SaveIska());
    ASSERT_EQ(count("SELECT count(*) FROM tblNikuim WHERE S2_ISKA_ID = 'A'"), 1);
    DeleteIska(dir_, "A");
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = 'A'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblNikuim WHERE S2_ISKA_ID = 'A'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblNikuim WHERE S2_ISKA_ID = 'B'"), 1);  // B kept A's grid
}

TEST_F(Deal, LoadingAMissingNumberChangesNothing) {
    fill("9", "shown");
    EXPECT_FALSE(input_->LoadIska("no such deal"));
    EXPECT_EQ(input_->IS2().S2_ISKA_NAME, "shown");
    EXPECT_TRUE(rec_->shown().empty());
}

// A deal that cannot be loaded changes nothing of the deal in the pages nor
// the caption, and says why in Hebrew: OpenIska shows it, LoadIska hands it back.
TEST_F(Deal, ALoadThatFailsSaysWhyAndChangesNothing) {
    fill("1", "שמורה");
    ASSERT_TRUE(input_->SaveIska());
    ASSERT_TRUE(input_->LoadIska("1"));
    const std::string caption = input_->caption();
    input_->IS2().S2_ISKA_NAME = "במסך";
    struct Case {
        const char* what;
        const char* sql;  // what another program did meanwhile
        const char* id;
        plat::db::Lookup result;
        const char* why;
    } cases[] = {
        {"deleted elsewhere", "DELETE FROM tblMainDetails WHERE S2_ISKA_ID = '1'", "1",
         plat::db::Lookup::Absent, "העיסקה 1 אינה שמורה עוד בקובץ הנתונים"},
        {"no defaults", "DELETE FROM tblMainDetails WHERE S2_ISKA_ID = 'New Iska Init'", "New Iska Init",
         plat::db::Lookup::Absent, "בקובץ הנתונים חסרים נתוני ברירת המחדל של עיסקה חדשה."},
        {"unreadable", "DROP TABLE tblNikuim", "2", plat::db::Lookup::CouldNotLook,
         "לא ניתן לקרוא את העיסקה מקובץ הנתונים.\r\nשגיאה: Shevach.VLX: חסרה הטבלה tblNikuim"},
    };
    fill("2", "שנייה");
    ASSERT_TRUE(input_->SaveIska());
    input_->IS2().S2_ISKA_ID = "1";
    input_->IS2().S2_ISKA_NAME = "במסך";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(c.sql);
        rec_->clear();
        std::string why;
        EXPECT_FALSE(input_->LoadIska(c.id, &why));
        EXPECT_TRUE(rec_->shown().empty());
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        // In Hebrew but the names of the file and of what it lacks.
        EXPECT_FALSE(plat::sys::hasLatinWord(testsupport::withoutNames(why, kDealDbName))) << why;
        rec_->script(plat::sys::Answer::No);  // the deal on screen has changes: not to save them
        EXPECT_EQ(input_->OpenIska(c.id), c.result);
        ASSERT_FALSE(rec_->shown().empty());
        EXPECT_EQ(rec_->last().text, why);
        EXPECT_EQ(rec_->last().title, "פתיחת עיסקה");
        EXPECT_EQ(input_->IS2().S2_ISKA_ID, "1");
        EXPECT_EQ(input_->IS2().S2_ISKA_NAME, "במסך");
        EXPECT_EQ(input_->caption(), caption);
    }
}

// Another program in the middle of writing the file: a load or a save waits
// (shortened here), then asks whether to try again. No leaves the stored deal
// and the pages as they were; Yes once the other program let go saves.
TEST_F(Deal, ABusyFileWaitsAsksAndTriesAgain) {
    using namespace std::chrono_literals;
    fill("1", "שמורה");
    ASSERT_TRUE(input_->SaveIska());
    input_->IS2().S2_ISKA_NAME = "חדשה";
    testsupport::BusyWait wait(100ms);
    auto answers = std::make_shared<testsupport::BusyAnswers>();
    plat::sys::setMessages(answers);
    auto other = db();
    other.executeScript("BEGIN EXCLUSIVE");

    EXPECT_FALSE(input_->SaveIska());
    ASSERT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(answers->shown[0].text, plat::db::busyQuestion("Shevach.VLX"));
    EXPECT_EQ(answers->shown[0].title, "שמירת עיסקה");

    answers->shown.clear();
    std::string why;
    EXPECT_FALSE(input_->LoadIska("1", &why));
    ASSERT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(answers->shown[0].title, "פתיחת עיסקה");
    EXPECT_EQ(why, "קובץ הנתונים תפוס על ידי תוכנה אחרת, ולכן העיסקה לא נפתחה.");
    EXPECT_EQ(input_->IS2().S2_ISKA_NAME, "חדשה");

    answers->shown.clear();
    answers->release = [&] { other.executeScript("COMMIT"); };
    EXPECT_TRUE(input_->SaveIska());
    ASSERT_EQ(answers->shown.size(), 2u);
    EXPECT_EQ(answers->shown[1].text, "העיסקה נשמרה בהצלחה !");
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = '1' AND S2_ISKA_NAME = 'חדשה'"), 1);
}

// The window as the check sees it: which field was marked, with what.
struct MarkingFrame : ShevFrame {
    void setCaption(const std::string&) override {}
    void pressPageButton(int) override {}
    bool editing() const override { return true; }
    void markWithMsg(std::string_view f, const std::string& m, const std::string& t) override {
        field = f;
        msg = m;
        title = t;
        ++marks;
    }
    std::string field, msg, title;
    int marks = 0;
};

// A number whose stored deal the pages were not read from (typed and saved
// without leaving the box, or stored by another program meanwhile) is never
// saved over unasked: the save looks for it and, while it is stored, asks in
// Hebrew (answered No here) when it can be read and refuses when it cannot, or
// says why it could not look; the stored deal stays as it was.
// A number no deal has is saved.
TEST_F(Deal, ASaveUnderANumberWhoseDealWasNotReadRefuses) {
    fill("K2", "שנייה");
    addDeduction(1, "שכר טרחה", 5000);
    ASSERT_TRUE(input_->SaveIska());
    ASSERT_TRUE(input_->NewIska());
    fill("K1", "ראשונה");
    ASSERT_TRUE(input_->SaveIska());
    using namespace std::chrono_literals;
    testsupport::BusyWait wait(100ms);
    std::optional<plat::db::Database> holder;
    struct Case {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"stored and readable", [] {}},
        {"a deduction row that cannot be read",
         [&] { db().execute("UPDATE tblNikuim SET S3_N_DATE = 'xx' WHERE S2_ISKA_ID = 'K2'"); }},
        {"busy, and No to try again", [&] {
             holder.emplace(db());
             holder->executeScript("BEGIN EXCLUSIVE");
         }},
        // Numbers of different lengths are different deals: the screen's deal
        // read as "K21", its number cut to "K2".
        {"the screen's deal read under a longer number", [&] {
             db().execute("UPDATE tblMainDetails SET S2_ISKA_ID = 'K21' WHERE S2_ISKA_ID = 'K1'");
             // The number left changed on screen by the case before is not kept.
             rec_->script(plat::sys::Answer::No);
             ASSERT_EQ(input_->OpenIska("K21"), plat::db::Lookup::Found);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        const std::string k2 = holder ? std::string() : StoredDeal(dir_, "K2");
        input_->IS2().S2_ISKA_ID = "K2";
        rec_->clear();
        rec_->script(plat::sys::Answer::No);
        EXPECT_FALSE(input_->SaveIska());
        ASSERT_FALSE(rec_->shown().empty());
        for (const auto& m : rec_->shown()) EXPECT_FALSE(latinBesidesTheFile(m.text)) << m.text;
        if (holder) {
            EXPECT_EQ(rec_->last().text, plat::db::busyQuestion("Shevach.VLX"));
            holder.reset();
        } else {
            EXPECT_EQ(rec_->shown().front().text.rfind("עיסקה מספר K2 שמורה בקובץ הנתונים ולא נפתחה במסך", 0), 0u)
                << rec_->shown().front().text;
            EXPECT_EQ(StoredDeal(dir_, "K2"), k2);
        }
        EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_NAME = 'ראשונה'"), 1);
    }
    input_->IS2().S2_ISKA_ID = "K3";
    EXPECT_TRUE(input_->SaveIska());
    EXPECT_EQ(input_->storedKey(), "K3");
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_NAME = 'ראשונה'"), 2);
}

// Two screens hold deal 1001: B sets the block (גוש) to 7000 and saves, then A
// saves its deal as it stands. A's save writes nothing and asks first, naming
// the deal, No being the default: No leaves B's save byte for byte; Yes stores
// A's deal, and A's next save asks nothing.
// Screens A and B hold deal 1001, B changes a box of one of the deal's tables
// and saves; A changes the deal's name and saves: A is asked, No leaving B's
// save byte for byte, Yes storing A's deal (and A's next save asks nothing).
// Done for a box of each table a deal is stored in.
TEST_F(Deal, ASaveOverAnotherScreensSaveAsksFirst) {
    const auto bytes = [&] {
        std::ifstream in(*plat::sys::findNoCase(dir_ / kDealDbName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char* what;
        std::function<void(ShevInput&)> change;  // what B changes
        const char* stored;                      // the box as stored
        const char* aSaved;                      // its value as A saved it
        const char* bSaved;                      // and as B did
    };
    const Case cases[] = {
        {"tblMainDetails", [](ShevInput& b) { b.IS2().S2_GUSH = "7000"; },
         "SELECT S2_GUSH FROM tblMainDetails WHERE S2_ISKA_ID = '1001'", "6123", "7000"},
        {"tblNikuim",
         [](ShevInput& b) {
             auto n = std::make_shared<Nikuy>();
             n->Text = "שכר טרחה";
             n->Sum = 5555;
             b.IS3().S3_NIKUIM.S3_N(1, n);
         },
         "SELECT S3_N_SUM FROM tblNikuim WHERE S2_ISKA_ID = '1001' AND S3_N_NUM = 1", "5000", "5555"},
    };
    for (const Case& c : cases)
        for (const auto answer : {plat::sys::Answer::No, plat::sys::Answer::Yes}) {
            SCOPED_TRACE(std::string(c.what) + (answer == plat::sys::Answer::No ? ": No" : ": Yes"));
            for (const char* table : {"tblMainDetails", "tblNikuim"})
                db().execute(std::string("DELETE FROM ") + table + " WHERE S2_ISKA_ID = '1001'");
            ASSERT_TRUE(input_->NewIska());
            fill("1001", "ראשונה");
            input_->IS2().S2_GUSH = "6123";
            addDeduction(1, "שכר טרחה", 5000);
            ASSERT_TRUE(input_->SaveIska());
            const auto storedBox = [&] { return db().scalar(c.stored).toString(); };
            ASSERT_EQ(storedBox(), c.aSaved);
            ShevInput b(dir_);
            ASSERT_TRUE(b.LoadIska("1001"));
            c.change(b);
            ASSERT_TRUE(b.SaveIska());
            ASSERT_EQ(storedBox(), c.bSaved);
            const std::string bSaved = bytes();

            input_->IS2().S2_ISKA_NAME = "ראשונה א";
            rec_->clear();
            rec_->script(answer);
            EXPECT_EQ(input_->SaveIska(), answer == plat::sys::Answer::Yes);
            ASSERT_FALSE(rec_->shown().empty());
            const plat::sys::Message& asked = rec_->shown().front();
            EXPECT_EQ(asked.text, "עיסקה מספר 1001 שמורה בקובץ הנתונים ולא נפתחה במסך כפי שהיא שמורה כעת.\n"
                                  "להחליף אותה בעיסקה שעל המסך?\n(העיסקה השמורה תימחק)");
            EXPECT_EQ(asked.buttons, plat::sys::Buttons::YesNo);
            EXPECT_EQ(asked.defaultButton, 1);
            if (answer == plat::sys::Answer::No) {
                ASSERT_EQ(rec_->shown().size(), 2u);
                EXPECT_EQ(rec_->last().text, "העיסקה שעל המסך לא נשמרה, והעיסקה השמורה נשארה כפי שהייתה.");
                EXPECT_TRUE(bytes() == bSaved);
                EXPECT_EQ(storedBox(), c.bSaved);
            } else {
                EXPECT_EQ(rec_->last().text, "העיסקה נשמרה בהצלחה !");
                EXPECT_EQ(storedBox(), c.aSaved);
                EXPECT_EQ(db().scalar("SELECT S2_ISKA_NAME FROM tblMainDetails WHERE S2_ISKA_ID = '1001'").toString(),
                          "ראשונה א");
                rec_->clear();
                input_->IS2().S2_GUSH = "6124";
                EXPECT_TRUE(input_->SaveIska());
                EXPECT_EQ(rec_->shown().size(), 1u);
            }
        }
}

// Two deal numbers where one begins the other ("n1" and "n12") are two deals,
// whichever is on screen: the other number typed on page 1 opens its own
// deal, and each is stored and opened under its own number.
TEST_F(Deal, NumbersThatBeginOneAnotherAreTwoDeals) {
    setShevInput(input_.get());
    struct Unset {
        ~Unset() { setShevInput(nullptr); }
    } unset;
    for (const testsupport::KeyPair& p : testsupport::kKeysThatBeginOneAnother) {
        SCOPED_TRACE(std::string(p.first) + " then " + p.second);
        for (const char* table : {"tblMainDetails", "tblNikuim"})
            db().execute(std::string("DELETE FROM ") + table + " WHERE S2_ISKA_ID IN (?, ?)",
                         {plat::Variant(std::string(p.first)), plat::Variant(std::string(p.second))});
        for (const char* id : {p.first, p.second}) {
            ASSERT_TRUE(input_->NewIska());
            fill(id, std::string("עיסקה ") + id);
            ASSERT_TRUE(input_->SaveIska());
        }
        EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID IN (?, ?)",
                        {plat::Variant(std::string(p.first)), plat::Variant(std::string(p.second))}),
                  2);
        ASSERT_TRUE(input_->LoadIska(p.first));
        EXPECT_EQ(input_->IS2().S2_ISKA_NAME, std::string("עיסקה ") + p.first);
        rec_->clear();
        input_->IS2().LookupDeal(p.second);
        EXPECT_EQ(input_->IS2().S2_ISKA_ID, p.second);
        EXPECT_EQ(input_->IS2().S2_ISKA_NAME, std::string("עיסקה ") + p.second);
    }
}

// One deal under every spelling of its number: a deal opened under one
// spelling and saved under another (other letter case, surrounding blanks, or
// a number an older file stored with a blank) is saved over its own row, not
// refused and not stored a second time.
TEST_F(Deal, ANumberSpelledAnotherWayIsTheSameDeal) {
    struct Case {
        const char* stored;
        const char* savedAs;
    } cases[] = {{"abc", "ABC"}, {"k1", "k1 "}, {"m1", " m1"}, {"n1 ", "n1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.stored + "' saved as '" + c.savedAs + "'");
        db().execute("INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME) VALUES (?, 'old')",
                     {plat::Variant(std::string(c.stored))});
        ASSERT_TRUE(input_->LoadIska(c.stored));
        input_->IS2().S2_ISKA_ID = c.savedAs;
        input_->IS2().S2_ISKA_NAME = "new";
        rec_->clear();
        EXPECT_TRUE(input_->SaveIska());
        EXPECT_EQ(rec_->last().text, "העיסקה נשמרה בהצלחה !");
        const std::string key = plat::trim(c.stored);
        EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE trim(S2_ISKA_ID) = ? COLLATE NOCASE",
                        {plat::Variant(key)}),
                  1);
        EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = ? AND S2_ISKA_NAME = 'new'",
                        {plat::Variant(plat::trim(c.savedAs))}),
                  1);
    }
}

// No failure of the file reaches the user in English: a save on a file another
// program holds, a read-only file, a read-only folder, a damaged file and a
// full disk each say it in Hebrew, for a stored deal (whose old rows go first)
// and for a new deal with deductions (which page 2 writes first), and leave
// the file as it was. Opening a deal from a held or damaged file says it in
// Hebrew too.
TEST_F(Deal, EveryStorageFailureIsSaidInHebrew) {
    fill("K1", "ראשונה");
    addDeduction(1, "שכר טרחה", 5000);
    ASSERT_TRUE(input_->SaveIska());
    const fs::path file = *plat::sys::findNoCase(dir_ / kDealDbName);
    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string sound = bytes();
    using namespace std::chrono_literals;
    using testsupport::Fault;
    using testsupport::FaultyDisk;
    testsupport::BusyWait wait(100ms);
    const std::string saveFailed = "בעיה בשמירת עיסקה, אנא פנה לג.ט.ק.\r\nשגיאה: ";
    struct Case {
        const char* what;
        std::function<std::shared_ptr<void>()> spoil;  // the failure, for as long as the result lives
        std::string said;                              // how the save's message begins
        bool opens;                                    // whether a deal can still be opened
    } cases[] = {
        {"busy",
         [&]() -> std::shared_ptr<void> {
             auto holder = std::make_shared<plat::db::Database>(db());
             holder->executeScript("BEGIN EXCLUSIVE");
             return holder;
         },
         plat::db::busyQuestion("Shevach.VLX"), false},
        {"read-only file", [] { return std::make_shared<FaultyDisk>(Fault::ReadOnlyFile); }, plat::db::kReadOnlyText,
         true},
        {"read-only folder", [] { return std::make_shared<FaultyDisk>(Fault::ReadOnlyFolder); },
         plat::db::kReadOnlyText, true},
        {"damaged",
         [&]() -> std::shared_ptr<void> {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(100);
             f.put('\xFF');  // the first table page is no kind of page
             return nullptr;
         },
         saveFailed + "מסד הנתונים פגום", false},
        {"full disk", [] { return std::make_shared<FaultyDisk>(Fault::DiskFull); },
         saveFailed + "אין די מקום בדיסק לקובץ " + plat::sys::isolatedPath("Shevach.VLX"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
        const std::shared_ptr<void> failure = c.spoil();
        const std::string before = bytes();
        for (const char* id : {"K1", "K5"}) {
            SCOPED_TRACE(id);
            fill(id, "שמירה שנכשלת");
            if (std::string(id) == "K5")  // more than the file's free room
                for (int i = 1; i <= 30; ++i) addDeduction(i, std::string(100, 'x') + "ניכוי", i);
            rec_->clear();
            rec_->script(plat::sys::Answer::No);  // not to try again
            EXPECT_FALSE(input_->SaveIska());
            ASSERT_FALSE(rec_->shown().empty());
            EXPECT_EQ(rec_->last().text.rfind(c.said, 0), 0u) << rec_->last().text;
            for (const auto& m : rec_->shown()) EXPECT_FALSE(latinBesidesTheFile(m.text)) << m.text;
            EXPECT_TRUE(bytes() == before);
        }
        rec_->clear();
        rec_->script(plat::sys::Answer::No);
        EXPECT_EQ(input_->OpenIska("K1"), c.opens ? plat::db::Lookup::Found : plat::db::Lookup::CouldNotLook);
        for (const auto& m : rec_->shown()) EXPECT_FALSE(latinBesidesTheFile(m.text)) << m.text;
    }
}

TEST_F(Deal, CheckDataRules) {
    struct Case {
        const char* what;
        std::function<void(IS2Data&, IS4Data&)> set;
        const char* msg;    // nullptr: passes
        const char* field;  // the field marked
    } cases[] = {
        {"sale 31/12/1990", [](IS2Data& a, IS4Data&) { a.S2_S_DATE = DateSerial(1990, 12, 31); },
         "נא להכניס תאריך מכירה החל מ-01/01/1991", "sS2_S_DATE"},
        {"sale 01/01/1991", [](IS2Data& a, IS4Data&) { a.S2_S_DATE = DateSerial(1991, 1, 1); }, nullptr, ""},
        {"no sale date", [](IS2Data& a, IS4Data&) { a.S2_S_DATE = plat::Date{}; }, "נא להכניס תאריך מכירה",
         "sS2_S_DATE"},
        {"linear 31/12/2013",
         [](IS2Data& a, IS4Data&) { a.S2_HS2014 = true; a.S2_S_DATE = DateSerial(2013, 12, 31); },
         "אין חישוב לינארי למכירה לפני 1/1/2014.\r\nיש לשנות תאריך מכירה או לבטל תיקון 76", "sS2_S_DATE"},
        {"linear 01/01/2014",
         [](IS2Data& a, IS4Data&) { a.S2_HS2014 = true; a.S2_S_DATE = DateSerial(2014, 1, 1); }, nullptr, ""},
        {"no part sold", [](IS2Data& a, IS4Data&) { a.S2_S_RATE = 0; },
         "יש להכניס את החלק הנמכר\r\n(יותר מ 0 ועד 100%)", "sS2_S_RATE"},
        {"a thousandth sold", [](IS2Data& a, IS4Data&) { a.S2_S_RATE = 0.001; }, nullptr, ""},
        {"all sold", [](IS2Data& a, IS4Data&) { a.S2_S_RATE = 100; }, nullptr, ""},
        {"more than all sold", [](IS2Data& a, IS4Data&) { a.S2_S_RATE = 100.001; },
         "יש להכניס את החלק הנמכר\r\n(יותר מ 0 ועד 100%)", "sS2_S_RATE"},
        {"director's rate 100", [](IS2Data& a, IS4Data&) { a.S2_TAXRATE = 100; }, nullptr, ""},
        {"director's rate 150", [](IS2Data& a, IS4Data&) { a.S2_TAXRATE = 150; }, "המס על השבח צריך להיות עד 100%",
         "sS2_TAXRATE"},
        {"first share 0", [](IS2Data& a, IS4Data&) { a.S2_B1_RATE = 0; },
         "יש להכניס עד 100 אחוזי רכישה ראשונה\r\n(ויותר מ 0)", "sS2_B1_RATE"},
        {"third without second", [](IS2Data& a, IS4Data&) { a.S2_B1_RATE = 50; a.S2_B3_RATE = 50; },
         "התקיימה רכישה שלישית,\r\nנא להזין נתוני רכישה שניה", "sS2_B2_RATE"},
        {"two purchases, one in 1961",
         [](IS2Data& a, IS4Data&) {
             a.S2_B1_RATE = 50; a.S2_B2_RATE = 50; a.S2_B2_DATE = DateSerial(1961, 3, 31);
         },
         "יש לערוך חישוב נפרד לגבי רכישה עד 31/3/1961", "sS2_B2_DATE"},
        // Several purchases: the first purchase's date is tested first.
        {"two purchases, the first in 1961",
         [](IS2Data& a, IS4Data&) {
             a.S2_B1_DATE = DateSerial(1961, 3, 31); a.S2_B1_RATE = 50;
             a.S2_B2_DATE = DateSerial(1990, 1, 1); a.S2_B2_RATE = 50;
         },
         "יש לערוך חישוב נפרד לגבי רכישה עד 31/3/1961", "sS2_B1_DATE"},
        {"one purchase in 1961", [](IS2Data& a, IS4Data&) { a.S2_B1_DATE = DateSerial(1961, 3, 31); }, nullptr, ""},
        {"negative loss", [](IS2Data&, IS4Data& c) { c.S4_HEFSED = -1; },
         "יש לרשום את ההפסד ללא סימן מינוס (-)", "sS4_HEFSED"},
        {"previous dwelling after the sale",
         [](IS2Data&, IS4Data& c) { c.S4_PTOR_DIRA = true; c.S4_KODEMET_DATE = DateSerial(2019, 5, 2); },
         "תאריך מכירה דירה קודמת צריך להיות לפני תאריך המכירה", "sS4_KODEMET_DATE"},
        {"previous dwelling on the sale date",
         [](IS2Data&, IS4Data& c) { c.S4_PTOR_DIRA = true; c.S4_KODEMET_DATE = DateSerial(2019, 5, 1); }, nullptr,
         ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(input_->NewIska());
        fill("1", "x");
        c.set(input_->IS2(), input_->IS4());
        MarkingFrame frame;
        input_->setFrame(&frame);
        rec_->clear();
        EXPECT_EQ(input_->CheckData(), c.msg == nullptr) << c.what;
        input_->setFrame(nullptr);
        EXPECT_TRUE(rec_->shown().empty()) << c.what;
        EXPECT_EQ(frame.marks, c.msg ? 1 : 0) << c.what;
        EXPECT_EQ(frame.field, c.field) << c.what;
        if (c.msg) {
            EXPECT_EQ(frame.msg, c.msg) << c.what;
            EXPECT_EQ(frame.title, "נתוני קלט");
        }
    }
}

TEST_F(Deal, BuildingNoticeDoesNotFailTheCheck) {
    fill("1", "x");
    input_->IS2().S2_B1_DATE = DateSerial(2001, 11, 7);
    EXPECT_TRUE(input_->CheckData());
    ASSERT_EQ(rec_->shown().size(), 1u);
    EXPECT_EQ(rec_->last().title, "לתשומת הלב");
    EXPECT_EQ(rec_->last().icon, Icon::Information);
    rec_->clear();
    input_->IS2().S2_S_BNIA = true;
    EXPECT_TRUE(input_->CheckData());
    EXPECT_TRUE(rec_->shown().empty());
}

TEST_F(Deal, FlippingStopsAtTheEnds) {
    input_->FlipPage(33);
    EXPECT_EQ(input_->CurrentPage(), 1);
    input_->FlipPage(34);
    input_->FlipPage(34);
    input_->FlipPage(34);
    EXPECT_EQ(input_->CurrentPage(), 3);
}

TEST_F(Deal, ListByNumberSortsNumbersByValue) {
    for (const char* id : {"100", "A1", "2", "10"}) {
        fill(id, id);
        ASSERT_TRUE(input_->SaveIska());
    }
    auto d = db();
    auto rs = d.openRecordset(DealListSql(DealSort::Number), DealListParams());
    std::vector<std::string> ids;
    for (; !rs.eof(); rs.moveNext()) ids.push_back(rs.get("S2_ISKA_ID").toString());
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "10", "100", "A1"}));
    for (DealSort s : {DealSort::Name, DealSort::Date}) {
        auto r = d.openRecordset(DealListSql(s), DealListParams());
        EXPECT_EQ(r.recordCount(), 4u);  // the defaults row is never listed
    }
}

}  // namespace
}  // namespace betterment::test
