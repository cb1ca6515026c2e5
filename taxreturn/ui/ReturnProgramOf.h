// The working objects of a return program as the main window runs them: the
// return with its input pages, the result pages, the price index and the
// computation over them (a taxreturn::ReturnCalc), which the program's create
// makes and its release lets go; and what the window asks of them the same
// way in every return program.
#pragma once

#include <memory>

#include "taxreturn/calc/IndexSource.h"
#include "taxreturn/results/ui/ResultForms.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "taxreturn/ui/ReturnProgram.h"

namespace taxreturn {

template <class Input, class Output, class Calc>
class ReturnProgramOf : public ReturnProgram {
public:
    ReturnInput& input() override { return *input_; }
    ReturnOutput& output() override { return *output_; }

    void compute() override { calc_->CalcVarnel(); }

    // The interest step of a computation could not use the index table: the
    // balance stands without interest and linkage, and the user is told why.
    void reportComputation() override { reportRibit(calc_->RibitResult, calc_->RibitMessage); }

    Input& nishumInput() const { return *input_; }
    Output& nishumOutput() const { return *output_; }
    Calc& calc() const { return *calc_; }

protected:
    // What the result forms get of the main window: its children, F2 back to
    // editing, and the interest of the balance for another date, computed
    // and then reported like a computation's.
    ResultWindowHooks resultHooks(const MainWindowLink& window) {
        ResultWindowHooks hooks;
        hooks.showChild = window.showChild;
        hooks.removeChild = window.removeChild;
        hooks.editBack = window.editBack;
        hooks.calcRibit = [this](plat::Date date) {
            calc_->CalcRibit(date);
            reportComputation();
        };
        return hooks;
    }

    std::unique_ptr<Input> input_;
    std::unique_ptr<Output> output_;
    std::unique_ptr<IndexSource> index_;
    std::unique_ptr<Calc> calc_;
};

}  // namespace taxreturn
