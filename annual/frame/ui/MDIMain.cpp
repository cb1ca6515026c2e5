#include "annual/frame/ui/MDIMain.h"

#include <QAction>
#include <QBrush>
#include <QMdiArea>
#include <QMenu>
#include <exception>

#include "annual/calc/CalcContext.h"
#include "annual/calc/Program.h"
#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/pages/YearlyDb.h"
#include "taxreturn/ui/FieldChecks.h"
#include "taxreturn/ui/MenuTable.h"
#include "annual/frame/ui/PageForms.h"
#include "taxreturn/ui/frmVarnelList.h"
#include "annual/frame/years/ConstVarnel.h"
#include "annual/results/pages/NishumOutput.h"
#include "taxreturn/results/ui/ResultForms.h"
#include "annual/results/ui/ResultScreens6to8.h"
#include "annual/results/ui/dlgSim.h"
#include "annual/results/ui/frmPrint.h"
#include "lib/MadadTable.h"
#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/ui/Screens.h"
#include "lib/ui/TablesUpdate.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"
#include "platform/ui/launcher.h"
#include "platform/ui/ui.h"
#include "platform/value/value.h"

namespace annual {

using plat::sys::Answer;
using plat::sys::Buttons;
using plat::sys::Icon;

namespace {

const char* const kProgramTitle = "סולרן";
// The window's background: the colour of an inactive title bar.
const QColor kBackground(0xBF, 0xCD, 0xDB);

const char* const kDetScr[9] = {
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

const char* const kCalcScr[8] = {
    "כללי",
    "הכנסות בשיעור מס רגיל",
    "ניכויים מותרים",
    "מס מגיע על הכנסות בשיעור מס רגיל",
    "מס מגיע על הכנסות בשיעור מס מיוחד",
    "זיכויים ממס",
    "תשלומים על חשבון המס",
    "חישוב ביטוח לאומי",
};

std::string indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

}  // namespace

// ---- the window -----------------------------------------------------------------

MDIMain::MDIMain(const ConstVarnel& constants, std::filesystem::path dbName, QWidget* parent)
    : MdiWindow(parent), k_(constants), dbName_(std::move(dbName)) {
    setObjectName(QStringLiteral("MDIMain"));
    lib::ui::setProgramTitle(kProgramTitle);
    if (dbName_.empty()) dbName_ = yearlydb::FileName(k_.YEARVARNEL());
    area()->setBackground(QBrush(kBackground));
    buildMenus();
    setFixedSizeTwips(9120, 6810);
    setCloseHandler([this] {
        if (ended_) return true;
        if (!quitPrompt()) return false;
        ended_ = true;
        return true;
    });
}

MDIMain::~MDIMain() {
    // The pages leave the screen while the window that holds them is still here.
    calc_.reset();
    input_.reset();
    output_.reset();
    madadTable_.reset();
    index_.reset();
    if (loaded_) {
        setFrameHooks({});
        setInputFormHost({});
        lib::ui::installScreens(nullptr);
        Program& p = program();
        p.gNishumInput = nullptr;
        p.gNishumOutput = nullptr;
        p.gCalc = nullptr;
        p.gConstVarnel = nullptr;
        p.gDBName.clear();
    }
}

void MDIMain::buildMenus() {
    using taxreturn::entryRow;
    using taxreturn::menuRow;
    using taxreturn::separatorRow;
    std::vector<taxreturn::MenuRow> rows = {
        menuRow("mnuVarnel", "&דו\"ח"),
        entryRow("mnuVarnel", "mnuVarnelNew", "&דו\"ח חדש", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { mnuVarnelNew_Click(); }),
        entryRow("mnuVarnel", "mnuVarnelSave", "&שמור דו\"ח", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { mnuVarnelSave_Click(); }),
        separatorRow("mnuVarnel"),
        entryRow("mnuVarnel", "mnuVarnelList", "&רשימת נישומים", {}, [this] { mnuVarnelList_Click(); }),
        separatorRow("mnuVarnel"),
        entryRow("mnuVarnel", "mnuVarnelPrint", "&הדפסה...", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { mnuVarnelPrint_Click(); }),
        entryRow("mnuVarnel", "mnuVarnelPnia", "&נוסח פניה...", {}, [this] { mnuVarnelPnia_Click(); }),
        separatorRow("mnuVarnel"),
        entryRow("mnuVarnel", "mnuVarnelExit", "יציאה", {}, [this] { mnuVarnelExit_Click(); }),
        menuRow("mnuDetails", "&מסכי עריכה"),
    };
    for (int i = 1; i <= 9; ++i)
        rows.push_back(entryRow("mnuDetails", indexed("mnuDetScr", i), kDetScr[i - 1], {}, [this, i] {
            runGuarded([&] { input_->GoPage(i); });
        }));
    rows.push_back(menuRow("mnuCalcScreens", "&מסכי חישוב"));
    for (int i = 1; i <= 8; ++i) {
        QKeySequence key;
        if (i >= 2 && i <= 7) key = QKeySequence(Qt::Key_F3 + (i - 2));
        rows.push_back(entryRow("mnuCalcScreens", indexed("mnuCalcScr", i), kCalcScr[i - 1], key, [this, i] {
            runGuarded([&] { output_->GoPage(static_cast<int16_t>(i)); });
        }));
    }
    rows.insert(rows.end(), {
        menuRow("mnuCalc", "&חישובים"),
        entryRow("mnuCalc", "mnuCalcVarnel", "חישוב מס דו\"ח", QKeySequence(Qt::Key_F2), [this] { mnuCalcVarnel_Click(); }),
        menuRow("mnuCalcIncome", "חישוב הכנסה ע\"פ תשלומים", "mnuCalc"),
        entryRow("mnuCalcIncome", "mnuIncomeMas", "קביעת ההכנסה מעסק ע\"פ המס ששולם בפועל", {}, [this] { whatIf(2); }),
        entryRow("mnuCalcIncome", "mnuIncomeItra", "קביעת הכנסה ע\"פ יתרה לתשלום (להחזר)", {}, [this] { whatIf(1); }),
        menuRow("mnuCalcChangeIncome", "שינויים בהכנסה ובתשלומים", "mnuCalc"),
        entryRow("mnuCalcChangeIncome", "mnuIncomeChange", "שינויים בהכנסה", {}, [this] { whatIf(3); }),
        entryRow("mnuCalcChangeIncome", "mnuMasChange", "שינויים בתשלומי מס", {}, [this] { whatIf(4); }),
        entryRow("mnuCalc", "mnuCalcBL", "חישוב ביטוח לאומי", QKeySequence(Qt::Key_F11), [this] { mnuCalcBL_Click(); }),
        menuRow("mnuEdit", "&עריכה"),
        // The result forms answer F2 themselves; the entry only names the key.
        entryRow("mnuEdit", "mnuEditBack", "&חזור לעריכת הדו\"ח       F2", {}, [this] { runGuarded([&] { mnuEditBack_Click(); }); }),
        menuRow("mnuTools", "ע&זרים"),
        entryRow("mnuTools", "mnuSite", "ג.ט.ק. - אתר &אינטרנט", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { mnuSite_Click(); }),
        entryRow("mnuTools", "mnuToolsMadadim", "&טבלת מדדים", QKeySequence(Qt::Key_F9), [this] { mnuToolsMadadim_Click(); }),
        entryRow("mnuTools", "mnuToolsFemtar", "טו&פס 6111", QKeySequence(Qt::CTRL | Qt::Key_F6), [this] { mnuToolsFemtar_Click(); }),
        entryRow("mnuTools", "mnuUpdateTables", "עדכון טבלאות מאתר ג.ט.ק.", {}, [this] { mnuUpdateTables_Click(); }),
        entryRow("mnuTools", "mnuToolsCalc", "מ&חשבון", {}, [this] { mnuToolsCalc_Click(); }),
        entryRow("mnuTools", "mnuToolsName", "שי&נוי שם משתמש", {}, [this] { mnuToolsName_Click(); }),
    });
    taxreturn::buildMenus(*this, rows);

    // Editing mode until start-up says otherwise.
    setShown("mnuCalcScreens", false);
    setShown("mnuEdit", false);
}

std::string MDIMain::yearCaption() const { return "ג.ט.ק. " + std::to_string(k_.YEARVARNEL()); }

void MDIMain::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

bool MDIMain::editingMode() const { return isShown("mnuCalc"); }

// ---- start-up -------------------------------------------------------------------

void MDIMain::Load() {
    unsetCursor();
    Program& p = program();
    p.gConstVarnel = &k_;
    p.gDBName = dbName_.string();

    input_ = std::make_unique<NishumInput>(k_.YEARVARNEL());
    input_->setDBName(dbName_);
    output_ = std::make_unique<NishumOutput>();
    index_ = std::make_unique<MadadTableIndex>();
    calc_ = std::make_unique<mdlCalc>(CalcContext{InputPages::of(*input_), k_, *output_, *index_, {},
                                                  [this](const std::string& c) { setCaption(c); }});
    gNishumInput = input_.get();
    p.gNishumInput = input_.get();
    p.gNishumOutput = output_.get();
    p.gCalc = calc_.get();
    loaded_ = true;

    setFrameHooks({[this] { return editingMode(); }, [this] { mnuEditBack_Click(); }});
    setInputFormHost({[this](QWidget* form) { showPage(form); }, [this](QWidget* form) { removePage(form); }});
    installInputForms();

    ResultWindowHooks hooks;
    hooks.showChild = [this](QWidget* w) { showPage(w); };
    hooks.removeChild = [this](QWidget* w) { removePage(w); };
    hooks.editBack = [this] { mnuEditBack_Click(); };
    hooks.calcRibit = [this](plat::Date date) {
        calc_->CalcRibit(date);
        reportRibit();
    };
    installResultScreens(*output_, std::make_shared<const ResultUi>(*output_, k_, std::move(hooks)));
    output_->setPrintHeading([this] {
        return clsPrint::Heading{input_->Pratim().FirstNameM, input_->Pratim().LastNameM, k_.YEARVARNEL()};
    });
    lib::ui::installScreens(this);

    input_->OpenNishum(yearlydb::kTemplateId);
    input_->ShowScreen();
    setShown("mnuCalcScreens", false);
    setShown("mnuEdit", false);
    setCaption(yearCaption());
}

// ---- editing and result modes ---------------------------------------------------

void MDIMain::mnuEditBack_Click() {
    setShown("mnuCalcScreens", false);
    setShown("mnuDetails", true);
    output_->HideScreen();
    // A page already on screen keeps what has been typed into it.
    if (!input_->Page(input_->CurrentPage()).isShown()) input_->ShowScreen();
    const Pratim& pr = input_->Pratim();
    setCaption(yearCaption() + " - " + pr.FirstNameM + " " + pr.LastNameM);
    setShown("mnuCalc", true);
    setShown("mnuEdit", false);
}

void MDIMain::mnuCalcVarnel_Click() { compute(1); }
void MDIMain::mnuCalcBL_Click() { compute(8); }

// The page on screen is taken over and the return computed before the mode
// changes: a value refused on the page, or a computation that fails (its
// result pages then stay cleared), leaves the window editing as it was.
void MDIMain::compute(int16_t resultPage) {
    if (!editingMode()) return;
    bool computed = false;
    runGuarded([&] {
        if (!input_->Map2Var()) return;
        try {
            calc_->CalcVarnel();
        } catch (...) {
            output_->ClearAll();
            throw;
        }
        computed = true;
    });
    if (!computed) return;
    runGuarded([&] {
        try {
            setShown("mnuCalcScreens", true);
            setShown("mnuDetails", false);
            if (!input_->HideScreen()) {
                mnuEditBack_Click();
                return;
            }
            output_->ShowScreen();
            output_->GoPage(resultPage);
            setShown("mnuCalc", false);
            setShown("mnuEdit", true);
        } catch (...) {
            mnuEditBack_Click();
            throw;
        }
        reportRibit();
    });
}

// The interest step of a computation could not use the index table: the
// balance stands without interest and linkage, and the user is told why.
void MDIMain::reportRibit() { annual::reportRibit(*calc_); }

// ---- the return menu ------------------------------------------------------------

void MDIMain::mnuVarnelNew_Click() {
    runGuarded([&] {
        {
            // The template is read on the side first: a template that cannot be
            // read leaves the open return as it is.
            NishumInput trial(input_->YearVarnel());
            trial.setDBName(input_->DBName());
            trial.OpenNishum(yearlydb::kTemplateId);
        }
        input_->NewNishum();
    });
    runGuarded([&] {
        mnuEditBack_Click();
        input_->GoPage(1);
    });
}

void MDIMain::mnuVarnelSave_Click() {
    runGuarded([&] { input_->SaveNishum(); });
}

void MDIMain::mnuVarnelList_Click() {
    runGuarded([&] {
        frmVarnelList list(*input_, k_.YEARVARNEL(), [this](const std::string& c) { setCaption(c); }, this);
        plat::ui::centreOnScreen(&list);
        list.exec();
    });
    runGuarded([&] {
        mnuEditBack_Click();
        input_->GoPage(1);
    });
}

void MDIMain::mnuVarnelPrint_Click() {
    runGuarded([&] { showPrintDialog(this); });
}

void MDIMain::mnuVarnelPnia_Click() {
    runGuarded([] {
        lib::PniaScr p;
        p.ShowPnia();
    });
}

void MDIMain::mnuVarnelExit_Click() {
    if (quitPrompt()) end();
}

// Yes saves, and the program ends only when the return was stored (a refused
// or failed save has told the user and leaves the window as it was); No ends
// without saving; Cancel goes back to the window.
bool MDIMain::quitPrompt() {
    const Answer a = plat::sys::show(
        "האם לשמור את הדו\"ח שבעריכה ?\r\n\r\nלחץ 'כן' לשמירה, 'לא' ליציאה ללא שמירה,\r\n'ביטול' לחזור למסך",
        "סולרן - יציאה", Icon::Information, Buttons::YesNoCancel);
    if (a == Answer::No) return true;
    if (a != Answer::Yes) return false;
    bool saved = false;
    runGuarded([&] { saved = input_->SaveNishum(); });
    return saved;
}

void MDIMain::end() {
    ended_ = true;
    close();
}

// ---- the computing menu ------------------------------------------------------

void MDIMain::whatIf(int16_t kind) {
    runGuarded([&] { dlgSim::CalcSim(kind, this); });
}

// ---- tools --------------------------------------------------------------------

void MDIMain::mnuSite_Click() { mdlFunction::OpenSite(this); }

lib::MadadTable& MDIMain::madadTable() {
    if (!madadTable_) madadTable_ = std::make_unique<lib::MadadTable>();
    return *madadTable_;
}

void MDIMain::mnuToolsMadadim_Click() {
    runGuarded([&] { madadTable().ShowTable(); });
}

std::filesystem::path MDIMain::femtarFolder() {
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    if (ec) return {};
    const auto found = plat::sys::findNoCase(here.parent_path() / "FemtarME");
    if (!found || !std::filesystem::is_directory(*found, ec)) return {};
    return found->lexically_normal();
}

// The form-6111 program is started from its own folder with the return's
// identity number as its argument (none when the number is empty); this
// program's current folder does not change.
void MDIMain::mnuToolsFemtar_Click() {
    runGuarded([&] {
        const std::string id = input_->NishumID();
        bool started = false;
        if (const auto dir = femtarFolder(); !dir.empty()) {
            std::vector<std::string> args;
            if (!id.empty()) args.push_back(id);
            try {
                started = plat::ui::launcher().start("Femtar11", args, dir);
            } catch (const std::exception&) {
                started = false;
            }
        }
        if (!started)
            plat::sys::show("בעיה בהפעלת טופס 6111.\nניתן לפנות לתמיכה", "טופס 6111", Icon::Warning);
    });
}

// The update runs without the index table object: a missing or damaged
// tables file is what it repairs.
void MDIMain::mnuUpdateTables_Click() {
    const std::string title = "עדכון מדדים";
    const std::string upToDate = "טבלאות מדדים וסכומים מעודכנות לחודש ";
    lib::MadadTable::UpdateFailure failed = lib::MadadTable::UpdateFailure::Replace;
    std::string month, failure;
    try {
        failed = lib::ui::runTablesUpdate(this);
    } catch (const std::exception& e) {
        failure = runTimeErrorText(e);
    }
    try {
        month = madadTable().LastUpdateMonth();
    } catch (const std::exception&) {
        month.clear();  // no tables to name a month of
    }
    if (failure.empty() && failed == lib::MadadTable::UpdateFailure::None) {
        plat::sys::show(upToDate + month, title, Icon::Information);
        return;
    }
    if (failure.empty()) failure = lib::MadadTable::FailureText(failed);
    std::string text = "עדכון הטבלאות נכשל: " + failure + ".";
    if (!month.empty()) text += "\n" + upToDate + month;
    plat::sys::show(text, title, Icon::Warning);
}

// The desktop's calculator, once a run: the entry goes whether it started or not.
void MDIMain::mnuToolsCalc_Click() {
    try {
        const std::string calculator = plat::ui::desktopCalculator();
        if (!calculator.empty()) plat::ui::launcher().start(calculator, {}, {});
    } catch (...) {
        // a calculator that does not start is not reported
    }
    setShown("mnuToolsCalc", false);
}

void MDIMain::mnuToolsName_Click() {
    runGuarded([] {
        lib::NameScr n;
        n.ShowName();
    });
}

}  // namespace annual
