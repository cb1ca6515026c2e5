// The one application object of a test program that draws and prints but
// shows no window (a QGuiApplication; a window-test program has qt_app.h).
#pragma once

#include <QGuiApplication>
#include <cerrno>

namespace testsupport {

// Makes the application object on the first call; it lives until the process ends.
inline void ensureGuiApp() {
    if (QGuiApplication::instance()) return;
    static int argc = 1;
    static char* argv[] = {program_invocation_short_name, nullptr};  // the test program's own name
    new QGuiApplication(argc, argv);
}

}  // namespace testsupport
