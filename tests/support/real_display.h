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

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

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

// Runs xdotool on the real display; false when it failed.
inline bool xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000)) return false;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Shows a top-level window and waits until the window manager has made it the
// active one.
inline bool showActiveOnDisplay(QWidget* w) {
    ensureApp();
    w->show();
    w->raise();
    w->activateWindow();
    const bool active = QTest::qWaitForWindowActive(w, 5000);
    pause(100);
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
    const bool ok = xdotool({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click",
                             QString::number(button)});
    pause();
    return ok;
}

// A double click with the real mouse at `local` of `w`.
inline bool realDoubleClick(QWidget* w, QPoint local) {
    const QPoint g = w->mapToGlobal(local);
    pointerOff(g);
    const bool ok = xdotool({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click",
                             "--repeat", "2", "--delay", "80", "1"});
    pause();
    return ok;
}

// Keys pressed on the real keyboard, to the window that has the keyboard focus
// (X key names: "Return", "Escape", "F2", "Next", "ctrl+p", "1" ...).
inline bool realKeys(const QStringList& keys) {
    QStringList args{"key", "--clearmodifiers", "--delay", "40"};
    args += keys;
    const bool ok = xdotool(args);
    pause();
    return ok;
}

// Text typed on the real keyboard.
inline bool realType(const QString& text) {
    const bool ok = xdotool({"type", "--clearmodifiers", "--delay", "30", text});
    pause();
    return ok;
}

// The window the display has active now (the id xdotool reports), as Qt names it.
inline QWidget* activeOnDisplay() { return QApplication::activeWindow(); }

}  // namespace testsupport
