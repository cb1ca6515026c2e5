#include "platform/ui/box_focus.h"
#include "platform/ui/window_widget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace plat::ui {

namespace {

const QWidget* keyboardTarget(const QWidget* w) {
    while (w && w->focusProxy()) w = w->focusProxy();
    return w;
}

// Whether the keyboard is in the box, or kept for it by its window while
// another window (a message, a menu) has it.
bool keyboardIn(const QWidget* box) {
    const QWidget* target = keyboardTarget(box);
    if (!target) return false;
    if (QApplication::focusWidget() == target) return true;
    const QWidget* window = box->window();
    return window && window->focusWidget() == target && target->isVisible();
}

// The entering and leaving look of a followed box, and the filter that
// follows its keyboard.
class Follower : public QObject {
public:
    Follower(QWidget* box, std::function<void(Qt::FocusReason)> enter, std::function<void()> drawLeft)
        : QObject(box), box_(box), enter_(std::move(enter)), drawLeft_(std::move(drawLeft)) {
        setObjectName(QStringLiteral("plat_ui_follower"));
        box->installEventFilter(this);
    }
    void enter(Qt::FocusReason how) const {
        if (enter_) enter_(how);
    }
    void drawLeft() const {
        if (drawLeft_) drawLeft_();
    }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* box_;
    std::function<void(Qt::FocusReason)> enter_;
    std::function<void()> drawLeft_;
};

Follower* followerOf(const QWidget* box) {
    return box ? box->findChild<Follower*>(QStringLiteral("plat_ui_follower"), Qt::FindDirectChildrenOnly) : nullptr;
}

// What a window has: the box drawn entered, the box whose value is being
// checked or refused and the box left whose check waits for the keyboard to
// settle (no other box is entered meanwhile), the box the keyboard went to
// meanwhile and how, and the box to be entered at its next focus-in whatever
// brings it (the keyboard put back after a refusal while the window was not
// the active one).
// A check under way is undone by the check that ran it, a waiting check by
// its own start: one that starts while another box is checked (a page turned
// for a refusal leaves its box) is never put back as waiting once it has run.
// Kept by the window itself, and gone with it.
class WindowBoxes : public QObject {
public:
    explicit WindowBoxes(QWidget* window) : QObject(window) { setObjectName(QStringLiteral("plat_ui_window_boxes")); }
    // The box for whose check the keyboard's entering waits, if any.
    QWidget* held() const { return checking ? checking.data() : leaving.data(); }
    QPointer<QWidget> entered;
    QPointer<QWidget> checking;
    QPointer<QWidget> leaving;
    Qt::FocusReason heldHow = Qt::OtherFocusReason;
    QPointer<QWidget> reenter;
    int refusals = 0;
    // A refusal shown in the window during the action now running: the
    // action's later checks (a command that checks again, a check nested in
    // another) refuse with no second message. Forgotten once the program is
    // back to take the user's next action.
    bool refusedInAction = false;
    // The checks of boxes left that wait for the keyboard to settle, oldest
    // first; an action runs them at once.
    struct Waiting {
        quint64 serial;
        QPointer<QWidget> box;
        std::function<bool()> check;
    };
    std::vector<Waiting> waiting;
    quint64 serial = 0;
};

WindowBoxes& boxesOf(QWidget* window) {
    auto* w = window->findChild<WindowBoxes*>(QStringLiteral("plat_ui_window_boxes"), Qt::FindDirectChildrenOnly);
    return w ? *w : *new WindowBoxes(window);
}

// Draws the window's entered box as left and forgets it.
void forgetEntered(QWidget* window) {
    WindowBoxes& w = boxesOf(window);
    QPointer<QWidget> was = w.entered;
    w.entered = nullptr;
    if (was)
        if (const Follower* f = followerOf(was)) f->drawLeft();
}

// The box being entered with the keyboard put back after a refusal, while
// its `enter` runs.
const QWidget* gEnteringRefused = nullptr;

void enterBox(QWidget* box, Qt::FocusReason how, bool refused = false) {
    QWidget* window = box->window();
    if (boxesOf(window).entered != box) forgetEntered(window);
    boxesOf(window).entered = box;
    const Follower* f = followerOf(box);
    if (!f) return;
    const QWidget* outer = gEnteringRefused;
    gEnteringRefused = refused ? box : nullptr;
    f->enter(how);
    gEnteringRefused = outer;
}

// The widget that has the window's keyboard, or keeps it while the window is
// not the active one.
QWidget* keyboardWidgetOf(QWidget* window) {
    QWidget* w = QApplication::focusWidget();
    return w && w->window() == window ? w : window->focusWidget();
}

// The followed box that has the window's keyboard (or keeps it while the
// window is not the active one).
QWidget* keyboardBoxOf(QWidget* window) {
    QWidget* w = keyboardWidgetOf(window);
    for (QWidget* p = w; p && p != window; p = p->parentWidget())
        if (followerOf(p) && keyboardTarget(p) == w) return p;
    return w && followerOf(w) ? w : nullptr;
}

// A box the keyboard went to while another box was checked shows no
// selection of its own (a Tab selects the text of the box it reaches).
void clearHeldLook(QWidget* window, const QWidget* checked) {
    QWidget* w = keyboardWidgetOf(window);
    if (!w || keyboardTarget(checked) == w) return;
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->deselect();
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) combo->lineEdit()->deselect();
}

// The keyboard back in a refused box, and the box entered.
void backInto(QWidget* box) {
    QWidget* window = box->window();
    boxesOf(window).reenter = box;
    box->setFocus(Qt::OtherFocusReason);
    WindowBoxes& w = boxesOf(window);
    ++w.refusals;
    if (w.reenter == box && keyboardIn(box)) {
        w.reenter = nullptr;
        enterBox(box, Qt::OtherFocusReason, true);
    }
}

// The box the keyboard went to while a box was checked is entered once the
// check has let the value stand.
void enterHeld(QWidget* window) {
    QWidget* box = keyboardBoxOf(window);
    WindowBoxes& w = boxesOf(window);
    if (box && w.entered != box && !w.held()) enterBox(box, w.heldHow);
}

// Runs the waiting check of a box left (the one `serial` names, or the
// oldest), unless it has run already; false when it refused the value.
bool runWaitingCheck(QWidget* window, std::optional<quint64> serial = std::nullopt) {
    QPointer<QWidget> win(window);
    WindowBoxes& w = boxesOf(window);
    auto it = std::find_if(w.waiting.begin(), w.waiting.end(),
                           [&](const WindowBoxes::Waiting& x) { return !serial || x.serial == *serial; });
    if (it == w.waiting.end()) return true;
    const QPointer<QWidget> b = it->box;
    const std::function<bool()> check = std::move(it->check);
    w.waiting.erase(it);
    if (w.leaving == b) w.leaving = nullptr;
    if (!b) return true;
    // The keyboard came back to the box (its page rebuilt, the program put it
    // back): it was not left.
    if (!keyboardIn(b) && !checkBox(b, check)) return false;
    if (win) enterHeld(win);
    return true;
}

bool Follower::eventFilter(QObject* o, QEvent* e) {
    if (o != box_ || (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)) return false;
    const Qt::FocusReason how = static_cast<QFocusEvent*>(e)->reason();
    QWidget* window = box_->window();
    WindowBoxes& w = boxesOf(window);
    if (e->type() == QEvent::FocusIn) {
        if (w.held() && w.held() != box_) {
            // Entered only once the box left has been let go.
            w.heldHow = how;
            return false;
        }
        if (w.reenter == box_) {
            w.reenter = nullptr;
            enterBox(box_, Qt::OtherFocusReason, true);
        } else if (!(w.entered == box_ && keyboardOnlyLent(how))) {
            enterBox(box_, how);
        }
    } else if (!keyboardOnlyLent(how) && w.entered == box_) {
        forgetEntered(window);
    }
    return false;
}

constexpr const char* kFromStart = "plat_ui_text_from_start";

// Shows the box's text from its start, nothing selected, unless the user is
// typing in it.
void backToStart(QLineEdit* box) {
    if (typingIn(box) || (box->cursorPosition() == 0 && !box->hasSelectedText())) return;
    box->deselect();
    box->setCursorPosition(0);
}

// A box left would keep its caret where the user left it, though it shows
// no caret: the text goes back to its start as the keyboard leaves. A
// keyboard only lent (to a menu, the menu bar, a message) keeps the box's
// place.
class LeaveToStart : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && !keyboardOnlyLent(static_cast<QFocusEvent*>(e)->reason()))
            if (auto* box = qobject_cast<QLineEdit*>(o)) backToStart(box);
        return false;
    }
};

}  // namespace

// No other box is entered while the check runs; a refusal that did not put
// the keyboard back itself has it put back.
bool checkBox(QWidget* box, const std::function<bool()>& check) {
    QPointer<QWidget> b(box);
    QPointer<QWidget> window(box->window());
    WindowBoxes& w = boxesOf(window);
    const QPointer<QWidget> before = w.checking;
    const int refusals = w.refusals;
    w.checking = box;
    clearHeldLook(window, box);
    bool ok = true;
    try {
        ok = check();
    } catch (...) {
        if (window) boxesOf(window).checking = before;
        throw;
    }
    if (!window) return ok;
    boxesOf(window).checking = before;
    if (!ok && b && b->isVisible() && boxesOf(window).refusals == refusals) backInto(b);
    if (!ok && window) {
        WindowBoxes& after = boxesOf(window);
        if (!after.refusedInAction) {
            after.refusedInAction = true;
            // Set once the refusal's message is closed: the events it let run
            // were part of this action.
            QMetaObject::invokeMethod(
                &after, [a = QPointer<WindowBoxes>(&after)] { if (a) a->refusedInAction = false; },
                Qt::QueuedConnection);
        }
    }
    return ok;
}

bool keyboardOnlyLent(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

void followEntering(QWidget* box, std::function<void(Qt::FocusReason)> enter, std::function<void()> drawLeft) {
    if (followerOf(box)) return;
    new Follower(box, std::move(enter), std::move(drawLeft));
}

void stopFollowing(QWidget* box) { delete followerOf(box); }

void checkOnLeaving(QWidget* box, std::function<bool()> check) {
    QWidget* window = box->window();
    WindowBoxes& w = boxesOf(window);
    w.leaving = box;
    const quint64 serial = ++w.serial;
    w.waiting.push_back({serial, box, std::move(check)});
    QPointer<QWidget> win(window);
    QMetaObject::invokeMethod(
        box, [win, serial] { if (win) runWaitingCheck(win, serial); }, Qt::QueuedConnection);
}

void refuse(QWidget* box, const std::function<void()>& tell) {
    QWidget* window = box->window();
    if (boxesOf(window).entered != box) forgetEntered(window);
    checkBox(box, [&] {
        tell();
        return false;
    });
}

bool enteringAfterRefusal(const QWidget* box) { return box && gEnteringRefused == box; }

bool typingIn(const QLineEdit* box) { return keyboardIn(box); }

void selectWhenSettled(QLineEdit* box) {
    QTimer::singleShot(0, box, [box] {
        // A box the keyboard reached while another box's value is being
        // refused shows no selection beside the refused one.
        const QWidget* checked = boxesOf(box->window()).held();
        if (checked && keyboardTarget(checked) != box) return;
        if (keyboardIn(box)) box->selectAll();
    });
}

void showTextFromStart(QLineEdit* box) {
    if (box->property(kFromStart).toBool()) return;
    box->setProperty(kFromStart, true);
    static LeaveToStart leaving;
    box->installEventFilter(&leaving);
    const auto back = [box] { backToStart(box); };
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, back);
    QObject::connect(box, &QLineEdit::selectionChanged, box, back);
    back();
}

QWidget* widgetOf(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

namespace {

// A click goes to the widget under it, and the first widget from there up to
// its window that takes the keyboard on a click gets it. A page, and the
// window holding it, take it so that their keys reach them when none of
// their controls has it; while one has, such a container passes the click
// by: it is held from taking the keyboard until the click has been handed
// out.
class BlankClicks : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        const bool press = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
        if (!press) return false;
        if (o->isWidgetType()) {
            // The click has reached its widget: the keyboard was handed out.
            release();
            return false;
        }
        if (o->isWindowType()) hold(static_cast<QWindow*>(o), static_cast<QMouseEvent*>(e)->position().toPoint());
        return false;
    }

private:
    void hold(const QWindow* window, QPoint at) {
        release();
        if (QApplication::activePopupWidget()) return;
        QWidget* top = widgetOf(window);
        if (!top) return;
        QWidget* has = QApplication::focusWidget();
        if (!has || has->window() != top) has = top->focusWidget();
        if (!has || has == top) return;
        QWidget* under = top->childAt(at);
        std::vector<QWidget*> containers;
        for (QWidget* w = under ? under : top; w; w = w->parentWidget()) {
            if (w->isEnabled() && w->rect().contains(w->mapFrom(top, at)) &&
                (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
                // A control of its own (the box clicked, a list, a button)
                // takes the keyboard as it always does.
                if (w == has || w->focusProxy() || !w->isAncestorOf(has) || qobject_cast<QAbstractItemView*>(w))
                    return;
                containers.push_back(w);
            }
            if (w->isWindow()) break;
        }
        for (QWidget* w : containers) {
            held_.emplace_back(w, w->focusPolicy());
            w->setFocusPolicy(Qt::NoFocus);
        }
        // Should the click never reach a widget.
        if (!held_.empty()) QTimer::singleShot(0, this, [this] { release(); });
    }
    void release() {
        for (auto& [w, policy] : held_)
            if (w) w->setFocusPolicy(policy);
        held_.clear();
    }
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> held_;
};

}  // namespace

void keepKeyboardOnBlankClicks() {
    static BlankClicks* filter = nullptr;
    if (filter || !qApp) return;
    filter = new BlankClicks;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

bool inOpenList(const QObject* o) {
    for (const QObject* p = o; p; p = p->parent())
        if (p->isWidgetType()) {
            const QWidget* window = static_cast<const QWidget*>(p)->window();
            return window && window->windowType() == Qt::Popup;
        }
    return false;
}

// ---- the values an action reads ---------------------------------------------------------

namespace {

constexpr const char* kActionCheck = "plat_ui_action_check";

// The check a box runs before an action of its window, kept by the box.
class ActionCheck : public QObject {
public:
    ActionCheck(QWidget* box, std::function<bool()> check) : QObject(box), check(std::move(check)) {
        setObjectName(QString::fromLatin1(kActionCheck));
    }
    std::function<bool()> check;
};

ActionCheck* actionCheckOf(const QWidget* w) {
    return w ? w->findChild<ActionCheck*>(QString::fromLatin1(kActionCheck), Qt::FindDirectChildrenOnly) : nullptr;
}

// The box with the window's keyboard (or kept for it while the window is not
// the active one) that has a check before actions, with its check.
std::pair<QWidget*, ActionCheck*> checkedBoxOf(QWidget* window) {
    QWidget* w = keyboardWidgetOf(window);
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (ActionCheck* c = actionCheckOf(p)) return {p, c};
        if (p == window) break;
    }
    return {nullptr, nullptr};
}

}  // namespace

void checkBeforeActions(QWidget* box, std::function<bool()> check) {
    if (ActionCheck* c = actionCheckOf(box)) {
        c->check = std::move(check);
        return;
    }
    new ActionCheck(box, std::move(check));
}

namespace {

// The values of one window stand (see valuesStand).
// A check that told the user of a value at its box (a refusal, or a warning
// given through refuse) stops the action, whatever it answered: the keyboard
// is back in the box and the user sees it before anything is read, computed or
// stored. The same text then passes (the check does not warn of it again), so
// the next action goes on.
bool valuesStandIn(QWidget* window) {
    const QPointer<QWidget> win(window);
    const auto refused = [&win] { return win && boxesOf(win).refusedInAction; };
    // The action that refused a value already: one refusal an action.
    if (refused()) return false;
    // A box left whose check still waits for the keyboard to settle.
    while (win && !boxesOf(win).waiting.empty())
        if (!runWaitingCheck(win) || refused()) return false;
    if (!win) return true;
    // A check under way (its message up) is not run again from inside.
    if (boxesOf(win).checking) return true;
    auto [box, c] = checkedBoxOf(win);
    if (!box || !c->check || !box->isVisible()) return true;
    const std::function<bool()> check = c->check;
    return checkBox(box, check) && !refused();
}

}  // namespace

bool valuesStand(QWidget* window) {
    if (window) return valuesStandIn(window->window());
    if (QWidget* active = QApplication::activeWindow()) return valuesStandIn(active->window());
    // No window is active (a question just closed, and the window manager has
    // not yet given the keyboard back): each window the program shows keeps
    // its box for the keyboard, and each is checked.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) windows.emplace_back(w);
    for (const QPointer<QWidget>& w : windows)
        if (w && !valuesStandIn(w)) return false;
    return true;
}

namespace {

bool isActionKey(const QKeyEvent* k) {
    const int key = k->key();
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) return true;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return true;
    if (!(k->modifiers() & Qt::ControlModifier)) return false;
    // The keys that edit the box's own text.
    switch (key) {
    case Qt::Key_A: case Qt::Key_C: case Qt::Key_V: case Qt::Key_X: case Qt::Key_Z: case Qt::Key_Y:
    case Qt::Key_Insert: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Control: case Qt::Key_Shift: case Qt::Key_Alt: case Qt::Key_Meta:
    case Qt::Key_Tab: case Qt::Key_Backtab:
        return false;
    default: return true;
    }
}

// Whether the key turns a tab: an arrow key on a tab strip with the keyboard,
// Ctrl+Tab or Ctrl+Shift+Tab in a tab widget's page. The tab turned hides the
// box with the keyboard before the check of its leaving could run.
bool turnsATab(const QWidget* w, const QKeyEvent* k) {
    if ((k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
        for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
            if (qobject_cast<const QTabWidget*>(p->parentWidget())) return true;
        return false;
    }
    if (!qobject_cast<const QTabBar*>(w)) return false;
    switch (k->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Home: case Qt::Key_End:
        return true;
    default: return false;
    }
}

// Whether a slider is the scroll bar of a view (scrolling shows another part
// of a page, and reads nothing) rather than a control of its own.
bool scrollsAView(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p))
            return area->verticalScrollBar() == w || area->horizontalScrollBar() == w;
    return false;
}

// Whether a click at the widget `under` acts: a button (a push button, a
// tool button of a toolbar, a check box, an option), a scroll bar of its
// own, a list, a tab. A click on a box only moves the keyboard (the box left
// is checked as it is left); one on a caption or a blank spot does nothing.
bool actsOnClick(QWidget* under, const QWidget* top) {
    for (QWidget* w = under; w; w = w->parentWidget()) {
        if (!w->isEnabled()) return false;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTabBar*>(w)) return true;
        if (auto* s = qobject_cast<QAbstractSlider*>(w)) return !scrollsAView(s);
        if (qobject_cast<QAbstractItemView*>(w)) return true;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QMenuBar*>(w))
            return false;
        if (w == top) break;
    }
    return false;
}

// The tab widget's turn by `step` (1 the next tab, -1 the one before), round
// the strip and past a tab that is greyed out, once the values of its window
// stand: the tab turned hides the box with the keyboard.
void turnTab(QTabWidget* tabs, int step) {
    const int n = tabs->count();
    if (n < 2 || !tabs->isEnabled() || !valuesStand(tabs->window())) return;
    for (int i = 1, at = tabs->currentIndex(); i < n; ++i) {
        const int to = ((at + i * step) % n + n) % n;
        if (tabs->isTabEnabled(to) && tabs->isTabVisible(to)) {
            tabs->setCurrentIndex(to);
            return;
        }
    }
}

// A tab widget turned by the keys of a tab widget wherever the keyboard is in
// it (a box of its page, its strip): Ctrl+Tab and Ctrl+Page Down to the next
// tab, Ctrl+Shift+Tab and Ctrl+Page Up to the one before. As shortcuts they
// come before the key reaches a box (a box turns the deal's page by Page Down)
// or the window's area of pages (which takes Ctrl+Tab for its own windows).
void turnByKeys(QTabWidget* tabs) {
    static const char* const kTurned = "varnelTabKeys";
    if (tabs->property(kTurned).toBool()) return;
    tabs->setProperty(kTurned, true);
    const auto add = [tabs](QList<QKeySequence> keys, int step) {
        auto* s = new QShortcut(tabs);
        s->setKeys(keys);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(s, &QShortcut::activated, tabs, [tabs, step] { turnTab(tabs, step); });
    };
    add({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    add({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)}, -1);
}

// Before a user's action reaches a window: a click on a button, a scroll bar,
// a list or a tab, the wheel over a scroll bar of its own, a page key, an F-key
// or a Ctrl key, a key that turns a tab, a button's Alt key. The values of the boxes are checked first; a
// refusal stops the action (the refused box is entered, its text selected).
class ActionDoors : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
            if (auto* tabs = qobject_cast<QTabWidget*>(o)) turnByKeys(tabs);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: {
            if (!o->isWindowType()) return false;
            if (QApplication::activePopupWidget()) return false;  // a menu's or a list's
            QWidget* top = widgetOf(static_cast<QWindow*>(o));
            if (!top) return false;
            const QPoint at = e->type() == QEvent::Wheel ? static_cast<QWheelEvent*>(e)->position().toPoint()
                                                         : static_cast<QMouseEvent*>(e)->position().toPoint();
            QWidget* under = top->childAt(at);
            if (!under) return false;
            if (e->type() == QEvent::Wheel) {
                bool slider = false;
                for (QWidget* w = under; w && !slider; w = w == top ? nullptr : w->parentWidget())
                    if (auto* s = qobject_cast<QAbstractSlider*>(w)) slider = !scrollsAView(s);
                if (!slider) return false;
            } else if (!actsOnClick(under, top)) {
                return false;
            }
            return !valuesStand(top);
        }
        case QEvent::KeyPress: {
            if (!o->isWidgetType() || inOpenList(o)) return false;
            // Once, as the key reaches the widget with the keyboard (not
            // again as it goes on to the widgets holding it).
            if (QWidget* f = QApplication::focusWidget(); f && f != o) return false;
            auto* k = static_cast<QKeyEvent*>(e);
            auto* w = static_cast<QWidget*>(o);
            if (!isActionKey(k) && !turnsATab(w, k)) return false;
            return !valuesStand(w->window());
        }
        case QEvent::Shortcut: {
            // A button's own key (its underlined letter); a menu bar's only
            // opens a menu.
            auto* w = qobject_cast<QAbstractButton*>(o);
            if (!w) return false;
            return !valuesStand(w->window());
        }
        default: return false;
        }
    }
};

}  // namespace

void checkValuesBeforeActions() {
    static ActionDoors* filter = nullptr;
    if (filter || !qApp) return;
    filter = new ActionDoors;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace plat::ui
