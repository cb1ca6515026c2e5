// The multi-year edition as the return programs' main window runs it: the
// constants of the year chosen at the start (gIConst), the return with its nine
// pages in the year's database, the result pages, the print dialog and the
// menus of this edition. The computation of these years is not part of the
// program yet: its commands and the computation's boxes of the print dialog
// are shown disabled.
#pragma once

#include <memory>

#include "multiyear/frame/NishumInput.h"
#include "taxreturn/ui/MDIMain.h"

namespace taxreturn {
class ReturnOutput;
}

namespace multiyear {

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
    void print(QWidget* parent) override;
    void whatIf(int16_t kind, QWidget* parent) override;

    NishumInput& nishumInput() const { return *input_; }

private:
    std::unique_ptr<NishumInput> input_;
    std::unique_ptr<taxreturn::ReturnOutput> output_;
};

// The input pages' entries of the menu mnuDetails, in page order.
const std::vector<std::string>& detailPageCaptions();

}  // namespace multiyear
