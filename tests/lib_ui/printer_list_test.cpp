// The printer list of the print dialogs: the port of the chosen printer reads as
// written, also inside a right-to-left dialog.
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "lib/ui/PrinterList.h"
#include "platform/print/printer.h"
#include "tests/lib_ui/ui_fixture.h"

namespace {

TEST(PrinterList, ThePdfFolderReadsLeftToRight) {
    libui_test::ensureApp();
    plat::print::setPdfFolder("/tmp/printouts/");
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    QWidget dialog;
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* list = new QComboBox(&dialog);
    auto* port = new QLabel(&dialog);
    lib::ui::PrinterList printers(list, port);
    // The folder between left-to-right marks, its text unchanged inside.
    EXPECT_EQ(port->text(), QString::fromUtf8("\u200E/tmp/printouts/\u200E"));
    EXPECT_EQ(lib::ui::PrinterList::shownPort("/tmp/printouts/"), port->text());
    plat::print::setPdfFolder({});
}

}  // namespace
