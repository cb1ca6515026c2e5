// The main window of a return program and its start-up: the program's working
// objects (ReturnProgram), the menus of the two modes (editing: an input page
// on screen; result: a result page on screen, told apart by whether the menu
// mnuCalc shows), the computation, the list, printing, the what-if dialogs, the
// tools and the question whether to save on the way out.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/ui/Guarded.h"
#include "platform/ui/mdi_window.h"
#include "taxreturn/ui/MenuTable.h"
#include "taxreturn/ui/ReturnProgram.h"

namespace lib {
class MadadTable;
}

namespace taxreturn {

// Runs what a menu command, key or button started; a run-time error is shown
// with its number and description and the program goes on.
using lib::ui::runGuarded;
using lib::ui::runTimeErrorText;

class MDIMain : public plat::ui::MdiWindow {
public:
    // `dbName`: the yearly database; by default "D" & year & ".VLX" in the
    // current folder.
    explicit MDIMain(std::unique_ptr<ReturnProgram> program, std::filesystem::path dbName = {},
                     QWidget* parent = nullptr);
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
    // The what-if dialog of kind 1 to 4.
    void whatIf(int16_t kind);
    // Input page / result page `page` (the entries of mnuDetails, mnuCalcScreens).
    void goInputPage(int page);
    void goResultPage(int page);

    // Editing mode: the menu mnuCalc shows.
    bool editingMode() const;
    // True once the program has been told to end (the window then closes).
    bool ended() const { return ended_; }

    ReturnProgram& program() const { return *program_; }
    ReturnInput& input() const;
    ReturnOutput& output() const;

    // The folder of the form-6111 program, beside this program's folder.
    static std::filesystem::path femtarFolder();
    // What the form-6111 entry says where the program is not installed in
    // the family folder `family`: what is missing, and the command that
    // installs it.
    static std::string femtarMissingText(const std::filesystem::path& family);

private:
    void compute(int16_t resultPage);
    // The quit prompt; true when the program may end.
    bool quitPrompt();
    void end();
    lib::MadadTable& madadTable();
    void setCaption(const std::string& caption);
    std::string yearCaption() const;

    std::unique_ptr<ReturnProgram> program_;
    std::filesystem::path dbName_;
    std::unique_ptr<lib::MadadTable> madadTable_;
    bool ended_ = false;
    bool loaded_ = false;
};

// The menu table the return programs share, on this window: the return
// (new, save, list, print, cover letter, exit), the input pages (one entry a
// caption of detailPages, in page order), the eight result pages, the
// computations and what-if questions, back to editing, and the tools (the
// maker's site, the index table, the form-6111 program, the tables update,
// the calculator, the user's name).
std::vector<MenuRow> returnMenus(MDIMain& window, const std::vector<std::string>& detailPages);
// The rows without the named entries (and separators stay where they were).
std::vector<MenuRow> withoutEntries(std::vector<MenuRow> rows, std::initializer_list<std::string_view> names);

}  // namespace taxreturn
