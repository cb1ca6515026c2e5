/*
 * Creates one QApplication on demand for the window tests and shows widgets active, so focus and
 * key presses reach them.
 */
#include "qt_app.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>

namespace uitest {

void ensureApp() {
    if (qApp) return;
    // The offscreen platform is set only when none is already chosen, and it must be set before
    // the application is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QApplication keeps the argc and argv it was given for its whole
    // life.
    static int argc = 1;
    static char name[] = "test_platform_ui";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
}

bool showActive(QWidget* w) {
    ensureApp();
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

}  // namespace uitest
