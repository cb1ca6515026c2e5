#include "multiyear/frame/ui/YaldorProgram.h"

#include "multiyear/frame/ui/PageForms.h"
#include "taxreturn/results/ReturnOutput.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "taxreturn/ui/FieldChecks.h"

namespace multiyear {

namespace {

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

// What the print dialog prints of this edition: the data pages; the
// computation's boxes stay disabled while the edition does not compute.
class PrintedYaldor : public taxreturn::PrintedReturn {
public:
    PrintedYaldor(NishumInput& in, taxreturn::ReturnOutput& out) : in_(in), out_(out) {}
    taxreturn::ReturnInput* input() override { return &in_; }
    taxreturn::ReturnOutput* output() override { return &out_; }
    void compute() override { plat::raise(5, "חישוב המס של שנים אלה אינו זמין עדיין"); }
    bool computes() const override { return false; }

private:
    NishumInput& in_;
    taxreturn::ReturnOutput& out_;
};

}  // namespace

const std::vector<std::string>& detailPageCaptions() { return kDetScr; }

YaldorProgram::YaldorProgram() = default;
YaldorProgram::~YaldorProgram() { release(); }

int32_t YaldorProgram::year() const { return taxYear(); }

std::vector<taxreturn::MenuRow> YaldorProgram::menus(taxreturn::MDIMain& window) {
    // The edition's menus: no maker's site, form-6111 program or tables update.
    return taxreturn::withoutEntries(taxreturn::returnMenus(window, kDetScr),
                                     {"mnuSite", "mnuToolsFemtar", "mnuUpdateTables"});
}

std::vector<std::string> YaldorProgram::disabledEntries() const {
    return {"mnuCalcVarnel", "mnuCalcBL", "mnuIncomeMas", "mnuIncomeItra", "mnuIncomeChange", "mnuMasChange"};
}

taxreturn::ReturnProgram::ExitQuestion YaldorProgram::exitQuestion() const {
    return {"האם לשמור את הדו\"ח שבעריכה ?", "יציאה", false};
}

void YaldorProgram::create(const taxreturn::MainWindowLink&, const std::filesystem::path& dbName) {
    gDBName = dbName.string();
    input_ = std::make_unique<NishumInput>();
    // The result pages of these years come with their computation; until then
    // the controller holds the shared summary and national-insurance pages.
    output_ = std::make_unique<taxreturn::ReturnOutput>(
        [](int32_t) -> taxreturn::ResultYear { return taxreturn::ResultYear(*gIConst); });
    gNishumInput = input_.get();
    // The checks of this edition close no window.
    taxreturn::mdlFunction::setChecksClosePrintDialog(false);
    installInputForms();
}

void YaldorProgram::release() {
    if (gNishumInput == input_.get()) gNishumInput = nullptr;
    input_.reset();
    output_.reset();
}

taxreturn::ReturnInput& YaldorProgram::input() { return *input_; }
taxreturn::ReturnOutput& YaldorProgram::output() { return *output_; }

void YaldorProgram::compute() { plat::raise(5, "חישוב המס של שנים אלה אינו זמין עדיין"); }

void YaldorProgram::print(QWidget* parent) {
    taxreturn::showPrintDialog(std::make_unique<PrintedYaldor>(*input_, *output_), parent);
}

void YaldorProgram::whatIf(int16_t, QWidget*) {}

}  // namespace multiyear

// The shared result pages read the rates of a printout's tax year from the
// run's constants (this edition works one year a run).
taxreturn::ResultYear taxreturn::programResultYear(int32_t) {
    if (!multiyear::gIConst) plat::raise(91);
    return taxreturn::ResultYear(*multiyear::gIConst);
}
