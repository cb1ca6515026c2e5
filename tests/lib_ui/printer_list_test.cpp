// The printer list of the print dialogs: the port of the chosen printer reads as
// written, also inside a right-to-left dialog.
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "lib/ui/PrinterList.h"
#include "platform/print/printer.h"
#include "tests/lib_ui/ui_fixture.h"

namespace {

TEST(PrinterList, ThePdfFolderReadsLeftToRightBesideItsCaption) {
    libui_test::ensureApp();
    plat::print::setPdfFolder("/tmp/printouts/");
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    QWidget dialog;
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* list = new QComboBox(&dialog);
    auto* port = new QLabel(&dialog);
    lib::ui::PrinterList printers(list, port);
    EXPECT_EQ(port->text().toStdString(), "/tmp/printouts/");
    EXPECT_EQ(port->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(port->alignment() & Qt::AlignRight);
    plat::print::setPdfFolder({});
}

}  // namespace
