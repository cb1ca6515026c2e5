// The main window of the annual return: the return programs' main window
// (taxreturn/ui) running the 2018/2019 program, whose working objects it holds
// typed: the year's constants, the return with its nine pages, the eight result
// pages and the computation.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"
#include "annual/results/pages/NishumOutput.h"
#include "taxreturn/ui/MDIMain.h"
#include "taxreturn/ui/ReturnProgramOf.h"

namespace annual {

class ConstVarnel;

using taxreturn::runGuarded;
using taxreturn::runTimeErrorText;

// The annual return as the main window runs it.
class AnnualProgram : public taxreturn::ReturnProgramOf<NishumInput, NishumOutput, mdlCalc> {
public:
    explicit AnnualProgram(const ConstVarnel& constants);
    ~AnnualProgram() override;

    int32_t year() const override;
    std::vector<taxreturn::MenuRow> menus(taxreturn::MDIMain& window) override;
    void create(const taxreturn::MainWindowLink& window, const std::filesystem::path& dbName) override;
    void release() override;
    void print(QWidget* parent) override;
    void whatIf(int16_t kind, QWidget* parent) override;

    const ConstVarnel& constants() const { return k_; }

private:
    const ConstVarnel& k_;
    bool created_ = false;
};

class MDIMain : public taxreturn::MDIMain {
public:
    // `dbName`: the yearly database; by default "D" & year & ".VLX" in the
    // current folder.
    explicit MDIMain(const ConstVarnel& constants, std::filesystem::path dbName = {}, QWidget* parent = nullptr);
    // The window over a program built on the annual one.
    explicit MDIMain(std::unique_ptr<AnnualProgram> program, std::filesystem::path dbName = {},
                     QWidget* parent = nullptr);

    NishumInput& input() const { return annual().nishumInput(); }
    NishumOutput& output() const { return annual().nishumOutput(); }
    mdlCalc& calc() const { return annual().calc(); }
    const ConstVarnel& constants() const { return annual().constants(); }

private:
    AnnualProgram& annual() const { return static_cast<AnnualProgram&>(program()); }
};

}  // namespace annual
