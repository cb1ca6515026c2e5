// The screens of the user's name and of the cover letter, and the library's
// calls that show them.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>

#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/mdlScrMain.h"
#include "lib/ui/Screens.h"
#include "lib/ui/TextScreens.h"
#include "platform/sys/messages.h"
#include "tests/support/layout_check.h"
#include "ui_fixture.h"

namespace libui_test {
namespace {

using lib::ui::frmName;
using lib::ui::frmPnia;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class TextScreens : public SharedFolderTest {
protected:
    fs::path nameFile() const { return dir_ / "USERZRVW.NAM"; }
    fs::path pniaFile() const { return dir_ / "PNIA.TXT"; }
};

TEST_F(TextScreens, NameOpensEmptyAndOkStoresItTrimmedWhileCancelStoresNothing) {
    writeFile(nameFile(), "רו\"ח כהן\r\n");
    {
        frmName f;
        EXPECT_TRUE(f.txtName()->text().isEmpty());  // also when a name is stored
        f.txtName()->setText("ignored");
        f.cmdExit()->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_EQ(readFile(nameFile()), "רו\"ח כהן\r\n");

    frmName f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.txtName()->setFocus();
    f.txtName()->setText("  לוי ושות'  ");
    QTest::keyClick(f.txtName(), Qt::Key_Return);  // Enter presses OK
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(readFile(nameFile()), "לוי ושות'\r\n");
    EXPECT_EQ(lib::NameScr().UserName(), "לוי ושות'");
}

TEST_F(TextScreens, ANameThatCannotBeStoredIsReportedAndTheScreenStaysOpen) {
    plat::sys::ScopedRecorder rec;
    lib::setSharedFolder(dir_ / "missing");
    frmName f;
    f.txtName()->setText("כהן");
    f.cmdOK()->click();
    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(rec->last().icon, plat::sys::Icon::Warning);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.txtName()->text(), QString("כהן"));
}

// Both screens show their captions whole (drawn smaller where the face at
// hand is wider than the one they were drawn for), apart from each other and
// from the boxes.
TEST_F(TextScreens, BothScreensShowTheirCaptionsWhole) {
    frmName name;
    frmPnia pnia;
    for (QDialog* screen : std::initializer_list<QDialog*>{&name, &pnia}) {
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
        for (const std::string& fault : testsupport::layoutFaults(screen))
            ADD_FAILURE() << screen->objectName().toStdString() << ": " << fault;
    }
}

// The cover letter's lines read right to left from the box's right edge, as
// the letter prints: a line's first word at the right end, whatever the line
// begins with, when the letter is put in and when it is typed.
TEST_F(TextScreens, CoverLetterLinesStandRightToLeftFromTheRightEdge) {
    // The programs' look: right to left.
    const Qt::LayoutDirection was = QApplication::layoutDirection();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    struct Restore {
        Qt::LayoutDirection d;
        ~Restore() { QApplication::setLayoutDirection(d); }
    } restore{was};
    frmPnia f;
    f.setText("שורה ראשונה של הפניה\r\n2019 שורה שניה\r\nA.B. שורה שלישית");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.txtPnia()->moveCursor(QTextCursor::End);
    QTest::keyClick(f.txtPnia(), Qt::Key_Return);
    for (QChar c : QString("שורה רביעית")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(f.txtPnia(), &press);
    }
    settle();
    QTextDocument* doc = f.txtPnia()->document();
    const qreal right = f.txtPnia()->viewport()->width() - doc->documentMargin();
    ASSERT_EQ(doc->blockCount(), 4);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        SCOPED_TRACE(b.text().toStdString());
        const QTextLine line = b.layout()->lineAt(0);
        ASSERT_TRUE(line.isValid());
        // The line's text ends at the box's right edge, not its left.
        EXPECT_GT(line.naturalTextRect().right(), right - 4);
        EXPECT_GT(line.naturalTextRect().left(), 40);
        // Its first word stands to the right of its second.
        const int second = b.text().indexOf(' ') + 1;
        EXPECT_GT(line.cursorToX(0), line.cursorToX(second));
    }
}

TEST_F(TextScreens, CoverLetterLinesRoundTripAndClearingTouchesTheFileOnlyOnSave) {
    frmPnia f;
    f.setText(lib::PniaScr().Pnia());
    EXPECT_TRUE(f.txtPnia()->toPlainText().isEmpty());  // no file: an empty letter
    f.setText("לכבוד\r\nפקיד השומה");
    f.cmdSave()->click();
    EXPECT_EQ(readFile(pniaFile()), "לכבוד\r\nפקיד השומה\r\n");
    EXPECT_EQ(lib::PniaScr().Pnia(), "לכבוד\r\nפקיד השומה");

    frmPnia again;
    again.setText(lib::PniaScr().Pnia());
    EXPECT_EQ(again.txtPnia()->toPlainText(), QString("לכבוד\nפקיד השומה"));
    again.cmdDelPnia()->click();
    EXPECT_TRUE(again.txtPnia()->toPlainText().isEmpty());
    EXPECT_EQ(readFile(pniaFile()), "לכבוד\r\nפקיד השומה\r\n");  // not until saved
    again.cmdCancel()->click();
    EXPECT_EQ(readFile(pniaFile()), "לכבוד\r\nפקיד השומה\r\n");

    frmPnia empty;
    empty.cmdSave()->click();
    EXPECT_EQ(readFile(pniaFile()), "\r\n");  // one empty line
    EXPECT_EQ(lib::PniaScr().Pnia(), "");
}

TEST_F(TextScreens, TheLibraryCallsShowTheScreensAndWaitForThem) {
    lib::ui::installScreens();
    writeFile(pniaFile(), "שורה א\r\nשורה ב\r\n");
    QString shownText;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<frmPnia*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        shownText = f->txtPnia()->toPlainText();
        f->cmdCancel()->click();
    });
    lib::PniaScr().ShowPnia();
    EXPECT_EQ(shownText, QString("שורה א\nשורה ב"));

    bool sawName = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<frmName*>(QApplication::activeModalWidget());
        sawName = f != nullptr;
        if (f) f->cmdExit()->click();
    });
    lib::NameScr().ShowName();
    EXPECT_TRUE(sawName);
}

}  // namespace
}  // namespace libui_test
