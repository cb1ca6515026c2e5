// The multi-year edition as the return programs' main window runs it: the
// constants of the year chosen at the start (gIConst), the return with its nine
// pages in the year's database, the eight result pages with their forms, the
// computation of the year (gCalc), the print dialog, the what-if dialog and the
// menus of this edition.
#pragma once

#include <memory>

#include "multiyear/calc/mdlCalc.h"
#include "multiyear/frame/NishumInput.h"
#include "multiyear/results/NishumOutput.h"
#include "taxreturn/ui/MDIMain.h"
#include "taxreturn/ui/ReturnProgramOf.h"

namespace taxreturn {
class PrintedReturn;
}

namespace multiyear {

class YaldorProgram : public taxreturn::ReturnProgramOf<NishumInput, NishumOutput, mdlCalc> {
public:
    YaldorProgram();
    ~YaldorProgram() override;

    int32_t year() const override;
    std::vector<taxreturn::MenuRow> menus(taxreturn::MDIMain& window) override;
    std::vector<std::string> disabledEntries() const override;
    ExitQuestion exitQuestion() const override;
    void create(const taxreturn::MainWindowLink& window, const std::filesystem::path& dbName) override;
    void release() override;
    void print(QWidget* parent) override;
    void whatIf(int16_t kind, QWidget* parent) override;

    // What the print dialog prints: the return, its computation made afresh
    // and the result pages.
    std::unique_ptr<taxreturn::PrintedReturn> printed();
};

// The input pages' entries of the menu mnuDetails, in page order.
const std::vector<std::string>& detailPageCaptions();

}  // namespace multiyear
