// The print dialog of the return programs: choose a printer and what to print
// (the data pages, the computation, the national-insurance page, the page on
// screen). Each part ticked prints as one job, in that order.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "taxreturn/calc/Ribit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace lib::ui {
class PrinterList;
}

namespace taxreturn {

class ReturnInput;
class ReturnOutput;

// What the print dialog prints: the program's return, its result pages and
// its computation.
class PrintedReturn {
public:
    virtual ~PrintedReturn() = default;
    // The return being edited and the result pages; null until the program
    // has made them (printing then raises NumberedError 91, naming `what`).
    virtual ReturnInput* input() = 0;
    virtual ReturnOutput* output() = 0;
    // Computes the open return afresh into the result pages and tells the user
    // what the computation could not do; a failure raises.
    virtual void compute() = 0;
    // False while the program has no computation: the boxes of the computation
    // and of the national-insurance page are disabled.
    virtual bool computes() const { return true; }
};

// Shows the print dialog modally over `parent` and returns when it closes. The
// input page on screen is taken into its object first; when it refuses a value
// the dialog does not open (the page has told the user).
void showPrintDialog(std::unique_ptr<PrintedReturn> printed, QWidget* parent);
class frmPrint;
// The same with a dialog the program has made.
void showPrintDialog(frmPrint& dialog);

// After a computation whose interest step could not use the index table, the
// user is told so (the balance stands without interest and linkage); the
// calculate command, the printout of the computation and the what-if dialog
// all say it the same way.
void reportRibit(RibitStatus status, const std::string& message);

// The dialog itself. Made afresh for each opening: the boxes start unticked and
// the program's current printer is selected in the list.
class frmPrint : public QDialog {
public:
    explicit frmPrint(std::unique_ptr<PrintedReturn> printed, QWidget* parent = nullptr);
    // The dialog's size, twips.
    static constexpr int kWidth = 4935, kHeight = 3345;

    // The printer list was clicked: its port is shown.
    void cmbPrinters_Click();
    // Prints what is ticked and closes; without a printer chosen it asks for
    // one, and with nothing ticked it says that nothing was chosen, and stays
    // open.
    void cmdPrint_Click();
    void cmdCancel_Click();

    // Takes the input page on screen into its object; false when it refuses a
    // value (the page has told the user). Nothing to take while results are
    // shown, or before the program has a return.
    bool takePageOnScreen();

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
    ReturnInput& input();
    ReturnOutput& output();

    std::unique_ptr<PrintedReturn> printed_;
    std::unique_ptr<lib::ui::PrinterList> printers_;
};

}  // namespace taxreturn
