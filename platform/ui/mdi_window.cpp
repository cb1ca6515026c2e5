/*
 * Puts each page into a frameless, maximised QMdiSubWindow of a central QMdiArea, and keeps menus
 * and entries in two name-keyed maps filled by addMenu and addEntry. Each new entry and each
 * visibility change made through setEntryVisible reruns walk over the whole menu bar. An action
 * that is hidden, or sits under a hidden menu, has its shortcuts moved into dynamic properties and
 * cleared, and gets them back when it shows again. changeEvent undoes a maximise once
 * setFixedSizeTwips has set a size, and closeEvent lets the close handler veto closing.
 */
#include "platform/ui/mdi_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTimer>

#include "platform/ui/ui.h"
#include "platform/value/value.h"

namespace plat::ui {

namespace {
// Dynamic property names: kStashed marks that kKeys holds the action's saved shortcuts.
const char* kStashed = "plat_stashed";
const char* kKeys = "plat_keys";

void stash(QAction* a) {
    // A second stash returns here, so the saved keys are not overwritten with the already-cleared
    // list.
    if (a->property(kStashed).toBool()) return;
    a->setProperty(kKeys, QVariant::fromValue(a->shortcuts()));
    a->setProperty(kStashed, true);
    a->setShortcuts(QList<QKeySequence>{});
}

void unstash(QAction* a) {
    if (!a->property(kStashed).toBool()) return;
    a->setProperty(kStashed, false);
    a->setShortcuts(a->property(kKeys).value<QList<QKeySequence>>());
    a->setProperty(kKeys, QVariant());
}

// Walks a menu tree; an entry's shortcut is live only when it and every menu above it show.
void walk(const QList<QAction*>& actions, bool hiddenAbove) {
    for (QAction* a : actions) {
        const bool shown = !hiddenAbove && a->isVisible();
        if (shown)
            unstash(a);
        else
            stash(a);
        // A submenu is walked as hidden whenever its own entry is not shown. For example, a
        // visible "Save" with Ctrl+S under a hidden "File" menu still loses Ctrl+S.
        if (QMenu* sub = a->menu()) walk(sub->actions(), !shown);
    }
}
}  // namespace

MdiWindow::MdiWindow(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    setLayoutDirection(Qt::RightToLeft);
    // Pages are shown maximised, so the area never needs scroll bars.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(area_);
}

QMdiSubWindow* MdiWindow::showPage(QWidget* form) {
    form->setWindowTitle({});
    // A page that scrolls is shown in a scroll area: the area is no stop of
    // Tab (it would hold the keyboard with nothing drawn entered, and take
    // the next key unseen); its controls are. It still takes the keyboard as
    // the child window shows it, for the page to put it in its first field.
    if (auto* area = qobject_cast<QScrollArea*>(form))
        area->setFocusPolicy(Qt::FocusPolicy(area->focusPolicy() & ~Qt::TabFocus));
    QMdiSubWindow* sub = area_->addSubWindow(form, Qt::FramelessWindowHint);
    // Closing the child window deletes it, and the form with it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    sub->showMaximized();
    form->show();
    return sub;
}

void MdiWindow::removePage(QWidget* form) {
    // Removing the child window before its deferred deletion keeps it out of subWindowList and
    // currentPage at once. A form held by no child window is deleted on its own, and null is
    // ignored.
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        if (sub->widget() != form) continue;
        sub->hide();
        area_->removeSubWindow(sub);
        sub->deleteLater();
        return;
    }
    if (form) {
        form->hide();
        form->deleteLater();
    }
}

QWidget* MdiWindow::currentPage() const {
    // The current child window wins when visible; otherwise the first visible one in the area's
    // list is used.
    if (QMdiSubWindow* sub = area_->currentSubWindow(); sub && sub->isVisible()) return sub->widget();
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->isVisible()) return sub->widget();
    return nullptr;
}

void MdiWindow::setFixedSizeTwips(int widthTwips, int heightTwips) {
    fixed_ = pxSize(widthTwips, heightTwips);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(fixed_);
}

void MdiWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // fixed_ stays invalid until setFixedSizeTwips, so only a window pinned that way is held at
    // its size.
    if (e->type() != QEvent::WindowStateChange || !fixed_.isValid()) return;
    if (windowState() & Qt::WindowMinimized) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // The reset is deferred with a zero timer until the current state-change handling has
        // finished.
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            resize(fixed_);
        });
    }
}

void MdiWindow::closeEvent(QCloseEvent* e) {
    // Without a handler the window closes; a handler returning false ignores the event.
    if (onClose_ && !onClose_()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

// ---- menus -----------------------------------------------------------------------------

QMenu* MdiWindow::addMenu(std::string_view name, const QString& caption, QMenu* parent) {
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    // The size is passed explicitly because a string_view need not end in a NUL.
    const QString qname = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    m->setObjectName(qname);
    m->menuAction()->setObjectName(qname);
    menus_[std::string(name)] = m;
    // The menu's own action is stored as an entry too, so entry, setShown and isShown also work on
    // menus.
    entries_[std::string(name)] = m->menuAction();
    return m;
}

QAction* MdiWindow::addEntry(QMenu* menu, std::string_view name, const QString& caption,
                             const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window as well lets its WindowShortcut act while the menu is
        // closed.
        addAction(a);  // the keys act without the menu being open
    }
    entries_[std::string(name)] = a;
    // A new entry under a hidden menu loses its shortcut at once.
    refreshShortcuts();
    return a;
}

QAction* MdiWindow::addSeparator(QMenu* menu) { return menu->addSeparator(); }

QMenu* MdiWindow::menu(std::string_view name) const {
    auto it = menus_.find(name);
    // An unknown name raises error 424 instead of returning null.
    if (it == menus_.end()) throw plat::NumberedError(424, "Object required: " + std::string(name));
    return it->second;
}

QAction* MdiWindow::entry(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) throw plat::NumberedError(424, "Object required: " + std::string(name));
    return it->second;
}

void MdiWindow::setShown(std::string_view name, bool visible) { setEntryVisible(entry(name), visible); }

bool MdiWindow::isShown(std::string_view name) const { return entry(name)->isVisible(); }

void MdiWindow::setEntryVisible(QAction* a, bool visible) {
    a->setVisible(visible);
    refreshShortcuts();
}

void MdiWindow::setMenuVisible(QMenu* m, bool visible) { setEntryVisible(m->menuAction(), visible); }

// The walk starts at the bar's top-level actions, with nothing hidden above them.
void MdiWindow::refreshShortcuts() { walk(menuBar()->actions(), false); }

}  // namespace plat::ui
