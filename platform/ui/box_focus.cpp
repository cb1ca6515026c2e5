#include "platform/ui/box_focus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>
#include <vector>

namespace plat::ui {

namespace {

// The box drawn as entered in each window.
struct Entered {
    QPointer<QWidget> window;
    QPointer<QWidget> box;
    std::function<void()> drawLeft;
};

std::vector<Entered>& entries() {
    static std::vector<Entered> e;
    return e;
}

// Forgets windows and boxes gone since.
void prune() {
    auto& e = entries();
    std::erase_if(e, [](const Entered& x) { return !x.window || !x.box; });
}

Entered* entryOfWindow(const QWidget* window) {
    prune();
    for (Entered& x : entries())
        if (x.window == window) return &x;
    return nullptr;
}

// Draws the entry's box as left and forgets it.
void drawnLeft(const QWidget* window) {
    auto& e = entries();
    for (auto it = e.begin(); it != e.end(); ++it) {
        if (it->window != window) continue;
        std::function<void()> draw = std::move(it->drawLeft);
        QPointer<QWidget> box = it->box;
        e.erase(it);
        if (draw && box) draw();
        return;
    }
}

const QWidget* keyboardTarget(const QWidget* w) {
    while (w && w->focusProxy()) w = w->focusProxy();
    return w;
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

bool keyboardOnlyLent(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

bool enterOnFocusIn(QWidget* box, const QFocusEvent* e, std::function<void()> drawLeft) {
    QWidget* window = box->window();
    if (Entered* now = entryOfWindow(window); now && now->box == box) {
        if (keyboardOnlyLent(e->reason())) return false;
        now->drawLeft = std::move(drawLeft);
        return true;
    }
    drawnLeft(window);
    entries().push_back({window, box, std::move(drawLeft)});
    return true;
}

bool leaveOnFocusOut(QWidget* box, const QFocusEvent* e) {
    if (keyboardOnlyLent(e->reason())) return false;
    if (Entered* now = entryOfWindow(box->window()); now && now->box == box) drawnLeft(box->window());
    return true;
}

bool typingIn(const QLineEdit* box) {
    const QWidget* target = keyboardTarget(box);
    if (QApplication::focusWidget() == target) return true;
    const QWidget* window = box->window();
    return window && window->focusWidget() == target && target->isVisible();
}

void selectWhenSettled(QLineEdit* box) {
    QTimer::singleShot(0, box, [box] {
        if (QApplication::focusWidget() == keyboardTarget(box)) box->selectAll();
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

}  // namespace plat::ui
