// Opening, saving and listing returns in the yearly database.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

#include "annual/frame/pages/NishumInput.h"
#include "platform/sys/messages.h"
#include "tests/annual_pages/FakeForm.h"
#include "tests/annual_pages/YearlyDbFixture.h"
#include "tests/support/return_saves.h"

using namespace annual;
using annual::testing::FakeForms;
using annual::testing::YearlyDbFolder;
using plat::sys::Answer;
using plat::sys::Icon;

namespace {

struct NishumTest : ::testing::Test {
    NishumTest() { n.setDBName(folder.file()); }
    plat::db::Database db() { return plat::db::Database::open(folder.file()); }
    int rows(const std::string& table, const std::string& id) {
        return db().scalar("SELECT count(*) FROM " + table + " WHERE IDM = ?", {plat::Variant(id)}).toLong();
    }
    // A return with figures on several pages, saved under `id`.
    void saveReturn(const std::string& id, int32_t amount) {
        n.Pratim().IDM = id;
        n.Pratim().LastNameM = "כהן";
        n.Yegia().N150 = amount;
        n.Rechush().N067 = amount + 1;  // tblDetails1
        n.Nekudot().N260_1 = 2;
        n.Klaliim().isHechzerMas = true;
        ASSERT_TRUE(n.SaveNishum());
    }

    YearlyDbFolder folder;
    plat::sys::ScopedRecorder messages;
    NishumInput n{2019};
};

TEST_F(NishumTest, SavingTwiceLeavesOneRowPerTableAndReopens) {
    saveReturn("123456782", 1000);
    saveReturn("123456782", 2000);
    EXPECT_EQ(rows("tblDetails", "123456782"), 1);
    EXPECT_EQ(rows("tblDetails1", "123456782"), 1);
    EXPECT_EQ(messages->last().text, "הדו\"ח נשמר בהצלחה");
    EXPECT_EQ(messages->last().icon, Icon::Information);

    NishumInput other{2019};
    other.setDBName(folder.file());
    other.OpenNishum("123456782");
    EXPECT_EQ(other.Yegia().N150, 2000);
    EXPECT_EQ(other.Rechush().N067, 2001);
    EXPECT_EQ(other.Nekudot().N260_TTL, 2);
    EXPECT_TRUE(other.Klaliim().isHechzerMas);
}

// Save keeps its connection between saves: a file put in place of the saved
// one (a restored copy) gets the next save, not the file it replaced. The
// copy lacks the return the screen saved, as if it had been deleted: the save
// asks first, and a Yes stores it there.
TEST_F(NishumTest, SavingAfterTheFileWasReplacedGoesToTheNewFile) {
    saveReturn("123456782", 1000);
    const auto copy = folder.dir() / "restored.vlx";
    std::filesystem::copy_file(annual::testing::templateFile(), copy);
    std::filesystem::rename(copy, folder.file());
    messages->clear();
    messages->script(plat::sys::Answer::Yes);
    saveReturn("123456782", 2000);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].text.rfind("דו\"ח של ת.ז. 123456782 נמחק מקובץ הנתונים", 0), 0u)
        << messages->shown()[0].text;
    EXPECT_EQ(rows("tblDetails", "123456782"), 1);
    EXPECT_EQ(db().scalar("SELECT N150 FROM tblDetails WHERE IDM = ?", {plat::Variant("123456782")}).toLong(), 2000);
}

TEST_F(NishumTest, AReturnWithoutItsSecondRowOpensWithZerosAndSavingCreatesIt) {
    saveReturn("111", 1000);
    db().execute("DELETE FROM tblDetails1 WHERE IDM = ?", {plat::Variant("111")});
    n.Rechush().N067 = 55;  // whatever the page held before
    n.Klaliim().isHechzerMas = true;
    n.OpenNishum("111");
    EXPECT_EQ(n.Yegia().N150, 1000);
    EXPECT_EQ(n.Rechush().N067, 0);
    EXPECT_EQ(n.Nekudot().N260_1, 0);
    EXPECT_FALSE(n.Klaliim().isHechzerMas);
    ASSERT_TRUE(n.SaveNishum());
    EXPECT_EQ(rows("tblDetails1", "111"), 1);
}

TEST_F(NishumTest, AFailureAfterTheDeletesKeepsTheStoredReturn) {
    saveReturn("222", 1000);
    // The second table refuses new rows: the save fails after its deletes.
    db().execute("CREATE TRIGGER refuse BEFORE INSERT ON tblDetails1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    n.Yegia().N150 = 5000;
    messages->clear();
    EXPECT_FALSE(n.SaveNishum());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().icon, Icon::Critical);
    EXPECT_EQ(messages->last().title, "שמירת דו\"ח");
    EXPECT_EQ(messages->last().text.rfind("שגיאה בשמירת הדו\"ח: ", 0), 0u);
    EXPECT_NE(messages->last().text.find("\nנא ליצור קשר עם חברת ג.ט.ק."), std::string::npos);
    EXPECT_EQ(rows("tblDetails", "222"), 1);
    EXPECT_EQ(rows("tblDetails1", "222"), 1);
    EXPECT_EQ(db().scalar("SELECT N150 FROM tblDetails WHERE IDM = '222'").toLong(), 1000);
}

// A return that fails while it is being taken over (here the form on screen
// cannot show one of its values) leaves every page and the form with the
// return they had: nothing of it is kept half-read, and a save stores the
// return on screen as it was.
TEST_F(NishumTest, AReturnThatFailsWhileItIsTakenOverLeavesTheOneOnScreen) {
    saveReturn("2", 200);  // "כהן"
    n.Pratim().IDM = "1";
    n.Pratim().LastNameM = "לוי";
    n.Pratim().BirthDateM = plat::DateSerial(1970, 3, 4);
    n.Yegia().N150 = 100;
    n.Rechush().N067 = 7;
    n.Nekudot().N260_1 = 0;
    ASSERT_TRUE(n.SaveNishum());

    struct RefusingForm : annual::testing::FakeForm {
        void setText(std::string_view c, const std::string& t) override {
            if (t == "כהן") plat::raise(plat::ErrInvalidCall);
            FakeForm::setText(c, t);
        }
    };
    RefusingForm* form = nullptr;
    setPageFormFactory([&](InputPage&) {
        auto f = std::make_unique<RefusingForm>();
        form = f.get();
        return f;
    });
    struct Unregister {
        ~Unregister() { setPageFormFactory({}); }
    } unregister;
    n.ShowScreen();
    ASSERT_NE(form, nullptr);
    const auto shown = form->texts;

    EXPECT_THROW(n.OpenNishum("2"), plat::NumberedError);
    EXPECT_EQ(n.Pratim().IDM, "1");
    EXPECT_EQ(n.Pratim().LastNameM, "לוי");
    EXPECT_EQ(n.Yegia().N150, 100);
    EXPECT_EQ(n.Rechush().N067, 7);
    EXPECT_EQ(n.Nekudot().N260_TTL, 0);
    EXPECT_EQ(form->texts, shown);

    messages->clear();
    ASSERT_TRUE(n.SaveNishum());
    EXPECT_EQ(messages->shown().size(), 1u) << "no question: the return on screen is the one stored";
    EXPECT_EQ(db().scalar("SELECT LastNameM FROM tblDetails WHERE IDM = '1'").toString(), "לוי");
    EXPECT_EQ(db().scalar("SELECT N150 FROM tblDetails WHERE IDM = '2'").toLong(), 200);
}

TEST_F(NishumTest, AnEmptyIdentityNumberIsRefusedOnPageOne) {
    // In either mode the refusal goes back to editing (which also sets the caption).
    FakeForms forms;
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "result");
        messages->clear();
        bool backCalled = false;
        setFrameHooks({[editing] { return editing; }, [&] { backCalled = true; }});
        n.GoPage(4);
        n.Pratim().IDM = "   ";
        EXPECT_FALSE(n.SaveNishum());
        setFrameHooks({});
        EXPECT_TRUE(backCalled);
        EXPECT_EQ(n.CurrentPage(), 1);
        ASSERT_NE(forms.current, nullptr);
        EXPECT_EQ(forms.current->focus, "IDM");
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->last().text, "לא ניתן לשמור ללא מספר ת.ז.\nנא להזין ת.ז. ולשמור לאחר מכן");
        EXPECT_EQ(messages->last().icon, Icon::Warning);
        EXPECT_EQ(db().scalar("SELECT count(*) FROM tblDetails").toLong(), 1);  // the template alone
    }
}

// A page on screen whose values cannot be taken over fails the save with the
// save's own message; nothing is written and the page keeps its figures.
TEST_F(NishumTest, ABadValueOnThePageOnScreenFailsTheSave) {
    struct Case {
        int page;
        const char* box;
        const char* text;
    };
    const Case cases[] = {
        {1, "BirthDateM", "31/02/2019"},    // no date
        {2, "N150", "12a"},                 // no amount
        {2, "N250", "2,147,483,647"},       // with N150 the total leaves the range of an amount
    };
    FakeForms forms;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        messages->clear();
        n.Pratim().IDM = "666";
        n.Yegia().N150 = 0;
        n.GoPage(c.page);
        forms.current->setText("N150", "1");
        forms.current->setText(c.box, c.text);
        EXPECT_FALSE(n.SaveNishum());
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->last().title, "שמירת דו\"ח");
        EXPECT_EQ(messages->last().icon, Icon::Critical);
        EXPECT_EQ(messages->last().text.rfind("שגיאה בשמירת הדו\"ח: ", 0), 0u);
        EXPECT_EQ(rows("tblDetails", "666"), 0);
        EXPECT_EQ(n.Yegia().N150, 0);
        EXPECT_EQ(n.CurrentPage(), c.page);
        forms.current->setText(c.box, "");  // mended, so that the page can be left
    }
}

TEST_F(NishumTest, SavingInEditingModeTakesThePageOnScreen) {
    FakeForms forms;
    n.ShowScreen();
    forms.current->setText("IDM", " 333 ");
    forms.current->setText("FirstNameM", " דנה ");
    ASSERT_TRUE(n.SaveNishum());
    EXPECT_EQ(n.Pratim().FirstNameM, " דנה ");  // the member keeps what was typed
    EXPECT_EQ(db().scalar("SELECT FirstNameM FROM tblDetails WHERE IDM = '333'").toString(), "דנה");
    EXPECT_EQ(rows("tblDetails1", "333"), 1);  // both rows under the trimmed number
}

TEST_F(NishumTest, SavingInResultModeLeavesTheFormAlone) {
    FakeForms forms;
    n.ShowScreen();
    forms.current->setText("IDM", "typed");
    n.Pratim().IDM = "444";
    setFrameHooks({[] { return false; }, {}});
    EXPECT_TRUE(n.SaveNishum());
    setFrameHooks({});
    EXPECT_EQ(rows("tblDetails", "444"), 1);
    EXPECT_EQ(rows("tblDetails", "typed"), 0);
}

TEST_F(NishumTest, OpeningTheTemplateEmptiesTheNumberAndChangesNothingStored) {
    db().execute("UPDATE tblDetails SET LastNameM = 'ברירת מחדל', N150 = 7 WHERE IDM = 'NewInit'");
    n.OpenNishum("NewInit");
    EXPECT_EQ(n.Pratim().IDM, "");
    EXPECT_EQ(n.Pratim().LastNameM, "ברירת מחדל");
    EXPECT_EQ(n.Yegia().N150, 7);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM tblDetails").toLong(), 1);
    EXPECT_EQ(rows("tblDetails", "NewInit"), 1);
}

TEST_F(NishumTest, NewReturnAnsweredNoKeepsTheOpenOne) {
    n.Yegia().N150 = 12;
    messages->script(Answer::No);
    n.NewNishum();
    EXPECT_EQ(n.Yegia().N150, 12);
    EXPECT_EQ(messages->last().title, "פתיחת דו\"ח חדש");
    EXPECT_EQ(messages->last().text, "האם לפתוח דו\"ח חדש ?\n(הדו\"ח הנוכחי יסגר)");
    messages->script(Answer::Yes);
    n.NewNishum();
    EXPECT_EQ(n.Yegia().N150, 0);
}

TEST_F(NishumTest, NumbersWithQuotesTouchOnlyTheirOwnRows) {
    const std::string ids[] = {"12'34", "12\"34", "1' OR '1'='1", "1234"};
    int32_t amount = 100;
    for (const std::string& id : ids) saveReturn(id, amount++);
    amount = 100;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rows("tblDetails", id), 1);
        NishumInput m{2019};
        m.setDBName(folder.file());
        m.OpenNishum(id);
        EXPECT_EQ(m.Yegia().N150, amount++);
        EXPECT_EQ(m.Pratim().IDM, id);
    }
    yearlydb::Delete(folder.file(), "1' OR '1'='1");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM tblDetails").toLong(), 4);  // three returns and the template
}

TEST_F(NishumTest, OpeningAMissingReturnFails) {
    EXPECT_THROW(n.OpenNishum("999"), plat::NumberedError);
}

TEST_F(NishumTest, TheListShowsStoredReturnsWithoutTheTemplate) {
    n.Pratim().FirstNameM = "אבי";
    saveReturn("2", 1);
    n.Pratim().LastNameM = "אברהם";
    n.Pratim().IDM = "1";
    ASSERT_TRUE(n.SaveNishum());
    auto byName = yearlydb::List(folder.file(), true);
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName[0].id, "1");
    EXPECT_EQ(byName[0].name, "אברהם אבי");
    auto byId = yearlydb::List(folder.file(), false);
    EXPECT_EQ(byId[0].id, "1");

    // Deleting from the list removes the return from both tables.
    yearlydb::Delete(folder.file(), "2");
    EXPECT_EQ(yearlydb::List(folder.file()).size(), 1u);
    EXPECT_EQ(rows("tblDetails", "2"), 0);
    EXPECT_EQ(rows("tblDetails1", "2"), 0);
    EXPECT_THROW(n.OpenNishum("2"), plat::NumberedError);
    n.OpenNishum("1");
    EXPECT_EQ(n.Pratim().LastNameM, "אברהם");
    saveReturn("2", 3);
    EXPECT_EQ(rows("tblDetails1", "2"), 1);
    EXPECT_EQ(db().scalar("SELECT N067 FROM tblDetails1 WHERE IDM = '2'").toLong(), 4);
}

TEST_F(NishumTest, KeysCompareWithoutRegardToCase) {
    saveReturn("ab1", 10);
    saveReturn("AB1", 20);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM tblDetails WHERE IDM <> 'NewInit'").toLong(), 1);
    n.OpenNishum("Ab1");
    EXPECT_EQ(n.Yegia().N150, 20);

    // Numbers of different lengths are different returns, the shorter one
    // typed over the longer: the save asks before it replaces the stored one.
    saveReturn("12345678", 30);
    saveReturn("123456782", 40);
    messages->clear();
    messages->script(Answer::No);
    n.Pratim().IDM = "12345678";
    EXPECT_FALSE(n.SaveNishum());
    ASSERT_EQ(messages->shown().size(), 2u);  // the question, then that nothing was saved
    EXPECT_EQ(messages->shown()[0].buttons, plat::sys::Buttons::YesNo);
    EXPECT_EQ(db().scalar("SELECT N150 FROM tblDetails WHERE IDM = '12345678'").toLong(), 30);
}

TEST_F(NishumTest, ARowWithOnlySomeColumnsOpens) {
    db().execute("INSERT INTO tblDetails (IDM, N150) VALUES ('555', 42)");
    n.OpenNishum("555");
    EXPECT_EQ(n.Yegia().N150, 42);
    EXPECT_TRUE(n.Pratim().BirthDateM.isNone());
    EXPECT_EQ(n.Pratim().LastNameM, "");
}

// The columns of the template are those the pages read and write.
TEST(YearlyTemplate, HoldsEveryStoredColumnOfThePages) {
    auto db = plat::db::Database::open(annual::testing::templateFile(2018), true);
    auto check = [&](const auto& table) {
        for (const auto& f : table.fields()) {
            if (f.stored == Stored::None) continue;
            const char* t = f.stored == Stored::Details ? "tblDetails" : "tblDetails1";
            EXPECT_TRUE(db.hasColumn(t, f.column)) << t << "." << f.column;
        }
    };
    check(Pratim::table());
    check(Yegia::table());
    check(Rechush::table());
    check(Pturot::table());
    check(Nikuim::table());
    check(Nekudot::table());
    check(Zikuim::table());
    check(Tashlumim::table());
    check(Klaliim::table());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM tblNames").toLong(), 0);  // the template is not listed
}

}  // namespace

namespace {

// Each year's program on a fresh copy of its own year's template.
struct YearFile {
    explicit YearFile(int y) : year(y) {
        dir = testsupport::freshTempFolder("yearly_test_");
        file = dir / yearlydb::FileName(year);
        std::filesystem::copy_file(annual::testing::templateFile(year), file);
    }
    ~YearFile() { std::filesystem::remove_all(dir); }
    std::unique_ptr<NishumInput> make() const {
        auto n = std::make_unique<NishumInput>(year);
        n->setDBName(file);
        return n;
    }
    int year;
    std::filesystem::path dir, file;
};

}  // namespace

TEST(ReturnSaves, ASaveOverAnotherScreensSaveAsksFirst) {
    for (const int year : {2019, 2018}) {
        SCOPED_TRACE(year);
        YearFile y(year);
        plat::sys::ScopedRecorder messages;
        const auto a = y.make();
        testsupport::saveOverAnotherScreensSave<NishumInput>(
            *a, [&] { return y.make(); }, *messages, y.file, "123456782",
            {{"tblDetails", "N158", [](NishumInput& n) -> int32_t& { return n.Yegia().N158; }},
             {"tblDetails1", "N067", [](NishumInput& n) -> int32_t& { return n.Rechush().N067; }}});
    }
}

TEST(ReturnSaves, NumbersThatBeginOneAnotherAreTwoReturns) {
    for (const int year : {2019, 2018}) {
        SCOPED_TRACE(year);
        YearFile y(year);
        plat::sys::ScopedRecorder messages;
        testsupport::numbersThatBeginOneAnotherAreTwoReturns<NishumInput>([&] { return y.make(); }, *messages, y.file);
    }
}

TEST(ReturnSaves, TheTemplateIsReplacedOnlyUnderItsOwnKey) {
    for (const int year : {2019, 2018}) {
        SCOPED_TRACE(year);
        YearFile y(year);
        plat::sys::ScopedRecorder messages;
        const auto n = y.make();
        testsupport::templateKeyOnlyAsSpelt<NishumInput>(*n, [&] { return y.make(); }, *messages, y.file);
    }
}

// A yearly file that lost its template row: opening the template names the
// empty return that is missing, opening a return names its number; each on
// the file, as the error that ends the open.
TEST(ReturnOpens, AMissingRowIsNamedAsTheOneAskedFor) {
    for (const int year : {2019, 2018}) {
        YearFile y(year);
        {
            auto db = plat::db::Database::open(y.file);
            for (const char* table : {"tblDetails", "tblDetails1"})
                if (db.hasTable(table))
                    db.execute(std::string("DELETE FROM ") + table + " WHERE IDM = ?",
                               {plat::Variant(std::string(yearlydb::kTemplateId))});
        }
        const std::string file = y.file.filename().string();
        const struct {
            const char* id;
            std::string named;
        } cases[] = {
            {"NewInit", file + ": חסר הדו\"ח הריק (NewInit)"},
            {"123456782", file + ": הדו\"ח של ת.ז. 123456782 לא נמצא"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(file + ", " + c.id);
            plat::sys::ScopedRecorder messages;
            const auto n = y.make();
            try {
                n->OpenNishum(c.id);
                ADD_FAILURE() << "opened";
            } catch (const plat::NumberedError& e) {
                EXPECT_EQ(e.number(), 3021);
                EXPECT_EQ(e.description(), c.named);
            }
            EXPECT_TRUE(messages->shown().empty());
        }
    }
}
