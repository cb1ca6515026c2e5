// The what-if dialog of the annual return: four questions about the registered
// spouse's business income and the balance of tax, answered by the computation's
// solvers on the return being edited; Update writes the income found into the
// return.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QWidget;

namespace plat::ui {
class MaskedEdit;
}

namespace annual {

class NishumInput;
class mdlCalc;

namespace dlgSim {

// The kinds of question, one for each menu entry of the main window.
enum SimKind : int16_t {
    SimIncomeForBalance = 1,  // the business income that gives a balance typed
    SimIncomeForPaid = 2,     // the business income at which the balance is 0
    SimIncomeChange = 3,      // the balance after an addition to the income
    SimTaxChange = 4,         // the business income after a further tax payment
};

// Opens the dialog for question Sim_Type (1 to 4) over `parent`; another number
// does nothing beyond taking the input page on screen into its object. Reaches
// the return and the computation through program(). When it closes, the input
// page on screen is shown again from its object.
void CalcSim(int16_t Sim_Type, QWidget* parent);

// The dialog itself, on a return and its computation.
class SimDialog : public QDialog {
public:
    SimDialog(NishumInput& input, mdlCalc& calc, QWidget* parent = nullptr);

    // Takes the page on screen into its object and prepares the dialog for a
    // question. True when the dialog is to be shown: kinds 1, 3 and 4 always,
    // kind 2 (run at once) only with an answer.
    bool Prepare(int16_t Sim_Type);

    // The amount typed: checked, then the what-if is run with it; an empty or
    // bad amount puts the focus back in the box (a bad one with a message).
    void cmdCalc_Click();
    // The income found goes into the return (and its total of personal exertion).
    void cmdUpdate_Click();
    void cmdCancel_Click();

    // Runs the what-if of the prepared kind with this amount and shows the
    // outcome. True when there is an answer (Update is then enabled).
    bool ShowSim(int32_t amount);

    int16_t kind() const { return kind_; }

    QLabel* lblQuestion;
    plat::ui::MaskedEdit* txtSum;
    QLabel* lblItra;
    QLabel* lblItraSum;
    QLabel* lblHefresh;
    QLabel* lblHefreshSum;
    QLabel* lblAnswer;
    QLabel* lblResult;
    QPushButton* cmdCalc;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;

private:
    void hideResults();
    void noAnswer();

    NishumInput& in_;
    mdlCalc& calc_;
    int16_t kind_ = 0;
    int32_t saved_ = 0;   // the return's business income before a run
    int32_t answer_ = 0;  // the business income Update writes
    bool hasAnswer_ = false;
    bool ribitTold_ = false;  // the index table was missing: said once a dialog
};

}  // namespace dlgSim

}  // namespace annual
