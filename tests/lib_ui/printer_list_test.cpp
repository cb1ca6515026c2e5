// The printer list of the print dialogs: the port of the chosen printer reads as
// written, also inside a right-to-left dialog.
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "lib/ui/PrinterList.h"
#include "platform/print/printer.h"
#include "tests/lib_ui/ui_fixture.h"
#include "tests/support/path_reading.h"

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
    // The folder as one left-to-right run, its text unchanged inside, read
    // left to right where the label shows it.
    EXPECT_EQ(port->text(), QString::fromUtf8("\u2066/tmp/printouts/\u2069"));
    EXPECT_EQ(testsupport::pathReadingFault(port->text(), QStringLiteral("/tmp/printouts/"), port->font()), "");
    EXPECT_EQ(lib::ui::PrinterList::shownPort("/tmp/printouts/"), port->text());
    plat::print::setPdfFolder({});
}

}  // namespace
