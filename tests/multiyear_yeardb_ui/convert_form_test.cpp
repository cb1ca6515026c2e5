/*
 * Drives the data-conversion form through its single shared instance in a temporary folder: its
 * layout and default year, what Convert and Cancel do, the Conv conversions it offers, and the
 * legacy-file import. Each test makes sure the Qt application exists before the folder is set up.
 * TearDown unloads the form before the folder goes. Tests that read a legacy file switch the
 * process's current folder to the test folder around the call and record the messages the form
 * shows.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "multiyear/yeardb/ui/frmConvert.h"
#include "platform/db/db.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"
#include "tests/multiyear_yeardb/fixture.h"
#include "tests/support/qt_app.h"

namespace multiyear {
// Lets the tests call the form's ImportLegacyFile directly, without pressing a button.
struct frmConvertAccess {
    static void importLegacyFile(frmConvert& f) { f.ImportLegacyFile(); }
};
}  // namespace multiyear

namespace {

using namespace yeardbtest;
using multiyear::frmConvert;
using plat::ui::px;

class ConvertForm : public Folder {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        Folder::SetUp();
    }
    void TearDown() override {
        // The form instance is shared by every test, so unloading it here lets the next test start
        // from a freshly loaded window.
        frmConvert::instance().unload();
        Folder::TearDown();
    }
    void fromTemplate(const std::string& name, const std::string& templ) {
        // Makes `name` as a byte copy of the folder's `templ` plus ".ZRV", e.g. D2004.VLX from
        // D2004SP1.VLX.ZRV.
        plat::sys::copyFile(dir / (templ + ".ZRV"), dir / name);
    }
};

TEST_F(ConvertForm, ControlsStandAtTheirPlacesAndTheButtonsDoTheirPart) {
    auto* w = frmConvert::instance().window();
    EXPECT_EQ(w->windowTitle(), "הסבת נתונים");
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(w->size(), QSize(px(4335), px(2655)));
    // Each control's left, top, width and height in the units px converts, and its caption; a null
    // caption means only the geometry is checked.
    const struct { const char* name; int left, top, width, height; const char* text; } rows[] = {
        {"drvList", 240, 1440, 2535, 315, nullptr},
        {"cmbYear", 3000, 1440, 1095, 315, nullptr},
        {"cmdCancel", 2400, 2040, 1695, 375, "ביטול"},
        {"cmdConvert", 240, 2040, 1695, 375, "הסב"},
        {"Label2", 360, 1080, 3735, 255, "הכונן והשנה בהם נמצאים הנתונים הקודמים :"},
        {"Label1", 240, 240, 3855, 615,
         "הסבת הנתונים לתוכנת החלונות עלולה לגרום כפילות, לכן יש לבדוק את רשימת הנישומים  לאחר ההסבה."},
    };
    for (const auto& r : rows) {
        QWidget* c = w->control(r.name);
        EXPECT_EQ(c->geometry(), QRect(px(r.left), px(r.top), px(r.width), px(r.height))) << r.name;
        if (!r.text) continue;
        if (auto* b = qobject_cast<QPushButton*>(c)) {
            EXPECT_EQ(b->text(), r.text) << r.name;
        } else if (auto* l = qobject_cast<QLabel*>(c)) {
            EXPECT_EQ(l->text(), r.text) << r.name;
            // Labels must also be right-aligned, matching the right-to-left window.
            EXPECT_TRUE(l->alignment() & Qt::AlignRight) << r.name;
        }
    }
    // The year list: its two entries, no typing, "98" chosen on load.
    QComboBox* year = w->combo("cmbYear");
    ASSERT_EQ(year->count(), 2);
    EXPECT_EQ(year->itemText(1), "99");
    EXPECT_FALSE(year->isEditable());
    EXPECT_EQ(year->currentText(), "98");
    EXPECT_GT(w->combo("drvList")->count(), 0);

    // Convert imports nothing, not even with a legacy file in the current folder.
    make("D2004.vlx", "CREATE TABLE tblDetails (IDM TEXT)");
    // Two all-blank records of 2800 bytes each, so that a legacy file is there to be read.
    std::ofstream(dir / "D03VARNEL1.ZRV", std::ios::binary) << std::string(2800 * 2, ' ');
    const auto before = fs::current_path();
    fs::current_path(dir);
    plat::sys::ScopedRecorder rec;
    ASSERT_TRUE(testsupport::showActive(w));
    year->setCurrentIndex(1);
    QTest::mouseClick(w->button("cmdConvert"), Qt::LeftButton);
    // The current folder is restored before any check, so a failed check cannot leave it changed.
    fs::current_path(before);
    EXPECT_TRUE(rec->shown().empty());
    EXPECT_EQ(count("D2004.vlx", "SELECT count(*) FROM tblDetails"), 0);
    EXPECT_TRUE(frmConvert::instance().loaded());
    EXPECT_EQ(year->currentText(), "99");

    // Cancel takes the window down; the next one opens on "98" again.
    QTest::mouseClick(w->button("cmdCancel"), Qt::LeftButton);
    // Cancel's window goes by a deferred delete; flushing those events lets loaded() see it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmConvert::instance().loaded());
    // window() loads a new window, whose year list starts again at "98".
    EXPECT_EQ(frmConvert::instance().window()->combo("cmbYear")->currentText(), "98");
}

TEST_F(ConvertForm, EachConversionCopiesAndLeavesTheFormUnloaded) {
    putTemplates(2004, 2008);
    fromTemplate("D2004.VLX", "D2004SP1.VLX");
    for (const char* name : {"D2004SP1.VLX", "D2005.VLX", "D2007.VLX", "D2008.VLX"}) fromTemplate(name, name);
    open("D2004.VLX").execute("INSERT INTO tblDetails (IDM, N150) VALUES ('123456782', 5000)");
    open("D2007.VLX").execute("INSERT INTO tblDetails (IDM, LastNameM) VALUES ('222222226', 'לוי')");

    auto& form = frmConvert::instance();
    EXPECT_TRUE(frmConvert::created());
    form.window();
    // copied counts the records moved: the one row inserted above, with N150 = 5000 carried into
    // the target.
    EXPECT_EQ(form.Conv2004(dir / "D2004.VLX", dir / "D2004SP1.VLX").copied, 1);
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(count("D2004SP1.VLX", "SELECT N150 FROM tblDetails WHERE IDM = '123456782'"), 5000);

    // The same instance, one conversion after another.
    form.window();
    // This conversion moves the same record into D2005, but N150 arrives there as 0.
    EXPECT_EQ(form.Conv2001(dir / "D2004SP1.VLX", dir / "D2005.VLX").copied, 1);
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(count("D2005.VLX", "SELECT N150 FROM tblDetails WHERE IDM = '123456782'"), 0);

    // No window() call comes before this conversion; it still runs, and the row lands in
    // tblDetails1.
    EXPECT_EQ(form.Conv2007(dir / "D2007.VLX", dir / "D2008.VLX").copied, 1);
    EXPECT_EQ(count("D2008.VLX", "SELECT count(*) FROM tblDetails1 WHERE IDM = '222222226'"), 1);
    EXPECT_EQ(&form, &frmConvert::instance());

    // A failing conversion raises to its caller and unloads the form as well.
    form.window();
    // A missing source raises DbError, and the source file is not created along the way.
    EXPECT_THROW(form.Conv2001(dir / "none.VLX", dir / "D2005.VLX"), plat::db::DbError);
    EXPECT_FALSE(form.loaded());
    EXPECT_FALSE(fs::exists(dir / "none.VLX"));
}

TEST_F(ConvertForm, TheLegacyImportReadsTheCurrentFolderReportsAndUnloads) {
    make("D2004.vlx",
         "CREATE TABLE tblDetails (IDM TEXT NOT NULL PRIMARY KEY, IDF TEXT, LastNameM TEXT, FirstNameM TEXT,"
         " FatherNameM TEXT, BirthDateM DATE, Address TEXT, MailAddress TEXT, PhoneH TEXT, PhoneWM TEXT,"
         " ProfessionM TEXT, BusinessNameM TEXT, BusinessAddressM TEXT, TikNikuimM TEXT, TikMaamM TEXT,"
         " BossNameM TEXT, isMale BOOLEAN, isFemale BOOLEAN, LastNameF TEXT, FirstNameF TEXT, FatherNameF TEXT,"
         " BirthDateF DATE, PhoneWF TEXT, Fax TEXT, ProfessionF TEXT, BusinessNameF TEXT, BusinessAddressF TEXT,"
         " TikNikuimF TEXT, TikMaamF TEXT, BossNameF TEXT, isRavak BOOLEAN, isNasuy BOOLEAN, isAlman BOOLEAN,"
         " isGarush BOOLEAN, VarnelDate DATE, SupportName TEXT, SupportDealerNum TEXT, SupportPhone TEXT,"
         " SupportProfession TEXT, SupportAddress TEXT)");
    std::string second(2800, ' ');
    // The second record holds the IDM 123456782 at offset 27, nine characters long, while the
    // first record stays blank.
    second.replace(27, 9, "123456782");
    std::ofstream(dir / "D03VARNEL1.ZRV", std::ios::binary) << std::string(2800, ' ') + second;
    auto& form = frmConvert::instance();
    form.window();
    plat::sys::ScopedRecorder rec;
    const auto before = fs::current_path();
    fs::current_path(dir);
    multiyear::frmConvertAccess::importLegacyFile(form);
    fs::current_path(before);
    ASSERT_EQ(rec->shown().size(), 1u);
    // rfind at position 0 checks that the one message shown starts with the success text.
    EXPECT_EQ(rec->shown()[0].text.rfind("הנתונים הוסבו בהצלחה", 0), 0u);
    EXPECT_EQ(count("D2004.vlx", "SELECT count(*) FROM tblDetails WHERE IDM = '123456782'"), 1);
    EXPECT_FALSE(form.loaded());
}

}  // namespace
