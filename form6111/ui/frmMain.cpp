/*
 * Runs the form's single main window, which has a toolbar and menus above a set of pages. One page
 * is shown at a time, and a vertical bar scrolls it in steps of kStep twips. The constructor
 * connects each page's callbacks (keys, focus moves, the last box, changed data) to the window's
 * page-turning, scrolling and refresh methods. Page turns, saving, opening a list and printing
 * first ask the current page to accept its focused box. ChangeRes rescales every page and refits
 * the window and scroll range. Program holds the current page number that every layout step reads.
 */
#include "form6111/ui/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QWheelEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

#include "form6111/core/cRes.h"
#include "form6111/core/mdlFemtar.h"
#include "form6111/ui/frmNishomList.h"
#include "form6111/ui/frmPrint.h"
#include "lib/ui/DrawnIcons.h"
#include "lib/ui/Guarded.h"
#include "platform/sys/keyboard.h"
#include "platform/ui/ui.h"
#include "platform/value/value.h"

namespace form6111 {

using plat::sys::Answer;
using plat::sys::Buttons;
using plat::sys::Icon;
using plat::ui::px;
using plat::ui::qs;

namespace {
constexpr int kStep = 150;  // twips of one scroll step

// The picture of the display-size button, which the style has none of.
QIcon zoomIcon() {
    // The icon is a magnifying glass with a plus sign inside its lens.
    return lib::ui::drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x20, 0x20, 0x60), 3));
        p.drawEllipse(QRectF(4, 4, 17, 17));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(QPen(QColor(0x20, 0x20, 0x60), 2));
        p.drawLine(QPointF(8, 12.5), QPointF(17, 12.5));
        p.drawLine(QPointF(12.5, 8), QPointF(12.5, 17));
    });
}
}  // namespace

frmMain::frmMain(Report& report, cDB& db, QWidget* parent)
    : QMainWindow(parent), report_(report), program_(report, db) {
    setObjectName("frmMain");
    setWindowTitle(kTitle);
    lib::ui::setProgramTitle(kTitle);
    setLayoutDirection(Qt::RightToLeft);
    buildMenus();
    buildToolbar();
    area_ = new QWidget(this);
    area_->setObjectName("area");
    setCentralWidget(area_);
    // Pages are numbered from 1 but stored at index n-1. Only page 1 starts visible, which matches
    // the CurrentPage of 1 that Form_Load sets.
    for (int n = 1; n <= kPageCount; ++n) {
        auto* p = new PageView(report_, n, area_);
        p->setVisible(n == 1);
        p->onKey = [this](int code, int shift) { Form_KeyDown(code, shift); };
        p->onTopChanged = [this](double y) { TopChanged(y); };
        p->onShowBox = [this](double top, double height) { showBox(top, height); };
        // The move to the next page happens only if the page reporting its last box is the one on
        // screen, and never past the last page.
        p->onLastField = [this, n] {
            if (n < kPageCount && CurrentPage() == n) ShowPage(n + 1);
        };
        // Whatever the report took from a box may have changed other boxes
        // (an opened report, filled-in numbers): every page shows it again
        // before the user types on.
        p->onChanged = [this] {
            refreshAll();
            UpdateCaption();
        };
        pages_[size_t(n - 1)] = p;
        // The filter is installed on the page and on every child that exists now. A wheel event
        // over any box then reaches eventFilter and scrolls the page instead of the box.
        p->installEventFilter(this);
        for (QWidget* w : p->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    // The scroll bar is a sibling of the pages inside area_, not part of a page, so it stays in
    // place while layoutPage moves the page.
    scrlPage_ = new QScrollBar(Qt::Vertical, area_);
    scrlPage_->setObjectName("scrlPage");
    scrlPage_->setMinimum(0);
    scrlPage_->setSingleStep(1);
    // One step is kStep twips, so a page step of 10 moves 1500 twips.
    scrlPage_->setPageStep(10);
    connect(scrlPage_, &QScrollBar::valueChanged, this, [this] { layoutPage(); });
    // Page Up and Page Down turn the pages from wherever the keyboard is in
    // the window (a box, the toolbar), as the window's own keys.
    plat::ui::previewPageKeys(this, [this](int code) { Form_KeyDown(code, 0); });
    program_.onCaption = [this] { UpdateCaption(); };
    program_.onShowPage = [this](int n) { ShowPage(n); };
    setMinimumHeight(200);
}

frmMain::~frmMain() = default;

// Returns nullptr for a name that no build method registered.
QAction* frmMain::action(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void frmMain::buildMenus() {
    // Each action is registered in actions_ under its object name, and its command runs through
    // runGuarded.
    auto add = [this](QMenu* m, const std::string& name, const char* caption, QKeySequence key, auto f) {
        QAction* a = m->addAction(QString::fromUtf8(caption));
        a->setObjectName(qs(name));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [f] { lib::ui::runGuarded(f); });
        actions_[name] = a;
        return a;
    };
    QMenu* file = menuBar()->addMenu("קובץ");
    add(file, "mnuFileNew", "חדש", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { ClearFields(true); });
    add(file, "mnuFileOpen", "פתיחה", {}, [this] { OpenList(); });
    add(file, "mnuFileSave", "שמירה", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveNishom(); });
    file->addSeparator()->setObjectName("mnuSep1");
    add(file, "mnuFilePrint", "הדפסה", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { OpenPrint(); });
    file->addSeparator()->setObjectName("mnuSep2");
    add(file, "mnuFileExit", "יציאה", {}, [this] { close(); });
    QMenu* go = menuBar()->addMenu("עבור אל");
    add(go, "mnuGotoFirst", "עמוד ראשון", {}, [this] { ShowPage(1); });
    add(go, "mnuGotoNext", "עמוד הבא     PageDown", {}, [this] { NextPage(); });
    add(go, "mnuGotoPrev", "עמוד קודם         PageUp", {}, [this] { PrevPage(); });
    go->addSeparator()->setObjectName("mnuSep3");
    add(go, "mnuGotoPart(1)", "נתוני רווח והפסד", {}, [this] { ShowPage(1); });
    add(go, "mnuGotoPart(5)", "דו\"ח התאמה למס", {}, [this] { ShowPage(5); });
    add(go, "mnuGotoPart(6)", "מאזן - נכסים", {}, [this] { ShowPage(6); });
    add(go, "mnuGotoPart(9)", "מאזן - התחייבויות", {}, [this] { ShowPage(9); });
    QMenu* zoom = menuBar()->addMenu("תצוגה");
    const char* sizes[3] = {"קטן", "בינוני", "ענק"};
    for (int i = 1; i <= 3; ++i) {
        // Qt does not group these three checkable items, so each one clears the others' check
        // marks itself to act as a radio choice.
        QAction* a = add(zoom, "mnuZoomRes(" + std::to_string(i) + ")", sizes[i - 1], {}, [this, i] {
            ChangeRes(i);
            for (int j = 1; j <= 3; ++j) action("mnuZoomRes(" + std::to_string(j) + ")")->setChecked(j == i);
        });
        a->setCheckable(true);
    }
}

void frmMain::buildToolbar() {
    tbTop_ = addToolBar("tbTop");
    tbTop_->setObjectName("tbTop");
    tbTop_->setMovable(false);
    // Pictures with their tooltips, so that every command stands in the
    // toolbar at the narrowest display size.
    tbTop_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QStyle* st = style();
    // Toolbar actions are registered as "tb" plus the key, so they never share a name with the
    // menu actions in actions_.
    auto add = [this](const std::string& key, const char* tip, const QIcon& icon, auto f) {
        QAction* a = tbTop_->addAction(icon, QString::fromUtf8(tip));
        a->setObjectName(qs("tb" + key));
        a->setToolTip(QString::fromUtf8(tip));
        connect(a, &QAction::triggered, this, [f] { lib::ui::runGuarded(f); });
        actions_["tb" + key] = a;
        return a;
    };
    add("EXIT", "יציאה", st->standardIcon(QStyle::SP_DialogCloseButton), [this] { close(); });
    add("RES", "שנה את גודל המסך", zoomIcon(), [] {});
    // The gap before the page commands: as wide as the size asks, narrower when
    // the window has no room for it.
    space_ = new QWidget(tbTop_);
    space_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    space_->setObjectName("tbSPACE");
    tbTop_->addWidget(space_);
    add("MADAD", "טבלת מדדים", lib::ui::tableIcon(), [] {});
    add("PRINT", "הדפסה", st->standardIcon(QStyle::SP_FileDialogDetailedView), [this] { OpenPrint(); });
    add("SAVE", "שמירה", st->standardIcon(QStyle::SP_DialogSaveButton), [this] { SaveNishom(); });
    add("LOAD", "רשימת נישומים", st->standardIcon(QStyle::SP_DialogOpenButton), [this] { OpenList(); });
    add("CLEAR", "נקה מסך", st->standardIcon(QStyle::SP_DialogResetButton), [this] { ClearFields(true); });
    auto* go = new QToolButton(tbTop_);
    go->setObjectName("tbGOTO");
    go->setText("עבור אל");
    go->setToolTip("עבור אל");
    go->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));
    go->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // MenuButtonPopup gives the button a drop-down arrow that opens the menu of the form's parts.
    go->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(go);
    const std::pair<const char*, int> items[] = {{"נתוני רווח והפסד", 1}, {"דוח התאמה למס", 5}, {"מאזן - נכסים", 6},
                                                {"מאזן - התחייבויות והון", 9}};
    for (const auto& [text, target] : items) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setData(target);
        // Only the page-9 item is kept in actions_, under its own key, so it can be looked up by
        // name.
        if (target == 9) actions_["GOTO_MH"] = a;
        connect(a, &QAction::triggered, this, [this, target] { lib::ui::runGuarded([&] { ShowPage(target); }); });
    }
    go->setMenu(menu);
    tbTop_->addWidget(go);
    add("NEXT", "עמוד הבא", st->standardIcon(QStyle::SP_ArrowLeft), [this] { NextPage(); });
    add("PREV", "עמוד קודם", st->standardIcon(QStyle::SP_ArrowRight), [this] { PrevPage(); });
    add("FIRST", "העמוד הראשון", st->standardIcon(QStyle::SP_MediaSkipForward), [this] { ShowPage(1); });
}

// ---- start-up -------------------------------------------------------------------------

void frmMain::Form_Load(const std::string& commandLine) {
    Trapped(kPlaceMain, "Form_Load", [&] {
        // The current page must be set before ChangeRes, because layoutPage and scrollMax read
        // page(CurrentPage()).
        program_.CurrentPage = 1;
        ChangeRes(cRes::StartupRes());
        action("mnuZoomRes(" + std::to_string(cRes::StartupRes()) + ")")->setChecked(true);
        // The start-up clear asks no question, since there is nothing yet to lose.
        ClearFields(false);
        plat::sys::activateKeyboardLayout(plat::sys::KeyboardLayout::Hebrew);
        program_.Start(commandLine);
        // Totals are recalculated after the command line's report is loaded, and only then do the
        // pages redraw and the caption update.
        report_.CalcTTLSAll();
        refreshAll();
        UpdateCaption();
    });
}

void frmMain::refreshAll() {
    for (auto* p : pages_) p->refresh();
}

// ---- pages -------------------------------------------------------------------------------

void frmMain::ShowPage(int n) { showPage(n, true); }

// Numbers outside 1..kPageCount are ignored. A turn to another page is refused if the visible
// current page rejects its focused box.
void frmMain::showPage(int n, bool enterBox) {
    if (n < 1 || n > kPageCount) return;
    PageView* old = page(CurrentPage());
    // The visibility test means a hidden current page, which can happen before the first show, is
    // never asked to check.
    if (n != CurrentPage() && old->isVisible() && !old->checkFocused()) return;
    Trapped(kPlaceMain, "scrlNextPage_Change", [&] {
        plat::ui::Hourglass busy;
        program_.CurrentPage = n;
        // Each turned-to page starts at its top.
        scrlPage_->setValue(0);
        PageView* p = page(n);
        p->refresh();
        p->show();
        // Exactly the page shown stays visible, whatever was shown before.
        for (PageView* other : pages_)
            if (other != p && other->isVisible()) other->hide();
        layoutPage();
        UpdateCaption();
        if (enterBox) enterPage(p);
    });
}

// The keyboard goes with the page turned to: into its first box, unless it is
// already in a box of that page.
void frmMain::enterPage(PageView* p) {
    // If focus is already inside the page, for example in a box that showPage's caller is about to
    // mark, it is left there.
    if (QWidget* has = QApplication::focusWidget(); has && p->isAncestorOf(has)) return;
    // The first box in tab order that is visible within the page and enabled takes focus. A page
    // with no such box leaves focus where it was.
    for (QWidget* w : p->tabOrder())
        if (w->isVisibleTo(p) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void frmMain::UpdateCaption() { setWindowTitle(qs(program_.Caption())); }

void frmMain::CalcTTLS() {
    Trapped(kPlaceMain, "CalcTTLS", [&] { report_.CalcTTLSAll(); });
    for (auto* p : pages_) p->refreshLabels();
}

// Gives the largest scroll value: the part of the page below the window, counted in steps, plus 5
// spare steps, rounded half to even. For example, a 15000-twip page in a 6000-twip area gives
// (15000-6000)/150+5 = 65.
int frmMain::scrollMax(double heightTwips) const {
    const double pageH = plat::ui::twips(page(CurrentPage())->height());
    return int(plat::roundHalfEven((pageH - heightTwips) / kStep + 5));
}

void frmMain::layoutPage() {
    // This can be reached through resizeEvent or valueChanged before the constructor has created
    // the area and bar.
    if (!area_ || !scrlPage_) return;
    const int bar = scrlPage_->sizeHint().width();
    // The bar is placed by absolute coordinates at the area's right edge, whatever the layout
    // direction is.
    scrlPage_->setGeometry(area_->width() - bar, 0, bar, area_->height());
    // The maximum is clamped at 0 so that a window taller than the page has no scroll range.
    scrlPage_->setMaximum(std::max(0, scrollMax(plat::ui::twips(area_->height()))));
    PageView* p = page(CurrentPage());
    // The page moves up by the scrolled twips, converted to pixels.
    p->move(0, -px(scrlPage_->value() * kStep));
}

void frmMain::scrollTo(int v) { scrlPage_->setValue(std::clamp(v, scrlPage_->minimum(), scrlPage_->maximum())); }

void frmMain::ChangeRes(int res) {
    Trapped(kPlaceMain, "ChangeRes", [&] {
        plat::ui::Hourglass busy;
        cRes& r = gRes();
        r.ChangeRes(res);
        // ResControls scales the scroll value so the same part of the page stays in view. For
        // example, a value of 20 with a factor of 1.5 becomes 30.
        const double factor = r.ResControls;
        space_->setMaximumWidth(px(r.BtmSpace));
        for (auto* p : pages_) p->PositionControls(r.scale());
        // The scroll value is taken before layoutPage changes the maximum, because the new range
        // could clamp it.
        const int v = int(plat::roundHalfEven(scrlPage_->value() * factor));
        // The window: as wide as the page and its bar, as high as the size says
        // (never beyond the screen).
        const int bar = scrlPage_->sizeHint().width();
        int h = px(int(r.FormHeight));
        // The height is limited to the screen's available height minus 40 pixels.
        if (const QScreen* s = screen()) h = std::min(h, s->availableGeometry().height() - 40);
        const int w = page(1)->width() + bar;
        // The fixed width from the previous size is removed first; without this, resize could not
        // change the width.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        resize(w, h);
        setFixedWidth(w);
        // layoutPage runs first so the maximum fits the new height, then scrollTo sets the value,
        // then layoutPage runs again to move the page to it.
        layoutPage();
        scrollTo(v);
        layoutPage();
    });
}

// The wheel anywhere over the page scrolls it as it scrolls the page's bar.
void frmMain::wheelEvent(QWheelEvent* e) { QCoreApplication::sendEvent(scrlPage_, e); }

bool frmMain::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Wheel) {
        // The event is consumed after being forwarded, so the box under the pointer never handles
        // the wheel itself.
        QCoreApplication::sendEvent(scrlPage_, e);
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    layoutPage();
}

void frmMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // A maximized window is turned back into the largest display size. layingOut_ stops the
    // window-state changes made by showNormal from queuing this again.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized) && !layingOut_) {
        layingOut_ = true;
        // The handler is queued so it runs after Qt has finished the maximize.
        QMetaObject::invokeMethod(this, [this] {
            showNormal();
            ChangeRes(3);  // the menu keeps its check mark
            layingOut_ = false;
        }, Qt::QueuedConnection);
    }
}

// ---- keys and scrolling ------------------------------------------------------------------

void frmMain::Form_KeyDown(int code, int) {
    Trapped(kPlaceMain, "Form_KeyDown", [&] {
        const int v = scrlPage_->value();
        switch (code) {
        // Code 34 turns forward and code 33 turns back.
        case 34: NextPage(); break;
        case 33: PrevPage(); break;
        case 40:
            // Codes 40 and 38 scroll by two steps, and only when two steps remain before the bar's
            // end, so the bar never moves by one.
            if (v < scrlPage_->maximum() - 1) scrlPage_->setValue(v + 2);
            break;
        case 38:
            if (v > scrlPage_->minimum() + 1) scrlPage_->setValue(v - 2);
            break;
        default: break;
        }
    });
}

// A box typed into stands whole in the window: the page scrolled by as
// little as brings it there, however far the wheel or the bar took it away.
void frmMain::showBox(double top, double height) {
    // Border is the margin kept around the box. For example, with kStep 150, a value of 10 (from =
    // 1500), seen = 4500 and a border of 60: a box at top 1200 gives floor(1140/150) = 7, and a
    // box at 6000 with height 300 gives ceil((6360-4500)/150) = 13.
    const double border = gRes().Border;
    const double seen = plat::ui::twips(area_->height());
    const double from = scrlPage_->value() * double(kStep);
    int v = scrlPage_->value();
    if (top - border < from)
        v = int(std::floor((top - border) / kStep));
    else if (top + height + border > from + seen)
        v = int(std::ceil((top + height + border - seen) / kStep));
    // scrollTo clamps the value into the bar's range.
    if (v != scrlPage_->value()) scrollTo(v);
}

void frmMain::TopChanged(double newTop) {
    Trapped(kPlaceMain, "TopChanged", [&] {
        const cRes& r = gRes();
        // In the window: the page stands under the toolbar, moved up by the scroll.
        const double toolbarBottom = plat::ui::twips(area_->y());
        // y is the box's top in window twips. toolbarBottom is the area's y position.
        const double y = toolbarBottom + newTop - scrlPage_->value() * kStep;
        const double topLimit = toolbarBottom + r.Border;
        const double bottomLimit = plat::ui::twips(height()) - (toolbarBottom + r.Border);
        const int v = scrlPage_->value();
        // Above the top limit the page scrolls up by Jump minus 5 steps. Below the bottom limit it
        // scrolls down by Jump. Both results are clamped to the bar.
        if (y < topLimit) {
            const int n = v - r.Jump + 5;
            scrlPage_->setValue(n > scrlPage_->minimum() ? n : scrlPage_->minimum());
        } else if (y > bottomLimit) {
            const int n = v + r.Jump;
            scrlPage_->setValue(n < scrlPage_->maximum() ? n : scrlPage_->maximum());
        }
    });
}

// ---- report commands ----------------------------------------------------------------------

bool frmMain::SaveNishom() {
    bool saved = false;
    Trapped(kPlaceMain, "SaveNishom", [&] {
        // A rejected focused box stops the save before anything is written, and the method returns
        // false.
        if (!page(CurrentPage())->checkFocused()) return;
        std::optional<BoxRef> bad;
        SaveOutcome outcome;
        {
            // The busy cursor is scoped to the save alone, so it is gone before any message box
            // appears.
            plat::ui::Hourglass busy;
            outcome = program_.SaveNishom(&bad);
        }
        switch (outcome) {
        case SaveOutcome::Saved:
            saved = true;
            MsgBoxRTL("נתוני נישום נשמרו בהצלחה", Icon::Information);
            break;
        case SaveOutcome::MissingTZ:
            // For a missing header box, page 1 is shown without moving focus into its first box,
            // and markError then points at the named box.
            showPage(1, false);  // the box named takes the keyboard
            page(1)->markError(page(1)->headerBox("txtTZ"), "לא ניתן לשמור ללא מס' ת.ז.,\nהכנס מס' ת.ז. ושמור");
            break;
        case SaveOutcome::MissingTik:
            showPage(1, false);  // the box named takes the keyboard
            page(1)->markError(page(1)->headerBox("txtTik"), "לא ניתן לשמור ללא מס' תיק,\nהכנס מס' תיק ושמור");
            break;
        case SaveOutcome::BadBox:
            // Checks are suspended on the page being left, so its focused box raises no error of
            // its own during the turn. All pages are released afterwards.
            page(CurrentPage())->setChecksSuspended(true);
            showPage(bad->page, false);
            page(bad->page)->markError(page(bad->page)->amountBox(*bad), report_.refusal(*bad));
            for (auto* p : pages_) p->setChecksSuspended(false);
            break;
        case SaveOutcome::NotRead:        // the stored report under the key was kept, and the user told
        case SaveOutcome::Failed: break;  // the storage showed its error
        }
    });
    return saved;
}

void frmMain::ClearFields(bool ask) {
    // Declining the question leaves the report unchanged.
    if (ask && MsgBoxRTL("האם לנקות את הטופס הנוכחי ולפתוח נישום חדש?", Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    Trapped(kPlaceMain, "ClearFields", [&] {
        // Checks are suspended on every page while boxes are emptied, so cleared boxes raise no
        // errors.
        for (auto* p : pages_) p->setChecksSuspended(true);
        program_.ClearFields();  // turns to page 1
        report_.CalcTTLSAll();
        refreshAll();
        for (auto* p : pages_) p->setChecksSuspended(false);
    });
}

void frmMain::OpenList() {
    if (!page(CurrentPage())->checkFocused()) return;
    // The list reads the file as a look-up does: another program holding it
    // waits and asks, a file that cannot be read is told in Hebrew.
    std::unique_ptr<frmNishomList> list;
    std::string why;
    // The list gets the database only inside the Read callback. If Read fails, the list is never
    // built and the reason appears in the message.
    if (!program_.db().Read([&](plat::db::Database& db) { list = std::make_unique<frmNishomList>(program_, std::move(db), this); },
                            &why)) {
        MsgBoxRTL(std::string("לא ניתן לקרוא את רשימת הנישומים מקובץ הנתונים ") + cDB::kDBName + ":\n" + why,
                  Icon::Critical);
        return;
    }
    // After a successful open, pages are redrawn and page 1 is shown while the list is still on
    // screen.
    list->onOpened = [this] {
        refreshAll();
        ShowPage(1);
    };
    plat::ui::showModal(list.get(), this);
    // The totals, the pages and the caption are refreshed whether or not a report was opened or
    // deleted in the list.
    CalcTTLS();
    refreshAll();
    UpdateCaption();
}

void frmMain::OpenPrint() {
    // Nothing prints while the focused box is rejected.
    if (!page(CurrentPage())->checkFocused()) return;
    frmPrint dlg(report_, this);
    plat::ui::showModal(&dlg, this);
}

void frmMain::closeEvent(QCloseEvent* e) {
    const Answer a = MsgBoxRTL(
        "האם לשמור את הטופס שבעריכה ?\n\nלחץ 'כן' לשמירה, 'לא' ליציאה ללא שמירה,\n'ביטול' לחזור למסך", Icon::Information,
        Buttons::YesNoCancel, "טופס 6111 - יציאה");
    // A "Yes" closes the window only if SaveNishom reports success.
    if (a == Answer::No || (a == Answer::Yes && SaveNishom())) {
        e->accept();
        return;
    }
    e->ignore();  // cancelled, or the save was refused or failed: the report stays on the screen
}

}  // namespace form6111
