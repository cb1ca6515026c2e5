// The multi-year edition's windows: the start screen and its choice of year,
// and the main window with the nine page forms of each year.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/YearConstants.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "platform/sys/messages.h"
#include "platform/ui/launcher.h"
#include "taxreturn/ui/InputForms.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace multiyear {
namespace {

namespace fs = std::filesystem;

fs::path shipped() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

// A family folder with the shared tables and the databases of 1999 to 2003,
// the program's folder current.
struct Family : ::testing::Test {
    void SetUp() override {
        testsupport::ensureApp();
        programSettings();
        dir = testsupport::freshTempFolder("yaldor-ui-");
        prog = dir / "Varnel";
        fs::create_directories(prog);
        fs::copy_file(shipped() / "Madad.VLX", dir / "Madad.VLX");
        for (int y = 1999; y <= 2003; ++y) fs::copy_file(shipped() / (DBName(y) + ".ZRV"), prog / DBName(y));
        before = fs::current_path();
        fs::current_path(prog);
        rec = std::make_unique<plat::sys::ScopedRecorder>();
        launcher = std::make_shared<plat::ui::RecordingLauncher>();
        previousLauncher = plat::ui::setLauncher(launcher);
        // The user's name is kept, so no name dialog opens.
        std::ofstream(dir / "USERZRVW.NAM") << "בודק\n";
    }
    void TearDown() override {
        plat::ui::setLauncher(previousLauncher);
        rec.reset();
        fs::current_path(before);
        fs::remove_all(dir);
        gDBName.clear();
    }
    fs::path dir, prog, before;
    std::unique_ptr<plat::sys::ScopedRecorder> rec;
    std::shared_ptr<plat::ui::RecordingLauncher> launcher;
    std::shared_ptr<plat::ui::Launcher> previousLauncher;
};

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
        {"N029Rate", "12a", false, "סכום לא חוקי"}, {"OleDateM", "31/02/2001", false, "תאריך לא חוקי"},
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
