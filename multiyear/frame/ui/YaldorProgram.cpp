/*
 * Runs the multi-year edition inside the return programs' main window. create builds the input,
 * output, index table and computation, then publishes the input and computation through
 * gNishumInput and gCalc. release clears those globals only while they still point at this
 * program's objects, then frees the objects. The print and what-if dialogs get objects that refer
 * to this same input and computation, so they must not be used after release. The menus are the
 * shared return menus, filled with this edition's page captions and with three entries removed.
 */
#include "multiyear/frame/ui/YaldorProgram.h"

#include "multiyear/calc/mdlCalc.h"
#include "multiyear/frame/ui/PageForms.h"
#include "multiyear/results/NishumOutput.h"
#include "multiyear/results/YearView.h"
#include "multiyear/results/ui/ResultScreens.h"
#include "taxreturn/calc/IndexSource.h"
#include "taxreturn/results/ui/dlgSim.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "taxreturn/ui/FieldChecks.h"

namespace multiyear {

namespace {

// The nine input-page captions, in page order; they feed the details menu and detailPageCaptions.
const std::vector<std::string> kDetScr = {
    "חלק ב' - פרטים אישיים",
    "חלק ג' - הכנסות מיגיעה אישית בשיעורי מס רגילים",
    "חלק ד'-ה' - הכנסות מרכוש בשיעורי מס רגילים או מיוחדים",
    "חלק ו'-ט' - רווח הון, חו\"ל, פטורים ופרטים נוספים",
    "חלק י' - ניכויים",
    "חלק י\"א - נקודות זיכוי",
    "חלק י\"ב - זיכויים",
    "חלק י\"ג - ניכוי במקור ותשלומים",
    "פרטים כלליים",
};

// Hands the computation's interest result and message to the shared reporter.
void reportRibit(const mdlCalc& calc) { taxreturn::reportRibit(calc.RibitResult, calc.RibitMessage); }

// What the print dialog prints of this edition: the data pages, the
// computation (made afresh) and the national-insurance page.
class PrintedYaldor : public taxreturn::PrintedReturn {
public:
    // Holds only references; the program owns the objects and must keep them alive while the print
    // dialog runs.
    PrintedYaldor(NishumInput& in, NishumOutput& out, mdlCalc& calc) : in_(in), out_(out), calc_(calc) {}
    taxreturn::ReturnInput* input() override { return &in_; }
    taxreturn::ReturnOutput* output() override { return &out_; }
    // Recomputes before printing, so the printed computation matches the current input rather than
    // an older result.
    void compute() override {
        calc_.CalcVarnel();
        reportRibit(calc_);
    }

private:
    NishumInput& in_;
    NishumOutput& out_;
    mdlCalc& calc_;
};

// The return and computation the what-if dialog works on.
using YaldorWhatIf = taxreturn::dlgSim::ReturnWhatIf<NishumInput, mdlCalc>;

}  // namespace

// Returns the same static vector on every call.
const std::vector<std::string>& detailPageCaptions() { return kDetScr; }

YaldorProgram::YaldorProgram() = default;
// Releases here as well, so the globals do not go on pointing at freed objects. After an earlier
// release the pointers are already null, so a second release changes nothing.
YaldorProgram::~YaldorProgram() { release(); }

// The year the program was started for, as taxYear gives it.
int32_t YaldorProgram::year() const { return taxYear(); }

std::vector<taxreturn::MenuRow> YaldorProgram::menus(taxreturn::MDIMain& window) {
    // The edition's menus: no maker's site, form-6111 program or tables update.
    return taxreturn::withoutEntries(taxreturn::returnMenus(window, kDetScr),
                                     {"mnuSite", "mnuToolsFemtar", "mnuUpdateTables"});
}

// This edition disables no menu entries.
std::vector<std::string> YaldorProgram::disabledEntries() const { return {}; }

taxreturn::ReturnProgram::ExitQuestion YaldorProgram::exitQuestion() const {
    return {"האם לשמור את הדו\"ח שבעריכה ?", "יציאה", false};
}

void YaldorProgram::create(const taxreturn::MainWindowLink& window, const std::filesystem::path& dbName) {
    // Fails with error 91 before anything is built when the year's constants are missing, so no
    // object is left half made.
    if (!gIConst) plat::raise(91, "Object variable not set: gIConst");
    gDBName = dbName.string();
    input_ = std::make_unique<NishumInput>();
    output_ = std::make_unique<NishumOutput>();
    index_ = std::make_unique<taxreturn::MadadTableIndex>();
    // The computation is built last because its context refers to the input pages, the constants,
    // the output and the index, which must already exist.
    calc_ = std::make_unique<mdlCalc>(
        CalcContext{InputPages::of(*input_), *gIConst, *output_, *index_, {}, window.setCaption});
    gNishumInput = input_.get();
    gCalc = calc_.get();
    // The checks of this edition close no window.
    taxreturn::mdlFunction::setChecksClosePrintDialog(false);
    taxreturn::installInputForms(kPageBuilders);

    // The result screens share output_ with the computation, so they show what CalcVarnel last
    // wrote there.
    installResultScreens(*output_, std::make_shared<const ResultUi>(
                                       *output_, std::function<taxreturn::ResultYear()>(results::openReturnYear),
                                       resultHooks(window)));
}

void YaldorProgram::release() {
    // Compares before clearing, so the globals are left alone if they point at objects that are
    // not this program's.
    if (gCalc == calc_.get()) gCalc = nullptr;
    if (gNishumInput == input_.get()) gNishumInput = nullptr;
    // The result pages leave the screen while the window that holds them is still here.
    calc_.reset();
    input_.reset();
    output_.reset();
    index_.reset();
}

std::unique_ptr<taxreturn::PrintedReturn> YaldorProgram::printed() {
    // Dereferences all three objects, so it must only be called between create and release.
    return std::make_unique<PrintedYaldor>(*input_, *output_, *calc_);
}

void YaldorProgram::print(QWidget* parent) { taxreturn::showPrintDialog(printed(), parent); }

void YaldorProgram::whatIf(int16_t kind, QWidget* parent) {
    // Like printed, this needs create to have run; the dialog works on the live input and
    // computation.
    taxreturn::dlgSim::CalcSim(kind, std::make_unique<YaldorWhatIf>(*input_, *calc_), parent);
}

}  // namespace multiyear
