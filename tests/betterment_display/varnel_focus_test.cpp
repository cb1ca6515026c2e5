// The annual return on a real display: after printing and the message of the
// PDF file, the return's page has the keyboard again.
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "platform/print/printer.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "tests/annual_frame_ui/main_fixture.h"
#include "tests/support/real_display.h"

namespace {

using testsupport::pause;

// Works the print dialog (the details ticked, the print button clicked) and
// answers the message of the PDF file with Enter, each once it has the keyboard.
class UserAtPrint : public QObject {
public:
    UserAtPrint() {
        timer_.setInterval(60);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }
    bool printed = false, answered = false, stuck = false;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seen_) seen_ = modal, waited_ = 0;
        if (!modal) return;
        if (++waited_ > 150) {
            stuck = true;
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            return;
        }
        if (QApplication::activeWindow() != modal && waited_ < 50) return;
        if (qobject_cast<QMessageBox*>(modal) && !answered) {
            answered = true;
            QTimer::singleShot(0, this, [] { testsupport::realKeys({"Return"}); });
        } else if (auto* d = dynamic_cast<taxreturn::frmPrint*>(modal); d && !printed) {
            printed = true;
            if (!d->chkDetails->isChecked()) d->chkDetails->click();
            QTimer::singleShot(0, this, [d] {
                // From elsewhere: a move to where the mouse already is never ends.
                testsupport::xdotool({"mousemove", "0", "0"});
                testsupport::realClick(d->cmdPrint, d->cmdPrint->rect().center());
            });
        }
    }
    QTimer timer_;
    QWidget* seen_ = nullptr;
    int waited_ = 0;
};

using VarnelOnDisplay = mainwin_test::MainWindowTest;

// Three times over: print the return's pages to a PDF file and answer the
// message; Page Down and Page Up then turn the return's pages, on the real
// keyboard.
TEST_F(VarnelOnDisplay, AfterPrintingAndItsMessageTheKeysReachTheReturnsPages) {
    REQUIRE_REAL_DISPLAY();
    plat::print::setPdfFolder(program_);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
    plat::ui::announcePdfFiles();
    plat::ui::installFocusReturn();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    ASSERT_EQ(w().input().CurrentPage(), 1);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        UserAtPrint user;
        ASSERT_TRUE(testsupport::realKeys({"ctrl+p"}));
        for (int i = 0; i < 20 && QApplication::activeModalWidget(); ++i) pause(100);
        ASSERT_TRUE(user.printed);
        ASSERT_TRUE(user.answered);
        EXPECT_FALSE(user.stuck);
        pause(600);
        ASSERT_TRUE(testsupport::realKeys({"Next"}));
        pause(300);
        EXPECT_EQ(w().input().CurrentPage(), 2);
        ASSERT_TRUE(testsupport::realKeys({"Prior"}));
        pause(300);
        EXPECT_EQ(w().input().CurrentPage(), 1);
    }
    plat::print::setPdfFolder({});
}

}  // namespace
