/*
 * Tests the start screen, the main window and the deal list, each in a fresh temporary folder that
 * holds its own copy of the deal template. The Window fixture makes that copy in SetUp and removes
 * the folder in TearDown. Its ScopedRecorder holds scripted answers to the program's questions and
 * records each message shown, so the tests can check titles and texts. Main adds a prepared deal
 * database and a loaded MDIMain on top of that folder. When QUBRIN_EXE is defined, one more test
 * lays out a family folder and runs the built program as a separate process.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>
#include <fstream>

#include "betterment/deal/pages/DealList.h"
#include "betterment/deal/pages/ShevDb.h"
#include "betterment/ui/MDIMain.h"
#include "betterment/ui/frmIskaList.h"
#include "betterment/ui/frmWelcome.h"
#include "platform/sys/messages.h"
#include "tests/support/qt_app.h"
#include "tests/support/start_screen.h"
#include "tests/support/temp_folder.h"

namespace betterment {
namespace {

namespace fs = std::filesystem;
using plat::sys::Answer;

// Uses VARNEL_TEST_DATA only when it is set and non-empty; otherwise the build's default folder.
fs::path familyOut() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

struct Window : ::testing::Test, testsupport::AppFirst {
    fs::path dir = testsupport::freshTempFolder("qubrin_");
    plat::sys::ScopedRecorder rec;
    // Each test gets its own copy of the template, so nothing a test writes reaches the shared
    // test data.
    void SetUp() override { fs::copy_file(familyOut() / kDealTemplateName, dir / kDealTemplateName); }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(Window, StartScreenPreparesTheDatabaseBeforeClosing) {
    frmWelcome w(dir);
    w.detTimer->stop();  // a close before the first tick
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_TRUE(w.prepared());
    EXPECT_TRUE(fs::exists(dir / "Shevach.VLX"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The start screen has its size of 9000 x 6405 twips and the maker's initials
// at 150 points bold; every control shows whole inside it, with the maker's
// site or without.
TEST_F(Window, StartScreenHasItsSizeAndShowsEveryControlWhole) {
    frmWelcome w(dir);
    w.detTimer->stop();
    w.Form_Load();
    EXPECT_EQ(testsupport::startScreenFaults(w), std::vector<std::string>{});
}

struct Main : Window {
    std::unique_ptr<MDIMain> w;
    void SetUp() override {
        Window::SetUp();
        PrepareDealDatabase(dir);
        w = std::make_unique<MDIMain>(dir);
        w->Form_Load();
    }
    void TearDown() override {
        // The window goes first, so it is destroyed before Window::TearDown removes the folder
        // under it.
        w.reset();
        Window::TearDown();
    }
};

TEST_F(Main, CancelOnTheNewDealQuestionKeepsTheDeal) {
    w->input().IS2().S2_ISKA_NAME = "בעבודה";
    rec->script(Answer::Cancel);
    w->mnuNewIska_Click();
    EXPECT_EQ(w->input().IS2().S2_ISKA_NAME, "בעבודה");
    // No (don't save) lets the new deal replace the typed one, which empties the name.
    rec->script(Answer::No);
    w->mnuNewIska_Click();
    EXPECT_EQ(w->input().IS2().S2_ISKA_NAME, "");
}

TEST_F(Main, ClosingWithYesAndNoNumberStaysOpen) {
    testsupport::showActive(w.get());
    rec->script(Answer::Yes);
    // Yes tries to save, the save is refused because the deal has no number, and so the close is
    // refused too.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rec->last().text, "מספר עיסקה הוא שדה חובה, נא הזן נתון זה");
    rec->script(Answer::No);
    EXPECT_TRUE(w->close());
}

TEST_F(Main, ACheckThatFailsKeepsEditing) {
    w->tbTop_ButtonClick("CALC");
    EXPECT_EQ(rec->last().text, "נא להכניס תאריך מכירה");
    EXPECT_TRUE(w->isShown("mnuCalc"));
    EXPECT_EQ(w->button("CALC")->toolTip(), "חישוב");
    EXPECT_TRUE(w->button("S2")->isChecked());
    EXPECT_FALSE(w->button("P1")->isVisible());
}

TEST_F(Main, SavedDealIsListedOpenedAndDeleted) {
    w->input().IS2().S2_ISKA_ID = "7";
    w->input().IS2().S2_ISKA_NAME = "מגרש";
    ASSERT_TRUE(w->input().SaveIska());
    // Saving and then starting a new deal leaves deal 7 only in the database, for the list to find
    // and reopen.
    ASSERT_TRUE(w->input().NewIska());
    {
        frmIskaList list(w->input(), w.get());
        list.IDSort->setChecked(true);
        EXPECT_EQ(list.currentId(), "7");
        list.btnOpen_Click();
    }
    EXPECT_EQ(w->windowTitle().toStdString(),
              "ג.ט.ק. חישוב מס שבח " + std::to_string(ShevInput::CaptionYear()) + " - מגרש");
    frmIskaList list(w->input(), w.get());
    // No on the delete question keeps the row; the Yes that follows deletes it, which leaves the
    // list with no current deal.
    rec->script(Answer::No);
    list.btnDelete_Click();
    EXPECT_EQ(list.currentId(), "7");
    rec->script(Answer::Yes);
    list.btnDelete_Click();
    EXPECT_EQ(list.currentId(), "");
    EXPECT_EQ(rec->last().title, "גטק");
}

#ifdef QUBRIN_EXE
// The program on a family folder laid out as the run command lays it out.
TEST_F(Window, ProgramStartsOnANewDealInALaidOutFamily) {
    const fs::path family = dir / "family";
    ASSERT_EQ(QProcess::execute("bash", {LAYOUT_SCRIPT, BUILD_ROOT, QString::fromStdString(family.string())}), 0);
    { std::ofstream(family / "USERZRVW.NAM") << "בודק\n"; }
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString((family / "Shevach").string()));
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The program writes its window caption to this file, so the test can read it after the
    // process exits.
    env.insert("QUBRIN_CAPTION_FILE", QString::fromStdString((dir / "caption.txt").string()));
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString((family / "Shevach" / "Qubrin").string()), {});
    // Waits up to 30 seconds for the program to finish on the offscreen platform.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    QFile f(QString::fromStdString((dir / "caption.txt").string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(),
              "ג.ט.ק. חישוב מס שבח " + std::to_string(ShevInput::CaptionYear()));
    EXPECT_TRUE(fs::exists(family / "Shevach" / "Shevach.VLX"));
}
#endif

}  // namespace
}  // namespace betterment
