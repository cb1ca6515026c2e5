// The main window: start-up, the two modes and their keys, computing, the way
// out, and the tools that start other programs or change the shared tables.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "annual/calc/Program.h"
#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/ui/FieldChecks.h"
#include "annual/results/pages/NishumOutput.h"
#include "main_fixture.h"
#include "platform/db/db.h"
#include "platform/sys/path_text.h"
#include "tests/support/full_disk.h"
#include "tests/support/save_question.h"
#include "tests/support/tables_server.h"

namespace mainwin_test {
namespace {

using plat::sys::Answer;
using plat::sys::Buttons;
using plat::sys::Icon;

bool editing(annual::MDIMain& w) {
    const bool e = w.isShown("mnuCalc");
    // The two menus of each mode show together.
    EXPECT_EQ(w.isShown("mnuDetails"), e);
    EXPECT_EQ(w.isShown("mnuCalcScreens"), !e);
    EXPECT_EQ(w.isShown("mnuEdit"), !e);
    return e;
}

TEST_F(MainWindowTest, StartsEditingPageOneOfTheTemplateReturn) {
    EXPECT_TRUE(editing(w()));
    EXPECT_EQ(caption(), "ג.ט.ק. 2019");
    EXPECT_EQ(w().input().CurrentPage(), 1);
    EXPECT_TRUE(w().input().Pratim().isShown());
    EXPECT_EQ(w().input().Pratim().IDM, "");  // the template's key is not the return's
    EXPECT_EQ(annual::program().gDBName, "D2019.VLX");
    EXPECT_EQ(annual::program().gNishumInput, &w().input());
    EXPECT_TRUE(shown().empty());
}

TEST_F(MainWindowTest, ResultKeysActOnlyInResultModeAndF2GoesThereAndBack) {
    for (Qt::Key k : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
        key(k);
        EXPECT_TRUE(editing(w())) << k;
        EXPECT_TRUE(w().input().Pratim().isShown()) << k;
    }

    key(Qt::Key_F2);
    ASSERT_FALSE(editing(w()));
    EXPECT_EQ(w().output().CurrentPage(), 1);
    EXPECT_FALSE(w().input().Pratim().isShown());
    EXPECT_NE(caption().find("חישוב"), std::string::npos);  // the computation names its mode
    EXPECT_TRUE(shown().empty());

    struct Case {
        Qt::Key key;
        int page;
    };
    for (const Case& c : {Case{Qt::Key_F3, 2}, Case{Qt::Key_F8, 7}, Case{Qt::Key_F5, 4}}) {
        key(c.key);
        EXPECT_EQ(w().output().CurrentPage(), c.page) << c.key;
    }

    key(Qt::Key_F2);  // on a result page: back to editing, the same input page
    EXPECT_TRUE(editing(w()));
    EXPECT_TRUE(w().input().Pratim().isShown());
    EXPECT_EQ(caption(), "ג.ט.ק. 2019 -  ");

    key(Qt::Key_F11);
    EXPECT_FALSE(editing(w()));
    EXPECT_EQ(w().output().CurrentPage(), 8);
}

TEST_F(MainWindowTest, ABadValueOnThePageIsNotComputed) {
    setPageText("BirthDateM", "31/02/2019");
    auto* form = w().input().Pratim().form();
    form->setFocus("BirthDateM");
    settle();
    key(Qt::Key_F2);
    EXPECT_TRUE(editing(w()));
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().text, "תאריך לא חוקי");
    EXPECT_EQ(w().input().Pratim().BirthDateM, plat::Date{});
}

TEST_F(MainWindowTest, AComputationThatFailsIsReportedAndLeavesTheResultsCleared) {
    w().input().Yegia().N150 = 100000;
    key(Qt::Key_F2);
    ASSERT_FALSE(editing(w()));
    ASSERT_NE(w().output().Main().MasLetashlumTTL, 0);
    key(Qt::Key_F2);
    ASSERT_TRUE(editing(w()));

    rec().clear();
    w().input().Yegia().N150 = 2147483647;
    w().input().Yegia().N250 = 2147483647;
    key(Qt::Key_F2);
    EXPECT_TRUE(editing(w()));
    EXPECT_TRUE(w().input().Pratim().isShown());
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].icon, Icon::Critical);
    EXPECT_NE(shown()[0].text.find("6"), std::string::npos) << shown()[0].text;
    EXPECT_EQ(w().output().Main().MasLetashlumTTL, 0);
    EXPECT_EQ(w().input().Yegia().N150, 2147483647);  // the figures as typed
}

TEST_F(MainWindowTest, TheWayOutSavesFirstAndEndsOnlyAfterASaveOrOnNo) {
    struct Case {
        Answer answer;
        const char* id;
        bool ends;
        const char* lastMessage;
    };
    const Case cases[] = {
        {Answer::Cancel, "123456782", false, nullptr},
        {Answer::Yes, "", false, "לא ניתן לשמור ללא מספר ת.ז.\nנא להזין ת.ז. ולשמור לאחר מכן"},
        {Answer::Yes, "123456782", true, "הדו\"ח נשמר בהצלחה"},
        {Answer::No, "", true, nullptr},
    };
    for (const Case& c : cases) {
        startWindow();
        rec().clear();
        setPageText("IDM", c.id);
        rec().script(c.answer);
        w().close();  // the window's close box
        settle();
        ASSERT_FALSE(shown().empty());
        const auto& q = shown().front();
        EXPECT_EQ(q.title, "סולרן - יציאה");
        EXPECT_EQ(q.buttons, Buttons::YesNoCancel);
        EXPECT_EQ(q.icon, Icon::Information);
        EXPECT_EQ(q.text,
                  "האם לשמור את הדו\"ח שבעריכה ?\r\n\r\nלחץ 'כן' לשמירה, 'לא' ליציאה ללא שמירה,\r\n'ביטול' לחזור למסך");
        EXPECT_EQ(w().ended(), c.ends) << c.id;
        EXPECT_EQ(w().isVisible(), !c.ends) << c.id;
        if (c.lastMessage)
            EXPECT_EQ(shown().back().text, c.lastMessage);
        else
            EXPECT_EQ(shown().size(), 1u);
    }
    // The exit entry asks the same.
    startWindow();
    rec().clear();
    rec().script(Answer::No);
    trigger("mnuVarnelExit");
    EXPECT_TRUE(w().ended());
}

TEST_F(MainWindowTest, TheFormProgramStartsFromItsFolderWithTheIdentityNumber) {
    setPageText("IDM", "123456782");
    trigger("mnuToolsFemtar");
    ASSERT_EQ(launcher_->started.size(), 1u);
    EXPECT_EQ(launcher_->started[0].program, "Femtar11");
    EXPECT_EQ(launcher_->started[0].args, std::vector<std::string>{"123456782"});
    EXPECT_TRUE(fs::equivalent(launcher_->started[0].workdir, family_ / "FemtarME"));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), program_));  // this program's folder stays
    EXPECT_TRUE(shown().empty());

    setPageText("IDM", "");
    trigger("mnuToolsFemtar");
    ASSERT_EQ(launcher_->started.size(), 2u);
    EXPECT_TRUE(launcher_->started[1].args.empty());

    const char* failure = "בעיה בהפעלת טופס 6111.\nניתן לפנות לתמיכה";
    launcher_->startResult = false;  // the program does not start
    trigger("mnuToolsFemtar");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, failure);
    EXPECT_EQ(shown()[0].title, "טופס 6111");
    EXPECT_EQ(shown()[0].icon, Icon::Warning);

    launcher_->startResult = true;
    // The program not installed: the folder without it (as a family folder
    // laid out for the annual program alone was), its link to a program
    // that is gone, no folder. Nothing is started, and the user is told what
    // is missing and the command that installs it.
    const fs::path femtar = family_ / "FemtarME";
    const std::string family = fs::current_path().parent_path().string();
    const std::string missing = "טופס 6111 אינו מותקן בתיקיית התוכנות: התוכנית Femtar11 לא נמצאה בתיקייה " +
                                plat::sys::isolatedPath(family + "/FemtarME") +
                                ".\nכדי להתקין אותו יש להריץ מתיקיית קוד המקור של התוכנות את הפקודה "
                                "\u2066./run Femtar10 " + family + "\u2069.";
    const struct {
        const char* what;
        std::function<void()> make;
    } notInstalled[] = {
        {"the folder without the program", [&] { fs::remove(femtar / "Femtar11"); }},
        {"a link to a program that is gone", [&] { fs::create_symlink(family_ / "gone" / "Femtar10", femtar / "Femtar11"); }},
        {"no folder", [&] { fs::remove_all(femtar); }},
    };
    for (const auto& c : notInstalled) {
        SCOPED_TRACE(c.what);
        c.make();
        rec().clear();
        trigger("mnuToolsFemtar");
        EXPECT_EQ(launcher_->started.size(), 3u);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, missing);
        EXPECT_EQ(shown()[0].title, "טופס 6111");
        EXPECT_EQ(shown()[0].icon, Icon::Warning);
    }
}

TEST_F(MainWindowTest, TheCalculatorEntryGoesAfterOneUseAndTheSiteOpensInTheBrowser) {
    trigger("mnuToolsCalc");
    EXPECT_FALSE(w().isShown("mnuToolsCalc"));
    EXPECT_TRUE(shown().empty());

    key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(launcher_->opened.size(), 1u);
    EXPECT_EQ(launcher_->opened[0], plat::ui::webAddress(taxreturn::mdlFunction::MakerSite()));
}

TEST_F(MainWindowTest, AFailedTablesUpdateSaysSoWithTheMonthStillInForce) {
    ::unsetenv("VARNEL_TABLES_URL");
    std::string lock;
    {
        auto db = plat::db::Database::open(family_ / "Madad.VLX");
        lock = db.scalar("SELECT LockMonth FROM LockMadad").toString();
    }
    const std::string month = lock.substr(4, 2) + "/" + lock.substr(0, 4);
    trigger("mnuUpdateTables");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "עדכון מדדים");
    EXPECT_EQ(shown()[0].icon, Icon::Warning);
    EXPECT_EQ(shown()[0].text.rfind("עדכון הטבלאות נכשל", 0), 0u) << shown()[0].text;
    EXPECT_NE(shown()[0].text.find("מעודכנות לחודש " + month), std::string::npos) << shown()[0].text;
}

// The tables update from the menu with the family folder on a full disk: the
// user is told the disk has no room, naming the tables file (not to look at
// the connection), and the tables stay as they were; once room is freed the
// same update installs the new tables.
TEST_F(MainWindowTest, ATablesUpdateOnAFullDiskSaysSoNamingTheTablesFileAndIsMadeOnceThereIsRoom) {
    const auto disk = familyOnASmallDisk("4m");
    if (!disk->mounted()) GTEST_SKIP() << disk->why();
    // New tables: those in force with a month more.
    const fs::path aside = testsupport::freshTempFolder("varnel-main-aside-");
    const fs::path fresh = aside / "new.vlx";
    fs::copy_file(family_ / "Madad.VLX", fresh);
    plat::db::Database::open(fresh).execute(
        "INSERT INTO Madad (Month, Basis51, Basis, Madad, Show_month, MEKADEM) VALUES ('209912', 0, '', 0, "
        "'12/2099', 0)");
    const auto bytes = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    testsupport::TinyHttpServer server(200, bytes(fresh));
    testsupport::ServerAddress at(server.address());

    disk->fill();
    const std::string before = bytes(family_ / "Madad.VLX");
    const std::set<std::string> names = disk->names();
    rec().clear();
    trigger("mnuUpdateTables");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].icon, Icon::Warning);
    EXPECT_NE(shown()[0].text.find("אין די מקום בדיסק"), std::string::npos) << shown()[0].text;
    EXPECT_NE(shown()[0].text.find("Madad.VLX"), std::string::npos) << shown()[0].text;
    EXPECT_EQ(shown()[0].text.find("חיבור"), std::string::npos) << shown()[0].text;
    EXPECT_TRUE(bytes(family_ / "Madad.VLX") == before);
    EXPECT_EQ(disk->names(), names) << "something was left in the family folder";

    disk->freeRoom();
    rec().clear();
    trigger("mnuUpdateTables");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].icon, Icon::Information) << shown()[0].text;
    EXPECT_EQ(plat::db::Database::open(family_ / "Madad.VLX", true)
                  .scalar("SELECT count(*) FROM Madad WHERE Month = '209912'")
                  .toLong(),
              1);
    closeWindow();
    fs::remove_all(aside);
}

TEST_F(MainWindowTest, ANewReturnGoesBackToEditingPageOneWhateverTheAnswer) {
    struct Case {
        Answer answer;
        const char* lastName;
    };
    for (const Case& c : {Case{Answer::No, "כהן"}, Case{Answer::Yes, ""}}) {
        startWindow();
        rec().clear();
        setPageText("LastNameM", "כהן");
        w().input().GoPage(3);
        key(Qt::Key_F2);
        ASSERT_FALSE(editing(w()));
        rec().script(c.answer);
        key(Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(editing(w()));
        EXPECT_EQ(w().input().CurrentPage(), 1);
        EXPECT_TRUE(w().input().Pratim().isShown());
        ASSERT_FALSE(shown().empty());
        EXPECT_EQ(shown().back().title, "פתיחת דו\"ח חדש");
        EXPECT_EQ(w().input().Pratim().LastNameM, c.lastName);
    }
}

// Varnel19 and Varnel18: the return on the screen saved, another connection
// then stores another last name for it. The screen's Ctrl+S asks; Enter (No)
// leaves the other's name stored and says so, page 1 keeping the screen's;
// Yes stores the screen's return. The list of another copy then deletes the
// return: Ctrl+S asks before storing it again, and No leaves it deleted.
TEST_F(MainWindowTest, ASaveOverAReturnChangedOrDeletedSinceTheScreenReadItAsksAndSaysWhatNoLeft) {
    for (const annual::YearValues* year : {&annual::yearValues2019(), &annual::yearValues2018()}) {
        k_ = annual::ConstVarnel(*year);
        const std::string file = "D" + std::to_string(k_.YEARVARNEL()) + ".VLX";
        SCOPED_TRACE(file);
        if (!fs::exists(program_ / file)) fs::copy_file(shippedData() / (file + ".ZRV"), program_ / file);
        startWindow();
        setPageText("IDM", "123456782");
        setPageText("LastNameM", "כהן");
        ASSERT_TRUE(w().input().SaveNishum());
        testsupport::expectSaveQuestion(
            testsupport::returnOnScreen(&w(), w().input(), (program_ / file).string(), "123456782"));
    }
}

// A save of a return with the family folder on a full disk: the
// message names the yearly file with the family's words for a full disk, the
// file is as it was; once room is freed the same save is made.
TEST_F(MainWindowTest, ASaveOnAFullDiskNamesTheYearlyFileAndIsMadeOnceThereIsRoom) {
    const auto disk = familyOnASmallDisk("4m");
    if (!disk->mounted()) GTEST_SKIP() << disk->why();
    setPageText("IDM", "123456782");
    setPageText("LastNameM", "כהן");
    ASSERT_TRUE(w().input().SaveNishum());
    const auto bytes = [&] {
        std::ifstream in(yearlyDb(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto stored = [&] {
        return plat::db::Database::open(yearlyDb(), true)
            .scalar("SELECT LastNameM FROM tblDetails WHERE IDM = '123456782'")
            .toString();
    };
    disk->fill();
    const std::string before = bytes();
    setPageText("LastNameM", "לוי");
    rec().clear();
    EXPECT_FALSE(w().input().SaveNishum());
    ASSERT_FALSE(shown().empty());
    const std::string told = shown().back().text;
    EXPECT_NE(told.find("אין די מקום בדיסק"), std::string::npos) << told;
    EXPECT_NE(told.find("D2019.VLX"), std::string::npos) << told;
    EXPECT_TRUE(bytes() == before);

    disk->freeRoom();
    rec().clear();
    EXPECT_TRUE(w().input().SaveNishum());
    EXPECT_EQ(stored(), "לוי");
}

}  // namespace
}  // namespace mainwin_test
