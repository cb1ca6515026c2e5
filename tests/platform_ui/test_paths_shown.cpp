// Every path a message names reads left to right, as it is written, inside
// the Hebrew sentence around it, also where it is too long for one line of
// the box: it is then broken after its slashes, its lines to itself, and
// read from the top down.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>

#include <cstdlib>
#include <string>

#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "tests/support/path_reading.h"
#include "tests/support/qt_app.h"

namespace {

using plat::sys::isolatedPath;

TEST(PathsShown, EveryPathOfAMessageBoxReadsLeftToRightWhole) {
    testsupport::ensureApp();
    plat::ui::useRightToLeftText();
    const std::string deep = "/home/office/clients/2019/annual-returns/the-taxpayers-with-long-names/"
                             "Israel-Israeli-and-sons-ltd/printouts/Varnel19_20261216-101010.pdf";
    const std::string longFolder = "/tmp/" + std::string(140, 'a') + "/D2019.VLX";
    const std::string hebrew = "/home/office/מסמכים/תיקי לקוחות של המשרד לשנת המס 2019/ישראל ישראלי ובניו/"
                               "דו\"ח 2019 - חישוב המס_20261216-101010.pdf";
    struct Case {
        const char* what;
        std::string path;
        std::string before, after;  // the sentence around it
    } cases[] = {
        {"a printer error naming a deep file", deep, "שגיאת מדפסת: לא ניתן לכתוב את הקובץ ", ": הדיסק מלא"},
        {"the saved-file notice", "/root/Documents/פרטי העיסקה_20261216-101010.pdf", "התדפיס נשמר בקובץ:\n", ""},
        {"a start message", "/tmp/varnel-start-1234/Shevach.VLX", "הקובץ ", " פגום, ולכן לא נפתח ולא שונה."},
        {"a folder named longer than a line", longFolder, "לא ניתן לפתוח את ", " כי הוא נעול"},
        {"Hebrew folders and document, broken", hebrew, "התדפיס נשמר בקובץ ", ". לפתוח את התיקייה?"},
        {"a path alone on its line", deep, "התדפיסים נשמרו בתיקייה:\n", "\nבקבצים:"},
        {"a file of the list of saved files", "טופס 6111 עמוד 3_20200305-101500.pdf",
         "התדפיסים נשמרו בתיקייה:\n" + isolatedPath("/root/Documents") + "\nבקבצים:\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const plat::sys::Message m{c.before + isolatedPath(c.path) + c.after, "הדפסה לקובץ",
                                   plat::sys::Icon::Information};
        auto box = plat::ui::buildMessageBox(m);
        box->show();
        testsupport::settle();
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(label);
        // Laid out by the programs' own rule (right to left), in the lines
        // given it: the window system neither wraps it nor guesses each
        // line's direction from its first letter.
        EXPECT_FALSE(label->wordWrap());
        EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
        EXPECT_EQ(testsupport::pathReadingFault(label->text(), QString::fromStdString(c.path), label->font()), "");
        // A picture of the box as the program shows it, for a person to look at.
        if (const char* dir = std::getenv("SHOT_DIR"))
            box->grab().save(QString("%1/path-%2.png").arg(dir).arg(int(&c - cases)));
        // The words around it stay, in their order.
        QString plain = QString::fromStdString(plat::sys::withoutIsolates(label->text().toStdString()));
        EXPECT_EQ(plain.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                  QString::fromStdString(plat::sys::withoutIsolates(c.before + c.path + c.after)).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')));
    }
}

}  // namespace
