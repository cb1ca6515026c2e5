// The print dialog: the printer and the pages to print. Each page is drawn from
// its table with its values at display size 2, one print job per page; the
// display size and the pages on the screen are not touched.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "form6111/core/Report.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace lib::ui {
class PrinterList;
}

namespace form6111 {

class frmPrint : public QDialog {
    Q_OBJECT
public:
    frmPrint(const Report& report, QWidget* parent = nullptr);
    ~frmPrint() override;
    // The dialog's size, twips.
    static constexpr int kWidth = 6495, kHeight = 3465;

    // The pages the ticked boxes choose, in printing order.
    std::vector<int> chosenPages() const;
    // Prints one page as its own job (a page it could not print is told);
    // false when the print server does not answer or is not running, so that
    // the form's other pages are not tried.
    bool PrintPage(int n);
    void cmdPrint_Click();

    QComboBox* cmbPrinters;
    QLabel* lblPlace;
    QCheckBox* chkRev;
    QCheckBox* chkHataama;
    QCheckBox* chkMaazan;
    QCheckBox* chkPage;
    QComboBox* cmbPage;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;

private:
    const Report& report_;
    std::unique_ptr<lib::ui::PrinterList> printers_;
};

}  // namespace form6111
