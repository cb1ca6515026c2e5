// The print dialog: the printer and the pages to print. Each page is drawn from
// its table with its values at display size 2, one print job per page; the
// display size and the pages on the screen are not touched.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
    // Why a page was not printed, in the user's words, and whether the cause
    // holds for every page (the printer, the print server, the machine).
    struct PageFault {
        std::string cause;
        bool forAll = false;
        bool mayStillPrint = false;  // sent, but the server did not confirm it
    };
    // Prints one page as its own job; nothing when it was printed.
    std::optional<PageFault> PrintPage(int n);
    // Prints the pages chosen, one job a page, and stops at the first page
    // the printer did not print for a cause that holds for every page. A
    // print that fell short is told once, after the last page tried: the
    // causes, the pages printed and those not printed.
    void cmdPrint_Click();
    // That message: each cause after the pages it kept from printing (the
    // page and the cause of each page not printed), then the pages printed
    // and those not printed; a page sent that the server did not confirm is
    // named apart, as one that may still print.
    static std::string failureMessage(const std::vector<std::pair<int, std::string>>& faults,
                                      const std::vector<int>& printed, const std::vector<int>& notPrinted,
                                      const std::vector<int>& unconfirmed = {});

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
