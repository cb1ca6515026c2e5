// The one application object of a window-test program (offscreen unless told
// otherwise), and the waits that window tests need.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cerrno>

#include "platform/ui/ui.h"

namespace testsupport {

// Makes the application object on the first call; it lives until the process ends.
inline void ensureApp() {
    if (qApp) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* argv[] = {program_invocation_short_name, nullptr};  // the test program's own name
    new QApplication(argc, argv);
    // The faces the programs put in place of those the machine lacks.
    plat::ui::installFontSubstitutes();
}

// A first member for fixtures that own widgets: the application exists before them.
struct AppFirst {
    AppFirst() { ensureApp(); }
};

// Shows a top-level window and waits until it is active, so focus and keys work.
inline bool showActive(QWidget* w) {
    ensureApp();
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Runs the events that are waiting and the deletions they posted, `rounds`
// times (the forms handle keys after the key event).
inline void settle(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Where a user clicks into a box: the middle of its text room, or just inside
// its far right end.
enum class ClickAt { Middle, FarEnd };
inline QPoint clickPoint(const QWidget* box, ClickAt at) {
    const QRect r = box->contentsRect();
    return at == ClickAt::Middle ? r.center() : QPoint(r.right() - 1, r.center().y());
}

}  // namespace testsupport
