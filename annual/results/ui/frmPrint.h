// The print dialog of the annual return: choose a printer and what to print
// (the data pages, the computation, the national-insurance page, the page on
// screen). Each part ticked prints as one job, in that order.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace lib::ui {
class PrinterList;
}

namespace annual {

// Shows the print dialog modally over `parent` and returns when it closes. Reaches
// the open return, the result pages and the computation through program(). The
// input page on screen is taken into its object first; when it refuses a value
// the dialog does not open (the page has told the user).
void showPrintDialog(QWidget* parent);

class mdlCalc;
// After a computation whose interest step could not use the index table, the
// user is told so (the balance stands without interest and linkage); the
// calculate command, the printout of the computation and the what-if dialog
// all say it the same way.
void reportRibit(const mdlCalc& calc);

// The dialog itself. Made afresh for each opening: the boxes start unticked and
// the program's current printer is selected in the list.
class frmPrint : public QDialog {
public:
    explicit frmPrint(QWidget* parent = nullptr);

    // The printer list was clicked: its port is shown.
    void cmbPrinters_Click();
    // Prints what is ticked and closes; without a printer chosen it asks for
    // one and stays open.
    void cmdPrint_Click();
    void cmdCancel_Click();

    QGroupBox* framePrinter;
    QComboBox* cmbPrinters;
    QLabel* lblName;   // lbl(0)
    QLabel* lblPort;   // lbl(1)
    QLabel* lblPlace;
    QGroupBox* frameRange;
    QCheckBox* chkDetails;
    QCheckBox* chkCalc;
    QCheckBox* chkBL;
    QCheckBox* chkCurrPage;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;

    ~frmPrint() override;

private:
    std::unique_ptr<lib::ui::PrinterList> printers_;
};

}  // namespace annual
