// After a dialog or a message closes, the window it came from has the keyboard
// again: on a real display the window manager may give it to no window.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "betterment/ui/frmPrint.h"
#include "lib/mdlScrMain.h"
#include "platform/print/printer.h"
#include "platform/ui/ui.h"
#include "tests/betterment_display/user_at_print.h"
#include "tests/betterment_ui/forms_fixture.h"
#include "tests/support/real_display.h"

namespace betterment {
namespace {

using QubrinOnDisplay = uitest::Forms;
using testsupport::pause;
using testsupport::settle;
using uitest::familyOut;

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
    pause(300);
    EXPECT_TRUE(w->editing());
    lib::setSharedFolder({});
    plat::print::setPdfFolder({});
}

}  // namespace
}  // namespace betterment
