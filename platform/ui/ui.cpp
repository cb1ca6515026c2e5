#include "platform/ui/ui.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

#include <xcb/xcb.h>

#include <QProxyStyle>
#include <QStandardPaths>
#include <QUrl>

#include "platform/db/db.h"
#include "platform/print/printer.h"
#include "platform/print/rtl_text.h"
#include "platform/sys/path_text.h"
#include "platform/sys/messages.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wheel.h"

namespace plat::ui {

void centreOnScreen(QWidget* w) {
    QScreen* screen = w->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    QRect frame = w->frameGeometry();
    QSize size = frame.isValid() && frame.width() > 0 ? frame.size() : w->size();
    w->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void showMainWindow(QWidget* w) {
    w->show();
    centreOnScreen(w);
    w->raise();
    w->activateWindow();
}

void previewPageKeys(QWidget* window, std::function<void(int keyCode)> turn) {
    auto handler = std::make_shared<std::function<void(int)>>(std::move(turn));
    for (const auto& [key, code] : {std::pair{Qt::Key_PageUp, 33}, std::pair{Qt::Key_PageDown, 34}}) {
        auto* s = new QShortcut(QKeySequence(key), window);
        s->setContext(Qt::WindowShortcut);
        s->setAutoRepeat(true);
        QObject::connect(s, &QShortcut::activated, window, [handler, code] { (*handler)(code); });
    }
}

namespace {
// Ends a local event loop when the watched window is hidden or closed.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};
}  // namespace

void showModal(QWidget* w, QWidget* owner) {
    if (owner && w->parentWidget() != owner) w->setParent(owner, w->windowFlags() | Qt::Dialog);
    w->setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> guard(w);
    QEventLoop loop;
    HideWatcher watcher(loop);
    w->installEventFilter(&watcher);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    if (w->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) guard->removeEventFilter(&watcher);
}

namespace {

// A dialog or message box that shows, and the window (and the control in it)
// that had the keyboard before it.
struct Origin {
    QPointer<QWidget> window, control;
};

// Whether a shown window is one that comes from another and gives it back the
// keyboard when it closes: a dialog, a message box, a modal window.
bool comesFromAnother(const QWidget* w) {
    if (!w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return false;
    return qobject_cast<const QDialog*>(w) || type == Qt::Dialog || w->isModal();
}

// Who has the keyboard of the display, as the window manager says
// (_NET_ACTIVE_WINDOW of the root window): no window, a window of this
// program, a window of another program (or of another run of this one), or
// not known (no X display, or a window manager that does not say).
enum class DisplayHolder { Unknown, Nobody, Us, Another };

DisplayHolder displayHolder() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return DisplayHolder::Unknown;
    static const char kName[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr);
    const xcb_atom_t activeAtom = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(atom);
    if (activeAtom == XCB_ATOM_NONE) return DisplayHolder::Unknown;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, it.data->root, activeAtom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        if (!r) continue;
        const bool has = r->format == 32 && xcb_get_property_value_length(r) >= 4;
        const xcb_window_t id = has ? *static_cast<const xcb_window_t*>(xcb_get_property_value(r)) : 0;
        free(r);
        if (!has) continue;
        if (id == XCB_WINDOW_NONE || id == it.data->root) return DisplayHolder::Nobody;
        for (const QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && w->winId() == id) return DisplayHolder::Us;
        // A window no longer on the screen (a message box of ours just
        // destroyed, whose place the window manager has not given anyone yet)
        // has the keyboard of nobody.
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
        const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        return shown ? DisplayHolder::Another : DisplayHolder::Nobody;
    }
    return DisplayHolder::Unknown;
}

// The window a closed dialog came from takes the keyboard again, with the
// control that had it: at once, and again a little later while the window
// manager has given the keyboard to no window (it may give it to none when a
// dialog goes). A window the user or the program brought up meanwhile keeps
// it, and so does a window of another program the user went to: from then on
// the keyboard is the user's to move.
// One try; false when the keyboard is no longer the window's to take.
bool giveBackOnce(const Origin& o) {
    if (!o.window || !o.window->isVisible()) return false;
    QWidget* active = QApplication::activeWindow();
    if (active && !active->isVisible()) active = nullptr;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != o.window) return false;
    if (active && active != o.window) return false;
    if (!active) {
        if (displayHolder() == DisplayHolder::Another) return false;
        o.window->raise();
        o.window->activateWindow();
    } else if (QWidget* has = QApplication::focusWidget(); !has || !o.window->isAncestorOf(has)) {
        QWidget* control = o.control ? o.control.data() : o.window->focusWidget();
        if (control && control->isVisible() && control->isEnabled() && o.window->isAncestorOf(control))
            control->setFocus(Qt::ActiveWindowFocusReason);
    }
    return true;
}

// The windows giving the keyboard back now (their tries not over).
int givingBack = 0;

void giveBack(Origin o, int tries) {
    static constexpr int kWaits[] = {30, 60, 120, 250, 500};
    if (giveBackOnce(o) && tries < static_cast<int>(std::size(kWaits))) {
        QTimer::singleShot(kWaits[tries], qApp, [o, tries] { giveBack(o, tries + 1); });
        return;
    }
    --givingBack;
}

// The menu bar whose menu this is (a menu opened from the bar itself, not a
// submenu), or none.
QMenuBar* barOf(const QMenu* menu) {
    for (QObject* o : menu->menuAction()->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(o)) return bar;
    return nullptr;
}

// Escape on a menu of the bar closes it, and the bar would keep the keyboard
// with nothing on the screen showing it, every key lost until a second
// Escape: the keyboard goes back at once to the control that had it, where
// it was left (the bar gives it back as it does on its own Escape).
void leaveBarAfter(QMenu* menu) {
    QPointer<QMenuBar> bar(barOf(menu));
    if (!bar) return;
    QTimer::singleShot(0, bar, [bar] {
        if (!bar || QApplication::focusWidget() != bar || QApplication::activePopupWidget()) return;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(bar, &escape);
    });
}

class FocusReturn : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
            if (auto* menu = qobject_cast<QMenu*>(watched)) leaveBarAfter(menu);
        if ((e->type() != QEvent::Show && e->type() != QEvent::Hide) || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!comesFromAnother(w)) return false;
        if (e->type() == QEvent::Show) {
            QWidget* from = QApplication::activeWindow();
            if (!from || from == w || !from->isVisible())
                from = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            if (from == w) from = nullptr;
            QWidget* control = from ? from->focusWidget() : nullptr;
            if (!origins_.count(w)) connect(w, &QObject::destroyed, this, [this, w] { origins_.erase(w); });
            origins_[w] = Origin{from, control};
        } else if (auto it = origins_.find(w); it != origins_.end()) {
            const Origin o = it->second;
            origins_.erase(it);
            if (o.window) {
                ++givingBack;
                QTimer::singleShot(0, qApp, [o] { giveBack(o, 0); });
            }
        }
        return false;
    }

private:
    std::map<QWidget*, Origin> origins_;
};

}  // namespace

bool givingKeyboardBack() { return givingBack > 0; }

void installFocusReturn() {
    static FocusReturn* filter = nullptr;
    if (filter || !qApp) return;
    filter = new FocusReturn(qApp);
    qApp->installEventFilter(filter);
    keepKeyboardOnBlankClicks();
    // The family's style keeps a lone Alt from taking the keyboard.
    useRightToLeftText();
}

void installHourglassCursor() {
    plat::sys::Hourglass::setHook([](bool busy) {
        if (!qApp) return;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

namespace {

// The busy cursor and the window naming what the wait under way waits for (a
// file, the print server); both go when no word of the wait has come for a
// while (the wait is over).
struct FileWaitShown {
    QPointer<QLabel> notice;
    QPointer<QTimer> over;
    bool cursor = false;
    bool drawing = false;
    std::chrono::steady_clock::time_point drawn;

    void end() {
        if (notice) notice->hide();
        if (cursor) QApplication::restoreOverrideCursor();
        cursor = false;
    }

    void note(const QString& text, std::chrono::milliseconds waited) {
        // Only the window thread shows anything; a wait elsewhere is not the user's.
        if (!qApp || drawing || QThread::currentThread() != qApp->thread()) return;
        if (!over) {
            over = new QTimer(qApp);
            over->setSingleShot(true);
            QObject::connect(over, &QTimer::timeout, qApp, [this] { end(); });
        }
        over->start(300);
        if (!cursor) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            cursor = true;
        }
        if (waited.count() < kFileWaitNoticeAfterMs) return;
        if (!notice) {
            notice = new QLabel;
            notice->setObjectName(QStringLiteral("fileWaitNotice"));
            notice->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
            notice->setAttribute(Qt::WA_ShowWithoutActivating);
            notice->setFrameStyle(QFrame::Box | QFrame::Plain);
            notice->setMargin(12);
            notice->setLayoutDirection(Qt::RightToLeft);
            notice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (!notice->isVisible() || notice->text() != text) {
            notice->setText(text);
            notice->adjustSize();
            centreOnScreen(notice);
            notice->show();
            notice->raise();
        }
        // Drawn without the user's input: the keys and clicks of the wait
        // wait for it to end.
        const auto now = std::chrono::steady_clock::now();
        if (now - drawn < std::chrono::milliseconds(100)) return;
        drawn = now;
        drawing = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        drawing = false;
    }
};

FileWaitShown& waitShown() {
    static FileWaitShown shown;
    return shown;
}

}  // namespace

void installFileWaitNotice() {
    plat::sys::FileWait::setHook([](const std::string& file, std::chrono::milliseconds waited) {
        waitShown().note(qs(plat::db::busyWaitText(file)), waited);
    });
    plat::sys::AnswerWait::setHook(
        [](const std::string& words, std::chrono::milliseconds waited) { waitShown().note(qs(words), waited); });
}

void endWaitNotice() { waitShown().end(); }

void installFontSubstitutes() {
    // The forms' tables of controls give widths in twips measured for a narrow
    // "MS Sans Serif" face. Where it is missing, a narrow sans-serif face with
    // Hebrew keeps the labels inside their widths ("10.00%" in 630 twips); the
    // wide default face would cut them.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Nachlieli CLM"), QStringLiteral("DejaVu Sans")});
    // "Arial" where it is not installed: the desktop's own stand-in for it is
    // often a face without Hebrew (the Hebrew letters then come from another
    // face, taller, and the start screen's initials no longer fit their
    // window); the sans-serif face the family installs has Hebrew.
    if (!QFontDatabase::hasFamily(QStringLiteral("Arial")))
        QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("DejaVu Sans")});
}

namespace {
// Lays out the text of every label, caption, button and box of a right-to-left
// window with a right-to-left base direction, whatever its first letter, and
// every figure of every window with its minus on the left: the style draws
// each widget's text, so one place serves them all.
class RightToLeftTextStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override {
        if (painter && painter->layoutDirection() == Qt::RightToLeft) flags = plat::print::rtlTextFlags(flags);
        const QString drawn = plat::print::figureWithMinusOnTheLeft(text, plat::print::drawnDirection(flags, painter));
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, drawn, textRole);
    }
    // Alt pressed and let go alone leaves the keyboard where it is: the menu
    // bar would take it into a mode of its own that nothing on the screen
    // shows (as F10 does nothing). Alt with a letter still opens its menu.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};
}  // namespace

void useRightToLeftText() {
    if (!qApp || dynamic_cast<RightToLeftTextStyle*>(QApplication::style())) return;
    QApplication::setStyle(new RightToLeftTextStyle(QApplication::style()->name()));
}

bool desktopOpensFolders() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

namespace {
using plat::sys::isolatedPath;

void tellAndOffer(const std::string& text, const std::filesystem::path& folder, bool canOpenFolder) {
    const char* title = "הדפסה לקובץ";
    if (!canOpenFolder) {
        plat::sys::show(text, title, plat::sys::Icon::Information);
        return;
    }
    const auto a = plat::sys::show(text + "\n\nלפתוח את התיקייה?", title, plat::sys::Icon::Information,
                                   plat::sys::Buttons::YesNo);
    if (a == plat::sys::Answer::Yes)
        launcher().openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())).toString().toStdString());
}

struct PdfBatchState {
    int depth = 0;
    std::vector<std::filesystem::path> files;
};
PdfBatchState& pdfBatch() {
    static PdfBatchState s;
    return s;
}
}  // namespace

void tellPdfWritten(const std::filesystem::path& file, bool canOpenFolder) {
    tellAndOffer("התדפיס נשמר בקובץ:\n" + isolatedPath(file), file.parent_path(), canOpenFolder);
}

void tellPdfsWritten(const std::vector<std::filesystem::path>& files, bool canOpenFolder) {
    if (files.empty()) return;
    if (files.size() == 1) return tellPdfWritten(files.front(), canOpenFolder);
    const std::filesystem::path folder = files.front().parent_path();
    std::string text = "התדפיסים נשמרו בתיקייה:\n" + isolatedPath(folder) + "\nבקבצים:";
    for (const auto& f : files) text += "\n" + isolatedPath(f.filename());
    tellAndOffer(text, folder, canOpenFolder);
}

PdfNoticeBatch::PdfNoticeBatch() { ++pdfBatch().depth; }

PdfNoticeBatch::~PdfNoticeBatch() {
    PdfBatchState& b = pdfBatch();
    if (--b.depth > 0) return;
    const auto files = std::move(b.files);
    b.files.clear();
    try {
        tellPdfsWritten(files, desktopOpensFolders());
    } catch (...) {
    }
}

void announcePdfFiles() {
    plat::print::setPdfWrittenHook([](const std::filesystem::path& file) {
        if (pdfBatch().depth > 0)
            pdfBatch().files.push_back(file);
        else
            tellPdfWritten(file, desktopOpensFolders());
    });
}

void installUi() {
    installFontSubstitutes();
    useRightToLeftText();
    announcePdfFiles();
    plat::sys::setMessages(std::make_shared<QtMessages>());
    installHourglassCursor();
    installFileWaitNotice();
    installFocusReturn();
    checkValuesBeforeActions();
    keepValuesFromTheWheel();
}

}  // namespace plat::ui
