// Window tests on a real X display with a window manager, as a user's desktop
// has one: windows are activated by the window manager, not at once, and a
// click or a key goes through the display's own input path (xdotool), landing
// where the widget is drawn. The offscreen platform of the other window tests
// shows none of that.
//
// ./test runs the suite beside such displays (scripts/with-display.sh): ctest
// gives each window test one of a pool for itself (CTEST_RESOURCE_GROUP_0_DISPLAYS,
// the test being declared with RESOURCE_GROUPS "displays:1"), so that they run
// side by side, each on its own screen, keyboard, pointer and clipboard; a
// test run on its own takes the display named in VARNEL_REAL_DISPLAY. A test
// program built with varnel_display_test() puts its application there before
// anything else (real_display_main.cpp); each of its tests starts with
// REQUIRE_REAL_DISPLAY(), which fails the test, saying why, when there is no
// such display, instead of passing unseen.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "tests/support/qt_app.h"

namespace testsupport {

// The display ctest gave this test ("id:<display number>,slots:1"), or the
// one of a test run on its own; empty when there is none.
inline QByteArray realDisplayName() {
    if (qEnvironmentVariableIntValue("CTEST_RESOURCE_GROUP_COUNT") > 0) {
        for (const QByteArray& field : qgetenv("CTEST_RESOURCE_GROUP_0_DISPLAYS").split(','))
            if (field.startsWith("id:")) return ":" + field.mid(3);
        return {};
    }
    return qgetenv("VARNEL_REAL_DISPLAY");
}

// Puts the application of this test program on the real display, when there
// is one; called before the application object is made. Whatever it starts
// (xdotool, a second program) inherits the display.
inline bool useRealDisplay() {
    static const bool there = [] {
        const QByteArray display = realDisplayName();
        if (display.isEmpty()) return false;
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }();
    return there;
}

// Whether the application runs on the real display (made there by useRealDisplay).
inline bool onRealDisplay() {
    ensureApp();
    return useRealDisplay() && QGuiApplication::platformName() == QLatin1String("xcb");
}

#define REQUIRE_REAL_DISPLAY()                                                                                  \
    do {                                                                                                        \
        if (!::testsupport::onRealDisplay())                                                                    \
            GTEST_FAIL() << "this test needs a real X display with a window manager (VARNEL_REAL_DISPLAY): " \
                            "run it through ./test or scripts/with-display.sh";                                 \
    } while (0)

// The wheel's buttons on the display (xdotool's click): 4 turns it away from
// the user, 5 towards.
inline constexpr int kWheelUp = 4;
inline constexpr int kWheelDown = 5;

// Waits `ms` milliseconds while the program handles its events (what the
// display sends takes a moment to arrive).
inline void pause(int ms = 150) { QTest::qWait(ms); }

// How long a test waits for what it watches (a window, a word, the display)
// before it calls it a failure: long enough for a machine many times slower
// or busier than the one the suite is written on.
inline constexpr int kPatience = 60000;

// Waits, handling the program's events, until `done` tells it is so, or the
// patience runs out; whether it came.
inline bool waitUntil(const std::function<bool()>& done, int ms = kPatience) {
    return done() || QTest::qWaitFor(done, ms);
}

// Runs xdotool on the real display; false when it failed.
inline bool xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(kPatience)) return false;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The marks by which a test knows that the display, and its window manager,
// handled everything sent before: a window of this program that is never
// shown, whose name xdotool changes after the keys or clicks it sends (the
// X server handles one client's requests in turn, the input they fake first),
// and whose frame the window manager is then asked for (it handles its
// events in turn: what it does on a key it took, or on a request of this
// program, comes before the frame it sets). Each change comes to the program
// after the events before it.
class DisplayMarks : public QAbstractNativeEventFilter {
public:
    static DisplayMarks* get() {
        static DisplayMarks* marks = [] {
            auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
            xcb_connection_t* c = x11 ? x11->connection() : nullptr;
            if (!c) return static_cast<DisplayMarks*>(nullptr);
            auto* m = new DisplayMarks(c);
            qApp->installNativeEventFilter(m);
            return m;
        }();
        return marks;
    }
    // The window xdotool names, as its command line gives it.
    QString window() const { return QString::number(window_); }

    // Waits until the name set by the xdotool run that just ended came back;
    // `itself`: the program sets it, after the xdotool run ended (xdotool
    // waits for the server to handle all it sent before it ends).
    bool named(bool itself = false) {
        const quint64 want = ++namesSent_;
        if (itself) {
            static const char kName[] = "mark";
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                sizeof kName - 1, kName);
            xcb_flush(c_);
        }
        if (waitUntil([&] { return names_ >= want; })) return true;
        names_ = namesSent_;  // a mark lost: the next waits count afresh
        return false;
    }
    // Asks the window manager for the frame of the window and waits for it.
    bool framed() {
        if (extents_ == XCB_ATOM_NONE) return true;  // no window manager's names: nothing to wait for
        const quint64 want = ++framesAsked_;
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window_;
        e.type = request_;
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
        xcb_flush(c_);
        if (waitUntil([&] { return frames_ >= want; })) return true;
        frames_ = framesAsked_;
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        if (p->window != window_ || p->state != XCB_PROPERTY_NEW_VALUE) return false;
        if (p->atom == XCB_ATOM_WM_NAME) ++names_;
        if (p->atom == extents_ && extents_ != XCB_ATOM_NONE) ++frames_;
        return false;
    }

private:
    explicit DisplayMarks(xcb_connection_t* c) : c_(c) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        root_ = screen->root;
        window_ = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, root_, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        request_ = atom("_NET_REQUEST_FRAME_EXTENTS");
        extents_ = atom("_NET_FRAME_EXTENTS");
        if (request_ == XCB_ATOM_NONE) extents_ = XCB_ATOM_NONE;
        xcb_flush(c);
    }
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 1, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(r);
        return a;
    }
    xcb_connection_t* c_;
    xcb_window_t root_ = 0, window_ = 0;
    xcb_atom_t request_ = XCB_ATOM_NONE, extents_ = XCB_ATOM_NONE;
    quint64 names_ = 0, namesSent_ = 0, frames_ = 0, framesAsked_ = 0;
};

// Runs xdotool (keys, text, clicks) on the real display and waits until the
// display and its window manager handled it and the program took what came
// of it: the keys and clicks, the focus they moved, what the window manager
// did on them, and the events those posted. False when xdotool failed or the
// display did not answer within the patience.
inline bool xdotoolHandled(const QStringList& args) {
    DisplayMarks* marks = DisplayMarks::get();
    if (!marks) return xdotool(args);
    // Text typed takes every word after it as text: the name is set by the
    // program once xdotool ended; another command sets it itself, after
    // what it sent.
    const bool typing = !args.isEmpty() && args.front() == QLatin1String("type");
    static int serial = 0;
    if (!xdotool(typing ? args
                        : args + QStringList{"set_window", "--name", QStringLiteral("mark %1").arg(++serial),
                                             marks->window()}))
        return false;
    const bool handled = marks->named(typing) && marks->framed();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return handled;
}

// Waits until the program has nothing of what it was doing left: the events
// it posted handled, and no modal window up but the one that was up before
// (a message it showed, once answered, and the rest of the action after it).
inline bool programAtRest(int ms = kPatience) {
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    return waitUntil(
        [&] {
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            QWidget* up = QApplication::activeModalWidget();
            return !up || up == before;
        },
        ms);
}

// Waits until the window manager did what this program asked of it before
// (a window activated, raised, moved) and the program took what came of it.
inline bool windowManagerCaughtUp() {
    DisplayMarks* marks = DisplayMarks::get();
    const bool done = !marks || marks->framed();
    QCoreApplication::processEvents();
    return done;
}

// Shows a top-level window and waits until the window manager has made it the
// active one.
inline bool showActiveOnDisplay(QWidget* w) {
    ensureApp();
    w->show();
    w->raise();
    w->activateWindow();
    const bool active = QTest::qWaitForWindowActive(w, kPatience);
    windowManagerCaughtUp();
    return active;
}

// The pointer put beside `g` when it stands there already: a move with
// --sync to where the pointer is never ends.
inline void pointerOff(QPoint g) {
    if (QCursor::pos() == g) xdotool({"mousemove", QString::number(g.x() + 3), QString::number(g.y() + 3)});
}

// A click with the real mouse at `local` of `w` (where the eye sees it on the
// screen), then the events it brings.
inline bool realClick(QWidget* w, QPoint local, int button = 1) {
    const QPoint g = w->mapToGlobal(local);
    pointerOff(g);
    const bool ok = xdotoolHandled({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click",
                                    QString::number(button)});
    pause();  // what the window manager does on a click to a window it had not active
    return ok;
}

// A double click with the real mouse at `local` of `w`.
inline bool realDoubleClick(QWidget* w, QPoint local) {
    const QPoint g = w->mapToGlobal(local);
    pointerOff(g);
    const bool ok = xdotoolHandled({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click",
                                    "--repeat", "2", "--delay", "80", "1"});
    pause();
    return ok;
}

// Keys pressed on the real keyboard, to the window that has the keyboard focus
// (X key names: "Return", "Escape", "F2", "Next", "ctrl+p", "1" ...), once
// the program took them.
inline bool realKeys(const QStringList& keys) {
    QStringList args{"key", "--clearmodifiers", "--delay", "40"};
    args += keys;
    const bool ok = xdotoolHandled(args);
    return ok;
}

// Text typed on the real keyboard, once the program took it.
inline bool realType(const QString& text) {
    const bool ok = xdotoolHandled({"type", "--clearmodifiers", "--delay", "30", text});
    return ok;
}

// Waits until an action sent through the display (realKeys, realClick) has
// run its course: the program at rest, what the window manager did on it
// (a window activated or closed) taken, and the program at rest after that.
inline bool actionOver() {
    const bool rest = programAtRest();
    const bool caughtUp = windowManagerCaughtUp();
    return programAtRest() && rest && caughtUp;
}

// The window the display has active now (the id xdotool reports), as Qt names it.
inline QWidget* activeOnDisplay() { return QApplication::activeWindow(); }

}  // namespace testsupport
