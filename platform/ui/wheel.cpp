#include "platform/ui/wheel.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "platform/ui/box_focus.h"
#include "platform/ui/window_widget.h"

namespace plat::ui {

namespace {

// The value box that `w` is or is inside (a list box, a spin box or a date
// box, a slider, a tab strip), up to its window; none when it is no such box.
QWidget* valueBoxOf(QWidget* w) {
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QSlider*>(w) ||
            qobject_cast<QTabBar*>(w))
            return w;
    return nullptr;
}

// Whether the box picked by the user takes the wheel: a spin box, a date box
// or a slider with the keyboard steps its value. A closed list box never
// takes it (an open one is a window of its own, the wheel's there), nor does
// a tab strip: a tab turned by the wheel would hide the box being typed in
// before its value was checked.
bool takesTheWheel(const QWidget* box) {
    if (qobject_cast<const QComboBox*>(box) || qobject_cast<const QTabBar*>(box)) return false;
    const QWidget* has = QApplication::focusWidget();
    return has && (has == box || box->isAncestorOf(has));
}

// A scroll bar that `holder` keeps beside its rows (a direct child of it, not
// one of a view's bars) and that the wheel's turn `angle` moves.
QScrollBar* ownBarMoved(QWidget* holder, QPoint angle) {
    const bool across = qAbs(angle.x()) > qAbs(angle.y());
    const int turn = across ? angle.x() : angle.y();
    if (turn == 0) return nullptr;
    for (QScrollBar* bar : holder->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisibleTo(holder) || !bar->isEnabled()) continue;
        if ((bar->orientation() == Qt::Horizontal) != across) continue;
        if (across) {
            // Which way a bar across goes depends on the window's direction too.
            if (bar->minimum() < bar->maximum()) return bar;
            continue;
        }
        // A scroll bar's controls are inverted: the wheel turned away from
        // the user (up) goes to the rows before, to a lower value.
        const bool lower = (turn > 0) == bar->invertedControls();
        if (lower ? bar->value() > bar->minimum() : bar->value() < bar->maximum()) return bar;
    }
    return nullptr;
}

QWheelEvent movedTo(const QWheelEvent& e, QWidget* from, QWidget* to) {
    const QPointF at = to->mapFrom(from, e.position().toPoint()) + (e.position() - e.position().toPoint());
    return QWheelEvent(at, e.globalPosition(), e.pixelDelta(), e.angleDelta(), e.buttons(), e.modifiers(), e.phase(),
                       e.inverted(), e.source(), e.pointingDevice());
}

// The wheel over `box` (at the event's place in `top`) goes to what holds the
// box, from its parent up to its window, as Qt passes a wheel nobody takes:
// the first that takes it scrolls.
void scrollHolderOf(QWidget* box, QWidget* top, const QWheelEvent& e) {
    if (e.angleDelta().isNull() && e.pixelDelta().isNull()) return;
    for (QWidget* w = box->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->isEnabled()) continue;
        if (QScrollBar* bar = ownBarMoved(w, e.angleDelta())) {
            turnRowsBar(bar, top, e);
            return;
        }
        QWheelEvent passed = movedTo(e, top, w);
        passed.setAccepted(true);
        if (QCoreApplication::sendEvent(w, &passed) && passed.isAccepted()) return;
    }
}

// Takes the wheel as it reaches a window, before Qt gives the box under the
// pointer the keyboard and the wheel.
class WheelPastValues : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Wheel || !o->isWindowType()) return false;
        if (QApplication::activePopupWidget()) return false;  // an open list's, a menu's
        QWidget* top = widgetOf(static_cast<QWindow*>(o));
        if (!top) return false;
        auto* wheel = static_cast<QWheelEvent*>(e);
        QWidget* box = valueBoxOf(top->childAt(wheel->position().toPoint()));
        if (!box || takesTheWheel(box)) return false;
        scrollHolderOf(box, top, *wheel);
        return true;
    }
};

}  // namespace

bool turnRowsBar(QScrollBar* bar, QWidget* over, const QWheelEvent& e) {
    if (!bar || !bar->isEnabled() || !bar->isVisible() || bar->minimum() == bar->maximum()) return false;
    if (e.angleDelta().isNull() && e.pixelDelta().isNull()) return false;
    // Other rows in the same boxes: what the boxes hold must stand.
    if (!valuesStand(bar->window())) return true;
    QWheelEvent turned = movedTo(e, over, bar);
    QCoreApplication::sendEvent(bar, &turned);
    return true;
}

void keepValuesFromTheWheel() {
    static WheelPastValues* filter = nullptr;
    if (filter || !qApp) return;
    filter = new WheelPastValues(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace plat::ui
