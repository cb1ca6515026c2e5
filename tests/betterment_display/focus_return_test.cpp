// After a dialog or a message closes, the window it came from has the keyboard
// again: on a real display the window manager may give it to no window.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "betterment/deal/ui/zrvControls.h"
#include "betterment/ui/frmPrint.h"
#include "betterment/ui/frmWelcome.h"
#include "betterment/deal/pages/ShevDb.h"
#include "lib/NameScr.h"
#include "lib/ui/Screens.h"
#include "platform/db/db.h"
#include "tests/support/temp_folder.h"
#include "tests/support/keys_at_caret.h"
#include "lib/mdlScrMain.h"
#include "platform/print/printer.h"
#include "platform/ui/ui.h"
#include "tests/betterment_display/user_at_print.h"
#include "tests/betterment_ui/forms_fixture.h"
#include "tests/support/real_display.h"

namespace betterment {
namespace {

using QubrinOnDisplay = uitest::Forms;
using testsupport::settle;
using uitest::familyOut;
namespace fs = std::filesystem;

// Works the print dialog and the message of the PDF file as the user does,
// with the real mouse, once each shows and has the keyboard: ticks the
// computation and clicks the print button; answers the message with its
// button that opens nothing.
class UserAtPrint : public displaytest::UserAtModal {
    // The click runs after this look has ended: the click's own events (and a
    // window it opens) are handled while this timer looks again.
    template <class F>
    void later(F f) {
        QTimer::singleShot(0, this, f);
    }
    void work(QWidget* modal) override {
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && !answered) {
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8("לא") || b->text() == QString::fromUtf8("אישור")) {
                    answered = true;
                    later([b] {
                        testsupport::realClick(b, b->rect().center());
                        // The hand leaves the mouse where the message stood
                        // (over no window once it has gone).
                        testsupport::xdotool({"mousemove", "--sync", "0", "0"});
                    });
                    return;
                }
        } else if (auto* d = dynamic_cast<frmPrint*>(modal); d && !printed) {
            printed = true;
            if (!d->chkCalc()->isChecked()) d->chkCalc()->click();
            later([d] { testsupport::realClick(d->cmdPrint(), d->cmdPrint()->rect().center()); });
        }
    }
};

// Printing from a result page five times over, each time answering the message
// of the PDF file: after each, Page Down and Page Up turn the result pages and,
// at the end, F2 goes back to the deal's first page, all on the real keyboard.
TEST_F(QubrinOnDisplay, AfterPrintingAndItsMessageTheKeysReachTheResultPages) {
    REQUIRE_REAL_DISPLAY();
    lib::mdlMadad::SetSharedFolder(familyOut());
    lib::setSharedFolder(dir);
    plat::print::setPdfFolder(dir);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    ASSERT_TRUE(testsupport::showActiveOnDisplay(w.get()));
    typeDeal(false);
    w->DoCalc(0);
    settle();
    ASSERT_FALSE(w->editing()) << (rec->shown().empty() ? "" : rec->last().text);
    ASSERT_EQ(w->output().CurrentPage(), 1);
    // From here the program's own message boxes, on the screen, and the
    // keyboard given back after them, as every program installs them.
    plat::ui::installUi();
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(
            displaytest::printThenTurnPages<UserAtPrint>([&] { return w->output().CurrentPage(); }));
    }
    ASSERT_TRUE(testsupport::realKeys({"F2"}));
    testsupport::actionOver();
    EXPECT_TRUE(w->editing());
    lib::setSharedFolder({});
    plat::print::setPdfFolder({});
}

// Prints the deal's details from its page and answers the message of the
// PDF file with Enter, or with a click on its button, each once it shows and
// has the keyboard.
class UserPrintingTheDeal : public displaytest::UserAtModal {
public:
    explicit UserPrintingTheDeal(bool byClick) : byClick_(byClick) {}
    bool dialogBehindTheMessage = false;

private:
    void work(QWidget* modal) override {
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && !answered) {
            answered = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (dynamic_cast<frmPrint*>(w) && w->isVisible()) dialogBehindTheMessage = true;
            if (!byClick_) {
                QTimer::singleShot(0, this, [] { testsupport::realKeys({"Return"}); });
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8("לא") || b->text() == QString::fromUtf8("אישור"))
                    QTimer::singleShot(0, this, [b] { testsupport::realClick(b, b->rect().center()); });
        } else if (auto* d = dynamic_cast<frmPrint*>(modal); d && !printed) {
            printed = true;
            for (QCheckBox* c : {d->chkDetails(), d->chkCalc(), d->chkRechisha(), d->chkNispah()})
                if (c->isChecked() != (c == d->chkDetails())) c->click();
            QTimer::singleShot(0, this, [d] { testsupport::realClick(d->cmdPrint(), d->cmdPrint()->rect().center()); });
        }
    }
    bool byClick_;
};

// The deal's details printed from its first page with Ctrl+P, the message
// of the PDF file (shown once the dialog has closed) answered with Enter,
// then with a click: after each the
// deal number has the keyboard again, the next key goes in at its caret, and
// the page keys and Ctrl+S reach the deal.
TEST_F(QubrinOnDisplay, AfterPrintingTheDealTheKeysReachTheDeal) {
    REQUIRE_REAL_DISPLAY();
    lib::mdlMadad::SetSharedFolder(familyOut());
    lib::setSharedFolder(dir);
    plat::print::setPdfFolder(dir);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    plat::ui::installUi();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(w.get()));
    typeDeal(false);
    settle();
    // The deal's page may be shown anew meanwhile: its box as it is now.
    const auto numberBox = [&]() -> QLineEdit* {
        auto* t = qobject_cast<zrvText*>(control("sS2_ISKA_ID"));
        return t ? t->txt : nullptr;
    };
    QLineEdit* number = numberBox();
    ASSERT_NE(number, nullptr);
    QString expected = number->text();
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "the message answered with a click" : "the message answered with Enter");
        number = numberBox();
        ASSERT_NE(number, nullptr);
        ASSERT_TRUE(testsupport::realClick(number, number->contentsRect().center()));
        ASSERT_TRUE(testsupport::realKeys({"End"}));
        {
            UserPrintingTheDeal user(byClick);
            ASSERT_TRUE(testsupport::realKeys({"ctrl+p"}));
            testsupport::waitUntil([] { return !QApplication::activeModalWidget(); });
            ASSERT_TRUE(user.printed);
            ASSERT_TRUE(user.answered);
            EXPECT_FALSE(user.stuck);
            EXPECT_FALSE(user.dialogBehindTheMessage) << "the print dialog stood behind the message";
        }
        testsupport::actionOver();
        EXPECT_EQ(QApplication::activeWindow(), w.get()) << "no window of the program has the keyboard";
        number = numberBox();
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), number);
        ASSERT_TRUE(testsupport::realType("7"));
        expected += "7";
        EXPECT_EQ(number->text(), expected);
        ASSERT_TRUE(testsupport::realKeys({"Next"}));
        testsupport::actionOver();
        EXPECT_EQ(w->input().CurrentPage(), 2);
        ASSERT_TRUE(testsupport::realKeys({"Prior"}));
        testsupport::actionOver();
        EXPECT_EQ(w->input().CurrentPage(), 1);
    }
    rec->clear();
    auto answered = std::make_shared<bool>(false);
    testsupport::answerMessageWith(w.get(), {"Return"}, answered);
    ASSERT_TRUE(testsupport::realKeys({"ctrl+s"}));
    testsupport::actionOver();
    EXPECT_TRUE(*answered) << "Ctrl+S said nothing";
    lib::setSharedFolder({});
    plat::print::setPdfFolder({});
}

// A first start without a user name, on a deal file that cannot be
// prepared: the user types the name on the name screen and presses Enter
// there. The name is kept; the message of the file comes after it, over the
// start screen, with the keyboard, and Enter answers it.
TEST(QubrinStartOnDisplay, TheNameScreensKeysGoToTheNameAndTheMessageComesAfter) {
    REQUIRE_REAL_DISPLAY();
    plat::ui::installUi();
    const fs::path family = testsupport::freshTempFolder("qubrin_name_display_");
    fs::create_directory(family / "Shevach");
    fs::copy_file(familyOut() / kDealTemplateName, family / "Shevach" / kDealTemplateName);
    {
        auto d = plat::db::Database::create(family / "Shevach" / "Shevach.VLX");
        d.executeScript("CREATE TABLE customers (name TEXT);");
    }
    lib::setSharedFolder(family);  // no name kept there
    lib::ui::installScreens();
    int ends = 0;
    const std::function<void()> before = frmWelcome::endProgram();
    frmWelcome::endProgram() = [&] { ++ends; };

    // The user at the display: types the name once the name screen has the
    // keyboard, and answers the message with Enter once it has.
    bool typed = false, answered = false;
    std::string nameWhenAsked;
    QPointer<QWidget> messageOver;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || QApplication::activeWindow() != modal) return;
        if (modal->objectName() == QLatin1String("frmName") && !typed) {
            typed = true;
            QTimer::singleShot(0, [] {
                testsupport::realType("Levi");
                testsupport::realKeys({"Return"});
            });
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && !answered) {
            answered = true;
            messageOver = box->parentWidget();
            nameWhenAsked = lib::NameScr().UserName();
            QTimer::singleShot(0, [] { testsupport::realKeys({"Return"}); });
        }
    });
    user.start(60);
    {
        frmWelcome w(family / "Shevach");
        w.Form_Load();
        plat::ui::centreOnScreen(&w);
        QTimer::singleShot(10000, &w, &QDialog::reject);  // a start screen left open
        QPointer<QWidget> screen(&w);
        w.exec();
        EXPECT_TRUE(typed);
        EXPECT_TRUE(answered);
        EXPECT_EQ(nameWhenAsked, "Levi") << "the message came before the name was typed";
        EXPECT_EQ(messageOver.data(), screen.data()) << "the message stood over another window";
        EXPECT_EQ(ends, 1);
    }
    EXPECT_EQ(lib::NameScr().UserName(), "Levi");
    frmWelcome::endProgram() = before;
    lib::setSharedFolder({});
    std::error_code ec;
    fs::remove_all(family, ec);
}

}  // namespace
}  // namespace betterment
