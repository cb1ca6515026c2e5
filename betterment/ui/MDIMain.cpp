/*
 * The program's main window: it builds the menus and the toolbar, owns the deal's input and output
 * and the result windows, and switches between an editing mode (input pages S2 to S4, the Calc
 * menu) and a results mode (result pages P1 to P4 and P25, the Edit menu). Form_Load must run
 * before any menu or button, since it creates input_, output_ and results_, which every action
 * uses. Calculating, printing and the deal list go through static hooks that can be replaced. Each
 * action runs inside runGuarded. Closing the window asks whether to save, the same as the Exit
 * entry.
 */
#include "betterment/ui/MDIMain.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "betterment/calc/ShevOutput.h"
#include "betterment/deal/ui/ShevForm.h"
#include "betterment/deal/ui/mdlControls.h"
#include "betterment/deal/ui/zrvControls.h"
#include "betterment/results/pages/ResultScreen.h"
#include "betterment/results/ui/ResultForms.h"
#include "betterment/ui/frmIskaList.h"
#include "betterment/ui/frmPrint.h"
#include "lib/MadadTable.h"
#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/ShevachMddTable.h"
#include "lib/ui/DrawnIcons.h"
#include "lib/ui/Guarded.h"
#include "lib/ui/TablesUpdate.h"
#include "platform/sys/messages.h"
#include "platform/ui/launcher.h"
#include "platform/ui/ui.h"

namespace betterment {

using lib::ui::runGuarded;
using plat::sys::Answer;
using plat::sys::Icon;

namespace {
constexpr const char* kProgramTitle = "תוכנת מס שבח";
QString q(const char* s) { return QString::fromUtf8(s); }

// key is the action's object name and its key in buttons_, tip is both its text and its tooltip,
// and a nonzero tag is the page number, stored as the action's data, that makes the button
// checkable.
struct Button {
    const char* key;
    const char* tip;
    int tag;  // 0: none
};
// In the order they stand on the toolbar.
const Button kButtons[] = {
    {"EXIT", "יציאה", 0},
    {"MADAD", "טבלת מדדים", 0},
    {"SPACE", "", 0},
    {"P4", "מס רכישה", 5},
    {"P3", "חישוב המס, פריסה, פטור דירה", 4},
    {"P25", "סכום אינפלציוני ושבח ריאלי", 3},
    {"P2", "יתרת שווי הרכישה", 2},
    {"P1", "חישוב מס שבח", 1},
    {"S4", "פחת, פטורים, קיזוז הפסדים, מס רכישה ומס מכירה", 3},
    {"S3", "ניכויים לפי סעיף 39", 2},
    {"S2", "פרטי המכירה והרכישה", 1},
    {"CALC", "חישוב", 0},
    {"PRINT", "הדפסה", 0},
    {"SAVE", "שמירה", 0},
    {"NEW", "עסקה חדשה", 0},
    {"OPEN", "רשימת עיסקאות", 0},
};
bool isInputButton(const std::string& k) { return k == "S2" || k == "S3" || k == "S4"; }
// Matches P1, P2, P25, P3 and P4. PRINT is excluded by name because it also starts with 'P'.
bool isResultButton(const std::string& k) { return k.size() >= 2 && k[0] == 'P' && k != "PRINT"; }

// The picture of a button: the style's own where it has one that fits, a drawn
// one otherwise. The page buttons show their page's number, the input pages in
// blue and the result pages in dark red.
QIcon buttonIcon(const Button& b, const QStyle& st) {
    const std::string key = b.key;
    if (key == "EXIT") return st.standardIcon(QStyle::SP_DialogCloseButton);
    if (key == "MADAD") return lib::ui::tableIcon();
    if (key == "CALC") return lib::ui::calculatorIcon();
    if (key == "PRINT") return st.standardIcon(QStyle::SP_FileDialogDetailedView);
    if (key == "SAVE") return st.standardIcon(QStyle::SP_DialogSaveButton);
    if (key == "NEW") return st.standardIcon(QStyle::SP_FileIcon);
    if (key == "OPEN") return st.standardIcon(QStyle::SP_DialogOpenButton);
    if (isInputButton(key)) return lib::ui::pageIcon(QString::number(b.tag), QColor(0x00, 0x00, 0xC0));
    // Reached by the result keys only: SPACE never gets here, because buildToolbar skips it before
    // asking for an icon.
    return lib::ui::pageIcon(QString::number(b.tag), QColor(0xA0, 0x00, 0x00));
}
}  // namespace

// A function-local static returned by reference, so the default can be replaced for the whole
// program and one hook is shared by every window.
std::function<void(MDIMain&, int)>& MDIMain::calcHook() {
    static std::function<void(MDIMain&, int)> h = [](MDIMain& w, int mode) {
        // A refusal or a fault has been shown; a grossing-up stays on the input page.
        if (!w.output().DoCalc(mode)) return;
        // Mode 1 (purchase tax) opens result page 5, and mode 0 opens page 1.
        if (mode == 0 || mode == 1) w.showResults(mode == 1 ? 5 : 1);
    };
    return h;
}
std::function<void(MDIMain&)>& MDIMain::printHook() {
    static std::function<void(MDIMain&)> h = [](MDIMain& w) {
        // The print actions are built from the window's current input and output, with the window
        // as the dialog's parent.
        showPrintDialog(DealPrintActions(w.input(), w.output()), &w);
    };
    return h;
}
std::function<void(MDIMain&)>& MDIMain::listHook() {
    static std::function<void(MDIMain&)> h = [](MDIMain& w) {
        // The list dialog is modal and lives on the stack: exec returns only when it is closed.
        frmIskaList list(w.input(), &w);
        list.exec();
    };
    return h;
}

// Only the widgets are built here. The deal objects wait for Form_Load, which also uses folder_.
MDIMain::MDIMain(std::filesystem::path folder, QWidget* parent) : MdiWindow(parent), folder_(std::move(folder)) {
    setObjectName("MDIMain");
    lib::ui::setProgramTitle(kProgramTitle);
    setWindowTitle(q("חישוב מס שבח"));
    setLayoutDirection(Qt::RightToLeft);
    buildMenus();
    buildToolbar();
    lblKeys = new QLabel(q("מעבר בין שדות - Enter ; מעבר בין עמודים - PageUp/PageDown ; חישוב/עריכה - F2 ; "
                           "טבלת מדדים - F9"));
    lblKeys->setObjectName("lblKeys");
    lblKeys->setAlignment(Qt::AlignCenter);
    QFont f("Arial");
    f.setPointSizeF(9.75);
    f.setBold(true);
    lblKeys->setFont(f);
    lblKeys->setStyleSheet("color: #0000FF");
    // The stretch factor 1 lets the key help fill the whole status bar.
    statusBar()->addWidget(lblKeys, 1);
    statusBar()->setSizeGripEnabled(false);
    setFixedSizeTwips(11250, 8925);
    // The title bar's close (and Alt+F4) is the menu's Exit: the values of
    // the page stand first, then the question.
    setCloseHandler([this] {
        // Set by mnuExit_Click after mayEnd has already asked, so the close() it issues does not
        // ask a second time.
        if (ending_) return true;
        bool ends = false;
        // If mayEnd does not finish, ends keeps its false and the window stays open.
        runGuarded(this, [&] { ends = mayEnd(); });
        return ends;
    });
}

MDIMain::~MDIMain() {
    // The shared pointer is cleared only if it is still this window's, and results_ is reset here,
    // while output_ still exists, because it holds a reference to *output_.
    if (ResultScreen::forms() == results_.get()) ResultScreen::setForms(nullptr);
    results_.reset();
    // The lambdas and pointers handed out in Form_Load capture this, so each is cleared before the
    // window goes.
    if (output_) output_->pressPageButton = nullptr;
    if (input_) input_->setFrame(nullptr);
    setShevFormFactory({});
    if (gShevInput() == input_.get()) setShevInput(nullptr);
}

void MDIMain::Form_Load() {
    // The order matters: output_ takes its deal from *input_, and results_ holds a reference to
    // *output_ and calls it through the hooks.
    input_ = std::make_unique<ShevInput>(folder_);
    input_->setFrame(this);
    setShevInput(input_.get());
    output_ = std::make_unique<ShevOutput>();
    output_->setDeal(*input_);
    output_->pressPageButton = [this](int pageNo) { pressButtons(pageNo, true); };
    InstallResultPages(*output_);
    ResultFormHooks hooks;
    hooks.editBack = [this] { mnuEditBack_Click(); };
    hooks.flipPage = [this](int16_t keyCode) { output_->FlipPage(keyCode); };
    hooks.showChild = [this](QWidget* w) { showPage(w); };
    hooks.removeChild = [this](QWidget* w) { removePage(w); };
    results_ = std::make_unique<ShevResultWindows>(*output_, std::move(hooks));
    ResultScreen::setForms(results_.get());
    // The window starts in editing mode, matching what mnuEditBack_Click sets up: result menus and
    // buttons hidden, spacer at 4600 twips.
    setShown("mnuCalcScreens", false);
    setShown("mnuEdit", false);
    for (const char* k : {"P1", "P2", "P25", "P3", "P4"}) button(k)->setVisible(false);
    setSpace(4600);
    input_->OpenIska(ShevInput::kDefaultsDealId);
    input_->ShowScreen();
    // Presses the toolbar button of whatever input page the opened deal shows.
    pressPageButton(input_->CurrentPage());
}

void MDIMain::buildMenus() {
    // Every menu entry runs its action through runGuarded, as the toolbar buttons do.
    auto entry = [this](QMenu* m, const char* name, const char* caption, const QKeySequence& key,
                        std::function<void()> act) {
        QAction* a = addEntry(m, name, q(caption), key);
        connect(a, &QAction::triggered, this, [this, act] { runGuarded(this, act); });
        return a;
    };
    QMenu* iska = addMenu("mnuIska", q("&עיסקה"));
    entry(iska, "mnuNewIska", "&עיסקה חדשה", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { mnuNewIska_Click(); });
    entry(iska, "mnuIskaSave", "&שמור עיסקה", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { input_->SaveIska(); });
    addSeparator(iska);
    entry(iska, "mnuIskaList", "&רשימת עיסקאות", {}, [this] { mnuIskaList_Click(); });
    addSeparator(iska);
    entry(iska, "mnuIskaPrint", "&הדפסה...", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { mnuIskaPrint_Click(); });
    entry(iska, "mnuIskaHeader", "נוסח &פניה...", {}, [] { lib::PniaScr().ShowPnia(); });
    addSeparator(iska);
    entry(iska, "mnuExit", "&יציאה", {}, [this] { mnuExit_Click(); });

    QMenu* det = addMenu("mnuDetails", q("&מסכי עריכה"));
    const char* detNames[] = {"פרטי המכירה והרכישה", "ניכויים לפי סעיף 39",
                              "פחת, פטורים, קיזוז הפסדים, מס רכישה ומס מכירה"};
    // Gives mnuDetScr(1) to mnuDetScr(3), which turn input pages 1 to 3, the same page numbers as
    // the tags of S2 to S4.
    for (int i = 1; i <= 3; ++i)
        entry(det, ("mnuDetScr(" + std::to_string(i) + ")").c_str(), detNames[i - 1], {},
              [this, i] { input_->GoPage(i); });

    QMenu* scr = addMenu("mnuCalcScreens", q("&מסכי חישוב"));
    const char* scrNames[] = {"חישוב מס שבח", "יתרת שווי הרכישה", "סכום אינפלציוני ושבח ריאלי",
                              "חישוב המס, פריסה, פטור דירה", "מס רכישה"};
    // Gives mnuCalcScr(1) to mnuCalcScr(5). Entry 3 is shown or hidden by showResults according to
    // the number of purchases.
    for (int i = 1; i <= 5; ++i)
        entry(scr, ("mnuCalcScr(" + std::to_string(i) + ")").c_str(), scrNames[i - 1], {},
              [this, i] { output_->GoPage(i); });

    QMenu* calc = addMenu("mnuCalc", q("&חישובים"));
    // The modes 0 to 3 passed to DoCalc follow the order of these four entries.
    entry(calc, "mnuCalcShevah", "מס &שבח", QKeySequence(Qt::Key_F2), [this] { DoCalc(0); });
    entry(calc, "mnuCalcMasRechisha", "מס &רכישה", QKeySequence(Qt::SHIFT | Qt::Key_F2), [this] { DoCalc(1); });
    entry(calc, "mnuCalcFullSim", "גילום &מלא", {}, [this] { DoCalc(2); });
    entry(calc, "mnuCalcPartSim", "גילום &חלקי", {}, [this] { DoCalc(3); });

    QMenu* edit = addMenu("mnuEdit", q("&עריכה"));
    entry(edit, "mnuEditBack", "&חזור לעריכת עיסקה       F2", {}, [this] { mnuEditBack_Click(); });

    QMenu* tables = addMenu("mnuTables", q("ע&זרים"));
    entry(tables, "mnuSite", "ג.ט.ק. - אתר &אינטרנט", QKeySequence(Qt::CTRL | Qt::Key_I),
          [this] { mdlControls::OpenSite(this); });
    entry(tables, "mnuMadadim", "&טבלת מדדים", QKeySequence(Qt::Key_F9), [this] { madadTable().ShowTable(); });
    entry(tables, "mnuShevach", "&עדכון מס רכישה", QKeySequence(Qt::Key_F8), [this] {
        // Created on first use and kept for later opens, as madadTable does for its table.
        if (!shevachMdd_) shevachMdd_ = std::make_unique<lib::ShevachMddTable>();
        shevachMdd_->ShowTable();
    });
    entry(tables, "mnuUpdateTables", "עדכון טבלאות מאתר ג.ט.ק.", {}, [this] { lib::ui::updateTablesAndTell(this); });
    entry(tables, "mnuCaculator", "מ&חשבון", {}, [this] {
        const std::string calc = plat::ui::desktopCalculator();
        if (!calc.empty()) plat::ui::launcher().start(calc, {}, folder_);
        // The entry is hidden after the first use, whether or not a calculator was found and
        // started.
        setShown("mnuCaculator", false);
    });
    entry(tables, "mnuName", "שי&נוי שם משתמש", {}, [] { lib::NameScr().ShowName(); });
}

void MDIMain::buildToolbar() {
    tbTop = addToolBar(q("tbTop"));
    tbTop->setObjectName("tbTop");
    tbTop->setMovable(false);
    // Pictures only; each button names its command in its tooltip.
    tbTop->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const Button& b : kButtons) {
        const std::string key = b.key;
        if (key == "SPACE") {
            // The spacer is a plain widget whose width setSpace sets. Its action goes into
            // buttons_, but it is not checkable, so pressButtons passes over it.
            space_ = new QWidget(tbTop);
            space_->setObjectName("SPACE");
            buttons_[key] = tbTop->addWidget(space_);
            continue;
        }
        QAction* a = tbTop->addAction(buttonIcon(b, *style()), q(b.tip));
        a->setObjectName(q(b.key));
        a->setToolTip(q(b.tip));
        if (b.tag) {
            a->setData(b.tag);
            a->setCheckable(true);
        }
        buttons_[key] = a;
        // key is captured by value, since the loop's string does not outlive the loop.
        connect(a, &QAction::triggered, this, [this, key] { runGuarded(this, [&] { tbTop_ButtonClick(key); }); });
    }
}

QAction* MDIMain::button(const std::string& key) const {
    // Returns null for an unknown key. The callers in this window pass only keys from kButtons.
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

void MDIMain::setSpace(int twips) {
    spaceTwips_ = twips;
    // The width is kept in spaceTwips_ even before the spacer exists, and is converted to pixels
    // with plat::ui::px.
    if (space_) space_->setFixedWidth(plat::ui::px(twips));
}

void MDIMain::tbTop_ButtonClick(const std::string& key) {
    if (key == "OPEN") mnuIskaList_Click();
    else if (key == "NEW") mnuNewIska_Click();
    else if (key == "SAVE") input_->SaveIska();
    else if (key == "CALC") {
        // CALC toggles: while the Calc menu is shown it computes the betterment tax (mode 0),
        // otherwise it returns to editing.
        if (isShown("mnuCalc")) DoCalc(0);
        else mnuEditBack_Click();
    } else if (key == "PRINT") mnuIskaPrint_Click();
    else if (key == "MADAD") madadTable().ShowTable();
    else if (key == "EXIT") mnuExit_Click();
    else if (isInputButton(key)) {
        QAction* a = button(key);
        const int page = a->data().toInt();
        // A page is turned only when it differs. The button is then checked again, because
        // clicking an already pressed checkable action would otherwise leave it released.
        if (page != input_->CurrentPage()) input_->GoPage(page);
        a->setChecked(true);
    } else if (isResultButton(key)) {
        QAction* a = button(key);
        const int page = a->data().toInt();
        if (page != output_->CurrentPage()) output_->GoPage(page);
        a->setChecked(true);
    }
}

// The input pages and the result pages share the tags 1 to 3: only the
// buttons of the pages being turned are pressed, the others all released.
void MDIMain::pressButtons(int pageNo, bool results) {
    // For example, pressButtons(3, true) presses P25 (tag 3) and releases S4, whose tag is also 3
    // but which is not a result button, and P3, whose tag is 4.
    for (auto& [key, a] : buttons_)
        if (a->isCheckable()) a->setChecked(isResultButton(key) == results && a->data().toInt() == pageNo);
}

// Used for the input pages. The output's pressPageButton callback passes true instead.
void MDIMain::pressPageButton(int pageNo) { pressButtons(pageNo, false); }

// The same test the CALC button uses to choose between calculating and editing.
bool MDIMain::editing() const { return isShown("mnuCalc"); }

void MDIMain::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

QWidget* MDIMain::fieldOnScreen(std::string_view field) const {
    QWidget* page = currentPage();
    if (!page) return nullptr;
    // Looks the field up by object name among all descendants of the page shown. The result is
    // null when no page is shown or no widget has that name.
    return page->findChild<QWidget*>(QString::fromUtf8(field.data(), static_cast<int>(field.size())));
}

void MDIMain::markWithMsg(std::string_view field, const std::string& msg, const std::string& title) {
    QWidget* w = fieldOnScreen(field);
    // Mask and text fields mark themselves and show the message themselves. Any other widget found
    // is marked with kind 2 before the warning and then given focus. With no widget, only the
    // message is shown.
    if (auto* m = qobject_cast<zrvMask*>(w)) return m->MarkWithMSG(msg, title);
    if (auto* t = qobject_cast<zrvText*>(w)) return t->MarkWithMSG(msg, title);
    if (w) mdlControls::MarkControl(w, 2);
    plat::sys::show(msg, title, Icon::Warning);
    if (w) {
        w->setFocus();
        // Only a field the keyboard can be in shows the focus colours (a total
        // of the page shown in error goes back to its own).
        mdlControls::MarkControl(w, w->focusPolicy() == Qt::NoFocus ? 0 : 1);
    }
}

void MDIMain::closePrintDialog() {
    // Every visible print dialog under this window is closed through closeForRefusal.
    for (frmPrint* d : findChildren<frmPrint*>())
        if (d->isVisible()) d->closeForRefusal();
}

void MDIMain::markControl(std::string_view field, int kind) {
    // A field that is not on the page shown is left alone.
    if (QWidget* w = fieldOnScreen(field)) mdlControls::MarkControl(w, kind);
}

void MDIMain::selectTab(int tab) {
    QWidget* page = currentPage();
    if (auto* tabs = page ? page->findChild<QTabWidget*>("sstPahat") : nullptr) {
        // Signals are blocked, so the tab widget's change handlers do not run for this
        // programmatic switch. Nothing happens without a page or a widget named sstPahat.
        QSignalBlocker block(tabs);
        tabs->setCurrentIndex(tab);
    }
}

lib::MadadTable& MDIMain::madadTable() {
    // The table is created on first use and reused afterwards.
    if (!madad_) madad_ = std::make_unique<lib::MadadTable>();
    return *madad_;
}

// Only the middle part of the question varies by caller: ending or starting a new deal.
Answer MDIMain::askSave(const char* middle) { return ShevInput::AskSave(middle); }

// Yes saves, and the program ends only when the deal was stored (a refused
// or failed save has told why); No ends without saving; Cancel goes back.
bool MDIMain::mayEnd() {
    switch (askSave("לחץ 'כן' לשמירה, 'לא' ליציאה ללא שמירה,")) {
    case Answer::Yes: return input_->SaveIska();
    case Answer::No: return true;
    // Cancel and any other answer keep the program running.
    default: return false;
    }
}

void MDIMain::mnuExit_Click() {
    if (!mayEnd()) return;
    // Tells the close handler that the question has already been asked.
    ending_ = true;
    close();
}

void MDIMain::mnuNewIska_Click() {
    const Answer a = askSave("לחץ 'כן' לשמירה, 'לא' לסגירה ללא שמירה,");
    // Cancel, or a Yes whose save failed, leaves the deal and the mode as they are.
    if (a == Answer::Cancel) return;
    if (a == Answer::Yes && !input_->SaveIska()) return;
    std::string why;
    if (!input_->NewIska(&why)) {
        // Nothing of the deal on screen was cleared: it stays whole, under its
        // own number and caption, and the user is told that a save goes to it.
        const std::string id = plat::trim(input_->IskaID());
        plat::sys::msgBox("לא נפתחה עיסקה חדשה: " + why + "\r\n" +
                              (id.empty() ? std::string("במסך נשארה העיסקה שבעריכה.")
                                          : "במסך נשארה העיסקה " + id + ", ושמירה תישמר בה."),
                          "עיסקה חדשה", Icon::Warning);
    }
    // The window returns to editing at page 1 whether or not a new deal opened.
    mnuEditBack_Click();
    input_->GoPage(1);
}

void MDIMain::mnuIskaList_Click() {
    // The window goes back to editing at page 1 after the list, whatever was done in it.
    if (listHook()) listHook()(*this);
    mnuEditBack_Click();
    input_->GoPage(1);
}

void MDIMain::mnuIskaPrint_Click() {
    // Printing needs the page taken and the data checked, as calculating does.
    if (!input_->takePage("נתוני קלט")) return;
    if (!input_->CheckData()) return;
    if (printHook()) printHook()(*this);
}

void MDIMain::DoCalc(int mode) {
    // Modes outside 0 to 3 are ignored silently.
    if (mode < 0 || mode > 3) return;
    if (!input_->takePage("נתוני קלט")) return;
    if (!input_->CheckData()) return;
    if (calcHook()) calcHook()(*this, mode);
}

void MDIMain::showResults(int pageNo) {
    // Each side's GoPage(-1) is used when that side is left, here for the input and in
    // mnuEditBack_Click for the output.
    input_->GoPage(-1);
    output_->GoPage(pageNo);
    setShown("mnuDetails", false);
    setShown("mnuCalc", false);
    setShown("mnuCalcScreens", true);
    setShown("mnuEdit", true);
    // With a single purchase, P25 and mnuCalcScr(3) stay hidden and the spacer is 4000 twips. With
    // two or more, both show and the spacer shrinks to 3450.
    const bool several = output_->gRechishaCnt() > 1;
    setShown("mnuCalcScr(3)", several);
    button("CALC")->setToolTip(q("עריכה"));
    for (const char* k : {"S2", "S3", "S4"}) button(k)->setVisible(false);
    for (const char* k : {"P1", "P2", "P3", "P4"}) button(k)->setVisible(true);
    button("P25")->setVisible(several);
    setSpace(several ? 3450 : 4000);
}

void MDIMain::mnuEditBack_Click() {
    setShown("mnuCalcScreens", false);
    setShown("mnuDetails", true);
    // The reverse of showResults: the output is left first, then the input opens on page 1. P25 is
    // hidden together with the other result buttons, whatever the number of purchases.
    output_->GoPage(-1);
    input_->GoPage(1);
    setShown("mnuCalc", true);
    setShown("mnuEdit", false);
    button("CALC")->setToolTip(q("חישוב"));
    for (const char* k : {"P1", "P2", "P25", "P3", "P4"}) button(k)->setVisible(false);
    for (const char* k : {"S2", "S3", "S4"}) button(k)->setVisible(true);
    setSpace(4600);
}

}  // namespace betterment
