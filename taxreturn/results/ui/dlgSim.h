// The what-if dialog of the return programs: four questions about the
// registered spouse's business income and the balance of tax, answered by the
// computation's solvers on the return being edited; Update writes the income
// found into the return.
#pragma once

#include <QDialog>
#include <QSpacerItem>
#include <cstdint>
#include <memory>
#include <string>

#include "taxreturn/calc/Ribit.h"
#include "taxreturn/calc/Solver.h"

class QLabel;
class QPushButton;
class QWidget;

namespace plat::ui {
class MaskedEdit;
}

namespace taxreturn {

class ReturnInput;

namespace dlgSim {

// The kinds of question, one for each menu entry of the main window.
enum SimKind : int16_t {
    SimIncomeForBalance = 1,  // the business income that gives a balance typed
    SimIncomeForPaid = 2,     // the business income at which the balance is 0
    SimIncomeChange = 3,      // the balance after an addition to the income
    SimTaxChange = 4,         // the business income after a further tax payment
};

// What one run of a solver leaves for the dialog to show.
struct SimRun {
    int32_t sum = 0;      // the answer (SimSum): an income, or for kind 3 a balance
    int32_t before = 0;   // kinds 3 and 4: the balance or income of the return as typed
    int32_t change = 0;   // kinds 3 and 4: the difference the amount typed makes
    bool failed = false;  // the solver refused (outcome says why)
    SimOutcome outcome = SimOutcome::Found;
    // How the interest step of the last computation ended.
    RibitStatus ribit = RibitStatus::Done;
    std::string ribitMessage;
};

// The return and computation the dialog works on.
class WhatIfReturn {
public:
    virtual ~WhatIfReturn() = default;
    // The return being edited (the page on screen, shown again afterwards).
    virtual ReturnInput& input() = 0;
    // The registered spouse's business income (Yegia.N150): every run starts
    // from it and puts it back; Update writes the answer into it.
    virtual int32_t& businessIncome() = 0;
    // The registered spouse's income from personal exertion (Yegia.TTLM), and
    // its items besides the business income (N250 + N158 + N068 + N258 + N358
    // + N120 + YegiaM), which Update adds to the new business income.
    virtual int32_t& exertionTotal() = 0;
    virtual int64_t otherExertion() const = 0;
    // Runs the solver of kind 1 to 4 with this amount (SimSum) on the return:
    // kinds 1 and 2 SimMasMagia, 3 SimTosefet, 4 SimItra. A failure raises.
    virtual SimRun solve(int16_t kind, int32_t amount) = 0;
};

// A return program's open return and its computation (a ReturnCalc, whose
// solvers and answers the dialog uses) as the dialog works on them.
template <class Input, class Calc>
class ReturnWhatIf : public WhatIfReturn {
public:
    ReturnWhatIf(Input& in, Calc& calc) : in_(in), calc_(calc) {}
    ReturnInput& input() override { return in_; }
    int32_t& businessIncome() override { return in_.Yegia().N150; }
    int32_t& exertionTotal() override { return in_.Yegia().TTLM; }
    int64_t otherExertion() const override {
        const auto& y = in_.Yegia();
        return int64_t{y.N250} + y.N158 + y.N068 + y.N258 + y.N358 + y.N120 + y.YegiaM;
    }
    SimRun solve(int16_t kind, int32_t amount) override {
        calc_.SimSum = amount;
        switch (kind) {
        case SimIncomeForBalance:
        case SimIncomeForPaid: calc_.SimMasMagia(); break;
        case SimIncomeChange: calc_.SimTosefet(); break;
        case SimTaxChange: calc_.SimItra(); break;
        default: break;
        }
        return {calc_.SimSum, calc_.SimBefore, calc_.SimHefresh, calc_.SimFailed,
                calc_.SimResult, calc_.RibitResult, calc_.RibitMessage};
    }

private:
    Input& in_;
    Calc& calc_;
};

// Opens the dialog for question Sim_Type (1 to 4) over `parent`; another number
// does nothing beyond taking the input page on screen into its object. When it
// closes, the input page on screen is shown again from its object.
void CalcSim(int16_t Sim_Type, std::unique_ptr<WhatIfReturn> target, QWidget* parent);
class SimDialog;
// The same with a dialog the program has made.
void CalcSim(int16_t Sim_Type, SimDialog& dialog);

// The dialog itself, on a return and its computation.
class SimDialog : public QDialog {
public:
    SimDialog(std::unique_ptr<WhatIfReturn> target, QWidget* parent = nullptr);
    ~SimDialog() override;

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
    WhatIfReturn& target() const { return *target_; }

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

    std::unique_ptr<WhatIfReturn> target_;
    int16_t kind_ = 0;
    int32_t answer_ = 0;  // the business income Update writes
    bool hasAnswer_ = false;
    bool ribitTold_ = false;  // the index table was missing: said once a dialog
    QSpacerItem* titleRoom_ = nullptr;  // the room the title takes in the title bar
};

}  // namespace dlgSim

}  // namespace taxreturn
