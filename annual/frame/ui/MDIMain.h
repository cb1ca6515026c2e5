// The main window of the annual return and its start-up: the program's working
// objects, the menus of the two modes (editing: an input page on screen; result:
// a result page on screen, told apart by whether the menu mnuCalc shows), the
// computation, the list, printing, the what-if dialogs, the tools and the
// question whether to save on the way out.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "lib/ui/Guarded.h"
#include "platform/ui/mdi_window.h"

namespace lib {
class MadadTable;
}

namespace annual {

class ConstVarnel;
class MadadTableIndex;
class NishumInput;
class NishumOutput;
class mdlCalc;

// Runs what a menu command, key or button started; a run-time error is shown
// with its number and description and the program goes on.
using lib::ui::runGuarded;
using lib::ui::runTimeErrorText;

class MDIMain : public plat::ui::MdiWindow {
    Q_OBJECT
public:
    // `dbName`: the yearly database; by default "D" & year & ".VLX" in the
    // current folder.
    explicit MDIMain(const ConstVarnel& constants, std::filesystem::path dbName = {}, QWidget* parent = nullptr);
    ~MDIMain() override;

    // Start-up: creates the program's objects, opens the template return and
    // shows input page 1 in editing mode. A yearly database or template row
    // that cannot be read raises; the program cannot start then.
    void Load();

    // Back to editing from the result pages (also F2 on a result page, a new
    // return, the list, a refused save).
    void mnuEditBack_Click();
    // Computes the return and shows result page 1 (F2) or page 8 (F11).
    void mnuCalcVarnel_Click();
    void mnuCalcBL_Click();

    void mnuVarnelNew_Click();
    void mnuVarnelSave_Click();
    void mnuVarnelList_Click();
    void mnuVarnelPrint_Click();
    void mnuVarnelPnia_Click();
    void mnuVarnelExit_Click();
    void mnuSite_Click();
    void mnuToolsMadadim_Click();
    void mnuToolsFemtar_Click();
    void mnuUpdateTables_Click();
    void mnuToolsCalc_Click();
    void mnuToolsName_Click();
    void whatIf(int16_t kind);

    // Editing mode: the menu mnuCalc shows.
    bool editingMode() const;
    // True once the program has been told to end (the window then closes).
    bool ended() const { return ended_; }

    NishumInput& input() const { return *input_; }
    NishumOutput& output() const { return *output_; }
    mdlCalc& calc() const { return *calc_; }
    const ConstVarnel& constants() const { return k_; }

    // The folder of the form-6111 program, beside this program's folder.
    static std::filesystem::path femtarFolder();

private:
    void buildMenus();
    void compute(int16_t resultPage);
    void reportRibit();
    // The quit prompt; true when the program may end.
    bool quitPrompt();
    void end();
    lib::MadadTable& madadTable();
    void setCaption(const std::string& caption);
    std::string yearCaption() const;

    const ConstVarnel& k_;
    std::filesystem::path dbName_;
    std::unique_ptr<NishumInput> input_;
    std::unique_ptr<NishumOutput> output_;
    std::unique_ptr<MadadTableIndex> index_;
    std::unique_ptr<mdlCalc> calc_;
    std::unique_ptr<lib::MadadTable> madadTable_;
    bool ended_ = false;
    bool loaded_ = false;
};

}  // namespace annual
