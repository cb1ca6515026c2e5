// The multi-year edition's windows: the start screen and its choice of year,
// and the main window with the nine page forms of each year.
#include <gtest/gtest.h>

#include <QAction>
#include <QRect>
#include <cctype>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <array>
#include <fstream>
#include <functional>
#include <set>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/YearConstants.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "platform/sys/messages.h"
#include "platform/ui/form.h"
#include "platform/ui/launcher.h"
#include "taxreturn/ui/InputForms.h"
#include "platform/sys/errors.h"
#include "tests/support/foreign_files.h"
#include "tests/support/stray_journals.h"
#include "tests/support/qt_app.h"
#include "tests/support/save_question.h"
#include "tests/support/start_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/multiyear_frame_ui/family_fixture.h"
#include "platform/sys/path_text.h"

namespace multiyear {
namespace {

namespace fs = std::filesystem;

using uitest::Family;
using uitest::shipped;

TEST(YearChoiceTest, EachYearTextStartsItsYear) {
    struct Case {
        const char* text;
        YearChoice::Kind kind;
        int year;
        const char* program;
    };
    const Case cases[] = {
        {"1999", YearChoice::Kind::Here, 1999, ""},   {"2003", YearChoice::Kind::Here, 2003, ""},
        {"2004", YearChoice::Kind::Later, 2004, "Varnel04"}, {"2019", YearChoice::Kind::Later, 2019, "Varnel19"},
        {"", YearChoice::Kind::None, 0, ""},           {"2020", YearChoice::Kind::None, 0, ""},
    };
    for (const Case& c : cases) {
        const YearChoice y = chooseYear(c.text);
        EXPECT_EQ(y.kind, c.kind) << c.text;
        EXPECT_EQ(y.year, c.year) << c.text;
        EXPECT_EQ(y.program, c.program) << c.text;
    }
    startYearHere(chooseYear("1999"));
    EXPECT_EQ(gDBName, "VARNEL.VLX");
    EXPECT_EQ(gIConst->YEARVARNEL(), 1999);
    startYearHere(chooseYear("2002"));
    EXPECT_EQ(gDBName, "D2002.VLX");
    EXPECT_EQ(gIConst->NEKUDA(), 2040);
}

TEST_F(Family, TheStartScreenListsTheYearsAndCloses) {
    frmWelcome w(prog);
    w.Form_Load();
    w.Form_Activate();
    ASSERT_GE(w.cmbYear->count(), 5);
    EXPECT_EQ(w.cmbYear->itemText(0).toStdString(), w.cmbYear->currentText().toStdString());
    EXPECT_EQ(w.lblUserName->text().toStdString(), "בודק");
    w.show();
    // The arrow keys change the year and the screen stays.
    const int at = w.cmbYear->findText("2003");
    ASSERT_GE(at, 0);
    w.cmbYear->setCurrentIndex(at);
    QTest::keyClick(w.cmbYear, Qt::Key_Down);
    EXPECT_TRUE(w.isVisible());
    w.cmbYear->setCurrentIndex(at);
    // The close box starts the year shown.
    w.close();
    EXPECT_EQ(w.choice().kind, YearChoice::Kind::Here);
    EXPECT_EQ(w.choice().year, 2003);
}

// The start screen has its size of 9000 x 6405 twips and the maker's initials
// at 150 points bold; every control shows whole inside it, with the maker's
// site or without.
TEST_F(Family, TheStartScreenHasItsSizeAndShowsEveryControlWhole) {
    frmWelcome w(prog);
    w.Form_Load();
    w.Form_Activate();
    EXPECT_EQ(testsupport::startScreenFaults(w), std::vector<std::string>{});
}

TEST_F(Family, ACharacterKeyClosesTheScreenWithTheYearShown) {
    frmWelcome w(prog);
    w.Form_Activate();
    w.show();
    const int at = w.cmbYear->findText("2000");
    ASSERT_GE(at, 0);
    w.cmbYear->setCurrentIndex(at);
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.choice().year, 2000);
}

TEST_F(Family, TheMainWindowShowsEveryPageOfEveryYear) {
    for (int year = 1999; year <= 2003; ++year) {
        SCOPED_TRACE(year);
        startYearHere(chooseYear(std::to_string(year)));
        taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
        ASSERT_NO_THROW(window.Load());
        window.show();
        EXPECT_EQ(window.windowTitle().toStdString(), "ג.ט.ק. " + std::to_string(year));
        auto& n = *gNishumInput;
        EXPECT_TRUE(n.Nekudot().N020);
        for (int p = 1; p <= 9; ++p) {
            ASSERT_TRUE(n.GoPage(p)) << p;
            ASSERT_TRUE(n.Page(p).isShown()) << p;
        }
        // The computation's commands are there for every year.
        for (QAction* a : window.findChildren<QAction*>()) {
            if (a->objectName() == "mnuCalcVarnel" || a->objectName() == "mnuCalcBL") {
                EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
            }
        }
    }
}

// Starts `year` in `prog` with the database that `make` puts in its place:
// the start is refused, and the folder is left as it was. What the program
// shows before it ends.
std::string refusedYear(const fs::path& prog, int year,
                        const std::function<void(const fs::path&, const testsupport::OwnFile&)>& make) {
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(prog / (DBName(year) + s));
    make(prog / DBName(year), {shipped() / (DBName(year) + ".ZRV"), "tblDetails"});
    const auto before = testsupport::folderBytes(prog);
    startYearHere(chooseYear(std::to_string(year)));
    std::string text;
    {
        taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
        try {
            window.Load();
            ADD_FAILURE() << "the start went on";
        } catch (const std::exception& e) {
            text = taxreturn::runTimeErrorText(e);
        }
    }
    testsupport::expectFolderAsBefore(prog, before);
    return text;
}

// A year of this program whose database is not the program's own: the start
// is refused in Hebrew, naming the file, and the file and its folder are left
// as they were.
TEST_F(Family, AYearWhoseFileIsNotTheProgramsOwnIsRefusedAsItStands) {
    for (int year = 1999; year <= 2003; ++year) {
        for (const auto& foreign : testsupport::foreignFiles()) {
            SCOPED_TRACE(std::to_string(year) + ": " + foreign.name);
            const std::string text = refusedYear(prog, year, foreign.make);
            EXPECT_NE(text.find(DBName(year) + ": "), std::string::npos) << text;
            EXPECT_FALSE(plat::sys::hasLatinWord(testsupport::withoutNames(text, DBName(year)))) << text;
        }
    }
}

// A year's file that lacks a table or a column of the layout, or is damaged:
// the message shown names the file and what it lacks.
TEST_F(Family, ARefusalNamesTheYearsFileAndWhatItLacks) {
    for (int year : {1999, 2003}) {
        for (const auto& faulty :
             testsupport::faultyFiles({shipped() / (DBName(year) + ".ZRV"), "tblDetails"}, "tblDetails", "N150")) {
            SCOPED_TRACE(std::to_string(year) + ": " + faulty.name);
            const std::string text = refusedYear(
                prog, year, [&](const fs::path& file, const testsupport::OwnFile&) { faulty.make(file); });
            EXPECT_NE(text.find(DBName(year) + ": " + faulty.named), std::string::npos) << text;
        }
    }
}

// A year's own database, and beside it another database's log, or each kind
// of journal: the file's own journal (a save cut short) is rolled back and the
// start goes on with every return; any other is named and the start refused,
// the file, the log and the folder left as they were; a log's shared memory
// that no open reads is left alone.
TEST_F(Family, OnlyTheYearsOwnJournalIsPlayedAndAnyOtherLogIsNamed) {
    const int year = 2002;
    const testsupport::OwnFile own{shipped() / (DBName(year) + ".ZRV"), "tblDetails"};
    std::vector<testsupport::JournalCase> cases = testsupport::journalCases();
    cases.push_back({"another database's log",
                     [](const fs::path& file, const testsupport::OwnFile&) { testsupport::putAStrayLog(file); },
                     testsupport::JournalCase::Refused, "-wal"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = prog / DBName(year);
        fs::path beside = file.string() + c.suffix;
        fs::remove(file.string() + "-journal");
        const auto make = [&](const fs::path& f, const testsupport::OwnFile& o) {
            fs::copy_file(o.templateFile, f);
            c.make(f, o);
            beside = testsupport::besideFile(f, c.suffix);
        };
        if (c.outcome == testsupport::JournalCase::Refused) {
            const std::string text = refusedYear(prog, year, make);
            // The year's file is named by its name in the program's folder; a
            // journal beside a file a link leads to, by where it lies.
            EXPECT_NE(text.find(fs::is_symlink(file) ? beside.string() : beside.filename().string()), std::string::npos)
                << text;
            continue;
        }
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(file.string() + s);
        make(file, own);
        const std::string besideBytes = testsupport::bytesOfFile(beside);
        startYearHere(chooseYear(std::to_string(year)));
        {
            const auto around = testsupport::surroundings(c);
            taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
            EXPECT_NO_THROW(window.Load());
        }
        auto d = plat::db::Database::openForReading(file);
        EXPECT_EQ(d.scalar("SELECT count(*) FROM tblDetails").toLong(),
                  plat::db::Database::openAsItStands(own.templateFile).scalar("SELECT count(*) FROM tblDetails").toLong());
        EXPECT_FALSE(d.hasTable("cut_short"));
        if (c.outcome == testsupport::JournalCase::RolledBack)
            EXPECT_FALSE(fs::exists(beside));
        else
            EXPECT_TRUE(testsupport::bytesOfFile(beside) == besideBytes);
    }
    for (const char* s : {"-journal", "-shm"}) fs::remove(prog / (DBName(year) + s));
}

TEST_F(Family, ARowOfTheYearIsShownAndSavedThroughItsForm) {
    startYearHere(chooseYear("2003"));
    taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
    window.Load();
    auto& n = *gNishumInput;
    n.GoPage(5);
    lib::PageForm* f = n.Page(5).form();
    ASSERT_NE(f, nullptr);
    f->setText("N011", "1,500");
    n.GoPage(1);
    EXPECT_EQ(n.Nikuim().N011, 1500);
    // Page 1 is on screen: the identity number is typed there.
    n.Page(1).form()->setText("IDM", " 31 ");
    ASSERT_TRUE(n.SaveNishum());
    NishumInput other;
    ASSERT_TRUE(other.OpenReturn("31"));
    EXPECT_EQ(other.Nikuim().N011, 1500);
}

}  // namespace
}  // namespace multiyear

namespace multiyear {
namespace {

// The checks on leaving a box close no window and keep the focus in the box.
TEST_F(Family, FieldChecksOfTheCreditPointsPage) {
    startYearHere(chooseYear("2001"));
    taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
    window.Load();
    window.show();
    auto& n = *gNishumInput;
    n.GoPage(6);
    lib::PageForm* f = n.Page(6).form();
    ASSERT_NE(f, nullptr);
    struct Case {
        const char* box;
        const char* text;
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {"N127", "40000", false, "מספר לא חוקי"}, {"N127", "12.5", false, "מספר לא חוקי"},
        {"N127", "12", true, ""},                 {"N023", "1.5", true, ""},
        {"N029Rate", "12a", false, "שיעור לא חוקי (מ 0 עד 100)"}, {"OleDateM", "31/02/2001", false, "תאריך לא חוקי"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        (*rec)->clear();
        f->setText(c.box, c.text);
        f->setFocus(c.box);
        EXPECT_EQ(f->runFocusedCheck(), c.ok);
        if (!c.ok) {
            ASSERT_FALSE((*rec)->shown().empty());
            EXPECT_EQ((*rec)->shown().back().text, c.message);
        }
        f->setText(c.box, "");
    }
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace multiyear

namespace multiyear {
namespace {

// The names of the boxes that take the focus, in the form's tab order.
std::vector<std::string> focusOrder(const taxreturn::InputForm& f) {
    std::vector<std::string> names;
    for (QWidget* w : f.tabOrder())
        if (w->isVisibleTo(&f) && w->focusPolicy() != Qt::NoFocus) names.push_back(f.nameOf(w));
    return names;
}

std::vector<std::string> without(std::vector<std::string> all, const std::set<std::string>& hidden) {
    std::erase_if(all, [&](const std::string& n) { return hidden.contains(n); });
    return all;
}

// The main window of the return of `year`, as the start screen opens it, shown.
std::unique_ptr<taxreturn::MDIMain> openYear(int year) {
    startYearHere(chooseYear(std::to_string(year)));
    auto window = std::make_unique<taxreturn::MDIMain>(std::make_unique<YaldorProgram>(), gDBName);
    window->Load();
    window->show();
    return window;
}

taxreturn::InputForm* shownForm(NishumInput& n, int page) {
    EXPECT_TRUE(n.GoPage(page));
    auto* pf = dynamic_cast<taxreturn::QtPageForm*>(n.Page(page).form());
    return pf ? pf->form() : nullptr;
}

// Page 3: down the couple's column to item 23's rate and amount, then down each
// spouse's column to its item-23 amount; the boxes of the other years' items
// are passed over. Item 15's caption is two lines high, item 23's ends in "%".
TEST_F(Family, ThePropertyIncomePageTabsDownEachColumnToItem23) {
    const std::vector<std::string> all{
        "N059", "N159", "N367", "N167", "N165", "N065", "N061", "N074", "N060", "N055", "N053", "N076",
        "N078", "N222", "N225", "N227", "AcheretRate", "Acheret", "N201", "N202", "N204", "N205", "N215", "N210",
        "N214", "N208", "N211", "N212", "N213", "N216", "N217", "AcheretM", "N301", "N302", "N304", "N305",
        "N315", "N310", "N314", "N308", "N311", "N312", "N313", "N316", "N317", "AcheretF"};
    const std::set<std::string> only2003{"N074", "N208", "N308", "N076", "N216", "N316",
                                         "N078", "N217", "N317", "N222", "N225", "N227"};
    for (int year : {2002, 2003}) {
        SCOPED_TRACE(year);
        const auto window = openYear(year);
        auto* f = shownForm(*gNishumInput, 3);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(focusOrder(*f), without(all, year >= 2003 ? std::set<std::string>{"N165", "N215", "N315"} : only2003));
        EXPECT_EQ(f->label("lblDet(8)")->text().toStdString(),
                  "15. ריבית ניירות ערך" + std::string(25, ' ') + "ודיבידנד מפעל מאושר (15%) :");
        EXPECT_EQ(f->label("lblDet(8)")->geometry(), QRect(6360 / 15, 3050 / 15, 2475 / 15, 495 / 15));
        EXPECT_EQ(f->label("lblDet(15)")->text().toStdString(), "23. אחרת בשיעור מס מוגבל %");
    }
}

// Page 4: down the both-spouses column first, then each spouse's, then parts ז
// and ח, then part ט; and its four rules, the upright one between the parts.
TEST_F(Family, TheExemptIncomePageTabOrderAndItsRules) {
    const std::vector<std::string> all{"N054", "N056", "Reali", "Infla", "N256", "N254", "RealiM", "InflaM",
                                       "N354", "RealiF", "InflaF", "N290", "N109", "Kizva", "Dira", "Niar",
                                       "AcherotText", "Acherot", "N293", "N097", "N195", "N279", "N079", "N179",
                                       "N166", "N160", "N299", "N095"};
    for (int year : {2002, 2003}) {
        SCOPED_TRACE(year);
        const auto window = openYear(year);
        auto* f = shownForm(*gNishumInput, 4);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(focusOrder(*f), without(all, year >= 2003 ? std::set<std::string>{}
                                                            : std::set<std::string>{"N256", "N290", "N160", "N299"}));
        // The rules in twips, from the left edge: (x1, y1) to (x2, y2).
        std::set<std::array<int, 4>> rules;
        for (QWidget* w : f->findChildren<QWidget*>())
            if (const auto* r = dynamic_cast<plat::ui::RuleLine*>(w))
                rules.insert({r->from().x() * 15, r->from().y() * 15, r->to().x() * 15, r->to().y() * 15});
        const auto px = [](int twips) { return (twips + 7) / 15 * 15; };  // to the nearest pixel
        EXPECT_EQ(rules, (std::set<std::array<int, 4>>{{px(120), px(100), px(8880), px(100)},
                                                      {px(120), px(2200), px(8880), px(2200)},
                                                      {px(4680), px(3200), px(8880), px(3200)},
                                                      {px(4680), px(2200), px(4680), px(6000)}}));
    }
}

// A return of 2003 on the screen saved, another connection then stores
// another last name for it. The screen's Ctrl+S asks; Enter (No) leaves the
// other's name stored and says so, page 1 keeping the screen's; Yes stores
// the screen's return. The list of another copy then deletes the return:
// Ctrl+S asks before storing it again, and No leaves it deleted.
TEST_F(Family, ASaveOverAReturnChangedOrDeletedSinceTheScreenReadItAsksAndSaysWhatNoLeft) {
    const auto window = openYear(2003);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    NishumInput& n = *gNishumInput;
    ASSERT_EQ(n.CurrentPage(), 1);
    n.Page(1).form()->setText("IDM", "123456782");
    n.Page(1).form()->setText("LastNameM", "כהן");
    ASSERT_TRUE(n.SaveNishum());
    testsupport::expectSaveQuestion(
        testsupport::returnOnScreen(window.get(), n, (fs::current_path() / gDBName).string(), "123456782"));
}

// A year's file under two spellings of its name: the start names both and
// the one the program works in, and goes on with that one.
TEST_F(Family, TwoSpellingsOfTheYearsFileAreNamedAtTheStart) {
    for (int year : {1999, 2003}) {
        SCOPED_TRACE(year);
        std::string lower = DBName(year);
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        fs::copy_file(prog / DBName(year), prog / lower);
        startYearHere(chooseYear(std::to_string(year)));
        (*rec)->clear();
        {
            taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
            EXPECT_NO_THROW(window.Load());
        }
        ASSERT_EQ((*rec)->shown().size(), 1u);
        EXPECT_EQ((*rec)->last().icon, plat::sys::Icon::Warning);
        const std::string& text = (*rec)->last().text;
        EXPECT_NE(text.find(plat::sys::isolatedPath(DBName(year)) + "\n" + plat::sys::isolatedPath(lower) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("התוכנה משתמשת בקובץ " + plat::sys::isolatedPath(DBName(year)) + "."), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace multiyear
