/*
 * Connects the annual return's constants to the shared main window of the tax return program.
 * create makes the input, output, index and calculation objects, publishes them through the
 * Program globals, and installs the input forms and result screens. release destroys them and
 * clears those globals. The destructor also calls release, and the created_ flag makes a repeated
 * release harmless. The MDIMain constructors only wrap an AnnualProgram in the shared window.
 */
#include "annual/frame/ui/MDIMain.h"

#include "annual/calc/CalcContext.h"
#include "annual/calc/Program.h"
#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"
#include "annual/frame/ui/PageForms.h"
#include "annual/frame/years/ConstVarnel.h"
#include "annual/results/pages/NishumOutput.h"
#include "annual/results/ui/ResultScreens6to8.h"
#include "annual/results/ui/dlgSim.h"
#include "annual/results/ui/frmPrint.h"
#include "taxreturn/results/ui/ResultForms.h"

namespace annual {

namespace {

// The nine titles follow the input page numbers: the second is page 2 (Yegia), the seventh page 7
// (Zikuim) and the eighth page 8 (Tashlumim).
const std::vector<std::string> kDetScr = {
    "חלק ב' - פרטים אישיים",
    "חלק ג'-ד' - הכנסות מיגיעה אישית ומרכוש בשיעורי מס רגילים",
    "חלק ה'-ו' - הכנסות מרכוש בשיעורי מס מיוחדים, מוסד כספי",
    "חלק ז'-י' - רווח הון, חו\"ל, פטורים ופרטים נוספים",
    "חלק י\"א - ניכויים",
    "חלק י\"ב- נקודות זיכוי",
    "חלק י\"ג - זיכויים",
    "חלק י\"ד - ניכוי במקור ותשלומים",
    "פרטים כלליים",
};

}  // namespace

AnnualProgram::AnnualProgram(const ConstVarnel& constants) : k_(constants) {}

AnnualProgram::~AnnualProgram() { release(); }

int32_t AnnualProgram::year() const { return k_.YEARVARNEL(); }

std::vector<taxreturn::MenuRow> AnnualProgram::menus(taxreturn::MDIMain& window) {
    return taxreturn::returnMenus(window, kDetScr);
}

void AnnualProgram::create(const taxreturn::MainWindowLink& window, const std::filesystem::path& dbName) {
    created_ = true;  // what is made below is released, also after a failure
    Program& p = program();
    p.gConstVarnel = &k_;
    p.gDBName = dbName.string();

    input_ = std::make_unique<NishumInput>(k_.YEARVARNEL());
    input_->setDBName(dbName);
    output_ = std::make_unique<NishumOutput>();
    index_ = std::make_unique<MadadTableIndex>();
    // The calculation receives references to the input pages, constants, output and index, so it
    // is made after them.
    calc_ = std::make_unique<mdlCalc>(CalcContext{InputPages::of(*input_), k_, *output_, *index_, {}, window.setCaption});
    gNishumInput = input_.get();
    p.gNishumInput = input_.get();
    p.gNishumOutput = output_.get();
    p.gCalc = calc_.get();

    taxreturn::installInputForms(kPageBuilders);
    installResultScreens(*output_, std::make_shared<const ResultUi>(*output_, k_, resultHooks(window)));
}

void AnnualProgram::release() {
    // The pages leave the screen while the window that holds them is still here.
    calc_.reset();
    input_.reset();
    output_.reset();
    index_.reset();
    // The globals are cleared only after a create; the resets above are harmless when the pointers
    // are already empty.
    if (!created_) return;
    created_ = false;
    Program& p = program();
    p.gNishumInput = nullptr;
    p.gNishumOutput = nullptr;
    p.gCalc = nullptr;
    p.gConstVarnel = nullptr;
    p.gDBName.clear();
}

void AnnualProgram::print(QWidget* parent) { showPrintDialog(parent); }

void AnnualProgram::whatIf(int16_t kind, QWidget* parent) { dlgSim::CalcSim(kind, parent); }

// This constructor delegates to the one below with a fresh AnnualProgram on the given constants.
MDIMain::MDIMain(const ConstVarnel& constants, std::filesystem::path dbName, QWidget* parent)
    : MDIMain(std::make_unique<AnnualProgram>(constants), std::move(dbName), parent) {}

MDIMain::MDIMain(std::unique_ptr<AnnualProgram> program, std::filesystem::path dbName, QWidget* parent)
    : taxreturn::MDIMain(std::move(program), std::move(dbName), parent) {}

}  // namespace annual
