#include "taxreturn/ui/MDIMain.h"

#include <QAction>
#include <QBrush>
#include <QMdiArea>
#include <QMenu>
#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>

#include "lib/FileFault.h"
#include "lib/MadadTable.h"
#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/ui/Screens.h"
#include "lib/ui/TablesUpdate.h"
#include "platform/sys/files.h"
#include "platform/sys/path_text.h"
#include "platform/sys/messages.h"
#include "platform/ui/launcher.h"
#include "platform/ui/ui.h"
#include "platform/value/value.h"
#include "taxreturn/pages/ReturnInput.h"
#include "taxreturn/pages/YearlyDb.h"
#include "taxreturn/ui/FieldChecks.h"
#include "taxreturn/results/ReturnOutput.h"
#include "taxreturn/ui/InputForms.h"
#include "taxreturn/ui/frmVarnelList.h"

namespace taxreturn {

using plat::sys::Answer;
using plat::sys::Buttons;
using plat::sys::Icon;

namespace {

const char* const kProgramTitle = "סולרן";
// The window's background: the colour of an inactive title bar.
const QColor kBackground(0xBF, 0xCD, 0xDB);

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

// ---- the menu table --------------------------------------------------------------

std::vector<MenuRow> returnMenus(MDIMain& w, const std::vector<std::string>& detailPages) {
    std::vector<MenuRow> rows = {
        menuRow("mnuVarnel", "&דו\"ח"),
        entryRow("mnuVarnel", "mnuVarnelNew", "&דו\"ח חדש", QKeySequence(Qt::CTRL | Qt::Key_N), [&w] { w.mnuVarnelNew_Click(); }),
        entryRow("mnuVarnel", "mnuVarnelSave", "&שמור דו\"ח", QKeySequence(Qt::CTRL | Qt::Key_S), [&w] { w.mnuVarnelSave_Click(); }),
        separatorRow("mnuVarnel"),
        entryRow("mnuVarnel", "mnuVarnelList", "&רשימת נישומים", {}, [&w] { w.mnuVarnelList_Click(); }),
        separatorRow("mnuVarnel"),
        entryRow("mnuVarnel", "mnuVarnelPrint", "&הדפסה...", QKeySequence(Qt::CTRL | Qt::Key_P), [&w] { w.mnuVarnelPrint_Click(); }),
        entryRow("mnuVarnel", "mnuVarnelPnia", "&נוסח פניה...", {}, [&w] { w.mnuVarnelPnia_Click(); }),
        separatorRow("mnuVarnel"),
        entryRow("mnuVarnel", "mnuVarnelExit", "יציאה", {}, [&w] { w.mnuVarnelExit_Click(); }),
        menuRow("mnuDetails", "&מסכי עריכה"),
    };
    for (int i = 1; i <= static_cast<int>(detailPages.size()); ++i)
        rows.push_back(entryRow("mnuDetails", indexed("mnuDetScr", i), detailPages[i - 1], {}, [&w, i] { w.goInputPage(i); }));
    rows.push_back(menuRow("mnuCalcScreens", "&מסכי חישוב"));
    for (int i = 1; i <= 8; ++i) {
        QKeySequence key;
        if (i >= 2 && i <= 7) key = QKeySequence(Qt::Key_F3 + (i - 2));
        rows.push_back(entryRow("mnuCalcScreens", indexed("mnuCalcScr", i), kCalcScr[i - 1], key, [&w, i] { w.goResultPage(i); }));
    }
    rows.insert(rows.end(), {
        menuRow("mnuCalc", "&חישובים"),
        entryRow("mnuCalc", "mnuCalcVarnel", "חישוב מס דו\"ח", QKeySequence(Qt::Key_F2), [&w] { w.mnuCalcVarnel_Click(); }),
        menuRow("mnuCalcIncome", "חישוב הכנסה ע\"פ תשלומים", "mnuCalc"),
        entryRow("mnuCalcIncome", "mnuIncomeMas", "קביעת ההכנסה מעסק ע\"פ המס ששולם בפועל", {}, [&w] { w.whatIf(2); }),
        entryRow("mnuCalcIncome", "mnuIncomeItra", "קביעת הכנסה ע\"פ יתרה לתשלום (להחזר)", {}, [&w] { w.whatIf(1); }),
        menuRow("mnuCalcChangeIncome", "שינויים בהכנסה ובתשלומים", "mnuCalc"),
        entryRow("mnuCalcChangeIncome", "mnuIncomeChange", "שינויים בהכנסה", {}, [&w] { w.whatIf(3); }),
        entryRow("mnuCalcChangeIncome", "mnuMasChange", "שינויים בתשלומי מס", {}, [&w] { w.whatIf(4); }),
        entryRow("mnuCalc", "mnuCalcBL", "חישוב ביטוח לאומי", QKeySequence(Qt::Key_F11), [&w] { w.mnuCalcBL_Click(); }),
        menuRow("mnuEdit", "&עריכה"),
        // The result forms answer F2 themselves; the entry only names the key.
        entryRow("mnuEdit", "mnuEditBack", "&חזור לעריכת הדו\"ח       F2", {}, [&w] { runGuarded(&w, [&] { w.mnuEditBack_Click(); }); }),
        menuRow("mnuTools", "ע&זרים"),
        entryRow("mnuTools", "mnuSite", "ג.ט.ק. - אתר &אינטרנט", QKeySequence(Qt::CTRL | Qt::Key_I), [&w] { w.mnuSite_Click(); }),
        entryRow("mnuTools", "mnuToolsMadadim", "&טבלת מדדים", QKeySequence(Qt::Key_F9), [&w] { w.mnuToolsMadadim_Click(); }),
        entryRow("mnuTools", "mnuToolsFemtar", "טו&פס 6111", QKeySequence(Qt::CTRL | Qt::Key_F6), [&w] { w.mnuToolsFemtar_Click(); }),
        entryRow("mnuTools", "mnuUpdateTables", "עדכון טבלאות מאתר ג.ט.ק.", {}, [&w] { w.mnuUpdateTables_Click(); }),
        entryRow("mnuTools", "mnuToolsCalc", "מ&חשבון", {}, [&w] { w.mnuToolsCalc_Click(); }),
        entryRow("mnuTools", "mnuToolsName", "שי&נוי שם משתמש", {}, [&w] { w.mnuToolsName_Click(); }),
    });
    return rows;
}

std::vector<MenuRow> withoutEntries(std::vector<MenuRow> rows, std::initializer_list<std::string_view> names) {
    std::erase_if(rows, [&](const MenuRow& r) {
        return r.kind == MenuRow::Kind::Entry && std::find(names.begin(), names.end(), r.name) != names.end();
    });
    return rows;
}

// ---- the window -----------------------------------------------------------------

MDIMain::MDIMain(std::unique_ptr<ReturnProgram> program, std::filesystem::path dbName, QWidget* parent)
    : MdiWindow(parent), program_(std::move(program)), dbName_(std::move(dbName)) {
    setObjectName(QStringLiteral("MDIMain"));
    lib::ui::setProgramTitle(kProgramTitle);
    if (dbName_.empty()) dbName_ = yearlydb::FileName(program_->year());
    area()->setBackground(QBrush(kBackground));
    buildMenus(*this, program_->menus(*this));
    for (const std::string& name : program_->disabledEntries()) entry(name)->setEnabled(false);
    // Editing mode until start-up says otherwise.
    setShown("mnuCalcScreens", false);
    setShown("mnuEdit", false);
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
    if (loaded_) program_->release();
    madadTable_.reset();
    if (loaded_) {
        setFrameHooks({});
        setInputFormHost({});
        lib::ui::installScreens(nullptr);
    }
}

ReturnInput& MDIMain::input() const { return program_->input(); }
ReturnOutput& MDIMain::output() const { return program_->output(); }

std::string MDIMain::yearCaption() const { return "ג.ט.ק. " + std::to_string(program_->year()); }

void MDIMain::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

bool MDIMain::editingMode() const { return isShown("mnuCalc"); }

// ---- start-up -------------------------------------------------------------------

void MDIMain::Load() {
    unsetCursor();
    MainWindowLink link;
    link.window = this;
    link.showChild = [this](QWidget* w) { showPage(w); };
    link.removeChild = [this](QWidget* w) { removePage(w); };
    link.editBack = [this] { mnuEditBack_Click(); };
    link.setCaption = [this](const std::string& c) { setCaption(c); };
    loaded_ = true;
    // A folder holding the yearly database under two spellings is told which
    // of them the program works in.
    lib::tellSpellings(dbName_, kProgramTitle);
    program_->create(link, dbName_);

    setFrameHooks({[this] { return editingMode(); }, [this] { mnuEditBack_Click(); }});
    setInputFormHost({[this](QWidget* form) { showPage(form); }, [this](QWidget* form) { removePage(form); }});
    output().setPrintHeading([this] {
        return clsPrint::Heading{input().Pratim().FirstNameM, input().Pratim().LastNameM, program_->year()};
    });
    lib::ui::installScreens(this);

    input().OpenNishum(yearlydb::kTemplateId);
    input().ShowScreen();
    setShown("mnuCalcScreens", false);
    setShown("mnuEdit", false);
    setCaption(yearCaption());
}

// ---- editing and result modes ---------------------------------------------------

void MDIMain::goInputPage(int page) {
    runGuarded(this, [&] { input().GoPage(page); });
}

void MDIMain::goResultPage(int page) {
    runGuarded(this, [&] { output().GoPage(static_cast<int16_t>(page)); });
}

void MDIMain::mnuEditBack_Click() {
    setShown("mnuCalcScreens", false);
    setShown("mnuDetails", true);
    output().HideScreen();
    // A page already on screen keeps what has been typed into it.
    if (!input().Page(input().CurrentPage()).isShown()) input().ShowScreen();
    const Pratim& pr = input().Pratim();
    setCaption(yearCaption() + " - " + pr.FirstNameM + " " + pr.LastNameM);
    setShown("mnuCalc", true);
    setShown("mnuEdit", false);
}

void MDIMain::mnuCalcVarnel_Click() { compute(1); }
void MDIMain::mnuCalcBL_Click() { compute(8); }

// The page on screen is taken over and the return computed before the mode
// changes: a value refused on the page, or a computation that fails (its
// result pages then stay cleared, and the caption a pass named the mode in
// gives way to the editing one), leaves the window editing as it was.
void MDIMain::compute(int16_t resultPage) {
    if (!editingMode()) return;
    bool computed = false;
    const QString editingCaption = windowTitle();
    runGuarded(this, [&] {
        if (!input().Map2Var()) return;
        try {
            program_->compute();
        } catch (...) {
            output().ClearAll();
            setWindowTitle(editingCaption);
            throw;
        }
        computed = true;
    });
    if (!computed) return;
    runGuarded(this, [&] {
        try {
            setShown("mnuCalcScreens", true);
            setShown("mnuDetails", false);
            if (!input().HideScreen()) {
                mnuEditBack_Click();
                return;
            }
            output().ShowScreen();
            output().GoPage(resultPage);
            setShown("mnuCalc", false);
            setShown("mnuEdit", true);
        } catch (...) {
            mnuEditBack_Click();
            throw;
        }
        program_->reportComputation();
    });
}

// ---- the return menu ------------------------------------------------------------

void MDIMain::mnuVarnelNew_Click() {
    runGuarded(this, [&] {
        {
            // The template is read on the side first: a template that cannot be
            // read leaves the open return as it is.
            const std::unique_ptr<ReturnInput> trial = input().makeTrial();
            trial->setDBName(input().DBName());
            trial->OpenNishum(yearlydb::kTemplateId);
        }
        input().NewNishum();
    });
    runGuarded(this, [&] {
        mnuEditBack_Click();
        input().GoPage(1);
    });
}

void MDIMain::mnuVarnelSave_Click() {
    runGuarded(this, [&] { input().SaveNishum(); });
}

void MDIMain::mnuVarnelList_Click() {
    runGuarded(this, [&] {
        frmVarnelList list(input(), program_->year(), [this](const std::string& c) { setCaption(c); }, this);
        plat::ui::centreOnScreen(&list);
        list.exec();
    });
    runGuarded(this, [&] {
        mnuEditBack_Click();
        input().GoPage(1);
    });
}

void MDIMain::mnuVarnelPrint_Click() {
    runGuarded(this, [&] { program_->print(this); });
}

void MDIMain::mnuVarnelPnia_Click() {
    runGuarded(this, [] {
        lib::PniaScr p;
        p.ShowPnia();
    });
}

void MDIMain::mnuVarnelExit_Click() {
    if (quitPrompt()) end();
}

// Yes saves, and the program ends only when the return was stored (a refused
// or failed save has told the user and leaves the window as it was); No ends
// without saving; Cancel, where the program's question has it, goes back to
// the window.
bool MDIMain::quitPrompt() {
    const ReturnProgram::ExitQuestion q = program_->exitQuestion();
    const Answer a =
        plat::sys::show(q.text, q.title, Icon::Information, q.canCancel ? Buttons::YesNoCancel : Buttons::YesNo);
    if (a == Answer::No) return true;
    if (a != Answer::Yes) return false;
    bool saved = false;
    runGuarded(this, [&] { saved = input().SaveNishum(); });
    return saved;
}

void MDIMain::end() {
    ended_ = true;
    close();
}

// ---- the computing menu ------------------------------------------------------

void MDIMain::whatIf(int16_t kind) {
    runGuarded(this, [&] { program_->whatIf(kind, this); });
}

// ---- tools --------------------------------------------------------------------

void MDIMain::mnuSite_Click() { mdlFunction::OpenSite(this); }

lib::MadadTable& MDIMain::madadTable() {
    if (!madadTable_) madadTable_ = std::make_unique<lib::MadadTable>();
    return *madadTable_;
}

void MDIMain::mnuToolsMadadim_Click() {
    runGuarded(this, [&] { madadTable().ShowTable(); });
}

std::filesystem::path MDIMain::femtarFolder() {
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    if (ec) return {};
    const auto found = plat::sys::findNoCase(here.parent_path() / "FemtarME");
    if (!found || !std::filesystem::is_directory(*found, ec)) return {};
    return found->lexically_normal();
}

namespace {

// A word of a shell command as typed: in single quotes when it holds more
// than letters, digits and the path's own marks.
std::string shellWord(const std::string& word) {
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_';
    });
    if (plain) return word;
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string MDIMain::femtarMissingText(const std::filesystem::path& family) {
    const std::filesystem::path folder = family / "FemtarME";
    return "טופס 6111 אינו מותקן בתיקיית התוכנות: התוכנית Femtar11 לא נמצאה בתיקייה " +
           plat::sys::isolatedPath(folder) +
           ".\nכדי להתקין אותו יש להריץ מתיקיית קוד המקור של התוכנות את הפקודה " +
           plat::sys::isolatedLeftToRight("./run Femtar10 " + shellWord(family.string())) + ".";
}

// The form-6111 program is started from its own folder with the return's
// identity number as its argument (none when the number is empty); this
// program's current folder does not change. Where it is not installed, the
// user is told so and how it is installed.
void MDIMain::mnuToolsFemtar_Click() {
    runGuarded(this, [&] {
        const std::string id = input().NishumID();
        std::error_code ec;
        const auto dir = femtarFolder();
        const auto program = dir.empty() ? std::nullopt : plat::sys::findNoCase(dir / "Femtar11");
        if (!program || !std::filesystem::is_regular_file(*program, ec)) {
            const auto here = std::filesystem::current_path(ec);
            plat::sys::show(femtarMissingText(ec ? std::filesystem::path() : here.parent_path().lexically_normal()),
                            "טופס 6111", Icon::Warning);
            return;
        }
        bool started = false;
        std::vector<std::string> args;
        if (!id.empty()) args.push_back(id);
        try {
            started = plat::ui::launcher().start(program->filename().string(), args, dir);
        } catch (const std::exception&) {
            started = false;
        }
        if (!started)
            plat::sys::show("בעיה בהפעלת טופס 6111.\nניתן לפנות לתמיכה", "טופס 6111", Icon::Warning);
    });
}

// The update runs without the index table object: a missing or damaged
// tables file is what it repairs.
void MDIMain::mnuUpdateTables_Click() { lib::ui::updateTablesAndTell(this); }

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
    runGuarded(this, [] {
        lib::NameScr n;
        n.ShowName();
    });
}

}  // namespace taxreturn
