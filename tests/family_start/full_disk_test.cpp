// Every file a program of the family writes whole through a work file, on a
// disk with no room left: what the user is told is the family's one text for
// a full disk, naming the file the user looks for (the one written, never its
// template or its work file) once, and nothing is left on the disk. The
// screens and starts that write them, as the user meets them; and Qubrin's
// repair whose copy fits and whose write into the file does not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/ui/frmWelcome.h"
#include "form6111/core/cDB.h"
#include "form6111/core/mdlFemtar.h"
#include "lib/InputPage.h"
#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/mdlScrMain.h"
#include "lib/ui/TextScreens.h"
#include "multiyear/yeardb/YearDatabases.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"
#include "platform/db/db.h"
#include "tests/support/full_disk.h"
#include "tests/support/qt_app.h"
#include "tests/support/stray_journals.h"

namespace {

namespace fs = std::filesystem;

fs::path shippedFolder() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// What the step told the user: the messages shown, or the failure it raised
// as the program's screen tells it.
std::string toldBy(const std::function<void()>& step) {
    plat::sys::ScopedRecorder messages;
    std::string told;
    try {
        step();
    } catch (const std::exception& e) {
        told = plat::sys::describe(e);
    }
    for (const auto& m : messages->shown()) told += "\n" + m.text;
    return told;
}

TEST(FullDisk, EveryFileWrittenWholeIsToldAsNoRoomOnTheDisk) {
    struct Door {
        const char* what;
        const char* templateFile;  // put on the disk first; none: nothing
        const char* made;          // the file the step writes
        std::function<std::string(const fs::path& folder)> step;
    };
    const std::vector<Door> doors{
        {"Yaldor lays out a yearly database from its template", "D2013.VLX.ZRV", "D2013.VLX",
         [](const fs::path& folder) {
             std::string told;
             for (const std::string& p : multiyear::prepareYearDatabases(folder).problems) told += p + "\n";
             return told;
         }},
        {"Qubrin lays out its deal file from the template", "Shevach.vlx.zrv", "Shevach.VLX",
         [](const fs::path& folder) { return toldBy([&] { betterment::PrepareDealDatabase(folder); }); }},
        {"Femtar10 lays out its file of reports from the template", "Femtar10.VLX.ZRV", "Femtar10.VLX",
         [](const fs::path& folder) { return toldBy([&] { form6111::OpenStorage(folder, "Femtar10"); }); }},
        {"the user's name", nullptr, "USERZRVW.NAM",
         [](const fs::path&) { return toldBy([] { lib::NameScr::SaveName("בודק"); }); }},
        {"the cover letter", nullptr, "PNIA.TXT",
         [](const fs::path&) { return toldBy([] { lib::PniaScr::SavePnia("לכבוד\nפקיד השומה"); }); }},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.what);
        testsupport::FullDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        if (door.templateFile) fs::copy_file(shippedFolder() / door.templateFile, disk.folder() / door.templateFile);
        disk.fill();
        const std::set<std::string> before = namesIn(disk.folder());
        lib::setSharedFolder(disk.folder());
        const std::string told = door.step(disk.folder());
        lib::setSharedFolder({});
        // The file written named once, in the family's words; neither a
        // permission nor a missing installation, nor a work file.
        const std::string noRoom = plat::sys::noRoomText(door.made);
        EXPECT_NE(told.find(noRoom), std::string::npos) << told;
        EXPECT_EQ(told.find(noRoom), told.rfind(noRoom)) << told;
        EXPECT_EQ(told.find("שגיאת גישה"), std::string::npos) << told;
        EXPECT_EQ(told.find("לא הותקן"), std::string::npos) << told;
        EXPECT_EQ(told.find("varnel-work"), std::string::npos) << told;
        EXPECT_FALSE(fs::exists(disk.folder() / door.made));
        EXPECT_EQ(namesIn(disk.folder()), before) << "something was left on the disk";
    }
}

// Every file on the disk with its bytes, but for what filled it.
std::map<std::string, std::string> bytesOn(const testsupport::FullDisk& disk) {
    std::map<std::string, std::string> out;
    for (const std::string& name : disk.names()) {
        std::ifstream in(disk.folder() / name, std::ios::binary);
        out[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

// A start of each program whose files need no change works on a full disk as
// it does anywhere: nothing told, nothing written. (Yaldor upgrades the layout
// of its yearly files of 2005-2009 at every start, Qubrin its deal file and
// its indexes, Femtar10 opens its file of reports.)
TEST(FullDisk, AStartThatNeedsNoWriteWorksOnAFullDisk) {
    struct Start {
        const char* what;
        std::vector<std::string> templates;
        std::function<std::string(const fs::path& folder)> start;  // what the user was told
    };
    // Yaldor's templates: every year's, and the later one of 2004.
    std::vector<std::string> years;
    for (const auto& e : fs::directory_iterator(shippedFolder())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("D", 0) == 0 && name.size() >= 13 && name.substr(name.size() - 8) == ".VLX.ZRV")
            years.push_back(name);
    }
    const std::vector<Start> starts{
        {"Yaldor", years,
         [](const fs::path& folder) {
             std::string told;
             for (const std::string& p : multiyear::prepareYearDatabases(folder).problems) told += p + "\n";
             return told;
         }},
        {"Qubrin", {"Shevach.vlx.zrv"},
         [](const fs::path& folder) { return toldBy([&] { betterment::PrepareDealDatabase(folder); }); }},
        {"Femtar10", {"Femtar10.VLX.ZRV"},
         [](const fs::path& folder) { return toldBy([&] { form6111::OpenStorage(folder, "Femtar10"); }); }},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        testsupport::FullDisk disk("4m");
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        for (const std::string& t : s.templates) fs::copy_file(shippedFolder() / t, disk.folder() / t);
        lib::setSharedFolder(disk.folder());
        // The first start lays the files out, with room.
        EXPECT_EQ(s.start(disk.folder()), "");
        const auto before = bytesOn(disk);
        disk.fill();
        EXPECT_EQ(s.start(disk.folder()), "");
        EXPECT_TRUE(bytesOn(disk) == before) << "a start that needs no write wrote";
        lib::setSharedFolder({});
    }
}

// A save or a delete on a full disk, in each program's words for it, names
// the file (as the open's message does), with the family's words for a full
// disk; the file is as it was. Once room is freed, both are made.
TEST(FullDisk, ASaveOrADeleteOnAFullDiskNamesTheFile) {
    struct Program {
        const char* what;
        const char* templateFile;
        const char* file;
        const char* table;
        const char* column;  // a text of the stored rows the save changes
        std::function<std::string(const std::exception&)> told;
    };
    const std::vector<Program> programs{
        {"Varnel19", "D2019.VLX.ZRV", "D2019.VLX", "tblDetails", "LastNameM",
         [](const std::exception& e) { return lib::errorText(e); }},
        {"Varnel18", "D2018.VLX.ZRV", "D2018.VLX", "tblDetails", "LastNameM",
         [](const std::exception& e) { return lib::errorText(e); }},
        {"Yaldor", "D2007.VLX.ZRV", "D2007.VLX", "tblDetails", "LastNameM",
         [](const std::exception& e) { return lib::errorText(e); }},
        {"Qubrin", "Shevach.vlx.zrv", "Shevach.VLX", "tblMainDetails", "S2_ISKA_NAME",
         [](const std::exception& e) { return betterment::ErrorLine(e); }},
        {"Femtar10", "Femtar10.VLX.ZRV", "Femtar10.VLX", "tblDetails", "Shem",
         [](const std::exception& e) { return form6111::ErrorText("שמירה", "Save", e); }},
    };
    for (const Program& p : programs) {
        SCOPED_TRACE(p.what);
        testsupport::FullDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        const fs::path file = disk.folder() / p.file;
        fs::copy_file(shippedFolder() / p.templateFile, file);
        const std::string table = p.table;
        {
            // A stored row (the template of a return or a deal holds one).
            auto d = plat::db::Database::open(file);
            if (d.scalar("SELECT count(*) FROM " + table).toLong() == 0)
                d.execute("INSERT INTO " + table + " (" + p.column + ") VALUES ('x')");
        }
        disk.fill();
        const auto before = bytesOn(disk);
        const std::vector<std::pair<const char*, std::string>> writes{
            {"a save", "UPDATE " + table + " SET " + p.column + " = printf('%.40c', 'y')"},
            {"a delete", "DELETE FROM " + table},
        };
        for (const auto& [what, write] : writes) {
            SCOPED_TRACE(what);
            std::string told;
            try {
                auto d = plat::db::Database::open(file);
                d.execute(write);
                ADD_FAILURE() << "written on a full disk";
            } catch (const std::exception& e) {
                told = p.told(e);
            }
            EXPECT_NE(told.find("אין די מקום בדיסק"), std::string::npos) << told;
            EXPECT_NE(told.find(p.file), std::string::npos) << told;
            EXPECT_TRUE(bytesOn(disk) == before);
        }
        // Room freed: the same save and delete are made.
        disk.freeRoom();
        for (const auto& [what, write] : writes) {
            SCOPED_TRACE(what);
            auto d = plat::db::Database::open(file);
            EXPECT_NO_THROW(d.execute(write));
        }
        EXPECT_EQ(plat::db::Database::open(file).scalar("SELECT count(*) FROM " + table).toLong(), 0);
    }
}

// Types the text into the box key by key, as the keyboard does (Hebrew
// letters have no key of QTest's own).
void typeText(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

// The user's name and the cover letter, typed in their screens and stored
// with Enter or the save button, on a disk with no room left: the screen's
// own words and the family's one text for a full disk, naming the file; the
// screen stays open with what was typed, the file as it was. Room freed, the
// same key stores it.
TEST(FullDisk, TheNameAndTheCoverLetterNameTheirFileAndAreStoredOnceThereIsRoom) {
    testsupport::ensureApp();
    struct Screen {
        const char* what;
        const char* file;
        std::string told;    // what the user reads
        std::string stored;  // the file read back once there is room
        std::function<void(bool& accepted)> type;  // types the text and stores it
    };
    const std::vector<Screen> screens{
        {"the user's name", "USERZRVW.NAM", "לא ניתן לשמור את שם המשתמש.\n", "רו\"ח לוי\r\n",
         [](bool& accepted) {
             lib::ui::frmName f;
             f.show();
             f.txtName()->setFocus();
             typeText(f.txtName(), QStringLiteral("רו\"ח לוי"));
             QTest::keyClick(f.txtName(), Qt::Key_Return);
             accepted = f.result() == QDialog::Accepted;
             if (!accepted) {
                 EXPECT_EQ(f.txtName()->text(), QStringLiteral("רו\"ח לוי")) << "what was typed is lost";
             }
         }},
        {"the cover letter", "PNIA.TXT", "לא ניתן לשמור את נוסח הפניה.\n", "לכבוד\r\nפקיד השומה\r\n",
         [](bool& accepted) {
             lib::ui::frmPnia f;
             f.show();
             f.txtPnia()->setFocus();
             typeText(f.txtPnia(), QStringLiteral("לכבוד"));
             QTest::keyClick(f.txtPnia(), Qt::Key_Return);
             typeText(f.txtPnia(), QStringLiteral("פקיד השומה"));
             QTest::mouseClick(f.cmdSave(), Qt::LeftButton);
             accepted = f.result() == QDialog::Accepted;
             if (!accepted) {
                 EXPECT_EQ(f.txtPnia()->toPlainText(), QStringLiteral("לכבוד\nפקיד השומה")) << "what was typed is lost";
             }
         }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.what);
        testsupport::FullDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        { std::ofstream(disk.folder() / screen.file, std::ios::binary) << "as it was\r\n"; }
        disk.fill();
        const auto before = bytesOn(disk);
        lib::setSharedFolder(disk.folder());
        plat::sys::ScopedRecorder messages;
        bool accepted = true;
        screen.type(accepted);
        EXPECT_FALSE(accepted) << "the screen closed as if stored";
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->last().text, screen.told + plat::sys::noRoomText(screen.file));
        EXPECT_TRUE(bytesOn(disk) == before) << "the disk changed";

        disk.freeRoom();
        messages->clear();
        screen.type(accepted);
        EXPECT_TRUE(accepted);
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_EQ(bytesOn(disk)[screen.file], screen.stored);
        lib::setSharedFolder({});
    }
}

// The first start of each program that lays its file out from a template, on
// a disk without room for it: the start's own words and the family's one
// text for a full disk, naming the file it lays out (never the template, nor
// the work file it is made in) once. Nothing is left on the disk; room
// freed, the next start lays the file out and says nothing.
TEST(FullDisk, EachFirstStartNamesTheFileItLaysOut) {
    testsupport::ensureApp();
    struct Start {
        const char* what;
        const char* templateFile;
        const char* made;
        std::uintmax_t left;   // the room the disk has (beyond a block of what filled it)
        std::string words;     // the start's own words before the family's text
        std::string after;     // and after it
        std::function<void(const fs::path& folder)> start;  // tells what it tells
    };
    const auto qubrin = [](const fs::path& folder) {
        const auto end = std::exchange(betterment::frmWelcome::endProgram(), [] {});
        {
            betterment::frmWelcome w(folder);
            w.detTimer->stop();
            w.detTimer_Timer();
        }
        betterment::frmWelcome::endProgram() = end;
    };
    const auto femtar = [](const fs::path& folder) { form6111::OpenStorage(folder, "Femtar10"); };
    const auto yaldor = [](const fs::path& folder) {
        multiyear::reportProblems(multiyear::prepareYearDatabases(folder));
    };
    const std::string yaldorWords =
        "הכנת קובצי הנתונים של השנים לא הושלמה. הפעולות שלא בוצעו ינוסו שוב בהפעלה הבאה:\n"
        "יצירת D2013.VLX מהתבנית D2013.VLX.ZRV לא בוצעה: ";
    const std::vector<Start> starts{
        {"Qubrin", "Shevach.vlx.zrv", "Shevach.VLX", 0, "בעיה בפתיחת קובץ הנתונים, אנא פנה לג.ט.ק.\r\nשגיאה: ", "",
         qubrin},
        {"Femtar10", "Femtar10.VLX.ZRV", "Femtar10.VLX", 0, "לא ניתן ליצור קובץ נתונים ראשוני: ",
         "\nיש לפנות מקום בדיסק ולהפעיל את התוכנית שוב.", femtar},
        {"Yaldor, no room for the copy", "D2013.VLX.ZRV", "D2013.VLX", 0, yaldorWords, "", yaldor},
        // The copy is made in a work file and marked as awaiting its carry
        // before it takes the file's place: room for the copy, none for the mark.
        {"Yaldor, room for the copy and not for its mark", "D2013.VLX.ZRV", "D2013.VLX",
         fs::file_size(shippedFolder() / "D2013.VLX.ZRV"), yaldorWords, "", yaldor},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        testsupport::FullDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        fs::copy_file(shippedFolder() / s.templateFile, disk.folder() / s.templateFile);
        disk.fill();
        disk.leave(s.left);
        const std::set<std::string> before = disk.names();
        lib::setSharedFolder(disk.folder());
        plat::sys::ScopedRecorder messages;
        s.start(disk.folder());
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->last().text, s.words + plat::sys::noRoomText(s.made) + s.after);
        EXPECT_EQ(disk.names(), before) << "something was left on the disk";

        disk.freeRoom();
        messages->clear();
        s.start(disk.folder());
        EXPECT_TRUE(messages->shown().empty()) << messages->last().text;
        EXPECT_TRUE(fs::exists(disk.folder() / s.made));
        lib::setSharedFolder({});
    }
}

// Yaldor's start carries the taxpayers of a year into the next year's file,
// laid out from its template: with room for the copy and not for the
// taxpayers carried into it, the line names that file once, in the family's
// words. Room freed, the next start carries them.
TEST(FullDisk, YaldorsCarryIntoANewYearNamesTheFileOnce) {
    testsupport::FullDisk disk("4m");
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    fs::copy_file(shippedFolder() / "D2012.VLX.ZRV", disk.folder() / "D2012.VLX.ZRV");
    ASSERT_TRUE(multiyear::prepareYearDatabases(disk.folder()).problems.empty());
    plat::db::Database::open(disk.folder() / "D2012.VLX")
        .executeScript("INSERT INTO tblDetails (IDM, LastNameM) SELECT printf('%09d', i), printf('%.300c', 'x') FROM "
                       "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) SELECT i "
                       "FROM n);");
    fs::copy_file(shippedFolder() / "D2013.VLX.ZRV", disk.folder() / "D2013.VLX.ZRV");
    disk.fill();
    disk.leave(fs::file_size(shippedFolder() / "D2013.VLX.ZRV") + 64 * 1024);
    plat::sys::ScopedRecorder messages;
    multiyear::reportProblems(multiyear::prepareYearDatabases(disk.folder()));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text,
              "הכנת קובצי הנתונים של השנים לא הושלמה. הפעולות שלא בוצעו ינוסו שוב בהפעלה הבאה:\n"
              "העברת הנישומים מ-D2012.VLX אל D2013.VLX לא בוצעה: " +
                  plat::sys::noRoomText("D2013.VLX"));

    disk.freeRoom();
    messages->clear();
    multiyear::reportProblems(multiyear::prepareYearDatabases(disk.folder()));
    EXPECT_TRUE(messages->shown().empty()) << messages->last().text;
    EXPECT_EQ(plat::db::Database::open(disk.folder() / "D2013.VLX", true)
                  .scalar("SELECT count(*) FROM tblDetails WHERE LastNameM LIKE 'xx%'")
                  .toLong(),
              2000);
}

// Qubrin's start finds an index fault in the deal file and repairs it: a
// compacted copy made beside the file, then written into the file itself
// through its journal. With room on the disk for the copy and not for the
// write, the start is refused for want of room (never as a file that cannot
// be mended), the file as it was; once room is freed the next start mends
// the same file, every deal kept.
TEST(FullDisk, ARepairWithRoomForItsCopyAndNotForItsWriteIsToldAsNoRoomAndMendsOnceThereIsRoom) {
    testsupport::ensureApp();
    testsupport::FullDisk disk("4m");
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    fs::copy_file(shippedFolder() / betterment::kDealTemplateName, disk.folder() / betterment::kDealTemplateName);
    betterment::PrepareDealDatabase(disk.folder());
    const fs::path file = disk.folder() / betterment::kDealDbName;
    plat::db::Database::open(file).executeScript(
        "INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME) VALUES ('12', 'נשמרה');"
        "INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_SUM) VALUES ('12', 1, 'שמאי', 1500);"
        "CREATE TABLE bulk (x); INSERT INTO bulk SELECT randomblob(1000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 "
        "UNION ALL SELECT i + 1 FROM n WHERE i < 600) SELECT i FROM n);");
    testsupport::journal_detail::putAnIndexFault(file);
    // The size of the mended copy, made elsewhere: the disk is left room for
    // it and a quarter more, where the write into the file needs its journal
    // (as large as the copy) besides.
    const fs::path elsewhere = testsupport::freshTempFolder("mended_copy_");
    plat::db::Database::open(file, true).execute("VACUUM INTO ?", {plat::Variant((elsewhere / "copy").string())});
    const std::uintmax_t copy = fs::file_size(elsewhere / "copy");
    fs::remove_all(elsewhere);
    disk.fill();
    disk.leave(copy + copy / 4);
    const auto before = bytesOn(disk);

    plat::sys::ScopedRecorder messages;
    const auto end = std::exchange(betterment::frmWelcome::endProgram(), [] {});
    const auto start = [&] {
        betterment::frmWelcome w(disk.folder());
        w.detTimer->stop();
        return w.detTimer_Timer();
    };
    EXPECT_FALSE(start());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text,
              "בעיה בפתיחת קובץ הנתונים, אנא פנה לג.ט.ק.\r\nשגיאה: הקובץ " + plat::sys::isolatedPath(file) +
                  " פגום, ולא ניתן היה לתקנו כי אין די מקום בדיסק לעותק המתוקן, ולכן לא נפתח ולא שונה.\n"
                  "התוכנית תתקן את הקובץ כשיהיה די מקום בדיסק: יש לפנות מקום בדיסק ולהפעיל את התוכנית מחדש.");
    EXPECT_TRUE(bytesOn(disk) == before) << "the file changed, or something was left beside it";

    disk.freeRoom();
    messages->clear();
    EXPECT_TRUE(start());
    betterment::frmWelcome::endProgram() = end;
    EXPECT_TRUE(messages->shown().empty()) << messages->last().text;
    auto d = plat::db::Database::open(file, true);
    EXPECT_TRUE(d.integrityCheck());
    EXPECT_EQ(d.scalar("SELECT S2_ISKA_NAME FROM tblMainDetails WHERE S2_ISKA_ID = '12'").toString(), "נשמרה");
    EXPECT_EQ(d.scalar("SELECT S3_N_SUM FROM tblNikuim WHERE S2_ISKA_ID = '12' AND S3_N_NUM = 1").toDouble(), 1500);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM bulk").toLong(), 600);
}

}  // namespace
