// The multi-year edition as the return programs' main window runs it: the
// constants of the year chosen at the start (gIConst), the return with its nine
// pages in the year's database, the eight result pages with their forms, the
// computation of the year (gCalc), the print dialog, the what-if dialog and the
// menus of this edition.
#pragma once

#include <memory>

#include "multiyear/frame/NishumInput.h"
#include "taxreturn/ui/MDIMain.h"

namespace taxreturn {
class MadadTableIndex;
class PrintedReturn;
}

namespace multiyear {

class NishumOutput;
class mdlCalc;

class YaldorProgram : public taxreturn::ReturnProgram {
public:
    YaldorProgram();
    ~YaldorProgram() override;

    int32_t year() const override;
    std::vector<taxreturn::MenuRow> menus(taxreturn::MDIMain& window) override;
    std::vector<std::string> disabledEntries() const override;
    ExitQuestion exitQuestion() const override;
    void create(const taxreturn::MainWindowLink& window, const std::filesystem::path& dbName) override;
    void release() override;
    taxreturn::ReturnInput& input() override;
    taxreturn::ReturnOutput& output() override;
    void compute() override;
    void reportComputation() override;
    void print(QWidget* parent) override;
    void whatIf(int16_t kind, QWidget* parent) override;

    // What the print dialog prints: the return, its computation made afresh
    // and the result pages.
    std::unique_ptr<taxreturn::PrintedReturn> printed();

    NishumInput& nishumInput() const { return *input_; }
    NishumOutput& nishumOutput() const { return *output_; }
    mdlCalc& calc() const { return *calc_; }

private:
    std::unique_ptr<NishumInput> input_;
    std::unique_ptr<NishumOutput> output_;
    std::unique_ptr<taxreturn::MadadTableIndex> index_;
    std::unique_ptr<mdlCalc> calc_;
};

// The input pages' entries of the menu mnuDetails, in page order.
const std::vector<std::string>& detailPageCaptions();

}  // namespace multiyear
