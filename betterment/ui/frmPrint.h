// The print dialog of the betterment-tax program: a printer from the list and
// what to print of the current deal: its details, the computation with the
// purchase tax or the purchase tax alone, and the attachment to form 7002.
// Each part ticked is a print job of its own, in that order.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace lib::ui {
class PrinterList;
}
namespace plat::ui {
class FormBase;
}

namespace betterment {

// The print routines the dialog calls; each prints one document and reports
// its own failures. One that is not set prints nothing.
struct PrintActions {
    std::function<void()> PrintIska;         // the deal's details (all input pages)
    std::function<void()> PrintCalc;         // the full computation, purchase tax included
    std::function<void()> PrintMasRechisha;  // the purchase-tax page alone
    std::function<void()> DoPrintNispah;     // the attachment to form 7002
};

class ShevInput;
class ShevOutput;

// The print routines of the open deal: its details from the deal controller,
// the computation and the purchase tax from the result controller, and the
// attachment on a print engine of its own, each computed afresh.
PrintActions DealPrintActions(ShevInput& input, ShevOutput& output);

class frmPrint : public QDialog {
public:
    static constexpr int kWidth = 4935, kHeight = 3345;
    explicit frmPrint(PrintActions actions, QWidget* parent = nullptr);
    ~frmPrint() override;

    plat::ui::FormBase* form() const { return form_; }
    QComboBox* cmbPrinters() const;
    QLabel* lblPlace() const;
    QCheckBox* chkDetails() const;
    QCheckBox* chkCalc() const;
    QCheckBox* chkNispah() const;
    QCheckBox* chkRechisha() const;
    QPushButton* cmdPrint() const;
    QPushButton* cmdCancel() const;

    void cmbPrinters_Click();
    // While the computation is ticked the purchase tax is ticked too.
    void chkCalc_Click();
    // Prints what is ticked, on the printer chosen, and closes; without a
    // printer chosen it asks for one and stays open.
    void cmdPrint_Click();
    void cmdCancel_Click();
    // A document refused at a box of the deal (the computation it needs
    // names the box): the dialog closes so that the keyboard can go to the
    // box, and the documents after it are not printed.
    void closeForRefusal();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    PrintActions actions_;
    plat::ui::FormBase* form_;
    std::unique_ptr<lib::ui::PrinterList> printers_;
    bool refused_ = false;
};

// Opens the dialog modally over `parent`; returns when it closes.
void showPrintDialog(PrintActions actions, QWidget* parent);

}  // namespace betterment
